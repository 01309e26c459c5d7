// Parser of ".strings" tables: "key" = "value"; pairs with comments and escapes,
// in UTF-8 or UTF-16 (byte-order mark), or an XML property list of strings.
#include <CoreFoundation/CFPropertyList.h>

#include "CFBundleInternal.h"
#include "CFStringObject.h"

namespace {

// Decodes the file's bytes into UTF-16 code units; false when they are not valid text.
bool DecodeText(const std::string& bytes, std::u16string& text) {
  // Plain char may be signed, in which case 0xFF would read as -1 and the mark tests below would
  // never match.
  const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
    const bool littleEndian = byte(0) == 0xFF;
    // An odd size leaves half a code unit, and the loop below would read one byte past the end.
    if (bytes.size() % 2 != 0) return false;
    text.clear();
    text.reserve(bytes.size() / 2 - 1);
    for (size_t i = 2; i < bytes.size(); i += 2) {
      const unsigned first = byte(i), second = byte(i + 1);
      // After the mark FF FE, the bytes 41 00 give first = 0x41 and second = 0, so the unit is
      // 0x0041, "A".
      text.push_back(static_cast<char16_t>(littleEndian ? (second << 8 | first) : (first << 8 | second)));
    }
    return true;
  }
  // Without a UTF-16 mark the bytes are taken as UTF-8, and the optional three-byte mark is left
  // out of the text.
  size_t start = 0;
  if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) start = 3;
  return cf::Utf16FromUtf8(std::string_view(bytes).substr(start), text);
}

// The byte-order mark counts as blank, so a stray one between tokens does no harm.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFEFF; }

// The slash is included, so a comment is recognized only between tokens: an unquoted a//b is read
// as one token.
bool IsUnquotedChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$' ||
         c == u'/' || c == u':' || c == u'.' || c == u'-';
}

// Returns -1 for anything else, including the NUL that Peek gives at the end, which stops the
// digit loop in ReadEscape.
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads the text in one forward pass: Parse drives the private readers, which share the position
// mPos and return false on a syntax error. Nothing rewinds the position, so each text needs a new
// parser.
class StringsParser {
 public:
  explicit StringsParser(const std::u16string& text) : mText(text) {}

  // Adds every pair to the table; false at the first syntax error.
  bool Parse(CFMutableDictionaryRef table) {
    while (true) {
      if (!SkipBlanksAndComments()) return false;
      // The only successful way out; blanks and comments are skipped first, so they may follow the
      // last pair.
      if (AtEnd()) return true;
      std::u16string key, value;
      if (!ReadToken(key) || !SkipBlanksAndComments() || AtEnd()) return false;
      if (Peek() == u'=') {
        ++mPos;
        if (!SkipBlanksAndComments() || !ReadToken(value) || !SkipBlanksAndComments() || AtEnd()) return false;
      } else {
        value = key;  // "key"; alone stands for itself
      }
      // The semicolon is required after the last pair too.
      if (Peek() != u';') return false;
      ++mPos;
      CFRef<CFStringRef> keyString = CFRef<CFStringRef>::Adopt(cf::NewString(std::move(key)));
      CFRef<CFStringRef> valueString = CFRef<CFStringRef>::Adopt(cf::NewString(std::move(value)));
      if (!keyString || !valueString) return false;
      // A repeated key replaces the earlier value. The table's callbacks retain both strings, so
      // the local references can be dropped.
      CFDictionarySetValue(table, keyString.get(), valueString.get());
    }
  }

 private:
  bool AtEnd() const { return mPos >= mText.size(); }
  // Past the end this gives NUL, so looking ahead needs no bounds check. The text may itself
  // contain a NUL, so only AtEnd proves the end.
  char16_t Peek(size_t ahead = 0) const { return mPos + ahead < mText.size() ? mText[mPos + ahead] : u'\0'; }

  // False for a comment that never ends.
  bool SkipBlanksAndComments() {
    while (!AtEnd()) {
      if (IsBlank(Peek())) {
        ++mPos;
      } else if (Peek() == u'/' && Peek(1) == u'/') {
        while (!AtEnd() && Peek() != u'\n') ++mPos;
      } else if (Peek() == u'/' && Peek(1) == u'*') {
        const size_t end = mText.find(u"*/", mPos + 2);
        if (end == std::u16string::npos) return false;
        mPos = end + 2;
      } else {
        break;
      }
    }
    return true;
  }

