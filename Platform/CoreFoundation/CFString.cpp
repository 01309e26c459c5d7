// CFString creation, access and conversion to and from encodings.
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "CFStringEncodingConversion.h"
#include "CFStringObject.h"

namespace {

// Moves text between UTF-16 strings and bytes in other encodings. Creation from encoded bytes
// funnels into one routine that copies units directly when they already have the machine's order
// and otherwise decodes them. In the other direction text is encoded into a temporary buffer under
// a byte limit, and the number of units converted tells whether all of it went through. Most
// accessors work on a view of the string's units, so lengths and ranges count UTF-16 units and not
// characters. A lookup table gives encodings their display and IANA names.
CFStringRef CreateFromBytes(const uint8_t* bytes, size_t length, CFStringEncoding encoding, bool isExternal) {
  // UTF-16 in this machine's order, as stored translations are, is copied straight into the string;
  // their usual form, this machine's byte-order mark first, is told at a glance.
  if (encoding == kCFStringEncodingUnicode && length >= sizeof(UniChar) && length % sizeof(UniChar) == 0) {
    UniChar mark = 0;
    // Copied instead of read through a cast pointer, since the bytes may not be aligned for a
    // UniChar.
    std::memcpy(&mark, bytes, sizeof mark);
    // The mark itself is left out: 6 bytes hold 3 units, of which 2 go into the string.
    if (mark == 0xFEFF) return cf::NewStringFromUnits(bytes + sizeof mark, length / sizeof(UniChar) - 1);
  }
  const uint8_t* units = nullptr;
  size_t count = 0;
  if (cf::FindHostOrderUnits(bytes, length, encoding, isExternal, units, count))
    return cf::NewStringFromUnits(units, count);
  // Decoded into this thread's scratch text, so that the string's one block is the only allocation;
  // the scratch keeps the room of a short text only.
  constexpr size_t kScratchKept = 1024;
  // One buffer for each thread, so no lock is needed; it must be cleared on each call because it
  // keeps the previous text.
  thread_local std::u16string scratch;
  scratch.clear();
  bool const decoded = cf::DecodeBytes(bytes, length, encoding, isExternal, scratch);
  CFStringRef const string = decoded ? cf::NewString(scratch) : nullptr;
  // Clearing would keep the memory, so swapping with an empty string is what gives back the room
  // of a long text.
  if (scratch.capacity() > kScratchKept) std::u16string().swap(scratch);
  return string;
}

// Converts the whole string; false when a character cannot be converted or it does not fit.
bool ConvertAll(CFStringRef string, CFStringEncoding encoding, size_t maxBytes, std::string& out) {
  std::u16string_view text = cf::TextOf(string);
  // The encoder reports how many units it took, so anything short of the full length means a
  // character that couldn't be converted or a lack of room.
  return cf::EncodeUnits(text, encoding, 0, false, maxBytes, out) == text.size();
}

}  // namespace

CFTypeID CFStringGetTypeID(void) { return cf::kTypeString; }

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cStr, CFStringEncoding encoding) {
  if (cStr == nullptr) return nullptr;
  return CreateFromBytes(reinterpret_cast<const uint8_t*>(cStr), std::strlen(cStr), encoding, false);
}

CFStringRef CFStringCreateWithCStringNoCopy(CFAllocatorRef alloc, const char* cStr, CFStringEncoding encoding,
                                            CFAllocatorRef contentsDeallocator) {
  CFStringRef string = CFStringCreateWithCString(alloc, cStr, encoding);
  // The string never keeps the caller's buffer, so the buffer is freed right away, even when no
  // string could be made. Unless kCFAllocatorNull is passed, it must come from malloc.
  if (cStr && contentsDeallocator != kCFAllocatorNull) std::free(const_cast<char*>(cStr));
  return string;
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes, CFStringEncoding encoding,
                                    Boolean isExternalRepresentation) {
  // A null pointer is accepted together with a count of zero.
  if (numBytes < 0 || (numBytes > 0 && bytes == nullptr)) return nullptr;
  return CreateFromBytes(bytes, static_cast<size_t>(numBytes), encoding, isExternalRepresentation);
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex numChars) {
  if (numChars < 0 || (numChars > 0 && chars == nullptr)) return nullptr;
  return cf::NewString(std::u16string_view(reinterpret_cast<const char16_t*>(chars), numChars));
}

CFStringRef CFStringCreateWithPascalString(CFAllocatorRef, ConstStr255Param pStr, CFStringEncoding encoding) {
  if (pStr == nullptr) return nullptr;
  // The first byte of a Pascal string is its length, at most 255, and the text follows without a
  // terminator.
  return CreateFromBytes(pStr + 1, pStr[0], encoding, false);
}

