// The parse error codes of the PPD document and the resource that holds their descriptions.
#pragma once

enum PPDXErrorCode : short {
  kPPDXErrNoControl = 1,              // a collection is missing, or no control object could be made
  kPPDXErrValueCut = 2,               // a token or value longer than its buffer was cut
  kPPDXErrValueUnclosed = 3,          // a value ended at a keyword line or the end of file, unclosed
  kPPDXErrPageWithoutKeyword = 4,     // *%NUVPropPage without page keyword
  kPPDXErrBadGroupLine = 5,           // *%NUVGroup without token, or not followed by an option line
  kPPDXErrBadJobNoteLine = 6,         // *%NUVJobNote without or with a foreign keyword
  kPPDXErrBadRangeLine = 7,           // malformed *%NUVRange or *%NUVUnitRange line
  kPPDXErrUIBlockWithoutKeyword = 8,  // *OpenUI line without keyword
  kPPDXErrBadBooleanOption = 9,       // a Boolean block option other than True and False
  kPPDXErrUnclosedSkippedBlock = 10,  // *OpenUINUV without *CloseUINUV
  kPPDXErrBadPickBlock = 11,          // a second default, or the file ends inside the block
  kPPDXErrGroupNameWithoutKeyword = 12,
  kPPDXErrUnreadableByte = 13,  // a line holds a NUL byte
  kPPDXErrParentNotFound = 14,
  kPPDXErrBadParentLine = 15,
  kPPDXErrBadFlagsLine = 16,
  kPPDXErrUnreadableFile = 18,
  kPPDXErrBadShortcut = 19,
  kPPDXErrNoGroup = 21,
  kPPDXErrDeclaredTwice = 23,
  kPPDXErrNoPages = 25,
  kPPDXErrNoGroups = 26,
  kPPDXErrNoControls = 27,
  kPPDXErrNotPPD43 = 28,
  kPPDXErrNotInRollDown = 29,
  kPPDXErrBadUIType = 31,
  kPPDXErrJobNoteFlagLevel = 32,
  kPPDXErrNoDefault = 33,
  kPPDXErrSkippedBlock = 34,
  kPPDXErrRangeWithoutPostScript = 35,
  kPPDXErrIncompleteConstraint = 36
};

// The 'STR#' resource whose string n describes error code n (1 to 36).
enum : short { kPPDXErrorStringsID = -8900, kPPDXErrorCodeCount = 36 };
