// The simulated server's text in the encoding its client asked for: every kind of text out, and the
// client's own text back in.
#include "DescribedServerTest.h"

#include <k10/k10.h>
#include <knuv_color/knuv_color.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A server whose texts hold accented letters and two characters of no Latin script.
std::string TextServer() {
  // Each kind of text the tests read back gets a non-ASCII character here. The one device link
  // runs from "profil-é" to itself, so a single identifier, fetched once, can serve as both ends
  // of the lookup.
  const std::string device = OneDevice(
      "Presse Größe", PlistEntry("vidInput1Name", "Bac à feuilles"),
      "<key>Messages</key><dict>" + PlistEntry("First", "Prêt à imprimer") + "</dict>" +
          "<key>TrayRecords</key><array><dict><key>MediaNames</key><array><string>Papier épais</string></array>"
          "</dict></array>"
          "<key>ColorDefaults</key><array><dict>" +
          PlistEntry("Key", "Qualité") + PlistEntry("Default", "Élevée") +
          "<key>Values</key><array><string>Élevée</string></array></dict></array>"
          "<key>Profiles</key><array><dict>" +
          PlistEntry("Description", "Élevée") + PlistEntry("Identifier", "profil-é") +
          "</dict></array><key>DeviceLinks</key><array><dict>" + PlistEntry("From", "profil-é") +
          PlistEntry("To", "profil-é") + PlistEntry("Name", "Lien é") + "</dict></array>");
  return ServerDict("text.example", "<key>Features</key><array><dict>" + PlistEntry("Name", "Größe") +
                                        PlistEntry("Value", "1") + "</dict></array><key>Localization</key><dict>" +
                                        PlistEntry("DefaultLocale", "fr_FR") +
                                        PlistEntry("DefaultEncoding", "MacRoman") +
                                        "<key>Strings</key><dict><key>fr_FR</key><dict><key>NoContext</key><dict>" +
                                        PlistEntry("Bac à feuilles", "Fach Größe") + PlistEntry("FAR", "日本") +
                                        "</dict></dict></dict></dict>" + device);
}

// How an encoding writes each character of the server's texts that is not ASCII.
struct EncodingCase {
  const char* name;                          // the row's name
  const char* asked;                         // the encoding the localization session asks for
  // A character missing from the map stays as its UTF-8 bytes, so an empty map means plain UTF-8.
  // A character the encoding cannot write maps to "?".
  std::map<std::string, std::string> bytes;  // UTF-8 character -> its bytes in that encoding
  // False where accented letters turn into "?": "Bac ? feuilles" no longer says which entry it
  // came from.
  bool namesComeBack;                        // a name the client was given finds its entry when handed back
};

// Shared by the row that asks for MacRoman by name and the row that takes the server's default,
// which must give the same bytes.
const std::map<std::string, std::string> kMacRoman = {{"ö", "\x9A"}, {"ß", "\xA7"}, {"é", "\x8E"}, {"à", "\x88"},
                                                      {"ê", "\x90"}, {"É", "\x83"}, {"日", "?"},   {"本", "?"}};

// Latin1AnyCase asks in lower case to show that the case of an encoding's name does not matter.
// Changing a text in TextServer to use a new accented letter means adding that letter to each
// non-empty map here.
const EncodingCase kEncodingCases[] = {
    {"MacRoman", "MacRoman", kMacRoman, true},
    {"ServerDefault", "", kMacRoman, true},
    {"Latin1AnyCase",
     "isolatin1",
     {{"ö", "\xF6"},
      {"ß", "\xDF"},
      {"é", "\xE9"},
      {"à", "\xE0"},
      {"ê", "\xEA"},
      {"É", "\xC9"},
      {"日", "?"},
      {"本", "?"}},
     true},
    {"UTF8", "UTF-8", {}, true},
    {"ASCII",
     "ASCII",
     {{"ö", "?"}, {"ß", "?"}, {"é", "?"}, {"à", "?"}, {"ê", "?"}, {"É", "?"}, {"日", "?"}, {"本", "?"}},
     false},
};

// GoogleTest finds this overload by its name and argument type, and shows the row's name in
// failures instead of the struct's raw bytes.
void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

