// UI_ExpertColor: the expert color feature rules: the reaction to each changed item and the menu restrictions.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "ControlUtils.h"
#include "ExpertColorFeatures.h"
#include "HuevantaBIDIItemList.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "NUVPPD.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "PortScope.h"
#include "UI_ExpertColor.h"
#include "UI_HuevantaControls.h"

namespace {

enum ItemIndex : short {
  kRGBSource = 1,
  kSimulation = 3,
  kOutputProfile = 4,
  kRGBSeparation = 5,
  kSimSpeed = 6,
  kSpotColors = 7,
  kPureBlack = 8,
  kOverprintStyle = 9,
  kBlackOverprint = 10,
  kPaperSim = 11,
  kBlackOverprintControl = 12,
  kGrayRGB = 17
};

bool SameText(char const* a, char const* b) { return a != nullptr && b != nullptr && strcasecmp(a, b) == 0; }
bool Exactly(char const* a, char const* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }
bool IsOffKeyword(char const* keyword) { return SameText(keyword, "OFF") || SameText(keyword, "False"); }

// The keyword of the popup's selected option, or null.
char const* SelectedKeyword(PPDXPopupControl* popup) {
  if (popup == nullptr) return nullptr;
  const long value = popup->GetValue();
  long n = 1;
  for (_PopupItem* item = popup->FirstItem(); item != nullptr; item = popup->NextItem(), ++n)
    if (n == value) return item->Keyword();
  return nullptr;
}

}  // namespace

PPDXPopupControl* UI_ExpertColor::ppdPopup(char const* keyword) const {
  auto* ppdList = dynamic_cast<HuevantaPPDItemList*>(mList);
  PPDXControls* controls = ppdList != nullptr ? ppdList->getPPDControlList() : nullptr;
  return controls != nullptr ? controls->FindPopup(keyword, true) : nullptr;
}

PPDXBooleanControl* UI_ExpertColor::ppdBoolean(char const* keyword) const {
  auto* ppdList = dynamic_cast<HuevantaPPDItemList*>(mList);
  PPDXControls* controls = ppdList != nullptr ? ppdList->getPPDControlList() : nullptr;
  return controls != nullptr ? controls->FindBoolean(keyword, true) : nullptr;
}

bool UI_ExpertColor::keywordOf(HuevantaItem* item, int value, char* keyword) {
  keyword[0] = '\0';
  return getIndKeyword(item, keyword, value) > 0;
}

void UI_ExpertColor::updateUIControl(HuevantaItem* item, ControlRef control, int value) {
  if (item == nullptr) return;
  std::optional<PortScope> port;
  if (mWindow != nullptr) port.emplace(mWindow);
  switch (item->getIndex()) {
    case kRGBSource:
      RGBSourceHandler(item, control, value);
      break;
    case kSimulation:
      HandleCMYKSimulationProfile(item, control, value);
      break;
    case kRGBSeparation:
      HandleRGBSeperation(item, control, value);
      break;
    case kSimSpeed:
      HandleCYMKSimSpeed(item, control, value);
      break;
    case kSpotColors:
      HandleSpotColor(item, control, value);
      break;
    case kPureBlack:
      PureBlacksHandler(item, control, value);
      break;
    case kOverprintStyle:
      HandleBlackOverprintStyle(item, control, value);
      break;
    case kBlackOverprint:
    case kBlackOverprintControl:
      HandleBlackOverprint(item, control, value);
      break;
    default:
      break;
  }
  port.reset();
  const int index = item->getIndex();
  if ((index == kRGBSource || index == kSimulation || index == kOutputProfile) && mBidi && IsDeviceLinkEnabled())
    CheckForDeviceLink(item);
}

