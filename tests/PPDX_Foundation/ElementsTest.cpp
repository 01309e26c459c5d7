// Document elements, groups and pages: display filter, look-ups, save and restore.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CFText.h"
#include "CString.h"
#include "NUVPPD.h"
#include "PPDXControls.h"
#include "PPDXGroup.h"
#include "PPDXGroups.h"
#include "PPDXProperties.h"
#include "PPDXProperty.h"
#include "PPDXRollDown.h"
#include "PPDXScrollPane.h"
#include "Settings.h"

namespace {

// Sets the process-wide display filter for one test.
class DisplayFilter {
 public:
  // Saves the old options in the initializer, before the body replaces them. The filter is
  // process-wide, so groups and lists made earlier answer to the new setting as well.
  explicit DisplayFilter(_DISPLAY_OPTIONS_ options) : mSaved(NUVPPD::Options()) { NUVPPD::Options(options); }
  // Runs even when a failed ASSERT leaves the test early, so the next test does not inherit this
  // filter.
  ~DisplayFilter() { NUVPPD::Options(mSaved); }

 private:
  _DISPLAY_OPTIONS_ mSaved;
};

}  // namespace

TEST(PPDXElement, AnswersTheDisplayFilter) {
  // Declared before its children and therefore destroyed after them, so their parent pointers stay
  // good to the end.
  PPDXGroup parent("Parent", nullptr, true);
  PPDXGroup hiddenOrphan("A", nullptr, false);
  PPDXGroup visibleOrphan("B", nullptr, true);
  PPDXGroup hiddenChild("C", nullptr, false);
  hiddenChild.SetParent(&parent);
  PPDXGroup visibleChild("D", nullptr, true);
  visibleChild.SetParent(&parent);
  struct Case {
    PPDXElement* element;
    // Indexed by the numeric display option: 0 wants an element that is visible and has a parent,
    // 1 only a visible one, 2 only one with a parent, and 3 takes everything. The hidden child
    // thus passes 2 and 3 alone.
    bool modes[4];
  } const cases[] = {
      {&hiddenOrphan, {false, false, false, true}},
      {&visibleOrphan, {false, true, false, true}},
      {&hiddenChild, {false, false, true, true}},
      {&visibleChild, {true, true, true, true}},
  };
  for (Case const& c : cases) {
    for (int mode = 0; mode < 4; ++mode) {
      // Relies on the four options having the values 0 to 3, so renumbering them would break the
      // table.
      _DISPLAY_OPTIONS_ options = static_cast<_DISPLAY_OPTIONS_>(mode);
      EXPECT_EQ(c.modes[mode], c.element->OkayToDisplay(options)) << c.element->Keyword() << " mode " << mode;
    }
  }
}

TEST(PPDXElement, KeywordsAndNames) {
  PPDXGroup unnamed("", nullptr, true);
  // An empty keyword reads back as null, the same as having none.
  EXPECT_EQ(nullptr, unnamed.Keyword());
  EXPECT_FALSE(unnamed == "");
  // Without a keyword there is nothing to compare, so the element does not even equal itself.
  EXPECT_FALSE(unnamed == unnamed);
  EXPECT_EQ(nullptr, unnamed.UserName());

  PPDXGroup named("*Color", Str("Caf\xC3\xA9").get(), true);
  // The name is kept in Mac Roman, where the accented e is the single byte 8E in place of the two
  // UTF-8 bytes C3 A9.
  EXPECT_STREQ("Caf\x8E", named.UserName());
  EXPECT_TRUE(named == "*Color");
  EXPECT_FALSE(named == static_cast<char const*>(nullptr));

  PPDXGroup foreign("*J", Str("\xE6\x97\xA5\xE6\x9C\xAC").get(), true);
  // Mac Roman has no Japanese characters, so a fixed text stands in for the name.
  EXPECT_STREQ("Translation Error", foreign.UserName());

  named.SetUserName("Colour");
  EXPECT_STREQ("Colour", named.UserName());
  // The conversion hands over a new CString, which the caller has to delete.
  std::unique_ptr<CString> converted(CFStringToCString(named.CFStringUserName()));
  EXPECT_TRUE(*converted == "Colour");

  // A long display text is cached whole, as UserName makes it from a translation.
  std::string longName(300, 'n');
  named.SetUserName(longName.c_str());
  EXPECT_STREQ(longName.c_str(), named.UserName());
}

