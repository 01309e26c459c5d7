// UI_ExpertColor: the rules' set-up steps: two-way radio groups, media-defined profiles, print gray as black,
// the CMYK rendering style, special constraints and device links.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "CFRef.h"
#include "ControlUtils.h"
#include "ExpertColorFeatures.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"
#include "PDEBundle.h"
#include "PPDXPopupControl.h"
#include <CoreServices/CoreServices.h>
#include "UI_ExpertColor.h"
#include "UTF8Text.h"

namespace {

constexpr OSType kItemSignature = 'HVNT';
ControlID const kMediaGroupID = {'mdpr', 100};
// A radio button's mark and the gap before its text.
constexpr short kRadioMarkWidth = 18;
// A device link caption holds at most this many characters.
constexpr CFIndex kCaptionLimit = 255;

// Survives the dialog objects: 1 or 2 name the output profile's first two options, 3 a chosen profile.
SInt16 gMediaDefinedChoice = 0;

// The 1-based position of the popup's option with that keyword, 0 for none.
long PositionOf(PPDXPopupControl* popup, char const* keyword) {
  long n = 1;
  for (_PopupItem* item = popup->FirstItem(); item != nullptr; item = popup->NextItem(), ++n)
    if (item->Keyword() != nullptr && std::strcmp(item->Keyword(), keyword) == 0) return n;
  return 0;
}

}  // namespace

SInt16 UI_ExpertColor::mediaDefinedChoice() { return gMediaDefinedChoice; }
void UI_ExpertColor::setMediaDefinedChoice(SInt16 choice) { gMediaDefinedChoice = choice; }

void UI_ExpertColor::InitializeRadioGroups(HuevantaItem* item, ControlRef group) {
  if (item == nullptr || group == nullptr) return;
  switch (item->getIndex()) {
    case 5:
      InitializeBidiRGBSimulation(item, group);
      break;
    case 6:
      InitializeBidiCMYKSimSpeed(item, group);
      break;
    case 9:
      InitializeBidiBlackOverprint(item, group);
      break;
    default:
      break;
  }
}

void UI_ExpertColor::InitializeBidiRGBSimulation(HuevantaItem* item, ControlRef group) {
  setRadioButtonOption(item, group, 2, mKeywords[kSepOutput], true);
  setRadioButtonOption(item, group, 1, mKeywords[kSepSimulation], true);
  // The buttons stand on the simulation and output paths: each keeps its place.
  fitRadioButtons(group, false, 0);
  ControlRef title = getControlByID(kItemSignature, 105);
  if (title == nullptr) return;
  setHuevantaControlFontInfo(title, 0, 11, 0);
  setHuevantaControlTitle(title, item, false);
  // The title stands over the first shown button's text, clear of the paths that come down on either side.
  UInt16 count = 0;
  CountSubControls(group, &count);
  ControlRef first = nullptr, next = nullptr;
  for (UInt16 n = 1; n <= count; ++n) {
    ControlRef radio = nullptr;
    if (GetIndexedSubControl(group, n, &radio) != noErr || !IsControlVisible(radio)) continue;
    (first == nullptr ? first : next) = radio;
    if (next != nullptr) break;
  }
  if (first == nullptr) return;
  Rect r, b, t;
  GetControlBounds(group, &r);
  GetControlBounds(first, &b);
  GetControlBounds(title, &t);
  const short left = static_cast<short>(b.left + kRadioMarkWidth);
  short right = static_cast<short>(left + (t.right - t.left));
  short limit = windowRightMargin();
  if (next != nullptr) {
    Rect n;
    GetControlBounds(next, &n);
    limit = static_cast<short>(n.left - 4);
  }
  right = std::min(right, limit);
  Rect const placed = {static_cast<short>(r.top - 17), left, static_cast<short>(r.top - 1), right};
  SetControlBounds(title, &placed);
}

void UI_ExpertColor::InitializeBidiBlackOverprint(HuevantaItem* item, ControlRef group) {
  if (ControlRef title = getControlByID(kItemSignature, 109)) {
    setHuevantaControlFontInfo(title, 0, 11, 0);
    setHuevantaControlTitle(title, item, false);
  }
  setRadioButtonOption(item, group, 1, mKeywords[kOvpText], true);
  setRadioButtonOption(item, group, 2, mKeywords[kOvpTextGraphics], true);
  fitRadioButtons(group, true, windowRightMargin());
}

