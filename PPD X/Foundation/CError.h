// CError: an error record with a 16-bit code, a description and a fatal flag.
#pragma once

#include "CString.h"

class CError {
 public:
  // Code 0, empty description, not fatal.
  CError();
  // An error with code, description and fatal flag.
  CError(short const& code, CString const& description, bool const& fatal);
  CError(CError const& other) = default;
  CError& operator=(CError const& other) = default;

  // True when the code is `code`.
  bool operator==(short const& code) const { return mCode == code; }
  // True when the code is not `code`.
  bool operator!=(short const& code) const { return mCode != code; }

  // The code.
  short Code() const { return mCode; }
  // The description, or null when it is empty.
  char const* Description() const;
  // Replaces the description.
  void Description(char const* text);
  // True for a fatal error.
  bool IsFatal() const { return mFatal; }

 private:
  int16_t mCode;
  CString mDescription;
  bool mFatal;
};
