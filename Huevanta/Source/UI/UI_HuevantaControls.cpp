// UI_HuevantaControls: lays the pane item list out in its slots and commits the user's clicks into the items.
#include "UI_HuevantaControls.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ControlUtils.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "PPDMenuUtils.h"
#include "PPDXBooleanControl.h"
#include "PPDXPopupControl.h"

namespace {

// Works out as 109 - 103 + 1 = 7. FindBooleanItem stops after that many items, so it looks no
// further than the ones that can have been given a slot.
constexpr int kSlotCount = UI_HuevantaControls::kLastSlot - UI_HuevantaControls::kFirstSlot + 1;
// Slot titles are the option's name and ": " in a buffer of this size; a longer name is cut.
constexpr std::size_t kTitleBytes = 256;

// A number the window lacks gives null. The layout loops then skip that item, but the item still
// uses up its slot.
ControlRef FindControl(WindowRef window, SInt32 number) {
  ControlID const id = {UI_HuevantaControls::kSlotSignature, number};
  ControlRef control = nullptr;
  if (GetControlByID(window, &id, &control) != noErr) return nullptr;
  return control;
}

// Grows `bounds` in place. It has to run after AdjustSubControl, so that the control counts where
// it ends up and not where the NIB had it.
void AddBounds(ControlRef control, Rect& bounds) {
  Rect controlBounds;
  GetControlBounds(control, &controlBounds);
  UnionRect(&bounds, &controlBounds, &bounds);
}

}  // namespace

// Reads back the pointer that MergeEmbedUI and RefreshUIControls store as an integer. The result
// means something for items that have been through one of them.
ControlRef ItemControl(HuevantaItem const* item) {
  if (item == nullptr) return nullptr;
  return reinterpret_cast<ControlRef>(item->GetRefCon(0));
}

UI_HuevantaControls::UI_HuevantaControls(HuevantaPaneItemList* list) : mList(list) {}

// Asked again on each use, because the list is borrowed and its validity can change between calls.
// An invalid list counts as no list.
HuevantaPaneItemList* UI_HuevantaControls::UsableList() const {
  return mList != nullptr && mList->isValid() ? mList : nullptr;
}

// Moves a control from NIB window coordinates to the pane's while keeping the NIB's layout as one
// centred block. With a pane 400 wide starting at 20 and a NIB 300 wide, dx is 50, so a control
// whose left edge was 10 lands at 80. `dy` shifts it further down.
void UI_HuevantaControls::AdjustSubControl(Rect const& nibBounds, Rect const& paneBounds, ControlRef control, int dy) {
  if (control == nullptr) return;
  int dx = ((paneBounds.right - paneBounds.left) - (nibBounds.right - nibBounds.left)) / 2;
  int dv = ((paneBounds.bottom - paneBounds.top) - (nibBounds.bottom - nibBounds.top)) / 2;
  // A NIB larger than the pane would give a negative margin and push controls out at the top left.
  // At 0 the layout starts at the pane's corner instead.
  if (dx < 0) dx = 0;
  if (dv < 0) dv = 0;
  Rect bounds;
  GetControlBounds(control, &bounds);
  OffsetRect(&bounds, static_cast<short>(paneBounds.left + dx), static_cast<short>(paneBounds.top + dv + dy));
  SetControlBounds(control, &bounds);
}

