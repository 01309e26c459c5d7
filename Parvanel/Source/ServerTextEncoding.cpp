// ServerTextEncoding: the text encoding a print server connection speaks, and the client's conversions.
#include "ServerTextEncoding.h"

#include "CFRef.h"
#include "UTF8Text.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct KnownEncoding {
  const char* name;   // as the client asks for it
  const char* alias;  // another spelling a server may use
  CFStringEncoding encoding;
};

constexpr KnownEncoding kKnownEncodings[] = {
    {"UTF-8", "UTF8", kCFStringEncodingUTF8},
    {"MacRoman", "Macintosh", kCFStringEncodingMacRoman},
    {"ISOLatin1", "ISO-8859-1", kCFStringEncodingISOLatin1},
    {"ASCII", "US-ASCII", kCFStringEncodingASCII},
};

// At most this many bytes of an unreadable text are shown.
constexpr size_t kShownBytes = 64;

// The bytes as a quoted text a reader can see: printable ASCII as it is, every other byte as \xNN.
std::string Shown(const char* text) {
  std::string shown = "\"";
  const size_t length = strnlen(text, kShownBytes + 1);
  for (size_t i = 0; i < length && i < kShownBytes; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      shown += static_cast<char>(byte);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  shown += length > kShownBytes ? "\"..." : "\"";
  return shown;
}

}  // namespace

ServerTextEncoding::ServerTextEncoding() : ServerTextEncoding(kCFStringEncodingUTF8, "UTF-8") {}

std::optional<ServerTextEncoding> ServerTextEncoding::Named(const char* name) {
  if (!name) return std::nullopt;
  for (const KnownEncoding& known : kKnownEncodings) {
    if (strcasecmp(name, known.name) == 0 || strcasecmp(name, known.alias) == 0)
      return ServerTextEncoding(known.encoding, known.name);
  }
  return std::nullopt;
}

const char* ServerTextEncoding::Name() const { return mName; }

bool ServerTextEncoding::HoldsEveryCharacter() const { return mEncoding == kCFStringEncodingUTF8; }

CFStringRef ServerTextEncoding::CreateString(const char* text, const char* what) const {
  if (!text) return nullptr;
  CFStringRef string = CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text),
                                               static_cast<CFIndex>(std::strlen(text)), mEncoding, false);
  if (!string) {
    // Where the print dialog's user can see it: a garbled or hostile reply is left out, never shown as other text.
    std::fprintf(stderr, "Parvanel: %s from the print server is not %s text, so it is left out: %s\n",
                 what ? what : "a text", mName, Shown(text).c_str());
  }
  return string;
}

std::optional<std::string> ServerTextEncoding::ToUTF8(const char* text, const char* what) const {
  if (!text) return std::nullopt;
  CFRef<CFStringRef> string = CFRef<CFStringRef>::Adopt(CreateString(text, what));
  if (!string) return std::nullopt;
  // UTF-8 and ASCII text that reads as such is the client's form already.
  if (mEncoding == kCFStringEncodingUTF8 || mEncoding == kCFStringEncodingASCII) return std::string(text);
  return UTF8Of(string.get());
}

std::optional<std::string> ServerTextEncoding::FromUTF8(const char* text) const {
  if (!text) return std::nullopt;
  CFRef<CFStringRef> string = CFStringOfUTF8(text);
  if (!string) return std::nullopt;
  const CFIndex length = CFStringGetLength(string.get());
  std::vector<UInt8> bytes(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(length, mEncoding)) + 1);
  CFIndex used = 0;
  // No loss byte: a character the encoding lacks ends the conversion short.
  const CFIndex converted = CFStringGetBytes(string.get(), CFRangeMake(0, length), mEncoding, 0, false, bytes.data(),
                                             static_cast<CFIndex>(bytes.size()), &used);
  if (converted != length || used < 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(used));
}

size_t ServerTextEncoding::CutLength(const char* text, size_t limit) const {
  if (!text) return 0;
  size_t length = strnlen(text, limit + 1);
  if (length <= limit) return length;
  length = limit;
  // A UTF-8 character's later bytes are 10xxxxxx: the cut moves back to the byte that begins it.
  if (mEncoding == kCFStringEncodingUTF8) {
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  return length;
}

void CopyBoundedText(char* buffer, size_t size, const char* text, const ServerTextEncoding& encoding) {
  if (!buffer || size == 0) return;
  const size_t length = encoding.CutLength(text, size - 1);
  if (length) std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}
