// UI_ExpertColor: what the pane asks of the expert color dialog: features in, defaults out, errors told.
#include "UI_ExpertColor.h"

#include "ExpertColorFeatures.h"
#include "HuevantaErrors.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "UI_NUVAlert.h"

namespace {

// The server error's text titles every fetch error alert.
constexpr unsigned long kServerErrorTitle = 24;

}  // namespace

UI_ExpertColor::UI_ExpertColor(WindowRef parent, UI_HuevantaControls* paneControls)
    : mParent(parent), mPaneControls(paneControls), mValid(true) {}

unsigned long UI_ExpertColor::setExpertColorFeatures(ExpertColorFeatures* features) {
  mFeatures = features;
  if (features == nullptr) return 0;
  mList = features->getExpertColorFeatures();
  mFeaturesSet = mList != nullptr && mList->first() != nullptr;
  return 0;
}

void UI_ExpertColor::resetExpertColorItemsList() { mFeaturesSet = false; }

void UI_ExpertColor::releaseFeatures() {
  mFeatures = nullptr;
  mList = nullptr;
  mFeaturesSet = false;
}

void UI_ExpertColor::setExpertColorDefaults() {
  if (mList != nullptr) mList->setToDefaults();
}

bool UI_ExpertColor::show() {
  if (!mFeaturesSet || mList == nullptr) return false;
  // Showing already: the snapshot taken when it opened is the one Cancel goes back to.
  if (mShowing) return true;
  mShowing = true;
  mList->saveSettings();
  mShowing = false;
  return true;
}

bool UI_ExpertColor::handleHuevantaError(unsigned long code) {
  if (code == 0) return false;
  CFStringRef message = HuevantaErrors::HuevantaErrorString(code);
  if (message != nullptr) {
    // The alert takes over both texts.
    UI_NUVAlert::TellUser(HuevantaErrors::HuevantaErrorString(kServerErrorTitle), message,
                          kAlertHideCancel | kAlertLine2Small, mParent);
  }
  return true;
}