int UI_ExpertColor::RGBSourceHandler(HuevantaItem* item, ControlRef, int value) {
  char keyword[kHuevantaTextSize];
  if (keywordOf(item, value, keyword)) {
    mFlags.rgbSourceNone = false;
    if (SameText(keyword, "OTHER")) {
      // A PPD that hides the Custom setup button keeps it hidden, and a list without custom RGB rows has none.
      if (customSetupOffered())
        if (ControlRef custom = getControlByID('cust', 0)) {
          SetControlVisibility(custom, true, true);
          EnableControl(custom);
        }
      enableRGBCustomSettings(true);
      redrawLines({5, 6, 7, 101, 102});
      return 0;
    }
    if (SameText(keyword, "NONE")) mFlags.rgbSourceNone = true;
  }
  showControlByID('cust', 0, false);
  enableRGBCustomSettings(false);
  redrawLines({5, 6, 7, 101, 102});
  return 0;
}

bool UI_ExpertColor::enableRGBCustomSettings(bool enable) {
  if (mList == nullptr) return true;
  for (char const* keyword : {"*NVRGBOtherGamma", "*NVRGBOtherWtPt", "*NVRGBOtherPhos"}) {
    HuevantaItem* item = mList->findByKeyword(keyword);
    if (item == nullptr) continue;
    if (enable) {
      item->setFeatureEnabled();
    } else {
      item->setFeatureDisabled();
      setUIControlToValue(item, item->getDefaultValue(), false);
    }
  }
  return true;
}

int UI_ExpertColor::HandleCMYKSimulationProfile(HuevantaItem* item, ControlRef, int) {
  const long current = item->getValue();
  const long matchCopy = item->getValueByKeyword("MATCHCOPY");
  const long none = item->getValueByKeyword("NONE");
  const bool isNone = current > 0 && (current == matchCopy || current == none);
  if (isNone) {
    mFlags.cmykSimulationNone = true;
    if (mBidi)
      DisableUIControl(kSimSpeed);
    else
      setUIControlToDefault(kSimSpeed, true);
  } else if (!mFlags.cmykSimulationNone) {
    auto* bidi = mBidi ? dynamic_cast<HuevantaBIDIItemList*>(mList) : nullptr;
    if (bidi != nullptr && Exactly(bidi->GetDeviceName(), "Zq470")) EnableUIControl(kPaperSim);
  } else {
    mFlags.cmykSimulationNone = false;
    if (mBidi)
      EnableUIControl(kSimSpeed);
    else
      setUIControlToDefault(kSimSpeed, false);
  }
  return 0;
}

int UI_ExpertColor::HandleRGBSeperation(HuevantaItem* item, ControlRef control, int value) {
  char keyword[kHuevantaTextSize];
  if (mBidi) {
    setBidiRGBSimulation(item, control, value);
  } else if (keywordOf(item, value, keyword)) {
    setRGBPaths(keyword);
  }
  if (keywordOf(item, value, keyword)) {
    char const* simulation = mKeywords[kSepSimulation];
    if (PPDXPopupControl* grayRGB = ppdPopup("*NVKOnlyGrayRGB")) {
      if (simulation[0] != '\0' && SameText(keyword, simulation)) {
        if (!mBidi && !Exactly(SelectedKeyword(grayRGB), "OFF")) setUIControlToDefault(kGrayRGB, false);
        DisableUIControl(kGrayRGB);
      } else {
        EnableUIControl(kGrayRGB);
      }
    }
  }
  redrawLines({8, 9, 10, 1, 2, 3, 4, 22, 23});
  return 0;
}

void UI_ExpertColor::setRGBPaths(char const* keyword) {
  char const* simulation = mKeywords[kSepSimulation];
  char const* output = mKeywords[kSepOutput];
  const bool toSimulation = simulation[0] != '\0' && SameText(keyword, simulation);
  const bool toOutput = !toSimulation && output[0] != '\0' && SameText(keyword, output);
  mFlags.rgbSimulationPath = !toOutput;
  mFlags.rgbOutputPath = !toSimulation;
}

