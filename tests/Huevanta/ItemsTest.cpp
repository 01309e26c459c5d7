// Color items from the PPD: which controls the expert and pane lists take, the items' values, names,
// keywords and PostScript, and the settings snapshot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CString.h"
#include "HuevantaErrors.h"
#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"
#include "HuevantaPPDItem.h"
#include "HuevantaSettings.h"
#include "HuevantaTestSupport.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "PPDXPopupItem.h"
#include "PointerList.h"
#include "WrittenPostScript.h"

namespace {

// Steps from item to item with the static nextItem, so it does not use the list's own
// getFirstFeature walk. Each item must have a control, since an item without one answers a null
// keyword, which cannot become a std::string.
std::vector<std::string> Keywords(HuevantaItemList& list) {
  std::vector<std::string> keywords;
  for (HuevantaItem* item = list.firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item))
    keywords.push_back(item->getFeatureKeyword());
  return keywords;
}

// A printer whose scroll pane holds the groups given as (keyword, kind) with the option lines.
std::unique_ptr<NUVPPD> PrinterWithGroups(std::vector<std::pair<std::string, std::string>> const& groups,
                                          std::string const& options) {
  // The scroll pane's parent is NVPPTelvaPrint because the header was asked for that page.
  std::string text = GeneratedPPDHeader(true) +
                     "*%NUVGroupName TPScroll/Scroll Pane: \"True\"\n"
                     "*%NUVParent TPScroll/NVPPTelvaPrint: \"True|Scrollpane\"\n";
  for (auto const& [group, kind] : groups) {
    text += "*%NUVGroupName " + group + "/" + group + ": \"True\"\n";
    // The pair ("TPColor", "Rolldown") becomes the parent line TPColor/TPScroll with the value
    // "True|Rolldown"; passing another kind is how a case makes a group that is not a roll-down.
    text += "*%NUVParent " + group + "/TPScroll: \"True|" + kind + "\"\n";
  }
  TempDir dir;
  return ParseColorPPD(dir.Write("groups.ppd", text + options));
}

// The option names and code are fillers: the tests that use this look only at which list takes the
// keyword.
std::string PopupIn(std::string const& group, std::string const& keyword) {
  return PickOne(keyword, "A", {{"A", "(A) pop"}, {"B", "(B) pop"}}, group);
}

// Splits one fixture between the two lists and compares whole vectors, so a changed order fails as
// well as a missing or extra control.
TEST(HuevantaItemListTest, ExpertAndPaneListsOfTheColorGroup) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ASSERT_TRUE(document);
  HuevantaPPDItemList expert(document.get(), true, nullptr);
  EXPECT_TRUE(expert.isValid());
  EXPECT_EQ(expert.getHuevantaErr(), kHuevantaNoErr);
  EXPECT_EQ(Keywords(expert),
            (std::vector<std::string>{"*NVRGBOverride", "*NVPaperSim", "*NVPureBlack", "*NVOutProfile"}));
  // The same items again, this time through the walk whose position the list keeps itself, and by
  // index instead of keyword.
  std::vector<int> indices;
  for (HuevantaItem* item = expert.getFirstFeature(); item != nullptr; item = expert.getNextFeature())
    indices.push_back(item->getIndex());
  EXPECT_EQ(indices, (std::vector<int>{kNVRGBOverrideIdx, kNVPaperSimIdx, kNVPureBlackIdx, kNVOutProfileIdx}));
  EXPECT_EQ(expert.getNextFeature(), nullptr);  // a finished walk stays finished

  HuevantaPaneItemList pane(document.get());
  EXPECT_TRUE(pane.isValid());
  // Pick-one options first, then booleans; the color mode is neither list's.
  EXPECT_EQ(Keywords(pane), (std::vector<std::string>{"*NVSeparations", "*NVBrightness", "*NVHPBlack"}));
  // Pane items have no place among the expert indices, which -1 stands for.
  for (HuevantaItem* item = pane.firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item))
    EXPECT_EQ(item->getIndex(), -1);

  // Third in the order checked above, so a look-up must return the list's own item and not a copy.
  EXPECT_EQ(expert.findByKeyword("*NVPureBlack"),
            HuevantaItemList::nextItem(HuevantaItemList::nextItem(expert.firstItem())));
  EXPECT_EQ(expert.findByItemName("Pure Black"), expert.findByKeyword("*NVPureBlack"));
  EXPECT_TRUE(expert.featureIsAvailable("*NVOutProfile"));
  // The printer has this option, but the question is put to the expert list, and the option
  // belongs to the pane list.
  EXPECT_FALSE(expert.featureIsAvailable("*NVSeparations"));
  EXPECT_EQ(expert.findByKeyword(nullptr), nullptr);
}

