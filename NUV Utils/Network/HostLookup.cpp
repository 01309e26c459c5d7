// Host-name look-up of the print server's address (IPv4, network byte order).
#include "HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kInvalidArgument = EINVAL;  // 22
// The platform's EHOSTUNREACH; Linux numbers it otherwise.
constexpr int kHostUnreachable = 65;
// Four numbers of up to three digits and three dots make 15 characters; the terminating null makes
// 16.
constexpr std::size_t kAddressTextSize = 16;
}  // namespace

// All ones is also what the limited broadcast address parses to, so the result alone does not tell
// that address from a failure.
uint32_t InetToAddr(char const* text) { return text != nullptr ? inet_addr(text) : INADDR_NONE; }

// Both Resolve functions come through here. Once the arguments pass, the whole structure is
// zeroed, so the port stays 0 and an unresolved name leaves no old address behind.
int LookupHostAddress(char const* host, sockaddr_in* address) {
  if (host == nullptr || address == nullptr) return kInvalidArgument;
  std::memset(address, 0, sizeof(*address));
  in_addr dotted{};
  // Dotted text is answered at once, without asking the resolver.
  if (inet_pton(AF_INET, host, &dotted) == 1) {
    address->sin_family = AF_INET;
    address->sin_addr = dotted;
    return 0;
  }
  // getaddrinfo is reentrant, unlike gethostbyname: workers resolve concurrently.
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* answer = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &answer) != 0 || answer == nullptr) return kHostUnreachable;
  int status = kHostUnreachable;
  for (addrinfo* entry = answer; entry != nullptr; entry = entry->ai_next) {
    // The family and length are checked before the entry is read as a sockaddr_in; the first one
    // that fits wins.
    if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
      auto const* found = reinterpret_cast<sockaddr_in const*>(entry->ai_addr);
      address->sin_family = AF_INET;
      address->sin_addr = found->sin_addr;
      status = 0;
      break;
    }
  }
  // The address was copied out by value, so the list can go whether or not an entry matched.
  freeaddrinfo(answer);
  return status;
}

bool ResolveHostToAddrString(char const* host, char* text) {
  sockaddr_in address{};
  // A null text stops here before any look-up; a null host is refused by LookupHostAddress.
  if (text == nullptr || LookupHostAddress(host, &address) != 0) return false;
  // Network byte order puts the first number at the lowest address, so reading byte by byte prints
  // the same text on little-endian and big-endian machines.
  auto const* bytes = reinterpret_cast<unsigned char const*>(&address.sin_addr.s_addr);
  std::snprintf(text, kAddressTextSize, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

bool ResolveHostToAddr(char const* host, uint32_t* value) {
  sockaddr_in address{};
  if (value == nullptr || LookupHostAddress(host, &address) != 0) return false;
  *value = address.sin_addr.s_addr;
  return true;
}
