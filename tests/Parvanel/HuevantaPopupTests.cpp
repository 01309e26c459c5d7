// Tests of the server-backed popups that the color settings add to a PPD document.
#include "ConnectedServerTest.h"

#include "HuevantaSession.h"
#include "Localization.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "Parvanel.h"
#include "Settings.h"
#include "StHuevantaToPPDManager.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CFText.h"

namespace {

// Gives each test a freshly parsed PPD document. A test fetches a color session from a host, hands
// session and document to a manager object, and then looks the resulting popups up by keyword. The
// document and the saved display options belong to the fixture; the popups are borrowed from the
// document and are not released by the tests.
class HuevantaPopups : public ConnectedServerTest {
 protected:
  void SetUp() override {
    ConnectedServerTest::SetUp();
    // The display options are static and outlive the document, so the old value is kept here and
    // put back in TearDown; otherwise kDisplayAll would leak into tests that run later.
    mSavedOptions = NUVPPD::Options();
    NUVPPD::Options(kDisplayAll);
    std::string path = std::string(NUV_FIXTURES_DIR) + "/servers/huevanta.ppd";
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.c_str()), static_cast<CFIndex>(path.size()), false);
    CFStringRef served = CFSTR("HVTEST.PPD");
    CFArrayRef names =
        CFArrayCreate(kCFAllocatorDefault, reinterpret_cast<const void**>(&served), 1, &kCFTypeArrayCallBacks);
    mDocument = new NUVPPD(url, _PARSE_OPTIONS_(3), names);
    // Both objects come from Create functions, so the fixture owns a reference to each and must
    // drop it. The string in the array is a CFSTR constant and needs no release.
    CFRelease(names);
    CFRelease(url);
  }

  void TearDown() override {
    mParvanel.reset();
    // TearDown also runs when SetUp stopped early, and the pointer is then still null.
    if (mDocument) mDocument->Release();
    NUVPPD::Options(mSavedOptions);
    ConnectedServerTest::TearDown();
  }

  // Reads the color settings of the first device of host.
  HuevantaSession* Fetch(const char* host) { return FetchColorSettings(host, nullptr); }

  // Find reports the kind of control through type, and the cast is made only when that says popup.
  // A control of another kind therefore gives nullptr, just like a keyword that is not found.
  PPDXPopupControl* Popup(const char* keyword) {
    CNTL_TYPE type = kCntlNone;
    PPDXControl* control = mDocument->GetControls()->Find(keyword, type, true);
    return type == kCntlPopup ? static_cast<PPDXPopupControl*>(control) : nullptr;
  }

  NUVPPD* mDocument = nullptr;
  _DISPLAY_OPTIONS_ mSavedOptions = kDisplayAll;
};

TEST_F(HuevantaPopups, CreatedInKeyOrderThenReconciledKeepingTheChoice) {
  ASSERT_NE(mDocument, nullptr);
  HuevantaSession* session = Fetch("studio.example");
  ASSERT_NE(session, nullptr);
  // No method is called on the manager: the expectations below rely on its constructor having
  // added the popups.
  StHuevantaToPPDManager create(session, mDocument);

  for (const char* keyword : {"BRIGHTBidi", "OUTPROFILEBidi", "RENDERBidi", "RGBSOURCEBidi", "USEMIXEDMEDIABidi"})
    ASSERT_NE(Popup(keyword), nullptr) << keyword;
  // Looked up once and read again after the resync, so the test depends on the popup object being
  // updated in place and not replaced.
  PPDXPopupControl* render = Popup("RENDERBidi");
  EXPECT_EQ(render->ItemCount(), 2);
  EXPECT_STREQ(render->GetDefaultKeyword(), "Photo");
  EXPECT_EQ(Popup("USEMIXEDMEDIABidi")->ItemCount(), 0);
  EXPECT_STREQ(Popup("USEMIXEDMEDIABidi")->GetDefaultKeyword(), "False");
  ASSERT_NE(render->GetParent(), nullptr);
  EXPECT_STREQ(render->GetParent()->Keyword(), "TPHuevanta");

  // Picks the item that is neither the old default, Photo, nor the new one, Vivid. Only then can
  // the last expectation tell a kept choice from a popup that was reset to a default.
  render->SetKeywordSelect("Solid", true);
  UseServers({ServerDict(
      "changed.example",
      OneDevice("Changed", "",
                "<key>ColorDefaults</key><array><dict>" + PlistEntry("Key", "RENDER") + PlistEntry("Default", "Vivid") +
                    "<key>Values</key><array><string>Photo</string><string>Solid</string>"
                    "<string>Vivid</string></array></dict></array>"))});
  session = Fetch("changed.example");
  ASSERT_NE(session, nullptr);
  StResyncHuevantaToPPDManager resync(session, mDocument);
  EXPECT_EQ(render->ItemCount(), 3);
  EXPECT_STREQ(render->GetDefaultKeyword(), "Vivid");
  EXPECT_TRUE(render->IsKeywordSelected("Solid"));
}