// TPColor serves only when TPHuevanta is absent. Once TPHuevanta exists it decides alone: its own
// popups are taken and TPColor's ignored, and if it is not a roll-down the expert list stays empty
// even though TPColor holds a fitting popup. The color mode popup makes neither list valid, and a
// group with only *NVSeparations makes just the pane list valid.
TEST(HuevantaItemListTest, WhichGroupIsTheColorGroup) {
  std::string const rgb = "*NVRGBOverride";
  struct Case {
    char const* name;
    std::vector<std::pair<std::string, std::string>> groups;
    std::string options;
    std::vector<std::string> expert;  // empty: not valid, error 6
    bool pane;
  } const cases[] = {
      {"TPColor only",
       {{"TPColor", "Rolldown"}},
       PopupIn("TPColor", rgb) + PopupIn("TPColor", "*NVColorMode"),
       {rgb},
       false},
      {"TPHuevanta before TPColor",
       {{"TPHuevanta", "Rolldown"}, {"TPColor", "Rolldown"}},
       PopupIn("TPColor", rgb) + PopupIn("TPHuevanta", "*NVSimulation"),
       {"*NVSimulation"},
       false},
      {"TPHuevanta not a roll-down",
       {{"TPHuevanta", "Scrollpane"}, {"TPColor", "Rolldown"}},
       PopupIn("TPColor", rgb),
       {},
       false},
      {"no expert popup", {{"TPHuevanta", "Rolldown"}}, PopupIn("TPHuevanta", "*NVSeparations"), {}, true},
      {"no color group", {{"TPPaper", "Rolldown"}}, PopupIn("TPPaper", rgb), {}, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = PrinterWithGroups(c.groups, c.options);
    ASSERT_TRUE(document);
    HuevantaPPDItemList expert(document.get(), true, nullptr);
    // An empty expectation stands for an invalid list, so validity, error and keywords are all
    // derived from the one field.
    EXPECT_EQ(expert.isValid(), !c.expert.empty());
    EXPECT_EQ(expert.getHuevantaErr(), c.expert.empty() ? kHuevantaNotSupportedErr : kHuevantaNoErr);
    EXPECT_EQ(Keywords(expert), c.expert);
    EXPECT_EQ(HuevantaPaneItemList(document.get()).isValid(), c.pane);
  }
  // No document at all is also invalid but reports no error, unlike a document without a usable
  // color group.
  HuevantaPPDItemList none(nullptr, true, nullptr);
  EXPECT_FALSE(none.isValid());
  EXPECT_EQ(none.getHuevantaErr(), kHuevantaNoErr);
}

// With a null buffer the call answers the negated length, whatever size is passed. With a buffer
// it answers the positive length even when nothing was written, so a caller must compare that with
// its size to know whether the text is there.
TEST(HuevantaItemTest, PostScriptSizeProtocol) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ASSERT_TRUE(document);
  HuevantaPPDItem item(document->GetControls()->FindPopup("*NVRGBOverride", true));
  // The text is 75 bytes long, so the cases below offer 75, 85, 74 and 0 bytes.
  std::string const expected = "%%BeginFeature: *NVRGBOverride SRGB\n/NVRGBOverride (SRGB) def\n%%EndFeature\n";
  const long length = static_cast<long>(expected.size());
  EXPECT_EQ(item.getFeaturePostScript(nullptr, 0), -length);
  EXPECT_EQ(item.getFeaturePostScript(nullptr, 4096), -length);

  struct Case {
    long size;
    bool written;
  } const cases[] = {{length, true}, {length + 10, true}, {length - 1, false}, {0, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.size);
    // 16 spare bytes keep the largest offered size, length + 10, inside the buffer and leave room
    // to look just past the text. The filler shows which bytes were touched.
    std::vector<unsigned char> buffer(static_cast<size_t>(length + 16), 0xA5);
    EXPECT_EQ(item.getFeaturePostScript(buffer.data(), c.size), length);
    if (c.written) {
      EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + length), expected);
    } else {
      // Too small a size writes nothing at all, not a shortened text.
      EXPECT_EQ(buffer, std::vector<unsigned char>(buffer.size(), 0xA5));
    }
    EXPECT_EQ(buffer[static_cast<size_t>(length)], 0xA5);  // never terminated
  }
  // A popup item given a boolean control does not keep it, and then behaves as an item without
  // one: value 0 and no PostScript.
  HuevantaPPDItem wrongKind(document->GetControls()->FindBoolean("*NVHPBlack", true));
  EXPECT_EQ(wrongKind.getPPDXControl(), nullptr);
  EXPECT_EQ(wrongKind.getValue(), 0);
  EXPECT_EQ(wrongKind.getFeaturePostScript(nullptr, 0), 0);
}

