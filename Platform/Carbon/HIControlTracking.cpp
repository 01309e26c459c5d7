// The toolbox's standard handling: click tracking (press, hold with repeat, release), value changes, the hit
// and the command; edit commands on the focused edit text; posted events forwarded to their targets.
#include "HIObjects.h"
#include <Carbon/Scrap.h>

#include <algorithm>
#include <limits>

namespace {

// Little arrows repeat while held: a first repeat after this delay, then at this interval.
const EventTime kArrowRepeatDelay = 0.5;
// The nth repeat, counted from 0, is due at 0.5 + n * 0.1 seconds after the press, so the first
// three fall at 0.5, 0.6 and 0.7.
const EventTime kArrowRepeatInterval = 0.1;

// Tracking can return only a part code, so StandardTrack leaves the chosen item here for
// StandardClick and TrackControl. Items count from 1, and 0 means that nothing was chosen.
MenuItemIndex gChosenPopupItem = 0;

bool IsTrackable(ControlRef c) {
  switch (c->kind) {
    case kControlKindPushButton:
    case kControlKindBevelButton:
    case kControlKindCheckBox:
    case kControlKindRadioButton:
    case kControlKindPopupButton:
    case kControlKindLittleArrows:
    case kControlKindPicture:
    case kControlKindUserPane:
      return true;
    default:
      return false;
  }
}

template <class T>
bool ReadParam(EventRef event, EventParamName name, EventParamType type, T* out) {
  return GetEventParameter(event, name, type, nullptr, sizeof(T), nullptr, out) == noErr;
}

// One step of a held part: the action procedure, or for little arrows without one their own value.
void Step(ControlRef c, ControlPartCode part) {
  // An action procedure replaces the built-in step completely: little arrows that have one change
  // their value only if the procedure does it.
  if (c->action) {
    c->action(c, part);
  } else if (c->kind == kControlKindLittleArrows) {
    const SInt32 delta = part == kControlDownButtonPart ? -c->increment : c->increment;
    // The result is clamped to the range: with value 9, maximum 10 and increment 5 the control
    // stops at 10.
    hi::SetValueInternal(c, c->value + delta);
    hi::RedrawControl(c);
  }
}

// Plays one press and release from the tracking script on the simulated clock. It returns the part
// if the release counts, or kControlNoPart. Changing the value and sending the hit are left to the
// callers.
ControlPartCode StandardTrack(ControlRef c, ControlPartCode part) {
  hi::TrackingScript& script = hi::CurrentTrackingScript();
  if (c->kind == kControlKindPopupButton) {
    const MenuItemIndex item = script.popupItem;
    // The scripted choice serves one track only; left in place, it would be picked again by the
    // next popup click.
    script.popupItem = 0;
    hi::ReleaseScriptedMouse();
    gChosenPopupItem = 0;
    // Item numbers run from 1 to the menu's count, so an unset choice of 0 is rejected along with
    // numbers past the end.
    if (!c->menu || item < 1 || item > CountMenuItems(c->menu)) return kControlNoPart;
    // Item 0 stands for the menu as a whole, so a disabled menu refuses even an enabled item.
    if (!IsMenuItemEnabled(c->menu, 0) || !IsMenuItemEnabled(c->menu, item)) return kControlNoPart;
    gChosenPopupItem = item;
    return kControlMenuPart;
  }
  HiliteControl(c, part);
  // Taken before the first step, because the action may dispose the control and its kind could
  // then no longer be read.
  const bool repeats = c->kind == kControlKindLittleArrows;
  // The press itself counts as the first step. A control of another kind with an action gets this
  // one call and no repeats.
  if (c->action || repeats) Step(c, part);
  // Repeats are counted from the press so that they do not drift; times this close count as equal.
  const EventTime slack = 1e-7;
  const EventTime start = hi::ClockNow();
  // Without a scripted press the end equals the start, the loop is skipped and the track becomes
  // an immediate click.
  const EventTime end = script.mouseDown ? std::max(start, script.releaseAt) : start;
  auto repeatTime = [&](int n) {
    // Infinity for controls that do not repeat makes the std::min below choose the release time,
    // so the clock goes there in one move.
    return repeats ? start + kArrowRepeatDelay + n * kArrowRepeatInterval : std::numeric_limits<EventTime>::infinity();
  };
  int repeatsDone = 0;
  while (hi::ClockNow() < end - slack) {
    const EventTime nextRepeat = repeatTime(repeatsDone);
    // Moves to the next repeat or the release, whichever comes first. Little arrows held for 0.75
    // seconds step at 0, 0.5, 0.6 and 0.7; the repeat due at 0.8 is past the end, so the last move
    // goes to 0.75 without a step.
    hi::AdvanceClockTo(std::min(end, nextRepeat));
    if (!hi::IsLiveControl(c)) return kControlNoPart;
    if (nextRepeat <= end + slack && hi::ClockNow() >= nextRepeat - slack) {
      Step(c, part);
      // The step may have run a client's action that disposed the control, so it is checked again
      // before the loop goes on.
      if (!hi::IsLiveControl(c)) return kControlNoPart;
      ++repeatsDone;
    }
  }
  // Determined before the mouse is released, since the test depends on the script's pressed state.
  // A track without a press counts as released inside.
  const bool inside = !script.mouseDown || script.releaseInside;
  hi::ReleaseScriptedMouse();
  HiliteControl(c, kControlNoPart);
  return inside ? part : static_cast<ControlPartCode>(kControlNoPart);
}

void ApplyValueChange(ControlRef c, MenuItemIndex chosenItem) {
  switch (c->kind) {
    case kControlKindCheckBox:
      // Only the checked state goes to 0; both the unchecked and the mixed state become checked.
      if (c->autoToggle) hi::SetValueInternal(c, c->value == kControlCheckBoxCheckedValue ? 0 : 1);
      break;
    case kControlKindRadioButton:
      // A click never switches a radio button off. SetValueInternal clears its siblings and
      // updates the group's value.
      if (c->autoToggle) hi::SetValueInternal(c, kControlRadioButtonCheckedValue);
      break;
    case kControlKindPopupButton:
      // A popup's value is its item number, still subject to the control's range.
      hi::SetValueInternal(c, chosenItem);
      break;
    default:
      return;
  }
  hi::RedrawControl(c);
}

// The command a released control sends: a popup's from its menu, others their own (a radio button in a
// group without one of its own sends the group's).
void SendCommandOf(ControlRef c, MenuItemIndex chosenItem) {
  HICommandExtended command = {};
  if (c->kind == kControlKindPopupButton) {
    MenuCommand itemCommand = 0;
    GetMenuItemCommandID(c->menu, chosenItem, &itemCommand);
    command.attributes = kHICommandFromMenu;
    // The item's command comes first, and the control's own is used when the item has none. A
    // popup sends its command event even if both are 0, while the other kinds stop at an ID of 0.
    command.commandID = itemCommand ? itemCommand : c->command;
    command.source.menu.menuRef = c->menu;
    command.source.menu.menuItemIndex = chosenItem;
  } else {
    UInt32 id = c->command;
    if (!id && c->parent && c->parent->kind == kControlKindRadioGroup) id = c->parent->command;
    if (!id) return;
    command.attributes = kHICommandFromControl;
    command.commandID = id;
    command.source.control = c;
  }
  hi::SendCommand(c->target, command);
}

OSStatus StandardClick(ControlRef c, ControlPartCode part) {
  if (hi::IsEditText(c)) {
    // An edit text takes the focus instead of being tracked. Focus changes can run client code, so
    // the control must be checked before its caret is moved to the end.
    if (SetKeyboardFocus(c->owner, c, kControlEditTextPart) == noErr && hi::IsLiveControl(c))
      c->selStart = c->selEnd = static_cast<SInt16>(std::min<size_t>(c->text.size(), INT16_MAX));
    return noErr;
  }
  if (!IsTrackable(c)) return noErr;
  EventRef track = nullptr;
  CreateEvent(nullptr, kEventClassControl, kEventControlTrack, 0, kEventAttributeUserEvent, &track);
  SetEventParameter(track, kEventParamDirectObject, typeControlRef, sizeof(c), &c);
  SetEventParameter(track, kEventParamControlPart, typeControlPartCode, sizeof(part), &part);
  // Tracking goes through an event so that a client's handler can replace it. By default it
  // arrives in StandardEventHandling, which runs StandardTrack and writes the released part over
  // the pressed one in the same event, where it is read back below.
  hi::SendToControl(c, track);
  ControlPartCode released = kControlNoPart;
  ReadParam(track, kEventParamControlPart, typeControlPartCode, &released);
  ReleaseEvent(track);
  // Taken now: a hit handler may run a nested click (a dialog's popup) that chooses again.
  const MenuItemIndex chosenItem = gChosenPopupItem;
  if (!hi::IsLiveControl(c) || released == kControlNoPart) return noErr;
  // The value changes before the hit is sent, so that hit handlers already see the new one.
  ApplyValueChange(c, chosenItem);
  hi::SendControlEvent(c, kEventControlHit, released, true);
  // A hit handler may have disposed the control, for instance by closing its dialog, and the
  // command is then dropped.
  if (hi::IsLiveControl(c)) SendCommandOf(c, chosenItem);
  return noErr;
}

// The edit text that an edit command sent to `origin` acts on.
ControlRef EditTargetOf(EventTargetRef origin) {
  // An edit text that is itself the target wins. For another control or a window, the focus of
  // that window decides. Any other target gives null, and so does a focus that is not an edit
  // text.
  hi::TargetKind kind;
  void* owner = hi::EventTargetOwner(origin, &kind);
  WindowRef window = nullptr;
  if (kind == hi::TargetKind::kControl && owner) {
    auto control = static_cast<ControlRef>(owner);
    if (hi::IsEditText(control)) return control;
    window = control->owner;
  } else if (kind == hi::TargetKind::kWindow) {
    window = static_cast<WindowRef>(owner);
  }
  if (window && window->focus && hi::IsEditText(window->focus)) return window->focus;
  return nullptr;
}

void CopySelection(ControlRef field) {
  const size_t start = static_cast<size_t>(std::max<SInt16>(0, field->selStart));
  const size_t end = std::min(field->text.size(), static_cast<size_t>(std::max<SInt16>(0, field->selEnd)));
  // An empty selection returns before the scrap is cleared, so copying nothing keeps what was
  // there.
  if (start >= end) return;
  const std::string bytes = hi::MacRomanFromText(field->text.substr(start, end - start));
  ScrapRef scrap = nullptr;
  // The scrap is cleared before its reference is fetched, because clearing makes earlier
  // references invalid.
  ClearCurrentScrap();
  GetCurrentScrap(&scrap);
  PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, static_cast<Size>(bytes.size()), bytes.data());
}