TEST_F(HuevantaPopups, AMenuKeepsWhatTheDocumentCanSave) {
  ASSERT_NE(mDocument, nullptr);
  std::string values;
  for (int i = 1; i <= 150; ++i) values += "<string>V" + std::to_string(i) + "</string>";
  UseServers({ServerDict("long.example", OneDevice("Long", "",
                                                   "<key>ColorDefaults</key><array><dict>" + PlistEntry("Key", "LONG") +
                                                       PlistEntry("Default", "V2") + "<key>Values</key><array>" +
                                                       values + "</array></dict></array>"))});
  HuevantaSession* session = Fetch("long.example");
  ASSERT_NE(session, nullptr);
  StHuevantaToPPDManager create(session, mDocument);
  ASSERT_NE(Popup("LONGBidi"), nullptr);
  // The server offers V1 to V150 and the menu stops at 100 items. The default V2 must still be
  // selected after the cut.
  EXPECT_EQ(Popup("LONGBidi")->ItemCount(), 100);
  EXPECT_TRUE(Popup("LONGBidi")->IsKeywordSelected("V2"));
  // The document, kept between the dialog's calls, still saves.
  Settings store;
  EXPECT_TRUE(mDocument->Save(store));
}

TEST_F(HuevantaPopups, TitlesKeepTheServersNamesWholeAsFarAsATranslationGoes) {
  ASSERT_NE(mDocument, nullptr);
  // 254 letters, then a character beyond 16 bits whose first half would be the 255th.
  const std::string longName = std::string(254, 'a') + "📷 and more";
  struct Case {
    const char* key;
    std::string translation;  // "": none
    // The title expected in the popup. In the LONG case the camera sign would take UTF-16 units
    // 255 and 256, so it is dropped whole and 254 letters remain.
    std::string title;
  } const cases[] = {
      {"SCRIPTS", "Simulation 日本 Пресса 🎨", "Simulation 日本 Пресса 🎨"},
      {"BRACKETS", "Presse <bleue> (EU)", "Presse <bleue> (EU)"},
      {"LONG", longName, std::string(254, 'a')},
      {"UNTRANSLATED", "", "UNTRANSLATED"},
  };
  // The names are pasted into property list XML, where a bare angle bracket would be read as a
  // tag. Other characters pass unchanged, so a translation added to the table must not hold an
  // ampersand.
  auto escaped = [](const std::string& text) {
    std::string xml;
    for (char c : text) xml += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return xml;
  };
  std::string strings;
  std::string keys;
  for (const Case& c : cases) {
    // The empty translation writes no entry at all, which leaves the key itself as the only
    // possible title.
    if (!c.translation.empty()) strings += PlistEntry(c.key, escaped(c.translation));
    keys += "<dict>" + PlistEntry("Key", c.key) + PlistEntry("Default", "One") +
            "<key>Values</key><array><string>One</string></array></dict>";
  }
  UseServers({ServerDict("titles.example",
                         "<key>Localization</key><dict>" + PlistEntry("DefaultEncoding", "UTF-8") +
                             "<key>Strings</key><dict><key>en_US</key><dict><key>NoContext</key><dict>" + strings +
                             "</dict></dict></dict></dict>" +
                             OneDevice("Titles", "", "<key>ColorDefaults</key><array>" + keys + "</array>"))});
  HuevantaSession* session = Fetch("titles.example");
  ASSERT_NE(session, nullptr);
  StHuevantaToPPDManager create(session, mDocument);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PPDXPopupControl* popup = Popup((std::string(c.key) + "Bidi").c_str());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->CFStringUserName()), c.title);
  }
}

TEST_F(HuevantaPopups, ResyncWithoutPopupsLeavesTheDocumentAlone) {
  ASSERT_NE(mDocument, nullptr);
  HuevantaSession* session = Fetch("studio.example");
  ASSERT_NE(session, nullptr);
  StResyncHuevantaToPPDManager resync(session, mDocument);
  EXPECT_EQ(Popup("RENDERBidi"), nullptr);
  // Guards the expectation above: a document without any popups would lack RENDERBidi too.
  EXPECT_NE(Popup("*NVColorMode"), nullptr);
}

}  // namespace