int UI_ExpertColor::HandleCYMKSimSpeed(HuevantaItem* item, ControlRef, int value) {
  char keyword[kHuevantaTextSize];
  if (keywordOf(item, value, keyword)) {
    char const* quick = mKeywords[kSpeedQuick];
    char const* fullSource = mKeywords[kSpeedFullSource];
    if ((quick[0] != '\0' && SameText(keyword, quick)) || (fullSource[0] != '\0' && SameText(keyword, fullSource))) {
      DisableUIControl(kPaperSim);
      setUIControlOnOff(kPaperSim, false, false);
    } else {
      EnableUIControl(kPaperSim);
      InitializeCMYKRenderingStyle();
    }
  }
  redrawLines({11, 12, 13});
  return 0;
}

int UI_ExpertColor::HandleSpotColor(HuevantaItem* item, ControlRef, int value) {
  // The value is an option number in both modes, a two-way check box's too.
  char keyword[kHuevantaTextSize];
  if (keywordOf(item, value, keyword)) mFlags.spotColorsOn = !IsOffKeyword(keyword);
  PPDXBooleanControl* separations = ppdBoolean("*NVSeparations");
  if (ControlRef line = getControlByID('Line', 15)) {
    Rect bounds;
    GetControlBounds(line, &bounds);
    if (IsControlVisible(line)) eraseLineArea(bounds, line);
    if (mFlags.spotColorsOn) {
      bounds.top = static_cast<short>(bounds.bottom - 15);
      SetControlBounds(line, &bounds);
    } else {
      if (!recordedRect(15, &bounds)) return 1;
      SetControlBounds(line, &bounds);
    }
  }
  if (separations != nullptr && mPaneControls != nullptr)
    mPaneControls->DisableHuevantaControl(separations, !mFlags.spotColorsOn);
  // The junction (line 14) draws its spot part in the spot path's pen.
  redrawLines({15, 16, 14});
  return 0;
}

int UI_ExpertColor::PureBlacksHandler(HuevantaItem* item, ControlRef, int value) {
  char keyword[kHuevantaTextSize];
  const bool hasKeyword = keywordOf(item, value, keyword);
  mFlags.pureBlackHandled = true;
  bool on = hasKeyword && (Exactly(keyword, "BLACKRICHON") || Exactly(keyword, "BLACKNORMAL"));
  if (separationsCombined()) on = true;
  PPDXPopupControl* control = ppdPopup("*NVBlkOvpCtrl");
  if (on) {
    if (control != nullptr) control->SetKeywordSelect("OFF", true);
    enableOffValue(kBlackOverprintControl);
    mFlags.blackOverprintForcedOff = true;
  } else if (mFlags.blackOverprintForcedOff) {
    char const* selected = SelectedKeyword(control);
    if (control != nullptr && !Exactly(selected, "NVBlkOvpCtrlDEF") && !Exactly(selected, "OFF"))
      setUIControlToDefault(kBlackOverprintControl, false);
    enableAllItems(kBlackOverprintControl);
    mFlags.blackOverprintForcedOff = false;
  }
  // Forced off or given back, black overprint is what its items now hold.
  mFlags.blackOverprintOn = blackOverprintAsked();
  redrawLines({17, 18, 19, 20, 21});
  return 0;
}

int UI_ExpertColor::HandleBlackOverprintStyle(HuevantaItem* item, ControlRef control, int value) {
  // The group hands over the option of its selected radio button, or the value it was given to show.
  if (mBidi && control != nullptr && value >= 1) item->setValue(value);
  return 0;
}

int UI_ExpertColor::HandleBlackOverprint(HuevantaItem*, ControlRef, int) {
  // Both items, the switch and the control, are read: a change to one does not undo what the other holds.
  mFlags.blackOverprintOn = blackOverprintAsked();
  mFlags.blackOverprintHandled = true;
  if (mFlags.blackOverprintOn)
    EnableUIControl(kOverprintStyle);
  else
    DisableUIControl(kOverprintStyle);
  if (PPDXBooleanControl* separations = ppdBoolean("*NVSeparations")) {
    // Separations combine only while no black overprint item holds an option but its default or "OFF" (an item
    // without an option counts as holding another).
    bool plain = true;
    char keyword[kHuevantaTextSize];
    for (short i : {kBlackOverprint, kBlackOverprintControl}) {
      HuevantaItem* overprint = itemAt(i);
      if (overprint != nullptr && !(keywordOf(overprint, static_cast<int>(overprint->getValue()), keyword) &&
                                    (Exactly(keyword, "NVBlkOvpCtrlDEF") || Exactly(keyword, "OFF"))))
        plain = false;
    }
    if (mPaneControls != nullptr) mPaneControls->DisableHuevantaControl(separations, !plain);
  }
  redrawLines({18, 20});
  return 0;
}