CFStringRef CFStringCreateWithSubstring(CFAllocatorRef, CFStringRef str, CFRange range) {
  std::u16string_view text = cf::TextOf(str);
  // An empty range at the very end is valid: in a text of 5 units, location 5 with length 0 gives
  // an empty string, while location 4 with length 2 gives null.
  if (!cf::StringOf(str) || !cf::RangeIsValid(range, text.size())) return nullptr;
  return cf::NewString(text.substr(range.location, range.length));
}

// An immutable string is shared by adding a reference; only a mutable one has its text copied.
// Either way the caller owns one reference to release.
CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef theString) {
  const __CFString* object = cf::StringOf(theString);
  if (!object) return nullptr;
  if (!object->isMutable) return static_cast<CFStringRef>(CFRetain(theString));
  return cf::NewString(object->Text());
}

// The maximum length is ignored, here and in the mutable copy below.
CFMutableStringRef CFStringCreateMutable(CFAllocatorRef, CFIndex) { return cf::NewMutableString({}); }

CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef, CFIndex, CFStringRef theString) {
  return cf::NewMutableString(std::u16string(cf::TextOf(theString)));
}

CFDataRef CFStringCreateExternalRepresentation(CFAllocatorRef alloc, CFStringRef theString, CFStringEncoding encoding,
                                               UInt8 lossByte) {
  if (!cf::StringOf(theString)) return nullptr;
  std::u16string_view text = cf::TextOf(theString);
  std::string bytes;
  size_t converted = cf::EncodeUnits(text, encoding, lossByte, true, std::numeric_limits<size_t>::max(), bytes);
  // Gives null and not a shortened result when a character has no form in the encoding and no loss
  // byte helps.
  if (converted != text.size()) return nullptr;
  return CFDataCreate(alloc, reinterpret_cast<const UInt8*>(bytes.data()), static_cast<CFIndex>(bytes.size()));
}

CFStringRef CFStringCreateFromExternalRepresentation(CFAllocatorRef alloc, CFDataRef data, CFStringEncoding encoding) {
  if (data == nullptr) return nullptr;
  return CFStringCreateWithBytes(alloc, CFDataGetBytePtr(data), CFDataGetLength(data), encoding, true);
}

// Adjacent, leading and trailing separators give empty parts. For "a,,b" split at commas, matches
// at 1 and 2 yield "a" and "", and the rest from 3 yields "b". A text without a separator comes
// back as a single part.
CFArrayRef CFStringCreateArrayBySeparatingStrings(CFAllocatorRef alloc, CFStringRef theString,
                                                  CFStringRef separatorString) {
  if (!cf::StringOf(theString)) return nullptr;
  std::u16string_view text = cf::TextOf(theString);
  std::u16string_view separator = cf::TextOf(separatorString);
  CFMutableArrayRef parts = CFArrayCreateMutable(alloc, 0, &kCFTypeArrayCallBacks);
  size_t start = 0;
  while (true) {
    // An empty separator would match at every position without advancing, so it is treated as not
    // found.
    size_t found = separator.empty() ? std::u16string::npos : text.find(separator, start);
    CFStringRef part =
        cf::NewString(text.substr(start, found == std::u16string::npos ? std::u16string::npos : found - start));
    CFArrayAppendValue(parts, part);
    // The array holds its own reference, so the one from creation is given up.
    CFRelease(part);
    if (found == std::u16string::npos) break;
    start = found + separator.size();
  }
  // The caller gets an immutable copy, and the working array is released.
  CFArrayRef result = CFArrayCreateCopy(alloc, parts);
  CFRelease(parts);
  return result;
}

// Puts the separator between elements only, so one element comes back unchanged. A null or empty
// array gives an empty string.
CFStringRef CFStringCreateByCombiningStrings(CFAllocatorRef, CFArrayRef theArray, CFStringRef separatorString) {
  std::u16string text;
  CFIndex count = theArray ? CFArrayGetCount(theArray) : 0;
  for (CFIndex i = 0; i < count; ++i) {
    if (i > 0) text += cf::TextOf(separatorString);
    text += cf::TextOf(static_cast<CFStringRef>(CFArrayGetValueAtIndex(theArray, i)));
  }
  return cf::NewString(std::move(text));
}

CFIndex CFStringGetLength(CFStringRef theString) { return static_cast<CFIndex>(cf::TextOf(theString).size()); }

UniChar CFStringGetCharacterAtIndex(CFStringRef theString, CFIndex idx) {
  std::u16string_view text = cf::TextOf(theString);
  // A result of 0 can also be a real NUL unit in the text; only the length tells the two apart.
  if (idx < 0 || static_cast<size_t>(idx) >= text.size()) return 0;
  return text[idx];
}