// False means nothing was touched. True doesn't promise that any control was placed: items without
// a matching control are passed over. `bounds` is extended and not reset, so the caller must set
// it beforehand.
bool UI_HuevantaControls::MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& bounds) {
  HuevantaPaneItemList* list = UsableList();
  if (list == nullptr || nibWindow == nullptr || userPane == nullptr) return false;
  Rect nibBounds, paneBounds;
  GetWindowBounds(nibWindow, kWindowContentRgn, &nibBounds);
  GetControlBounds(userPane, &paneBounds);

  SInt32 slot = kFirstSlot;
  // The slot counts items, not placed controls, and `continue` still advances it. The third item
  // has slot 105 as a popup and 305 as a check box, whatever became of the first two.
  for (HuevantaItem* item = list->getFirstFeature(); item != nullptr && slot <= kLastSlot;
       item = list->getNextFeature(), ++slot) {
    PPDXControl* control = item->getPPDXControl();
    if (auto* popup = dynamic_cast<PPDXPopupControl*>(control)) {
      ControlRef shown = FindControl(nibWindow, slot);
      if (shown == nullptr) continue;
      item->SetRefCon(0, reinterpret_cast<uintptr_t>(shown));
      AdjustSubControl(nibBounds, paneBounds, shown);
      EmbedControl(shown, userPane);
      AddBounds(shown, bounds);
      char title[kTitleBytes];
      std::snprintf(title, sizeof title, "%s: ", popup->UserName() != nullptr ? popup->UserName() : "");
      ControlUtils::SetControlTitle(shown, title);
      ControlUtils::setControlFontInfo(shown, -1, -1, -1, 0);
      long const made = SetupMenuFromPPDControl(popup, GetControlPopupMenuHandle(shown));
      if (made > 0) {
        // The maximum goes first: the Control Manager keeps a value within the control's range, so
        // the value could otherwise be cut to the old maximum. When no menu items were made, both
        // stay as they were.
        SetControl32BitMaximum(shown, static_cast<SInt32>(made - 1));
        SetControl32BitValue(shown, static_cast<SInt32>(popup->GetValue()));
      }
    } else if (auto* boolean = dynamic_cast<PPDXBooleanControl*>(control)) {
      ControlRef shown = FindControl(nibWindow, slot + kCheckBoxOffset);
      if (shown == nullptr) continue;
      ControlUtils::SetControlTitle(shown, boolean->UserName() != nullptr ? boolean->UserName() : "");
      SetControl32BitValue(shown, boolean->IsTrue() ? 1 : 0);
      item->SetRefCon(0, reinterpret_cast<uintptr_t>(shown));
      AdjustSubControl(nibBounds, paneBounds, shown);
      EmbedControl(shown, userPane);
      AddBounds(shown, bounds);
      SetControlVisibility(shown, true, false);
    }
  }
  mBuilt = true;
  return true;
}

// Walks the items with the same slot numbering as MergeEmbedUI, and the two must stay in step.
// Menus, titles and positions are left as they are; the values and the enabled state are set. An
// invalid list is turned away before anything changes, so the former list stays bound.
void UI_HuevantaControls::RefreshUIControls(WindowRef window, HuevantaPaneItemList* list) {
  if (list == nullptr || !list->isValid()) return;
  mList = list;
  // A click recorded earlier points at an item of the former list and must not be committed into
  // it now.
  mClickedControl = nullptr;
  mClickedItem = nullptr;
  SInt32 slot = kFirstSlot;
  for (HuevantaItem* item = list->getFirstFeature(); item != nullptr && slot <= kLastSlot;
       item = list->getNextFeature(), ++slot) {
    auto* popup = dynamic_cast<PPDXPopupControl*>(item->getPPDXControl());
    auto* boolean = dynamic_cast<PPDXBooleanControl*>(item->getPPDXControl());
    if (popup == nullptr && boolean == nullptr) continue;
    ControlRef shown = FindControl(window, popup != nullptr ? slot : slot + kCheckBoxOffset);
    // Stored even when null, so that ItemControl gives null for this item and not a control left
    // from before.
    item->SetRefCon(0, reinterpret_cast<uintptr_t>(shown));
    if (shown == nullptr) continue;
    SetControl32BitValue(shown, popup != nullptr ? static_cast<SInt32>(popup->GetValue()) : boolean->IsTrue() ? 1 : 0);
    // Enabled, as the first build leaves every slot: the print mode and the rules then dim what they exclude.
    EnableControl(shown);
  }
  mBuilt = true;
}

// `mBuilt` stays true, as the controls are still in the window. The other methods stop because
// UsableList gives null.
void UI_HuevantaControls::ReleaseList() {
  mList = nullptr;
  mClickedControl = nullptr;
  mClickedItem = nullptr;
}

