// UI_ExpertColor: features in, the showing and its snapshot, OK, Cancel, Defaults, the custom RGB dialog and errors.
#include "UI_ExpertColor.h"

#include "CFRef.h"
#include "ExpertColorFeatures.h"
#include "HuevantaBIDIItemList.h"
#include "HuevantaErrors.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "PPDXPopupControl.h"
#include "UI_CustomRGBDialog.h"
#include "UI_HuevantaControls.h"
#include "UI_NUVAlert.h"

namespace {

// The server error's text titles every fetch error alert; code 101's text formats a code without one.
constexpr unsigned long kServerErrorTitle = kHuevantaServerErr;
constexpr unsigned long kUnknownErrorFormat = 101;
// The pane's check box that the spot color and black overprint rules enable and disable.
constexpr char kSeparationsKeyword[] = "*NVSeparations";
constexpr char kOutProfileKeyword[] = "*NVOutProfile";

}  // namespace

UI_ExpertColor::UI_ExpertColor(WindowRef parent, UI_HuevantaControls* paneControls) : UI_HuevantaDialogBase(parent) {
  construct(paneControls);
  initializeUI();
}

UI_ExpertColor::UI_ExpertColor(ExpertColorFeatures* features, WindowRef parent) : UI_HuevantaDialogBase(parent) {
  construct(nullptr);
  mFeatures = features;
  if (features == nullptr) return;
  setExpertColorItemsList(features->getExpertColorFeatures());
  initializeUI();
}

UI_ExpertColor::UI_ExpertColor(HuevantaItemList* list, WindowRef parent) : UI_HuevantaDialogBase(parent) {
  construct(nullptr);
  setExpertColorItemsList(list);
  initializeUI();
}

void UI_ExpertColor::construct(UI_HuevantaControls* paneControls) { mPaneControls = paneControls; }

UI_ExpertColor::~UI_ExpertColor() {
  // The custom RGB dialog's window hangs from this one: it goes first.
  mCustomRGB.reset();
  if (mNib != nullptr) DisposeNibReference(mNib);
  mNib = nullptr;
  removeEventHandler();
  if (mDrawUPP != nullptr) DisposeControlUserPaneDrawUPP(mDrawUPP);
  mDrawUPP = nullptr;
  disposeWindow();
}

unsigned long UI_ExpertColor::setExpertColorFeatures(ExpertColorFeatures* features) {
  mFeatures = features;
  if (features == nullptr) return 0;
  InitializeDeviceLink();
  const unsigned long error = setExpertColorItemsList(features->getExpertColorFeatures());
  // Update: the server's settings again, then their defaults.
  if (error == 0 && mUpdateRequested && mWindow != nullptr) setExpertColorDefaults();
  mUpdateRequested = false;
  return error;
}

unsigned long UI_ExpertColor::setExpertColorItemsList(HuevantaItemList* list) {
  mList = list;
  if (list == nullptr) return 0;
  // A server-backed list is also a PPD-backed one: ask for the narrower kind first.
  if (dynamic_cast<HuevantaBIDIItemList*>(list) != nullptr) {
    mBidi = true;
  } else if (dynamic_cast<HuevantaPPDItemList*>(list) != nullptr) {
    mBidi = false;
  } else {
    mList = nullptr;
    mFeaturesSet = false;
    return kHuevantaInvalidItemsListErr;
  }
  InitializeSpecialOptions();
  InitializeSpecialKeywords();
  // Without a window only the flags are recorded; the window is filled when it is made.
  if (mWindow == nullptr) {
    mHasItems = list->firstItem() != nullptr;
    mFeaturesSet = mHasItems;
    return mHasItems ? 0UL : static_cast<unsigned long>(kHuevantaNotSupportedErr);
  }
  return InitializeUIFromPPD();
}

void UI_ExpertColor::closeAsCancel() {
  if (mWindow == nullptr) return;
  onCancel();
  destroyHuevantaWindow();
}

void UI_ExpertColor::resetExpertColorItemsList() {
  closeAsCancel();
  mFeaturesSet = false;
}

void UI_ExpertColor::releaseFeatures() {
  closeAsCancel();
  mCustomRGB.reset();
  mFeatures = nullptr;
  mList = nullptr;
  mFeaturesSet = false;
}

void UI_ExpertColor::show() {
  if (!mFeaturesSet || mList == nullptr) return;
  // Already up: the snapshot taken when it opened is the one Cancel goes back to.
  if (mWindow != nullptr && IsWindowVisible(mWindow)) {
    UI_HuevantaDialogBase::show();
    return;
  }
  saveSnapshot();
  if (createHuevantaWindow() != 0) return;
  setStandardButtonTitles();
  initializeMediaDefinedProfiles(false);
  initializePrintGrayAsBlack();
  InitializeCMYKRenderingStyle();
  initalizeSpecialConstraints();
  fitTexts();
  UI_HuevantaDialogBase::show();
}