bool UI_ExpertColor::blackOverprintAsked() {
  char keyword[kHuevantaTextSize];
  for (short i : {kBlackOverprint, kBlackOverprintControl}) {
    HuevantaItem* item = itemAt(i);
    if (item != nullptr && keywordOf(item, static_cast<int>(item->getValue()), keyword) && !IsOffKeyword(keyword))
      return true;
  }
  return false;
}

void UI_ExpertColor::restrictMenu(short i, char const* keep1, char const* keep2, char const* show, bool commit) {
  HuevantaItem* item = itemAt(i);
  ControlRef control = getHuevantaUIControl(i);
  if (item == nullptr || control == nullptr) return;
  const long shown = show != nullptr ? item->getValueByKeyword(show) : 0;
  if (shown > 0) {
    if (commit) setPPDFromControl(control, item, static_cast<int>(shown));
    SetControl32BitValue(control, static_cast<SInt32>(shown));
  }
  enableOnly(control, {keep1 != nullptr ? item->getValueByKeyword(keep1) : 0,
                       keep2 != nullptr ? item->getValueByKeyword(keep2) : 0});
}

void UI_ExpertColor::enableOnly(ControlRef popup, std::vector<long> const& options) {
  MenuRef menu = popup != nullptr ? GetControlPopupMenuHandle(popup) : nullptr;
  if (menu == nullptr) return;
  for (UInt16 n = 1, count = CountMenuItems(menu); n <= count; ++n) {
    if (std::find(options.begin(), options.end(), n) != options.end())
      EnableMenuItem(menu, n);
    else
      DisableMenuItem(menu, n);
  }
}

bool UI_ExpertColor::separationsCombined() const {
  PPDXBooleanControl* separations = ppdBoolean("*NVSeparations");
  return separations != nullptr && separations->IsTrue();
}

std::vector<long> UI_ExpertColor::heldOptions(HuevantaItem* item) {
  switch (item->getIndex()) {
    case kSimSpeed:
      // Without a CMYK simulation the method shows its default alone (two-way mode dims its radio group instead).
      if (!mBidi && mFlags.cmykSimulationNone) {
        const long option = item->getDefaultValue();
        return {option >= 1 ? option : item->getValue()};
      }
      break;
    case kBlackOverprintControl:
      // Pure black and combined separations take no black overprint.
      if (mFlags.blackOverprintForcedOff || separationsCombined()) return {item->getValueByKeyword("OFF")};
      break;
    case kSpotColors:
      // Combined separations need spot color matching: on, or a default that does not turn it off (on alone in
      // two-way mode).
      if (separationsCombined()) {
        const long on = checkBoxOptions(item).on;
        char keyword[kHuevantaTextSize];
        const long fallback = item->getDefaultValue();
        if (mBidi || !keywordOf(item, static_cast<int>(fallback), keyword) || IsOffKeyword(keyword)) return {on};
        return {fallback, on};
      }
      break;
    default:
      break;
  }
  return {};
}

void UI_ExpertColor::enableMenuItems(HuevantaItem* item, ControlRef popup) {
  // Showing a value (the filling, Defaults, another item's rule) leaves a menu as narrow as the rules hold it.
  std::vector<long> const held = item != nullptr ? heldOptions(item) : std::vector<long>();
  if (held.empty()) {
    UI_HuevantaDialogBase::enableMenuItems(item, popup);
  } else {
    enableOnly(popup, held);
  }
}