short UI_ExpertColor::windowRightMargin() {
  Rect content = {0, 0, 0, 0};
  if (mWindow != nullptr) GetWindowBounds(mWindow, kWindowContentRgn, &content);
  return static_cast<short>(content.right - content.left - 12);
}

void UI_ExpertColor::fitRadioButtons(ControlRef group, bool flow, short maxRight) {
  UInt16 count = 0;
  if (group == nullptr || CountSubControls(group, &count) != noErr || count == 0) return;
  Rect const area = [group] {
    Rect r;
    GetControlBounds(group, &r);
    return r;
  }();
  std::vector<ControlRef> buttons;
  for (UInt16 n = 1; n <= count; ++n) {
    ControlRef radio = nullptr;
    if (GetIndexedSubControl(group, n, &radio) == noErr && radio != nullptr) buttons.push_back(radio);
  }
  // A button is as wide as its text beside the mark, as a check box is.
  auto widthOf = [this](ControlRef radio) {
    return static_cast<short>(ControlUtils::MeasureControlText(radio, mWindow) + kRadioMarkWidth + 2);
  };
  Rect all;
  bool any = false;
  auto add = [&](Rect const& r) {
    if (any) {
      UnionRect(&all, &r, &all);
    } else {
      all = r;
      any = true;
    }
  };
  if (!flow) {
    // Each button grows from its place up to the next one, or the window's margin.
    for (size_t i = 0; i < buttons.size(); ++i) {
      Rect r;
      GetControlBounds(buttons[i], &r);
      short limit = windowRightMargin();
      if (i + 1 < buttons.size()) {
        Rect next;
        GetControlBounds(buttons[i + 1], &next);
        limit = static_cast<short>(next.left - 4);
      }
      if (IsControlVisible(buttons[i])) r.right = std::min(static_cast<short>(r.left + widthOf(buttons[i])), limit);
      SetControlBounds(buttons[i], &r);
      add(r);
    }
  } else {
    // The shown buttons line up from the group's corner, a row below when the next would pass maxRight.
    short x = area.left, y = area.top;
    ControlRef endOfFirstRow = nullptr;
    for (ControlRef radio : buttons) {
      if (!IsControlVisible(radio)) continue;
      Rect r;
      GetControlBounds(radio, &r);
      const short height = static_cast<short>(r.bottom - r.top), width = widthOf(radio);
      if (x > area.left && x + width > maxRight) {
        x = area.left;
        y = static_cast<short>(y + height + 2);
      }
      r = Rect{y, x, static_cast<short>(y + height), static_cast<short>(x + width)};
      SetControlBounds(radio, &r);
      add(r);
      if (y == area.top) endOfFirstRow = radio;
      x = static_cast<short>(x + width + 8);
    }
    // A path leaves the group on its first row, from the group's right edge: that row reaches it.
    if (endOfFirstRow != nullptr) {
      Rect r;
      GetControlBounds(endOfFirstRow, &r);
      r.right = all.right;
      SetControlBounds(endOfFirstRow, &r);
    }
  }
  // The group keeps its corner (moving it would move the buttons again) and ends with its buttons.
  if (!any) return;
  Rect const bounds = {area.top, area.left, std::max(all.bottom, static_cast<short>(area.top + 1)), all.right};
  SetControlBounds(group, &bounds);
}

void UI_ExpertColor::InitializeBidiCMYKSimSpeed(HuevantaItem* item, ControlRef group) {
  for (UInt16 button : {3, 2, 1}) {
    ControlRef radio = nullptr;
    if (GetIndexedSubControl(group, button, &radio) == noErr) SetControlVisibility(radio, false, true);
  }
  struct Choice {
    UInt16 button;
    SpecialKeyword keyword;
  };
  Choice const choices[] = {{3, kSpeedQuick}, {2, kSpeedFullSource}, {1, kSpeedFullOutput}};
  int present = 0;
  for (Choice const& c : choices)
    if (mKeywords[c.keyword][0] != '\0' && findItemKeyword(item, mKeywords[c.keyword], nullptr) > 0) ++present;
  // A method none of the three names (a server's own) takes the button of one the item lacks, in button order:
  // whichever option prints, a button can show it.
  std::vector<UInt16> spare;
  for (auto it = std::rbegin(choices); it != std::rend(choices); ++it)
    if (mKeywords[it->keyword][0] == '\0') spare.push_back(it->button);
  std::vector<char const*> others;
  for (int n = 1; char const* keyword = item->getNthKeyword(n); ++n) {
    bool named = false;
    for (Choice const& c : choices) named = named || strcasecmp(keyword, mKeywords[c.keyword]) == 0;
    if (!named) others.push_back(keyword);
  }
  const size_t placed = std::min(spare.size(), others.size());
  const bool show = present + static_cast<int>(placed) >= 2;
  for (Choice const& c : choices) setRadioButtonOption(item, group, c.button, mKeywords[c.keyword], show);
  for (size_t i = 0; i < placed; ++i) setRadioButtonOption(item, group, spare[i], others[i], show);
  // The group shows no text of its own: the title over it names the method, as the other two-way groups' do.
  if (ControlRef title = getControlByID(kItemSignature, 106)) {
    setHuevantaControlFontInfo(title, 0, 11, 0);
    setHuevantaControlTitle(title, item, false);
  }
  // The method's arrow leaves the last button for the junction: the buttons wrap before its room.
  Rect junction;
  fitRadioButtons(group, true,
                  recordedRect(14, &junction) ? static_cast<short>(junction.left - 25) : windowRightMargin());
}