void CFStringGetCharacters(CFStringRef theString, CFRange range, UniChar* buffer) {
  std::u16string_view text = cf::TextOf(theString);
  // With a bad range the buffer is left untouched and the caller isn't told.
  if (buffer == nullptr || !cf::RangeIsValid(range, text.size())) return;
  std::memcpy(buffer, text.data() + range.location, range.length * sizeof(UniChar));
}

Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
  if (buffer == nullptr || bufferSize <= 0) return false;
  // Ends the buffer at once, so a failed call leaves an empty C string and not stale bytes.
  buffer[0] = '\0';
  std::string bytes;
  // One byte is set aside for the terminator: "abc" in ASCII needs a buffer of 4. Text that
  // doesn't fit fails as a whole and is not cut.
  if (!cf::StringOf(theString) || !ConvertAll(theString, encoding, static_cast<size_t>(bufferSize - 1), bytes)) {
    return false;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = '\0';
  return true;
}

// Always null, so callers have to be ready to fall back on CFStringGetCString.
const char* CFStringGetCStringPtr(CFStringRef, CFStringEncoding) { return nullptr; }

Boolean CFStringGetPascalString(CFStringRef theString, StringPtr buffer, CFIndex bufferSize,
                                CFStringEncoding encoding) {
  if (buffer == nullptr || bufferSize <= 0) return false;
  buffer[0] = 0;
  // The length byte can't express more than 255, however large the buffer is.
  size_t room = static_cast<size_t>(std::min<CFIndex>(bufferSize - 1, 255));
  std::string bytes;
  if (!cf::StringOf(theString) || !ConvertAll(theString, encoding, room, bytes)) return false;
  buffer[0] = static_cast<unsigned char>(bytes.size());
  std::memcpy(buffer + 1, bytes.data(), bytes.size());
  return true;
}

// Returns the number of units converted, which may be less than the range when the buffer fills
// up; a caller can go on from that point. The byte count comes back separately.
CFIndex CFStringGetBytes(CFStringRef theString, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen, CFIndex* usedBufLen) {
  if (usedBufLen) *usedBufLen = 0;
  std::u16string_view text = cf::TextOf(theString);
  if (!cf::RangeIsValid(range, text.size()) || (buffer && maxBufLen < 0)) return 0;
  // Without a buffer the limit is lifted, so that the call measures how many bytes the range
  // needs.
  size_t limit = buffer ? static_cast<size_t>(maxBufLen) : std::numeric_limits<size_t>::max();
  std::string bytes;
  size_t converted = cf::EncodeUnits(std::u16string_view(text).substr(range.location, range.length), encoding, lossByte,
                                     isExternalRepresentation, limit, bytes);
  if (buffer) std::memcpy(buffer, bytes.data(), bytes.size());
  if (usedBufLen) *usedBufLen = static_cast<CFIndex>(bytes.size());
  return static_cast<CFIndex>(converted);
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
  CFIndex perUnit;
  switch (encoding) {
    case kCFStringEncodingUTF8:
      // A single unit takes up to 3 bytes in UTF-8. A surrogate pair takes 4 bytes for its 2
      // units, which stays under the 6 allowed here.
      perUnit = 3;
      break;
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE:
    case kCFStringEncodingShiftJIS:
    case kCFStringEncodingMacJapanese:
    case kCFStringEncodingDOSJapanese:
      perUnit = 2;
      break;
    case kCFStringEncodingUTF32:
    case kCFStringEncodingUTF32BE:
    case kCFStringEncodingUTF32LE:
      perUnit = 4;
      break;
    default:
      perUnit = 1;
      break;
  }
  // Dividing the limit tests for overflow before the multiplication can cause it.
  if (length < 0 || length > std::numeric_limits<CFIndex>::max() / perUnit) return kCFNotFound;
  return length * perUnit;
}

CFStringEncoding CFStringGetSystemEncoding(void) { return kCFStringEncodingMacRoman; }

CFStringEncoding CFStringGetFastestEncoding(CFStringRef) { return kCFStringEncodingUnicode; }

// Tries ASCII, then Mac Roman, and settles for Unicode. An empty string counts as ASCII.
CFStringEncoding CFStringGetSmallestEncoding(CFStringRef theString) {
  std::u16string_view text = cf::TextOf(theString);
  bool ascii = true;
  for (char16_t unit : text) ascii = ascii && unit < 0x80;
  if (ascii) return kCFStringEncodingASCII;
  std::string bytes;
  // The converted bytes are discarded; only whether every unit has a Mac Roman form matters.
  if (ConvertAll(theString, kCFStringEncodingMacRoman, std::numeric_limits<size_t>::max(), bytes)) {
    return kCFStringEncodingMacRoman;
  }
  return kCFStringEncodingUnicode;
}

