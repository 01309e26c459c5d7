// The scripted user: clicks, keys, popup choices, held parts and pastes done as a person does them, and
// the queue of answers that modal loops consume.
#include "HIObjects.h"
#include <Carbon/ScriptedUser.h>
#include <Carbon/Scrap.h>

#include <algorithm>
#include <deque>
#include <limits>

namespace {

const SInt16 kEnterChar = 3;
const SInt16 kTabChar = 9;
const SInt16 kReturnChar = 13;
const SInt16 kEscapeChar = 27;

// Ties a record to its window so later presses can be noted in it. The window is only compared,
// never followed, since the record can outlive it.
struct SeenDialog {
  WindowRef window;
  ScriptedUser::DialogRecord record;
};

// Answers are taken from the front in the order queued, while history grows at the back, one entry
// for each recorded dialog.
struct ScriptState {
  std::deque<ScriptedUser::DialogAnswer> answers;
  std::vector<SeenDialog> history;
  ScriptedUser::UnansweredPolicy policy = ScriptedUser::kPressCancelButton;
};

ScriptState& State() {
  static ScriptState state;
  return state;
}

// The part Click presses when its caller names none. Little arrows get the up arrow, and kinds not
// listed get the button part.
ControlPartCode NaturalPart(ControlRef c) {
  switch (c->kind) {
    case kControlKindCheckBox:
      return kControlCheckBoxPart;
    case kControlKindRadioButton:
      return kControlRadioButtonPart;
    case kControlKindPopupButton:
      return kControlMenuPart;
    case kControlKindLittleArrows:
      return kControlUpButtonPart;
    case kControlKindEditText:
    case kControlKindEditUnicodeText:
      return kControlEditTextPart;
    case kControlKindPicture:
      return kControlPicturePart;
    default:
      return kControlButtonPart;
  }
}

// Liveness comes first because the other tests read through the pointer. The control's window must
// be visible too, not just the control.
bool CanBeClicked(ControlRef c) {
  return hi::IsLiveControl(c) && c->owner && c->owner->visible && IsControlVisible(c) && IsControlEnabled(c) &&
         IsControlActive(c);
}

// Takes the first match with parents before children. Hidden, disabled or inactive controls are
// passed over, so a usable one with the same command further on is still found.
ControlRef FindByCommand(WindowRef window, UInt32 command) {
  ControlRef found = nullptr;
  hi::WalkControls(window->root, [&](ControlRef c) {
    if (!found && c->command == command && CanBeClicked(c)) found = c;
  });
  return found;
}

// Where a press lands, in global coordinates: the middle of the control.
Point GlobalCenter(ControlRef c) {
  const Rect& r = c->bounds;
  // Bounds are relative to the window's content, so its origin is added: content top 100 with
  // bounds from 20 to 40 gives 130.
  return Point{static_cast<short>(c->owner->content.top + (r.top + r.bottom) / 2),
               static_cast<short>(c->owner->content.left + (r.left + r.right) / 2)};
}

void ResetScriptState() {
  State().answers.clear();
  State().history.clear();
  State().policy = ScriptedUser::kPressCancelButton;
}

// Searches from the newest, as one window may have been recorded several times. The pointer goes
// into the history vector, so use it before anything is added there.
SeenDialog* LatestRecordOf(WindowRef window) {
  auto& history = State().history;
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (it->window == window) return &*it;
  return nullptr;
}

// Call this before the click: handling the click may dispose the control, and its command and
// title are read here.
void NoteCommand(WindowRef window, ControlRef pressed) {
  SeenDialog* seen = LatestRecordOf(window);
  if (seen == nullptr) return;
  seen->record.command = pressed ? pressed->command : 0;
  seen->record.button = pressed ? hi::UTF8FromText(pressed->title) : std::string();
}

// Marks the command as coming from a menu and sends it straight to the field's target, without a
// menu being opened.
OSStatus SendEditCommand(ControlRef field, UInt32 commandID) {
  HICommandExtended command = {};
  command.attributes = kHICommandFromMenu;
  command.commandID = commandID;
  return hi::SendCommand(field->target, command);
}

// Focuses a field the way a person does, by clicking into it.
OSStatus FocusByClicking(ControlRef field) {
  if (!hi::IsLiveControl(field) || !hi::IsEditText(field)) return paramErr;
  // The focus may have stayed on a field hidden or disabled since: nobody can type into that one.
  if (!CanBeClicked(field)) return errControlHiddenOrDisabled;
  if (field->owner->focus == field) return noErr;
  const OSStatus status = ScriptedUser::Click(field);
  if (status != noErr) return status;
  // Click returns noErr once the event is sent, whatever came of it. The focus is therefore
  // checked here, after making sure a handler did not dispose the field.
  return hi::IsLiveControl(field) && field->owner->focus == field ? noErr : errCouldntSetFocus;
}

// Carries out one step of an answer. Kinds that need no control ID return first; the others look
// up their control in the window and stop if it is not found.
OSStatus Perform(WindowRef window, const ScriptedUser::Action& action) {
  using ScriptedUser::Action;
  if (action.kind == Action::kClickCommand) {
    ControlRef button = FindByCommand(window, action.command);
    if (!button) return errUnknownControl;
    NoteCommand(window, button);
    return ScriptedUser::Click(button);
  }
  if (action.kind == Action::kPressKey) return ScriptedUser::PressKey(window, action.charCode);
  if (action.kind == Action::kLook) return action.look ? action.look(window) : paramErr;
  ControlRef control = nullptr;
  const OSStatus found = GetControlByID(window, &action.control, &control);
  if (found != noErr) return found;
  switch (action.kind) {
    case Action::kClick:
      NoteCommand(window, control);
      return ScriptedUser::Click(control);
    case Action::kType:
      return ScriptedUser::Type(control, action.text);
    case Action::kChoosePopupItem:
      // Text, when given, wins over the item number and chooses by title.
      return action.text.empty() ? ScriptedUser::Choose(control, action.item)
                                 : ScriptedUser::ChooseTitled(control, action.text);
    case Action::kPaste:
      return ScriptedUser::Paste(control, action.text);
    default:
      return paramErr;
  }
}

}  // namespace