TEST(PPDXGroups, WalksUnderTheFilterAndFindsRegardless) {
  DisplayFilter filter(kDisplayVisibleWithParent);
  PPDXProperty page("Page", nullptr, true, true, true);
  PPDXGroup hidden("TPHidden", nullptr, false);
  PPDXGroup shown("TPColor", nullptr, true);
  // Being visible is not enough under this filter; without a parent the group would be skipped.
  shown.SetParent(&page);
  PPDXGroups groups;
  EXPECT_EQ(nullptr, groups.First());
  groups.Add(&hidden);
  groups.Add(&shown);
  EXPECT_EQ(&shown, groups.First());
  EXPECT_EQ(nullptr, groups.Next());
  // Asking again after the end goes on answering null and does not start over.
  EXPECT_EQ(nullptr, groups.Next());
  EXPECT_EQ(&hidden, groups.Find("TPHidden", true));
  // With false a part of the keyword is enough, so Color finds TPColor; with true it does not.
  EXPECT_EQ(&shown, groups.Find("Color", false));
  EXPECT_EQ(nullptr, groups.Find("Color", true));
  EXPECT_EQ(nullptr, groups.Find(nullptr, false));
  EXPECT_EQ(1u, groups.Count());
  // The count and the walk follow the new filter at once, without rebuilding the list.
  NUVPPD::Options(kDisplayAll);
  EXPECT_EQ(2u, groups.Count());
  EXPECT_EQ(&hidden, groups.First());
  EXPECT_EQ(&shown, groups.Next());
}

// The list order decides between candidates. An exact search for TPColor passes the longer keyword
// and answers the first of the two equal ones, hidden or not, while a partial search already stops
// at TPColorMore.
TEST(PPDXGroups, AnExactFindAnswersTheFirstGroupOfAKeyword) {
  PPDXGroup nameless(nullptr, nullptr, true);
  PPDXGroup first("TPColor", nullptr, false);
  PPDXGroup second("TPColor", nullptr, true);
  PPDXGroup longer("TPColorMore", nullptr, true);
  PPDXGroups groups;
  for (PPDXGroup* group : {&nameless, &longer, &first, &second}) groups.Add(group);
  EXPECT_EQ(&first, groups.Find("TPColor", true));
  EXPECT_EQ(&longer, groups.Find("TPColor", false));
  EXPECT_EQ(&longer, groups.Find("TPColorMore", true));
  // An empty name finds nothing, not even the group without a keyword.
  EXPECT_EQ(nullptr, groups.Find("", true));
  EXPECT_EQ(nullptr, groups.Find("TPColo", true));
}

