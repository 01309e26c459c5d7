// TextConverter: hex decoding of PPD strings and conversion between the PPD's encoding,
// UTF-16 and the system encoding through the Text Encoding Converter.
#include "TextConverter.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "PPDX.h"

// Decodes hex runs in angle brackets and converts PPD text between encodings. Setup takes the
// source encoding from the document and Create builds the converter that Convert uses to rewrite a
// caller's buffer in place. ConvertToCFString needs only the source encoding: it reads some
// encodings through Core Foundation directly and sends others through a second converter to
// UTF-16, made on first use. Both routes share mSourceEncoding, which Convert may switch to Mac
// Roman, so one call can affect how later ones read their text.
HexLanguageExceptions const TextConverter::mExceptionsList;

namespace {

const OSStatus kOutputBufferFull = -8785;    // kTECOutputBufferFullStatus
const OSStatus kBufferBelowMinimum = -8750;  // kTECBufferBelowMinimumSizeErr
const ByteCount kMinimumOutputChunk = 32;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Runs a converter over `input`, growing `output` as it fills; the last status.
OSStatus RunConverter(TECObjectRef converter, std::string const& input, std::string& output) {
  output.clear();
  // Room for three output bytes per input byte, but at least 32: 5 input bytes get 32, 20 get 60.
  // The floor also keeps the size above zero, without which the doubling below would never grow
  // it.
  std::vector<UInt8> chunk(input.size() * 3 > kMinimumOutputChunk ? input.size() * 3 : kMinimumOutputChunk);
  ByteCount consumed = 0;
  OSStatus status = noErr;
  while (consumed < input.size()) {
    ByteCount read = 0, written = 0;
    status = TECConvertText(converter, reinterpret_cast<ConstTextPtr>(input.data()) + consumed, input.size() - consumed,
                            &read, chunk.data(), chunk.size(), &written);
    // Progress is counted before the status is looked at, because a converter that ran out of room
    // may already have consumed and written part of the text.
    consumed += read;
    output.append(reinterpret_cast<char const*>(chunk.data()), written);
    if (status == kOutputBufferFull || status == kBufferBelowMinimum) {
      // The chunk's contents are already in the output, so the next pass has the whole chunk free;
      // it needs to grow only when a pass made no progress at all.
      if (read == 0 && written == 0) chunk.resize(chunk.size() * 2);
      status = noErr;
      continue;
    }
    if (status != noErr) break;
    // A converter that reports success but consumes nothing would otherwise keep this loop running
    // forever.
    if (read == 0) break;
  }
  // The converter may still hold output, such as a closing escape sequence, so it is flushed until
  // it no longer asks for room. This runs after a failed conversion too, and the earlier error is
  // the one returned.
  for (;;) {
    ByteCount written = 0;
    OSStatus flushed = TECFlushText(converter, chunk.data(), chunk.size(), &written);
    output.append(reinterpret_cast<char const*>(chunk.data()), written);
    if (flushed != kOutputBufferFull && flushed != kBufferBelowMinimum) {
      if (status == noErr) status = flushed;
      break;
    }
    if (written == 0) chunk.resize(chunk.size() * 2);
  }
  return status;
}

void DisposeConverter(TECObjectRef converter) {
  // Null is accepted, so callers can dispose of a converter that was never made.
  if (converter != nullptr && TECClearConverterContextInfo(converter) == noErr) TECDisposeConverter(converter);
}

CFStringRef NewCFString(char const* text) {
  return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingMacRoman);
}

}  // namespace

TextConverter::TextConverter(PPDX* document) {
  Initialize();
  Setup(document, GetCurrentEncoding());
}

TextConverter::TextConverter(PPDX* document, unsigned long const& output) {
  Initialize();
  Setup(document, static_cast<TextEncoding>(output));
}

TextConverter::TextConverter(unsigned long& source, unsigned long const& output) {
  Initialize();
  mSourceEncoding = static_cast<TextEncoding>(source);
  mOutputEncoding = static_cast<TextEncoding>(output);
  // With either encoding unknown no converter is made and mValid stays false.
  if (mSourceEncoding != kPPDEncodingNone && mOutputEncoding != kPPDEncodingNone) Create();
}