namespace hi {

bool ScriptedUserAnswerModal(WindowRef window) {
  auto& answers = State().answers;
  if (answers.empty()) return false;
  const ScriptedUser::DialogAnswer answer = answers.front();
  // Removed before its actions run, because an action may open another modal dialog, which must
  // get the next answer and not this one again.
  answers.pop_front();
  if (SeenDialog* seen = LatestRecordOf(window)) seen->record.answered = true;
  for (const ScriptedUser::Action& action : answer.actions) {
    // An earlier action may have closed the window, and the remaining actions have nothing to work
    // on then.
    if (!IsLiveWindow(window)) break;
    // The status is dropped: a failed action does not stop the ones after it, and the answer still
    // counts as used.
    Perform(window, action);
  }
  return true;
}

// Presses a button when no answer applies. Each choice prefers the window's registered button and
// falls back to a clickable control with the matching command. The policy sets only the
// preference: under kPressCancelButton a window with just an OK button still gets OK. False means
// nothing could be pressed.
bool ScriptedUserFallback(WindowRef window) {
  ControlRef cancel = window->cancelButton && CanBeClicked(window->cancelButton)
                          ? window->cancelButton
                          : FindByCommand(window, kHICommandCancel);
  ControlRef ok = window->defaultButton && CanBeClicked(window->defaultButton) ? window->defaultButton
                                                                               : FindByCommand(window, kHICommandOK);
  ControlRef button = State().policy == ScriptedUser::kPressCancelButton ? (cancel ? cancel : ok) : (ok ? ok : cancel);
  if (!button) return false;
  NoteCommand(window, button);
  return ScriptedUser::Click(button) == noErr;
}

// Takes a snapshot of the dialog as it stands now, with only the static texts visible at this
// moment. The answer, command and button are filled in later, through LatestRecordOf.
void ScriptedUserRecordDialog(WindowRef window) {
  SeenDialog seen{window, {}};
  seen.record.nibName = window->nibName;
  seen.record.title = UTF8FromText(window->title);
  WalkControls(window->root, [&](ControlRef c) {
    if (c->kind == kControlKindStaticText && IsControlVisible(c)) seen.record.texts.push_back(UTF8FromText(c->text));
  });
  State().history.push_back(std::move(seen));
}

}  // namespace hi

