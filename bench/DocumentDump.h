// A text dump of everything a parsed PPD document shows, to compare two builds of the library.
#pragma once

#include <cstdint>
#include <string>

// Parses the PPD at `path` (parse options 3) and describes the document: validity, header, errors,
// groups, pages, controls with their PostScript and constraints, and digests of the flattened store
// saved from it and of the store saved again from the document rebuilt from that store.
std::string DumpDocument(std::string const& path);

// FNV-1a 64-bit digest of `length` bytes.
uint64_t Digest(void const* bytes, std::size_t length);