TextConverter::~TextConverter() {
  DisposeConverter(mConverter);
  DisposeConverter(mUnicodeConverter);
}

// Has to run before Create, which disposes of whatever mConverter holds.
void TextConverter::Initialize() {
  mSourceEncoding = kPPDEncodingNone;
  mOutputEncoding = kPPDEncodingNone;
  mConverter = nullptr;
  mStatus = noErr;
  mValid = false;
  mUnicodeConverter = nullptr;
  mUnicodeSource = kPPDEncodingNone;
  mLanguageVersion.clear();
}

void TextConverter::Setup(PPDX* document, TextEncoding output) {
  mSourceEncoding = GetPPDEncoding(document);
  // A null document or an unrecognized encoding name stops here, leaving the object without a
  // converter.
  if (mSourceEncoding == kPPDEncodingNone) return;
  char const* version = document ? document->LanguageVersion() : nullptr;
  // Kept for Convert, which looks this name up in the exceptions list.
  mLanguageVersion = version ? version : "";
  mOutputEncoding = output;
  if (mOutputEncoding != kPPDEncodingNone) Create();
}

void TextConverter::Create() {
  DisposeConverter(mConverter);
  mConverter = nullptr;
  mStatus = TECCreateConverter(&mConverter, mSourceEncoding, mOutputEncoding);
  mValid = mStatus == noErr;
  // Nulled so that the destructor does not dispose of a reference from a failed creation.
  if (!mValid) mConverter = nullptr;
}

TextEncoding TextConverter::GetCurrentEncoding() {
  TextEncoding encoding = 0;
  if (UpgradeScriptInfoToTextEncoding(smSystemScript, kTextLanguageDontCare, kTextRegionDontCare, nullptr, &encoding) !=
      noErr) {
    // 0 is Mac Roman in the Text Encoding Converter's numbering.
    return 0;
  }
  return encoding;
}

TextEncoding TextConverter::LanguageStringToEncoding(char const* name) {
  if (name == nullptr) return kPPDEncodingNone;
  struct Entry {
    char const* name;
    TextEncoding encoding;
  };
  static Entry const kTable[] = {{"ISOLatin1", kPPDEncodingISOLatin1},  {"ISOLatin2", kPPDEncodingISOLatin2},
                                 {"ISOLatin5", kPPDEncodingISOLatin5},  {"JIS83-RKSJ", kPPDEncodingShiftJIS},
                                 {"MacStandard", kPPDEncodingMacRoman}, {"WindowsANSI", kPPDEncodingWindowsLatin1}};
  // Names match exactly, case included: "isolatin1" is not found and ends as kPPDEncodingNone.
  for (Entry const& entry : kTable)
    if (std::strcmp(name, entry.name) == 0) return entry.encoding;
  if (std::strcmp(name, "UTF-8") == 0) {
    TextEncoding theEncoding = CFStringGetMostCompatibleMacStringEncoding(
        CreateTextEncoding(kTextEncodingUnicodeDefault, kTextEncodingDefaultVariant, kUnicodeUTF8Format));
    std::printf("CFStringGetMostCompatibleMacStringEncoding theEncoding = %x (%d)\n", theEncoding,
                static_cast<int>(theEncoding));
    return theEncoding;
  }
  return kPPDEncodingNone;
}

TextEncoding TextConverter::GetPPDEncoding(PPDX* document) {
  return document ? LanguageStringToEncoding(document->LanguageEncoding()) : kPPDEncodingNone;
}

short TextConverter::toShort(char c) {
  if (c >= '0' && c <= '9') return static_cast<short>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<short>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<short>(c - 'a' + 10);
  // A character that is no hex digit gives the same 0 as '0', so validity has to be checked before
  // calling.
  return 0;
}

// Moves at least one character on, then past blanks, and fails unless it lands on a hex digit or
// '>'. From the '<' of "< 4A>" it lands on the '4'. The position is updated even on failure.
OSStatus TextConverter::nextHexChar(char const** position) {
  char const* p = *position + 1;
  while (IsBlank(*p)) ++p;
  *position = p;
  return (IsHexDigit(*p) || *p == '>') ? static_cast<OSStatus>(noErr) : static_cast<OSStatus>(kMalformedHexString);
}

