// UI_ExpertColor: the window's life, its filling from the expert items, and the look-ups and value operations.
#include <strings.h>

#include <cstring>
#include <iterator>

#include "CFRef.h"
#include "ControlUtils.h"
#include "HuevantaErrors.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PPDXControls.h"
#include "PPDXSpecialOption.h"
#include "UI_CustomRGBDialog.h"
#include "UI_ExpertColor.h"

namespace {

constexpr OSType kItemSignature = 'HVNT';
constexpr OSType kBidiSignature = 'BIDI';
constexpr int kTitleBase = 100;
constexpr int kControlBase = 200;
// Item 8's title is always its own static text; item 12's two-way control carries no title.
constexpr int kPureBlackIndex = 8;
constexpr int kBlackOverprintControlIndex = 12;

ControlID const kCustomSetupID = {'cust', 0};
ControlID const kDefaultsID = {'defs', 0};
ControlID const kUpdateID = {'upda', 0};

EventTypeSpec const kDialogEvents[] = {{kEventClassCommand, kEventCommandProcess},
                                       {kEventClassControl, kEventControlClick},
                                       {kEventClassWindow, kEventWindowActivated},
                                       {kEventClassWindow, kEventWindowDeactivated}};

OSType KindOf(ControlRef control) {
  ControlKind kind = {0, 0};
  if (control == nullptr || GetControlKind(control, &kind) != noErr) return 0;
  return kind.kind;
}

void SetTitleFromKey(ControlRef control, CFStringRef title) {
  if (control != nullptr && title != nullptr) ControlUtils::SetControlTitle(control, title);
}

}  // namespace

char const* UI_ExpertColor::specialOptionValue(char const* keyword) const {
  auto* ppdList = dynamic_cast<HuevantaPPDItemList*>(mList);
  NUVPPD* document = ppdList != nullptr ? ppdList->getPPD() : nullptr;
  PPDXControls* controls = document != nullptr ? document->GetControls() : nullptr;
  if (controls == nullptr) return nullptr;
  PPDXSpecialOption* option = controls->FindSpecialOption(keyword, true);
  return option != nullptr ? static_cast<char const*>(option->GetValue()) : nullptr;
}

HuevantaItem* UI_ExpertColor::itemAt(int i) const {
  if (mList == nullptr) return nullptr;
  for (HuevantaItem* item = mList->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item))
    if (item->getIndex() == i) return item;
  return nullptr;
}

unsigned long UI_ExpertColor::initializeUI() {
  mLastError = 0;
  mValid = true;
  if (mList == nullptr || mWindow != nullptr) return 0;
  if (mParent == nullptr) return kHuevantaWindowErr;
  CFBundleRef bundle = PDEBundle::GetBundle();
  if (bundle == nullptr) return kHuevantaNoBundleErr;
  if (mNib == nullptr && (CreateNibReferenceWithCFBundle(bundle, CFSTR("Huevanta"), &mNib) != noErr || !mNib)) {
    mNib = nullptr;
    return kHuevantaNIBErr;
  }
  char const* look = specialOptionValue("*Huevanta");
  CFStringRef name = look != nullptr && std::strcmp(look, "KTV") == 0 ? CFSTR("HuevantaUIKTV") : CFSTR("HuevantaUI");
  if (CreateWindowFromNib(mNib, name, &mWindow) != noErr || mWindow == nullptr) {
    mWindow = nullptr;
    return kHuevantaWindowErr;
  }
  setStandardButtonTitles();
  InitializeLineHandlers();
  installEventHandler();
  initializeStrings();
  // The PPD's wish was recorded before there was a window to apply it to.
  InitializeSpecialOptions();
  mRestoreItem = nullptr;
  mFilling = false;
  mRenderingStyleSwapped = false;
  mValid = true;
  return mLastError;
}

void UI_ExpertColor::installEventHandler() {
  if (mWindow == nullptr) return;
  if (mHandlerUPP == nullptr) mHandlerUPP = NewEventHandlerUPP(WindowEventHandler);
  if (mHandler != nullptr) return;
  InstallEventHandler(GetWindowEventTarget(mWindow), mHandlerUPP, std::size(kDialogEvents), kDialogEvents, this,
                      &mHandler);
}