namespace ScriptedUser {

// Plays a whole press and release. The tracking script is filled before the event is sent, so code
// that tracks the mouse while handling it finds the script ready.
OSStatus Click(ControlRef control, ControlPartCode part, EventTime holdSeconds, bool releaseInside) {
  if (!hi::IsLiveControl(control) || !control->owner) return paramErr;
  if (!CanBeClicked(control)) return errControlHiddenOrDisabled;
  if (part == kControlNoPart) part = NaturalPart(control);
  hi::TrackingScript& script = hi::CurrentTrackingScript();
  const Rect& b = control->bounds;
  // The fields are set one by one so that popupItem, stored earlier by ChoosePopupItem, is kept.
  script.mouseDown = true;
  script.control = control;
  script.part = part;
  script.pressPoint = Point{static_cast<short>((b.top + b.bottom) / 2), static_cast<short>((b.left + b.right) / 2)};
  // Released outside means dragged off the control, beyond its bottom-right corner.
  script.releasePoint =
      releaseInside ? script.pressPoint : Point{static_cast<short>(b.bottom + 10), static_cast<short>(b.right + 10)};
  // A negative hold counts as 0. A press of 2 seconds at clock 10 is released at 12 and, if
  // released outside, leaves the control at 11.
  script.releaseAt = hi::ClockNow() + std::max(0.0, holdSeconds);
  // Dragged off halfway through the hold, so a tracking loop sees the mouse inside, then outside.
  script.leaveAt =
      releaseInside ? std::numeric_limits<EventTime>::infinity() : hi::ClockNow() + std::max(0.0, holdSeconds) / 2;
  script.releaseInside = releaseInside;
  EventRef click = nullptr;
  CreateEvent(nullptr, kEventClassControl, kEventControlClick, 0, kEventAttributeUserEvent, &click);
  const Point where = GlobalCenter(control);
  const EventModifiers modifiers = 0;
  const UInt32 clickCount = 1;
  SetEventParameter(click, kEventParamDirectObject, typeControlRef, sizeof(control), &control);
  SetEventParameter(click, kEventParamControlPart, typeControlPartCode, sizeof(part), &part);
  SetEventParameter(click, kEventParamMouseLocation, typeQDPoint, sizeof(where), &where);
  SetEventParameter(click, kEventParamKeyModifiers, typeUInt16, sizeof(modifiers), &modifiers);
  SetEventParameter(click, kEventParamClickCount, typeUInt32, sizeof(clickCount), &clickCount);
  // The result is ignored, so the noErr below says that the click was delivered, not that anything
  // handled it.
  hi::SendToControl(control, click);
  ReleaseEvent(click);
  hi::ReleaseScriptedMouse();  // a click taken by a handler still ends with the button up
  // Clears the popup choice and the control pointer along with the rest, so the next click starts
  // without them.
  hi::CurrentTrackingScript() = hi::TrackingScript{};
  return noErr;
}

OSStatus ClickByID(WindowRef window, ControlID id, ControlPartCode part) {
  ControlRef control = nullptr;
  const OSStatus status = GetControlByID(window, &id, &control);
  return status == noErr ? Click(control, part) : status;
}

OSStatus ClickCommand(WindowRef window, UInt32 command) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  ControlRef button = FindByCommand(window, command);
  // FindByCommand skips controls that cannot be clicked, so a disabled button gives
  // errUnknownControl here, not errControlHiddenOrDisabled as Click would.
  return button ? Click(button) : errUnknownControl;
}

