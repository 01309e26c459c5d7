// UI_Panel: builds the color pane from its NIB, keeps the print mode, and gates the pane while features are fetched.
#include "UI_Panel.h"

#include <cstring>
#include <iterator>
#include <new>
#include <string>

#include "AddressListAlerts.h"
#include "ControlUtils.h"
#include "ExpertColorFeatures.h"
#include "HuevantaBIDIItemList.h"
#include "HuevantaData.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "HuevantaProgressHandler.h"
#include "PDEBundle.h"
#include "UI_ExpertColor.h"
#include "UI_HuevantaControls.h"
#include "UI_IPAddressPanel.h"

namespace {

EventTypeSpec const kPaneEvents[] = {{kEventClassCommand, kEventCommandProcess},
                                     {kEventClassControl, kEventControlClick},
                                     {kEventClassControl, kEventControlHit}};
// A control's own handler takes only its clicks: hits and commands reach the window's handler once.
EventTypeSpec const kControlEvents[] = {{kEventClassControl, kEventControlClick}};

ControlID const kPrintModeBoxID = {'BoxC', 101};
ControlID const kSettingsButtonID = {'Cntl', 108};
ControlID const kAddressPlaceholderID = {'User', 101};
ControlID const kArrowsID = {'arro', 0};
ControlID const kAddressCheckBoxID = {'bidi', 10};
OSType const kRadioSignature = 'sRd1';
SInt32 const kStandardRadioID = 301;
SInt32 const kExpertRadioID = 302;
SInt32 const kGrayscaleRadioID = 303;

// The Settings button keeps this far from the print-mode box's right edge; the address panel this far below.
constexpr short kSettingsInset = 20;
constexpr short kAddressGap = 10;
constexpr short kWidenMargin = 20;
// The color mode's option keyword fits in this many bytes.
constexpr std::size_t kKeywordBytes = 256;

// Options that grayscale turns off, and the one trapping excludes.
char const* const kCompositeOverprint = "*NVCompOverprint";
char const* const kMultiColorMapping = "*NVMltClrPrntMap";
char const* const kSeparations = "*NVSeparations";
char const* const kTrapping = "*NVTrapping";

ControlRef FindControl(WindowRef window, ControlID const& id) {
  ControlRef control = nullptr;
  if (window == nullptr || GetControlByID(window, &id, &control) != noErr) return nullptr;
  return control;
}

void AddBounds(ControlRef control, Rect& bounds) {
  Rect controlBounds;
  GetControlBounds(control, &controlBounds);
  UnionRect(&bounds, &controlBounds, &bounds);
}

bool SameID(ControlRef control, ControlID const& id) {
  ControlID own = {0, 0};
  return control != nullptr && GetControlID(control, &own) == noErr && own.signature == id.signature && own.id == id.id;
}

// True for the commands of the slots' popups and check boxes.
bool IsSlotCommand(UInt32 command) {
  static UInt32 const kSlotCommands[] = {'Brit', 'CSep', 'Smth', 'Subs', 'Subt', 'Subu', 'Subv',
                                         'chk3', 'chk4', 'chk5', 'chk6', 'chk7', 'chk8', 'chk9'};
  for (UInt32 slotCommand : kSlotCommands) {
    if (command == slotCommand) return true;
  }
  return false;
}

bool KeywordIs(char const* keyword, char const* expected) {
  return keyword != nullptr && expected != nullptr && std::strcmp(keyword, expected) == 0;
}

}  // namespace

