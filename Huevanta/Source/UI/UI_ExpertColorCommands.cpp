// UI_ExpertColor: the window's event routine and its commands.
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "UI_ExpertColor.h"

namespace {

// The output profile's menu lacks the two media-defined options in PPD mode: its items sit two further on.
constexpr int kOutputProfileIndex = 4;
constexpr long kMediaDefinedOptions = 2;

}  // namespace

OSStatus UI_ExpertColor::WindowEventHandler(EventHandlerCallRef, EventRef event, void* context) {
  auto* dialog = static_cast<UI_ExpertColor*>(context);
  if (dialog == nullptr) return eventNotHandledErr;
  const UInt32 eventClass = GetEventClass(event);
  if (eventClass == kEventClassControl && GetEventKind(event) == kEventControlClick) {
    ControlRef control = nullptr;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
    dialog->recordClick(control);
    return eventNotHandledErr;
  }
  if (eventClass != kEventClassCommand || GetEventKind(event) != kEventCommandProcess) return eventNotHandledErr;
  HICommand command = {};
  GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
  return dialog->processCommand(command);
}

void UI_ExpertColor::requestUpdate() {
  EventRef event = nullptr;
  if (mParent == nullptr || mUpdateRequested ||
      CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, GetCurrentEventTime(), kEventAttributeNone,
                  &event) != noErr) {
    SysBeep(1);
    return;
  }
  HICommand update = {};
  update.commandID = kUpdateCommand;
  SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof update, &update);
  mUpdateRequested = SendEventToEventTarget(event, GetWindowEventTarget(mParent)) == noErr;
  ReleaseEvent(event);
  if (!mUpdateRequested) SysBeep(1);
}

OSStatus UI_ExpertColor::processCommand(HICommand const& command) {
  switch (command.commandID) {
    case 'ok  ':
      onOK();
      destroyHuevantaWindow();
      return noErr;
    case 'not!':
      onCancel();
      destroyHuevantaWindow();
      return noErr;
    case 'rvrt':
      onRevert();
      return noErr;
    case kUpdateCommand:
      // The server is read on the pane's fetch worker, never here: the window stays live meanwhile.
      if (mBidi) requestUpdate();
      return noErr;
    case 'cust':
      ShowCustomRGBDialog();
      return noErr;
    case 'mdpr':
      handleMediaDefinedProfileChoice();
      return noErr;
    case 'psim':
    case 'bid1':
    case 'bid2':
    case 'bid3':
    case 'bid4':
    case 'ovrp':
    case 'simu':
      // The two-way radio groups and check boxes: each sets its item and hands the rules the option it set.
      if (ControlRef control = lastClickedControl(0))
        setPPDFromControl(control, itemOf(control), GetControl32BitValue(control));
      return noErr;
    default:
      break;
  }
  if ((command.attributes & kHICommandFromMenu) == 0) return eventNotHandledErr;
  // Only a popup of this window stands for an item: its item is the one the menu sets.
  ControlRef popup = lastClickedControl(kControlKindPopupButton);
  HuevantaItem* item = itemOf(popup);
  long value = command.menu.menuItemIndex;
  if (item != nullptr && item->getIndex() == kOutputProfileIndex && mMediaProfilesSetUp && !mBidi)
    value += kMediaDefinedOptions;
  setPPDFromControl(popup, item, static_cast<int>(value));
  return eventNotHandledErr;
}
