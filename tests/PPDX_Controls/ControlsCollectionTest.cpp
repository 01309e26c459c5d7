// The control collection and the shortcuts: filters, counts, walks, finds, save and rebuild.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "DisplayOptionsScope.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXFlat.h"
#include "PPDXFloatRangeControl.h"
#include "PPDXGroup.h"
#include "PPDXJobNote.h"
#include "PPDXPopupControl.h"
#include "PPDXRangeControl.h"
#include "PPDXShortcuts.h"
#include "PPDXSpecialOption.h"
#include "Settings.h"

using namespace ctltest;

namespace {

// Owns the controls a test makes, as the document would.
class Owned {
 public:
  // Takes over the control and returns the same pointer, so a helper can create and register one
  // in a single statement. The control is deleted with the Owned object; tests that put one
  // control into two collections rely on this single owner.
  template <typename T>
  T* Keep(T* control) {
    mControls.emplace_back(control);
    return control;
  }
  std::vector<std::unique_ptr<PPDXControl>> mControls;
};

// The second item has a null code of length 0, so tests that save or compare these popups also
// cover an item without code.
PPDXPopupControl* Popup(Owned& owned, char const* keyword, bool visible = true) {
  Flags flags;
  PointerList items;
  items.PushBack(new _PopupItem("A", nullptr, reinterpret_cast<unsigned char const*>("a\n"), 2));
  items.PushBack(new _PopupItem("B", nullptr, nullptr, 0));
  return owned.Keep(new PPDXPopupControl(keyword, nullptr, flags.list(), visible, false, items, new CString("B")));
}

PPDXBooleanControl* Boolean(Owned& owned, char const* keyword, bool visible = true) {
  Flags flags({"Setup"});
  return owned.Keep(new PPDXBooleanControl(keyword, nullptr, flags.list(), visible, new CString("Yes"), Code("t\n"), 2,
                                           nullptr, nullptr, 0, true));
}

// The code is 7 bytes, newline included, and Code adds no terminating zero, so the length must
// change with the text.
PPDXRangeControl* Range(Owned& owned, char const* keyword) {
  Flags flags;
  return owned.Keep(new PPDXRangeControl(keyword, nullptr, flags.list(), Code("<*R> r\n"), 7, 0, 100, 5, 10, true));
}

PPDXJobNote* Note(Owned& owned, char const* keyword, bool visible = true) {
  Flags flags;
  return owned.Keep(
      new PPDXJobNote(keyword, nullptr, flags.list(), nullptr, 0, new CString("note"), nullptr, visible, 64, 0, 0));
}

PPDXSpecialOption* Special(Owned& owned, char const* keyword) {
  Flags flags;
  return owned.Keep(new PPDXSpecialOption(keyword, nullptr, flags.list(), "KTV", nullptr, 0, false));
}

// First and Next obey the display option in force, so callers set a DisplayOptionsScope
// beforehand. The type variable goes from First to each Next. Each keyword is followed by a space,
// so expected strings end in one, and a walk that shows nothing gives "".
std::string Walk(PPDXControls& controls) {
  std::string keywords;
  CNTL_TYPE type = kCntlNone;
  for (PPDXControl* c = controls.First(type); c != nullptr; c = controls.Next(type)) {
    keywords += std::string(c->Keyword()) + " ";
  }
  return keywords;
}

// The four popups pair visible and hidden with parent and no parent, so each of the four modes
// picks a different set. The group is declared first and so destroyed last, after the popups that
// point to it.
TEST(PPDXControlsCollection, DisplayFiltersAgainstVisibleHiddenOrphanAndParented) {
  PPDXGroup group("TPGroup", nullptr, true);
  Owned owned;
  PPDXPopupControl* visibleOrphan = Popup(owned, "*VisibleOrphan", true);
  PPDXPopupControl* hiddenChild = Popup(owned, "*HiddenChild", false);
  hiddenChild->SetParent(&group);
  PPDXPopupControl* visibleChild = Popup(owned, "*VisibleChild", true);
  visibleChild->SetParent(&group);
  PPDXPopupControl* hiddenOrphan = Popup(owned, "*HiddenOrphan", false);
  PPDXControls controls;
  for (auto* c : {visibleOrphan, hiddenChild, visibleChild, hiddenOrphan}) controls.Add(c);

  // For kDisplayVisibleWithParent walk and count agree on one popup, *VisibleChild. They part for
  // 7, which is none of the four modes: the walk lets all four popups through while the count is
  // 0.
  struct Case {
    _DISPLAY_OPTIONS_ filter;
    std::string walk;
    long popups;
  } const cases[] = {
      {kDisplayVisibleWithParent, "*VisibleChild ", 1},
      {kDisplayVisible, "*VisibleOrphan *VisibleChild ", 2},
      {kDisplayWithParent, "*HiddenChild *VisibleChild ", 2},
      {kDisplayAll, "*VisibleOrphan *HiddenChild *VisibleChild *HiddenOrphan ", 4},
      {static_cast<_DISPLAY_OPTIONS_>(7), "*VisibleOrphan *HiddenChild *VisibleChild *HiddenOrphan ", 0},
  };
  for (auto const& c : cases) {
    DisplayOptionsScope scope(c.filter);
    EXPECT_EQ(c.walk, Walk(controls)) << "filter " << c.filter;
    EXPECT_EQ(c.popups, controls.PopupCount()) << "filter " << c.filter;
  }
}

TEST(PPDXControlsCollection, RecountAgreesWithAFreshCollectionOnceParentsAreSet) {
  PPDXGroup group("TPGroup", nullptr, true);
  Owned owned;
  PPDXPopupControl* popup = Popup(owned, "*Popup");
  PPDXPopupControl* hiddenPopup = Popup(owned, "*HiddenPopup", false);
  PPDXBooleanControl* boolean = Boolean(owned, "*Boolean");
  PPDXJobNote* note = Note(owned, "*Note", false);
  std::vector<PPDXControl*> const all = {popup, hiddenPopup, boolean, note, Range(owned, "*Range")};
  PPDXControls controls;
  for (PPDXControl* c : all) controls.Add(c);
  CNTL_TYPE type = kCntlNone;
  // Leaves both walks standing on their first control, so Recount runs in the middle of them.
  controls.First(type);
  controls.FirstPopupControl();
  // Counts are taken when a control is added: parents set later need the recount.
  for (PPDXControl* c :
       {static_cast<PPDXControl*>(popup), static_cast<PPDXControl*>(hiddenPopup), static_cast<PPDXControl*>(note)})
    c->SetParent(&group);
  // Until this call the counts date from Add, when no control had a parent:
  // kDisplayVisibleWithParent would give 0 popups, not the 1 expected below.
  controls.Recount();
  PPDXControls fresh;
  for (PPDXControl* c : all) fresh.Add(c);
  for (auto filter : {kDisplayVisibleWithParent, kDisplayVisible, kDisplayWithParent, kDisplayAll}) {
    DisplayOptionsScope scope(filter);
    EXPECT_EQ(Walk(fresh), Walk(controls)) << "filter " << filter;
    EXPECT_EQ(fresh.PopupCount(), controls.PopupCount()) << "filter " << filter;
    EXPECT_EQ(fresh.BooleanCount(), controls.BooleanCount()) << "filter " << filter;
    EXPECT_EQ(fresh.RangeCount(), controls.RangeCount()) << "filter " << filter;
    EXPECT_EQ(fresh.ControlCount(), controls.ControlCount()) << "filter " << filter;
  }
  {
    DisplayOptionsScope scope(kDisplayVisibleWithParent);
    // Comparing two collections can't catch an error they share, so one number is fixed by hand:
    // both popups have a parent, but hiddenPopup is hidden, which leaves 1.
    EXPECT_EQ(1, controls.PopupCount());
  }
  // Typed walks start over: the first Next gives the second popup.
  EXPECT_EQ(hiddenPopup, controls.NextPopupControl());
}

TEST(PPDXControlsCollection, KindsCountsAndTypedWalks) {
  Owned owned;
  PPDXControls controls;
  // A null is ignored, and a special option is held without making the collection count as filled.
  controls.Add(nullptr);
  EXPECT_TRUE(controls.Empty());
  controls.Add(Special(owned, "*Huevanta"));
  EXPECT_TRUE(controls.Empty());
  controls.Add(Note(owned, "*Notes1", true));
  controls.Add(Note(owned, "*Notes2", false));
  controls.Add(Boolean(owned, "*Flag"));
  controls.Add(Range(owned, "*R"));
  Flags flags;
  auto* floatRange = owned.Keep(new PPDXFloatRangeControl("*F", nullptr, flags.list(), nullptr, 0, 0, 1, 1, 0, true));
  controls.Add(floatRange);

  DisplayOptionsScope scope(kDisplayAll);
  // Six controls went in, but ControlCount gives 3: one note, one boolean and one range. The
  // hidden note is left out even under kDisplayAll, and the special option and the float range
  // fall outside these counts.
  EXPECT_EQ(1, controls.JobNoteCount());
  EXPECT_EQ(1, controls.BooleanCount());
  EXPECT_EQ(1, controls.RangeCount());
  EXPECT_EQ(0, controls.PopupCount());
  EXPECT_EQ(3, controls.ControlCount());
  EXPECT_TRUE(controls.NoPopups());
  EXPECT_FALSE(controls.Empty());
  EXPECT_EQ(nullptr, controls.FindRangeControl("*F", true));  // a float range is no range
  EXPECT_STREQ("*R", controls.FirstRangeControl()->Keyword());
  EXPECT_EQ(nullptr, controls.NextRangeControl());
  CNTL_TYPE type = kCntlNone;
  // The general Find reports kCntlRange for the float range that FindRangeControl doesn't return,
  // so the type alone doesn't prove that a result may be cast to PPDXRangeControl.
  EXPECT_EQ(floatRange, controls.Find("*F", type, true));
  EXPECT_EQ(kCntlRange, type);

  // The special option and the notes have no parent, yet they are still counted and found under
  // the strictest filter. The last check sees that these calls left the filter as set.
  NUVPPD::Options(kDisplayVisibleWithParent);
  EXPECT_EQ(1, controls.SpecialOptionsCount());
  EXPECT_EQ(1, controls.JobNoteCount());
  EXPECT_NE(nullptr, controls.FindSpecialOption("*Huevanta", true));
  EXPECT_EQ(kDisplayVisibleWithParent, NUVPPD::Options());

  // Typed walks ignore the filter: *Notes2 is hidden and an orphan, yet comes second. Past the
  // end, Next keeps returning null and doesn't start over.
  EXPECT_STREQ("*Notes1", controls.FirstJobNote()->Keyword());
  EXPECT_STREQ("*Notes2", controls.NextJobNote()->Keyword());
  EXPECT_EQ(nullptr, controls.NextJobNote());
  EXPECT_EQ(nullptr, controls.NextJobNote());
  EXPECT_STREQ("*Flag", controls.FirstBooleanControl()->Keyword());
  EXPECT_EQ(nullptr, controls.FirstPopupControl());
  EXPECT_STREQ("*Huevanta", controls.FirstSpecialOption()->Keyword());
}

// A popup of a class of its own, claiming another kind's type: its class decides its kind.
class MislabelledPopup : public PPDXPopupControl {
 public:
  MislabelledPopup() { mType = kCntlBoolean; }
};

// A boolean of a class of its own, with its kind's type.
class DerivedBoolean : public PPDXBooleanControl {};

// Sorting by type would put the mislabelled popup into the boolean walk, and sorting by exact
// class would lose both derived objects. The walks below rule out either.
TEST(PPDXControlsCollection, KindsFollowTheClassWhateverTheType) {
  Owned owned;
  PPDXControls controls;
  auto* mislabelled = owned.Keep(new MislabelledPopup);
  auto* derived = owned.Keep(new DerivedBoolean);
  controls.Add(mislabelled);
  controls.Add(derived);
  controls.Add(Boolean(owned, "*Flag"));

  DisplayOptionsScope scope(kDisplayAll);
  EXPECT_EQ(mislabelled, controls.FirstPopupControl());
  EXPECT_EQ(nullptr, controls.NextPopupControl());
  EXPECT_EQ(derived, controls.FirstBooleanControl());
  EXPECT_STREQ("*Flag", controls.NextBooleanControl()->Keyword());
  EXPECT_EQ(nullptr, controls.NextBooleanControl());
}

TEST(PPDXControlsCollection, FindExactAndNot) {
  Owned owned;
  PPDXControls controls;
  // Both keywords contain "Duplex", so the partial find has two candidates and returns the one
  // added first. The exact find compares the whole keyword, "*NV" included, and misses.
  controls.Add(Popup(owned, "*NVDuplex"));
  controls.Add(Boolean(owned, "*NVDuplexFlag"));
  DisplayOptionsScope scope(kDisplayAll);
  CNTL_TYPE type = kCntlNone;
  EXPECT_EQ(nullptr, controls.Find("Duplex", type, true));
  EXPECT_EQ(kCntlNone, type);
  PPDXControl* found = controls.Find("Duplex", type, false);
  ASSERT_NE(nullptr, found);
  EXPECT_STREQ("*NVDuplex", found->Keyword());
  EXPECT_EQ(kCntlPopup, type);
  EXPECT_STREQ("*NVDuplexFlag", controls.Find("*NVDuplexFlag", type, true)->Keyword());
  EXPECT_EQ(kCntlBoolean, type);
  EXPECT_EQ(nullptr, controls.Find(nullptr, type, false));
  EXPECT_NE(nullptr, controls.FindPopup("Dup", false));
  EXPECT_EQ(nullptr, controls.FindPopup("Dup", true));
  EXPECT_NE(nullptr, controls.FindBoolean("Flag", false));
  EXPECT_EQ(nullptr, controls.FindJobNote("*NVDuplex", true));

  NUVPPD::Options(kDisplayVisibleWithParent);  // both are orphans: the filtered find sees none
  EXPECT_EQ(nullptr, controls.Find("*NVDuplex", type, true));
  // FindPopup returns the control that Find has just hidden: typed finds go by kind and keyword,
  // not by filter.
  EXPECT_NE(nullptr, controls.FindPopup("*NVDuplex", true));
}

TEST(PPDXControlsCollection, SaveRebuildAndRestoreEveryKind) {
  Owned owned;
  PPDXControls controls;
  // Six controls a round, the last a hidden popup, make 12. The kinds alternate, so the comparison
  // below also shows that their order survives the store.
  for (int round = 0; round < 2; ++round) {
    std::string const n = std::to_string(round);
    controls.Add(Popup(owned, ("*P" + n).c_str()));
    controls.Add(Boolean(owned, ("*B" + n).c_str()));
    controls.Add(Range(owned, ("*R" + n).c_str()));
    controls.Add(Note(owned, ("*Notes" + n).c_str()));
    controls.Add(Special(owned, ("*S" + n).c_str()));
    controls.Add(Popup(owned, ("*Q" + n).c_str(), false));
  }
  DisplayOptionsScope scope(kDisplayAll);
  Settings store;
  ASSERT_EQ(noErr, controls.Save(store));
  int32_t count = 0;
  ASSERT_EQ(noErr, store.GetInt32(5000, 5002, count));
  EXPECT_EQ(12, count);
  // Controls take consecutive ids from 5001, so 12 of them end at 5012 and 5013 stays free.
  EXPECT_TRUE(store.Exists('KyWd', 5012));
  EXPECT_FALSE(store.Exists('KyWd', 5013));

  PPDXControls rebuilt(store);
  Owned rebuiltOwned;
  std::string original, again;
  CNTL_TYPE a = kCntlNone, b = kCntlNone;
  PPDXControl* x = controls.First(a);
  // Rebuilding makes new controls, and the test must free them by handing each to Keep. The walk
  // reaches them all because kDisplayAll is in force; a filter for visible controls would pass
  // over the hidden popups. x moves in step with y, and its null check after the loop catches a
  // rebuild with too few.
  for (PPDXControl* y = rebuilt.First(b); y != nullptr; y = rebuilt.Next(b)) {
    rebuiltOwned.Keep(y);
    ASSERT_NE(nullptr, x);
    EXPECT_STREQ(x->Keyword(), y->Keyword());
    EXPECT_EQ(a, b);
    EXPECT_EQ(Emit(*x), Emit(*y));
    x = controls.Next(a);
  }
  EXPECT_EQ(nullptr, x);
  EXPECT_EQ(12u, rebuiltOwned.mControls.size());

  // Values come back through Restore.
  PPDXRangeControl* range = controls.FindRangeControl("*R0", true);
  range->SetValue(55);
  PPDXBooleanControl* flag = controls.FindBoolean("*B1", true);
  flag->SetValue(false);
  ASSERT_EQ(noErr, controls.Save(store));
  // The pointer is taken before Restore and read after it, so Restore has to change the existing
  // control, not replace it. rebuilt dates from the first save and gets 55 and false from the
  // second.
  PPDXRangeControl* rebuiltRange = rebuilt.FindRangeControl("*R0", true);
  EXPECT_EQ(noErr, rebuilt.Restore(store));
  EXPECT_EQ(55, rebuiltRange->GetValue());
  EXPECT_FALSE(rebuilt.FindBoolean("*B1", true)->IsTrue());
}

TEST(PPDXControlsCollection, RoundTripThroughTheFlattenedBlob) {
  Owned owned;
  PPDXControls controls;
  controls.Add(Popup(owned, "*PageSize"));
  controls.Add(Range(owned, "*R"));
  controls.Add(Note(owned, "*Notes1"));
  controls.FindRangeControl("*R", true)->SetValue(35);
  DisplayOptionsScope scope(kDisplayAll);
  Settings store;
  ASSERT_EQ(noErr, controls.Save(store));
  char** handle = nullptr;
  ASSERT_EQ(noErr, store.GetSettingsHandle(&handle));
  ASSERT_NE(nullptr, handle);
  // The handle is disposed before flat is read, so flat may not depend on its memory after
  // construction.
  Settings flat(handle);
  DisposeHandle(handle);
  PPDXControls rebuilt(flat);
  Owned rebuiltOwned;
  CNTL_TYPE a = kCntlNone, b = kCntlNone;
  PPDXControl* x = controls.First(a);
  for (PPDXControl* y = rebuilt.First(b); y != nullptr; y = rebuilt.Next(b), x = controls.Next(a)) {
    rebuiltOwned.Keep(y);
    ASSERT_NE(nullptr, x);
    EXPECT_EQ(Emit(*x), Emit(*y));
  }
  EXPECT_EQ(3u, rebuiltOwned.mControls.size());
}

TEST(PPDXControlsCollection, RebuildSkipsUnmarkedIdsAndBoundsTheCount) {
  Owned owned;
  PPDXControls controls;
  controls.Add(Boolean(owned, "*One"));
  controls.Add(Boolean(owned, "*Two"));
  DisplayOptionsScope scope(kDisplayAll);
  Settings store;
  ASSERT_EQ(noErr, controls.Save(store));
  // Without its 'BlnC' item id 5001 is skipped, and the rebuild goes on to *Two at 5002.
  ASSERT_EQ(noErr, store.Remove('BlnC', 5001));
  // The count is now the largest int32: the rebuild has to stop by a bound of its own rather than
  // try over two billion ids.
  ASSERT_EQ(noErr, store.AddInt32(5000, 5002, 0x7fffffff));
  PPDXControls rebuilt(store);
  Owned rebuiltOwned;
  CNTL_TYPE type = kCntlNone;
  PPDXControl* only = rebuilt.First(type);
  ASSERT_NE(nullptr, only);
  rebuiltOwned.Keep(only);
  EXPECT_STREQ("*Two", only->Keyword());
  EXPECT_EQ(nullptr, rebuilt.Next(type));
  EXPECT_FALSE(rebuilt.RebuiltWhole());

  Settings empty;
  PPDXControls none(empty);
  EXPECT_EQ(nullptr, none.First(type));
  EXPECT_EQ(noErr, none.Restore(empty));
}

TEST(PPDXShortcuts, WalkFindSaveAndRebuild) {
  Owned owned;
  PPDXControls controls;
  PPDXPopupControl* pageSize = Popup(owned, "*PageSize");
  PPDXPopupControl* pageSizeLong = Popup(owned, "*PageSizeExtra");
  PPDXBooleanControl* flag = Boolean(owned, "*Flag");
  for (PPDXControl* c : std::initializer_list<PPDXControl*>{pageSizeLong, pageSize, flag}) {
    controls.Add(c);
  }
  PointerList list;
  list.PushBack(pageSizeLong);
  list.PushBack(nullptr);
  list.PushBack(flag);
  list.PushBack(pageSize);
  // Count reports all 4 entries, the null and the boolean included, while First and Next give the
  // two popups. *PageSizeExtra stands before *PageSize, so PageSize has to compare the whole
  // keyword.
  PPDXShortcuts shortcuts(list);
  EXPECT_EQ(4, shortcuts.Count());
  EXPECT_EQ(pageSizeLong, shortcuts.First());
  EXPECT_EQ(pageSize, shortcuts.Next());
  EXPECT_EQ(nullptr, shortcuts.Next());
  EXPECT_EQ(nullptr, shortcuts.Next());
  EXPECT_EQ(pageSize, shortcuts.PageSize());
  EXPECT_EQ(pageSizeLong, shortcuts.Find("Extra", false));
  EXPECT_EQ(nullptr, shortcuts.InputSlot());
  EXPECT_EQ(nullptr, shortcuts.Huevanta());
  EXPECT_EQ(nullptr, shortcuts.MediaSource());
  EXPECT_EQ(nullptr, shortcuts.Find(nullptr, true));

  DisplayOptionsScope scope(kDisplayAll);
  Settings store;
  ASSERT_EQ(noErr, shortcuts.Save(store));
  int32_t count = 0;
  ASSERT_EQ(noErr, store.GetInt32('StCt', 6000, count));
  EXPECT_EQ(4, count);
  // The stored count is 4, but entries are written for the two popups alone, so the ids end at
  // 6002.
  EXPECT_TRUE(store.Exists('StCt', 6002));
  EXPECT_FALSE(store.Exists('StCt', 6003));

  // Saved shortcuts are matched to the controls of the given collection: the rebuilt list returns
  // the same pointers, not new popups. Its Count is 2, as the null and the boolean have no
  // entries. Without a collection there is nothing to match, and the list is empty.
  PPDXShortcuts rebuilt(store, &controls);
  EXPECT_EQ(2, rebuilt.Count());
  EXPECT_EQ(pageSizeLong, rebuilt.First());
  EXPECT_EQ(pageSize, rebuilt.PageSize());

  PPDXShortcuts withoutControls(store, nullptr);
  EXPECT_TRUE(withoutControls.Empty());
  ASSERT_EQ(noErr, store.AddInt32('StCt', 6000, 0x7fffffff));
  PPDXShortcuts damaged(store, &controls);
  EXPECT_EQ(2, damaged.Count());
}

// One named look-up of the shortcuts, as a method and as its flat function, and the keyword it finds.
struct NamedShortcut {
  char const* name;
  PPDXPopupControl* (PPDXShortcuts::*method)();
  PPDXPopupControl* (*flat)(PPDXShortcuts*);
  char const* keyword;  // null: no PPD keyword, so it finds nothing
};

class ShortcutLookUp : public ::testing::TestWithParam<NamedShortcut> {};

TEST_P(ShortcutLookUp, FindsThePopupOfExactlyItsKeyword) {
  // Each named keyword comes after look-alikes that a match by part or without case would take first.
  char const* const keywords[] = {"*PageSizeExtra",
                                  "*pagesize",
                                  "*PageSize",
                                  "*InputSlotTray",
                                  "*inputslot",
                                  "*InputSlot",
                                  "*Duplex",
                                  "*NVDuplexMode",
                                  "*nvduplex",
                                  "*NVDuplex",
                                  "*NV_PAPER_ORIENTATIONS",
                                  "*NV_Paper_Orientation",
                                  "*NV_PAPER_ORIENTATION",
                                  "*Huevanta",
                                  "*MediaSource"};
  Owned owned;
  PointerList list;
  std::map<std::string, PPDXPopupControl*> popups;
  for (char const* keyword : keywords) {
    popups[keyword] = Popup(owned, keyword);
    list.PushBack(popups[keyword]);
  }
  PPDXShortcuts shortcuts(list);
  NamedShortcut const& row = GetParam();
  // at() throws for a keyword missing from the list, so a mistyped row fails instead of expecting
  // null. For Huevanta and MediaSource null is expected although popups with the keywords
  // *Huevanta and *MediaSource are in the list.
  PPDXPopupControl* const expected = row.keyword != nullptr ? popups.at(row.keyword) : nullptr;
  EXPECT_EQ((shortcuts.*row.method)(), expected);
  EXPECT_EQ(row.flat(&shortcuts), expected);
  EXPECT_EQ(row.flat(nullptr), nullptr);
}

// The lambda names each case after its name field; googletest needs those names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Named, ShortcutLookUp,
    ::testing::Values(NamedShortcut{"PageSize", &PPDXShortcuts::PageSize, &GetPageSizeShortcut, "*PageSize"},
                      NamedShortcut{"InputSlot", &PPDXShortcuts::InputSlot, &GetInputSlotShortcut, "*InputSlot"},
                      NamedShortcut{"Duplex", &PPDXShortcuts::Duplex, &GetDuplexShortcut, "*NVDuplex"},
                      NamedShortcut{"Orientation", &PPDXShortcuts::Orientation, &GetOrientationShortcut,
                                    "*NV_PAPER_ORIENTATION"},
                      NamedShortcut{"Huevanta", &PPDXShortcuts::Huevanta, &GetHuevantaShortcut, nullptr},
                      NamedShortcut{"MediaSource", &PPDXShortcuts::MediaSource, &GetMediaSourceShortcut, nullptr}),
    [](::testing::TestParamInfo<NamedShortcut> const& info) { return std::string(info.param.name); });

}  // namespace
