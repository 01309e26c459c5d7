// UI_CustomRGBDialog: gamma and white point rows, saved at each showing so that Cancel restores them.
#include "UI_CustomRGBDialog.h"

#include <iterator>

#include "CFRef.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "PDEBundle.h"
#include "UI_ExpertColor.h"

namespace {

// Runs a two-row modal dialog over two items borrowed from the owner's expert list. Construction
// makes the window, looks up the items, fills a row for each one found and installs the event
// handler. Each showing snapshots both items' values before the modal wait. While it runs, a
// control click is recorded first, and the menu command that follows uses that record to find
// which row's item to set. OK leaves the items as they are, and Cancel writes the snapshot back.
// The result is set before the base class's closing step, so the caller can read it once the
// showing returns.
constexpr OSType kRowSignature = 'RGBs';
// Title and control of a row are 100 apart: 101 with 201 for gamma, 102 with 202 for the white
// point. Together with the signature these numbers must match the control IDs in the NIB.
constexpr int kGammaTitle = 101;
constexpr int kGammaControl = 201;
constexpr int kWhitePointTitle = 102;
constexpr int kWhitePointControl = 202;

EventTypeSpec const kDialogEvents[] = {{kEventClassCommand, kEventCommandProcess},
                                       {kEventClassControl, kEventControlClick},
                                       {kEventClassWindow, kEventWindowActivated},
                                       {kEventClassWindow, kEventWindowDeactivated}};

}  // namespace

UI_CustomRGBDialog::UI_CustomRGBDialog(IBNibRef nib, UI_ExpertColor* owner, WindowRef parent)
    : UI_HuevantaDialogBase(parent), mOwner(owner) {
  // Each early return leaves the initialized flag false, and the owner tests that flag before it
  // shows the dialog.
  if (nib == nullptr || owner == nullptr) return;
  if (CreateWindowFromNib(nib, CFSTR("RGBCustomSetup"), &mWindow) != noErr || mWindow == nullptr) {
    mWindow = nullptr;
    return;
  }
  setStandardButtonTitles();
  auto title = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("RGBCustomSetup")));
  if (title) SetWindowTitleWithCFString(mWindow, title.get());
  Initialize();
}

// The handler was installed with this object as its context, so it must be gone before the object
// is.
UI_CustomRGBDialog::~UI_CustomRGBDialog() { removeEventHandler(); }

void UI_CustomRGBDialog::Initialize() {
  verifyRGBControl();
  installEventHandler();
  mInitialized = true;
}

void UI_CustomRGBDialog::verifyRGBControl() {
  HuevantaItemList* list = mOwner != nullptr ? mOwner->getExpertColorItemsList() : nullptr;
  // Hiding comes before the list check, so both rows are also hidden when there is no list to fill
  // them from.
  hideControls();
  installEventHandler();
  if (list == nullptr) return;
  mGamma = list->findByKeyword("*NVRGBOtherGamma");
  mWhitePoint = list->findByKeyword("*NVRGBOtherWtPt");
  if (mGamma != nullptr) {
    setHuevantaControlTitle(getControlByID(kRowSignature, kGammaTitle), mGamma, false);
    setHuevantaControlData(getControlByID(kRowSignature, kGammaControl), mGamma);
  }
  if (mWhitePoint != nullptr) {
    setHuevantaControlTitle(getControlByID(kRowSignature, kWhitePointTitle), mWhitePoint, false);
    setHuevantaControlData(getControlByID(kRowSignature, kWhitePointControl), mWhitePoint);
  }
}

void UI_CustomRGBDialog::hideControls() {
  // Both rows: a row whose item the list lacks would show a blank title over the NIB's placeholder menu.
  for (int id : {kGammaControl, kGammaTitle, kWhitePointControl, kWhitePointTitle})
    if (ControlRef control = getControlByID(kRowSignature, id)) SetControlVisibility(control, false, true);
}

