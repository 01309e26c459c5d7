// Tags and identifiers of the document-level items of a saved PPD document.
#pragma once

#include <cstdint>

enum : uint32_t {
  kHeaderTag = 1000,         // format version, file, header values
  kVendorVersionsTag = 2000  // *%NVFileVersion and *%NVVersion
};

enum : int32_t {
  kStoreFormatId = 1001,
  kFileSpecId = 1002,
  kFormatVersionId = 1003,
  kFileVersionId = 1004,
  kPCFileNameId = 1005,
  kLanguageVersionId = 1006,
  kLanguageEncodingId = 1007,
  kModelNameId = 1008,
  kFileDigestId = 1009,  // the digest of the PPD file saved from; older stores lack it
  kNVFileVersionId = 2001,
  kNVVersionId = 2002
};

// The format version written under (kHeaderTag, kStoreFormatId).
enum : int32_t { kStoreFormatVersion = 1024 };