// Copies text and replaces each <...> run by its bytes, returning the length with the NUL: "A<42
// 43>C" becomes "ABCC" and returns 5. The result is never longer than the input, so strlen(in) + 1
// bytes are enough for `out`.
long TextConverter::DehexBufferFill(char const* in, char* out) {
  if (in == nullptr || out == nullptr) return 0;
  char* start = out;
  char const* rest = in;
  for (;;) {
    char const* open = std::strchr(rest, '<');
    char const* close = std::strchr(rest, '>');
    // Rejects "<>", a '>' that comes before the '<', and a run whose last character before the '>'
    // is not a hex digit, so "<41 >" is not decoded.
    bool wellFormed = open != nullptr && close != nullptr && close > open + 1 && IsHexDigit(close[-1]);
    if (wellFormed) {
      // Every step from the '<' must land on a hex digit (blanks skipped) until the '>'.
      long steps = 0;
      char const* p = open;
      while (p < close - 1) {
        // Catches text that merely sits in angle brackets: "<PPD>" ends in a hex digit but fails
        // on its first 'P'.
        if (nextHexChar(&p) != noErr || p > close - 1) {
          wellFormed = false;
          break;
        }
        ++steps;
      }
      // Digits must pair up: "<414>" takes 3 steps and stays as text.
      if (steps % 2 != 0) wellFormed = false;
    }
    // The first malformed run ends the decoding: everything from `rest` on is copied as it stands,
    // including well-formed runs further along.
    if (open == nullptr || !wellFormed) {
      size_t length = std::strlen(rest);
      std::memcpy(out, rest, length + 1);
      return static_cast<long>(out - start) + static_cast<long>(length) + 1;
    }
    std::memcpy(out, rest, static_cast<size_t>(open - rest));
    out += open - rest;
    char const* p = open + 1;
    while (p < close) {
      while (IsBlank(*p)) ++p;
      // Two digits make one byte, with blanks allowed between them: '4' and 'A' give 4 * 16 + 10 =
      // 0x4A. The even count checked above ensures that a second digit comes before the '>'.
      short high = toShort(*p++);
      while (IsBlank(*p)) ++p;
      short low = toShort(*p++);
      *out++ = static_cast<char>((high << 4) | low);
      while (p < close && IsBlank(*p)) ++p;
    }
    rest = close + 1;
  }
}

// A length of 0 or less means the text is measured up to its NUL. The caller owns the returned
// string.
CFStringRef TextConverter::ConvertToCFString(char const* text, long textLength) {
  if (text == nullptr) return NewCFString("");
  std::size_t const size = textLength > 0 ? static_cast<std::size_t>(textLength) : std::strlen(text);
  // Without a '<' there is nothing to decode: the single-byte encodings read the text in place.
  bool const singleByte = mSourceEncoding == kPPDEncodingMacRoman || mSourceEncoding == kPPDEncodingISOLatin1 ||
                          mSourceEncoding == kPPDEncodingWindowsLatin1;
  if (singleByte && std::memchr(text, '<', size) == nullptr)
    return CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(text),
                                   static_cast<CFIndex>(size), mSourceEncoding, false);
  std::string decoded;
  try {
    decoded.resize(size + 1);
  } catch (std::bad_alloc const&) {
    return NewCFString("Out Of Memory");
  }
  DehexBufferFill(text, &decoded[0]);
  // Drops the unused tail; a decoded zero byte ends the text too, so "A<00>B" leaves "A".
  decoded.resize(std::strlen(decoded.c_str()));
  UInt8 const* bytes = reinterpret_cast<UInt8 const*>(decoded.data());
  CFIndex length = static_cast<CFIndex>(decoded.size());
  switch (mSourceEncoding) {
    case kPPDEncodingMacRoman:
    case kPPDEncodingISOLatin1:
    case kPPDEncodingWindowsLatin1:
      return CFStringCreateWithBytes(kCFAllocatorDefault, bytes, length, mSourceEncoding, false);
    case kPPDEncodingISOLatin2:
    case kPPDEncodingISOLatin5:
    case kPPDEncodingShiftJIS: {
      std::string utf16;
      if (ConvertToUnicode(decoded, utf16) == noErr) {
        // The converter's output is held as bytes, so 6 bytes make 3 UTF-16 units.
        return CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<UniChar const*>(utf16.data()),
                                            static_cast<CFIndex>(utf16.size() / sizeof(UniChar)));
      }
      // A conversion that fails still shows the bytes, read as Mac Roman.
      return CFStringCreateWithBytes(kCFAllocatorDefault, bytes, length, kCFStringEncodingMacRoman, false);
    }
    default:
      // An unknown source encoding also ends here; bytes that are not valid UTF-8 give a null
      // string.
      return CFStringCreateWithBytes(kCFAllocatorDefault, bytes, length, kCFStringEncodingUTF8, false);
  }
}