OSStatus StandardEditCommand(ControlRef field, UInt32 commandID) {
  switch (commandID) {
    case kHICommandPaste: {
      // A locked field still answers noErr, so the command counts as handled and changes nothing.
      if (field->locked) return noErr;
      ScrapRef scrap = nullptr;
      Size size = 0;
      GetCurrentScrap(&scrap);
      if (GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size) != noErr || size <= 0) return noErr;
      std::string bytes(static_cast<size_t>(size), '\0');
      // The call updates the size to what was delivered, and the text is built from that number.
      GetScrapFlavorData(scrap, kScrapFlavorTypeText, &size, &bytes[0]);
      hi::EditTextReplaceSelection(field, hi::TextFromMacRoman(bytes.data(), static_cast<size_t>(size)));
      return noErr;
    }
    case kHICommandCopy:
      CopySelection(field);
      return noErr;
    case kHICommandCut:
      // Cutting from a locked field still copies; only the removal is left out.
      CopySelection(field);
      if (!field->locked) hi::EditTextReplaceSelection(field, u"");
      return noErr;
    case kHICommandClear:
      if (!field->locked) hi::EditTextReplaceSelection(field, u"");
      return noErr;
    case kHICommandSelectAll:
      field->selStart = 0;
      field->selEnd = static_cast<SInt16>(std::min<size_t>(field->text.size(), INT16_MAX));
      return noErr;
    default:
      // Leaves commands that are not edit commands to other handlers.
      return eventNotHandledErr;
  }
}

}  // namespace

