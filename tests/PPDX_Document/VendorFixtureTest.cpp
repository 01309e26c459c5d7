// The vendor-form fixture parsed whole: its tree of pages, groups and controls, errors and shortcuts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DisplayOptionsScope.h"
#include "PPDTestFile.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXGroup.h"
#include "PPDXGroups.h"
#include "PPDXJobNote.h"
#include "PPDXPopupControl.h"
#include "PPDXProperties.h"
#include "PPDXProperty.h"
#include "PPDXRangeControl.h"
#include "PPDXRollDown.h"
#include "PPDXScrollPane.h"
#include "PPDXShortcuts.h"
#include "PPDXSpecialOption.h"

namespace {

// Parses one fixture file twice, first with the orphan and hidden parse flags set and then with no
// flags, and compares the trees that come out. The helpers turn parts of the tree into strings and
// lists, so that one comparison covers presence, order and parentage. Both tests expect a valid
// document, and the error list shows what the parser reported on the way. Look-ups by keyword go
// through the document's pages, groups and controls, and the objects they answer are then checked
// for type, parent and values.
typedef std::vector<std::pair<int, std::string>> ErrorList;

// Answers an empty string for a null element, a missing parent or a parent without a keyword, so a
// failed look-up shows as a text mismatch instead of a crash.
std::string ParentOf(PPDXElement* element) {
  return element && element->GetParent() && element->GetParent()->Keyword() ? element->GetParent()->Keyword() : "";
}

std::vector<std::string> GroupKeywords(NUVPPD& document) {
  // Must stay alive for the whole walk: First and Next pass over groups that the current display
  // options refuse.
  DisplayOptionsScope all(kDisplayAll);
  std::vector<std::string> keywords;
  // The position of the walk is kept in the groups object, so another walk of the same groups
  // inside this loop would disturb it.
  for (PPDXGroup* g = document.GetGroups()->First(); g; g = document.GetGroups()->Next())
    keywords.push_back(g->Keyword());
  return keywords;
}

// Asks twice: with a null buffer the popup answers the byte count, and the second call fills a
// string of that size. The popup must not be null.
std::string PostScriptOf(PPDXPopupControl* popup, char const* option) {
  long size = popup->GetKeywordPSData(option, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  popup->GetKeywordPSData(option, reinterpret_cast<unsigned char*>(&bytes[0]));
  return bytes;
}

TEST(VendorFixture, AllOptionsKeepHiddenAndOrphanElements) {
  DocumentPtr doc = ParseFile(FixturePath("vendor_full.ppd"), kParseOrphans | kParseHidden);
  ASSERT_TRUE(doc->IsValidPPD());
  // Errors are pairs of a code and a keyword. The reported control is still built, and is found
  // below as an orphan.
  EXPECT_EQ(Errors(*doc), (ErrorList{{29, "*NVPlain"}}));
  EXPECT_STREQ(doc->NVFileVersion(), "2.1");
  EXPECT_STREQ(doc->NVVersion(), "7");
  EXPECT_STREQ(doc->ModelName(), "NUV Test Printer");

  PPDXProperties* pages = doc->GetProperties();
  ASSERT_EQ(pages->Count(), 3u);
  PPDXProperty* main = pages->Find("TPMain", true);
  PPDXProperty* appOnly = pages->Find("TPAppOnly", true);
  PPDXProperty* hidden = pages->Find("TPHidden", true);
  // Stops the test here if a page is missing, since all three pointers are used below.
  ASSERT_TRUE(main && appOnly && hidden);
  EXPECT_TRUE(main->IsVisible() && main->ShowInPrintProp() && main->ShowInApp());
  EXPECT_TRUE(appOnly->ShowInApp());
  EXPECT_FALSE(appOnly->ShowInPrintProp());
  EXPECT_FALSE(hidden->IsVisible());
  EXPECT_STREQ(main->UserName(), "Main");

  EXPECT_EQ(GroupKeywords(*doc), (std::vector<std::string>{"TPScroll", "TPPaper", "TPFinish", "TPNVNotes", "TPSecret",
                                                           "TPPlain", "InstallableOptions", "TPLoose"}));
  PPDXGroups* groups = doc->GetGroups();
  // A missing group and a group of another type both give null here, so the one assertion covers
  // both.
  PPDXScrollPane* pane = dynamic_cast<PPDXScrollPane*>(groups->Find("TPScroll", true));
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetParent(), main);
  // The link is checked from both ends: the pane names the page as its parent, and the page
  // answers the pane.
  EXPECT_EQ(main->GetScrollDown(), pane);
  EXPECT_EQ(ParentOf(groups->Find("TPPaper", true)), "TPScroll");
  EXPECT_NE(dynamic_cast<PPDXRollDown*>(groups->Find("TPSecret", true)), nullptr);
  EXPECT_FALSE(groups->Find("TPSecret", true)->IsVisible());
  // A missing group would also give null, but the keyword list above has already shown that
  // TPPlain is there.
  EXPECT_EQ(dynamic_cast<PPDXRollDown*>(groups->Find("TPPlain", true)), nullptr);
  EXPECT_TRUE(groups->Find("TPLoose", true)->IsOrphan());
  EXPECT_TRUE(groups->Find("InstallableOptions", true)->IsOrphan());
  EXPECT_STREQ(groups->Find("InstallableOptions", true)->UserName(), "Options Installed");

  EXPECT_EQ(
      ControlKeywords(*doc),
      (std::vector<std::string>{"*PageSize", "*InputSlot", "*Duplex", "*NVStaple", "*NVCollate", "*NVShiftX",
                                "*NVMargin", "*Notes1", "*Notes2", "*Huevanta", "*NVSecret", "*NVPlain", "*NVTray"}));
  PPDXControls* controls = doc->GetControls();
  PPDXPopupControl* pageSize = controls->FindPopup("*PageSize", true);
  ASSERT_NE(pageSize, nullptr);
  EXPECT_EQ(ParentOf(pageSize), "TPPaper");
  EXPECT_EQ(pageSize->ItemCount(), 3);
  EXPECT_EQ(pageSize->GetValue(), 1);
  EXPECT_STREQ(pageSize->GetDefaultKeyword(), "Letter");
  EXPECT_TRUE(pageSize->IsSetup() && pageSize->IsCommand());
  EXPECT_STREQ(pageSize->GetKeywordLocalName("Letter"), "US Letter");
  // The option's code keeps its own line break and stands between the two feature comment lines,
  // with a line break added before the closing one.
  EXPECT_EQ(PostScriptOf(pageSize, "Legal"),
            "%%BeginFeature: *PageSize Legal\n<</PageSize[612 1008]>>\nsetpagedevice\n"
            "%%EndFeature\n");
  EXPECT_TRUE(controls->FindPopup("*NVStaple", true)->CanSelectMultipleItems());

  PPDXBooleanControl* collate = controls->FindBoolean("*NVCollate", true);
  ASSERT_NE(collate, nullptr);
  EXPECT_TRUE(collate->DefaultState());
  EXPECT_STREQ(collate->TrueDisplayText(), "On");
  EXPECT_EQ(ParentOf(collate), "TPFinish");

  PPDXRangeControl* shift = controls->FindRangeControl("*NVShiftX", true);
  ASSERT_NE(shift, nullptr);
  // Comparing all four numbers at once checks a range of -50 to 50 in steps of 5 with a default of
  // 10.
  EXPECT_EQ(std::vector<long>({shift->MinVal(), shift->MaxVal(), shift->Increment(), shift->DefaultValue()}),
            std::vector<long>({-50, 50, 5, 10}));
  EXPECT_TRUE(shift->IsMacImgShift());

  PPDXJobNote* notes = controls->FindJobNote("*Notes1", true);
  ASSERT_NE(notes, nullptr);
  EXPECT_STREQ(notes->GetDefaultNotes(), "hello");
  EXPECT_EQ(notes->MinLength(), 4);
  EXPECT_EQ(notes->MaxLength(), 64);
  // The comparison is exact: the flags must add up to 0x400003, so an extra bit fails as much as a
  // missing one.
  EXPECT_EQ(StoredFlags(*notes), 0x1u | 0x2u | 0x400000u);
  EXPECT_EQ(ParentOf(notes), "TPNVNotes");
  PPDXJobNote* account = controls->FindJobNote("*Notes2", true);
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(ParentOf(account), "TPNVNotes");
  // A note without default text answers null, not an empty string.
  EXPECT_EQ(account->GetDefaultNotes(), nullptr);
  EXPECT_EQ(StoredFlags(*account), 0x2u | 0x8u);

  PPDXSpecialOption* special = controls->FindSpecialOption("*Huevanta", true);
  ASSERT_NE(special, nullptr);
  EXPECT_STREQ(special->GetValue(), "KTV");
  EXPECT_FALSE(special->IsVisible());
  // Hidden and orphan at once, yet this control also survives the parse without flags in the next
  // test.
  EXPECT_TRUE(special->IsOrphan());

  EXPECT_EQ(ParentOf(controls->FindBoolean("*NVSecret", true)), "TPSecret");
  EXPECT_TRUE(controls->FindPopup("*NVPlain", true)->IsOrphan());
  EXPECT_EQ(ParentOf(controls->FindBoolean("*NVTray", true)), "InstallableOptions");
  EXPECT_EQ(controls->FindPopup("*Resolution", true), nullptr);

  PPDXShortcuts* shortcuts = doc->GetShortcuts();
  EXPECT_EQ(shortcuts->Count(), 2);
  // Compares pointers: the shortcut must lead to the very control in the list, not to an equal
  // one.
  EXPECT_EQ(shortcuts->PageSize(), pageSize);
  EXPECT_EQ(shortcuts->InputSlot(), controls->FindPopup("*InputSlot", true));
  EXPECT_EQ(doc->ConstraintEntryCount(false), 3);
  EXPECT_EQ(doc->ConstraintEntryCount(true), 1);
}

TEST(VendorFixture, DefaultOptionsDropHiddenAndOrphanElements) {
  DocumentPtr doc = ParseFile(FixturePath("vendor_full.ppd"), 0);
  EXPECT_TRUE(doc->IsValidPPD());
  // The order of the errors counts too. The two controls reported with code 21 are missing from
  // the control list below, while *NVPlain keeps both its error and its place.
  EXPECT_EQ(Errors(*doc), (ErrorList{{21, "*NVSecret"}, {29, "*NVPlain"}, {21, "*NVTray"}}));
  EXPECT_EQ(doc->GetProperties()->Count(), 2u);
  // TPSecret and TPLoose are gone, but InstallableOptions stays although the other parse calls it
  // an orphan.
  EXPECT_EQ(GroupKeywords(*doc), (std::vector<std::string>{"TPScroll", "TPPaper", "TPFinish", "TPNVNotes", "TPPlain",
                                                           "InstallableOptions"}));
  EXPECT_EQ(ControlKeywords(*doc),
            (std::vector<std::string>{"*PageSize", "*InputSlot", "*Duplex", "*NVStaple", "*NVCollate", "*NVShiftX",
                                      "*NVMargin", "*Notes1", "*Notes2", "*Huevanta", "*NVPlain"}));
  // Under display options 0 the panes see only visible controls that have a parent.
  EXPECT_EQ(doc->GetControls()->PopupCount(), 4);
}

}  // namespace
