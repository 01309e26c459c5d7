// HuevantaData: construction, the PPD checks, the print mode and the expert features it owns.
#include "HuevantaData.h"

#include <cstring>
#include <new>

#include "ExpertColorFeatures.h"
#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"
#include "HuevantaPPDItem.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVKorvellPrinterPList.h"
#include "NUVPPD.h"
#include "PPDLocation.h"
#include "PPDMenuUtils.h"
#include "PPDXControls.h"
#include "PPDXGroups.h"
#include "PPDXPopupControl.h"
#include "PPDXRollDown.h"

namespace {
// The color roll-down: "TPHuevanta" when it is one, else "TPColor" when that is one.
PPDXRollDown* ColorRollDown(NUVPPD& document) {
  PPDXGroups* groups = document.GetGroups();
  if (groups == nullptr) return nullptr;
  // The cast gives null both when the group is missing and when it is some other kind of group, so
  // either case falls through to "TPColor".
  if (auto* rollDown = dynamic_cast<PPDXRollDown*>(groups->Find("TPHuevanta", true))) return rollDown;
  return dynamic_cast<PPDXRollDown*>(groups->Find("TPColor", true));
}

// A kept keyword as text; "" when empty (never a temporary's buffer).
char const* KeywordText(CString const& keyword) { return keyword.Empty() ? "" : static_cast<char const*>(keyword); }

bool IsPickOne(PPDXPopupControl* popup) { return popup != nullptr && !popup->CanSelectMultipleItems(); }
}  // namespace

// Each early return leaves mValid false and mFeatures null. The methods that use the features test
// for null, so an object that failed its checks can still be called and destroyed.
HuevantaData::HuevantaData(PMPrintSession session, NUVPPD* document, NUVJobTicket&, bool twoWay, char const* serverName)
    : mPPD(document) {
  if (document == nullptr) return;
  mPrinterInfo = std::make_unique<PrinterInfoTicket>(session);
  if (!VerifyPPD(*document)) return;
  mPrinterName = CFRef<CFStringRef>::Retain(::GetCurrentPrinterName(session));
  PrintSettingsTicket printSettings(session);
  RestoreSettingsFromJobTicket(&printSettings);
  ResetKorvellPrinterList();
  // Called for its side effect: it stores the address it finds in mPrinterAddress. It must follow
  // the reset, which clears that pointer and loads the list searched here.
  GetKorvellPrinterAddress(mPrinterName.get(), nullptr);
  // The first fetch runs silently: no handler, so no progress and no completion command.
  mFeatures.reset(new (std::nothrow) ExpertColorFeatures(document, twoWay, serverName, true, true, nullptr));
  mValid = mFeatures != nullptr;
}

HuevantaData::~HuevantaData() {
  // The worker reads the document and the lists: cancel it and wait before anything goes.
  WaitForExpertColorFeatures(true);
  // Left to the implicit destruction, members would go in reverse order of declaration, and
  // mPrinterList would be freed before mFeatures. The explicit resets release the features first,
  // while the list still exists.
  mFeatures.reset();
  mPrinterList.reset();
  mPrinterInfo.reset();
}

bool HuevantaData::VerifyPPD(NUVPPD& document) {
  PPDXScrollPane* pane = nullptr;
  if (!GetScrollPane(&document, "NVPPTelvaPrint", pane) || pane == nullptr) return false;
  mColorRollDown = ColorRollDown(document);
  if (mColorRollDown == nullptr) return false;
  return VerifyPPDControls(mColorRollDown);
}

