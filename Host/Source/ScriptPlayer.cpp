// Playing script steps: find the control, act as the user, then let queued events run.
#include "ScriptPlayer.h"

#include "BackgroundWork.h"

namespace pdehost {
namespace {

// A selection end past any field's text: the whole text.
constexpr SInt16 kWholeText = 32767;

std::string Where(const ScriptStep& step) { return "script line " + std::to_string(step.line) + ": "; }

std::string Describe(const ControlID& id) {
  return (id.signature == 0 ? std::string("0") : FourCharText(id.signature)) + " " + std::to_string(id.id);
}

ControlRef Find(const ScriptStep& step, WindowRef window, std::string* error) {
  ControlRef control = nullptr;
  if (GetControlByID(window, &step.control, &control) != noErr || control == nullptr) {
    *error = Where(step) + "no control " + Describe(step.control) + " in the dialog";
    return nullptr;
  }
  return control;
}

OSStatus Act(const ScriptStep& step, const ScriptTarget& target, std::string* error) {
  ControlRef control = nullptr;
  switch (step.kind) {
    case ScriptStep::kClick:
      if ((control = Find(step, target.window, error)) == nullptr) return -1;
      return ScriptedUser::Click(control);
    case ScriptStep::kClickCommand:
      return ScriptedUser::ClickCommand(target.window, step.command);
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
      return ScriptedUser::ChoosePopupItem(control, step.item);
    case ScriptStep::kKey:
      return ScriptedUser::PressKey(target.window, step.charCode);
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
  }
  return noErr;
}

}  // namespace

bool PlayStep(const ScriptStep& step, const ScriptTarget& target, std::string* error) {
  error->clear();
  const OSStatus status = Act(step, target, error);
  HIDrainMainEventQueue();
  if (!error->empty()) return false;
  if (status != noErr) {
    *error = Where(step) + "the action failed (" + std::to_string(status) + ")";
    return false;
  }
  return true;
}

}  // namespace pdehost
