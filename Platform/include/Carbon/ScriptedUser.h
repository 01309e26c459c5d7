// The scripted user: acts on windows as a person would (click, type, choose, hold, paste, answer dialogs),
// plus the event clock and queue controls that tests and the host drive it with. Main thread only.
#pragma once
#include <Carbon/CarbonEvents.h>
#include <Carbon/Controls.h>
#include <Carbon/MacWindows.h>
#include <Carbon/Menus.h>

#include <functional>
#include <string>
#include <vector>

// The event clock: the system's monotonic clock, or a manual one that moves only when told.
// Switches GetCurrentEventTime and every timer to a manual clock that starts at `start` seconds.
void HIUseManualClock(EventTime start);
// Switches back to the system clock.
void HIUseSystemClock(void);
// Whether the manual clock is in use.
bool HIIsManualClock(void);
// Moves time forward (manual clock: jumps from timer to timer; system clock: waits), firing due timers
// in order on the calling (main) thread.
void HIAdvanceClock(EventTime seconds);

// Dispatches every event waiting in the main queue and fires due timers; returns how many events ran.
ItemCount HIDrainMainEventQueue(void);
// Disposes every window, empties the queue, removes timers and application handlers, clears the scrap
// and the scripted answers, and returns to the system clock: a clean toolbox for the next test.
void HIResetToolbox(void);

namespace ScriptedUser {

// One thing a user does in a dialog: find a control by ControlID or by command ID, then act on it; or
// look at the dialog while it is up (kLook: a picture of it, say), changing nothing.
struct Action {
  enum Kind { kClick, kClickCommand, kType, kPressKey, kChoosePopupItem, kPaste, kLook };
  Kind kind = kClickCommand;
  ControlID control = {0, 0};               // target of kClick, kType, kChoosePopupItem, kPaste
  UInt32 command = 0;                       // kClickCommand: the button whose command ID this is
  std::string text;                         // kType, kPaste (UTF-8); kChoosePopupItem: the title, when set
  SInt16 charCode = 0;                      // kPressKey
  MenuItemIndex item = 0;                   // kChoosePopupItem: the position (a popup's item, a group's button)
  std::function<OSStatus(WindowRef)> look;  // kLook: called with the dialog's window
};

// The answer to one modal dialog or alert: the actions done in order in the innermost modal window.
struct DialogAnswer {
  std::vector<Action> actions;
};

// What the scripted user saw and did in one modal loop.
struct DialogRecord {
  std::string nibName;             // the NIB window name, or empty
  std::string title;               // the window title (UTF-8)
  std::vector<std::string> texts;  // the visible static texts, in control order (UTF-8)
  bool answered = false;           // false: no answer was queued and the fallback acted
  UInt32 command = 0;              // the command of the last button pressed, or 0
  std::string button;              // the title of the last button pressed (UTF-8), or empty
};

// What happens in a modal loop when no answer is queued.
enum UnansweredPolicy { kPressCancelButton, kPressDefaultButton };

// Clicks a control as a person does: the click event, the tracking (holding `holdSeconds` on the
// event clock, calling the action procedure), and on release inside the hit and the command events.
// A press released outside is dragged off the control halfway through the hold (GetMouse tells).
// Part 0 picks the control's natural part. errControlHiddenOrDisabled when it cannot be clicked.
OSStatus Click(ControlRef control, ControlPartCode part = 0, EventTime holdSeconds = 0, bool releaseInside = true);
// Clicks the control with that ControlID in the window.
OSStatus ClickByID(WindowRef window, ControlID id, ControlPartCode part = 0);
// Clicks the first visible, enabled control of the window whose command ID is `command`.
OSStatus ClickCommand(WindowRef window, UInt32 command);
// Presses and holds a part (a little arrow's up or down part, a button) for a time on the event clock.
OSStatus PressAndHold(ControlRef control, ControlPartCode part, EventTime seconds);
// Clicks into an edit text (focusing it) and types UTF-8 text key by key through its key filter.
OSStatus Type(ControlRef field, const std::string& text);
// Presses one key (a Mac Roman character code) in the window: Return/Enter press the default button,
// Escape the cancel button, Tab moves the focus, others go to the focused edit text through its filter.
OSStatus PressKey(WindowRef window, SInt16 charCode, EventModifiers modifiers = 0);
// Selects characters [start, end) of an edit text, as a drag would.
OSStatus SelectText(ControlRef field, SInt16 start, SInt16 end);
// Opens a popup button and chooses an item (1-based); a disabled item changes nothing.
OSStatus ChoosePopupItem(ControlRef popup, MenuItemIndex item);
// Clicks a radio group's button at that position (1-based, in embedding order, as the group's value counts
// them): errUnknownControl when the group has no such button, errControlHiddenOrDisabled when it cannot be
// clicked; paramErr for a control that is no radio group.
OSStatus ChooseRadioButton(ControlRef group, UInt16 button);
// A popup's item or a radio group's button at that position, whichever the control is.
OSStatus Choose(ControlRef control, MenuItemIndex item);
// The position of a popup's menu item or a radio group's button with exactly that title (UTF-8), 0 for none.
MenuItemIndex PositionOfTitle(ControlRef control, const std::string& title);
// Chooses a popup's menu item or a radio group's button by the title the user reads: errUnknownControl when
// none has it, paramErr for a control that is neither.
OSStatus ChooseTitled(ControlRef control, const std::string& title);
// Puts UTF-8 text on the scrap, focuses the field and sends the Paste command through the focus chain.
OSStatus Paste(ControlRef field, const std::string& text);

// The visible windows, front (newest shown) first.
std::vector<WindowRef> VisibleWindows(void);
// The NIB window name a window was made from, or empty.
std::string WindowNibName(WindowRef window);

// Queues the answer for the next modal loop that needs one.
void QueueDialogAnswer(const DialogAnswer& answer);
// Queues an answer that presses the button with that command ID ('ok  ', 'not!', ...).
void QueueDialogCommand(UInt32 command);
// Queues an answer that types into a field and then presses a button.
void QueueDialogEntry(ControlID field, const std::string& text, UInt32 command);
// The number of queued answers not yet used.
size_t PendingDialogAnswers(void);
// Drops every queued answer.
void ClearDialogAnswers(void);
// Chooses what an unanswered modal loop does (default: press the cancel button).
void SetUnansweredPolicy(UnansweredPolicy policy);
// The modal loops seen so far, oldest first.
std::vector<DialogRecord> DialogHistory(void);
// Forgets the modal loops seen so far.
void ClearDialogHistory(void);

}  // namespace ScriptedUser
