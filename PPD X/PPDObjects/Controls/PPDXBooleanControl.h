// PPDXBooleanControl: a two-state PPD option with a text and a code per state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PPDXControl.h"

class CString;

class PPDXBooleanControl : public PPDXControl {
 public:
  // Both states False, no texts, no codes.
  PPDXBooleanControl();
  // A control from the PPD; takes the texts (delete) and codes (free) over.
  PPDXBooleanControl(char const* keyword, CFStringRef translation, PointerList& flags, bool const& visible,
                     CString* trueText, unsigned char* trueCode, long trueLength, CString* falseText,
                     unsigned char* falseCode, long falseLength, bool const& defaultState);
  // Rebuilds the control from the store items under id.
  PPDXBooleanControl(Settings& store, long const& id);

  // The current state.
  bool IsTrue() const { return mCurrent != 0; }
  // Sets the current state.
  void SetValue(bool const& value) { mCurrent = value ? 1 : 0; }
  // The state named by the PPD's default line.
  bool DefaultState() const { return mDefault != 0; }
  // The display texts, null when the PPD gives none.
  char const* TrueDisplayText() const;
  char const* FalseDisplayText() const;

  // Current state := default state.
  void ResetToDefaultValue() override;
  // New CFString "True" or "False".
  CFStringRef GetCurrentControlValueString() override;
  // True exactly when the text begins with "True" in any case.
  void SetCurrentControlWithCFString(CFStringRef text) override;
  // The feature block of the current state.
  long PostScript(unsigned char* buffer) override;
  // Writes the base part and the boolean items.
  OSStatus Save(Settings& store, long const& id) override;
  // Reads the current state; the store's status.
  OSStatus Restore(Settings& store, long const& id) override;

 private:
  int32_t mCurrent = 0;
  int32_t mDefault = 0;
  std::optional<std::string> mTrueText;
  std::optional<std::string> mFalseText;
  // Stores both codes in mCodes, the true one first.
  void SetCodes(std::string_view trueCode, std::string_view falseCode);
  // The code of one state; empty when it has none.
  std::string_view Code(bool state) const;

  // The true code followed by the false one: one block for both.
  std::vector<unsigned char> mCodes;
  size_t mTrueLength = 0;
};
