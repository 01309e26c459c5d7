// The CFString object, UTF-8 helpers and the table of CFSTR constants.
#include "CFStringObject.h"

#include <cstring>
#include <map>
#include <new>
#include <mutex>

#include "CFStringEncodingConversion.h"

CFHashCode __CFString::Hash() const {
  // Xors in each code unit and multiplies, letting the unsigned result wrap. It depends on the
  // text alone, so a mutable and an immutable string that are equal hash alike, and editing a
  // string changes its hash.
  CFHashCode hash = 14695981039346656037ull;
  for (char16_t unit : Text()) hash = (hash ^ unit) * 1099511628211ull;
  return hash;
}

std::string __CFString::Describe() const { return cf::Utf8FromUtf16(Text()); }

__CFString* __CFString::MakeImmutable(std::u16string_view text) { return MakeImmutable(text.data(), text.size()); }

__CFString* __CFString::MakeImmutable(const void* units, size_t count) {
  // The characters follow the object directly, where Characters() looks for them: five units need
  // sizeof(__CFString) + 10 bytes. No terminating NUL is stored.
  void* const block = ::operator new(sizeof(__CFString) + count * sizeof(char16_t));
  // This constructor leaves mEditable null, which is how Text() knows to read behind the object.
  auto* const string = new (block) __CFString(count);
  // memcpy copes with units at odd addresses. The count test avoids passing it the null pointer an
  // empty view may hold.
  if (count > 0) std::memcpy(reinterpret_cast<char16_t*>(string + 1), units, count * sizeof(char16_t));
  return string;
}

namespace cf {

std::u16string_view TextOf(CFStringRef string) {
  const __CFString* object = StringOf(string);
  return object ? object->Text() : std::u16string_view();
}

std::string Utf8Of(CFStringRef string) { return Utf8FromUtf16(TextOf(string)); }

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    // The next unit is read after the bounds test, so a high surrogate at the very end counts as
    // lone.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    AppendUtf8(cp, out);
  }
  return out;
}

void AppendUtf8(uint32_t cp, std::string& out) {
  // The lead byte tells the length and each following byte carries six bits: U+00E9 becomes C3 A9.
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void AppendCodePoint(uint32_t cp, std::u16string& out) {
  if (cp >= 0x10000) {
    // The 20 bits left are split into two halves: U+1F600 leaves 0xF600, whose halves 0x3D and
    // 0x200 give D83D DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

namespace {

// Decodes one UTF-8 sequence at bytes[i]; returns its length, 0 when invalid.
size_t DecodeUtf8Sequence(std::string_view bytes, size_t i, uint32_t& cp) {
  uint8_t lead = static_cast<uint8_t>(bytes[i]);
  size_t length;
  // The smallest code point that needs this length; anything lower was encoded with too many
  // bytes, as C0 80 for U+0000.
  uint32_t minimum;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // The sequence must fit in the bytes before any of its later ones is read.
  if (i + length > bytes.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    uint8_t next = static_cast<uint8_t>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, values past U+10FFFF and encoded surrogates are refused even though their bit
  // pattern is right.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool Utf16FromUtf8(std::string_view bytes, std::u16string& out) {
  // UTF-8 never has fewer bytes than the UTF-16 has units, so one reservation is enough.
  out.reserve(out.size() + bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    uint32_t cp = 0;
    size_t length = DecodeUtf8Sequence(bytes, i, cp);
    // What was decoded so far stays in out, so a caller that tries another encoding has to clear
    // it first.
    if (length == 0) return false;
    AppendCodePoint(cp, out);
    i += length;
  }
  return true;
}

CFStringRef NewString(std::u16string_view text) { return __CFString::MakeImmutable(text); }

CFStringRef NewStringFromUnits(const void* units, size_t count) { return __CFString::MakeImmutable(units, count); }

CFMutableStringRef NewMutableString(std::u16string text) { return new __CFString(std::move(text)); }

CFStringRef NewStringFromUtf8Lossy(std::string_view bytes) {
  std::u16string text;
  for (size_t i = 0; i < bytes.size();) {
    uint32_t cp = 0;
    size_t length = DecodeUtf8Sequence(bytes, i, cp);
    if (length == 0) {
      // One bad byte is replaced and decoding resumes at the next, so a cut-off E2 82 yields two
      // U+FFFD.
      cp = 0xFFFD;
      length = 1;
    }
    AppendCodePoint(cp, text);
    i += length;
  }
  return NewString(std::move(text));
}

}  // namespace cf

CFStringRef __CFStringMakeConstantString(const char* cStr) {
  // The table and its strings live for the whole process.
  static std::mutex* lock = new std::mutex;
  static auto* constants = new std::map<std::string, __CFString*>;
  if (cStr == nullptr) return nullptr;
  // Held over both lookup and insertion, so two threads asking for the same constant get one
  // object.
  std::lock_guard<std::mutex> guard(*lock);
  // Keyed by content, not address: equal literals from different places share one string.
  auto found = constants->find(cStr);
  if (found != constants->end()) return found->second;
  std::u16string text;
  std::string_view bytes(cStr);
  if (!cf::Utf16FromUtf8(bytes, text)) {
    text.clear();
    // Bytes that are not valid UTF-8 are read as Mac Roman instead.
    cf::DecodeBytes(reinterpret_cast<const uint8_t*>(cStr), bytes.size(), kCFStringEncodingMacRoman, false, text);
  }
  __CFString* string = __CFString::MakeImmutable(text);
  // The table gives the same object to every later caller, so releases by one must not destroy it.
  string->MakeImmortal();
  constants->emplace(cStr, string);
  return string;
}
