// Server-backed color items against described print servers: the list, the PPD's "Bidi" popups,
// device links, the dynamic-option PostScript, and the errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ExpertColorFeatures.h"
#include "HuevantaBIDIItem.h"
#include "HuevantaBIDIItemList.h"
#include "HuevantaErrors.h"
#include "HuevantaProgressHandler.h"
#include "HuevantaTestSupport.h"
#include "InternationalServer.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "Parvanel.h"
#include "ServerCallWatch.h"
#include "StopSignal.h"
#include "WrittenPostScript.h"

namespace {

// The server a test uses unless it names another host. Its four settings and their defaults
// (PRESS, Off, ADOBE, SWOP) are what the expectations below are written against.
constexpr char kColorServer[] = "10.20.30.40";

// Flattens the list into "keyword=value" strings in list order, so one comparison checks the
// items, their order and their current values. An item without a value keyword shows as "-".
std::vector<std::string> BaseKeywords(HuevantaItemList& list) {
  std::vector<std::string> keywords;
  for (HuevantaItem* item = list.firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item))
    keywords.push_back(std::string(item->getFeatureKeyword()) + "=" + (item->getValueKeyword() ?: "-"));
  return keywords;
}

// A handler that answers one progress step as cancelled by the user.
class CancellingHandler : public HuevantaProgressHandler {
 public:
  enum Step { kInit, kStart, kUpdate, kEnd };
  // The code matters only together with kUpdate; for the other steps the tests pass 0. Both
  // handler arguments are null, as in the tests that use the plain handler.
  CancellingHandler(Step step, uint32_t code) : HuevantaProgressHandler(nullptr, nullptr), mStep(step), mCode(code) {}
  OSStatus initProgress() override { return mStep == kInit ? kProgressUserCancelled : noErr; }
  OSStatus startProgress(uint32_t code, void* data, uint32_t length) override {
    return mStep == kStart ? kProgressUserCancelled : HuevantaProgressHandler::startProgress(code, data, length);
  }
  OSStatus updateProgress(uint32_t code, void* data, uint32_t length) override {
    // Updates with another code go on to the base class, so the build runs up to exactly the stage
    // the case names before it is cancelled.
    if (mStep == kUpdate && code == mCode) return kProgressUserCancelled;
    return HuevantaProgressHandler::updateProgress(code, data, length);
  }
  OSStatus endProgress(uint32_t code, void* data, uint32_t length) override {
    return mStep == kEnd ? kProgressUserCancelled : HuevantaProgressHandler::endProgress(code, data, length);
  }

 private:
  Step mStep;
  uint32_t mCode;
};

using HuevantaServerTest = ColorServerTest;

