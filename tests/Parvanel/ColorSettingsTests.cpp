// Tests of the server's color settings, profile mapping and device links.
#include "ConnectedServerTest.h"

#include "CFRef.h"
#include "ColrSession.h"
#include "DeviceLinkHelper.h"
#include "HuevantaSession.h"
#include "KeywordContainer.h"
#include "Localization.h"
#include "MenuItemsTriplet.h"
#include "Parvanel.h"

#include <string>
#include <vector>

#include "CFText.h"

namespace {

// Fixture that flattens what a fetched session holds into string lists, so that one comparison
// checks names, order and count together. A test either describes its own servers with UseServers
// or relies on the studio.example one, then calls Fetch, which connects, opens the color and
// localization sessions and reads the settings. The session is reached through mParvanel, so it
// must not be used once mParvanel is reset or a further Fetch replaces it.
class ColorSettings : public ConnectedServerTest {
 protected:
  // Connects and fetches the color settings as the color pane does.
  HuevantaSession* Fetch(const char* host, const char* device) { return FetchColorSettings(host, device); }

  // The keys stay in the session's own iteration order. They are not sorted here, because that
  // order is what several tests check.
  static std::vector<std::string> Keys(const HuevantaSession& session) {
    std::vector<std::string> keys;
    for (auto it = session.KeywordObjectBegin(); it != session.KeywordObjectEnd(); ++it)
      keys.push_back(it->second->GetKeyword());
    return keys;
  }

  // Each value becomes "keyword=localized name", for example "Photo=Photographic", so a missing
  // translation shows up in the same comparison as a missing value. The walk advances through
  // NextSetting, not ++.
  static std::vector<std::string> Values(const KeywordContainer& container) {
    std::vector<std::string> values;
    for (auto it = container.FirstSetting(); it != container.EndSetting(); it = container.NextSetting(it))
      values.push_back(std::string((*it)->GetKeyword()) + "=" + Text((*it)->GetLocalizedName()));
    return values;
  }
};

// Checks a whole reply: the order of the keys, a setting with translated values, one without a
// default, and the mixed-media setting, which has a default but no values.
TEST_F(ColorSettings, SettingsComeInByteOrderWithMixedMedia) {
  HuevantaSession* session = Fetch("studio.example", "Studio Press");
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->IsOpen());
  EXPECT_EQ(Keys(*session), (std::vector<std::string>{"BRIGHT", "OUTPROFILE", "RENDER", "RGBSOURCE", "USEMIXEDMEDIA"}));

  const KeywordContainer* render = session->GetKeywordObject("RENDER");
  EXPECT_EQ(Text(render->GetLocalizedName()), "Rendering");
  EXPECT_STREQ(render->GetDefaultItem(), "Photo");
  EXPECT_EQ(Values(*render), (std::vector<std::string>{"Photo=Photographic", "Solid=Solid"}));
  EXPECT_STREQ((*render->FirstSetting())->GetDescription(), "Photo");

  // EXPECT_STREQ tells null from "", so a setting without a default has to answer an empty string
  // and not a null pointer.
  EXPECT_STREQ(session->GetKeywordObject("OUTPROFILE")->GetDefaultItem(), "");
  const KeywordContainer* mixed = session->GetKeywordObject("USEMIXEDMEDIA");
  EXPECT_STREQ(mixed->GetDefaultItem(), "False");
  EXPECT_EQ(mixed->GetSettingsCount(), 0);
  EXPECT_EQ(Text(mixed->GetLocalizedName()), "USEMIXEDMEDIA");

  // Fetching again on the same session must not add to what is there: still five keys, and BRIGHT
  // still has 3 values where appending would give 6.
  session->GetColorSettings();
  EXPECT_EQ(Keys(*session).size(), 5u);
  EXPECT_EQ(session->GetKeywordObject("BRIGHT")->GetSettingsCount(), 3);
}

// The keys are sent in an order that is neither bytewise nor alphabetical. By first byte they sort
// as Z (0x5A), underscore (0x5F), a (0x61), z (0x7A), while an order that ignores case would put
// alpha ahead of Zeta.
TEST_F(ColorSettings, ByteOrderIsNotAlphabeticalOrder) {
  std::string keys;
  for (const char* key : {"zeta", "Zeta", "alpha", "_under"}) keys += "<dict>" + PlistEntry("Key", key) + "</dict>";
  UseServers(
      {ServerDict("order.example", OneDevice("Order", "", "<key>ColorDefaults</key><array>" + keys + "</array>"))});
  HuevantaSession* session = Fetch("order.example", nullptr);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(Keys(*session), (std::vector<std::string>{"Zeta", "_under", "alpha", "zeta"}));
}

