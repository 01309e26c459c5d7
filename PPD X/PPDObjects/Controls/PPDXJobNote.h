// PPDXJobNote: a free-text PPD option written through its code or as a DSC line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PPDXControl.h"

class CString;

// Set of job-note flag bits (bit i is entry i of kJobNoteFlagTable).
typedef uint32_t JobNoteFlag;

// The 23 flag names of a job-note line, in bit order.
extern char const* const kJobNoteFlagTable[23];
constexpr int kJobNoteFlagCount = 23;

class PPDXJobNote : public PPDXControl {
 public:
  // Texts cut to this many characters before they go into the code part.
  static constexpr size_t kMaxCodeTextLength = 511;

  // No texts; lengths and flags 0.
  PPDXJobNote();
  // A job note from the PPD; takes code (free) and defaultText (delete) over.
  // languageEncoding names the PPD's encoding; the caller keeps it and the text goes out as typed.
  PPDXJobNote(char const* keyword, CFStringRef translation, PointerList& flags, unsigned char* code,
              long const& codeLength, CString* defaultText, CString* languageEncoding, bool const& visible,
              long const& maximumLength, JobNoteFlag const& noteFlags, long const& minimumLength);
  // Rebuilds the job note from the store items under id (languageEncoding as above).
  PPDXJobNote(Settings& store, long const& id, CString* languageEncoding);

  // The current and default texts, null when there is none.
  char const* GetNotes() const { return mText ? mText->c_str() : nullptr; }
  char const* GetDefaultNotes() const { return mDefaultText ? mDefaultText->c_str() : nullptr; }
  // The current text becomes a copy of text (null: none).
  void SetNotes(char const* text);
  // The notes-on flag, only kept and saved.
  bool GetNotesOnValue() const { return mNotesOn != 0; }
  void SetNotesOnValue(bool on) { mNotesOn = on ? 1 : 0; }
  // The lengths from the PPD line.
  long MaxLength() const { return mMaxLength; }
  long MinLength() const { return mMinLength; }
  // Flag queries.
  bool IsAlpha() const { return Has(0x1); }
  bool IsNumeric() const { return Has(0x2); }
  bool IsDecimal() const { return Has(0x4); }
  bool IsRequired() const { return Has(0x8); }
  bool Remember() const { return Has(0x10); }
  bool IsPassword() const { return Has(0x20); }
  bool AlwaysDisplay() const { return Has(0x40); }
  bool Resume() const { return Has(0x80); }
  bool IsMember() const { return Has(0x100); }
  bool IsOnOffSwitch() const { return Has(0x200); }
  bool IsLengthReq() const { return Has(0x400); }
  bool IsSecPrint() const { return Has(0x800); }
  bool IsSpace() const { return Has(0x2000); }
  bool IsNegative() const { return Has(0x4000); }
  bool IsEncrypt() const { return Has(0x8000); }
  bool IsMultiSpace() const { return Has(0x10000); }
  bool IsMultiComma() const { return Has(0x20000); }
  bool IsLCD() const { return Has(0x40000); }
  bool IsHyphen() const { return Has(0x80000); }
  bool IsTwoCharFields() const { return Has(0x100000); }
  bool IsNoComma() const { return Has(0x200000); }
  // True when no content-restricting flag is set.
  bool IsAnyText() const { return (mFlags & 0x36007u) == 0; }

  // Modes 0 and 1: the visible flag; other modes: true.
  bool OkayToDisplay(_DISPLAY_OPTIONS_ const& mode) override;
  // The current text becomes the default text (empty without one).
  void ResetToDefaultValue() override;
  // New CFString of the current text ("" when none).
  CFStringRef GetCurrentControlValueString() override;
  // The current text becomes the CFString's text.
  void SetCurrentControlWithCFString(CFStringRef text) override;
  // The feature block of the current text; 0 without text.
  long PostScript(unsigned char* buffer) override;
  // Writes the base part and the job-note items (never a password text).
  OSStatus Save(Settings& store, long const& id) override;
  // Reads the current text back; 0.
  OSStatus Restore(Settings& store, long const& id) override;

 private:
  bool Has(JobNoteFlag bit) const { return (mFlags & bit) != 0; }
  bool HoldsPassword() const { return Has(0x20 | 0x80 | 0x100); }
  bool HasText() const { return mText && !mText->empty(); }
  std::vector<unsigned char> MakeBlockCode() const;

  std::optional<std::string> mText;
  int32_t mMaxLength = 0;
  int32_t mMinLength = 0;
  JobNoteFlag mFlags = 0;
  std::optional<std::string> mDefaultText;
  int32_t mNotesOn = 0;
  std::optional<std::vector<unsigned char>> mBlockCode;
};