// Checks one list from two sides: the items, which come from the server's settings, and the popups
// the PPD itself holds, which the list hands out by keyword index.
TEST_F(HuevantaServerTest, ServerBackedListAndThePPDsOwnControls) {
  HuevantaTestBundle();
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ASSERT_TRUE(document);
  HuevantaBIDIItemList list(document.get(), kColorServer, nullptr, true);
  ASSERT_TRUE(list.isValid());
  EXPECT_EQ(list.getHuevantaErr(), kHuevantaNoErr);
  EXPECT_STREQ(list.GetDeviceName(), "Color Press");
  // One item per server setting, named by its base keyword and set to the server's default.
  EXPECT_EQ(BaseKeywords(list), (std::vector<std::string>{"*NVOutProfile=PRESS", "*NVPureBlack=Off",
                                                          "*NVRGBOverride=ADOBE", "*NVSimulation=SWOP"}));
  auto* rgb = dynamic_cast<HuevantaBIDIItem*>(list.findByKeyword("*NVRGBOverride"));
  ASSERT_NE(rgb, nullptr);
  // The base keyword and its "Bidi" form lead to the same item, so callers may ask with either.
  EXPECT_EQ(list.findByKeyword("*NVRGBOverrideBidi"), rgb);
  EXPECT_TRUE(list.itemIsAvailable("*NVRGBOverrideBidi"));
  EXPECT_STREQ(rgb->getBidiFeatureKeyword(), "*NVRGBOverrideBidi");
  EXPECT_STREQ(rgb->getFeatureDisplayName(), "RGB Source (server)");
  EXPECT_STREQ(rgb->getNthItemName(1), "sRGB (server)");
  // The special flag decides how an item prints: *NVRGBOverride writes its value as a dynamic
  // option, while *NVPureBlack goes through PPD popup code. DynamicOptionSizeProtocol shows both.
  EXPECT_TRUE(rgb->isSpecialBidiKeyword());
  EXPECT_EQ(rgb->getIndex(), kNVRGBOverrideIdx);
  EXPECT_FALSE(dynamic_cast<HuevantaBIDIItem*>(list.findByKeyword("*NVPureBlack"))->isSpecialBidiKeyword());

  PPDXControls* controls = document->GetControls();
  // These are the PPD's own popups, not the server's. *NVPaperSim has one although the server list
  // holds no such item, and *NVSimulation has none although the list does hold an item for it.
  EXPECT_EQ(list.getIndexPPDControl(kNVRGBOverrideIdx), controls->FindPopup("*NVRGBOverride", true));
  EXPECT_EQ(list.getIndexPPDControl(kNVPaperSimIdx), controls->FindPopup("*NVPaperSim", true));
  EXPECT_EQ(list.getIndexPPDControl(kNVSimulationIdx), nullptr);
  EXPECT_EQ(list.getIndexPPDControl(19), nullptr);
  EXPECT_EQ(list.Keyword("*NVPureBlackBidi"), "*NVPureBlack");
  EXPECT_EQ(list.Keyword("Bidi"), "");

  // Both flags start false, so a true afterwards can only come from the call.
  bool expert = false;
  bool bidi = false;
  list.verifyHuevantaKeywords(nullptr, expert, bidi);
  EXPECT_TRUE(expert);
  EXPECT_TRUE(bidi);
}

// Building a list adds "Bidi" popups to the document, and the document outlives the list. A later
// build or refresh on the same document must therefore end with the same four popups.
TEST_F(HuevantaServerTest, ASecondFetchReconcilesTheBidiPopups) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ASSERT_TRUE(document);
  EXPECT_EQ(BidiPopupCount(*document), 0u);
  // If each build left four more popups behind, the count would go 4, 8, 12 instead of staying at
  // 4.
  for (int fetch = 1; fetch <= 3; ++fetch) {
    SCOPED_TRACE(fetch);
    HuevantaBIDIItemList list(document.get(), kColorServer, nullptr, false);
    EXPECT_TRUE(list.isValid());
    EXPECT_EQ(BidiPopupCount(*document), 4u);
    EXPECT_EQ(list.count(), 4u);
    EXPECT_EQ(list.getDeviceLinkList(), nullptr);
  }
  HuevantaBIDIItemList list(document.get(), kColorServer, nullptr, false);
  HuevantaItem* black = list.findByKeyword("*NVPureBlack");
  // Option 1 is "On", while the server's default is "Off". The choice differs from the default on
  // purpose, so a refresh that fell back to the default would be noticed below.
  black->setValue(1);
  // Fetch takes no document: it only reads from the server. The result is then either merged into
  // a living list, as here, or given a document with build(), as a worker's list is further down.
  auto read = HuevantaBIDIItemList::Fetch(kColorServer, nullptr, false);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(list.refreshParvanelData(*read), kHuevantaNoErr);
  EXPECT_EQ(BidiPopupCount(*document), 4u);
  // The comparison is by address: a pointer to an item taken before the refresh still leads to the
  // item the list uses.
  EXPECT_EQ(list.findByKeyword("*NVPureBlack"), black);  // the same items
  EXPECT_STREQ(black->getValueKeyword(), "On");          // the user's choice stays
  // A failed read leaves the list as it was and says why.
  auto failed = HuevantaBIDIItemList::Fetch("10.99.99.99", nullptr, false);
  // A fetch that could not connect still returns a list, not null. That list carries the error,
  // and refreshParvanelData hands it on without touching the items already there.
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(list.refreshParvanelData(*failed), kHuevantaConnErr);
  EXPECT_EQ(list.findByKeyword("*NVPureBlack"), black);
  EXPECT_TRUE(list.isValid());
}