UI_Panel::UI_Panel(IBNibRef nib, ControlRef userPane, HuevantaData* data) : mData(data), mUserPane(userPane) {
  mStandardTitle.reset(PDEBundle::GetLocalizedCFString(CFSTR("Standard Color")));
  mExpertTitle.reset(PDEBundle::GetLocalizedCFString(CFSTR("Expert Color")));
  mGrayscaleTitle.reset(PDEBundle::GetLocalizedCFString(CFSTR("Grayscale")));
  mPrintModeTitle.reset(PDEBundle::GetLocalizedCFString(CFSTR("Print Mode")));
  CFStringRef printerName = data != nullptr ? data->GetCurrentPrinterName() : nullptr;
  if (nib == nullptr || userPane == nullptr || data == nullptr || printerName == nullptr) return;
  mWindow = GetControlOwner(userPane);
  mPrinterName = CFRef<CFStringRef>::Retain(printerName);
  mAddress = "";
  mValid = BuildUI(nib) && mStatus == noErr;
}

UI_Panel::~UI_Panel() {
  // Nothing may call into the view once it starts going.
  RemoveHandlers();
  ReleaseData();
  mExpertDialog.reset();
  mAddressPanel.reset();
  mControls.reset();
}

bool UI_Panel::BuildUI(IBNibRef nib) {
  Rect bounding;
  GetControlBounds(mUserPane, &bounding);
  WindowRef nibWindow = nullptr;
  if (CreateWindowFromNib(nib, CFSTR("PDEMain"), &nibWindow) != noErr || nibWindow == nullptr) return false;

  bool built = false;
  mPaneItemList = mData->GetHuevantaPaneItemList();
  if (mPaneItemList != nullptr) {
    mControls.reset(new (std::nothrow) UI_HuevantaControls(mPaneItemList));
    if (mControls && MergeEmbedUI(nibWindow, mUserPane, bounding)) {
      // The placeholder has its place now; the address panel takes it (and so does every later panel).
      ControlRef placeholder = FindControl(nibWindow, kAddressPlaceholderID);
      bool addressOK = true;
      if (placeholder != nullptr) {
        GetControlBounds(placeholder, &mAddressBounds);
        mHasAddressPlace = true;
        mAddressPanel = MakeAddressPanel(false);
        addressOK = mAddressPanel != nullptr;
      }
      if (addressOK) {
        mExpertDialog.reset(new (std::nothrow) UI_ExpertColor(mWindow, mControls.get()));
        if (mExpertDialog && mExpertDialog->isValid() && SetupColorMode()) {
          // The pane grows to hold everything laid out.
          SetControlBounds(mUserPane, &bounding);
          built = true;
        }
      }
    }
  }
  DisposeWindow(nibWindow);
  return built;
}

bool UI_Panel::MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& bounds) {
  Rect nibBounds, paneBounds;
  GetWindowBounds(nibWindow, kWindowContentRgn, &nibBounds);
  GetControlBounds(userPane, &paneBounds);

  if (ControlRef box = FindControl(nibWindow, kPrintModeBoxID)) {
    WidenControl(nibBounds, paneBounds, box, 0);
    mStatus = EmbedControl(box, userPane);
    AddBounds(box, bounds);
    mPrintModeBox = box;
  }
  // The slots are looked up once the print-mode box, with the Settings button, has left the NIB window.
  mControls->MergeEmbedUI(nibWindow, userPane, bounds);

  int shift = 0;
  if (ControlRef placeholder = FindControl(nibWindow, kAddressPlaceholderID)) {
    Rect place;
    GetControlBounds(placeholder, &place);
    shift = place.top - (bounds.bottom - bounds.top) - kAddressGap;
    WidenControl(nibBounds, paneBounds, placeholder, -shift);
    AddBounds(placeholder, bounds);
  }
  if (ControlRef arrows = FindControl(nibWindow, kArrowsID)) {
    AdjustSubControl(nibBounds, paneBounds, arrows, -shift);
    mStatus = EmbedControl(arrows, userPane);
    AddBounds(arrows, bounds);
  }
  return mStatus == noErr;
}

void UI_Panel::AdjustSubControl(Rect const& nibBounds, Rect const& paneBounds, ControlRef control, int dy) {
  UI_HuevantaControls::AdjustSubControl(nibBounds, paneBounds, control, dy);
}

