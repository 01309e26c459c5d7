// Helpers shared by the control tests: hand-made flags and codes, and the PostScript protocol.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <CoreFoundation/CoreFoundation.h>

#include "CFRef.h"
#include "CFText.h"
#include "CString.h"
#include "PPDXControl.h"
#include "PointerList.h"

namespace ctltest {

// A flag list as the parser hands it over: new CStrings the control takes.
class Flags {
 public:
  Flags(std::initializer_list<char const*> names = {}) {
    for (char const* name : names) mList.PushBack(new CString(name));
  }
  PointerList& list() { return mList; }

 private:
  PointerList mList;
};

// A malloc'ed copy of text, as the parser makes invocation codes.
inline unsigned char* Code(std::string const& text) {
  if (text.empty()) return nullptr;
  auto* bytes = static_cast<unsigned char*>(std::malloc(text.size()));
  std::memcpy(bytes, text.data(), text.size());
  return bytes;
}

// A string as the parser makes them, from Mac Roman text.
inline CFRef<CFStringRef> CF(char const* text) { return Str(text, kCFStringEncodingMacRoman); }

// Asks for the size, fills a buffer of exactly that size (guarded), and checks both agree.
inline std::string Emit(PPDXControl& control) {
  long const size = control.PostScript(nullptr);
  EXPECT_GE(size, 0);
  std::vector<unsigned char> buffer(static_cast<size_t>(size) + 16, 0xA5);
  long const filled = control.PostScript(buffer.data());
  EXPECT_EQ(size, filled) << "size query and fill disagree";
  for (size_t i = static_cast<size_t>(size); i < buffer.size(); ++i) {
    EXPECT_EQ(0xA5, buffer[i]) << "fill wrote past the announced size";
  }
  return std::string(buffer.begin(), buffer.begin() + (filled > 0 ? filled : 0));
}

inline std::string Block(std::string const& keyword, std::string const& option, std::string const& code) {
  return "%%BeginFeature: " + keyword + " " + option + "\n" + (code.empty() ? "\n" : code) + "%%EndFeature\n";
}

}  // namespace ctltest