// The server and the PPD share only some options, and the three cases cover both outcomes:
// BLACKRICHON and OFF have PPD code and print it, ON has none and prints nothing but a message.
TEST_F(HuevantaServerTest, AServerOptionThePPDHasNoCodeForPrintsNothingAndSaysSo) {
  // The reordered server offers pure black ON, which this PPD does not: the job ticket leaves pure black to
  // the printer rather than print the PPD's own option while the dialog shows ON.
  UseColorServers(NUV_FIXTURES_DIR "/huevanta_rules/reordered-server.plist");
  auto document = ColorPPDWith(PickOne("*NVPureBlack", "OFF", {{"OFF", "black off"}, {"BLACKRICHON", "rich black"}}));
  // The server must be described and the PPD parsed before this line, because the constructor
  // already reads the server and builds the items.
  ExpertColorFeatures features(document.get(), true, "10.20.30.46", true, false, nullptr);
  ASSERT_TRUE(features.isValid());
  HuevantaItem* black = features.getExpertColorFeatures()->findByKeyword("*NVPureBlack");
  ASSERT_NE(black, nullptr);
  struct Case {
    char const* option;
    char const* code;  // null: nothing printed
  } const cases[] = {{"BLACKRICHON", "rich black"}, {"ON", nullptr}, {"OFF", "black off"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.option);
    // Option numbers start at 1, so a result above 0 means the item knows the keyword. This holds
    // for ON as well: the server offers the option, and only the PPD's code for it is missing.
    ASSERT_GT(black->getValueByKeyword(c.option), 0);
    black->setValue(black->getValueByKeyword(c.option));
    // Standard error is captured around the writing alone, so the message compared below comes
    // from expertPostScript and not from the fetch or the parsing.
    testing::internal::CaptureStderr();
    std::string const text = WrittenPostScript(features.expertPostScript(black));
    std::string const said = testing::internal::GetCapturedStderr();
    if (c.code != nullptr) {
      EXPECT_NE(text.find(std::string("%%BeginFeature: *NVPureBlack ") + c.option + "\n"), std::string::npos) << text;
      EXPECT_NE(text.find(c.code), std::string::npos) << text;
      EXPECT_EQ(said, "");
    } else {
      // Both halves matter: the empty text keeps the PPD's selected option from being printed in
      // place of ON, and the message tells why the job says nothing about pure black.
      EXPECT_EQ(text, "");
      EXPECT_EQ(said,
                "Color job ticket: the PPD has no PostScript for *NVPureBlack ON; nothing is written for "
                "*NVPureBlack, so the printer's own setting applies\n");
    }
  }
}

// A list is fetched with a stop signal that lives shorter than the list. Once Fetch has returned,
// the list's connection must not look at the signal again, neither while it still exists nor after
// it is gone.
TEST_F(HuevantaServerTest, AFetchedListLetsGoOfItsWorkersStopSignal) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ASSERT_TRUE(document);
  // Declared outside the block so that it outlives the signal, which is destroyed at the closing
  // brace.
  std::unique_ptr<HuevantaBIDIItemList> list;
  {
    StopSignal workerStop;
    list = HuevantaBIDIItemList::Fetch(kColorServer, nullptr, false, &workerStop);
    ASSERT_NE(list, nullptr);
    // The worker read to its end; its owner cancels it only afterwards, then deletes it, signal and all.
    workerStop.Raise();
    // The signal is raised by now, so a connection still tied to it would answer true here and
    // give up its later calls.
    ASSERT_FALSE(list->getParvanel()->Stopping());
  }
  // The signal no longer exists at this point. A pointer to it kept in the connection would dangle
  // from here on.
  ASSERT_TRUE(list->build(document.get()));
  // The list's connection, used on the main thread from now on, still asks the server.
  ServerCallWatch watch;
  EXPECT_NE(list->getParvanel()->GetLanguages(), nullptr);
  // A non-null answer alone could have been remembered from the fetch; the count shows that the
  // server was really called.
  EXPECT_GT(watch.Calls(), 0);
}