void UI_ExpertColor::showmodal() {
  if (mList == nullptr) return;
  saveSnapshot();
  if (mWindow == nullptr && createHuevantaWindow() != 0) return;
  if (mParent != nullptr && IsSheetWindow(mWindow)) {
    ShowSheetWindow(mWindow, mParent);
  } else {
    UI_HuevantaDialogBase::show();
  }
  waitForResponse();
}

void UI_ExpertColor::saveSnapshot() {
  mList->saveSettings();
  ControlRef separations = mPaneControls != nullptr ? mPaneControls->ControlForKeyword(kSeparationsKeyword) : nullptr;
  mSeparationsEnabled = separations != nullptr ? std::optional<bool>(IsControlEnabled(separations)) : std::nullopt;
  mMediaChoiceAtSnapshot = mediaDefinedChoice();
  // Two-way, the PPD's own output profile popup holds the media-defined choice beside the items.
  PPDXPopupControl* outProfile = mBidi ? ppdPopup(kOutProfileKeyword) : nullptr;
  mOutProfileAtSnapshot = outProfile != nullptr ? std::optional<long>(outProfile->GetValue()) : std::nullopt;
}

void UI_ExpertColor::onOK() {
  hide();
  UI_HuevantaDialogBase::onOK();
  mRestoreItem = nullptr;
}

void UI_ExpertColor::onCancel() {
  hide();
  restoreSettings();
  UI_HuevantaDialogBase::onCancel();
  if (mRestoreItem != nullptr) mRestoreItem->setValue(mRestoreValue);
  mRestoreItem = nullptr;
}

void UI_ExpertColor::onRevert() { setExpertColorDefaults(); }

void UI_ExpertColor::setExpertColorDefaults() {
  if (mList == nullptr) return;
  mList->setToDefaults();
  if (mCustomRGB) mCustomRGB->restoreDefaults();
  syncFeatureSettingsToUI();
  initializeMediaDefinedProfiles(true);
  // The defaults meet the same constraints as the values the window was shown with.
  if (mWindow != nullptr) initalizeSpecialConstraints();
}

void UI_ExpertColor::restoreSettings() {
  revertUserSettings();
  if (mCustomRGB) mCustomRGB->revertUserSettings();
  setMediaDefinedChoice(mMediaChoiceAtSnapshot);
  if (mOutProfileAtSnapshot)
    if (PPDXPopupControl* outProfile = ppdPopup(kOutProfileKeyword)) outProfile->SetValue(*mOutProfileAtSnapshot);
  if (mSeparationsEnabled && mPaneControls != nullptr)
    mPaneControls->DisableHuevantaControl(kSeparationsKeyword, !*mSeparationsEnabled);
}

bool UI_ExpertColor::revertUserSettings() {
  if (mList != nullptr) mList->restoreSettings();
  return true;
}

bool UI_ExpertColor::syncFeatureSettingsToUI() {
  if (mList == nullptr) return false;
  const bool showing = mShowingValues;
  mShowingValues = true;
  for (HuevantaItem* item = mList->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item))
    setUIControlToValue(item, item->getValue(), false);
  mShowingValues = showing;
  return true;
}

bool UI_ExpertColor::setValuesFromItemList() { return mList != nullptr && mList->setToDefaults(); }

bool UI_ExpertColor::ShowCustomRGBDialog() {
  if (!mCustomRGB) mCustomRGB.reset(new (std::nothrow) UI_CustomRGBDialog(mNib, this, mWindow));
  if (!mCustomRGB || !mCustomRGB->isInitialized()) return false;
  mCustomRGB->show();
  if (mCustomRGB->getResult() != 1) return false;
  mChanged = true;
  return true;
}

bool UI_ExpertColor::handleHuevantaError(unsigned long code) {
  if (code == 0) return false;
  CFStringRef message = HuevantaErrors::HuevantaErrorString(static_cast<uint32_t>(code));
  if (message == nullptr) {
    auto format = CFRef<CFStringRef>::Adopt(HuevantaErrors::HuevantaErrorString(kUnknownErrorFormat));
    if (format) message = CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, format.get(), static_cast<int>(code));
  }
  // The alert takes both texts over.
  if (message != nullptr) {
    UI_NUVAlert::TellUser(HuevantaErrors::HuevantaErrorString(kServerErrorTitle), message,
                          kAlertHideCancel | kAlertLine2Small, mParent);
  }
  return true;
}

void UI_ExpertColor::showHuevantaError(unsigned long code) {
  if (code != 0) HuevantaErrors::ReportHuevantaError(static_cast<uint32_t>(code), mParent);
}
