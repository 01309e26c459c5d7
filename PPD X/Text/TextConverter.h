// TextConverter: turns PPD strings (hex substrings, the PPD's encoding) into CFStrings and back.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <string>

#include "HexLanguageExceptions.h"

class PPDX;

// Text encodings that PPD *LanguageEncoding values name.
enum : TextEncoding {
  kPPDEncodingMacRoman = 0,
  kPPDEncodingUTF16 = 256,
  kPPDEncodingISOLatin1 = 513,
  kPPDEncodingISOLatin2 = 514,
  kPPDEncodingISOLatin5 = 521,
  kPPDEncodingWindowsLatin1 = 1280,
  kPPDEncodingShiftJIS = 2561,
  kPPDEncodingUTF8 = 0x08000100,
  kPPDEncodingNone = 65535
};

// A hex group that is not an even run of hex digits.
enum : OSStatus { kMalformedHexString = 5000 };

class TextConverter {
 public:
  // From the document's *LanguageEncoding to the system script's encoding.
  explicit TextConverter(PPDX* document);
  // From the document's *LanguageEncoding to `output`.
  TextConverter(PPDX* document, unsigned long const& output);
  // From `source` to `output`.
  TextConverter(unsigned long& source, unsigned long const& output);
  virtual ~TextConverter();

  TextConverter(TextConverter const&) = delete;
  TextConverter& operator=(TextConverter const&) = delete;

  // True when the conversion from source to output encoding can be made.
  bool ValidConverter() const { return mValid; }
  // The encoding of the 8-bit text produced.
  TextEncoding GetOutputEncoding() const { return mOutputEncoding; }
  // The encoding of the PPD's strings.
  TextEncoding GetSourceEncoding() const { return mSourceEncoding; }

  // The text encoding of the system script (0 when none).
  static TextEncoding GetCurrentEncoding();
  // The encoding a *LanguageEncoding value names; 65535 for an unknown name.
  static TextEncoding LanguageStringToEncoding(char const* name);
  // The encoding of the document's *LanguageEncoding.
  static TextEncoding GetPPDEncoding(PPDX* document);

  // A new CFString (the caller releases it) from a PPD string of `length` bytes (0 or less: counted).
  __CFString const* ConvertToCFString(char const* text, long length);
  // The CFString in the system encoding into `buffer` (`size` bytes); "Translation Error" on failure.
  static void CFStringToCstring(__CFString const* text, char* buffer, long size);
  // Converts a PPD string (a buffer of `size` bytes) in place from source to output encoding.
  OSStatus Convert(char* text, long size);

  // Copies `in` to `out` decoding hex groups; the bytes written, the NUL included.
  static long DehexBufferFill(char const* in, char* out);
  // Steps over blanks to the next character; noErr on a hex digit or '>', kMalformedHexString otherwise.
  static OSStatus nextHexChar(char const** position);
  // The value of a hex digit, 0 for anything else.
  static short toShort(char c);

  // The names of 8-bit languages whose bytes are not taken for Mac Roman.
  static HexLanguageExceptions const mExceptionsList;

 private:
  void Initialize();
  void Setup(PPDX* document, TextEncoding output);
  void Create();
  OSStatus ConvertToUnicode(std::string const& bytes, std::string& utf16);

  TextEncoding mSourceEncoding;
  TextEncoding mOutputEncoding;
  TECObjectRef mConverter;
  OSStatus mStatus;
  bool mValid;
  TECObjectRef mUnicodeConverter;
  TextEncoding mUnicodeSource;
  std::string mLanguageVersion;
};