// The point is not used: the part comes from the script if its press is on this control, or else
// from the control's kind. Unlike StandardClick, this changes the value but sends neither a hit
// nor a command.
ControlPartCode TrackControl(ControlRef control, Point, ControlActionUPP actionProc) {
  if (!hi::IsLiveControl(control) || !IsTrackable(control)) return kControlNoPart;
  const ControlActionUPP own = control->action;
  // The caller's action stands in for the control's own during this track only. The old one is put
  // back below, provided the control survived.
  if (actionProc) control->action = actionProc;
  const hi::TrackingScript& script = hi::CurrentTrackingScript();
  ControlPartCode part = kControlButtonPart;
  if (script.mouseDown && script.control == control && script.part != kControlNoPart)
    part = script.part;
  else if (control->kind == kControlKindCheckBox || control->kind == kControlKindRadioButton)
    part = kControlCheckBoxPart;
  else if (control->kind == kControlKindPopupButton)
    part = kControlMenuPart;
  else if (control->kind == kControlKindLittleArrows)
    part = kControlUpButtonPart;
  const ControlPartCode released = StandardTrack(control, part);
  if (!hi::IsLiveControl(control)) return kControlNoPart;
  control->action = own;
  if (released != kControlNoPart) ApplyValueChange(control, gChosenPopupItem);
  return released;
}

