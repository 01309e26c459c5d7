// HuevantaData: the summary lines of the print mode, the pane items and the expert items.
#include "ExpertColorFeatures.h"
#include "HuevantaData.h"
#include "PPDMenuUtils.h"
#include "PPDXPopupControl.h"

namespace {
// Summary states: the print-mode line, then the pane items, then the expert items.
enum : int32_t { kPrintModeLine = 0, kPaneItemLines = 1, kExpertItemLines = 2, kMaxSummaryCount = 999 };
}  // namespace

bool HuevantaData::ReportColorMode(CFMutableStringRef title, CFMutableStringRef value) {
  if (mPrintModeTitle && title != nullptr) CFStringReplaceAll(title, mPrintModeTitle.get());
  if (mColorModeName && value != nullptr) CFStringReplaceAll(value, mColorModeName.get());
  return mPrintModeTitle && mColorModeName;
}

bool HuevantaData::GetSummaryLine(CFMutableStringRef title, CFMutableStringRef value, bool& flag) {
  bool line = false;
  if (mSummaryState == kPrintModeLine) {
    // Every summary walks both lists from their first items; a running fetch is not waited for, its
    // expert list counts as absent until it is taken.
    if (mFeatures) mFeatures->restartWalks();
    line = ReportColorMode(title, value);
    flag = true;
    mSummaryState = kPaneItemLines;
  } else {
    if (mSummaryState == kPaneItemLines) {
      line = mFeatures && mFeatures->getHuevantaPaneFeatureInfo(title, value, flag);
      if (!line) mSummaryState = kExpertItemLines;
    }
    if (!line && mSummaryState >= kExpertItemLines) {
      line = mFeatures && mFeatures->getExpertColorFeatureInfo(title, value, flag);
      if (line) ++mSummaryState;
    }
  }
  if (!line || mSummaryState > kMaxSummaryCount) {
    mSummaryState = kPrintModeLine;
    return false;
  }
  return true;
}

bool HuevantaData::ReportPopup(PPDXPopupControl* popup, CFMutableStringRef title, CFMutableStringRef value) {
  if (popup == nullptr || title == nullptr) return false;
  CFStringRef name = popup->CFStringUserName();
  if (name == nullptr) return false;
  CFStringReplaceAll(title, name);
  if (value != nullptr) GetPPDPopupItemDisplayNameAsCFString(popup, popup->GetValue(), value);
  return true;
}

bool HuevantaData::ReportColorSeparation(CFMutableStringRef title, CFMutableStringRef value) {
  return ReportPopup(mSeparation, title, value);
}

bool HuevantaData::ReportColorBrightness(CFMutableStringRef title, CFMutableStringRef value) {
  return ReportPopup(mBrightness, title, value);
}

bool HuevantaData::ReportImageSmoothing(CFMutableStringRef title, CFMutableStringRef value) {
  return ReportPopup(mImageSmoothing, title, value);
}

bool HuevantaData::ReportColorSubst(CFMutableStringRef title, CFMutableStringRef value) {
  return ReportPopup(mColorSubst, title, value);
}