void UI_ExpertColor::setBidiRGBSimulation(HuevantaItem* item, ControlRef group, int value) {
  if (item == nullptr || group == nullptr) return;
  SInt32 r = GetControl32BitValue(group);
  if (value != 0) {
    // The value is an option number: the group shows the radio button that holds it.
    item->setValue(value);
    r = selectRadioButtonHolding(group, value);
  } else {
    const long option = radioButtonOption(group, r);
    if (option >= 1) item->setValue(option);
  }
  if (r == 1) {
    // Gray RGB as black does not apply to the simulation path: off, whoever set the separation.
    mFlags.rgbSimulationPath = true;
    mFlags.rgbOutputPath = false;
    setUIControlOnOff(17, false, false);
    DisableUIControl(17);
  } else if (r == 2) {
    // The output path turns gray RGB on when the user chooses it; shown as the items hold it, gray RGB keeps the
    // user's own choice.
    mFlags.rgbSimulationPath = false;
    mFlags.rgbOutputPath = true;
    if (!mShowingValues) setUIControlOnOff(17, true, false);
    EnableUIControl(17);
  } else {
    // An option no button stands for takes both paths, as in PPD mode.
    mFlags.rgbSimulationPath = true;
    mFlags.rgbOutputPath = true;
  }
}

void UI_ExpertColor::setBidiCMYKSimulationtion(HuevantaItem* item, ControlRef group) {
  if (item == nullptr || group == nullptr) return;
  const long option = radioButtonOption(group);
  if (option >= 1) item->setValue(option);
}

void UI_ExpertColor::initalizeSpecialConstraints() {
  if (separationsCombined()) {
    // Combined separations take no black overprint: the control holds and shows "OFF", as the pure black rule
    // forces it, with no other option to choose. Its default may be an overprint (a server's TEXTONLY).
    enableOffValue(12);
    enableDefaultandOnValue(7);
  }
  redrawLines({18, 20});
}

void UI_ExpertColor::initializePrintGrayAsBlack() {
  struct Gray {
    int index;
    char const* keyword;
  };
  for (Gray const& g : {Gray{18, "*NVKOnlyGrayCMYK"}, Gray{17, "*NVKOnlyGrayRGB"}}) {
    // A server that does not offer the option leaves nothing for its popup to show.
    const bool show = ppdPopup(g.keyword) != nullptr && mList != nullptr && mList->findByKeyword(g.keyword) != nullptr;
    if (ControlRef control = getHuevantaUIControl(g.index)) SetControlVisibility(control, show, true);
    if (ControlRef title = getHuevantaUITitle(g.index)) SetControlVisibility(title, show, true);
  }
}

