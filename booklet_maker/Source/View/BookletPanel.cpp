// UI_Panel: building the booklet pane from its NIB, keeping the fields' units in step and committing them.
#include "BookletPanel.h"

#include <algorithm>
#include <cstring>

#include "CFRef.h"
#include "ControlUtils.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PPDMenuUtils.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"

namespace {

// The print dialog's own control whose hit means the dialog is about to commit.
constexpr ControlID kPrintDialogControl = {'pdlg', 1};

const EventTypeSpec kViewEvents[] = {{kEventClassControl, kEventControlHit},
                                     {kEventClassCommand, kEventCommandProcess}};

// The field unit for the data object's units.
ConversionUnitType FieldUnit(int units) { return units != kUnitsMillimetres ? kConvertInches : kConvertMillimetres; }

// The units the PPD prefers: its "*NVImageUnit" default, millimetres unless it says inches.
int PreferredUnits(BookletMakerData const& data) {
  PPDXControls* controls = data.ppd() != nullptr ? data.ppd()->GetControls() : nullptr;
  PPDXPopupControl* unitOption = controls != nullptr ? controls->FindPopup(kImageUnitKeyword, true) : nullptr;
  char const* preferred = unitOption != nullptr ? unitOption->GetDefaultKeyword() : nullptr;
  if (preferred != nullptr && std::strcmp(preferred, "Inches") == 0) return kUnitsInches;
  return kUnitsMillimetres;
}

// Units the print settings did not hold are the printer's preferred ones, at every build and rebuild.
void ChooseUnits(BookletMakerData& data) {
  if (!data.unitsRestored()) data.setUnitsIndex(PreferredUnits(data));
}

}  // namespace

ControlRef getControlByID(WindowRef window, OSType signature, int id) {
  const ControlID controlID = {signature, id};
  ControlRef control = nullptr;
  if (window == nullptr || GetControlByID(window, &controlID, &control) != noErr) return nullptr;
  return control;
}

UI_Panel::UI_Panel(IBNibRef nib, ControlRef userPane, BookletMakerData* data, CFBundleRef bundle)
    : mData(data), mUserPane(userPane), mBundle(bundle) {
  mWindow = userPane != nullptr ? GetControlOwner(userPane) : nullptr;
  BuildUI(nib);
}

UI_Panel::~UI_Panel() {
  mMarginField = nullptr;
  for (auto& field : mField) field.reset();
  Hide();
}

CFStringRef UI_Panel::CopyLocalized(CFStringRef key) const { return PDEBundle::GetLocalizedCFString(key, mBundle); }

UI_RangeControl* UI_Panel::field(int slot) const {
  return slot >= 0 && slot < BookletMakerData::kMaxFields ? mField[slot].get() : nullptr;
}

void UI_Panel::BuildUI(IBNibRef nib) {
  if (mData == nullptr || mUserPane == nullptr || mWindow == nullptr || nib == nullptr) return;
  Rect bounds = {};
  GetControlBounds(mUserPane, &bounds);
  CFStringRef windowName = mData->marginControl() != nullptr ? CFSTR("BookletMaker") : CFSTR("WithConvUnits");
  WindowRef nibWindow = nullptr;
  mStatus = CreateWindowFromNib(nib, windowName, &nibWindow);
  if (mStatus != noErr || nibWindow == nullptr) return;

  const bool merged = MergeEmbedUI(nibWindow, mUserPane, bounds);
  if (merged) SetControlBounds(mUserPane, &bounds);
  DisposeWindow(nibWindow);
  // Without the pane's controls there is nothing to show or to edit.
  mBuilt = merged && mStatus == noErr && InitializeUI();
}