// Maps an encoding to the Mac encoding of the same script, with all Unicode forms leading to the
// one Unicode value. Encodings not listed give the invalid ID.
CFStringEncoding CFStringGetMostCompatibleMacStringEncoding(CFStringEncoding encoding) {
  enum { kMacCentralEurRoman = 29, kMacTurkish = 35 };
  switch (encoding) {
    case kCFStringEncodingMacRoman:
    case kCFStringEncodingASCII:
    case kCFStringEncodingISOLatin1:
    case kCFStringEncodingWindowsLatin1:
    case kCFStringEncodingNextStepLatin:
      return kCFStringEncodingMacRoman;
    case kCFStringEncodingISOLatin2:
      return kMacCentralEurRoman;
    case kCFStringEncodingISOLatin5:
      return kMacTurkish;
    case kCFStringEncodingMacJapanese:
    case kCFStringEncodingShiftJIS:
    case kCFStringEncodingDOSJapanese:
      return kCFStringEncodingMacJapanese;
    case kCFStringEncodingUTF8:
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE:
    case kCFStringEncodingUTF32:
    case kCFStringEncodingUTF32BE:
    case kCFStringEncodingUTF32LE:
      return kCFStringEncodingUnicode;
    default:
      return kCFStringEncodingInvalidId;
  }
}

Boolean CFStringIsEncodingAvailable(CFStringEncoding encoding) { return cf::IsEncodingSupported(encoding); }

namespace {

struct EncodingNames {
  CFStringEncoding encoding;
  const char* displayName;
  const char* ianaName;
};

// Serves both name lookups; an encoding without a row here has neither name, and both functions
// return null for it.
constexpr EncodingNames kEncodingNames[] = {
    {kCFStringEncodingMacRoman, "Western (Mac OS Roman)", "macintosh"},
    {kCFStringEncodingASCII, "Western (ASCII)", "us-ascii"},
    {kCFStringEncodingUTF8, "Unicode (UTF-8)", "utf-8"},
    {kCFStringEncodingUTF16, "Unicode (UTF-16)", "utf-16"},
    {kCFStringEncodingUTF16BE, "Unicode (UTF-16BE)", "utf-16be"},
    {kCFStringEncodingUTF16LE, "Unicode (UTF-16LE)", "utf-16le"},
    {kCFStringEncodingUTF32, "Unicode (UTF-32)", "utf-32"},
    {kCFStringEncodingUTF32BE, "Unicode (UTF-32BE)", "utf-32be"},
    {kCFStringEncodingUTF32LE, "Unicode (UTF-32LE)", "utf-32le"},
    {kCFStringEncodingISOLatin1, "Western (ISO Latin 1)", "iso-8859-1"},
    {kCFStringEncodingISOLatin2, "Central European (ISO Latin 2)", "iso-8859-2"},
    {kCFStringEncodingISOLatin5, "Turkish (ISO Latin 5)", "iso-8859-9"},
    {kCFStringEncodingWindowsLatin1, "Western (Windows Latin 1)", "windows-1252"},
    {kCFStringEncodingShiftJIS, "Japanese (Shift JIS)", "shift_jis"},
    {kCFStringEncodingMacJapanese, "Japanese (Mac OS)", "x-mac-japanese"},
    {kCFStringEncodingDOSJapanese, "Japanese (Windows, DOS)", "cp932"},
};

const EncodingNames* NamesOf(CFStringEncoding encoding) {
  for (const EncodingNames& names : kEncodingNames) {
    if (names.encoding == encoding) return &names;
  }
  return nullptr;
}

}  // namespace

CFStringRef CFStringGetNameOfEncoding(CFStringEncoding encoding) {
  const EncodingNames* names = NamesOf(encoding);
  // A constant string, which the caller doesn't own and shouldn't release.
  return names ? __CFStringMakeConstantString(names->displayName) : nullptr;
}

CFStringRef CFStringConvertEncodingToIANACharSetName(CFStringEncoding encoding) {
  const EncodingNames* names = NamesOf(encoding);
  return names ? __CFStringMakeConstantString(names->ianaName) : nullptr;
}

void CFShowStr(CFStringRef str) {
  std::string text = cf::Utf8Of(str);
  // The length counts UTF-16 units while the contents print as UTF-8, so "é" as one unit shows
  // length 1 but prints two bytes.
  std::fprintf(stderr, "Length %ld\nContents: %s\n", CFStringGetLength(str), text.c_str());
}
