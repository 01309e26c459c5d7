// Playing script steps: find the control, act as the user, then let queued events run.
#include "ScriptPlayer.h"

#include "BackgroundWork.h"
#include "StatusNames.h"

#include <Carbon/WindowRaster.h>

#include <algorithm>
#include <vector>

namespace pdehost {
namespace {

// A selection end past any field's text: the whole text.
constexpr SInt16 kWholeText = 32767;

std::string Where(const ScriptStep& step) { return "script line " + std::to_string(step.line) + ": "; }

std::string Describe(const ControlID& id) {
  return (id.signature == 0 ? std::string("0") : FourCharText(id.signature)) + " " + std::to_string(id.id);
}

// The windows a line may act on: every visible one, newest first (a dialog over the print dialog), then
// the print dialog itself.
std::vector<WindowRef> Windows(WindowRef dialog) {
  std::vector<WindowRef> windows = ScriptedUser::VisibleWindows();
  if (std::find(windows.begin(), windows.end(), dialog) == windows.end()) windows.push_back(dialog);
  return windows;
}

ControlRef Find(const ScriptStep& step, WindowRef window, std::string* error) {
  for (WindowRef candidate : Windows(window)) {
    ControlRef control = nullptr;
    if (GetControlByID(candidate, &step.control, &control) == noErr && control != nullptr) return control;
  }
  *error = Where(step) + "no control " + Describe(step.control) + " in any window";
  return nullptr;
}

OSStatus ClickCommandInAnyWindow(WindowRef dialog, UInt32 command) {
  OSStatus status = errUnknownControl;
  for (WindowRef window : Windows(dialog))
    if ((status = ScriptedUser::ClickCommand(window, command)) == noErr) break;
  return status;
}

WindowRef FindWindowNamed(const std::string& name, WindowRef dialog) {
  for (WindowRef window : Windows(dialog)) {
    if (ScriptedUser::WindowNibName(window) == name) return window;
    CFStringRef title = nullptr;
    if (CopyWindowTitleAsCFString(window, &title) != noErr || title == nullptr) continue;
    char text[256] = {};
    const bool same = CFStringGetCString(title, text, sizeof text, kCFStringEncodingUTF8) && name == text;
    CFRelease(title);
    if (same) return window;
  }
  return nullptr;
}

// What a line was doing, for the message of a failed one.
std::string Doing(const ScriptStep& step) {
  const std::string control = Describe(step.control);
  switch (step.kind) {
    case ScriptStep::kClick:
      return "clicking " + control;
    case ScriptStep::kClickCommand:
      return "clicking the button " + FourCharText(step.command);
    case ScriptStep::kType:
      return "typing into " + control;
    case ScriptStep::kReplace:
      return "replacing the text of " + control;
    case ScriptStep::kSet:
      return "setting " + control;
    case ScriptStep::kPaste:
      return "pasting into " + control;
    case ScriptStep::kChoose:
      return "choosing " + (step.text.empty() ? "item " + std::to_string(step.item) : "\"" + step.text + "\"") +
             " of " + control;
    case ScriptStep::kKey:
      return "pressing a key";
    case ScriptStep::kHold:
      return "holding " + control;
    case ScriptStep::kRender:
      return "writing the picture " + step.text;
    case ScriptStep::kSync:
      return step.reinitialize ? "Sync(true), rebuilding the pane," : "Sync(false), committing the pane's choices,";
    case ScriptStep::kReopen:
      return "Close and Open, looking at another pane and back,";
    default:
      return "the action";
  }
}

// A picture of the named visible window; the status of writing it.
OSStatus Render(const ScriptStep& step, WindowRef dialog, std::string* error) {
  WindowRef window = FindWindowNamed(step.window, dialog);
  if (window == nullptr) {
    *error = Where(step) + "no visible window " + step.window;
    return -1;
  }
  DrawWindowContent(window);
  return RasterizeWindowToPNG(window, step.text.c_str());
}

// A picture taken in a modal dialog fails while another step runs (the one that opened the dialog): it is
// kept here for that step to report.
std::string& AnswerFailure() {
  static std::string failure;
  return failure;
}

ScriptedUser::Action AnswerAction(const ScriptStep& step) {
  ScriptedUser::Action action;
  action.control = step.control;
  action.command = step.command;
  action.text = step.text;
  action.charCode = step.charCode;
  action.item = step.item;
  switch (step.kind) {
    case ScriptStep::kClick:
      action.kind = ScriptedUser::Action::kClick;
      break;
    case ScriptStep::kChoose:
      action.kind = ScriptedUser::Action::kChoosePopupItem;
      break;
    case ScriptStep::kType:
      action.kind = ScriptedUser::Action::kType;
      break;
    case ScriptStep::kKey:
      action.kind = ScriptedUser::Action::kPressKey;
      break;
    case ScriptStep::kRender:
      action.kind = ScriptedUser::Action::kLook;
      action.look = [step](WindowRef dialog) {
        std::string error;
        const OSStatus status = Render(step, dialog, &error);
        if (status != noErr && AnswerFailure().empty()) {
          AnswerFailure() = !error.empty() ? error : Where(step) + Doing(step) + " failed: " + NamedStatus(status);
        }
        return status;
      };
      break;
    default:
      action.kind = ScriptedUser::Action::kClickCommand;
      break;
  }
  return action;
}

OSType KindOf(ControlRef control) {
  ControlKind kind = {0, 0};
  GetControlKind(control, &kind);
  return kind.kind;
}

// A popup's menu item or a radio group's button, by position or by title; what is wrong said plainly.
OSStatus Choose(const ScriptStep& step, ControlRef control, std::string* error) {
  const OSType kind = KindOf(control);
  if (kind != kControlKindPopupButton && kind != kControlKindRadioGroup) {
    *error = Where(step) + Describe(step.control) + " is neither a popup nor a radio group";
    return -1;
  }
  const char* what = kind == kControlKindPopupButton ? "item" : "button";
  MenuItemIndex item = step.item;
  if (!step.text.empty() && (item = ScriptedUser::PositionOfTitle(control, step.text)) == 0) {
    *error = Where(step) + Describe(step.control) + " has no " + what + " \"" + step.text + "\"";
    return -1;
  }
  UInt16 count = 0;
  if (kind == kControlKindRadioGroup) {
    CountSubControls(control, &count);
  } else if (MenuRef menu = GetControlPopupMenuHandle(control)) {
    count = CountMenuItems(menu);
  }
  if (item > count) {
    *error = Where(step) + Describe(step.control) + " has " + std::to_string(count) + " " + what +
             (count == 1 ? "" : "s") + ", no " + what + " " + std::to_string(item);
    return -1;
  }
  return ScriptedUser::Choose(control, item);
}

OSStatus Act(const ScriptStep& step, const ScriptTarget& target, std::string* error) {
  ControlRef control = nullptr;
  switch (step.kind) {
    case ScriptStep::kClick:
      if ((control = Find(step, target.window, error)) == nullptr) return -1;
      if (KindOf(control) == kControlKindRadioGroup) {
        // A click lands on one of its buttons, which the user picks by what they read or where it stands.
        *error = Where(step) + Describe(step.control) + " is a radio group: choose one of its buttons (choose " +
                 Describe(step.control) + " POSITION|TITLE)";
        return -1;
      }
      return ScriptedUser::Click(control);
    case ScriptStep::kClickCommand:
      return ClickCommandInAnyWindow(target.window, step.command);
    case ScriptStep::kType:
      if ((control = Find(step, target.window, error)) == nullptr) return -1;
      return ScriptedUser::Type(control, step.text);
    case ScriptStep::kReplace: {
      if ((control = Find(step, target.window, error)) == nullptr) return -1;
      // Focus, select everything the field holds, then type over it: the same result on every run.
      OSStatus status = ScriptedUser::Type(control, "");
      if (status == noErr) status = ScriptedUser::SelectText(control, 0, kWholeText);
      return status == noErr ? ScriptedUser::Type(control, step.text) : status;
    }
    case ScriptStep::kSet:
      if ((control = Find(step, target.window, error)) == nullptr) return -1;
      // A switch is clicked only when it is not already where the user wants it.
      if (GetControl32BitValue(control) == step.value) return noErr;
      return ScriptedUser::Click(control);
    case ScriptStep::kPaste:
      if ((control = Find(step, target.window, error)) == nullptr) return -1;
      return ScriptedUser::Paste(control, step.text);
    case ScriptStep::kChoose:
      if ((control = Find(step, target.window, error)) == nullptr) return -1;
      return Choose(step, control, error);
    case ScriptStep::kKey:
      return ScriptedUser::PressKey(Windows(target.window).front(), step.charCode);
    case ScriptStep::kHold:
      if ((control = Find(step, target.window, error)) == nullptr) return -1;
      return ScriptedUser::PressAndHold(control, step.part, step.seconds);
    case ScriptStep::kAnswer:
      if (step.hasField) {
        ScriptedUser::QueueDialogEntry(step.control, step.text, step.command);
      } else {
        ScriptedUser::QueueDialogCommand(step.command);
      }
      return noErr;
    case ScriptStep::kAnswerSteps: {
      ScriptedUser::DialogAnswer answer;
      for (const ScriptStep& inner : step.answer) answer.actions.push_back(AnswerAction(inner));
      ScriptedUser::QueueDialogAnswer(answer);
      return noErr;
    }
    case ScriptStep::kRender:
      return Render(step, target.window, error);
    case ScriptStep::kWait:
      // Workers report through the main queue: run the loop for that long so their events arrive.
      RunCurrentEventLoop(step.seconds);
      return noErr;
    case ScriptStep::kSettle:
      // Work still running at the limit is no fault of the script: the run goes on without it.
      SettleBackgroundWork(target.baselineThreads, step.seconds);
      return noErr;
    case ScriptStep::kSync:
      return target.sync ? target.sync(step.reinitialize) : OSStatus(noErr);
    case ScriptStep::kReopen:
      return target.reopen ? target.reopen() : OSStatus(noErr);
  }
  return noErr;
}

}  // namespace

bool PlayStep(const ScriptStep& step, const ScriptTarget& target, std::string* error) {
  error->clear();
  const OSStatus status = Act(step, target, error);
  HIDrainMainEventQueue();
  if (!AnswerFailure().empty()) {
    if (error->empty()) error->swap(AnswerFailure());
    AnswerFailure().clear();
  }
  if (!error->empty()) return false;
  if (status != noErr) {
    *error = Where(step) + Doing(step) + " failed: " + NamedStatus(status);
    return false;
  }
  return true;
}

}  // namespace pdehost
