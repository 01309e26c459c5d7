// Parse, display and job-note extension options of the PPD document.
#pragma once

#include <cstdint>

// Bits of the per-document parse options.
typedef uint32_t _PARSE_OPTIONS_;
enum : uint32_t {
  kParseOrphans = 0x1,  // groups and controls without parent stay in the model
  kParseHidden = 0x2    // elements not marked visible stay in the model
};

// What walks over groups and controls visit (process-wide).
enum _DISPLAY_OPTIONS_ : int32_t {
  kDisplayVisibleWithParent = 0,
  kDisplayVisible = 1,
  kDisplayWithParent = 2,
  kDisplayAll = 3
};

// How many job-note flags a *%NUVJobNote line may use; -1 admits all.
typedef int32_t _EXTENSIONS_SUPPORT_;