void UI_CustomRGBDialog::installEventHandler() {
  if (mWindow == nullptr) return;
  if (mHandlerUPP == nullptr) mHandlerUPP = NewEventHandlerUPP(CustomRGBDialogEventHandler);
  // Filling the rows and initializing both call this, so the second call stops here and events are
  // not delivered twice.
  if (mHandler != nullptr) return;
  InstallEventHandler(GetWindowEventTarget(mWindow), mHandlerUPP, std::size(kDialogEvents), kDialogEvents, this,
                      &mHandler);
}

void UI_CustomRGBDialog::showRow(HuevantaItem* item, int id, int16_t value) {
  if (item != nullptr) setHuevantaControl(getControlByID(kRowSignature, id), item, value, false);
}

void UI_CustomRGBDialog::show() {
  // A missing item saves 0, which is never applied, because showing and restoring both skip a null
  // item.
  mSavedGamma = static_cast<int16_t>(mGamma != nullptr ? mGamma->getValue() : 0);
  mSavedWhitePoint = static_cast<int16_t>(mWhitePoint != nullptr ? mWhitePoint->getValue() : 0);
  mClosed = false;
  // The snapshot was taken just above, so this shows the items' current values and not those of an
  // earlier showing.
  revertUserSettings();
  UI_HuevantaDialogBase::show();
  waitForResponse();
}

bool UI_CustomRGBDialog::revertUserSettings() {
  showRow(mGamma, kGammaControl, mSavedGamma);
  showRow(mWhitePoint, kWhitePointControl, mSavedWhitePoint);
  return true;
}

bool UI_CustomRGBDialog::restoreDefaults() {
  // Only the snapshot and the rows change here. If gamma was saved as 4 and its default is 2, the
  // row shows 2 and a Cancel from then on would write 2.
  if (mGamma != nullptr) mSavedGamma = static_cast<int16_t>(mGamma->getDefaultValue());
  if (mWhitePoint != nullptr) mSavedWhitePoint = static_cast<int16_t>(mWhitePoint->getDefaultValue());
  return revertUserSettings();
}

void UI_CustomRGBDialog::onOK() {
  hide();
  mClosed = true;
  mResult = 1;
  UI_HuevantaDialogBase::onOK();
}

void UI_CustomRGBDialog::onCancel() {
  hide();
  if (mGamma != nullptr) {
    // Menu choices reach the item while the dialog is up, so hiding alone would not undo them:
    // opened at 3 and changed to 5, gamma goes back to 3 here.
    mGamma->setValue(mSavedGamma);
    showRow(mGamma, kGammaControl, mSavedGamma);
  }
  if (mWhitePoint != nullptr) {
    mWhitePoint->setValue(mSavedWhitePoint);
    showRow(mWhitePoint, kWhitePointControl, mSavedWhitePoint);
  }
  mClosed = true;
  mResult = 0;
  UI_HuevantaDialogBase::onCancel();
}

OSStatus UI_CustomRGBDialog::CustomRGBDialogEventHandler(EventHandlerCallRef, EventRef event, void* context) {
  auto* dialog = static_cast<UI_CustomRGBDialog*>(context);
  if (dialog == nullptr) return eventNotHandledErr;
  if (GetEventClass(event) == kEventClassControl && GetEventKind(event) == kEventControlClick) {
    ControlRef control = nullptr;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
    dialog->recordClick(control);
    // Reporting the click as not handled lets the control's normal tracking go on, which opens the
    // popup and leads to the menu command.
    return eventNotHandledErr;
  }
  if (GetEventClass(event) != kEventClassCommand || GetEventKind(event) != kEventCommandProcess)
    return eventNotHandledErr;
  HICommand command = {};
  GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
  switch (command.commandID) {
    case 'not!':
      dialog->onCancel();
      return noErr;
    case 'ok  ':
      dialog->onOK();
      return noErr;
    default:
      break;
  }
  // The menu part of the command is filled in only when this attribute is set, so it must be
  // tested before the item index is read.
  if ((command.attributes & kHICommandFromMenu) != 0) {
    // Only a popup of this window stands for a row: its item is the one the menu sets.
    ControlRef popup = dialog->lastClickedControl(kControlKindPopupButton);
    dialog->setPPDFromControl(popup, itemOf(popup), command.menu.menuItemIndex);
  }
  return eventNotHandledErr;
}
