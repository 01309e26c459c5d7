// The text encodings a simulated server speaks, converted through iconv.
#include "ServerText.h"

#include "ServerModel.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>

namespace kcore {
namespace {

struct NamedKind {
  const char* name;   // as the descriptions spell it
  const char* alias;  // another common spelling
  const char* iconvName;
};

// In the order of the Kind enumerators.
constexpr NamedKind kKinds[] = {
    {"UTF-8", "UTF8", "UTF-8"},
    {"MacRoman", "Macintosh", "MACINTOSH"},
    {"ISOLatin1", "ISO-8859-1", "ISO-8859-1"},
    {"ASCII", "US-ASCII", "ASCII"},
};

bool SameName(const std::string& a, const char* b) {
  return a.size() == std::strlen(b) && std::equal(a.begin(), a.end(), b, [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsASCII(const char* text, size_t length) {
  return std::all_of(text, text + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the UTF-8 character that begins with lead (1 for a byte that begins none).
size_t UTF8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Converts length bytes of text; a sequence the target cannot take becomes '?' when `lossy`,
// else the conversion fails.
std::optional<std::string> Convert(const char* to, const char* from, const char* text, size_t length, bool lossy) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(text);
  size_t left = length;
  bool failed = false;
  while (left > 0 && !failed) {
    char* next = buffer;
    size_t room = sizeof buffer;
    size_t const result = iconv(converter, &in, &left, &next, &room);
    out.append(buffer, static_cast<size_t>(next - buffer));
    if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
    if (!lossy) {
      failed = true;
    } else {
      // A character the target lacks, or a broken sequence: one '?' for it.
      size_t const skip = std::min(left, UTF8Length(static_cast<unsigned char>(*in)));
      out += '?';
      in += skip;
      left -= skip;
    }
  }
  iconv_close(converter);
  if (failed) return std::nullopt;
  return out;
}

}  // namespace

std::optional<TextEncoding> TextEncoding::Named(const std::string& name) {
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    if (SameName(name, kKinds[i].name) || SameName(name, kKinds[i].alias)) return TextEncoding(static_cast<Kind>(i));
  }
  return std::nullopt;
}

TextEncoding TextEncoding::DefaultOf(const ServerModel& server) {
  if (!server.defaultEncoding) return TextEncoding();
  return Named(*server.defaultEncoding).value_or(TextEncoding());
}

const char* TextEncoding::Name() const { return kKinds[static_cast<size_t>(kind_)].name; }

std::string TextEncoding::Out(const std::string& text) const {
  if (kind_ == Kind::kUTF8 || IsASCII(text.data(), text.size())) return text;
  return Convert(kKinds[static_cast<size_t>(kind_)].iconvName, "UTF-8", text.data(), text.size(), true)
      .value_or(std::string());
}

std::optional<std::string> TextEncoding::In(const char* text) const {
  if (!text) return std::nullopt;
  size_t const length = std::strlen(text);
  if (kind_ == Kind::kUTF8 || IsASCII(text, length)) return std::string(text, length);
  return Convert("UTF-8", kKinds[static_cast<size_t>(kind_)].iconvName, text, length, false);
}

std::string TextEncoding::Cut(const std::string& text, size_t limit) const {
  if (text.size() <= limit) return text;
  size_t end = limit;
  // In UTF-8 a cut before a continuation byte would split its character.
  if (kind_ == Kind::kUTF8)
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace kcore