// Walks the roll-down's controls once and binds each recognised popup to its member. A null
// roll-down or one without controls skips the loop, and the result then rests on the special
// option alone.
bool HuevantaData::VerifyPPDControls(PPDXRollDown* rollDown) {
  PPDXControls* controls = rollDown ? rollDown->Controls() : nullptr;
  bool colorModeChecked = false;
  CNTL_TYPE type = kCntlNone;
  for (PPDXControl* control = controls ? controls->First(type) : nullptr; control != nullptr;
       control = controls->Next(type)) {
    auto* popup = dynamic_cast<PPDXPopupControl*>(control);
    const bool pickOne = IsPickOne(popup);
    // A color-mode control that allows several choices is not bound here; it goes on to the other
    // property tests.
    if (pickOne && NUVProperties::isColorMode(*control)) {
      colorModeChecked = VerifyColorModeControl(popup);
      // A color-mode popup that fails its check ends the walk, so controls after it stay unbound.
      // The special option below can still make the document acceptable.
      if (!colorModeChecked) break;
      mColorMode = popup;
    } else if (NUVProperties::isColorSeparation(*control)) {
      // A control of the right property that is not a pick-one popup clears the binding, and its
      // getter then returns 0. If two controls match, the later one decides.
      mSeparation = pickOne ? popup : nullptr;
    } else if (NUVProperties::isBrightness(*control)) {
      mBrightness = pickOne ? popup : nullptr;
    } else if (NUVProperties::isImageSmoothing(*control)) {
      mImageSmoothing = pickOne ? popup : nullptr;
    } else if (NUVProperties::isColorSubst(*control)) {
      mColorSubst = pickOne ? popup : nullptr;
    }
  }
  PPDXControls* all = mPPD ? mPPD->GetControls() : nullptr;
  // With this option the document passes even if no color-mode popup was bound, which is why the
  // methods using mColorMode test it for null.
  if (all != nullptr && all->FindSpecialOption("*Huevanta", true) != nullptr) return true;
  return colorModeChecked && rollDown != nullptr && mColorMode != nullptr;
}

// Records the keyword and shown name of each known option as it goes. One unknown keyword rejects
// the whole popup, though what was recorded before it stays. For example, "CMYK", "GRAY" and
// "Expert" pass, while "CMYK" and "Expert" fail at the end because grayscale is missing.
bool HuevantaData::VerifyColorModeControl(PPDXPopupControl* popup) {
  if (popup == nullptr || popup->ItemCount() < 2) return false;
  HuevantaPPDItem options(popup);
  for (int n = 1; char const* keyword = options.getNthKeyword(n); ++n) {
    char const* name = options.getNthItemName(n);
    // A missing name becomes an empty string, which fails the final test if the option is standard
    // or grayscale. The expert and default names are not tested.
    CString const shownName(name ? name : "");
    if (std::strcmp(keyword, "CMYK") == 0) {
      mStandardKeyword = keyword;
      mStandardName = shownName;
    } else if (std::strcmp(keyword, "Grayscale") == 0 || std::strcmp(keyword, "GRAY") == 0) {
      mGrayscaleKeyword = keyword;
      mGrayscaleName = shownName;
    } else if (std::strcmp(keyword, "Expert") == 0) {
      mExpertKeyword = keyword;
      mExpertName = shownName;
    } else if (std::strcmp(keyword, "NVColorModeDEF") == 0) {
      mDefaultKeyword = keyword;
      mDefaultName = shownName;
    } else {
      return false;
    }
  }
  return !mStandardKeyword.Empty() && !mStandardName.Empty() && !mGrayscaleKeyword.Empty() && !mGrayscaleName.Empty();
}

// Maps the mode to an option keyword, then finds that keyword's position in the popup. With
// options "CMYK", "GRAY", "Expert", grayscale mode looks for "GRAY" and sets the value to 2.
void HuevantaData::SetColorMode(ColorModeValues mode) {
  char const* target = nullptr;
  switch (mode) {
    case kStandardColorMode:
      target = "CMYK";
      break;
    case kGrayscaleColorMode:
      // Uses the spelling found in the document, since the option may be "Grayscale" or "GRAY". It
      // is "" when none was found, and the test below then leaves the popup unchanged.
      target = GetGrayscaleColorKeyword();
      break;
    case kExpertColorMode:
      // A document without an "Expert" option prints expert mode through its "CMYK" option.
      target = ExpertColorDefinedInPPD() ? "Expert" : "CMYK";
      break;
    default:
      return;
  }
  if (mColorMode == nullptr || target[0] == '\0') return;
  HuevantaPPDItem options(mColorMode);
  for (int n = 1; char const* keyword = options.getNthKeyword(n); ++n) {
    if (std::strcmp(keyword, target) == 0) mColorMode->SetValue(n);
  }
}