void UI_ExpertColor::InitializeCMYKRenderingStyle() {
  PPDXPopupControl* paperSim = ppdPopup("*NVPaperSim");
  ControlRef alternative = getControlByID(kItemSignature, 2111);
  if (paperSim == nullptr) {
    for (int id : {111, 211})
      if (ControlRef control = getControlByID(kItemSignature, id)) {
        DisableControl(control);
        SetControlVisibility(control, false, true);
      }
  } else if (!mRenderingStyleSwapped && PositionOf(paperSim, "ABSOLUTE") > 0 && alternative != nullptr) {
    ControlRef control = getHuevantaUIControl(11);
    if (control != nullptr && GetControl32BitMaximum(control) == 2) {
      // The alternative takes item 11's place (and ID) for the rest of this window.
      HuevantaItem* item = itemOf(control);
      DisableControl(control);
      SetControlVisibility(control, false, true);
      ControlID const gone = {'bye1', 0};
      SetControlID(control, &gone);
      ControlID const taken = {kItemSignature, 211};
      SetControlID(alternative, &taken);
      mRenderingStyleSwapped = true;
      EnableControl(alternative);
      SetControlVisibility(alternative, true, true);
      if (item != nullptr) {
        setHuevantaControlData(alternative, item);
        setHuevantaControl(alternative, item, static_cast<short>(item->getValue()), false);
      }
      return;
    }
  }
  if (alternative != nullptr) {
    DisableControl(alternative);
    SetControlVisibility(alternative, false, true);
  }
}

void UI_ExpertColor::initializeMediaDefinedProfiles(bool refresh) {
  ControlRef group = getControlByID(kMediaGroupID.signature, kMediaGroupID.id);
  auto hideGroup = [&] {
    if (group != nullptr) SetControlVisibility(group, false, true);
  };
  PPDXPopupControl* popup = ppdPopup("*NVOutProfile");
  if (popup == nullptr) return hideGroup();
  const long mediaAt = PositionOf(popup, "DEFAULT_MEDIA");
  const long defaultAt = PositionOf(popup, "NVOutProfileDEF");
  if (!((mediaAt == 1 && defaultAt == 2) || (mediaAt == 2 && defaultAt == 1))) return hideGroup();
  HuevantaItem* out = mList != nullptr ? mList->findByKeyword("*NVOutProfile") : nullptr;
  ControlRef profile = getHuevantaUIControl(4);
  SInt16 choice = 0;
  if (!mBidi) {
    const long v = out != nullptr ? out->getValue() : 0;
    choice = static_cast<SInt16>(v < 3 ? v : 3);
    if (profile != nullptr) {
      SetControl32BitValue(profile, v < 3 ? 1 : static_cast<SInt32>(v - 2));
      if (v < 3)
        DisableControl(profile);
      else
        EnableControl(profile);
    }
  } else {
    // The PPD popup carries the choice, as it is printed and kept: on the media-defined option, or on a profile,
    // which leaves the server's option to print. The server's wish is the choice's default: Defaults apply it, and
    // so does a showing that finds the popup on the server's default, which this mode does not offer.
    const long held = popup->GetValue();
    if (!refresh && held == mediaAt) {
      choice = static_cast<SInt16>(mediaAt);
    } else if (!refresh && held > 2) {
      choice = 3;
    } else {
      choice = static_cast<SInt16>(IsBidiMediaDefinedProfileEnabled() ? mediaAt : 3);
    }
    gMediaDefinedChoice = choice;
    // The output item keeps its profile, which its popup shows (dimmed while the media-defined one prints).
    if (profile != nullptr) {
      if (choice < 3)
        DisableControl(profile);
      else
        EnableControl(profile);
    }
    if (choice < 3 || held < 3) popup->SetValue(choice);
  }
  if (group != nullptr) SetControl32BitValue(group, choice);
  if (!refresh && profile != nullptr && GetControlPopupMenuHandle(profile) != nullptr) {
    MenuRef menu = GetControlPopupMenuHandle(profile);
    if (!mBidi && CountMenuItems(menu) >= 2) {
      // The two media-defined options are the radio group's: the menu lists the profiles only.
      const SInt32 value = GetControl32BitValue(profile);
      DeleteMenuItems(menu, 1, 2);
      SetControl32BitMaximum(profile, CountMenuItems(menu));
      SetControl32BitValue(profile, value);
      Draw1Control(profile);
    }
    // The output profile's title stays over its popup, the third choice's: the buttons name the other two.
    struct Label {
      long position;
      CFStringRef key;
    };
    for (Label const& label :
         {Label{mediaAt, CFSTR("Use Media Defined Profile")}, Label{defaultAt, CFSTR("Use Server's Default")},
          Label{3, CFSTR("Use Output Profile")}}) {
      auto text = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(label.key));
      char buffer[kHuevantaTextSize] = {};
      if (group != nullptr && text &&
          CFStringGetCString(text.get(), buffer, sizeof buffer, GetApplicationTextEncoding()))
        ControlUtils::SetRadioButtonText(group, static_cast<UInt16>(label.position), buffer);
    }
    if (mBidi && group != nullptr) {
      ControlRef serverDefault = nullptr;
      if (GetIndexedSubControl(group, static_cast<UInt16>(defaultAt), &serverDefault) == noErr)
        DisableControl(serverDefault);
    }
  }
  if (group != nullptr) SetControlVisibility(group, true, true);
  mMediaProfilesSetUp = true;
}