void UI_Panel::WidenControl(Rect const& nibBounds, Rect const& paneBounds, ControlRef control, int dy) {
  if (control == nullptr) return;
  Rect bounds;
  GetControlBounds(control, &bounds);
  int const paneWidth = paneBounds.right - paneBounds.left;
  int const width = paneWidth - kWidenMargin;
  if (width > bounds.right - bounds.left) {
    bounds.left = static_cast<short>(bounds.left - kWidenMargin);
    bounds.right = static_cast<short>(bounds.left + width);
  }
  int const dx = (paneWidth - width) / 2;
  int dv = ((paneBounds.bottom - paneBounds.top) - (nibBounds.bottom - nibBounds.top)) / 2;
  if (dv < 0) dv = 0;
  OffsetRect(&bounds, static_cast<short>(paneBounds.left + dx), static_cast<short>(paneBounds.top + dv + dy));
  SetControlBounds(control, &bounds);
}

std::unique_ptr<UI_IPAddressPanel> UI_Panel::MakeAddressPanel(bool twoWay) {
  std::unique_ptr<UI_IPAddressPanel> panel(new (std::nothrow) UI_IPAddressPanel(
      mWindow, mUserPane, mAddressBounds, mAddress, mPrinterName.get(), twoWay, true, true));
  if (!panel || !panel->isValid()) return nullptr;
  return panel;
}

bool UI_Panel::SetupColorMode() {
  mRadioGroup = nullptr;
  mStatus =
      mPrintModeBox != nullptr ? GetIndexedSubControl(mPrintModeBox, 1, &mRadioGroup) : OSStatus(errUnknownControl);
  if (mStatus != noErr) return false;
  SetControlTitleWithCFString(mPrintModeBox, mPrintModeTitle.get());
  mData->SetPrintModeTitle(mPrintModeTitle.get());
  if (SetColorModeRadioButtonText() != noErr) return false;

  // The Settings button is the box's own: a slot popup may carry the same ControlID.
  mSettingsButton = nullptr;
  UInt16 count = 0;
  CountSubControls(mPrintModeBox, &count);
  for (UInt16 i = 1; i <= count && mSettingsButton == nullptr; ++i) {
    ControlRef child = nullptr;
    if (GetIndexedSubControl(mPrintModeBox, i, &child) == noErr && SameID(child, kSettingsButtonID)) {
      mSettingsButton = child;
    }
  }
  if (mSettingsButton == nullptr) {
    mStatus = errUnknownControl;
    return false;
  }
  auto settingsTitle = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("Settings")));
  SetControlTitleWithCFString(mSettingsButton, settingsTitle.get());
  SetupColorModeValue();
  ControlUtils::SizeControl(mSettingsButton, mWindow, false);
  Rect box, button;
  GetControlBounds(mPrintModeBox, &box);
  GetControlBounds(mSettingsButton, &button);
  short const width = static_cast<short>(button.right - button.left);
  button.right = static_cast<short>(box.right - kSettingsInset);
  button.left = static_cast<short>(button.right - width);
  SetControlBounds(mSettingsButton, &button);
  EnableExpertSettings(mExpertSettingsEnabled);
  return mStatus == noErr;
}

OSStatus UI_Panel::SetColorModeRadioButtonText() {
  struct Radio {
    SInt32 id;
    ControlRef* field;
    CFStringRef title;
  } const radios[] = {{kStandardRadioID, &mStandardButton, mStandardTitle.get()},
                      {kGrayscaleRadioID, &mGrayscaleButton, mGrayscaleTitle.get()},
                      {kExpertRadioID, &mExpertButton, mExpertTitle.get()}};
  for (Radio const& radio : radios) {
    ControlID const id = {kRadioSignature, radio.id};
    *radio.field = nullptr;
    mStatus = GetControlByID(mWindow, &id, radio.field);
    if (mStatus != noErr) return mStatus;
    SetControlTitleWithCFString(*radio.field, radio.title);
  }
  return noErr;
}

