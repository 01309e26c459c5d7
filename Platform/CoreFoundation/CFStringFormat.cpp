// printf-style CFString formatting: %d %u %x %f %s %c %@ and friends, flags, width, precision.
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "CFStringEncodingConversion.h"
#include "CFStringObject.h"

namespace {

// One conversion of a format: "%-08.3ld" and the like.
struct Conversion {
  // Holds just ASCII flag characters in the order written, since CFormat pastes them straight into
  // a C format.
  std::string flags;
  // -1 means no width was written.
  int width = -1;
  // -1 means not given, which differs from 0: "%.0f" asks for no decimals, "%f" for the default
  // number.
  int precision = -1;
  std::string length;  // "", "hh", "h", "l", "ll", "q", "z", "t", "j", "L"
  // A full UTF-16 unit, so a non-ASCII character after '%' survives until FormatText rejects it as
  // unknown.
  char16_t type = 0;
};

// Pads text to the conversion's width, on the left unless '-' was given.
void AppendPadded(std::u16string& out, const std::u16string& text, const Conversion& conversion) {
  // Width counts UTF-16 code units and the fill is spaces whatever the flags say. "%5@" with "abc"
  // gives two spaces and then abc; "%-5@" puts the spaces after it.
  size_t width = conversion.width > 0 ? static_cast<size_t>(conversion.width) : 0;
  bool left = conversion.flags.find('-') != std::string::npos;
  if (!left && text.size() < width) out.append(width - text.size(), u' ');
  out += text;
  if (left && text.size() < width) out.append(width - text.size(), u' ');
}

// Builds the C format of a numeric conversion, with the given length modifier.
std::string CFormat(const Conversion& conversion, const char* length, char type) {
  // Rebuilds the text from the parsed parts, so a width or precision given as '*' is already a
  // number here and snprintf needs no further argument. Flags "-0", width 8, precision 3, length
  // "l" and type 'd' give "%-08.3ld". A negative precision is left out.
  std::string format = "%" + conversion.flags;
  if (conversion.width >= 0) format += std::to_string(conversion.width);
  if (conversion.precision >= 0) format += "." + std::to_string(conversion.precision);
  return format + length + type;
}

// T must be the exact type that length and type announce, because snprintf reads the value from
// its variable arguments by the format alone.
template <typename T>
std::u16string FormatNumber(const Conversion& conversion, const char* length, char type, T value) {
  std::string format = CFormat(conversion, length, type);
  // The first pass writes nothing and returns the length needed, so no fixed buffer limits wide or
  // very precise numbers.
  int size = std::snprintf(nullptr, 0, format.c_str(), value);
  // A negative result is a formatting error; the conversion then adds nothing to the output.
  if (size < 0) return {};
  // One byte more than the length, for the NUL that the second snprintf writes; the resize below
  // drops it again.
  std::string text(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(&text[0], text.size(), format.c_str(), value);
  text.resize(size);
  return std::u16string(text.begin(), text.end());
}

// Takes args by reference so that the caller's list moves on past the value read here. The type
// read by va_arg must match what was passed, or this value and those after it are misread.
std::u16string FormatInteger(const Conversion& conversion, char type, va_list& args) {
  bool isSigned = type == 'd' || type == 'i';
  const std::string& length = conversion.length;
  // 'z', 't' and 'j' share the long branch, which relies on size_t, ptrdiff_t and intmax_t being
  // as wide as long. The modifier passed on is "l", to agree with the type read.
  if (length == "l" || length == "z" || length == "t" || length == "j") {
    return isSigned ? FormatNumber(conversion, "l", type, va_arg(args, long))
                    : FormatNumber(conversion, "l", type, va_arg(args, unsigned long));
  }
  // 'q' is the BSD spelling of long long, so it is handed to snprintf as the standard "ll".
  if (length == "ll" || length == "q") {
    return isSigned ? FormatNumber(conversion, "ll", type, va_arg(args, long long))
                    : FormatNumber(conversion, "ll", type, va_arg(args, unsigned long long));
  }
  // Arguments narrower than int arrive promoted to int, so "hh" and "h" read an int too and are
  // narrowed afterwards: 257 under %hhu prints 1, and 255 under %hhd prints -1.
  int value = va_arg(args, int);
  if (length == "hh") value = isSigned ? static_cast<signed char>(value) : static_cast<unsigned char>(value);
  if (length == "h") value = isSigned ? static_cast<short>(value) : static_cast<unsigned short>(value);
  // Converting to unsigned keeps the bits, so -1 under %x prints ffffffff.
  return isSigned ? FormatNumber(conversion, "", type, value)
                  : FormatNumber(conversion, "", type, static_cast<unsigned>(value));
}

// %s: bytes in the system encoding, cut to the precision.
std::u16string FormatCString(const Conversion& conversion, const char* text) {
  // Returned before the precision is looked at, so the marker is not cut; the caller still pads it
  // to the width.
  if (text == nullptr) return u"(null)";
  // With a precision the bytes need not end in a NUL, so read no further than it.
  size_t size =
      conversion.precision >= 0 ? strnlen(text, static_cast<size_t>(conversion.precision)) : std::strlen(text);
  std::u16string decoded;
  // The precision has counted bytes by now, not decoded characters, unlike %S and %@, which count
  // UTF-16 units.
  cf::DecodeBytes(reinterpret_cast<const uint8_t*>(text), size, CFStringGetSystemEncoding(), false, decoded);
  return decoded;
}

// %S: NUL-terminated UTF-16, cut to the precision.
std::u16string FormatUniChars(const Conversion& conversion, const UniChar* text) {
  if (text == nullptr) return u"(null)";
  std::u16string result;
  // The bound is tested before text[i] is read, so "%.3S" works on three units with no terminator
  // after them.
  for (size_t i = 0; conversion.precision < 0 || i < static_cast<size_t>(conversion.precision); ++i) {
    if (text[i] == 0) break;
    result.push_back(text[i]);
  }
  return result;
}

// %@: the object's description.
std::u16string FormatObject(const Conversion& conversion, CFTypeRef object) {
  if (object == nullptr) return u"(null)";
  std::u16string text;
  // A string stands for its own text; other objects go through their description.
  if (const __CFString* string = cf::StringOf(object)) {
    text = string->Text();
  } else {
    // The copied description is owned here. Its text is copied into a separate string first, since
    // TextOf returns a view that would dangle after the release.
    CFStringRef description = CFCopyDescription(object);
    text = cf::TextOf(description);
    CFRelease(description);
  }
  // The size test makes this a cut alone: resize on a shorter text would pad it with NUL units.
  if (conversion.precision >= 0 && static_cast<size_t>(conversion.precision) < text.size())
    text.resize(conversion.precision);
  return text;
}

// Widths and precisions beyond this are cut, so a hostile format cannot ask for gigabytes.
constexpr long kMaxWidth = 100000;

// Returns true when c is one of the ASCII characters of set.
bool IsOneOf(char16_t c, const char* set) {
  // strchr also matches the terminating NUL, hence the test for 0. The 0x80 limit keeps the cast
  // from dropping high bits, which would turn U+0130 into '0'.
  return c != 0 && c < 0x80 && std::strchr(set, static_cast<char>(c)) != nullptr;
}

// Reads a conversion starting after its '%'; returns false when the format is cut short.
bool ParseConversion(const std::u16string& format, size_t& i, Conversion& conversion, va_list& args) {
  // Flags may come in any order and may repeat. A leading '0' is taken here, so "%08d" yields flag
  // '0' and width 8.
  while (i < format.size() && IsOneOf(format[i], "-+ #0'")) {
    conversion.flags.push_back(static_cast<char>(format[i++]));
  }
  if (i < format.size() && format[i] == '*') {
    // '*' takes its value from the arguments, ahead of the value to be formatted, so the reads
    // must stay in this order. A negative width means left-aligned: -6 becomes flag '-' and width
    // 6. Holding it as a long lets the lowest int be negated where long is wider.
    long width = va_arg(args, int);
    if (width < 0) {
      conversion.flags.push_back('-');
      width = -width;
    }
    conversion.width = static_cast<int>(std::min(width, kMaxWidth));
    ++i;
  } else {
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      // Replaces the -1 of "not given" by 0 before the first digit is added; otherwise "8" would
      // come out as -10 + 8 = -2.
      conversion.width = std::max(conversion.width, 0);
      // Digits stop counting once the value has reached kMaxWidth but are still consumed. The
      // largest result is 99999 * 10 + 9 = 999999, so the int cannot overflow.
      if (conversion.width < kMaxWidth) conversion.width = conversion.width * 10 + (format[i] - '0');
      ++i;
    }
  }
  if (i < format.size() && format[i] == '.') {
    ++i;
    // A '.' with no digits after it means precision 0, as in C.
    conversion.precision = 0;
    if (i < format.size() && format[i] == '*') {
      // A negative value is kept, and the formatters treat it as no precision at all.
      conversion.precision = static_cast<int>(std::min<long>(va_arg(args, int), kMaxWidth));
      ++i;
    } else {
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        if (conversion.precision < kMaxWidth) conversion.precision = conversion.precision * 10 + (format[i] - '0');
        ++i;
      }
    }
  }
  while (i < format.size() && IsOneOf(format[i], "hlqztjL")) {
    conversion.length.push_back(static_cast<char>(format[i++]));
  }
  // The format ended before a type letter. Arguments for '*' may already have been taken, so the
  // caller should not go on reading.
  if (i >= format.size()) return false;
  conversion.type = format[i++];
  return true;
}