void UI_ExpertColor::handleMediaDefinedProfileChoice() {
  ControlRef group = getControlByID(kMediaGroupID.signature, kMediaGroupID.id);
  // A PPD without the two media-defined options has no such choice.
  if (group == nullptr || !mMediaProfilesSetUp) return;
  // The group's own value: whatever was clicked last, the choice is the selected radio button.
  const auto choice = static_cast<SInt16>(GetControl32BitValue(group));
  if (choice < 1 || choice > 3) return;
  gMediaDefinedChoice = choice;
  HuevantaItem* out = mList != nullptr ? mList->findByKeyword("*NVOutProfile") : nullptr;
  ControlRef profile = getHuevantaUIControl(4);
  PPDXPopupControl* popup = ppdPopup("*NVOutProfile");
  if (choice < 3) {
    if (profile != nullptr) DisableControl(profile);
    // Two-way, the PPD popup prints the printer-side option and the server's output item keeps its profile for a
    // later return to it.
    if (!mBidi && out != nullptr) out->setValue(choice);
    if (mBidi && popup != nullptr) popup->SetValue(choice);
  } else {
    if (profile != nullptr) EnableControl(profile);
    const long shown = profile != nullptr ? GetControl32BitValue(profile) : 0;
    if (!mBidi) {
      if (out != nullptr && shown > 0) out->setValue(shown + 2);
    } else {
      if (popup != nullptr) popup->SetValue(3);
      if (out != nullptr && shown > 0) out->setValue(shown);
    }
  }
  mChanged = true;
}

void UI_ExpertColor::InitializeDeviceLink() {
  if (!mBidi || !IsDeviceLinkEnabled()) return;
  mRGBDeviceLink.clear();
  mCMYKDeviceLink.clear();
  mRGBLinkInUse = false;
  mCMYKLinkInUse = false;
  if (mCustomSetupMoved) return;
  if (ControlRef custom = getControlByID('cust', 0)) {
    Rect r;
    GetControlBounds(custom, &r);
    MoveControl(custom, r.left, static_cast<SInt16>(r.top + 12));
    mCustomSetupMoved = true;
  }
}

void UI_ExpertColor::setDeviceLinkCaption(OSType signature, std::string const& name) {
  ControlRef caption = getControlByID(signature, 0);
  if (caption == nullptr) return;
  auto format = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("DevLinkInUse")));
  // The name comes as UTF-8, which holds whatever the server named it.
  auto linkName = CFStringOfUTF8(name);
  if (!format || !linkName) return;
  auto text =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, format.get(), linkName.get()));
  if (!text) return;
  if (CFStringGetLength(text.get()) > kCaptionLimit)
    text = CFRef<CFStringRef>::Adopt(
        CFStringCreateWithSubstring(kCFAllocatorDefault, text.get(), CFRangeMake(0, kCaptionLimit)));
  if (text) ControlUtils::SetControlTitle(caption, text.get());
}

void UI_ExpertColor::showItemControls(int i, bool show) {
  // The item's own control and title (a two-way control when it has one); without the item, the NIB's, which
  // stand for no option and so are only ever hidden.
  const bool listed = mList != nullptr && mList->findByKeyword(gHuevantaKeywords[i]) != nullptr;
  ControlRef control = listed ? getHuevantaUIControl(i) : getControlByID(kItemSignature, 200 + i);
  ControlRef title = listed ? shownTitle(i) : getControlByID(kItemSignature, 100 + i);
  for (ControlRef c : {control, title})
    if (c != nullptr) SetControlVisibility(c, show && listed, true);
}