  bool ReadToken(std::u16string& out) {
    if (AtEnd()) return false;
    if (Peek() == u'"') return ReadQuoted(out);
    while (!AtEnd() && IsUnquotedChar(Peek())) out.push_back(mText[mPos++]);
    // An unquoted token needs at least one character, whereas a quoted one may be empty.
    return !out.empty();
  }

  bool ReadQuoted(std::u16string& out) {
    ++mPos;  // the opening quote
    while (!AtEnd()) {
      const char16_t c = mText[mPos++];
      if (c == u'"') return true;
      if (c != u'\\') {
        out.push_back(c);
        continue;
      }
      // ReadEscape reads its first character unchecked, so a backslash at the very end must be
      // refused here.
      if (AtEnd()) return false;
      if (!ReadEscape(out)) return false;
    }
    return false;  // no closing quote
  }

  bool ReadEscape(std::u16string& out) {
    const char16_t c = mText[mPos++];
    switch (c) {
      case u'n':
        out.push_back(u'\n');
        return true;
      case u't':
        out.push_back(u'\t');
        return true;
      case u'r':
        out.push_back(u'\r');
        return true;
      case u'a':
        out.push_back(u'\a');
        return true;
      case u'b':
        out.push_back(u'\b');
        return true;
      case u'f':
        out.push_back(u'\f');
        return true;
      case u'v':
        out.push_back(u'\v');
        return true;
      case u'U':
      case u'u': {
        unsigned value = 0;
        int digits = 0;
        // Takes one to four hex digits and stops at the first other character: "\U00e9" gives 14 *
        // 16 + 9 = 233, or 0xE9. A character outside the 16-bit range needs two escapes, one for
        // each surrogate.
        for (; digits < 4 && HexValue(Peek()) >= 0; ++digits) value = value * 16 + HexValue(mText[mPos++]);
        if (digits == 0) return false;
        out.push_back(static_cast<char16_t>(value));
        return true;
      }
      default:
        // Takes up to three octal digits: "\101" runs through 1, 8 and 65, which is "A".
        if (c >= u'0' && c <= u'7') {
          unsigned value = c - u'0';
          for (int digits = 1; digits < 3 && Peek() >= u'0' && Peek() <= u'7'; ++digits)
            value = value * 8 + (mText[mPos++] - u'0');
          out.push_back(static_cast<char16_t>(value));
          return true;
        }
        out.push_back(c);  // \" \\ \' and any other character stand for themselves
        return true;
    }
  }

  // Held by reference, so the text must outlive the parser.
  const std::u16string& mText;
  size_t mPos = 0;
};

// A strings table written as an XML property list: a dictionary of strings.
CFDictionaryRef CreateTableFromPropertyList(const std::string& bytes) {
  CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(CFDataCreate(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bytes.data()), static_cast<CFIndex>(bytes.size())));
  if (!data) return nullptr;
  CFRef<CFPropertyListRef> plist = CFRef<CFPropertyListRef>::Adopt(
      CFPropertyListCreateWithData(kCFAllocatorDefault, data.get(), kCFPropertyListImmutable, nullptr, nullptr));
  // Only the root's type is checked. CFBundleCopyLocalizedString tests each value it finds, so an
  // entry that is not a string is passed over there.
  if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID()) return nullptr;
  return static_cast<CFDictionaryRef>(plist.release());
}

bool LooksLikeXML(const std::u16string& text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  // The length is clipped at the end of the text, so short or empty text simply fails to match. A
  // table of pairs cannot start with "<", so the two formats do not overlap.
  return text.compare(start, 5, u"<?xml") == 0 || text.compare(start, 6, u"<plist") == 0 ||
         text.compare(start, 9, u"<!DOCTYPE") == 0;
}

}  // namespace

namespace cf {

// The text is decoded first because the format is chosen from its opening characters. The caller
// owns the result; LoadTable adopts it.
CFDictionaryRef CreateStringsTable(const std::string& bytes) {
  std::u16string text;
  if (!DecodeText(bytes, text)) return nullptr;
  // The property list parser receives the original bytes, not the decoded text.
  if (LooksLikeXML(text)) return CreateTableFromPropertyList(bytes);
  CFRef<CFMutableDictionaryRef> table = CFRef<CFMutableDictionaryRef>::Adopt(CFDictionaryCreateMutable(
      kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  if (!table) return nullptr;
  StringsParser parser(text);
  // One syntax error discards the whole table, including the pairs already added.
  if (!parser.Parse(table.get())) return nullptr;
  return table.release();
}

}  // namespace cf