void UI_Panel::SetupColorModeValue() {
  int mode = -1;
  mData->GetColorModeValue(mode);
  if (mode < 0) {
    char keyword[kKeywordBytes] = {};
    mode = 0;
    if (mData->GetColorModeValueKeyword(keyword, sizeof keyword) != 0) {
      if (KeywordIs(keyword, mData->GetStandardColorKeyword())) {
        mode = kStandardMode;
      } else if (KeywordIs(keyword, mData->GetGrayscaleColorKeyword())) {
        mode = kGrayscaleMode;
      } else if (KeywordIs(keyword, mData->GetExpertColorKeyword())) {
        mode = kExpertMode;
      }
    }
  }
  SetColorModeButton(static_cast<unsigned short>(mode));
}

void UI_Panel::SetColorModeButton(unsigned short mode) {
  switch (mode) {
    case 0:
      HandleColorModeRadioButtonCommand(0);
      break;
    case kStandardMode:
      HandleColorModeRadioButtonCommand('StdR');
      break;
    case kExpertMode:
      HandleColorModeRadioButtonCommand('ExpR');
      break;
    case kGrayscaleMode:
      HandleColorModeRadioButtonCommand('GryR');
      break;
    default:
      break;
  }
}

OSStatus UI_Panel::SetColorModeRadioButtons(unsigned short mode) {
  if (mode != kStandardMode && mode != kExpertMode && mode != kGrayscaleMode) return eventNotHandledErr;
  if (mStandardButton != nullptr) SetControl32BitValue(mStandardButton, mode == kStandardMode ? 1 : 0);
  if (mGrayscaleButton != nullptr) SetControl32BitValue(mGrayscaleButton, mode == kGrayscaleMode ? 1 : 0);
  if (mExpertButton != nullptr) SetControl32BitValue(mExpertButton, mode == kExpertMode ? 1 : 0);
  if (mRadioGroup != nullptr) SetControl32BitValue(mRadioGroup, mode);
  return noErr;
}

void UI_Panel::EnableColorCheckBoxes() {
  if (!mControls) return;
  mControls->DisableHuevantaControl(kCompositeOverprint, false);
  mControls->DisableHuevantaControl(kMultiColorMapping, false);
  // Trapping on keeps separations off, whatever the mode.
  HuevantaItem* trapping = mPaneItemList != nullptr ? mPaneItemList->findByKeyword(kTrapping) : nullptr;
  bool const trappingOn = trapping != nullptr && KeywordIs(trapping->getValueKeyword(), "True");
  mControls->DisableHuevantaControl(kSeparations, trappingOn);
}

OSStatus UI_Panel::HandleColorModeRadioButtonCommand(unsigned long code) {
  if (mData == nullptr) return eventNotHandledErr;
  switch (code) {
    case 0:
      SetColorModeRadioButtons(kStandardMode);
      if (mExpertDialog) mExpertDialog->setExpertColorDefaults();
      mData->SetColorModeValue(mStandardTitle.get(), kStandardMode);
      break;
    case kStandardRadioID:
    case 'StdR':
      mData->SetColorMode(HuevantaData::kStandardColorMode);
      SetColorModeRadioButtons(kStandardMode);
      if (mExpertDialog) mExpertDialog->setExpertColorDefaults();
      mData->SetColorModeValue(mStandardTitle.get(), kStandardMode);
      EnableColorCheckBoxes();
      break;
    case kExpertRadioID:
    case 'ExpR':
      // The PPD's own color mode stays standard color: the expert options carry the rest.
      mData->SetColorMode(HuevantaData::kStandardColorMode);
      SetColorModeRadioButtons(kExpertMode);
      mData->SetColorModeValue(mExpertTitle.get(), kExpertMode);
      EnableColorCheckBoxes();
      break;
    case kGrayscaleRadioID:
    case 'GryR':
      mData->SetColorMode(HuevantaData::kGrayscaleColorMode);
      if (mExpertDialog) mExpertDialog->setExpertColorDefaults();
      SetColorModeRadioButtons(kGrayscaleMode);
      mData->SetColorModeValue(mGrayscaleTitle.get(), kGrayscaleMode);
      if (mControls) {
        for (char const* keyword : {kCompositeOverprint, kMultiColorMapping}) {
          mControls->MarkHuevantaControl(keyword, false);
          mControls->DisableHuevantaControl(keyword, true);
        }
      }
      break;
    default:
      break;
  }
  return eventNotHandledErr;
}