// The server's UTF-8 text as the case's encoding writes it.
std::string Encoded(const EncodingCase& c, std::string text) {
  // With an empty map the loop does not run and the text returns as it came.
  for (const auto& [character, bytes] : c.bytes) {
    // The search goes on after the bytes just written, so a replacement is not itself searched. In
    // Mac Roman the 7 bytes of "Größe" become 5: ß shrinks to A7 and ö to 9A, leaving G, r, 9A,
    // A7, e.
    for (size_t at = text.find(character); at != std::string::npos; at = text.find(character, at + bytes.size()))
      text.replace(at, character.size(), bytes);
  }
  return text;
}

// Connected to the server of accented texts.
class TextServerTest : public DescribedServerTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, then the server is described, and only then can the
    // connection find "text.example". A failed assertion here skips the test body, but TearDown
    // still runs.
    DescribedServerTest::SetUp();
    ASSERT_GT(UseServers({TextServer()}), 0);
    ASSERT_EQ(INIT_connect("text.example", 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &mHandle, nullptr), 0);
  }
  void TearDown() override {
    // The handle is still null when SetUp stopped before connecting. Disconnecting comes before
    // the base fixture takes its own state down.
    if (mHandle) INIT_disconnectFromServer(mHandle, 0);
    DescribedServerTest::TearDown();
  }

  // The first message, as the server gives it now.
  std::string FirstMessage() {
    char* first = nullptr;
    char* second = nullptr;
    EXPECT_EQ(DEV_getMessages(mHandle, 0, &first, &second, 0), 0);
    std::string text = first ? first : "(none)";
    korvell_free(first);
    korvell_free(second);
    return text;
  }

  // The translation of key in the session, or "(none)".
  static std::string Translation(KorvellSession& session, const std::string& key) {
    const char* text = nullptr;
    // An error status and a null text both read as "(none)", which is what the ASCII row expects
    // for a name that cannot be found.
    if (LOCL_getStringWithContext(&session, nullptr, key.c_str(), &text, 0) != 0 || !text) return "(none)";
    return text;
  }

  // Null until SetUp connects; TearDown tests it.
  KorvellServerHandle mHandle = nullptr;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ServerText : public TextServerTest, public ::testing::WithParamInterface<EncodingCase> {};