// Each kind's writer writes its control's own bytes, and the older contract answers the same length from it.
TEST(HuevantaItemTest, EachKindWritesItsControlsPostScript) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ASSERT_TRUE(document);
  PPDXControls* controls = document->GetControls();
  HuevantaPPDItem popup(controls->FindPopup("*NVRGBOverride", true));
  HuevantaBooleanItem boolean(controls->FindBoolean("*NVHPBlack", true));
  // The reverse mix-up, a boolean item on a popup control, which must write nothing.
  HuevantaBooleanItem wrongKind(controls->FindPopup("*NVRGBOverride", true));
  struct Case {
    char const* name;
    HuevantaItem* item;
    std::string expected;
  } const cases[] = {{"popup", &popup, ControlText(controls->FindPopup("*NVRGBOverride", true))},
                     {"boolean", &boolean, ControlText(controls->FindBoolean("*NVHPBlack", true))},
                     {"wrong kind", &wrongKind, ""}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrittenPostScript(c.item->postScriptWriter()), c.expected);
    // For the wrong kind the negated length is simply 0.
    EXPECT_EQ(c.item->getFeaturePostScript(nullptr, 0), -static_cast<long>(c.expected.size()));
  }
  // Guards the comparison above: two empty texts would match and prove nothing about the boolean
  // writer.
  EXPECT_FALSE(cases[1].expected.empty());
}

