// Tests of the text a print server sends: the encodings the client reads, the one its session asks for, and
// replies that are not text of the encoding the client reads them in.
#include "ConnectedServerTest.h"

#include "CFRef.h"
#include "Localization.h"
#include "Parvanel.h"
#include "ServerDevice.h"
#include "ServerInfo.h"
#include "ServerTextEncoding.h"
#include "TrayInfo.h"

#include <cstring>
#include <optional>
#include <string>

#include "CFText.h"
#include "InternationalServer.h"

namespace {

std::string Adopted(CFStringRef string) {
  CFRef<CFStringRef> held = CFRef<CFStringRef>::Adopt(string);
  return string ? Text(held.get()) : "<none>";
}

std::string Shown(const std::optional<std::string>& text) { return text ? *text : "<none>"; }

TEST(ServerTextEncodingTest, NamesTheClientKnows) {
  struct Case {
    const char* asked;
    const char* name;  // null: not known
  } const cases[] = {
      {"UTF-8", "UTF-8"},         {"utf8", "UTF-8"},
      {"MacRoman", "MacRoman"},   {"Macintosh", "MacRoman"},
      {"isolatin1", "ISOLatin1"}, {"ISO-8859-1", "ISOLatin1"},
      {"ASCII", "ASCII"},         {"US-ASCII", "ASCII"},
      {"EBCDIC", nullptr},        {"", nullptr},
      {"UTF-16", nullptr},        {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked ? c.asked : "null");
    std::optional<ServerTextEncoding> encoding = ServerTextEncoding::Named(c.asked);
    ASSERT_EQ(encoding.has_value(), c.name != nullptr);
    if (encoding) {
      EXPECT_STREQ(encoding->Name(), c.name);
    }
  }
  EXPECT_TRUE(ServerTextEncoding().HoldsEveryCharacter());
  EXPECT_FALSE(ServerTextEncoding::Named("MacRoman")->HoldsEveryCharacter());
}

TEST(ServerTextEncodingTest, ReadsTheServersBytesAndNeverTakesOthersForText) {
  struct Case {
    const char* encoding;
    const char* bytes;
    const char* text;  // UTF-8; "<none>" for bytes that are not text of the encoding
  } const cases[] = {
      {"MacRoman",
       "Gr\x9A\xA7"
       "e",
       "Größe"},
      {"ISOLatin1",
       "Gr\xF6\xDF"
       "e",
       "Größe"},
      {"UTF-8", "Fach 写真 Фото 📷", "Fach 写真 Фото 📷"},
      {"ASCII", "Tray 1", "Tray 1"},
      {"UTF-8",
       "Gr\x9A\xA7"
       "e",
       "<none>"},                           // Mac Roman bytes sent as UTF-8
      {"UTF-8", "cut \xE5\x86", "<none>"},  // a character cut off
      {"UTF-8", "\xC0\xAF", "<none>"},      // an overlong form
      {"ASCII",
       "Gr\xF6\xDF"
       "e",
       "<none>"},  // 8-bit bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + " " + c.text);
    const ServerTextEncoding encoding = *ServerTextEncoding::Named(c.encoding);
    testing::internal::CaptureStderr();
    const std::string read = Shown(encoding.ToUTF8(c.bytes, "a test text"));
    const std::string shown = Adopted(encoding.CreateString(c.bytes, "a test text"));
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, c.text);
    EXPECT_EQ(shown, c.text);
    // An unreadable text is named with its bytes where the user can see it; a readable one says nothing.
    EXPECT_EQ(diagnostics.find(std::string("a test text from the print server is not ") + c.encoding + " text") !=
                  std::string::npos,
              read == "<none>")
        << diagnostics;
  }
  EXPECT_FALSE(ServerTextEncoding().ToUTF8(nullptr, "nothing"));
  EXPECT_EQ(ServerTextEncoding().CreateString(nullptr, "nothing"), nullptr);
}

TEST(ServerTextEncodingTest, WritesTheClientsTextOnlyWhereTheEncodingHoldsIt) {
  struct Case {
    const char* encoding;
    const char* text;
    const char* bytes;  // "<none>": the encoding cannot hold it
  } const cases[] = {
      {"MacRoman", "Größe",
       "Gr\x9A\xA7"
       "e"},
      {"ISOLatin1", "Größe",
       "Gr\xF6\xDF"
       "e"},
      {"UTF-8", "Пресс 🖨", "Пресс 🖨"},
      {"MacRoman", "Пресс", "<none>"},
      {"ISOLatin1", "Presse 🖨", "<none>"},
      {"ASCII", "Größe", "<none>"},
      {"MacRoman",
       "Gr\x9A\xA7"
       "e",
       "<none>"},  // not UTF-8 to begin with
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + " " + c.text);
    EXPECT_EQ(Shown(ServerTextEncoding::Named(c.encoding)->FromUTF8(c.text)), c.bytes);
  }
}