// The ColorDefaults entry of one key with the given default (none when null) and values.
std::string ColorKey(const std::string& key, const char* defaultValue, const std::vector<std::string>& values,
                     const char* defaultType = "string") {
  std::string entry = "<dict>" + PlistEntry("Key", key);
  // A null default leaves the entry out, while "" writes an empty one. The two lead to different
  // reasons in the reports, so they must stay distinct.
  if (defaultValue != nullptr) {
    // The element name is a parameter so that a default of another type can be sent: "dict" with
    // an empty value gives an empty dictionary where a string is expected.
    entry += std::string("<key>Default</key><") + defaultType + ">" + defaultValue + "</" + defaultType + ">";
  }
  // The array is written even when there are no values, so "no values" here means an empty list
  // and not an absent entry.
  entry += "<key>Values</key><array>";
  for (const std::string& value : values) entry += "<string>" + value + "</string>";
  return entry + "</array></dict>";
}

// Numbering starts at 1, so "V120" is the 120th value and falls outside a menu that keeps the
// first 100.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> values;
  for (int i = 1; i <= count; ++i) values.push_back("V" + std::to_string(i));
  return values;
}

// Each shape is served by a fresh server with one setting. The reasons kept by the session must
// match the expected list in full and in order, and each must also appear on stderr as a line
// naming the key.
TEST_F(ColorSettings, RepliesOfTheWrongShapeAreReportedWithTheKeyAndTheReason) {
  const std::string longDefault(300, 'L');
  // Makes the described server fail its value reads with status -23, the number that the expected
  // reason then quotes.
  const std::string unreadableValues =
      "<key>Failures</key><dict><key>CLDF_getNextValue</key><integer>-23</integer></dict>";
  const struct Shape {
    const char* name;
    std::string entry;
    // The reasons in the order they are reported; an empty list means that the reply has to pass
    // without a report. One reply can have two, as with 150 values and the default V120, which the
    // cut to 100 leaves out of the menu.
    std::vector<std::string> reasons;
    std::string server = "";  // more entries of the server
  } shapes[] = {
      {"usable", ColorKey("K", "B", {"A", "B"}), {}},
      {"no values, a default",
       ColorKey("K", "False", {}),
       {"the server lists no values, so its menu is empty and none is chosen"}},
      {"no values, no default",
       ColorKey("K", nullptr, {}),
       {"the server lists no values, so its menu is empty and none is chosen"}},
      {"the mixed-media setting listed, a default alone", ColorKey("USEMIXEDMEDIA", "False", {}), {}},
      {"values that cannot be read",
       ColorKey("K", "A", {"A", "B"}),
       {"its values cannot be read (status -23), so its menu is empty and none is chosen"},
       unreadableValues},
      {"an empty default",
       ColorKey("K", "", {"A", "B"}),
       {"the server gives an empty default value, so none is chosen"}},
      {"no default", ColorKey("K", nullptr, {"A", "B"}), {"the server gives no default value, so none is chosen"}},
      {"a default that cannot be read",
       ColorKey("K", "A", {"A", "B"}),
       {"its default value cannot be read (status -4), so none is chosen"},
       "<key>Failures</key><dict><key>CLDF_getDefaultValue</key><integer>-4</integer></dict>"},
      {"default of the wrong type",
       ColorKey("K", "", {"A", "B"}, "dict"),
       {"the server gives no default value, so none is chosen"}},
      {"default longer than a setting keeps",
       ColorKey("K", longDefault.c_str(), {"A", longDefault}),
       {"its default value is 300 bytes long, more than the 255 a setting keeps, so none is chosen"}},
      {"default not among the values",
       ColorKey("K", "C", {"A", "B"}),
       {"its default \"C\" is not one of the 2 values in its menu, so none is chosen"}},
      {"more values than a menu keeps",
       ColorKey("K", "V120", Numbered(150)),
       {"the server lists more than 100 values; the menu keeps the first 100",
        "its default \"V120\" is not one of the 100 values in its menu, so none is chosen"}},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    UseServers({ServerDict(
        "shape.example",
        shape.server + OneDevice("Shape", "", "<key>ColorDefaults</key><array>" + shape.entry + "</array>"))});
    testing::internal::CaptureStderr();
    HuevantaSession* session = Fetch("shape.example", nullptr);
    // The capture ends before the null check, since a failing ASSERT leaves the test at once and
    // would otherwise leave stderr redirected.
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    ASSERT_NE(session, nullptr);
    std::vector<std::string> reasons;
    for (const ColorReplyProblem& problem : session->ReplyProblems()) {
      // Holds for the USEMIXEDMEDIA shape too, because that one expects no problems and never
      // enters this loop.
      EXPECT_EQ(problem.key, "K");
      reasons.push_back(problem.reason);
      EXPECT_NE(diagnostics.find("color setting K: " + problem.reason + "\n"), std::string::npos) << diagnostics;
    }
    EXPECT_EQ(reasons, shape.reasons);
    // Ends this shape's connection before the next round describes another server under the same
    // host name.
    mParvanel.reset();
  }
}