OSStatus PressAndHold(ControlRef control, ControlPartCode part, EventTime seconds) {
  return Click(control, part, seconds, true);
}

// Types one character at a time through PressKey, so each passes the field's key filter. Returns
// and escapes in the text act as keys and press the window's buttons.
OSStatus Type(ControlRef field, const std::string& text) {
  const OSStatus status = FocusByClicking(field);
  if (status != noErr) return status;
  // The unsigned type keeps bytes above 127 positive: 0x8E goes on as 142, not as -114.
  for (unsigned char byte : hi::MacRomanFromText(hi::TextFromUTF8(text))) {
    // Checked before each character, since the previous key may have moved the focus or disposed
    // the field. What was typed until then stays.
    if (!hi::IsLiveControl(field) || field->owner->focus != field) return errCouldntSetFocus;
    PressKey(field->owner, static_cast<SInt16>(byte));
  }
  return noErr;
}

// Handles a key in a fixed order: paste, then the window's button and focus keys, and only then
// text for the focused field. The field's filter thus never sees return, enter, escape or tab.
OSStatus PressKey(WindowRef window, SInt16 charCode, EventModifiers modifiers) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  ControlRef focus = window->focus;
  if ((modifiers & cmdKey) && (charCode == 'v' || charCode == 'V'))
    return focus ? SendEditCommand(focus, kHICommandPaste) : errCouldntSetFocus;
  switch (charCode) {
    case kReturnChar:
    case kEnterChar:
      return window->defaultButton ? Click(window->defaultButton) : noErr;
    case kEscapeChar:
      return window->cancelButton ? Click(window->cancelButton) : noErr;
    case kTabChar:
      return (modifiers & shiftKey) ? ReverseKeyboardFocus(window) : AdvanceKeyboardFocus(window);
    default:
      break;
  }
  // A key with no edit text to take it is ignored and is not an error.
  if (!focus || !hi::IsEditText(focus)) return noErr;
  SInt16 keyCode = 0;
  SInt16 character = charCode;
  EventModifiers keyModifiers = modifiers;
  // The filter gets pointers and may change the character, so `character` is applied below and not
  // charCode.
  if (focus->keyFilter && focus->keyFilter(focus, &keyCode, &character, &keyModifiers) == kControlKeyFilterBlockKey)
    return noErr;
  // The filter is a callback that may dispose the field, so it is checked again before the edit.
  if (hi::IsLiveControl(focus)) hi::EditTextApplyKey(focus, character);
  return noErr;
}

OSStatus SelectText(ControlRef field, SInt16 start, SInt16 end) {
  if (!hi::IsLiveControl(field) || !hi::IsEditText(field)) return paramErr;
  const ControlEditTextSelectionRec selection = {start, end};
  return SetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag, sizeof(selection), &selection);
}

OSStatus ChoosePopupItem(ControlRef popup, MenuItemIndex item) {
  if (!hi::IsLiveControl(popup) || popup->kind != kControlKindPopupButton) return paramErr;
  // Set ahead of the click, which leaves this field alone until it resets the script at its end.
  hi::CurrentTrackingScript().popupItem = item;
  return Click(popup, kControlMenuPart);
}

OSStatus ChooseRadioButton(ControlRef group, UInt16 button) {
  if (!hi::IsLiveControl(group) || group->kind != kControlKindRadioGroup) return paramErr;
  // Buttons count from 1, so 1 is the group's first child. Both 0 and numbers past the last child
  // are refused before indexing.
  if (button < 1 || button > group->children.size()) return errUnknownControl;
  return Click(group->children[button - 1u]);
}

// Anything that is not a live radio group goes to ChoosePopupItem, which refuses what is not a
// popup button.
OSStatus Choose(ControlRef control, MenuItemIndex item) {
  if (hi::IsLiveControl(control) && control->kind == kControlKindRadioGroup) return ChooseRadioButton(control, item);
  return ChoosePopupItem(control, item);
}

