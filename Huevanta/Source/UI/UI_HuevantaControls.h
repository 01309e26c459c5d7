// UI_HuevantaControls: the color group's further options in the pane's seven slots, popups and check boxes.
#pragma once

#include <Carbon/Carbon.h>

class HuevantaItem;
class HuevantaPaneItemList;
class PPDXBooleanControl;

class UI_HuevantaControls {
 public:
  // The slots a pane item list is laid out in: the n-th item takes slot 102 + n.
  static constexpr SInt32 kFirstSlot = 103;
  static constexpr SInt32 kLastSlot = 109;
  // A boolean item's check box is the slot's number plus this.
  static constexpr SInt32 kCheckBoxOffset = 200;
  static constexpr OSType kSlotSignature = 'Cntl';

  // Keeps the list (borrowed); nothing is laid out yet.
  explicit UI_HuevantaControls(HuevantaPaneItemList* list);
  UI_HuevantaControls(UI_HuevantaControls const&) = delete;
  UI_HuevantaControls& operator=(UI_HuevantaControls const&) = delete;

  // Moves each item's NIB control into the user pane and fills it; adds their bounds to `bounds`.
  bool MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& bounds);
  // Centres a NIB control in the user pane (nibBounds: the NIB window's content, paneBounds: the user pane).
  static void AdjustSubControl(Rect const& nibBounds, Rect const& paneBounds, ControlRef control, int dy = 0);
  // Binds a new list's items to the controls already laid out in the window, shows their values and enables them.
  void RefreshUIControls(WindowRef window, HuevantaPaneItemList* list);
  // Lets go of the list: later calls do nothing until RefreshUIControls.
  void ReleaseList();

  // Records the click when the control shows one of the items; true then.
  bool HandleHuevantaControl(ControlRef control);
  // Commits a recorded click into its item once; true when there was one.
  bool ProcessHuevantaCommand();

  // Disables or enables the check box of the boolean option with that keyword.
  void DisableHuevantaControl(char const* keyword, bool disable);
  // The same for that boolean control's keyword.
  void DisableHuevantaControl(PPDXBooleanControl* control, bool disable);
  // Sets the boolean option with that keyword and its check box.
  void MarkHuevantaControl(char const* keyword, bool value);

  // True once the controls were laid out or bound.
  bool isValid() const { return mBuilt; }
  // The control showing the item of that keyword, or null.
  ControlRef ControlForKeyword(char const* keyword) const;

 private:
  // The list when it is present and valid, else null.
  HuevantaPaneItemList* UsableList() const;
  // The first boolean item of the first seven with that keyword, or null.
  HuevantaItem* FindBooleanItem(char const* keyword) const;

  HuevantaPaneItemList* mList;
  bool mBuilt = false;
  ControlRef mClickedControl = nullptr;
  HuevantaItem* mClickedItem = nullptr;
};

// The control a color item shows itself in (its reference constant 0), or null.
ControlRef ItemControl(HuevantaItem const* item);
