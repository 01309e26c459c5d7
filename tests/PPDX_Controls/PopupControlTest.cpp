// Popup controls: selection rules, PostScript, local names, save, rebuild, restore and Rebuild.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "ControlTestSupport.h"
#include "PPDXPopupControl.h"
#include "Settings.h"
#include "SettingsStrings.h"

using namespace ctltest;

namespace {

// A fixed code for each keyword lets a test tell from the PostScript alone which item was written:
// "Two" gives "/Two set" and a newline.
std::string CodeOf(std::string const& keyword) { return "/" + keyword + " set\n"; }

// A null keyword makes an item with no keyword, no code bytes and the name "Nameless". Both code
// and name end with each pass of the loop, so an item can't rely on the buffers it was made from.
PointerList Items(std::initializer_list<char const*> keywords) {
  PointerList items;
  for (char const* keyword : keywords) {
    std::string const code = keyword ? CodeOf(keyword) : std::string();
    auto name = CF(keyword ? keyword : "Nameless");
    items.PushBack(new _PopupItem(keyword, name.get(), reinterpret_cast<unsigned char const*>(code.data()),
                                  static_cast<long>(code.size())));
  }
  return items;
}

// The flags and the item list are locals, gone when the popup is returned. A null defaultKeyword
// means no default at all, which the control sees as a null CString pointer and not as an empty
// string.
std::unique_ptr<PPDXPopupControl> MakePopup(std::initializer_list<char const*> keywords, char const* defaultKeyword,
                                            bool multiple = false) {
  Flags flags;
  PointerList items = Items(keywords);
  return std::make_unique<PPDXPopupControl>("*InputSlot", CF("Paper Source").get(), flags.list(), true, multiple, items,
                                            defaultKeyword ? new CString(defaultKeyword) : nullptr);
}

// Collects the selection flags themselves, which can differ from both GetValue and the item whose
// PostScript is written. Each keyword is followed by a space, so expected texts end in one ("One
// Three "), and a selected item without a keyword shows as "?". FirstItem and NextItem take no
// position, so the popup keeps the place of the walk; don't nest two walks over one popup.
std::string SelectedKeywords(PPDXPopupControl& popup) {
  std::string selected;
  for (_PopupItem* item = popup.FirstItem(); item != nullptr; item = popup.NextItem()) {
    if (item->selected) selected += std::string(item->Keyword() ? item->Keyword() : "?") + " ";
  }
  return selected;
}

TEST(PPDXPopupControl, PickOneDefaultValueAndPostScript) {
  auto popup = MakePopup({"One", "Two", "Three"}, "Two");
  EXPECT_EQ(kCntlPopup, popup->Type());
  // Values are positions counted from 1, so the default "Two" is 2, and 0 means that nothing is
  // selected.
  EXPECT_EQ(2, popup->GetValue());
  EXPECT_EQ(2, popup->DefaultValue());
  EXPECT_EQ(Block("*InputSlot", "Two", CodeOf("Two")), Emit(*popup));

  popup->SetValue(3);
  EXPECT_EQ(3, popup->GetValue());
  // Value 0 clears the selection but not the current item. GetValue answers 0, while Emit still
  // writes "Three", the last item chosen.
  popup->SetValue(0);
  EXPECT_EQ(0, popup->GetValue());
  EXPECT_EQ(Block("*InputSlot", "Three", CodeOf("Three")), Emit(*popup));
  // 4 lies past the three items: nothing is selected, and no neighbouring item is taken instead.
  popup->SetValue(4);
  EXPECT_EQ("", SelectedKeywords(*popup));

  // The result says whether the keyword was found, not whether anything is selected now.
  // Deselecting "Three" succeeds and leaves it as the current item, so its code is still written.
  EXPECT_TRUE(popup->SetKeywordSelect("Three", false));
  EXPECT_EQ("", SelectedKeywords(*popup));
  EXPECT_EQ(Block("*InputSlot", "Three", CodeOf("Three")), Emit(*popup));

  EXPECT_TRUE(popup->SetKeywordSelect("One", true));
  EXPECT_EQ("One ", SelectedKeywords(*popup));
  // In a pick-one popup the old choice goes even when the new keyword is unknown: "One" was
  // selected before this call and nothing is after it.
  EXPECT_FALSE(popup->SetKeywordSelect("Nine", true));
  EXPECT_EQ("", SelectedKeywords(*popup));
  EXPECT_FALSE(popup->SetKeywordSelect(nullptr, true));

  popup->ResetToDefaultValue();
  EXPECT_EQ(2, popup->GetValue());
}

TEST(PPDXPopupControl, PickManySelectionRules) {
  // With no default nothing is selected or current at first, so the value is 0 and no PostScript
  // is written.
  auto popup = MakePopup({"One", "Two", "Three"}, nullptr, true);
  EXPECT_TRUE(popup->CanSelectMultipleItems());
  EXPECT_EQ(0, popup->GetValue());
  EXPECT_EQ("", Emit(*popup));
  EXPECT_TRUE(popup->SetKeywordSelect("One", true));
  EXPECT_TRUE(popup->SetKeywordSelect("Three", true));
  EXPECT_EQ("One Three ", SelectedKeywords(*popup));
  EXPECT_TRUE(popup->IsKeywordSelected("Three"));
  EXPECT_FALSE(popup->IsKeywordSelected("Two"));
  // With several items selected the two answers part: GetValue gives the first selected position,
  // 1 for "One", and the PostScript comes from the item chosen last, "Three".
  EXPECT_EQ(1, popup->GetValue());
  EXPECT_EQ(Block("*InputSlot", "Three", CodeOf("Three")), Emit(*popup));
  // Unlike in a pick-one popup, an unknown keyword leaves the selection as it was.
  EXPECT_FALSE(popup->SetKeywordSelect("Nine", true));
  EXPECT_EQ("One Three ", SelectedKeywords(*popup));
  // SetValue replaces the whole selection even when several items may be selected; only
  // SetKeywordSelect adds to it.
  popup->SetValue(2);
  EXPECT_EQ("Two ", SelectedKeywords(*popup));
  // Without a default keyword the default value is 0, so a reset deselects every item.
  EXPECT_EQ(0, popup->DefaultValue());
  popup->ResetToDefaultValue();
  EXPECT_EQ("", SelectedKeywords(*popup));
}

TEST(PPDXPopupControl, ItemsWithoutKeywordAndLocalNames) {
  // The middle item has no keyword, and "One" stands at positions 1 and 3, so look-ups meet both a
  // null and a duplicate.
  auto popup = MakePopup({"One", nullptr, "One"}, nullptr);
  // A null keyword matches nothing, not even the item that has none itself.
  EXPECT_FALSE(popup->IsKeywordSelected(nullptr));
  EXPECT_FALSE(popup->SetKeywordSelect(nullptr, true));
  EXPECT_EQ(0, popup->GetKeywordPSData(nullptr, nullptr));
  popup->SetValue(2);  // the current item has no keyword: nothing to write
  EXPECT_EQ("", Emit(*popup));

  char const* name = popup->GetKeywordLocalName("One");
  ASSERT_NE(nullptr, name);
  EXPECT_STREQ("One", name);
  popup->GetKeywordLocalName("One");
  EXPECT_STREQ("One", name);  // still valid after another look-up
  EXPECT_EQ(nullptr, popup->GetKeywordLocalName("Nine"));
  EXPECT_EQ(nullptr, popup->GetKeywordLocalName(nullptr));
  EXPECT_EQ("One", Text(popup->GetKeywordCFLocalName("One")));
  EXPECT_EQ(nullptr, popup->GetKeywordCFLocalName("Nine"));
}

TEST(PPDXPopupControl, CurrentValueAsText) {
  auto popup = MakePopup({"One", "Two"}, nullptr);
  // No choice gives a null string, which callers have to tell apart from an empty one.
  EXPECT_EQ(nullptr, popup->GetCurrentControlValueString());
  popup->SetCurrentControlWithCFString(CF("Two").get());
  EXPECT_EQ(2, popup->GetValue());
  CFRef<CFStringRef> text = CFRef<CFStringRef>::Adopt(popup->GetCurrentControlValueString());
  EXPECT_EQ("Two", Text(text.get()));
  // Matching respects case. "two" is no item here, and a text that matches nothing leaves the
  // value at 2.
  popup->SetCurrentControlWithCFString(CF("two").get());
  EXPECT_EQ(2, popup->GetValue());
}

TEST(PPDXPopupControl, SaveRebuildKeepsItemsAndSelection) {
  auto popup = MakePopup({"One", "Two", "Three"}, "Two");
  // The choice (3) is moved off the default (2), so that the rebuilt popup can't pass by simply
  // selecting its default.
  popup->SetValue(3);
  Settings store;
  ASSERT_EQ(noErr, popup->Save(store, 5004));
  int32_t count = 0;
  ASSERT_EQ(noErr, store.GetInt32('PCIC', 5004, count));
  EXPECT_EQ(3, count);
  // Per-item data is stored under the control's id times 100 plus the item's index from 0. Control
  // 5004 with three items uses 500400 to 500402, so 500403 must not exist. The count is kept under
  // the control's own id.
  EXPECT_TRUE(store.Exists('PCIK', 500400));
  EXPECT_TRUE(store.Exists('PCIS', 500402));
  EXPECT_FALSE(store.Exists('PCIK', 500403));

  PPDXPopupControl rebuilt(store, 5004);
  EXPECT_EQ(3, rebuilt.ItemCount());
  EXPECT_FALSE(rebuilt.CanSelectMultipleItems());
  EXPECT_STREQ("Two", rebuilt.GetDefaultKeyword());
  EXPECT_EQ(3, rebuilt.GetValue());
  EXPECT_STREQ("Paper Source", rebuilt.UserName());
  EXPECT_STREQ("Three", rebuilt.GetKeywordLocalName("Three"));
  EXPECT_EQ(Emit(*popup), Emit(rebuilt));
}

TEST(PPDXPopupControl, AnItemsNameIsReadAsTextWhenItsUTF16FormIsMissing) {
  // In the table the Mac Roman text is split before its final "e", because a hex escape takes
  // every hex digit that follows: "\xA7e" in one literal would be read as a single, longer escape.
  struct Case {
    char const* name;
    char const* utf16;  // the name's UTF-16 form ('PCFN') from this text, none when null
    char const* text;   // the name as text in the system encoding ('PCIN'), none when null
    char const* shown;  // the item's name, as UTF-8
  } const cases[] = {
      {"the UTF-16 form", "Bac à feuilles", nullptr, "Bac à feuilles"},
      {"the UTF-16 form before the text", "Bac à feuilles",
       "Gr\x9A\xA7"
       "e",
       "Bac à feuilles"},
      {"the text, in Mac Roman", nullptr,
       "Gr\x9A\xA7"
       "e",
       "Größe"},
      {"neither", nullptr, nullptr, kNoString},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    auto popup = MakePopup({"One", "Two"}, "One");
    Settings store;
    ASSERT_EQ(noErr, popup->Save(store, 5001));
    // 500101 is index 1 of control 5001, the item "Two". Save must leave no text form of the name
    // beside this one, or the "neither" case would still find a name.
    ASSERT_EQ(noErr, store.Remove('PCFN', 500101));
    if (c.utf16 != nullptr) {
      long length = 0;
      std::unique_ptr<uint8_t[]> external(CFStringToExternal(Str(c.utf16).get(), &length));
      ASSERT_EQ(noErr, store.Add('PCFN', 500101, external.get(), length));
    }
    if (c.text != nullptr) {
      // The length leaves out the terminating NUL, so the reader has to go by the item's size.
      ASSERT_EQ(noErr, store.Add('PCIN', 500101, c.text, static_cast<long>(std::strlen(c.text))));
    }
    PPDXPopupControl rebuilt(store, 5001);
    EXPECT_EQ(Text(rebuilt.GetKeywordCFLocalName("Two")), c.shown);
    EXPECT_EQ(Text(rebuilt.GetKeywordCFLocalName("One")), "One");  // its neighbour keeps its own
  }
}

TEST(PPDXPopupControl, StoredPickOneWithTwoSelectionsKeepsTheLast) {
  auto popup = MakePopup({"One", "Two", "Three"}, nullptr);
  Settings store;
  ASSERT_EQ(noErr, popup->Save(store, 5001));
  // The popup was saved with nothing selected; these calls overwrite the flags of the first and
  // third items, a state that a pick-one popup can't reach through its own methods. On rebuilding,
  // the later flag wins.
  ASSERT_EQ(noErr, store.AddInt32('PCIS', 500100, 1));
  ASSERT_EQ(noErr, store.AddInt32('PCIS', 500102, 1));
  PPDXPopupControl rebuilt(store, 5001);
  EXPECT_EQ("Three ", SelectedKeywords(rebuilt));
}

TEST(PPDXPopupControl, RestoreReadsSelectionAndStopsAtAMissingItem) {
  auto popup = MakePopup({"One", "Two", "Three"}, "One");
  popup->SetValue(2);
  Settings store;
  ASSERT_EQ(noErr, popup->Save(store, 5001));
  // Moves the popup away from the stored choice, so that the 2 below can only come from the store.
  popup->SetValue(3);
  EXPECT_EQ(noErr, popup->Restore(store, 5001));
  EXPECT_EQ(2, popup->GetValue());
  // The restored choice is current too: its PostScript is written.
  EXPECT_EQ(Block("*InputSlot", "Two", CodeOf("Two")), Emit(*popup));

  popup->SetValue(3);
  // Only the middle flag goes. Restore then reports the missing item, and the choice made just
  // before, 3, must survive although the first item's flag could still be read.
  ASSERT_EQ(noErr, store.Remove('PCIS', 500101));
  EXPECT_EQ(Settings::kItemNotFound, popup->Restore(store, 5001));
  EXPECT_EQ(3, popup->GetValue());

  // An item of another size leaves that flag; the others are still read.
  ASSERT_EQ(noErr, store.Add('PCIS', 500101, "\1", 1));
  // "Two" is selected first because its one-byte flag will be passed over and has to keep that
  // state. The flags of "One" and "Three" are read as unselected, which leaves "Two" alone.
  popup->SetValue(2);
  EXPECT_EQ(noErr, popup->Restore(store, 5001));
  EXPECT_EQ("Two ", SelectedKeywords(*popup));

  // The store still holds three items under 5001, but Restore goes by the popup's own items. With
  // none to look up, nothing can be missing.
  auto empty = MakePopup({}, nullptr);
  EXPECT_EQ(noErr, empty->Restore(store, 5001));
}

// The limit follows from the id scheme: a control has room for 100 indexes. An item at index 100
// of control 5001 would get id 500200, which is the first item of control 5002.
TEST(PPDXPopupControl, TooManyItemsRefuseToSave) {
  Flags flags;
  PointerList items;
  for (int i = 0; i < 101; ++i) {
    std::string const keyword = "K" + std::to_string(i);
    items.PushBack(new _PopupItem(keyword.c_str(), nullptr, nullptr, 0));
  }
  PPDXPopupControl big("*Big", nullptr, flags.list(), true, false, items, nullptr);
  Settings store;
  EXPECT_NE(noErr, big.Save(store, 5001));
  // The refusal comes before anything is written, so a popup that is too large leaves no partial
  // record behind.
  EXPECT_EQ(0u, store.Count());

  // Exactly 100 items, indexes 0 to 99, still fit. They all share the keyword "K", so duplicates
  // are no reason to refuse.
  PointerList hundred;
  for (int i = 0; i < 100; ++i) hundred.PushBack(new _PopupItem("K", nullptr, nullptr, 0));
  PPDXPopupControl fits("*Fits", nullptr, flags.list(), true, false, hundred, nullptr);
  EXPECT_EQ(noErr, fits.Save(store, 5002));
}

TEST(PPDXPopupControl, RebuildFromDamagedStoreIsBounded) {
  auto popup = MakePopup({"One"}, "One");
  Settings store;
  ASSERT_EQ(noErr, popup->Save(store, 5001));
  // The stored count claims over two thousand million items where one exists. The rebuilt popup
  // may hold no more items than the store has entries, so the count alone can't drive the size of
  // an allocation or a loop.
  ASSERT_EQ(noErr, store.AddInt32('PCIC', 5001, 0x7fffffff));
  PPDXPopupControl rebuilt(store, 5001);
  EXPECT_LE(rebuilt.ItemCount(), static_cast<long>(store.Count()));
  EXPECT_EQ(1, rebuilt.GetValue());
  EXPECT_FALSE(rebuilt.StoredItemsWhole());
}

TEST(PPDXPopupControl, RebuiltItemsAreWholeOnlyWithEverySelectionFlag) {
  struct Case {
    char const* name;
    // A plain function pointer is enough because the lambdas capture nothing. An ASSERT that fails
    // inside one leaves only that lambda, and the test body goes on.
    void (*damage)(Settings&);
    bool whole;
  };
  Case const cases[] = {
      {"as saved", [](Settings&) {}, true},
      {"a flag of another size", [](Settings& store) { ASSERT_EQ(noErr, store.Add('PCIS', 500101, "\1", 1)); }, true},
      {"a flag missing", [](Settings& store) { ASSERT_EQ(noErr, store.Remove('PCIS', 500101)); }, false},
      {"a flag beyond the count", [](Settings& store) { ASSERT_EQ(noErr, store.AddInt32('PCIS', 500103, 0)); }, false},
  };
  for (Case const& c : cases) {
    auto popup = MakePopup({"One", "Two", "Three"}, "One");
    Settings store;
    ASSERT_EQ(noErr, popup->Save(store, 5001));
    c.damage(store);
    PPDXPopupControl rebuilt(store, 5001);
    // What counts is that there is exactly one flag for each item, not that each can be read: a
    // flag of the wrong size still passes, while a missing one or an extra one at index 3 does
    // not.
    EXPECT_EQ(c.whole, rebuilt.StoredItemsWhole()) << c.name;
    EXPECT_EQ(3, rebuilt.ItemCount()) << c.name;
    // The damage touches the flag of "Two" or one past the end, so the selected "One" and its
    // PostScript stay the same in each case.
    EXPECT_EQ(Emit(*popup), Emit(rebuilt)) << c.name;
  }
}

TEST(PPDXPopupControl, StoredKeywordAndCodeBytesSurviveARebuild) {
  // A keyword holding a NUL compares as its text before the NUL, yet is saved again whole; an
  // empty code item gives no code.
  auto popup = MakePopup({"One"}, "One");
  Settings store;
  ASSERT_EQ(noErr, popup->Save(store, 5001));
  // The eight bytes are "One", a NUL and "tail". The length is given outright because strlen would
  // stop at 3.
  ASSERT_EQ(noErr, store.Add('PCIK', 500100, "One\0tail", 8));
  ASSERT_EQ(noErr, store.Add('PCIP', 500100, "", 0));
  PPDXPopupControl rebuilt(store, 5001);
  ASSERT_EQ(1, rebuilt.ItemCount());
  EXPECT_STREQ("One", rebuilt.FirstItem()->Keyword());
  EXPECT_EQ(nullptr, rebuilt.FirstItem()->Code());
  EXPECT_EQ(1, rebuilt.GetValue());
  Settings again;
  ASSERT_EQ(noErr, rebuilt.Save(again, 5001));
  char keyword[16] = {};
  // The size goes in as the room in the buffer, 16, and comes back as the bytes read, 8; the
  // comparison below depends on the second meaning.
  long size = sizeof keyword;
  ASSERT_EQ(noErr, again.Get('PCIK', 500100, keyword, size, false));
  EXPECT_EQ(std::string("One\0tail", 8), std::string(keyword, static_cast<size_t>(size)));
  // An item without code saves no code entry, so the empty one is not carried over.
  EXPECT_FALSE(again.Exists('PCIP', 500100));
}

TEST(PPDXPopupControl, ItemKeywordAndCodeAreReplacedApart) {
  std::string const code = CodeOf("A");
  _PopupItem item("A", nullptr, reinterpret_cast<unsigned char const*>(code.data()), static_cast<long>(code.size()));
  // The new keyword is far longer than the old one, so it can't fit in the same place; the code
  // must come through the move unchanged.
  item.SetKeyword("A much longer keyword than before");
  EXPECT_STREQ("A much longer keyword than before", item.Keyword());
  EXPECT_EQ(code, std::string(reinterpret_cast<char const*>(item.Code()), static_cast<size_t>(item.CodeLength())));
  // The source points into the item's own code, so the new bytes have to be taken before the old
  // ones are released or overwritten.
  item.SetCode(item.Code() + 1, item.CodeLength() - 1);  // from its own bytes
  EXPECT_EQ(code.substr(1),
            std::string(reinterpret_cast<char const*>(item.Code()), static_cast<size_t>(item.CodeLength())));
  item.SetKeyword(nullptr);
  EXPECT_EQ(nullptr, item.Keyword());
  // An item without a keyword is not the same as one with an empty keyword, so "" must not match
  // it.
  EXPECT_FALSE(item.HasKeyword(""));
  EXPECT_EQ(code.substr(1),
            std::string(reinterpret_cast<char const*>(item.Code()), static_cast<size_t>(item.CodeLength())));
  item.SetCode(nullptr, 0);
  EXPECT_EQ(nullptr, item.Code());
  EXPECT_EQ(0, item.CodeLength());
}

TEST(PPDXPopupControl, RebuiltItemChangedAloneLeavesItsNeighboursWhole) {
  auto popup = MakePopup({"One", "Two", "Three"}, "One");
  Settings store;
  ASSERT_EQ(noErr, popup->Save(store, 5001));
  PPDXPopupControl rebuilt(store, 5001);
  ASSERT_EQ(3, rebuilt.ItemCount());
  // The three pointers are taken in one walk and used after it ends, so changing one item must not
  // move or replace the item objects.
  _PopupItem* const one = rebuilt.FirstItem();
  _PopupItem* const two = rebuilt.NextItem();
  _PopupItem* const three = rebuilt.NextItem();
  auto codeOf = [](_PopupItem const* item) {
    return std::string(reinterpret_cast<char const*>(item->Code()), static_cast<size_t>(item->CodeLength()));
  };
  // Longer than the stored "Two", so writing it in place would run over bytes that belong to other
  // items.
  two->SetKeyword("A keyword longer than the bytes it was read with");
  two->SetCode(two->Code() + 1, two->CodeLength() - 1);  // from the bytes it shares with the others
  EXPECT_STREQ("A keyword longer than the bytes it was read with", two->Keyword());
  EXPECT_EQ(CodeOf("Two").substr(1), codeOf(two));
  // Both pairs deduce to the same type, with the keyword as a plain char pointer, which the braced
  // list needs to have a single element type.
  for (auto [item, keyword] : {std::pair{one, "One"}, std::pair{three, "Three"}}) {
    EXPECT_STREQ(keyword, item->Keyword());
    EXPECT_EQ(CodeOf(keyword), codeOf(item));
  }
}

TEST(PPDXPopupControl, ItemsAppendedToARebuiltPopupFollowTheStoredOnes) {
  auto popup = MakePopup({"One", "Two"}, "One");
  Settings store;
  ASSERT_EQ(noErr, popup->Save(store, 5001));
  PPDXPopupControl rebuilt(store, 5001);
  std::string const code = CodeOf("Three");
  rebuilt.AppendPopupItem(new _PopupItem(
      "Three", CF("Three").get(), reinterpret_cast<unsigned char const*>(code.data()), static_cast<long>(code.size())));
  ASSERT_EQ(3, rebuilt.ItemCount());
  std::string walked;
  // Each item here has a keyword, so the pointer can be appended without a null check.
  for (_PopupItem* item = rebuilt.FirstItem(); item != nullptr; item = rebuilt.NextItem()) walked += item->Keyword();
  EXPECT_EQ("OneTwoThree", walked);
  rebuilt.SetValue(3);
  EXPECT_EQ("Three ", SelectedKeywords(rebuilt));
  EXPECT_EQ(3, rebuilt.GetValue());
  EXPECT_STREQ("Three", rebuilt.GetKeywordLocalName("Three"));

  // Saved again, the appended item takes the place after the stored ones.
  Settings again;
  ASSERT_EQ(noErr, rebuilt.Save(again, 5001));
  PPDXPopupControl second(again, 5001);
  EXPECT_EQ(3, second.ItemCount());
  EXPECT_EQ("Three ", SelectedKeywords(second));
  // The stored items and the appended one must come out of the second store alike, with "Three"
  // still the current item as well as the selected one.
  EXPECT_EQ(Emit(rebuilt), Emit(second));

  // Rebuilt from new items, stored and appended ones alike are replaced.
  PointerList items = Items({"Two", "Four"});
  EXPECT_TRUE(rebuilt.Rebuild("Mode", items, nullptr));
  EXPECT_EQ(2, rebuilt.ItemCount());
  EXPECT_STREQ("Four", rebuilt.GetKeywordLocalName("Four"));
}

TEST(PPDXPopupControl, RebuildKeepsTheCurrentChoiceWhenOffered) {
  struct Case {
    // Each list refers to an array that lives as long as the table, because the table is
    // initialised in place. Copying a Case copies the reference and not the keywords.
    std::initializer_list<char const*> items;
    char const* defaultKeyword;
    std::string selected;
    bool hasCurrent;
  } const cases[] = {
      {{"Auto", "Off"}, "Off", "Auto ", true},
      {{"On", "Off"}, "Off", "Off ", true},
      {{"On", "Standby"}, "Off", "", false},
  };
  for (auto const& c : cases) {
    // Every case starts with "Auto" chosen. It is kept where the new items offer it, even against
    // the new default "Off"; otherwise the default is taken; and where that is not offered either,
    // nothing is selected and no PostScript is written.
    auto popup = MakePopup({"Auto", "Manual"}, "Auto");
    PointerList items = Items(c.items);
    EXPECT_TRUE(popup->Rebuild("Mode", items, c.defaultKeyword ? new CString(c.defaultKeyword) : nullptr));
    EXPECT_EQ(c.selected, SelectedKeywords(*popup));
    EXPECT_EQ(c.hasCurrent, Emit(*popup).size() > 0);
    EXPECT_STREQ("Mode", popup->UserName());
  }
}

// A popup left without a choice (made without a default, or stored after a reply that gave it no values)
// takes the new items and chooses the new default, as a popup made from them would.
TEST(PPDXPopupControl, RebuildOfAPopupWithoutAChoiceTakesTheNewItemsAndDefault) {
  struct Case {
    char const* name;
    std::initializer_list<char const*> before;
    char const* defaultBefore;
    bool stored;  // rebuilt from a store, as the next dialog finds it
    std::initializer_list<char const*> items;
    char const* defaultKeyword;
    std::string selected;
  } const cases[] = {
      {"made without a default", {"One", "Two"}, nullptr, false, {"Three", "Four"}, "Four", "Four "},
      {"stored without items", {}, "Adobe", true, {"Srgb", "Adobe", "Wide"}, "Adobe", "Adobe "},
      {"no new default", {"One", "Two"}, nullptr, false, {"Three"}, nullptr, ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto popup = MakePopup(c.before, c.defaultBefore);
    if (c.stored) {
      Settings store;
      ASSERT_EQ(noErr, popup->Save(store, 5002));
      // The store ends with this block, while the popup read from it is used further on.
      popup = std::make_unique<PPDXPopupControl>(store, 5002);
    }
    // Makes sure the starting point is right: the stored popup does have a default, "Adobe", but
    // no item to match it, so it has no choice either.
    ASSERT_EQ(nullptr, CFRef<CFStringRef>::Adopt(popup->GetCurrentControlValueString()).get());
    PointerList items = Items(c.items);
    EXPECT_TRUE(popup->Rebuild("Mode", items, c.defaultKeyword ? new CString(c.defaultKeyword) : nullptr));
    EXPECT_EQ(static_cast<long>(c.items.size()), popup->ItemCount());
    EXPECT_EQ(c.selected, SelectedKeywords(*popup));
    if (c.defaultKeyword) {
      EXPECT_STREQ(c.defaultKeyword, popup->GetDefaultKeyword());
      EXPECT_EQ(Block("*InputSlot", c.defaultKeyword, CodeOf(c.defaultKeyword)), Emit(*popup));
    } else {
      // Without a new default the popup doesn't fall back on the first item: "Three" is offered
      // and stays unselected.
      EXPECT_EQ(nullptr, popup->GetDefaultKeyword());
      EXPECT_EQ("", Emit(*popup));
    }
    EXPECT_STREQ("Mode", popup->UserName());
  }
}

}  // namespace