void UI_ExpertColor::initializeStrings() {
  // The row labels, and the label where the paths end when there is no output profile to choose.
  CFStringRef const keys[] = {CFSTR("RGB"), CFSTR("CMYK"), CFSTR("SPOT"), CFSTR("BLACK"), CFSTR("OUTPUT")};
  for (int i = 0; i < 5; ++i) {
    auto text = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(keys[i]));
    SetTitleFromKey(getControlByID(kItemSignature, 501 + i), text.get());
  }
  if (ControlRef custom = getControlByID(kCustomSetupID.signature, kCustomSetupID.id)) {
    auto title = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("CustomSetup")));
    SetTitleFromKey(custom, title.get());
    ControlUtils::SizeControl(custom, mWindow, true);
  }
  auto title = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("ExpertColor")));
  if (title) SetWindowTitleWithCFString(mWindow, title.get());
}

void UI_ExpertColor::setStandardButtonTitles() {
  if (ControlRef defaults = getControlByID(kDefaultsID.signature, kDefaultsID.id)) {
    auto title = CFRef<CFStringRef>::Adopt(GetDialogsLocalizedString(CFSTR("Defaults")));
    SetTitleFromKey(defaults, title.get());
    ControlUtils::SizeControl(defaults, mWindow, true);
  }
  if (ControlRef update = getControlByID(kUpdateID.signature, kUpdateID.id)) {
    auto title = CFRef<CFStringRef>::Adopt(GetDialogsLocalizedString(CFSTR("Update")));
    SetTitleFromKey(update, title.get());
    ControlUtils::SizeControl(update, mWindow, true);
    SetControlVisibility(update, mBidi, true);
  }
  UI_HuevantaDialogBase::setStandardButtonTitles();
}

unsigned long UI_ExpertColor::createHuevantaWindow() {
  const unsigned long status = initializeUI();
  if (status != 0) {
    SysBeep(1);
    return status;
  }
  installEventHandler();
  mFilling = true;
  const unsigned long filled = InitializeUIFromPPD();
  mFilling = false;
  return filled;
}

void UI_ExpertColor::destroyHuevantaWindow() {
  // An Update still on its way has no window to set to the defaults.
  mUpdateRequested = false;
  removeEventHandler();
  resetUI();
  disposeWindow();
  mFittedTexts.clear();
  mValid = false;
  mLineRects.reset();
}

int UI_ExpertColor::resetUI() {
  mCustomRGB.reset();
  // Windows this dialog object builds later keep the Custom setup button where the NIB puts it.
  mCustomSetupMoved = true;
  return 0;
}

unsigned long UI_ExpertColor::refreshHuevantaUI() {
  resetUI();
  return initializeUI();
}

void UI_ExpertColor::InitializeSpecialOptions() {
  char const* hide = specialOptionValue("*NVHideClrCstm");
  mHideCustomSetup = hide != nullptr && (std::strcmp(hide, "True") == 0 || std::strcmp(hide, "true") == 0);
  // Shown for the custom RGB source only, whose rule also shows it: without that source item nothing would hide it.
  if (ControlRef custom = getControlByID(kCustomSetupID.signature, kCustomSetupID.id))
    SetControlVisibility(custom, customSetupApplies(), true);
}

bool UI_ExpertColor::customSetupOffered() {
  // The button opens the custom RGB dialog, whose rows are gamma and white point: without either it opens on nothing.
  return !mHideCustomSetup && mList != nullptr &&
         (mList->findByKeyword("*NVRGBOtherGamma") != nullptr || mList->findByKeyword("*NVRGBOtherWtPt") != nullptr);
}

bool UI_ExpertColor::customSetupApplies() {
  HuevantaItem* source = mList != nullptr ? mList->findByKeyword("*NVRGBOverride") : nullptr;
  char const* keyword = source != nullptr ? source->getValueKeyword() : nullptr;
  return customSetupOffered() && keyword != nullptr && strcasecmp(keyword, "OTHER") == 0;
}

