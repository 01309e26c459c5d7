// UI_HuevantaDialogBase: the color pane's dialogs: a NIB window, sheet or not, and color items moved to and from
// controls.
#pragma once

#include <Carbon/Carbon.h>

class HuevantaItem;

// Option keywords and display names travel in buffers of this size (255 characters and the NUL).
constexpr int kHuevantaTextSize = 256;

// The localized string of the key in the strings table "Dialogs" (caller releases), or null.
CFStringRef GetDialogsLocalizedString(CFStringRef key);
// True when the window's class is the sheet or the sheet alert class; false for no window.
bool IsSheetWindow(WindowRef window);

class UI_HuevantaDialogBase {
 public:
  // No window or handler yet; `parent` is borrowed.
  explicit UI_HuevantaDialogBase(WindowRef parent);
  // Disposes the dialog window.
  virtual ~UI_HuevantaDialogBase();
  UI_HuevantaDialogBase(UI_HuevantaDialogBase const&) = delete;
  UI_HuevantaDialogBase& operator=(UI_HuevantaDialogBase const&) = delete;

  // Fills the popup's menu with the item's option names, one menu item per option.
  virtual void fillPopup(HuevantaItem* item, ControlRef popup);
  // Enables the menu items of a popup that shows the item: every one here; a dialog whose rules hold an item to
  // some of its options enables those only.
  virtual void enableMenuItems(HuevantaItem* item, ControlRef popup);
  // Checks the check box when the item's option number `value` is on its "on" side (see CheckBoxOptions), else
  // clears it.
  virtual void setCheckbox(HuevantaItem* item, ControlRef checkBox, int value);
  // Makes the group show the item through the dialog's own radio group set-up.
  virtual void fillRadioGroup(HuevantaItem* item, ControlRef group);
  // Sets the item to the option its check box's state stands for; the box then shows the item's option, so
  // a state the item has no option for does not stay.
  virtual void setPPDFromCheckBox(ControlRef checkBox, HuevantaItem* item);
  // Sets the item to the option number chosen in a popup.
  virtual void setPPDFromPopup(HuevantaItem* item, long value);
  // Sets the item to the option number held by the group's selected radio button.
  virtual void setPPDFromRadioGroup(ControlRef group, HuevantaItem* item);
  // Sets the item to its first option with that keyword (ignoring case); the option number, 0 for none.
  virtual long setByValueKeyword(HuevantaItem* item, char const* keyword);
  // Shows the window, as a sheet over the parent when the NIB made it a sheet.
  virtual void show();
  // Hides the window and forgets the last click.
  virtual void hide();
  // Removes the installed window handler and disposes its routine.
  virtual void removeEventHandler();
  // The dialog's reaction to a control that shows or changed an item.
  virtual void updateUIControl(HuevantaItem* item, ControlRef control, int value) = 0;
  // The dialog's own set-up of a radio group that shows an item.
  virtual void InitializeRadioGroups(HuevantaItem* item, ControlRef group) = 0;
  // Ends a running modal loop.
  virtual void onCancel();
  virtual void onOK();
  // Titles OK and Cancel from the "Dialogs" table and fits them.
  virtual void setStandardButtonTitles();

  // Runs the app-modal loop on the window until OK or Cancel ends it; the loop's status.
  OSStatus waitForResponse();
  // The window's control with that ID, or null.
  ControlRef getControlByID(OSType signature, int id);
  // Redraws the control with that ID when there is one.
  void DrawControlByID(OSType signature, int id);
  // The two options a check box stands for, by number (0: the item has none). "off" is the option "OFF",
  // else "False", "None" or "No"; "on" the option "ON", else "True" (each ignoring case); an item of two
  // options where only one is named so has the other on the other side. A box is checked for any option but
  // "off" (for "on" when the item has no "off"), never for no option.
  struct CheckBoxOptions {
    long off = 0;
    long on = 0;
    bool checks(long option) const { return option >= 1 && (off != 0 ? option != off : option == on); }
  };
  CheckBoxOptions checkBoxOptions(HuevantaItem* item);
  // True when the text is "ON"/"True" (on) or "OFF"/"False" (off), ignoring case.
  static bool checkForBooleanValue(char const* text, bool on);
  // Sets the item to its "on" or "off" option (CheckBoxOptions); true when it has one.
  bool setPPDControlOnOff(HuevantaItem* item, bool on);
  // Copies option keyword number n (from 1) into a buffer of kHuevantaTextSize; its length, 0 when none.
  int getIndKeyword(HuevantaItem* item, char* buffer, int n);
  // The number of the first option whose keyword matches (ignoring case), its display name copied; 0 for none.
  long getDisplayNameFromKeyword(HuevantaItem* item, char const* keyword, char* nameBuffer);
  // The same, copying the keyword as the item writes it.
  long findItemKeyword(HuevantaItem* item, char const* keyword, char* keywordBuffer);
  // Titles the control with the item's display name (with a colon when asked), shows it and fits it.
  void setHuevantaControlTitle(ControlRef control, HuevantaItem* item, bool withColon);
  // Ties the control to the item and fills it by its kind.
  void setHuevantaControlData(ControlRef control, HuevantaItem* item);
  // Shows option `value` of the item in the control (only that menu item enabled with onlyOne, else those
  // enableMenuItems enables), then runs the dialog's reaction with that option.
  void setHuevantaControl(ControlRef control, HuevantaItem* item, short value, bool onlyOne);
  // Sets the item from the control by its kind, then runs the dialog's reaction with the option the control stands
  // for: a popup's `value`, the option a check box or radio group set.
  void setPPDFromControl(ControlRef control, HuevantaItem* item, int value);
  // Sets the control's font (negative arguments unused); the status, -50 for a null control.
  OSStatus setHuevantaControlFontInfo(ControlRef control, short font, short size, short style);

  // The dialog window, or null.
  WindowRef getWindow() const { return mWindow; }
  // True once an item was set from a control.
  bool isChanged() const { return mChanged; }

 protected:
  // Records a click in the dialog: a radio button counts as a click on its group.
  void recordClick(ControlRef control);
  // The last clicked control when it is still a live control of this window (of `kind` unless 0), or null.
  ControlRef lastClickedControl(OSType kind) const;
  // The item a control shows, or null.
  static HuevantaItem* itemOf(ControlRef control);
  // The option number held by the radio button at `button` (the selected one for 0) of a group; 0 for none.
  static long radioButtonOption(ControlRef group, SInt32 button = 0);
  // Selects the group's radio button that holds the option; its number, 0 when none does (then none is selected).
  static SInt32 selectRadioButtonHolding(ControlRef group, long option);
  // Disposes the window (once) and forgets the last click.
  void disposeWindow();

  EventHandlerRef mHandler = nullptr;
  EventHandlerUPP mHandlerUPP = nullptr;
  WindowRef mWindow = nullptr;
  WindowRef mParent;
  bool mChanged = false;
  bool mModal = false;

 private:
  ControlRef mLastClick = nullptr;
};