// A device link belongs to a pair of options: the RGB source or the CMYK simulation on one side,
// the output profile on the other. The query looks at what the two items are set to now, so each
// case sets the items first and asks afterwards.
TEST_F(HuevantaServerTest, DeviceLinksBetweenTheCurrentOptions) {
  HuevantaTestBundle();
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ExpertColorFeatures features(document.get(), true, kColorServer, true, false, nullptr);
  ASSERT_TRUE(features.isValid());
  EXPECT_TRUE(features.DeviceLinkIsAvailable());
  auto* list = dynamic_cast<HuevantaBIDIItemList*>(features.getExpertColorFeatures());
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->getDeviceLinkList(), nullptr);
  EXPECT_EQ(list->getDeviceLinkList()->count(), 3u);
  HuevantaItem* rgb = list->findByKeyword("*NVRGBOverride");
  HuevantaItem* simulation = list->findByKeyword("*NVSimulation");
  HuevantaItem* profile = list->findByKeyword("*NVOutProfile");
  // The numbers are option numbers counted from 1. Source 1 with profile 1 has the link "sRGB to
  // Press", but source 1 with profile 2 has none, and neither has source 2 with profile 1. One
  // matching end is not enough.
  struct Case {
    long rgb, simulation, profile;
    char const* rgbLink;  // null: none
    char const* cmykLink;
  } const cases[] = {
      {1, 1, 1, "sRGB to Press", nullptr},
      {2, 2, 1, nullptr, nullptr},
      {2, 2, 2, "DL_ADOBE_TO_PROOF", "DL_SWOP_TO_PROOF"},
      {1, 1, 2, nullptr, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.rgb) + "/" + std::to_string(c.simulation) + "/" + std::to_string(c.profile));
    rgb->setValue(c.rgb);
    simulation->setValue(c.simulation);
    profile->setValue(c.profile);
    char const* rgbLink = features.RGBSeparationDeviceLinkExists(rgb, profile);
    char const* cmykLink = features.CYMKSimulationDeviceLinkExists(simulation, profile);
    // EXPECT_STREQ takes two null pointers as equal and a null against any text as different, so
    // the cases with no link need no branch of their own.
    EXPECT_STREQ(rgbLink, c.rgbLink);
    EXPECT_STREQ(cmykLink, c.cmykLink);
  }
  // A missing item is answered in two ways: the query for a link's name returns null, as it does
  // for no link, while the list's own call reports a parameter error.
  EXPECT_EQ(features.RGBSeparationDeviceLinkExists(nullptr, profile), nullptr);
  EXPECT_EQ(list->GetRGBProfileDeviceLinks(nullptr, profile), kHuevantaParamErr);

  // A server without an output-profile setting: no device-link list, every query answers none.
  auto other = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  HuevantaBIDIItemList slow(other.get(), "10.20.30.44", nullptr, true);
  ASSERT_TRUE(slow.isValid());
  EXPECT_EQ(slow.getDeviceLinkList(), nullptr);
  // Which items are passed does not matter here. Without a device-link list there is nothing to
  // search, and the answer is null even for one item used as both ends.
  EXPECT_EQ(slow.RGBDeviceLinkExists(slow.firstItem(), slow.firstItem()), nullptr);

  // A PPD-only list has no device links either.
  ExpertColorFeatures plain(document.get(), false, nullptr, true, false, nullptr);
  // The second argument false makes a list from the PPD alone, without a server. The query may
  // still be called and answers null.
  EXPECT_EQ(plain.RGBSeparationDeviceLinkExists(plain.FirstExpertColorItem(), plain.FirstExpertColorItem()), nullptr);
}