TEST(ServerTextEncodingTest, CutsBetweenCharacters) {
  struct Case {
    const char* encoding;
    const char* text;
    size_t limit;
    size_t length;
  } const cases[] = {
      {"UTF-8", "aé", 2, 1},
      {"UTF-8", "aé", 3, 3},
      {"UTF-8", "a写", 3, 1},
      {"UTF-8", "a📷", 4, 1},
      {"UTF-8", "a📷", 5, 5},
      {"UTF-8", "abc", 2, 2},
      {"MacRoman",
       "a\x8E"
       "b",
       2, 2},
      {"UTF-8", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + " " + c.text + " " + std::to_string(c.limit));
    EXPECT_EQ(ServerTextEncoding::Named(c.encoding)->CutLength(c.text, c.limit), c.length);
  }
  char buffer[4];
  std::memset(buffer, 'x', sizeof buffer);
  CopyBoundedText(buffer, sizeof buffer, "ab写", ServerTextEncoding());
  EXPECT_STREQ(buffer, "ab");
}

// A server of that localization, whose one device holds a tray and a status message in several scripts.
std::string ServerWith(const std::string& host, const std::string& localization) {
  return ServerDict(
      host,
      "<key>Localization</key><dict>" + localization + "</dict>" +
          OneDevice("Presse",
                    PlistEntry("vidInputNumOfTrays", "1") + PlistEntry("vidInput1Name", "Fach Größe 写真 Фото 📷") +
                        PlistEntry("vidInput1MediaName", "Papier épais ✨"),
                    "<key>Messages</key><dict>" + PlistEntry("First", "Prêt 準備 Готов") + "</dict>"));
}

std::string Encodings(const std::vector<std::string>& names) {
  std::string list = "<key>Encodings</key><array>";
  for (const std::string& name : names) list += "<string>" + name + "</string>";
  return list + "</array>";
}

using ServerEncodings = ConnectedServerTest;

TEST_F(ServerEncodings, TheSessionAsksForUTF8WhereOfferedAndTheClientReadsWhatItSpeaks) {
  struct Case {
    const char* name;
    std::string localization;
    const char* asked;   // the session's encoding
    const char* spoken;  // what the client reads the connection's text in
    bool wholeText;
  } const cases[] = {
      {"UTF-8 default", PlistEntry("DefaultEncoding", "UTF-8"), "UTF-8", "UTF-8", true},
      {"Mac Roman default, UTF-8 offered", PlistEntry("DefaultEncoding", "MacRoman") + Encodings({"MacRoman", "UTF-8"}),
       "UTF-8", "UTF-8", true},
      {"Mac Roman only", PlistEntry("DefaultEncoding", "MacRoman") + Encodings({"MacRoman"}), "MacRoman", "MacRoman",
       false},
      {"no default, Latin 1 by another name", Encodings({"ISO-8859-1"}), "ISO-8859-1", "ISOLatin1", false},
      {"an unknown default, Latin 1 offered",
       PlistEntry("DefaultEncoding", "EBCDIC") + Encodings({"EBCDIC", "ISOLatin1"}), "ISOLatin1", "ISOLatin1", false},
      // Refused, the session takes the server's default, which a server that knows no other speaks as UTF-8.
      {"an unknown default alone", PlistEntry("DefaultEncoding", "EBCDIC"), "", "UTF-8", true},
      {"no encoding named", "", "", "UTF-8", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseServers({ServerWith("encodings.example", c.localization)});
    ASSERT_NE(Connect("encodings.example"), nullptr);
    Localization* localization = mParvanel->GetLocalizationObject();
    EXPECT_EQ(localization->OpenSession(0), 0);
    EXPECT_STREQ(localization->GetCurrentEncoding(), c.asked);
    EXPECT_STREQ(mParvanel->TextEncoding().Name(), c.spoken);
    ServerDevice* device = mParvanel->GetServerInfoObject()->FetchDeviceInfo(0);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->GetTrayCount(), 1);
    EXPECT_EQ(Text(device->GetTrayInfo(0)->GetTrayName()), AsSent("Fach Größe 写真 Фото 📷", c.wholeText));
    EXPECT_EQ(Text(device->GetTrayInfo(0)->GetMediaName()), AsSent("Papier épais ✨", c.wholeText));
    char first[ServerDevice::kMessageBufferSize] = {};
    char second[ServerDevice::kMessageBufferSize] = {};
    ASSERT_EQ(device->GetMessages(first, second), 0);
    EXPECT_EQ(Shown(mParvanel->TextEncoding().ToUTF8(first, "the message")), AsSent("Prêt 準備 Готов", c.wholeText));
    mParvanel.reset();
  }
}