// Only records; the value is read and stored later by ProcessHuevantaCommand. A click on a control
// that shows no item also drops the click recorded before it.
bool UI_HuevantaControls::HandleHuevantaControl(ControlRef control) {
  HuevantaPaneItemList* list = UsableList();
  if (!mBuilt || list == nullptr) return false;
  mClickedControl = nullptr;
  mClickedItem = nullptr;
  // Without this test a null control would match the first popup or boolean item that has no
  // control.
  if (control == nullptr) return false;
  // The list itself keeps the position of the walk, so nothing inside this loop may start another
  // one.
  for (HuevantaItem* item = list->getFirstFeature(); item != nullptr; item = list->getNextFeature()) {
    PPDXControl* ppd = item->getPPDXControl();
    bool const shownKind = dynamic_cast<PPDXPopupControl*>(ppd) != nullptr || dynamic_cast<PPDXBooleanControl*>(ppd);
    if (shownKind && ItemControl(item) == control) {
      mClickedControl = control;
      mClickedItem = item;
      return true;
    }
  }
  return false;
}

bool UI_HuevantaControls::ProcessHuevantaCommand() {
  if (UsableList() == nullptr) return false;
  ControlRef const control = mClickedControl;
  HuevantaItem* const item = mClickedItem;
  // Cleared first: whichever of hit and command comes first commits, the other finds nothing.
  mClickedControl = nullptr;
  mClickedItem = nullptr;
  if (control == nullptr || item == nullptr) return false;
  SInt32 const value = GetControl32BitValue(control);
  Draw1Control(control);
  item->setValue(value < 0 ? 0 : value);
  char const* keyword = item->getFeatureKeyword();
  if (keyword != nullptr && std::strcmp(keyword, "*NVTrapping") == 0) {
    // Trapping and combined separations exclude each other.
    char const* chosen = item->getValueKeyword();
    bool const trapping = chosen != nullptr && std::strcmp(chosen, "True") == 0;
    // Turning trapping on clears separations and dims their check box. Turning it off enables the
    // box again but does not bring back its former value.
    if (trapping) MarkHuevantaControl("*NVSeparations", false);
    DisableHuevantaControl("*NVSeparations", trapping);
  }
  return true;
}

// Items of every kind count towards the limit, not just the boolean ones. The comparison is
// case-sensitive.
HuevantaItem* UI_HuevantaControls::FindBooleanItem(char const* keyword) const {
  HuevantaPaneItemList* list = UsableList();
  if (list == nullptr || keyword == nullptr) return nullptr;
  int seen = 0;
  for (HuevantaItem* item = list->getFirstFeature(); item != nullptr && seen < kSlotCount;
       item = list->getNextFeature(), ++seen) {
    auto* boolean = dynamic_cast<PPDXBooleanControl*>(item->getPPDXControl());
    if (boolean != nullptr && boolean->Keyword() != nullptr && std::strcmp(boolean->Keyword(), keyword) == 0) {
      return item;
    }
  }
  return nullptr;
}

void UI_HuevantaControls::DisableHuevantaControl(char const* keyword, bool disable) {
  ControlRef control = ItemControl(FindBooleanItem(keyword));
  if (control == nullptr) return;
  if (disable) {
    DisableControl(control);
  } else {
    EnableControl(control);
  }
}

void UI_HuevantaControls::DisableHuevantaControl(PPDXBooleanControl* control, bool disable) {
  if (control != nullptr) DisableHuevantaControl(control->Keyword(), disable);
}

void UI_HuevantaControls::MarkHuevantaControl(char const* keyword, bool value) {
  HuevantaItem* item = FindBooleanItem(keyword);
  if (item == nullptr) return;
  // The cast holds because FindBooleanItem returns only items whose control passed the
  // dynamic_cast. The option is set even when no check box shows it.
  static_cast<PPDXBooleanControl*>(item->getPPDXControl())->SetValue(value);
  ControlRef control = ItemControl(item);
  if (control != nullptr) SetControl32BitValue(control, value ? 1 : 0);
}

// Searches the whole list and items of any kind, by the item's own feature keyword, where
// FindBooleanItem asks the boolean control for its keyword.
ControlRef UI_HuevantaControls::ControlForKeyword(char const* keyword) const {
  HuevantaPaneItemList* list = UsableList();
  if (list == nullptr || keyword == nullptr) return nullptr;
  for (HuevantaItem* item = list->getFirstFeature(); item != nullptr; item = list->getNextFeature()) {
    char const* own = item->getFeatureKeyword();
    if (own != nullptr && std::strcmp(own, keyword) == 0) return ItemControl(item);
  }
  return nullptr;
}