// Saves a page, a pane and a roll-down that hang one below the other, plus a plain group, and
// rebuilds them from the same store. Kind, order, names and flags must survive. Parents are not
// linked again here: each restored group only carries its parent's keyword for a later step.
TEST(PPDXGroups, SavesAndRestoresEveryKind) {
  DisplayFilter filter(kDisplayAll);
  auto const name = Str("Colour Settings");
  PPDXProperty page("PgColor", name.get(), true, true, false);
  PPDXScrollPane pane("SpColor", name.get(), true);
  pane.SetParent(&page);
  PPDXRollDown rollDown("RdColor", name.get(), false);
  rollDown.SetParent(&pane);
  PPDXGroup plain("TPPlain", nullptr, true);

  Settings store;
  PPDXProperties pages;
  pages.Add(&page);
  PPDXGroups groups;
  groups.Add(&plain);
  groups.Add(&pane);
  groups.Add(&rollDown);
  ASSERT_EQ(noErr, pages.Save(store));
  ASSERT_EQ(noErr, groups.Save(store));

  PPDXProperties restoredPages(store);
  PPDXGroups restored(store);
  PPDXProperty* restoredPage = restoredPages.First();
  ASSERT_NE(nullptr, restoredPage);
  EXPECT_STREQ("PgColor", restoredPage->Keyword());
  EXPECT_TRUE(restoredPage->ShowInPrintProp());
  EXPECT_FALSE(restoredPage->ShowInApp());
  EXPECT_STREQ("Colour Settings", restoredPage->UserName());

  // Collected in one walk so that the groups can be checked by position and deleted at the end.
  std::vector<PPDXGroup*> made;
  for (PPDXGroup* group = restored.First(); group != nullptr; group = restored.Next()) made.push_back(group);
  ASSERT_EQ(3u, made.size());
  EXPECT_EQ(nullptr, dynamic_cast<PPDXRollDown*>(made[0]));
  EXPECT_EQ(nullptr, dynamic_cast<PPDXScrollPane*>(made[0]));
  ASSERT_NE(nullptr, dynamic_cast<PPDXScrollPane*>(made[1]));
  PPDXRollDown* restoredRollDown = dynamic_cast<PPDXRollDown*>(made[2]);
  ASSERT_NE(nullptr, restoredRollDown);
  EXPECT_FALSE(restoredRollDown->IsVisible());
  EXPECT_TRUE(restoredRollDown->IsOrphan());  // the parent waits in its own field
  EXPECT_STREQ("SpColor", restoredRollDown->PendingParentKeyword());
  EXPECT_TRUE(restoredRollDown->Controls()->Empty());
  EXPECT_STREQ("PgColor", made[1]->PendingParentKeyword());
  // Taking the keyword clears the field and passes the string to the caller, hence the unique_ptr.
  std::unique_ptr<CString> parent(restoredRollDown->TakePendingParentKeyword());
  EXPECT_TRUE(*parent == "SpColor");
  EXPECT_EQ(nullptr, restoredRollDown->PendingParentKeyword());
  // The lists do not delete their elements, as the stack objects added above show, so the test
  // frees what the restoring constructors made.
  for (PPDXGroup* group : made) delete group;
  delete restoredPage;
}

// The store is filled by hand with the in-app flag set to 1 but without the item for the other
// flag. The 1 then does not count, and both flags read as false.
TEST(PPDXProperties, PageWithoutShowFlagItemKeepsBothClear) {
  Settings store;
  store.AddInt32(kPropertiesCountTag, kPropertiesCountId, 1);
  store.Add(kElementKeywordTag, kPropertiesFirstId, "Pg", 2);
  store.AddInt32(kPropertyShowInAppTag, kPropertiesFirstId, 1);
  PPDXProperties pages(store);
  PPDXProperty* page = pages.First();
  ASSERT_NE(nullptr, page);
  EXPECT_FALSE(page->ShowInPrintProp());
  EXPECT_FALSE(page->ShowInApp());
  delete page;
}

TEST(PPDXGroups, AStoredCountCannotOutgrowTheStore) {
  Settings store;
  // Claims fifty million groups, but the store has the mark of only one. Just that one may be
  // built, and the list must say that it is not whole.
  store.AddInt32(kGroupsCountTag, kGroupsCountId, 50000000);
  uint8_t mark = 1;
  store.Add(kGroupMarkTag, kGroupsFirstId, &mark, 1);
  PPDXGroups groups(store);
  // Lets the rebuilt group count whatever its visibility, and although it has no parent.
  DisplayFilter filter(kDisplayAll);
  EXPECT_EQ(1u, groups.Count());
  EXPECT_FALSE(groups.RebuiltWhole());
  delete groups.First();

  // A page count this large also marks the store as foreign: the swapped count is clamped too.
  Settings pageStore;
  pageStore.AddInt32(kPropertiesCountTag, kPropertiesCountId, 50000);
  PPDXProperties pages(pageStore);
  // The store holds a single item, so at most one page may come of the 50000 claimed. Swapped as a
  // 32-bit number, 0x0000C350 becomes 0x50C30000, which would claim about 1.35 billion.
  EXPECT_LE(pages.Count(), pageStore.Count());
  EXPECT_FALSE(pages.RebuiltWhole());
  for (PPDXProperty* page = pages.First(); page != nullptr; page = pages.Next()) delete page;
}
