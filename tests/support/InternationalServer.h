// The international print server (tests/fixtures/servers/international.plist) as every kind of server: its
// description with the default encoding and the encodings of each kind, and its texts as such a server sends
// them. Both two-way panes' suites run their international cases over these.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "TempDir.h"

struct ServerEncodingCase {
  char const* name;                  // a test name part
  char const* defaultEncoding;       // null: the description names none
  std::vector<char const*> offered;  // its encodings list
  bool wholeText;                    // an encoding the client can ask for holds every character
};

// Servers that offer UTF-8 (or name no encoding at all, and so speak it), and servers whose encodings cannot
// hold a Japanese, Cyrillic or emoji character.
inline std::vector<ServerEncodingCase> const& ServerEncodingCases() {
  static std::vector<ServerEncodingCase> const cases = {
      {"MacRomanDefaultOffersUTF8", "MacRoman", {"MacRoman", "UTF-8"}, true},
      {"UTF8Default", "UTF-8", {"UTF-8"}, true},
      {"NoDefaultOffersUTF8", nullptr, {"ISOLatin1", "utf8"}, true},
      {"NoEncodingNamed", nullptr, {}, true},
      {"MacRomanOnly", "MacRoman", {"MacRoman"}, false},
      {"ISOLatin1Only", "ISOLatin1", {"ISOLatin1"}, false},
      {"NoDefaultMacRomanOnly", nullptr, {"Macintosh"}, false},
  };
  return cases;
}

// The fixture's description with the case's encodings in place of its own.
inline std::string InternationalServer(ServerEncodingCase const& kind) {
  std::string text = ReadFile(NUV_FIXTURES_DIR "/servers/international.plist");
  auto replaceEntry = [&text](std::string const& key, std::string const& close, std::string const& entry) {
    size_t const start = text.find("<key>" + key + "</key>");
    size_t const end = text.find(close, start);
    if (start == std::string::npos || end == std::string::npos) return;
    text.replace(start, end + close.size() - start, entry);
  };
  std::string encodings = "<key>Encodings</key><array>";
  for (char const* name : kind.offered) encodings += std::string("<string>") + name + "</string>";
  replaceEntry("Encodings", "</array>", encodings + "</array>");
  replaceEntry("DefaultEncoding", "</string>",
               kind.defaultEncoding
                   ? std::string("<key>DefaultEncoding</key><string>") + kind.defaultEncoding + "</string>"
                   : std::string());
  return text;
}

// UTF-8 text as the server sends it: in an encoding that cannot hold every character, each character beyond
// the Latin letters (which both Mac Roman and ISO Latin 1 hold) comes as one '?'.
inline std::string AsSent(std::string const& text, bool wholeText) {
  if (wholeText) return text;
  std::string sent;
  for (size_t i = 0; i < text.size();) {
    unsigned char const lead = static_cast<unsigned char>(text[i]);
    size_t const length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Two-byte characters up to U+00FF begin with C2 or C3.
    if (length == 1 || (length == 2 && lead <= 0xC3)) {
      sent.append(text, i, length);
    } else {
      sent += '?';
    }
    i += length;
  }
  return sent;
}