bool UI_Panel::MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& bounds) {
  Rect nibContent = {};
  GetWindowBounds(nibWindow, kWindowContentRgn, &nibContent);
  Rect pane = {};
  GetControlBounds(userPane, &pane);
  ControlRef root = nullptr;
  if (GetRootControl(nibWindow, &root) != noErr || root == nullptr) return false;
  ControlRef paneControl = getControlByID(nibWindow, mPaneSignature, 0);
  if (paneControl == nullptr) return false;

  AdjustSubControl(nibContent, pane, paneControl);
  mStatus = EmbedControl(paneControl, userPane);
  if (mStatus != noErr) return false;
  Rect placed = {};
  GetControlBounds(paneControl, &placed);
  bounds.top = std::min(bounds.top, placed.top);
  bounds.left = std::min(bounds.left, placed.left);
  bounds.bottom = std::max(bounds.bottom, placed.bottom);
  bounds.right = std::max(bounds.right, placed.right);
  SetControlVisibility(paneControl, true, false);
  return mStatus == noErr;
}

void UI_Panel::AdjustSubControl(Rect& nibContent, Rect& pane, ControlRef control) {
  CentreInPane(nibContent, pane, control);
}

bool UI_Panel::InitializeUI() {
  auto heading = CFRef<CFStringRef>::Adopt(CopyLocalized(CFSTR("ENABLE BOOKLET")));
  ControlUtils::SetControlTitle(getControlByID(mWindow, 'mesg', 0), heading.get());

  // One field per option the data object bound, so each field commits into the option it shows.
  for (int slot = 0; slot < BookletMakerData::kMaxFields; ++slot) {
    PPDXRangeControl* option = mData->rangeControl(slot);
    if (option == nullptr) break;
    mField[slot] =
        std::make_unique<UI_RangeControl>(mWindow, kFirstFieldID + slot, option, nullptr, kConvertMillimetres);
  }
  // The window's places for options this printer does not have stay out of sight.
  for (int slot = 0; slot < BookletMakerData::kMaxFields; ++slot) {
    if (mField[slot]) continue;
    for (OSType signature : {'Ttle', 'Edit', 'Arro'})
      if (ControlRef unused = getControlByID(mWindow, signature, kFirstFieldID + slot)) HideControl(unused);
  }
  if (mData->marginControl() != nullptr) {
    mMarginField = mField[0].get();
    if (mMarginField == nullptr || !mMarginField->isReady()) return false;
  }

  ChooseUnits(*mData);
  const int units = mData->units();
  InitializeUnitsMenu(units);
  UpdateRangeControlUnits(units);
  return true;
}

void UI_Panel::InitializeUnitsMenu(int units) {
  mUnitsPopup = getControlByID(mWindow, 'Cntl', kUnitsPopupID);
  if (mUnitsPopup == nullptr) return;
  MenuRef menu = GetControlPopupMenuHandle(mUnitsPopup);
  if (menu != nullptr) {
    resetMenu(menu);
    for (CFStringRef key : {CFSTR("MM"), CFSTR("Inches")}) {
      auto item = CFRef<CFStringRef>::Adopt(CopyLocalized(key));
      AppendMenuItemTextWithCFString(menu, item ? item.get() : key, 0, 0, nullptr);
    }
  }
  SetControl32BitMinimum(mUnitsPopup, 1);
  SetControl32BitMaximum(mUnitsPopup, 2);
  SetControl32BitValue(mUnitsPopup, units != kUnitsMillimetres ? 2 : 1);
}

void UI_Panel::UpdateRangeControlUnits(int units) {
  for (auto& field : mField)
    if (field) field->SetConversionUnit(FieldUnit(units));
}

void UI_Panel::Show() {
  mCancelling = false;
  if (mWindowHandler != nullptr || !mBuilt) return;
  mHandlerUPP = NewEventHandlerUPP(EventHandler);
  InstallEventHandler(GetWindowEventTarget(mWindow), mHandlerUPP, 2, kViewEvents, this, &mWindowHandler);
  if (mUnitsPopup != nullptr)
    InstallEventHandler(GetControlEventTarget(mUnitsPopup), mHandlerUPP, 2, kViewEvents, this, &mPopupHandler);
}