TEST_F(HuevantaServerTest, AnUntranslatedDeviceLinkKeepsItsAccentedName) {
  HuevantaTestBundle();
  // The description has to be in place before the features are built, since building them is what
  // reads the server.
  UseColorServers(NUV_FIXTURES_DIR "/servers/international.plist");
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ExpertColorFeatures features(document.get(), true, "international.example", true, false, nullptr);
  ASSERT_TRUE(features.isValid());
  HuevantaItem* rgb = features.getExpertColorFeatures()->findByKeyword("*NVRGBOverride");
  HuevantaItem* profile = features.getExpertColorFeatures()->findByKeyword("*NVOutProfile");
  ASSERT_NE(rgb, nullptr);
  ASSERT_NE(profile, nullptr);
  // The name the server sent, in UTF-8.
  EXPECT_STREQ(features.RGBSeparationDeviceLinkExists(rgb, profile), "Lien sRGB vers presse européenne 印刷 Пресс 🔗");
}

// The constructor fetches and builds in one go, so a failure shows afterwards as an invalid list
// with an error code, and the handler holds the same code.
TEST_F(HuevantaServerTest, ErrorsOfTheServerBackedBuild) {
  struct Case {
    char const* name;
    char const* host;
    uint32_t error;
  } const cases[] = {
      {"unknown host", "10.99.99.99", kHuevantaConnErr},
      {"color not supported", "10.20.30.41", kHuevantaNotSupportedErr},
      {"no devices", "10.20.30.42", kHuevantaDeviceErr},
      {"keys that are no expert keywords", "10.20.30.43", kHuevantaNotSupportedErr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case parses the PPD afresh, so popups added by one build cannot reach the next.
    auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
    HuevantaProgressHandler handler(nullptr, nullptr);
    HuevantaBIDIItemList list(document.get(), c.host, &handler, true);
    EXPECT_FALSE(list.isValid());
    EXPECT_EQ(list.getHuevantaErr(), c.error);
    EXPECT_EQ(handler.getError(), c.error);  // the color code reaches the handler as its error
  }
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  // Building without a server name yields an invalid list but no error code. The error for a
  // missing name comes from setServerName.
  HuevantaBIDIItemList unnamed(document.get(), nullptr, nullptr, true);
  EXPECT_FALSE(unnamed.isValid());
  EXPECT_EQ(unnamed.getHuevantaErr(), kHuevantaNoErr);
  EXPECT_EQ(unnamed.setServerName(nullptr), kHuevantaServerNameErr);
  // With a document alone nothing is fetched: the list stays empty and invalid.
  HuevantaBIDIItemList empty(document.get());
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(empty.count(), 0u);
}

// The same status can be injected at different calls. Host-unreachable and timeout statuses become
// kHuevantaNoAnswerErr whichever call they hit, and the other statuses tried here become the
// session error.
TEST_F(HuevantaServerTest, AServerFailureIsToldAsWhatItIs) {
  // A server that did not answer is told so, for a later try may succeed, not that the printer lacks expert
  // color; a color session or device list that fails otherwise is told as a session that could not be opened, not
  // as a server without devices; each is also named on the diagnostic output.
  struct Case {
    // The name of the client call that is made to fail, the status it returns, and the error the
    // list must end with.
    char const* operation;
    int status;
    uint32_t error;
  } const cases[] = {
      {"CLDF_openSession", kKorvellHostUnreachableErr, kHuevantaNoAnswerErr},
      {"CLDF_openSession", kKorvellTimeoutErr, kHuevantaNoAnswerErr},
      {"CLDF_setNextKey", kKorvellHostUnreachableErr, kHuevantaNoAnswerErr},
      {"CLDF_getCurrentKey", kKorvellTimeoutErr, kHuevantaNoAnswerErr},
      {"DEV_getPrettyDeviceNameList", kKorvellTimeoutErr, kHuevantaNoAnswerErr},
      {"DEV_getPrettyDeviceNameList", -23, kHuevantaSesssionErr},
      {"CLDF_openSession", kKorvellNotFoundErr, kHuevantaSesssionErr},
      {"CLDF_setNextKey", -23, kHuevantaSesssionErr},
      {"CLDF_getCurrentKey", kKorvellBadHandleErr, kHuevantaSesssionErr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.status));
    auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
    HuevantaProgressHandler handler(nullptr, nullptr);
    // Set before the list is made, since the constructor is what calls the server, and cleared
    // right after it, so that the next case starts with a server that answers.
    kcore_injectFailure(c.operation, static_cast<int16_t>(c.status));
    testing::internal::CaptureStderr();
    HuevantaBIDIItemList list(document.get(), kColorServer, &handler, true);
    std::string const diagnostics = testing::internal::GetCapturedStderr();
    kcore_injectFailure(nullptr, 0);
    EXPECT_FALSE(list.isValid());
    EXPECT_EQ(list.getHuevantaErr(), c.error);
    EXPECT_EQ(handler.getError(), c.error);
    // The printed status keeps apart what the error code merges: -23 and kKorvellNotFoundErr both
    // end as the session error, but the output names the number the call returned.
    EXPECT_NE(diagnostics.find("(status " + std::to_string(c.status) + ")"), std::string::npos) << diagnostics;
  }
}