TEST_F(ServerEncodings, AnEncodingTheCallerNamesIsNotSwappedForTheDefault) {
  // The session's own choice gives way to the server's default when refused; one the caller named fails as
  // it is, and the connection is still read as it was.
  UseServers({ServerWith("refusing.example", PlistEntry("DefaultEncoding", "EBCDIC"))});
  ASSERT_NE(Connect("refusing.example"), nullptr);
  Localization* localization = mParvanel->GetLocalizationObject();
  EXPECT_EQ(localization->OpenSession(0), 0);
  EXPECT_STREQ(localization->GetCurrentEncoding(), "");
  EXPECT_FALSE(mParvanel->SetEncoding("EBCDIC"));
  EXPECT_STREQ(localization->GetCurrentEncoding(), "EBCDIC");
  EXPECT_STREQ(mParvanel->TextEncoding().Name(), "UTF-8");
  EXPECT_TRUE(mParvanel->SetEncoding("MacRoman"));
  EXPECT_STREQ(mParvanel->TextEncoding().Name(), "MacRoman");
}

TEST_F(ServerEncodings, ALongMessageIsCutBetweenCharacters) {
  // 254 bytes, then a character of two: a cut at 255 bytes would leave half of it, which is no UTF-8.
  const std::string message = std::string(254, 'm') + "é and more";
  UseServers({ServerDict(
      "chatty.example",
      "<key>Localization</key><dict>" + PlistEntry("DefaultEncoding", "UTF-8") + "</dict>" +
          OneDevice("Chatty", "", "<key>Messages</key><dict>" + PlistEntry("First", message) + "</dict>"))});
  ASSERT_NE(Connect("chatty.example"), nullptr);
  mParvanel->GetLocalizationObject()->OpenSession(0);
  ServerDevice* device = mParvanel->GetServerInfoObject()->FetchDeviceInfo(0);
  ASSERT_NE(device, nullptr);
  char first[ServerDevice::kMessageBufferSize] = {};
  char second[ServerDevice::kMessageBufferSize] = {};
  ASSERT_EQ(device->GetMessages(first, second), 0);
  EXPECT_EQ(std::string(first), std::string(254, 'm'));
  EXPECT_EQ(Shown(mParvanel->TextEncoding().ToUTF8(first, "the message")), std::string(254, 'm'));
}

TEST_F(ServerEncodings, TextNotInTheEncodingTheClientReadsIsLeftOutAndSaid) {
  // The client cannot learn the server's Mac Roman default and its session does not open: it reads as UTF-8
  // what comes in Mac Roman. Each text that is no UTF-8 is left out and named; none is shown garbled.
  UseServers(
      {ServerWith("garbled.example", PlistEntry("DefaultEncoding", "MacRoman") + Encodings({"MacRoman", "UTF-8"}))});
  kcore_injectFailure("LOCL_getDefaultEncoding", -23);
  kcore_injectFailure("LOCL_openSession", -23);
  ASSERT_NE(Connect("garbled.example"), nullptr);
  EXPECT_NE(mParvanel->GetLocalizationObject()->OpenSession(0), 0);
  EXPECT_STREQ(mParvanel->TextEncoding().Name(), "UTF-8");
  testing::internal::CaptureStderr();
  ServerDevice* device = mParvanel->GetServerInfoObject()->FetchDeviceInfo(0);
  const std::string diagnostics = testing::internal::GetCapturedStderr();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->GetTrayCount(), 1);
  EXPECT_EQ(Text(device->GetTrayInfo(0)->GetTrayName()), "unknown");
  EXPECT_EQ(Text(device->GetTrayInfo(0)->GetMediaName()), "unknown");
  EXPECT_NE(diagnostics.find("Parvanel: vidInput1Name from the print server is not UTF-8 text, so it is left out: "
                             "\"Fach Gr\\x9A\\xA7e ?? ???? ?\""),
            std::string::npos)
      << diagnostics;
  EXPECT_NE(diagnostics.find("vidInput1MediaName from the print server is not UTF-8 text"), std::string::npos)
      << diagnostics;
}

}  // namespace