// Changes only what the pane stores and reports, not the popup, which SetColorMode sets. The
// numbers differ too: grayscale is 1 in ColorModeValues but is stored as 3, its radio button.
void HuevantaData::SetColorModeValue(CFStringRef name, int value) {
  if (name == nullptr) return;
  mColorModeName = CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, name));
  mColorModeValue = value;
}

long HuevantaData::GetColorModeValueKeyword(char* buffer, size_t size) {
  if (mColorMode == nullptr) return 0;
  const long value = mColorMode->GetValue();
  HuevantaPPDItem options(mColorMode);
  char const* keyword = options.getNthKeyword(static_cast<int>(value));
  // When the value matches no option, the buffer is left untouched, so callers must check for 0
  // before reading it.
  if (keyword == nullptr) return 0;
  CopyItemText(buffer, size, keyword);
  return value;
}

void HuevantaData::SetPrintModeTitle(CFStringRef title) {
  if (title == nullptr) return;
  mPrintModeTitle = CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, title));
}

char const* HuevantaData::GetStandardColorKeyword() const { return KeywordText(mStandardKeyword); }

char const* HuevantaData::GetGrayscaleColorKeyword() const { return KeywordText(mGrayscaleKeyword); }

char const* HuevantaData::GetExpertColorKeyword() const { return KeywordText(mExpertKeyword); }

bool HuevantaData::ExpertColorDefinedInPPD() const { return !mExpertKeyword.Empty(); }

long HuevantaData::GetSeparation() const { return mSeparation ? mSeparation->GetValue() : 0; }

long HuevantaData::GetBrightNess() const { return mBrightness ? mBrightness->GetValue() : 0; }

long HuevantaData::GetImageSmoothing() const { return mImageSmoothing ? mImageSmoothing->GetValue() : 0; }

long HuevantaData::GetSubstColor() const { return mColorSubst ? mColorSubst->GetValue() : 0; }

// A null document keeps the current one. In asynchronous mode the result is null even on success,
// and the list must be fetched later with GetExpertColorFeaturesList.
HuevantaItemList* HuevantaData::UpdateSettings(NUVPPD* document, bool twoWay, char const* serverName, bool refresh) {
  if (!mFeatures) return nullptr;
  if (document != nullptr) mPPD = document;
  mFeatures->updateHuevantaSettings(document, twoWay, serverName, refresh);
  return mFeatures->isAsyncMode() ? nullptr : mFeatures->getExpertColorFeatures();
}

void HuevantaData::AddProgressHandler(HuevantaProgressHandler* handler, bool async) {
  if (!mFeatures) return;
  mFeatures->setAsyncMode(async);
  mFeatures->setProgressHandler(handler);
}

HuevantaItemList* HuevantaData::GetExpertColorFeaturesList() {
  return mFeatures ? mFeatures->getExpertColorFeatures() : nullptr;
}

HuevantaPaneItemList* HuevantaData::GetHuevantaPaneItemList() const {
  return mFeatures ? mFeatures->getHuevantaPaneItemList() : nullptr;
}

// Gives 0 when there are no features, so this code alone does not show that the object is valid;
// Valid() does.
uint32_t HuevantaData::GetHuevantaErr() { return mFeatures ? mFeatures->getHuevantaErr() : 0; }

// Returns at once when the features were never created, which lets the destructor call it after a
// failed construction.
void HuevantaData::WaitForExpertColorFeatures(bool cancel) {
  if (!mFeatures) return;
  if (cancel) {
    mFeatures->cancelExpertColorFeaturesAsync();
  } else {
    mFeatures->waitForExpertColorFeatures();
  }
}