bool UI_ExpertColor::InitializeSpecialKeywords() {
  std::memset(mKeywords, 0, sizeof mKeywords);
  struct Form {
    char const* item;
    SpecialKeyword which;
    char const* first;
    char const* second;
  };
  Form const forms[] = {{"*NVRGBSep", kSepOutput, "SEPOUT", "Output"},
                        {"*NVRGBSep", kSepSimulation, "SEPSIM", "Simulation"},
                        {"*NVSimSpeed", kSpeedQuick, "FAST", "Quick"},
                        {"*NVSimSpeed", kSpeedFullSource, "BETR", "FullSource"},
                        {"*NVSimSpeed", kSpeedFullOutput, "S4X4", "FullOutput"},
                        {"*NVBlkOvpCtrl", kOvpText, "TEXTONLY", "TextOnly"},
                        {"*NVBlkOvpCtrl", kOvpTextGraphics, "TEXTGRAPHICS", "TextGraphics"}};
  if (mList == nullptr) return true;
  for (Form const& form : forms) {
    HuevantaItem* item = mList->findByKeyword(form.item);
    // Black overprint by its on/off option has no control popup: the style's own options name text and text and
    // graphics, or its radio buttons would stand for nothing.
    if (item == nullptr && (form.which == kOvpText || form.which == kOvpTextGraphics))
      item = mList->findByKeyword("*NVBlkOvpStyle");
    if (item == nullptr) continue;
    if (findItemKeyword(item, form.first, mKeywords[form.which]) == 0)
      findItemKeyword(item, form.second, mKeywords[form.which]);
  }
  return true;
}

unsigned long UI_ExpertColor::InitializeUIFromPPD() {
  if (mList == nullptr) return kHuevantaNotSupportedErr;
  mHasItems = false;
  // The filling runs every item's rule on what the items hold: the flags start afresh, so none is left from a
  // showing that was cancelled or from another list.
  mFlags = FlowFlags{};
  // A window that is up is filled again (Update): its line panes move and come and go while it fills, so they draw
  // nothing until it is done, and then the window is drawn whole.
  const bool refill = mWindow != nullptr && IsWindowVisible(mWindow);
  mDiagramHeld = refill;
  resetControls();
  InitializeDeviceLink();
  long count = 0;
  for (HuevantaItem* item = mList->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
    ControlRef title = getHuevantaUITitle(item->getIndex());
    ControlRef control = getHuevantaUIControl(item->getIndex());
    if (title != nullptr) {
      setHuevantaControlFontInfo(title, 0, 11, 0);
      setHuevantaControlTitle(title, item, KindOf(control) == kControlKindPopupButton);
    }
    if (control != nullptr) setHuevantaControlData(control, item);
    if (control != nullptr && title != control && KindOf(control) == kControlKindCheckBox) {
      // A check box shows its item's name itself, in the titles' font and as wide as the name; a title of its
      // own would show the name twice.
      if (title != nullptr) SetControlVisibility(title, false, true);
      setHuevantaControlFontInfo(control, 0, 11, 0);
      ControlUtils::SizeControl(control, mWindow, true);
    }
    ++count;
  }
  mHasItems = count > 0;
  if (mHasItems) {
    const bool showing = mShowingValues;
    mShowingValues = true;
    for (HuevantaItem* item = mList->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
      ControlRef control = getHuevantaUIControl(item->getIndex());
      if (control == nullptr) continue;
      setHuevantaControl(control, item, static_cast<short>(item->getValue()), false);
      initializeUIControl(item, control);
    }
    mShowingValues = showing;
    adjustHiddenControls();
  }
  mDiagramHeld = false;
  if (refill) redrawWindow();
  mFeaturesSet = mHasItems;
  return mHasItems ? 0UL : static_cast<unsigned long>(kHuevantaNotSupportedErr);
}