// Formats into text; a conversion the formatter does not know is copied as written.
std::u16string FormatText(const std::u16string& format, va_list arguments) {
  va_list args;
  // The copy leaves the caller's list where it was. It also gives a true local va_list: where that
  // type is an array, a parameter decays to a pointer and could not bind to the va_list& of the
  // helpers.
  va_copy(args, arguments);
  std::u16string out;
  size_t i = 0;
  while (i < format.size()) {
    char16_t c = format[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    // Position of the '%', kept so that an unknown or unfinished conversion can be copied whole.
    size_t start = i - 1;
    Conversion conversion;
    if (!ParseConversion(format, i, conversion, args)) {
      // "50%" therefore comes out as "50%", and formatting ends there.
      out += format.substr(start);
      break;
    }
    switch (conversion.type) {
      case '%':
        out.push_back(u'%');
        break;
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        // Not passed through AppendPadded: snprintf has already applied width and flags, including
        // zero fill.
        out += FormatInteger(conversion, static_cast<char>(conversion.type), args);
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        // Any other length is ignored here, since a float argument is promoted to double and %f
        // and %lf read the same type.
        if (conversion.length == "L") {
          out += FormatNumber(conversion, "L", static_cast<char>(conversion.type), va_arg(args, long double));
        } else {
          out += FormatNumber(conversion, "", static_cast<char>(conversion.type), va_arg(args, double));
        }
        break;
      case 'p':
        out += FormatNumber(conversion, "", 'p', va_arg(args, void*));
        break;
      case 'c': {
        char byte = static_cast<char>(va_arg(args, int));
        // The precision is dropped for decoding, because "%.0c" would otherwise cut the single
        // byte away. Padding still uses the original conversion.
        Conversion plain = conversion;
        plain.precision = -1;
        AppendPadded(out, FormatCString(plain, std::string(1, byte).c_str()), conversion);
        break;
      }
      case 'C':
        // One UTF-16 unit, taken without decoding; higher bits of the int are dropped.
        AppendPadded(out, std::u16string(1, static_cast<char16_t>(va_arg(args, int))), conversion);
        break;
      case 's':
        AppendPadded(out, FormatCString(conversion, va_arg(args, const char*)), conversion);
        break;
      case 'S':
        AppendPadded(out, FormatUniChars(conversion, va_arg(args, const UniChar*)), conversion);
        break;
      case '@':
        AppendPadded(out, FormatObject(conversion, va_arg(args, CFTypeRef)), conversion);
        break;
      default:
        // No argument is consumed for the unknown type. %n ends up here as well, so nothing is
        // written through an argument.
        out += format.substr(start, i - start);
        break;
    }
  }
  va_end(args);
  return out;
}

}  // namespace

CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef, CFDictionaryRef, CFStringRef format,
                                                 va_list arguments) {
  // Null or a non-string gives null before any argument is read. The allocator and the options are
  // ignored.
  if (!cf::StringOf(format)) return nullptr;
  return cf::NewString(FormatText(std::u16string(cf::TextOf(format)), arguments));
}

CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef formatOptions, CFStringRef format, ...) {
  va_list arguments;
  va_start(arguments, format);
  CFStringRef result = CFStringCreateWithFormatAndArguments(alloc, formatOptions, format, arguments);
  va_end(arguments);
  return result;
}

void CFStringAppendFormatAndArguments(CFMutableStringRef theString, CFDictionaryRef, CFStringRef format,
                                      va_list arguments) {
  // A non-string or an immutable string has no editable text, and the call then does nothing. The
  // formatted text is complete before it is appended, so theString may itself be the format or one
  // of the arguments.
  __CFString* object = cf::StringOf(theString);
  if (object && object->Editable() && cf::StringOf(format)) {
    *object->Editable() += FormatText(std::u16string(cf::TextOf(format)), arguments);
  }
}

void CFStringAppendFormat(CFMutableStringRef theString, CFDictionaryRef formatOptions, CFStringRef format, ...) {
  va_list arguments;
  va_start(arguments, format);
  CFStringAppendFormatAndArguments(theString, formatOptions, format, arguments);
  va_end(arguments);
}
