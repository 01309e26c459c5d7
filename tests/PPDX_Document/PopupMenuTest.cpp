// Popups added to a parsed document from outside values, and rebuilt from new ones.
#include <gtest/gtest.h>

#include <string>

#include "CFRef.h"
#include "CString.h"
#include "DisplayOptionsScope.h"
#include "PPDTestFile.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXErrors.h"
#include "PPDXPopupControl.h"
#include "PPDXPopupItem.h"
#include "PPDXRollDown.h"
#include "Settings.h"

namespace {

// Exercises the two calls that give a document popup values from outside its file:
// PPDCreatePopupMenu adds a popup under a named roll-down, and PPDReconcilePopupMenu brings the
// items and default of an existing one up to date. Both empty the caller's list on success and
// leave it alone on failure, which settles who deletes the items. A popup's value is a position
// counted from 1, with 0 for no choice.
std::string const kHuevantaTree =
    "*%NUVPropPage TPMain/Main: \"True\"\n"
    "*%NUVGroupName TPScroll/Scroll: \"True\"\n"
    "*%NUVGroupName TPHuevanta/Color: \"True\"\n"
    "*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n"
    "*%NUVParent TPHuevanta/TPScroll: \"True|Rolldown\"\n"
    "*%NUVFlags *NVGray: \"\"\n*%NUVGroup *NVGray: TPHuevanta\n"
    "*OpenUI *NVGray/Gray: Boolean\n*DefaultNVGray: False\n*NVGray True/On: \"\"\n"
    "*CloseUI: *NVGray\n";

// Items the caller makes; deleted here unless handed over.
struct Items {
  PointerList list;
  explicit Items(std::initializer_list<char const*> keywords) {
    for (char const* k : keywords) list.PushBack(new _PopupItem(k, nullptr, nullptr, 0));
  }
  ~Items() {
    // The list holds untyped pointers, so the cast is needed for the item's destructor to run.
    // After a successful call the list is empty and nothing is deleted here.
    for (PointerListItr it = list.Begin(); it != list.End(); ++it) delete static_cast<_PopupItem*>(*it);
  }
};

DocumentPtr Parse(std::string const& tree, _PARSE_OPTIONS_ options) {
  // Removed on return, so this suits tests that need only the parsed document; a test that
  // rebuilds keeps its own TempPPD for the path.
  TempPPD file(WithHeader(tree));
  return ParseFile(file.Path(), options);
}

TEST(PopupMenus, AddedPopupJoinsItsRollDown) {
  DocumentPtr doc = Parse(kHuevantaTree, 0);
  std::size_t const errors = Errors(*doc).size();
  Items items{"One", "Two"};
  // The default is made with new because a successful call takes it over along with the items.
  // Calls expected to fail get the address of a local instead.
  PPDXPopupControl* popup =
      doc->PPDCreatePopupMenu("TPHuevanta", "ModeBidi", "Two-way", items.list, new CString("Two"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(items.list.Empty());
  EXPECT_EQ(popup->GetValue(), 2);
  EXPECT_STREQ(popup->GetParent()->Keyword(), "TPHuevanta");
  EXPECT_EQ(ControlKeywords(*doc).back(), "ModeBidi");
  DisplayOptionsScope all(kDisplayAll);
  PPDXControls* members = static_cast<PPDXRollDown*>(popup->GetParent())->Controls();
  CNTL_TYPE type;
  PPDXControl* last = nullptr;
  // Walks to the end to show that the new popup was appended to the roll-down's own list, not only
  // to the document's.
  for (PPDXControl* c = members->First(type); c; c = members->Next(type)) last = c;
  EXPECT_EQ(last, popup);
  EXPECT_EQ(Errors(*doc).size(), errors);
}

TEST(PopupMenus, PopupWithoutItsGroupIsAnOrphan) {
  for (_PARSE_OPTIONS_ options : {_PARSE_OPTIONS_(0), _PARSE_OPTIONS_(kParseOrphans | kParseHidden)}) {
    DocumentPtr doc = Parse("*%NUVSpecialOption *Mode: KTV\n", options);
    std::size_t const errors = Errors(*doc).size();
    Items items{"One"};
    PPDXPopupControl* popup = doc->PPDCreatePopupMenu("TPHuevanta", "ModeBidi", "Two-way", items.list, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOrphan());
    // Compared with the count before the call, since a text without page or group records errors
    // of its own. The missing group adds one only when orphans are parsed.
    EXPECT_EQ(Errors(*doc).size(), errors + (options ? 1 : 0));
  }
}

TEST(PopupMenus, NothingIsTakenWhenNothingIsMade) {
  DocumentPtr doc = Parse(kHuevantaTree, 0);
  Items items{"One"};
  CString keep("One");
  // The null title makes the call fail although the group exists.
  EXPECT_EQ(doc->PPDCreatePopupMenu("TPHuevanta", "ModeBidi", nullptr, items.list, &keep), nullptr);
  EXPECT_EQ(items.list.Size(), 1u);
  // *NVGray exists but is a boolean, so it is refused just as the missing keyword below is.
  EXPECT_FALSE(doc->PPDReconcilePopupMenu("*NVGray", "Gray", items.list, &keep));
  EXPECT_FALSE(doc->PPDReconcilePopupMenu("*Missing", "Gray", items.list, &keep));
  EXPECT_EQ(items.list.Size(), 1u);
  EXPECT_STREQ(keep, "One");
}

TEST(PopupMenus, ReconcileKeepsTheCurrentChoice) {
  DocumentPtr doc = Parse(kHuevantaTree, 0);
  Items first{"One", "Two"};
  PPDXPopupControl* popup =
      doc->PPDCreatePopupMenu("TPHuevanta", "ModeBidi", "Two-way", first.list, new CString("Two"));
  ASSERT_NE(popup, nullptr);
  // One, 1, is neither the old default Two, 2, nor the new default Three, 3, so a final value of 1
  // shows the choice was kept.
  popup->SetValue(1);
  Items second{"One", "Two", "Three"};
  EXPECT_TRUE(doc->PPDReconcilePopupMenu("ModeBidi", "Two-way", second.list, new CString("Three")));
  EXPECT_TRUE(second.list.Empty());
  EXPECT_EQ(popup->ItemCount(), 3);
  EXPECT_EQ(popup->GetValue(), 1);
}

// A popup added from a reply that gave it no values, kept in the settings and rebuilt from them, is brought
// up to date by the next reply: its items and default, chosen.
TEST(PopupMenus, ReconcileOfAPopupWithoutAChoiceTakesTheNewItemsAndDefault) {
  TempPPD file(WithHeader(kHuevantaTree));
  DocumentPtr doc = ParseFile(file.Path(), 0);
  Items none{};
  PPDXPopupControl* added =
      doc->PPDCreatePopupMenu("TPHuevanta", "ModeBidi", "Two-way", none.list, new CString("Three"));
  ASSERT_NE(added, nullptr);
  // With no items the default Three matches nothing, so there is no choice to save.
  ASSERT_EQ(added->GetValue(), 0);
  Settings store;
  ASSERT_TRUE(doc->Save(store));
  DocumentPtr rebuilt = Rebuild(store, file.Path());
  ASSERT_TRUE(rebuilt->IsRebuilt());
  CNTL_TYPE type;
  // The cast gives null both for a missing control and for one of another kind, so the check below
  // covers both.
  auto* popup = dynamic_cast<PPDXPopupControl*>(rebuilt->GetControls()->Find("ModeBidi", type, true));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->ItemCount(), 0);

  // Three stands second here, so the value 2 below comes from finding the default's keyword among
  // the new items.
  Items reply{"One", "Three", "Two"};
  EXPECT_TRUE(rebuilt->PPDReconcilePopupMenu("ModeBidi", "Two-way", reply.list, new CString("Three")));
  EXPECT_TRUE(reply.list.Empty());
  EXPECT_EQ(popup->ItemCount(), 3);
  EXPECT_EQ(popup->GetValue(), 2);
  EXPECT_STREQ(popup->GetDefaultKeyword(), "Three");
  CFRef<CFStringRef> chosen = CFRef<CFStringRef>::Adopt(popup->GetCurrentControlValueString());
  ASSERT_NE(chosen.get(), nullptr);
  EXPECT_EQ(CFStringCompare(chosen.get(), CFSTR("Three"), 0), kCFCompareEqualTo);
}

TEST(PopupMenus, OrphanPopupIsNotFoundUnderDisplayZero) {
  DocumentPtr doc = Parse("*%NUVSpecialOption *Mode: KTV\n", 0);
  Items first{"One"};
  ASSERT_NE(doc->PPDCreatePopupMenu("TPHuevanta", "ModeBidi", "Two-way", first.list, new CString("One")), nullptr);
  // Set after the popup is made, so it affects only the lookup: the popup exists, but without a
  // parent the filter hides it.
  DisplayOptionsScope filter(kDisplayVisibleWithParent);
  Items second{"One"};
  CString keep("One");
  EXPECT_FALSE(doc->PPDReconcilePopupMenu("ModeBidi", "Two-way", second.list, &keep));
}

}  // namespace