TEST_F(HuevantaServerTest, ADeviceNameTheServersEncodingCannotHoldIsToldSo) {
  // A Cyrillic device name comes whole where the server offers UTF-8 (or names no encoding), and the color
  // session opens on it; a server that speaks only Mac Roman or Latin 1 sends "?????", which names no device,
  // and the user is told why.
  HuevantaTestBundle();
  TempDir folder("international");
  for (ServerEncodingCase const& kind : ServerEncodingCases()) {
    SCOPED_TRACE(kind.name);
    std::string server = InternationalServer(kind);
    // The name is swapped inside the description's text before the server is set up. The length
    // must be in bytes, which size() gives: "Presse Größe" has 12 letters and spaces but 14 bytes
    // in UTF-8, because ö and ß take two each. If the old name were not found, replace would
    // throw.
    server.replace(server.find("Presse Größe"), std::string("Presse Größe").size(), "Пресс");
    UseColorServers(folder.Write("international.plist", server));
    auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
    HuevantaProgressHandler handler(nullptr, nullptr);
    testing::internal::CaptureStderr();
    HuevantaBIDIItemList list(document.get(), "international.example", &handler, true);
    std::string const diagnostics = testing::internal::GetCapturedStderr();
    // Where the encoding cannot hold Cyrillic, each of the five letters comes as a question mark.
    // The list still reports that text as the device name although no session opens on it.
    EXPECT_STREQ(list.GetDeviceName(), AsSent("Пресс", kind.wholeText).c_str());
    EXPECT_EQ(list.isValid(), kind.wholeText);
    EXPECT_EQ(list.getHuevantaErr(), kind.wholeText ? kHuevantaNoErr : kHuevantaDeviceNameErr);
    // Compares two truth values: the message must appear when the name was damaged and must be
    // absent when it came whole.
    EXPECT_EQ(diagnostics.find("cannot be named to the print server") != std::string::npos, !kind.wholeText)
        << diagnostics;
  }
}