// Calls the check directly, without a server. The default "B" has length 1 and is among the two
// values, so the failed read is the only thing left to report.
TEST(ColorReplyCheck, AListCutShortByAFailedReadKeepsWhatCameBefore) {
  KeywordContainer container("K");
  container.SetDefaultItem("B");
  container.AddSettingString("A", nullptr, "A");
  container.AddSettingString("B", nullptr, "B");
  ColorReply reply;
  reply.hasDefault = true;
  reply.defaultLength = 1;
  reply.valuesFailure = -23;
  EXPECT_EQ(
      ColorReplyProblems(container, reply),
      std::vector<std::string>{"its values cannot be read (status -23), so its menu holds only the 2 read before"});
  // With the status cleared the same container gives no problem, which shows that the report came
  // from valuesFailure alone.
  reply.valuesFailure = 0;
  EXPECT_TRUE(ColorReplyProblems(container, reply).empty());
}

TEST_F(ColorSettings, AReplyProblemsLineNamesTheDeviceOnlyWhenTheSessionHasOne) {
  UseServers({ServerDict(
      "shape.example",
      OneDevice("Shape", "", "<key>ColorDefaults</key><array>" + ColorKey("K", nullptr, {"A"}) + "</array>"))});
  const std::string line = "color setting K: the server gives no default value, so none is chosen\n";
  // The cast gives both list elements one type; a bare nullptr beside a string literal would leave
  // the loop's list without a type to deduce.
  for (const char* device : {static_cast<const char*>(nullptr), "Shape"}) {
    SCOPED_TRACE(device != nullptr ? device : "no device");
    testing::internal::CaptureStderr();
    ASSERT_NE(Fetch("shape.example", device), nullptr);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    // Compared for equality and not searched, so a second line or a stray device part fails the
    // test.
    EXPECT_EQ(diagnostics, std::string("HuevantaSession: ") + (device != nullptr ? "device \"Shape\", " : "") + line);
    mParvanel.reset();
  }
}

// Fetch returns null only when the connection fails. Here the connection stands and only the open
// fails, so the settings are requested from a closed session, which has to stay empty.
TEST_F(ColorSettings, AFailedOpenFindsNothing) {
  kcore_injectFailure("CLDF_openSession", -1);
  HuevantaSession* session = Fetch("studio.example", "Studio Press");
  ASSERT_NE(session, nullptr);
  EXPECT_FALSE(session->IsOpen());
  EXPECT_TRUE(Keys(*session).empty());
}

TEST_F(ColorSettings, HostileSettingsAreBounded) {
  std::string values;
  // One hundred values more than the walk may take, so the walk has to end at its limit and not at
  // the end of the list.
  for (int i = 0; i < HuevantaSession::kMaxWalkSteps + 100; ++i)
    values += "<string>v" + std::to_string(i) + "</string>";
  std::string keys = "<dict>" + PlistEntry("Key", std::string(400, 'K')) +
                     PlistEntry("Default", std::string(1000, 'd')) + "<key>Values</key><array>" + values +
                     "</array></dict>";
  UseServers(
      {ServerDict("hostile.example", OneDevice("Hostile", "", "<key>ColorDefaults</key><array>" + keys + "</array>"))});
  HuevantaSession* session = Fetch("hostile.example", nullptr);
  ASSERT_NE(session, nullptr);
  ASSERT_EQ(Keys(*session).size(), 1u);
  // Taken as the first entry and not looked up by name, because the 400-byte key is stored cut to
  // 255 bytes.
  const KeywordContainer* container = session->KeywordObjectBegin()->second.get();
  EXPECT_EQ(std::string(container->GetKeyword()), std::string(255, 'K'));
  EXPECT_EQ(std::string(container->GetDefaultItem()), std::string(255, 'd'));
  EXPECT_EQ(container->GetSettingsCount(), HuevantaSession::kMaxWalkSteps);
}