OSStatus UI_Panel::DoSetColorModeEvent() {
  if (mData == nullptr || mRadioGroup == nullptr) return noErr;
  SInt32 const value = GetControl32BitValue(mRadioGroup);
  CFStringRef title = nullptr;
  if (value == kStandardMode) {
    mData->SetColorMode(HuevantaData::kStandardColorMode);
    if (mExpertDialog) mExpertDialog->setExpertColorDefaults();
    title = mStandardTitle.get();
  } else if (value == kExpertMode) {
    mData->SetColorMode(HuevantaData::kStandardColorMode);
    title = mExpertTitle.get();
  } else if (value == kGrayscaleMode) {
    mData->SetColorMode(HuevantaData::kGrayscaleColorMode);
    if (mExpertDialog) mExpertDialog->setExpertColorDefaults();
    title = mGrayscaleTitle.get();
  }
  mData->SetColorModeValue(title, value);
  return noErr;
}

bool UI_Panel::ReadPrinterAddress() {
  if (mData == nullptr) return false;
  mData->ResetKorvellPrinterList();
  bool twoWay = false;
  CFStringRef address = mData->GetKorvellPrinterAddress(mPrinterName.get(), &twoWay);
  mAddress = "";
  if (address != nullptr) mAddress = address;
  if (mAddress == static_cast<char const*>(nullptr)) mAddress = "";
  mTwoWay = address != nullptr && twoWay;
  return address != nullptr;
}

void UI_Panel::InstallOn(EventTargetRef target, bool window) {
  EventHandlerRef handler = nullptr;
  mStatus = window
                ? InstallEventHandler(target, mHandlerUPP, std::size(kPaneEvents), kPaneEvents, this, &handler)
                : InstallEventHandler(target, mHandlerUPP, std::size(kControlEvents), kControlEvents, this, &handler);
  if (mStatus == noErr && handler != nullptr) mHandlers.push_back(handler);
}

OSStatus UI_Panel::Show() {
  if (!mValid || mData == nullptr) return mStatus;
  // Shown twice without a Hide: one set of handlers, or every event would be handled twice.
  if (mHandlers.empty()) {
    mHandlerUPP = NewEventHandlerUPP(EventHandler);
    InstallOn(GetWindowEventTarget(mWindow), true);
    std::vector<ControlID> ids = {kPrintModeBoxID, kAddressCheckBoxID};
    for (SInt32 n = 103; n <= 107; ++n) {
      ids.push_back({UI_HuevantaControls::kSlotSignature, n});
      ids.push_back({UI_HuevantaControls::kSlotSignature, n + UI_HuevantaControls::kCheckBoxOffset});
    }
    for (ControlID const& id : ids) {
      if (ControlRef control = FindControl(mWindow, id)) InstallOn(GetControlEventTarget(control), false);
    }
  }
  ReadPrinterAddress();
  if (mAddressPanel) {
    mAddressPanel->setIPAddress(mAddress);
    if (mTwoWay) mAddressPanel->setCheckBoxState(true);
  }
  if (mFetchRunning) {
    // A fetch that ended while the pane was hidden had nobody to take its completion: take it now.
    if (FetchEnded()) FetchFinished();
    return noErr;
  }
  return InitializeExpertColorList();
}