// Popup positions count from 1, and 0 means no option. With four options, positions 0 and 5
// therefore have no name, and an unknown or null keyword gives value 0.
TEST(HuevantaItemTest, PopupOptionsByPositionAndKeyword) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ASSERT_TRUE(document);
  HuevantaPPDItem item(document->GetControls()->FindPopup("*NVOutProfile", true));
  EXPECT_EQ(item.itemCount(), 4);
  EXPECT_EQ(item.getValue(), 1);
  EXPECT_EQ(item.getDefaultValue(), 1);
  EXPECT_STREQ(item.getFeatureDisplayName(), "Output Profile");
  EXPECT_STREQ(item.getNthItemName(2), "Proof");
  EXPECT_EQ(item.getNthItemName(0), nullptr);
  EXPECT_EQ(item.getNthItemName(5), nullptr);
  EXPECT_STREQ(item.getNthKeyword(4), "NVOutProfileDEF");
  EXPECT_EQ(item.getValueByKeyword("PROOF"), 2);
  EXPECT_EQ(item.getValueByKeyword("NONE"), 0);
  EXPECT_EQ(item.getValueByKeyword(nullptr), 0);
  item.setValue(2);
  EXPECT_STREQ(item.getValueKeyword(), "PROOF");
  // The caller owns the returned string, hence the adopting reference.
  auto keyword = CFRef<CFStringRef>::Adopt(item.getValueKeywordCFString());
  EXPECT_EQ(Text(keyword.get()), "PROOF");
  // Answers the default's position and also selects it, which undoes the setValue(2) above; the
  // checks that follow count on "Press" being chosen.
  EXPECT_EQ(item.setDefaultValue(), 1);
  EXPECT_EQ(item.getValue(), 1);

  // A walk over the names survives look-ups made at each step.
  std::vector<std::string> names;
  for (char const* name = item.getFirstItem(); name != nullptr; name = item.getNextItem()) {
    names.push_back(name);
    // These look-ups must leave the position of the walk alone, or the names collected would skip
    // or repeat. A null buffer of size 0 is allowed and the name still comes back as the result.
    EXPECT_STREQ(item.getValueItemName(nullptr, 0), "Press");
    EXPECT_EQ(item.getValueByKeyword("NVOutProfileDEF"), 4);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Press", "Proof", "Media Default", "Printer Default"}));
  EXPECT_EQ(item.getNextItem(), nullptr);

  // Copies are cut to the caller's buffers and always terminated.
  char keywordBuffer[4];
  char nameBuffer[6];
  // Filled beforehand so that a missing terminator would show: "Press" and its zero fill the six
  // bytes exactly.
  std::memset(nameBuffer, 'x', sizeof(nameBuffer));
  // The result is the whole keyword, while the four-byte buffer holds three characters and the
  // terminator.
  EXPECT_STREQ(item.getFirstKeyword(keywordBuffer, sizeof(keywordBuffer), nameBuffer, sizeof(nameBuffer)), "PRESS");
  EXPECT_STREQ(keywordBuffer, "PRE");
  EXPECT_STREQ(nameBuffer, "Press");
  EXPECT_STREQ(item.getNextKeyword(keywordBuffer, sizeof(keywordBuffer), nullptr, 0), "PROOF");
  EXPECT_STREQ(keywordBuffer, "PRO");
  char title[8];
  char value[3];
  bool enabled = false;
  // Eight bytes cut "Output Profile" to seven characters, ending in the space, and three bytes cut
  // "Press" to two.
  EXPECT_TRUE(item.getFeatureSummaryInfo(title, sizeof(title), value, sizeof(value), enabled));
  EXPECT_STREQ(title, "Output ");
  EXPECT_STREQ(value, "Pr");
  EXPECT_TRUE(enabled);
  char nameOut[3];
  EXPECT_STREQ(item.getValueItemName(nameOut, sizeof(nameOut)), "Press");
  EXPECT_STREQ(nameOut, "Pr");
}

// Boolean positions count from 0, unlike a popup's: 0 is "Off" and 1 is "On". The only keyword is
// the feature's own and stands for "On", so an item that is off has none.
TEST(HuevantaItemTest, BooleanItemOptions) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ASSERT_TRUE(document);
  HuevantaBooleanItem item(document->GetControls()->FindBoolean("*NVHPBlack", true));
  EXPECT_EQ(item.getValue(), 0);
  EXPECT_EQ(item.getDefaultValue(), 0);
  EXPECT_STREQ(item.getNthItemName(0), "Off");
  EXPECT_STREQ(item.getNthItemName(1), "On");
  EXPECT_EQ(item.getNthItemName(2), nullptr);
  EXPECT_EQ(item.getValueKeyword(), nullptr);
  EXPECT_STREQ(item.getValueItemName(nullptr, 0), "Off");
  // A nonzero value other than 1 is stored as 1.
  item.setValue(5);
  EXPECT_EQ(item.getValue(), 1);
  EXPECT_STREQ(item.getValueKeyword(), "*NVHPBlack");
  EXPECT_EQ(item.getValueByKeyword("*NVHPBlack"), 1);
  EXPECT_STREQ(item.getFirstKeyword(nullptr, 0, nullptr, 0), "*NVHPBlack");
  // The keyword walk ends after one step although the name walk below gives two names, because
  // "Off" has no keyword.
  EXPECT_EQ(item.getNextKeyword(nullptr, 0, nullptr, 0), nullptr);
  std::vector<std::string> names;
  for (char const* name = item.getFirstItem(); name != nullptr; name = item.getNextItem()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Off", "On"}));
  CFStringRef title = nullptr;
  CFStringRef value = nullptr;
  // Starts as true, so the false checked below must have come from the call.
  bool enabled = true;
  item.setFeatureDisabled();
  ASSERT_TRUE(item.getFeatureSummaryInfo(title, value, enabled));
  EXPECT_EQ(Text(title), "Rich Black");
  EXPECT_EQ(Text(value), "On");
  EXPECT_FALSE(enabled);
  // This overload hands over strings that the caller must release.
  CFRelease(title);
  CFRelease(value);
  EXPECT_EQ(item.setDefaultValue(), 0);
  EXPECT_EQ(item.getValue(), 0);
  // Only bounds the length, to between 1 and 199 bytes; it also shows that an item switched off
  // still has PostScript to write.
  EXPECT_GT(item.getFeaturePostScript(nullptr, 0), -200);
  EXPECT_LT(item.getFeaturePostScript(nullptr, 0), 0);
}