void UI_ExpertColor::enableDefaultandValue(short i, char const* keyword) {
  HuevantaItem* item = itemAt(i);
  ControlRef control = getHuevantaUIControl(i);
  if (item == nullptr) return;
  const long option = findItemKeyword(item, keyword, nullptr);
  // What the rules leave the item (spot color matching with combined separations: no default that is off), else
  // the option alone in two-way mode and the default beside it in PPD mode.
  std::vector<long> allowed = heldOptions(item);
  if (allowed.empty()) allowed = mBidi ? std::vector<long>{option} : std::vector<long>{item->getDefaultValue(), option};
  // An option that cannot be chosen cannot be held either: the item takes the option, so the job ticket says what
  // the dialog shows. Two-way it is shown as any value is (a check box checked, not given the option number), so
  // the item's rule runs.
  const bool held = std::find(allowed.begin(), allowed.end(), item->getValue()) != allowed.end();
  if (option > 0 && (mBidi || !held)) setUIControlToValue(item, option, false);
  if (control != nullptr) enableOnly(control, allowed);
  // A check box has no menu to narrow: held, it is dimmed.
  if (control != nullptr && GetControlPopupMenuHandle(control) == nullptr) DisableUIControl(i);
}

void UI_ExpertColor::enableDefaultandOnValue(short i) { enableDefaultandValue(i, "ON"); }

void UI_ExpertColor::enableDefaultandOffValue(short i) { enableDefaultandValue(i, "OFF"); }

void UI_ExpertColor::enableOffValue(short i) { restrictMenu(i, "OFF", nullptr, "OFF", true); }

void UI_ExpertColor::enableSpecificValue(short i, char const* keyword) {
  restrictMenu(i, keyword, nullptr, keyword, true);
}

void UI_ExpertColor::enableSpecificValues(short i, char const* keyword1, char const* keyword2) {
  restrictMenu(i, keyword1, keyword2, keyword1, true);
}

void UI_ExpertColor::enableAllItems(short i) {
  if (itemAt(i) == nullptr) return;
  ControlRef control = getHuevantaUIControl(i);
  MenuRef menu = control != nullptr ? GetControlPopupMenuHandle(control) : nullptr;
  if (menu == nullptr) return;
  for (UInt16 n = 1, count = CountMenuItems(menu); n <= count; ++n) EnableMenuItem(menu, n);
}

bool UI_ExpertColor::IsDeviceLinkEnabled() const { return mFeatures != nullptr && mFeatures->DeviceLinkIsAvailable(); }

bool UI_ExpertColor::IsBidiMediaDefinedProfileEnabled() {
  PPDXPopupControl* popup = ppdPopup("USEMIXEDMEDIABidi");
  return popup != nullptr && Exactly(popup->GetDefaultKeyword(), "ON");
}

long UI_ExpertColor::setRadioButtonOption(HuevantaItem* item, ControlRef group, UInt16 button, char const* keyword,
                                          bool show) {
  ControlRef radio = nullptr;
  if (group == nullptr || GetIndexedSubControl(group, button, &radio) != noErr || radio == nullptr) return 0;
  char name[kHuevantaTextSize] = {};
  const long option = keyword[0] != '\0' ? getDisplayNameFromKeyword(item, keyword, name) : 0;
  if (option <= 0 || !show) {
    SetControlVisibility(radio, false, true);
    if (option <= 0) {
      // A button left from an earlier filling must not stand for an option any more.
      SetControlReference(radio, 0);
      return 0;
    }
  } else {
    // The option's full name, also with characters the application encoding lacks.
    auto title = CFRef<CFStringRef>::Adopt(item->createNthItemNameCFString(static_cast<int>(option)));
    if (title) {
      ControlUtils::SetControlTitle(radio, title.get());
    } else {
      ControlUtils::SetControlTitle(radio, name);
    }
    SetControlVisibility(radio, true, true);
  }
  SetControlReference(radio, reinterpret_cast<SRefCon>(static_cast<intptr_t>(option)));
  if (option == item->getValue()) {
    SetControl32BitValue(group, button);
    if (mFilling && mRestoreItem == nullptr) {
      mRestoreItem = item;
      mRestoreValue = option;
    }
  }
  return option;
}