// Returns a position counted from 1, so 0 is free to mean not found. Titles must match exactly,
// and the first of several equal ones wins.
MenuItemIndex PositionOfTitle(ControlRef control, const std::string& title) {
  if (!hi::IsLiveControl(control)) return 0;
  const std::u16string wanted = hi::TextFromUTF8(title);
  if (control->kind == kControlKindRadioGroup) {
    for (size_t n = 0; n < control->children.size(); ++n)
      if (control->children[n]->title == wanted) return static_cast<MenuItemIndex>(n + 1);
  } else if (control->kind == kControlKindPopupButton && control->menu) {
    for (size_t n = 0; n < control->menu->items.size(); ++n)
      if (control->menu->items[n].text == wanted) return static_cast<MenuItemIndex>(n + 1);
  }
  return 0;
}

OSStatus ChooseTitled(ControlRef control, const std::string& title) {
  if (!hi::IsLiveControl(control) ||
      (control->kind != kControlKindRadioGroup && control->kind != kControlKindPopupButton))
    return paramErr;
  const MenuItemIndex position = PositionOfTitle(control, title);
  return position == 0 ? errUnknownControl : Choose(control, position);
}

// Replaces the whole scrap before focusing, so the text remains there even when the field cannot
// take the focus.
OSStatus Paste(ControlRef field, const std::string& text) {
  const std::string bytes = hi::MacRomanFromText(hi::TextFromUTF8(text));
  ScrapRef scrap = nullptr;
  ClearCurrentScrap();
  GetCurrentScrap(&scrap);
  PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, static_cast<Size>(bytes.size()), bytes.data());
  const OSStatus status = FocusByClicking(field);
  if (status != noErr) return status;
  // The result is dropped: noErr means the field had the focus and the command was sent.
  SendEditCommand(field, kHICommandPaste);
  return noErr;
}

void QueueDialogAnswer(const DialogAnswer& answer) { State().answers.push_back(answer); }

void QueueDialogCommand(UInt32 command) {
  Action press;
  press.kind = Action::kClickCommand;
  press.command = command;
  QueueDialogAnswer(DialogAnswer{{press}});
}

// Both steps form one answer, so they run in the same dialog, with the typing done before the
// press.
void QueueDialogEntry(ControlID field, const std::string& text, UInt32 command) {
  Action type;
  type.kind = Action::kType;
  type.control = field;
  type.text = text;
  Action press;
  press.kind = Action::kClickCommand;
  press.command = command;
  QueueDialogAnswer(DialogAnswer{{type, press}});
}

// Returns a separate list, so windows can be closed while a caller goes through it.
std::vector<WindowRef> VisibleWindows(void) {
  std::vector<WindowRef> visible;
  for (WindowRef window : hi::WindowList())
    if (window->visible) visible.push_back(window);
  return visible;
}

std::string WindowNibName(WindowRef window) { return hi::IsLiveWindow(window) ? window->nibName : std::string(); }

size_t PendingDialogAnswers(void) { return State().answers.size(); }
void ClearDialogAnswers(void) { State().answers.clear(); }
void SetUnansweredPolicy(UnansweredPolicy policy) { State().policy = policy; }

// Copies the records without their windows, so the result stays usable after the windows are gone.
std::vector<DialogRecord> DialogHistory(void) {
  std::vector<DialogRecord> records;
  for (const SeenDialog& seen : State().history) records.push_back(seen.record);
  return records;
}

void ClearDialogHistory(void) { State().history.clear(); }

}  // namespace ScriptedUser

// Windows go first, while the event loop and the targets are still in place. The front is fetched
// anew each time because disposing changes the list; the loop ends only because DisposeWindow
// takes the window off it.
void HIResetToolbox(void) {
  while (!hi::WindowList().empty()) DisposeWindow(hi::WindowList().front());
  hi::ResetEventLoop();
  hi::ResetEventTargets();
  hi::ResetScrap();
  ResetScriptState();
  hi::CurrentTrackingScript() = hi::TrackingScript{};
}
