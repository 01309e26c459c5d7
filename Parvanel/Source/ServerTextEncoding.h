// ServerTextEncoding: the text encoding a print server connection speaks, and the client's conversions
// between it and the UTF-8 in which the client keeps every server text.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>
#include <optional>
#include <string>

// A server's text is outside input: bytes that are not text of the connection's encoding are never taken as
// some other text. Each conversion that fails says so on the diagnostic output, naming what was read.
class ServerTextEncoding {
 public:
  // UTF-8: what a connection speaks when the server names no encoding of its own.
  ServerTextEncoding();

  // The encoding a server names "UTF-8", "MacRoman", "ISOLatin1" or "ASCII" (case aside; "UTF8",
  // "Macintosh", "ISO-8859-1" and "US-ASCII" too); none for a name the client does not know.
  static std::optional<ServerTextEncoding> Named(const char* name);

  // The encoding's name as the client asks for it.
  const char* Name() const;
  // True when the encoding holds every character (UTF-8).
  bool HoldsEveryCharacter() const;

  // A new CFString of the server's text; null for null text, and for bytes that are not text of this
  // encoding, which `what` names on the diagnostic output.
  CFStringRef CreateString(const char* text, const char* what) const;
  // The UTF-8 form of the server's text; none for null text or bytes that are not text of this encoding
  // (reported as above).
  std::optional<std::string> ToUTF8(const char* text, const char* what) const;
  // The server's form of UTF-8 text; none when this encoding cannot hold one of its characters (or it is
  // not UTF-8 itself).
  std::optional<std::string> FromUTF8(const char* text) const;
  // The length of the longest start of text of this encoding, at most `limit` bytes, that does not end inside
  // a character.
  size_t CutLength(const char* text, size_t limit) const;

 private:
  ServerTextEncoding(CFStringEncoding encoding, const char* name) : mEncoding(encoding), mName(name) {}

  CFStringEncoding mEncoding;
  const char* mName;
};

// Copies into buffer (size bytes, NUL-terminated) as much of text as fits without cutting a character of
// `encoding`; "" for null text.
void CopyBoundedText(char* buffer, size_t size, const char* text, const ServerTextEncoding& encoding);
