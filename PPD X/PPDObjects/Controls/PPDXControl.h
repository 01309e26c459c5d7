// PPDXControl: the base of every printer option, with its flags, code and feature-block output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include "PPDXElement.h"

class PointerList;
class Settings;

// The kind of a control as walks and finds report it.
enum CNTL_TYPE : int32_t {
  kCntlNone = 0,
  kCntlJobNote = 1,
  kCntlRange = 2,
  kCntlBoolean = 3,
  kCntlPopup = 4,
  kCntlSpecialOption = 5
};

// Named control flags of a "*%NUVFlags" line.
extern char const kMacJobnote[];
extern char const kMacImgShift[];
extern char const kSetup[];
extern char const kCommand[];
extern char const kSpooler[];

// Keywords that may not be shortcuts.
extern char const* const kInvalidKeywords[30];

class PPDXControl : public PPDXElement {
 public:
  // An empty control: no keyword, flags or code; type and order 0.
  PPDXControl();
  // A control from the PPD; takes the flag CStrings (deleted at once: the caller then
  // empties its list) and the malloc'ed code over.
  PPDXControl(char const* keyword, CFStringRef translation, PointerList& flags, unsigned char* code,
              long const& codeLength, bool const& visible);
  // Rebuilds the base part from the store items under id.
  PPDXControl(Settings& store, long const& id);
  ~PPDXControl() override;

  PPDXControl(PPDXControl const&) = delete;
  PPDXControl& operator=(PPDXControl const&) = delete;

  // Writes the element part and the base items; 0 or the first failing status.
  OSStatus Save(Settings& store, long const& id) override;
  // Makes the current value the default.
  virtual void ResetToDefaultValue() = 0;
  // Size query (null buffer) and fill; both return the same byte count.
  virtual long PostScript(unsigned char* buffer);
  // Reads the current value back from the store.
  virtual OSStatus Restore(Settings& store, long const& id) = 0;
  // A new CFString telling the current value (caller releases).
  virtual CFStringRef GetCurrentControlValueString() = 0;
  // Sets the current value from a text.
  virtual void SetCurrentControlWithCFString(CFStringRef text) = 0;

  // The kind of this control.
  CNTL_TYPE Type() const { return mType; }
  // The sort order carried through the saved document.
  uint16_t Order() const { return mOrder; }

  // Number of control flags.
  long ControlFlagCount() const { return mFlagCount; }
  // Moves the flag cursor to the first flag; its text or null.
  char const* FirstControlFlag();
  // Advances the flag cursor; the flag text or null past the last.
  char const* NextControlFlag();
  // True when a flag equals the text byte for byte.
  bool FindControlFlag(char const* flag);
  // Named flag queries.
  bool IsCommand() { return FindControlFlag(kCommand); }
  bool IsSpooler() { return FindControlFlag(kSpooler); }
  bool IsSetup() { return FindControlFlag(kSetup); }
  bool IsMacTJN() { return FindControlFlag(kMacJobnote); }
  bool IsMacImgShift() { return FindControlFlag(kMacImgShift); }

  // False for null and for the keywords that may not be shortcuts.
  static bool ValidKeyword(char const* keyword);

  // Writes (or, with a null buffer, counts) one feature block; returns its size.
  long GeneratePSOutputData(unsigned char* buffer, unsigned char const* code, long const& codeLength,
                            char const* option, bool framed) const;

  // New malloc'ed NUL-terminated copy of code with value in place of "<name>";
  // returns its length, or -1 (result null) when out of memory.
  static long Inject(char const* name, unsigned char const* code, long codeLength, char const* value,
                     unsigned char*& result);

 protected:
  // The code with value (backslash and parentheses escaped) in place of every "<name>",
  // matched without regard to case; a null name leaves the code as it is.
  static std::vector<unsigned char> InjectValue(char const* name, unsigned char const* code, size_t codeLength,
                                                char const* value);
  // The framed block of `option` whose code part is the raw code with `option` in place of
  // "<keyword>"; built into `cache` by the first request and reused; 0 without keyword.
  long InjectedBlock(unsigned char* buffer, char const* option, std::optional<std::vector<unsigned char>>& cache) const;
  // The raw code of the control (empty for booleans and popups).
  std::vector<unsigned char> const& Code() const { return mCode; }

  CNTL_TYPE mType = kCntlNone;

 private:
  uint16_t mOrder = 0;
  // Appends a flag to mFlags.
  void AddFlag(std::string_view flag);
  // The text of the flag whose entry starts at offset, or null past the last.
  char const* FlagAt(size_t offset) const;

  // Every flag as its length (4 bytes), its bytes and a NUL, in one text: a control's few short
  // flags then need no allocation of their own.
  std::string mFlags;
  long mFlagCount = 0;
  size_t mFlagCursor = 0;
  std::vector<unsigned char> mCode;
};