bool UI_ExpertColor::CheckForDeviceLink(HuevantaItem* item) {
  for (OSType caption : {OSType('dev1'), OSType('dev2')})
    if (ControlRef control = getControlByID(caption, 0)) ControlUtils::SetControlTitle(control, CFSTR(""));
  if (!IsDeviceLinkEnabled() || mList == nullptr || item == nullptr) {
    showControlByID('dev1', 0, false);
    showControlByID('dev2', 0, false);
    return false;
  }
  HuevantaItem* source = mList->findByKeyword("*NVRGBOverride");
  HuevantaItem* simulation = mList->findByKeyword("*NVSimulation");
  HuevantaItem* output = mList->findByKeyword("*NVOutProfile");
  auto lookUp = [](char const* name, std::string* kept) {
    *kept = name != nullptr ? name : "";
    return name != nullptr;
  };
  const int index = item->getIndex();
  if (index == 3 || index == 4)
    mCMYKLinkInUse = lookUp(mFeatures->CYMKSimulationDeviceLinkExists(simulation, output), &mCMYKDeviceLink);
  if (index == 1 || index == 4)
    mRGBLinkInUse = lookUp(mFeatures->RGBSeparationDeviceLinkExists(source, output), &mRGBDeviceLink);

  if (mRGBLinkInUse) {
    mFlags.rgbSimulationPath = true;
    setDeviceLinkCaption('dev1', mRGBDeviceLink);
    showControlByID('BIDI', 205, false);
    showControlByID(kItemSignature, 105, false);
    showControlByID('dev1', 0, true);
    for (int id : {202, 102, 217, 117}) showControlByID(kItemSignature, id, false);
    showControlByID('cust', 0, false);
    for (short n : {22, 8, 9, 10}) HideUIArrow(n);
    for (short n : {4, 23, 24}) setControlRect(n, true);
    joinDialogArrows(23, 4, true, false);
    HideUIArrow(23);
    ShowUIArrow(4);
    ShowUIArrow(24);
    HideUIArrow(2);
  } else {
    // An option the list does not offer keeps its control hidden rather than showing one that stands for
    // nothing (an empty popup, a radio group with the NIB's placeholder buttons).
    const bool separation = mList->findByKeyword(gHuevantaKeywords[kNVRGBSepIdx]) != nullptr;
    showControlByID(kItemSignature, 105, separation);
    showItemControls(kNVRGBSepIdx, separation);
    if (mList->findByKeyword("*NVColorRendDict") != nullptr) {
      showControlByID(kItemSignature, 202, true);
      showControlByID(kItemSignature, 102, true);
    }
    // Custom setup belongs to the custom RGB source only, as the RGB source rule keeps it.
    if (customSetupApplies()) showControlByID('cust', 0, true);
    showControlByID('dev1', 0, false);
    // The link's simulation path is gone: the separation's own option lights the RGB paths again.
    HuevantaItem* separationItem = mList->findByKeyword(gHuevantaKeywords[kNVRGBSepIdx]);
    setRGBPaths(separationItem != nullptr ? separationItem->getValueKeyword() : nullptr);
    HideUIArrow(24);
    if (separation) {
      for (short n : {23, 4, 8}) setControlRect(n, true);
      for (short n : {23, 22, 8, 9, 10, 4, 2}) ShowUIArrow(n);
    } else {
      // Without a separation there is no simulation path: RGB runs straight into the output profile, as the
      // filling joined it (line 23 within line 4).
      for (short n : {23, 22, 8, 9, 10}) HideUIArrow(n);
      for (short n : {4, 2}) ShowUIArrow(n);
    }
  }
  DrawControlByID('dev1', 0);
  DrawControlByID('BIDI', 205);
  DrawControlByID(kItemSignature, 105);
  DrawControlByID(kItemSignature, 202);
  DrawControlByID(kItemSignature, 102);

  if (mCMYKLinkInUse) {
    setDeviceLinkCaption('dev2', mCMYKDeviceLink);
    for (int id : {206, 106, 218, 118, 211, 111}) showControlByID(kItemSignature, id, false);
    // In two-way mode the method and the paper simulation may be shown by their two-way controls.
    for (int i : {6, 11}) showItemControls(i, false);
    setControlRect(12, true);
    setControlRect(13, true);
    joinDialogArrows(12, 13, true, true);
    ShowUIArrow(12);
    ShowUIArrow(13);
    showControlByID('dev2', 0, true);
  } else {
    if (mList->findByKeyword("*NVSimSpeed") != nullptr) showItemControls(6, true);
    showItemControls(11, true);
    showControlByID('dev2', 0, false);
  }
  if (ControlRef method = getHuevantaUIControl(6)) Draw1Control(method);
  DrawControlByID('dev2', 0);
  InitializeCMYKRenderingStyle();
  // The links showed and hid controls and lines; the filling prunes once it is done.
  if (!mFilling) hideLooseLines();
  return mRGBLinkInUse || mCMYKLinkInUse;
}