void UI_Panel::Hide() { RemoveHandlers(); }

void UI_Panel::RemoveHandlers() {
  for (EventHandlerRef handler : mHandlers) RemoveEventHandler(handler);
  mHandlers.clear();
  if (mHandlerUPP != nullptr) DisposeEventHandlerUPP(mHandlerUPP);
  mHandlerUPP = nullptr;
}

void UI_Panel::EnableExpertSettings(bool enable) {
  mExpertSettingsEnabled = enable;
  if (mSettingsButton == nullptr) return;
  if (enable) {
    EnableControl(mSettingsButton);
  } else {
    DisableControl(mSettingsButton);
  }
}

bool UI_Panel::BIDIEnabled() const { return mAddressPanel ? mAddressPanel->isBidiMode() : false; }

char const* UI_Panel::GetHostName() const { return mAddressPanel ? mAddressPanel->getIPAddress() : nullptr; }

bool UI_Panel::FetchedAsSetNow() const {
  if (BIDIEnabled() != mFetchTwoWay) return false;
  char const* host = GetHostName();
  return !mFetchTwoWay || mFetchAddress == (host != nullptr ? host : "");
}

OSStatus UI_Panel::InitializeExpertColorList() {
  if (mData == nullptr) return noErr;
  // Features read in another mode (the first fetch reads the PPD alone) are fetched again.
  if (mData->GetExpertColorFeaturesList() != nullptr && FetchedAsSetNow()) return UpdateExpertColorUI() ? 1 : 0;
  return SettingsChanged();
}

OSStatus UI_Panel::SettingsChanged() {
  EnableExpertSettings(false);
  if (mData == nullptr) return noErr;
  // One fetch at a time: a change made meanwhile is fetched when the running one reports its end.
  if (mFetchRunning) {
    if (!FetchedAsSetNow()) mFetchPending = true;
    return noErr;
  }
  BeginFetch();
  if (mExpertDialog) mExpertDialog->resetExpertColorItemsList();
  mData->UpdateSettings(nullptr, BIDIEnabled(), GetHostName(), true);
  return noErr;
}

void UI_Panel::BeginFetch() {
  char const* host = GetHostName();
  mFetchTwoWay = BIDIEnabled();
  mFetchAddress = host != nullptr ? host : "";
  if (!mProgress) {
    mProgress.reset(new (std::nothrow) HuevantaProgressHandler(mWindow, nullptr));
    mData->AddProgressHandler(mProgress.get(), true);
  }
  mFetchRunning = mProgress != nullptr;
}

OSStatus UI_Panel::UpdateFromServer() {
  ExpertColorFeatures* features = mData != nullptr ? mData->GetExpertColorFeatures() : nullptr;
  // Only a list read from the server as set now is read again; one fetch at a time.
  if (features == nullptr || mFetchRunning || !BIDIEnabled() || !FetchedAsSetNow() ||
      dynamic_cast<HuevantaBIDIItemList*>(mData->GetExpertColorFeaturesList()) == nullptr) {
    return eventNotHandledErr;
  }
  EnableExpertSettings(false);
  BeginFetch();
  // The expert dialog stays up: the list it shows is brought up to date, and the completion hands it over.
  features->refreshExpertColorFeaturesAsync(nullptr);
  return noErr;
}

bool UI_Panel::FetchEnded() const {
  ExpertColorFeatures* features = mData != nullptr ? mData->GetExpertColorFeatures() : nullptr;
  return features == nullptr || !features->isFetchRunning();
}

void UI_Panel::FetchFinished() {
  EnableExpertSettings(true);
  if (mData != nullptr) {
    if (ExpertColorFeatures* features = mData->GetExpertColorFeatures()) features->cancelExpertColorFeaturesAsync();
    // The features keep no pointer to a handler that is about to go.
    mData->AddProgressHandler(nullptr, true);
  }
  mProgress.reset();
  mFetchRunning = false;
  UpdateExpertColorUI();
  if (mFetchPending) {
    mFetchPending = false;
    SettingsChanged();
  }
}

