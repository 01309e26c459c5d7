// The text encodings a simulated server speaks. Descriptions hold their text in UTF-8; a client
// gets it, and hands its own back, in the encoding its localization session asked for.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kcore {

struct ServerModel;

class TextEncoding {
 public:
  // UTF-8, the descriptions' own.
  TextEncoding() = default;
  // The encoding a client names ("MacRoman", "ISOLatin1", "ASCII", "UTF-8", case aside); none for another.
  static std::optional<TextEncoding> Named(const std::string& name);
  // What a server speaks before a client asks: its described default, else UTF-8.
  static TextEncoding DefaultOf(const ServerModel& server);

  // The encoding's name as the descriptions spell it.
  const char* Name() const;
  // Description text in this encoding; a character the encoding cannot hold becomes '?'.
  std::string Out(const std::string& text) const;
  // A client's text, in this encoding, as description text; none when it is not text of this encoding.
  std::optional<std::string> In(const char* text) const;
  // Text of this encoding cut to at most `limit` bytes, never inside a character.
  std::string Cut(const std::string& text, size_t limit) const;

  bool operator==(const TextEncoding& other) const { return kind_ == other.kind_; }

 private:
  enum class Kind { kUTF8, kMacRoman, kLatin1, kASCII };
  explicit TextEncoding(Kind kind) : kind_(kind) {}

  Kind kind_ = Kind::kUTF8;
};

}  // namespace kcore