void UI_ExpertColor::resetControls() {
  auto clear = [](ControlRef control) {
    SetControlReference(control, 0);
    SetControlVisibility(control, false, true);
  };
  // Every item's place, not only up to the first the window lacks: gamma and white point, say, are set in
  // the custom RGB dialog, and the items after them still need their controls reset.
  for (int i = 1; i <= kLastExpertKeywordIdx; ++i) {
    if (ControlRef control = getControlByID(kItemSignature, kControlBase + i)) clear(control);
    if (ControlRef title = getControlByID(kItemSignature, kTitleBase + i)) clear(title);
  }
  for (int i = 3; i <= 12; ++i)
    if (ControlRef control = getControlByID(kBidiSignature, kControlBase + i)) clear(control);
}

ControlRef UI_ExpertColor::getHuevantaUIControl(int i) {
  if (i < 1) return nullptr;
  if (mBidi)
    if (ControlRef control = getControlByID(kBidiSignature, kControlBase + i)) return control;
  return getControlByID(kItemSignature, kControlBase + i);
}

ControlRef UI_ExpertColor::getHuevantaUITitle(int i) {
  if (i < 1) return nullptr;
  if (i == kPureBlackIndex) return getControlByID(kItemSignature, kTitleBase + i);
  if (mBidi && i != kBlackOverprintControlIndex)
    if (ControlRef control = getControlByID(kBidiSignature, kControlBase + i)) return control;
  return getControlByID(kItemSignature, kTitleBase + i);
}

ControlRef UI_ExpertColor::shownTitle(int i) {
  ControlRef title = getHuevantaUITitle(i);
  // A two-way radio group shows no text of its own: the static title over it names it.
  if (title != nullptr && title == getHuevantaUIControl(i) && KindOf(title) == kControlKindRadioGroup)
    return getControlByID(kItemSignature, kTitleBase + i);
  return title;
}

void UI_ExpertColor::DisableUIControl(short i) {
  ControlRef control = getHuevantaUIControl(i);
  if (control != nullptr) DisableControl(control);
  if (ControlRef title = getHuevantaUITitle(i)) DisableControl(title);
  if (ControlRef title = shownTitle(i)) DisableControl(title);
  if (itemAt(i) != nullptr && control != nullptr)
    if (HuevantaItem* item = itemOf(control)) item->setFeatureDisabled();
}

void UI_ExpertColor::EnableUIControl(short i) {
  if (itemAt(i) == nullptr) {
    DisableUIControl(i);
    return;
  }
  ControlRef control = getHuevantaUIControl(i);
  if (control != nullptr) EnableControl(control);
  if (ControlRef title = getHuevantaUITitle(i)) EnableControl(title);
  if (ControlRef title = shownTitle(i)) EnableControl(title);
  if (HuevantaItem* item = itemOf(control)) item->setFeatureEnabled();
}

void UI_ExpertColor::setUIControlToValue(HuevantaItem* item, long value, bool onlyOne) {
  if (item == nullptr) return;
  item->setValue(value);
  setHuevantaControl(getHuevantaUIControl(item->getIndex()), item, static_cast<short>(value), onlyOne);
}

void UI_ExpertColor::setUIControlToDefaultValue(HuevantaItem* item, bool onlyOne) {
  if (item == nullptr) return;
  // The item takes the option its control shows: what the dialog shows is what prints.
  const long option = item->getDefaultValue();
  setUIControlToValue(item, option >= 1 ? option : item->getValue(), onlyOne);
}

void UI_ExpertColor::setUIControlToDefault(short i, bool onlyOne) { setUIControlToDefaultValue(itemAt(i), onlyOne); }

void UI_ExpertColor::setUIControlOnOff(short i, bool on, bool onlyOne) {
  HuevantaItem* item = itemAt(i);
  if (item == nullptr) return;
  // The options a check box of the item stands for, whatever control shows it.
  CheckBoxOptions const options = checkBoxOptions(item);
  const long value = on ? options.on : options.off;
  if (value > 0) setUIControlToValue(item, value, onlyOne);
}

void UI_ExpertColor::setUIControlByKeyword(short i, char const* keyword) {
  HuevantaItem* item = itemAt(i);
  if (item == nullptr) return;
  const long value = item->getValueByKeyword(keyword);
  if (value > 0) setUIControlToValue(item, value, false);
}

void UI_ExpertColor::setUIControl(short i, long value) { setUIControlToValue(itemAt(i), value, false); }