bool UI_Panel::UpdateExpertColorUI() {
  if (mData == nullptr || !mExpertDialog) return false;
  unsigned long error = mData->GetHuevantaErr();
  if (error != 0) {
    // Two-way mode goes off before the alert tells the user, and the panel's 'IPcb' fetches from the PPD: a
    // two-way 'IPcb' still queued runs inside the alert's loop, and would fetch the failing server again.
    if (mAddressPanel) mAddressPanel->setCheckBoxState(false);
    mExpertDialog->handleHuevantaError(error);
    return false;
  }
  HuevantaItemList* list = mData->GetExpertColorFeaturesList();
  if (list != nullptr && list->isValid()) {
    error = mExpertDialog->setExpertColorFeatures(mData->GetExpertColorFeatures());
    if (error == 0) EnableExpertSettings(true);
  }
  return error == 0;
}

bool UI_Panel::IsPaneControl(ControlRef control) const {
  for (int depth = 0; control != nullptr && depth < 64; ++depth) {
    if (control == mUserPane) return true;
    ControlRef parent = nullptr;
    if (GetSuperControl(control, &parent) != noErr) return false;
    control = parent;
  }
  return false;
}

OSStatus UI_Panel::ProcessIPAddressEvent(EventHandlerCallRef callRef, EventRef event) {
  return mAddressPanel ? mAddressPanel->HandleIPAddressPanelEvent(callRef, event) : eventNotHandledErr;
}

OSStatus UI_Panel::EventHandler(EventHandlerCallRef callRef, EventRef event, void* panel) {
  auto* self = static_cast<UI_Panel*>(panel);
  if (self == nullptr) return eventNotHandledErr;
  OSStatus result = self->ProcessIPAddressEvent(callRef, event);
  if (result != eventNotHandledErr) return self->mStatus = result;

  UInt32 const eventClass = GetEventClass(event);
  UInt32 const kind = GetEventKind(event);
  result = eventNotHandledErr;
  if (eventClass == kEventClassCommand && kind == kEventCommandProcess) {
    HICommand command = {};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command) ==
        noErr) {
      result = self->ProcessCommandEvent(command);
    }
  } else if (eventClass == kEventClassControl && kind == kEventControlHit) {
    ControlRef control = nullptr;
    if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr,
                          &control) == noErr) {
      self->ProcessControlHit(control);
    }
  } else if (eventClass == kEventClassControl && kind == kEventControlClick) {
    ControlRef control = nullptr;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr, &control);
    if (self->CanHandle()) {
      if (control != nullptr && self->mControls) self->mControls->HandleHuevantaControl(control);
    } else if (self->IsPaneControl(control)) {
      // While features are fetched the pane takes no clicks; the dialog's own buttons still work.
      SysBeep(1);
      result = noErr;
    }
  }
  return self->mStatus = result;
}

void UI_Panel::OpenExpertSettings() {
  HuevantaItemList* list = mData != nullptr ? mData->GetExpertColorFeaturesList() : nullptr;
  if (list != nullptr && list->isValid() && mExpertDialog) {
    mExpertDialog->show();
    SetColorModeButton(kExpertMode);
  } else {
    SysBeep(1);
  }
}