// CancellingHandler stops the build at one step per case, and each must give the same result: no
// valid list, and the cancel code both in the list and in the handler. A cancel at kEnd counts as
// well and leaves the list invalid.
TEST_F(HuevantaServerTest, ACancelEndsTheBuildWith1001AtEveryStep) {
  struct Case {
    CancellingHandler::Step step;
    uint32_t code;
  } const cases[] = {
      {CancellingHandler::kInit, 0},
      {CancellingHandler::kStart, 0},
      {CancellingHandler::kUpdate, kProgressConnecting},
      {CancellingHandler::kUpdate, kProgressInitializing},
      {CancellingHandler::kUpdate, kProgressGettingFeatures},
      {CancellingHandler::kUpdate, kProgressProcessingData},
      {CancellingHandler::kEnd, 0},
  };
  for (Case const& c : cases) {
    // The step prints as its number in the enum, so a failure under "2/" is one of the kUpdate
    // cases, with the progress code behind the slash.
    SCOPED_TRACE(std::to_string(c.step) + "/" + std::to_string(c.code));
    auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
    CancellingHandler handler(c.step, c.code);
    HuevantaBIDIItemList list(document.get(), kColorServer, &handler, true);
    EXPECT_FALSE(list.isValid());
    EXPECT_EQ(list.getHuevantaErr(), kHuevantaUserCancelErr);
    EXPECT_EQ(handler.getError(), kHuevantaUserCancelErr);
  }
}

// Each value is written twice, under different rules. In the PostScript string, parentheses and
// backslashes get a backslash, and line feed and carriage return become \012 and \015. In the
// %%BeginFeature comment, only the line breaks are replaced, by spaces.
TEST(DynamicOptionTest, TextOfPlainAndSpecialValues) {
  struct Case {
    char const* value;
    char const* escaped;
    char const* comment;
  } const cases[] = {
      {"ADOBE", "ADOBE", "ADOBE"},
      {"a(b)c\\d", "a\\(b\\)c\\\\d", "a(b)c\\d"},
      {"x\ny\rz", "x\\012y\\015z", "x y z"},
      {"\n) exec (", "\\012\\) exec \\(", " ) exec ("},
      {"", "", ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(HuevantaBIDIItem::EscapeDynamicValue(c.value), c.escaped);
    // A line break left in the comment would end it, and the rest of the value would run as
    // PostScript; an unescaped ")" would likewise close the string early. "\n) exec (" shows both.
    // The "where ... if" around the call skips the option on a printer that does not define
    // ZKZsetDynamicOption, and the pop removes the dictionary that where leaves on the stack.
    EXPECT_EQ(HuevantaBIDIItem::DynamicOptionText("*NVRGBOverride", c.value),
              std::string("%%BeginFeature: *NVRGBOverride ") + c.comment +
                  "\n /ZKZsetDynamicOption where\n        { pop (*NVRGBOverride) (" + c.escaped +
                  ") ZKZsetDynamicOption } if\n%%EndFeature\n");
  }
  // A value that quadruples when escaped is still written whole.
  std::string const longValue(400, '\n');
  // Each line feed turns into the four characters \012, so 400 of them make 1600.
  EXPECT_EQ(HuevantaBIDIItem::EscapeDynamicValue(longValue.c_str()).size(), 1600u);
}

// The sign carries the answer: a negative number is the size needed, with nothing written, and a
// positive one is the number of bytes written. A caller can ask with a null buffer, allocate, and
// call again.
TEST_F(HuevantaServerTest, DynamicOptionSizeProtocol) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  HuevantaBIDIItemList list(document.get(), kColorServer, nullptr, false);
  auto* rgb = dynamic_cast<HuevantaBIDIItem*>(list.findByKeyword("*NVRGBOverride"));
  ASSERT_NE(rgb, nullptr);
  std::string const text = HuevantaBIDIItem::DynamicOptionText("*NVRGBOverride", "ADOBE");
  const long length = static_cast<long>(text.size());
  EXPECT_EQ(rgb->getFeaturePostScript(nullptr, 0), -length);
  // Eight bytes more than the text needs, all preset to 0x5A, so that a write in the wrong place
  // shows.
  std::vector<unsigned char> buffer(static_cast<size_t>(length) + 8, 0x5A);
  EXPECT_EQ(rgb->getFeaturePostScript(buffer.data(), length - 1), -length);
  // One byte too few is treated like no buffer at all: no part of the text is written.
  EXPECT_EQ(buffer, std::vector<unsigned char>(buffer.size(), 0x5A));
  EXPECT_EQ(rgb->getFeaturePostScript(buffer.data(), length), length);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + length), text);
  // The byte after the text is untouched, so no terminating zero is written and the caller has to
  // use the returned length.
  EXPECT_EQ(buffer[static_cast<size_t>(length)], 0x5A);
  // The item's writer counts the text without a sign and writes it whole.
  EXPECT_EQ(WrittenPostScript(rgb->postScriptWriter()), text);
  // A non-special server option prints its own "Bidi" popup through the item.
  auto* black = dynamic_cast<HuevantaBIDIItem*>(list.findByKeyword("*NVPureBlack"));
  // The qualified call goes past the virtual override, so the two sides compare the server item's
  // answer with that of the plain PPD item.
  EXPECT_EQ(black->getFeaturePostScript(nullptr, 0), black->HuevantaPPDItem::getFeaturePostScript(nullptr, 0));
  EXPECT_EQ(WrittenPostScript(black->postScriptWriter()), ControlText(black->getPopupControl()));
}