TEST_F(ColorSettings, ProfilesMapToIdentifiers) {
  ASSERT_NE(Fetch("studio.example", "Studio Press"), nullptr);
  ColrSession* colr = mParvanel->GetColrObject("Studio Press");
  ASSERT_EQ(colr->OpenSession(nullptr), 0);
  struct Case {
    const char* description;
    bool mapped;
    const char* id;
  } cases[] = {{"SRGB", true, "prof-srgb"}, {"PROOF", true, ""}, {"NOPE", false, ""}};
  for (const Case& c : cases) {
    // The "stale" text shows that each lookup writes the buffer, also when nothing is mapped.
    // PROOF differs from NOPE only in the result: it is known but has an empty identifier.
    char id[256] = "stale";
    EXPECT_EQ(colr->DescriptionToProfileID(c.description, id), c.mapped) << c.description;
    EXPECT_STREQ(id, c.id);
  }
}

TEST_F(ColorSettings, DeviceLinksByKeywordsAndBySettings) {
  HuevantaSession* session = Fetch("studio.example", "Studio Press");
  ASSERT_NE(session, nullptr);
  ColrSession* colr = mParvanel->GetColrObject("Studio Press");
  ASSERT_EQ(colr->OpenSession(nullptr), 0);
  session->CloseSession();  // the color pane looks links up after closing the settings session

  struct Case {
    const char* first;
    const char* second;
    bool found;
    const char* name;
    const char* localized;
  } cases[] = {
      {"SRGB", "PRESS", true, "DL_SRGB_TO_PRESS", "sRGB to Press"},
      {"ADOBE", "PRESS", true, "DL_ADOBE_TO_PRESS", "<none>"},  // no translation
      {"SRGB", "ADOBE", false, "", "<none>"},                   // a link without a name
      {"PRESS", "SRGB", false, "", "<none>"},
      {"SRGB", "PROOF", false, "", "<none>"},  // mapped to no identifier
      {"NOPE", "PRESS", false, "", "<none>"},
  };
  for (const Case& c : cases) {
    char name[256] = "";
    // Starts with a value no case expects, so a lookup that leaves the output untouched is
    // noticed, including the lookups that fail.
    CFStringRef localized = CFSTR("stale");
    EXPECT_EQ(colr->GetDeviceLinkNameByKeywords(c.first, c.second, name, &localized), c.found) << c.first;
    // Takes over the reference the lookup hands out, so it is released at the end of each round.
    CFRef<CFStringRef> held = CFRef<CFStringRef>::Adopt(localized);
    // The name is compared only for a link that was found; what the buffer holds after a miss is
    // not pinned down.
    if (c.found) {
      EXPECT_STREQ(name, c.name);
    }
    EXPECT_EQ(Text(held.get()), c.localized);
  }

  DeviceLinkHelper helper(session, colr);
  char name[256] = "";
  CFStringRef localized = nullptr;
  // The helper is given setting and value pairs. SRGB with PRESS is the first case of the table
  // above, so it must lead to the same link name.
  EXPECT_TRUE(helper.FindDeviceLink("RGBSOURCE", "SRGB", "OUTPROFILE", "PRESS", name, &localized));
  EXPECT_STREQ(name, "DL_SRGB_TO_PRESS");
  CFRef<CFStringRef> held = CFRef<CFStringRef>::Adopt(localized);
  // Fails because PROOF maps to an empty identifier, although ADOBE is a usable source.
  EXPECT_FALSE(helper.FindDeviceLink("RGBSOURCE", "ADOBE", "OUTPROFILE", "PROOF", name, &localized));
  // SRGB to PRESS does have a link; the lookup fails because the session holds no setting named
  // MISSING.
  EXPECT_FALSE(helper.FindDeviceLink("MISSING", "SRGB", "OUTPROFILE", "PRESS", name, &localized));
}

// Opening with null falls back on the device name given to GetColrObject. Finding ANNEX but not
// SRGB shows that the profiles come from Annex Press and not from the server's other device.
TEST_F(ColorSettings, ProfileSessionWithoutOwnNameUsesItsFirstName) {
  Parvanel parvanel("studio.example", 0);
  ASSERT_TRUE(parvanel.ConnectToServer(false, false));
  ColrSession* colr = parvanel.GetColrObject("Annex Press");
  ASSERT_EQ(colr->OpenSession(nullptr), 0);
  char id[256] = "";
  EXPECT_TRUE(colr->DescriptionToProfileID("ANNEX", id));
  EXPECT_STREQ(id, "prof-annex");
  EXPECT_FALSE(colr->DescriptionToProfileID("SRGB", id));  // Studio Press's profile
}

}  // namespace