// The localization session has to open first, because its encoding also governs the connection's
// other text. The attribute, message, device, tray, feature and color calls that follow are all
// compared with that encoding.
TEST_P(ServerText, EveryTextGoesOutInTheAskedEncodingAndComesBackFromIt) {
  const EncodingCase& c = GetParam();
  auto in = [&](const char* text) { return Encoded(c, text); };
  KorvellSession localization = 0;
  ASSERT_EQ(LOCL_openSession(mHandle, 0, "fr_FR", c.asked, &localization, nullptr), 0);

  // Translations, and a translation looked up by a name the client was given.
  EXPECT_EQ(Translation(localization, "FAR"), in("日本"));
  // The key is sent in the client's encoding, so the server must convert it back before looking it
  // up. In the ASCII row it arrives as "Bac ? feuilles" and matches nothing.
  EXPECT_EQ(Translation(localization, in("Bac à feuilles")), c.namesComeBack ? in("Fach Größe") : "(none)");

  // Attribute values, messages, display names, tray records, features.
  KorvellSession attributes = 0;
  ASSERT_EQ(ATTR_openSession(mHandle, &attributes, nullptr), 0);
  char** values = nullptr;
  int32_t* kinds = nullptr;
  int32_t count = 0;
  ASSERT_EQ(ATTR_getAttributeValues(&attributes, 0, "vidInput1Name", &values, &kinds, &count, 0), 0);
  // Asserted, not just expected, because the next line indexes the first value.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(std::string(values[0]), in("Bac à feuilles"));
  korvell_free(values);
  korvell_free(kinds);
  EXPECT_EQ(FirstMessage(), in("Prêt à imprimer"));
  const char** names = nullptr;
  ASSERT_EQ(DEV_getPrettyDeviceNameList(mHandle, &names, &count, nullptr), 0);
  ASSERT_EQ(count, 1);
  // Kept in the client's encoding, since the color sessions below are opened with exactly the name
  // the client received.
  const std::string deviceName = names[0];
  EXPECT_EQ(deviceName, in("Presse Größe"));
  KorvellTrayRecord** records = nullptr;
  ASSERT_EQ(DEV_getTrayInfo(mHandle, 0, &records, &count, 0), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(std::string(records[0]->mediaNames[0]), in("Papier épais"));
  korvell_free(records);
  char** featureNames = nullptr;
  char** featureValues = nullptr;
  ASSERT_EQ(FEAT_getFeatureList(mHandle, &featureNames, &featureValues, &count, 0), 0);
  EXPECT_EQ(std::string(featureNames[0]), in("Größe"));
  korvell_free(featureNames);
  korvell_free(featureValues);

  // The color sessions open on the device named as the client was given the name.
  KorvellSession color = 0;
  const KColorStatus opened = CLDF_openSession(mHandle, deviceName.c_str(), "", "", "", "", 2, &color, nullptr);
  KorvellSession profiles = 0;
  const KColorStatus profilesOpened =
      COLR_openSession(mHandle, deviceName.c_str(), "CSET", "GUEST", "fr_FR", "MacParvanel", "", &profiles, nullptr);
  if (!c.namesComeBack) {
    EXPECT_NE(opened, 0);
    EXPECT_NE(profilesOpened, 0);
  } else {
    ASSERT_EQ(opened, 0);
    // The device describes one color default, so a single step reaches "Qualité".
    ASSERT_EQ(CLDF_setNextKey(&color, 0), 0);
    char key[kCLDFKeyBufferSize] = {};
    ASSERT_EQ(CLDF_getCurrentKey(&color, key, 0), 0);
    EXPECT_EQ(std::string(key), in("Qualité"));
    // The key goes back just as it was received, which shows that keys are converted on the way in
    // as well as out.
    EXPECT_EQ(CLDF_setCurrentKey(&color, key, 0), 0);
    char* value = nullptr;
    ASSERT_EQ(CLDF_getDefaultValue(&color, &value, 0), 0);
    EXPECT_EQ(std::string(value), in("Élevée"));
    korvell_free(value);
    ASSERT_EQ(CLDF_getNextValue(&color, &value, 0), 0);
    EXPECT_EQ(std::string(value), in("Élevée"));
    korvell_free(value);
    EXPECT_EQ(CLDF_closeSession(&color, 0), 0);

    ASSERT_EQ(profilesOpened, 0);
    char* profile = nullptr;
    // The description goes in and the identifier comes out in the client's encoding, so this one
    // call covers both directions.
    ASSERT_EQ(ICCM_mapDescriptionToProfile(&profiles, in("Élevée").c_str(), &profile, 0), 0);
    ASSERT_NE(profile, nullptr);
    // Copied before the string is freed, because the identifier is handed back below as both ends
    // of the device link.
    const std::string identifier = profile;
    korvell_free(profile);
    EXPECT_EQ(identifier, in("profil-é"));
    char* link = nullptr;
    ASSERT_EQ(ICCM_doesDeviceLinkProfileExist(&profiles, identifier.c_str(), identifier.c_str(), 0x7fffffff, &link, 0),
              0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(std::string(link), in("Lien é"));
    korvell_free(link);
    EXPECT_EQ(COLR_closeSession(&profiles, 0), 0);
  }
  EXPECT_EQ(ATTR_closeSession(&attributes, 0), 0);
  EXPECT_EQ(LOCL_closeSession(&localization, 0), 0);
}

// The row's name becomes the end of the test's name, where GoogleTest accepts only letters, digits
// and underscores and needs each name to be unique. That is why the row is "UTF8" and not "UTF-8".
INSTANTIATE_TEST_SUITE_P(Encodings, ServerText, ::testing::ValuesIn(kEncodingCases),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

TEST_F(TextServerTest, TheConnectionSpeaksItsDefaultUntilASessionAsksAndKeepsTheLastAsked) {
  // Mac Roman bytes written out by hand: 90 is ê and 88 is à. The characters after them, "t" and a
  // space, are not hex digits, so each escape ends where it should.
  const std::string macRoman = "Pr\x90t \x88 imprimer";
  const std::string utf8 = "Prêt à imprimer";
  EXPECT_EQ(FirstMessage(), macRoman);  // the server's default before any session asks

  KorvellSession first = 0;
  ASSERT_EQ(LOCL_openSession(mHandle, 0, "fr_FR", "UTF-8", &first, nullptr), 0);
  EXPECT_EQ(FirstMessage(), utf8);
  // An encoding the server does not know is refused, and the connection goes on as it was.
  KorvellSession refused = 0;
  // The message is read again after the refusal to show that the connection stays at UTF-8, the
  // last encoding accepted, and does not fall back to the server's MacRoman default.
  EXPECT_EQ(LOCL_openSession(mHandle, 0, "fr_FR", "EBCDIC", &refused, nullptr), kKorvellEncodingUnavailableErr);
  EXPECT_EQ(refused, 0u);
  EXPECT_EQ(FirstMessage(), utf8);

  // A second session moves the connection's other text; each session's translations keep its own.
  KorvellSession second = 0;
  // The first session stays open, so the two encodings are in use side by side on one connection.
  ASSERT_EQ(LOCL_openSession(mHandle, 0, "fr_FR", "MacRoman", &second, nullptr), 0);
  EXPECT_EQ(FirstMessage(), macRoman);
  EXPECT_EQ(Translation(first, "Bac à feuilles"), "Fach Größe");
  // Each session also reads its keys in its own encoding, so this key carries 88 for à. The
  // expected literal is split because "e" is a hex digit and would otherwise be taken into the
  // escape before it.
  EXPECT_EQ(Translation(second, "Bac \x88 feuilles"),
            "Fach Gr\x9A\xA7"
            "e");
  EXPECT_EQ(LOCL_closeSession(&first, 0), 0);
  EXPECT_EQ(LOCL_closeSession(&second, 0), 0);
}

TEST_F(TextServerTest, AServerWithoutADefaultSpeaksUTF8) {
  UseServers({ServerDict(
      "plain.example", OneDevice("Plain", "", "<key>Messages</key><dict>" + PlistEntry("First", "Prêt") + "</dict>"))});
  // A second connection beside the fixture's own. TearDown knows only mHandle, so the test
  // disconnects this one itself.
  KorvellServerHandle handle = nullptr;
  ASSERT_EQ(INIT_connect("plain.example", 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &handle, nullptr), 0);
  char* first = nullptr;
  char* second = nullptr;
  ASSERT_EQ(DEV_getMessages(handle, 0, &first, &second, 0), 0);
  EXPECT_STREQ(first, "Prêt");
  korvell_free(first);
  korvell_free(second);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
}

TEST_F(TextServerTest, AKeyCutToItsBufferKeepsWholeCharacters) {
  // With a buffer of N bytes, the N-2 letters and the two bytes of é fill all N and leave no room
  // for the terminator. In Mac Roman é is one byte, so N-1 bytes and the terminator fit exactly.
  const std::string key = std::string(kCLDFKeyBufferSize - 2, 'K') + "é";  // é ends past the buffer in UTF-8
  UseServers({ServerDict(
      "long.example",
      OneDevice("Long", "", "<key>ColorDefaults</key><array><dict>" + PlistEntry("Key", key) + "</dict></array>"))});
  KorvellServerHandle handle = nullptr;
  ASSERT_EQ(INIT_connect("long.example", 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &handle, nullptr), 0);
  KorvellSession color = 0;
  ASSERT_EQ(CLDF_openSession(handle, nullptr, "", "", "", "", 2, &color, nullptr), 0);
  char buffer[kCLDFKeyBufferSize] = {};
  ASSERT_EQ(CLDF_setNextKey(&color, 0), 0);
  ASSERT_EQ(CLDF_getCurrentKey(&color, buffer, 0), 0);
  EXPECT_EQ(std::string(buffer), std::string(kCLDFKeyBufferSize - 2, 'K'));  // UTF-8: no half character
  KorvellSession localization = 0;
  // Opened while the color session is already in use: the same current key is read again without
  // stepping, and now comes out whole in the new encoding.
  ASSERT_EQ(LOCL_openSession(handle, 0, "", "MacRoman", &localization, nullptr), 0);
  ASSERT_EQ(CLDF_getCurrentKey(&color, buffer, 0), 0);
  EXPECT_EQ(std::string(buffer), std::string(kCLDFKeyBufferSize - 2, 'K') + "\x8E");  // one byte in Mac Roman
  EXPECT_EQ(CLDF_closeSession(&color, 0), 0);
  EXPECT_EQ(LOCL_closeSession(&localization, 0), 0);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
}

}  // namespace