void UI_Panel::Hide() {
  // The dialog hides the pane when the user looks at another one: what the fields hold is checked and
  // stored, and they show what prints. A cancelled dialog throws it away unchecked.
  if (mWindowHandler != nullptr && !mCancelling) {
    for (auto& field : mField)
      if (field) field->TakeEntry();
  }
  if (mWindowHandler != nullptr) RemoveEventHandler(mWindowHandler);
  if (mPopupHandler != nullptr) RemoveEventHandler(mPopupHandler);
  mWindowHandler = nullptr;
  mPopupHandler = nullptr;
  if (mHandlerUPP != nullptr) DisposeEventHandlerUPP(mHandlerUPP);
  mHandlerUPP = nullptr;
}

OSStatus UI_Panel::EventHandler(EventHandlerCallRef, EventRef event, void* userData) {
  auto view = static_cast<UI_Panel*>(userData);
  if (view == nullptr || view->mWindowHandler == nullptr) return eventNotHandledErr;
  if (GetEventClass(event) == kEventClassControl && GetEventKind(event) == kEventControlHit) {
    ControlRef control = nullptr;
    view->mStatus =
        GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr, &control);
    if (view->mStatus == noErr && control != nullptr) return view->ProcessControlHit(event, control);
    return eventNotHandledErr;
  }
  if (GetEventClass(event) == kEventClassCommand) {
    HICommand command = {};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    return view->ProcessCommandEvent(event, command, view);
  }
  return eventNotHandledErr;
}

OSStatus UI_Panel::ProcessControlHit(EventRef, ControlRef control) {
  ControlID id = {};
  GetControlID(control, &id);
  if (id.signature == kPrintDialogControl.signature && id.id == kPrintDialogControl.id) {
    CommitUserChanges();
  } else if (IsWindowCancelButton(control)) {
    // The dialog is going away: Close is not to check the fields.
    mCancelling = true;
  } else if (control == mUnitsPopup && mData != nullptr) {
    const int old = mData->units();
    const int chosen = GetControlValue(control);
    mData->setUnitsIndex(chosen);
    if (mData->units() != old) UpdateRangeControlUnits(mData->units());
  }
  // The dialog goes on with the hit.
  return eventNotHandledErr;
}

OSStatus UI_Panel::ProcessCommandEvent(EventRef event, HICommand, UI_Panel*) {
  ControlRef control = nullptr;
  GetEventParameter(event, kEventParamControlRef, typeControlRef, nullptr, sizeof(control), nullptr, &control);
  return eventNotHandledErr;
}

void UI_Panel::ResetUI(BookletMakerData* data) {
  mData = data;
  if (mData == nullptr) {
    // The options the fields showed are about to go away.
    for (auto& field : mField)
      if (field) field->Unbind();
    return;
  }
  ResetUIFromCurrentData();
}

void UI_Panel::ResetUIFromCurrentData() {
  if (mData == nullptr || !mBuilt) return;
  const ConversionUnitType shown =
      mUnitsPopup != nullptr && GetControlValue(mUnitsPopup) != 1 ? kConvertInches : kConvertMillimetres;
  ChooseUnits(*mData);
  if (mUnitsPopup != nullptr) SetControl32BitValue(mUnitsPopup, mData->units() != kUnitsMillimetres ? 2 : 1);
  for (int slot = 0; slot < BookletMakerData::kMaxFields; ++slot) {
    if (!mField[slot]) continue;
    if (PPDXRangeControl* option = mData->rangeControl(slot)) {
      mField[slot]->ResetControl(option, shown);
    } else {
      mField[slot]->Unbind();
    }
  }
  UpdateRangeControlUnits(mData->units());
}

void UI_Panel::CommitUserChanges() {
  if (mData == nullptr) return;
  if (mUnitsPopup != nullptr) mData->setUnitsIndex(GetControlValue(mUnitsPopup));
  // An entry still being typed is checked as leaving the field checks it: a typo or a value beyond the
  // range beeps rather than being dropped or cut to the limit unheard.
  for (auto& field : mField)
    if (field && field->changed()) field->TakeEntry();
}
