// Host-name look-up of the print server's address (IPv4, network byte order).
#pragma once

#include <netinet/in.h>

#include <cstdint>

// The dotted address as a 32-bit value; all ones when the text is not one.
uint32_t InetToAddr(char const* text);
// Resolves a dotted address or host name into `address`; 0, 22 for a null argument, 65 when unresolved.
int LookupHostAddress(char const* host, sockaddr_in* address);
// Writes the address as "a.b.c.d" into `text` (16 bytes); true on success.
bool ResolveHostToAddrString(char const* host, char* text);
// Stores the 32-bit address; true on success.
bool ResolveHostToAddr(char const* host, uint32_t* value);