// Follows the text of a whole job through three states of the PPD's own popups: as parsed, with no
// option selected for pure black, and with the printer's own output profile chosen.
TEST_F(HuevantaServerTest, ExpertPostScriptOfServerBackedItems) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ExpertColorFeatures features(document.get(), true, kColorServer, true, false, nullptr);
  ASSERT_TRUE(features.isValid());
  PPDXPopupControl* ownProfile = document->GetControls()->FindPopup("*NVOutProfile", true);
  PPDXPopupControl* ownBlack = document->GetControls()->FindPopup("*NVPureBlack", true);
  // Collects the texts in list order and leaves out empty ones, so an item that prints nothing
  // would make the result shorter than expected.
  auto all = [&features] {
    std::vector<std::string> texts;
    HuevantaItemList* list = features.getExpertColorFeatures();
    for (HuevantaItem* item = list->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
      std::string text = WrittenPostScript(features.expertPostScript(item));
      if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
  };
  std::string const ownBlackOff = "%%BeginFeature: *NVPureBlack Off\n/NVPureBlack false def\n%%EndFeature\n";
  // The order is that of the list. Three settings print as dynamic options with the server's
  // values; pure black prints the code of the PPD's own popup.
  std::vector<std::string> expected = {HuevantaBIDIItem::DynamicOptionText("*NVOutProfile", "PRESS"), ownBlackOff,
                                       HuevantaBIDIItem::DynamicOptionText("*NVRGBOverride", "ADOBE"),
                                       HuevantaBIDIItem::DynamicOptionText("*NVSimulation", "SWOP")};
  EXPECT_EQ(all(), expected);
  EXPECT_EQ(ownBlack->GetValue(), 1);  // the PPD's own popup is left as it was
  // Read, never set: a popup without a selected option goes on printing the option it printed before.
  ownBlack->SetValue(0);
  // The text is taken before the job is written and compared after it, because a popup at value 0
  // still prints an option, and that option must not change.
  std::string const printed = ControlText(ownBlack);
  EXPECT_EQ(all(), expected);
  EXPECT_EQ(ControlText(ownBlack), printed);
  EXPECT_EQ(ownBlack->GetValue(), 0);
  // The printer's own output-profile choice wins over the server's profile.
  HuevantaPPDItem(ownProfile).setValue(3);
  // Option 3 of the PPD's popup is DEFAULT_MEDIA. Only the first text changes, from a dynamic
  // option to the PPD's own code; the other three stay as they were.
  expected[0] = "%%BeginFeature: *NVOutProfile DEFAULT_MEDIA\n/NVOutProfile (MEDIA) def\n%%EndFeature\n";
  EXPECT_EQ(all(), expected);
}

}  // namespace