OSStatus TextConverter::ConvertToUnicode(std::string const& bytes, std::string& utf16) {
  // The converter is kept between calls and rebuilt when the source encoding has changed, as
  // Convert can make it do. After a failed creation it is null, so the next call tries again.
  if (mUnicodeConverter == nullptr || mUnicodeSource != mSourceEncoding) {
    DisposeConverter(mUnicodeConverter);
    mUnicodeConverter = nullptr;
    mUnicodeSource = mSourceEncoding;
    OSStatus status = TECCreateConverter(&mUnicodeConverter, mSourceEncoding, kPPDEncodingUTF16);
    if (status != noErr) {
      mUnicodeConverter = nullptr;
      return status;
    }
  }
  return RunConverter(mUnicodeConverter, bytes, utf16);
}

void TextConverter::CFStringToCstring(CFStringRef text, char* buffer, long size) {
  if (buffer == nullptr || size <= 0) return;
  // Fails when the text does not fit the buffer or has characters the system encoding lacks; the
  // buffer then gets the failure text instead.
  if (text != nullptr && CFStringGetCString(text, buffer, size, CFStringGetSystemEncoding())) return;
  static char const kFailure[] = "Translation Error";
  // The message is cut to leave room for the NUL: a 6-byte buffer gets "Trans".
  size_t length = sizeof kFailure - 1 < static_cast<size_t>(size - 1) ? sizeof kFailure - 1 : size_t(size - 1);
  std::memcpy(buffer, kFailure, length);
  buffer[length] = '\0';
}

OSStatus TextConverter::Convert(char* text, long size) {
  // The text is left untouched. The status is still noErr when no converter was ever attempted, so
  // noErr alone does not prove a conversion took place.
  if (!mValid) return mStatus;
  if (text == nullptr) return mStatus = paramErr;
  // Outside the listed languages, a raw byte of 0x80 or above is taken to mean Mac Roman, whatever
  // encoding the document names. The scan comes before hex decoding, so the digits in "<8E>" do
  // not trigger it.
  if (!mExceptionsList.IsException(mLanguageVersion)) {
    bool eightBit = false;
    for (long i = 0; i < size && text[i] != '\0'; ++i)
      if (static_cast<unsigned char>(text[i]) >= 0x80) eightBit = true;
    if (eightBit && mSourceEncoding != kPPDEncodingMacRoman) {
      // The switch lasts: later calls on this object keep Mac Roman as the source.
      mSourceEncoding = kPPDEncodingMacRoman;
      Create();
      if (!mValid) return mStatus;
    }
  }
  size_t length = strnlen(text, size > 0 ? static_cast<size_t>(size) : 0);
  // Empty text, or a size of 0 or less, is reported as a malformed string.
  if (length == 0) return mStatus = kMalformedHexString;
  std::string decoded;
  std::string converted;
  try {
    decoded.resize(length + 1);
    // The text may fill all `size` bytes without a NUL, which DehexBufferFill needs, so it works
    // on a terminated copy.
    std::string source(text, length);
    DehexBufferFill(source.c_str(), &decoded[0]);
    decoded.resize(std::strlen(decoded.c_str()));
  } catch (std::bad_alloc const&) {
    return mStatus = memFullErr;
  }
  mStatus = RunConverter(mConverter, decoded, converted);
  // The caller's text is replaced only after a successful conversion, cut to fit with its NUL: 10
  // converted bytes in an 8-byte buffer keep 7.
  if (mStatus == noErr && size > 0) {
    size_t copied = converted.size() < static_cast<size_t>(size - 1) ? converted.size() : size_t(size - 1);
    std::memcpy(text, converted.data(), copied);
    text[copied] = '\0';
  }
  return mStatus;
}