OSStatus UI_Panel::ProcessCommandEvent(HICommand const& command) {
  switch (command.commandID) {
    case kBidiModeChangedCommand:
      if (mData != nullptr && mAddressPanel) {
        // Kept at once; fetched now, or when a running fetch ends.
        bool const saved = mData->SetIPAddressEnabled(mAddressPanel->isBidiMode());
        ReportAddressListSave(mData->PrinterList(), saved, mWindow);
        SettingsChanged();
      }
      return eventNotHandledErr;
    case kIPAddressConfirmedCommand:
      if (mData != nullptr && mAddressPanel) {
        if (mAddressPanel->IPAddressHasChanged(nullptr, 0)) {
          char const* address = mAddressPanel->getIPAddress();
          CString stored(address != nullptr ? address : "");
          bool const saved = mData->SetKorvellPrinterAddress(nullptr, &stored, BIDIEnabled());
          ReportAddressListSave(mData->PrinterList(), saved, mWindow);
          mAddress = stored;
        }
        SettingsChanged();
      }
      return eventNotHandledErr;
    case 'NClr':
      // The Settings button's hit has acted already; its command is the same press.
      if (mSettingsHitHandled) {
        mSettingsHitHandled = false;
      } else {
        OpenExpertSettings();
      }
      return noErr;
    case 'NVFe':
      // A completion nobody waits for (its fetch was taken when the pane was shown again) changes nothing,
      // nor does a discarded data object's while this one's fetch still runs: taking it would cancel that.
      if (mFetchRunning && FetchEnded()) FetchFinished();
      return eventNotHandledErr;
    case UI_ExpertColor::kUpdateCommand:
      return UpdateFromServer();
    case 'StdR':
    case 'ExpR':
    case 'GryR':
      return HandleColorModeRadioButtonCommand(command.commandID);
    default:
      if (IsSlotCommand(command.commandID)) {
        if (mControls) mControls->ProcessHuevantaCommand();
        return noErr;
      }
      return eventNotHandledErr;
  }
}

void UI_Panel::ProcessControlHit(ControlRef control) {
  if (control == nullptr) return;
  if (control == mSettingsButton) {
    OpenExpertSettings();
    mSettingsHitHandled = true;
    return;
  }
  ControlID id = {0, 0};
  if (GetControlID(control, &id) != noErr) return;
  if (id.signature == kRadioSignature && id.id >= kStandardRadioID && id.id <= kGrayscaleRadioID) {
    HandleColorModeRadioButtonCommand(static_cast<unsigned long>(id.id));
  } else if (id.signature == UI_HuevantaControls::kSlotSignature && id.id > 106 && mControls) {
    mControls->ProcessHuevantaCommand();
  }
}

OSStatus UI_Panel::ResetUI(HuevantaData* data) {
  ReleaseData();
  mControls.reset();
  mAddressPanel.reset();
  mExpertDialog.reset();
  mData = data;
  if (data == nullptr) return noErr;
  mPaneItemList = data->GetHuevantaPaneItemList();
  mControls.reset(new (std::nothrow) UI_HuevantaControls(mPaneItemList));
  mExpertDialog.reset(new (std::nothrow) UI_ExpertColor(mWindow, mControls.get()));
  // The new items take the slots' controls first, as a first build lays them out, so that the mode restored sets
  // their state as it does there: whatever the last mode left dimmed is not left behind.
  if (mControls) mControls->RefreshUIControls(mWindow, mPaneItemList);
  SetupColorMode();
  // The stored two-way setting of this printer holds, as it does when the pane is shown.
  ReadPrinterAddress();
  if (mHasAddressPlace) mAddressPanel = MakeAddressPanel(mTwoWay);
  SettingsChanged();
  return noErr;
}

void UI_Panel::ReleaseData() {
  if (mData != nullptr) {
    // The worker may be reporting to the handler: it ends before the handler goes.
    mData->WaitForExpertColorFeatures(true);
    mData->AddProgressHandler(nullptr, true);
  }
  mProgress.reset();
  if (mExpertDialog) mExpertDialog->releaseFeatures();
  if (mControls) mControls->ReleaseList();
  mPaneItemList = nullptr;
  mData = nullptr;
  mFetchRunning = false;
  mFetchPending = false;
  // A new data object starts with its own fetch from the PPD alone.
  mFetchTwoWay = false;
  mFetchAddress.clear();
  mSettingsHitHandled = false;
  EnableExpertSettings(false);
}