// The valid indices are 0 to 11. Writing 99 at -1 and 112 at 12 has no effect, and reading there
// gives 0. The item has no control, so the constants work without one, while its keyword is null
// and its display name is refused.
TEST(HuevantaItemTest, ReferenceConstantsOutsideTheirRangeAreIgnored) {
  HuevantaPPDItem item(nullptr);
  for (int i : {-1, 0, 11, 12}) item.SetRefCon(i, static_cast<uintptr_t>(100 + i));
  EXPECT_EQ(item.GetRefCon(0), 100u);
  EXPECT_EQ(item.GetRefCon(11), 111u);
  EXPECT_EQ(item.GetRefCon(-1), 0u);
  EXPECT_EQ(item.GetRefCon(12), 0u);
  EXPECT_EQ(item.getFeatureKeyword(), nullptr);
  CFStringRef name = nullptr;
  EXPECT_FALSE(item.getFeatureDisplayName(name));
}

// Saves, changes the values, rebuilds one popup in another order and restores, to show that the
// option's keyword and not its position is what is remembered.
TEST(HuevantaSettingsTest, RestoreFindsTheSavedOptionByKeyword) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ASSERT_TRUE(document);
  HuevantaPPDItemList expert(document.get(), true, nullptr);
  HuevantaItem* rgb = expert.findByKeyword("*NVRGBOverride");
  HuevantaItem* black = expert.findByKeyword("*NVPureBlack");
  HuevantaItem* paper = expert.findByKeyword("*NVPaperSim");
  ASSERT_TRUE(rgb && black && paper);
  EXPECT_FALSE(expert.restoreSettings());  // nothing saved yet
  rgb->setValue(2);
  ASSERT_TRUE(expert.saveSettings());
  // All three are changed after the save, so a restore that did nothing would fail on the first
  // two.
  rgb->setValue(1);
  black->setValue(2);
  paper->setValue(1);

  // The server rebuilt the popup with its options the other way round.
  auto* popup = static_cast<PPDXPopupControl*>(rgb->getPPDXControl());
  PointerList items;
  items.PushBack(new _PopupItem("ADOBE", CFSTR("Adobe RGB"), nullptr, 0));
  items.PushBack(new _PopupItem("SRGB", CFSTR("sRGB"), nullptr, 0));
  ASSERT_TRUE(popup->Rebuild(nullptr, items, new CString("SRGB")));

  EXPECT_TRUE(expert.restoreSettings());
  EXPECT_STREQ(rgb->getValueKeyword(), "ADOBE");
  // ADOBE was saved at position 2 and is now at 1; restoring by position would have picked SRGB.
  EXPECT_EQ(rgb->getValue(), 1);
  EXPECT_STREQ(black->getValueKeyword(), "On");
  // Saved without a chosen option: left as it is.
  EXPECT_STREQ(paper->getValueKeyword(), "On");

  // Settings made without a list are invalid, and they refuse to restore even into a good one.
  HuevantaSettings invalid(nullptr);
  EXPECT_FALSE(invalid.isValid());
  EXPECT_FALSE(invalid.restore(&expert));
}

}  // namespace