ControlPartCode HandleControlClick(ControlRef control, Point where, EventModifiers, ControlActionUPP actionProc) {
  return TrackControl(control, where, actionProc);
}

namespace hi {

TrackingScript& CurrentTrackingScript() {
  // One script shared by the whole process and returned by reference, so what StandardTrack
  // consumes is gone for the next track too.
  static TrackingScript script;
  return script;
}

OSStatus StandardEventHandling(EventHandlerCallRef, EventRef event, EventTargetRef origin) {
  TargetKind kind;
  if (!EventTargetOwner(origin, &kind)) return eventNotHandledErr;
  if (kind == TargetKind::kDispatcher) {
    // A dequeued event goes to the target it was posted to, or else to the application.
    EventTargetRef target = nullptr;
    for (const EventParam& param : event->params)
      if (param.name == kEventParamPostTarget) target = EventTargetFromParameter(param.bytes);
    return SendEventToEventTarget(event, target ? target : GetApplicationEventTarget());
  }
  if (event->eventClass == kEventClassControl) {
    ControlRef control = nullptr;
    // The control named by an event may have been disposed since the event was made, so it is
    // checked before use.
    if (!ReadParam(event, kEventParamDirectObject, typeControlRef, &control) || !IsLiveControl(control))
      return eventNotHandledErr;
    ControlPartCode part = kControlNoPart;
    ReadParam(event, kEventParamControlPart, typeControlPartCode, &part);
    if (event->eventKind == kEventControlClick) return StandardClick(control, part);
    if (event->eventKind == kEventControlTrack) {
      const ControlPartCode released = StandardTrack(control, part);
      // Hands the result back through the event, where StandardClick reads it after sending.
      SetEventParameter(event, kEventParamControlPart, typeControlPartCode, sizeof(released), &released);
      return noErr;
    }
    return eventNotHandledErr;
  }
  if (event->eventClass == kEventClassCommand && event->eventKind == kEventCommandProcess) {
    HICommandExtended command = {};
    if (!ReadParam(event, kEventParamDirectObject, typeHICommand, &command)) return eventNotHandledErr;
    ControlRef field = EditTargetOf(origin);
    // With no edit text to act on, the command is reported as not handled, so that it can go on to
    // other handlers.
    return field ? StandardEditCommand(field, command.commandID) : eventNotHandledErr;
  }
  return eventNotHandledErr;
}

}  // namespace hi
