// UI_PrinterInfo: the view's reset, its drawing of a status, its status line and its controls.
#include "UI_PrinterInfo.h"

#include <algorithm>
#include <cstdio>

#include "CFRef.h"
#include "ControlUtils.h"
#include "LabelText.h"
#include "StatusRules.h"
#include "UTF8Text.h"

namespace {

// The bundle's pictures of the four status icons, by icon number.
char const* const kIconPictures[UI_PrinterInfo::kIconCount] = {"red_status_bubble.png", "greyclear_status_bubble.png",
                                                               "pink_status_bubble.png", "green_status_bubble.png"};

constexpr SInt16 kHeaderFontSize = 13;
constexpr SInt16 kSystemFont = 0;

// The tray area and the tray labels: how far down they reach depends on the rows laid out.
bool IsTrayControl(ControlID const& id) {
  if (id.signature == kTraySignature) return id.id == kAreaID;
  if (id.signature != 0) return false;
  return (id.id >= kTrayNameLabelID && id.id < kTrayNameLabelID + PrinterStatus::kMaxTrays) ||
         (id.id >= kTrayLevelLabelID && id.id < kTrayLevelLabelID + PrinterStatus::kMaxTrays);
}

// The lowest bottom of the status area's controls but the tray controls; the area's top without any.
SInt16 StatusControlsBottom(ControlRef statusArea) {
  Rect area{};
  GetControlBounds(statusArea, &area);
  SInt16 bottom = area.top;
  UInt16 count = 0;
  if (CountSubControls(statusArea, &count) != noErr) return bottom;
  for (UInt16 n = 1; n <= count; ++n) {
    ControlRef control = nullptr;
    ControlID id{};
    if (GetIndexedSubControl(statusArea, n, &control) != noErr || GetControlID(control, &id) != noErr ||
        IsTrayControl(id))
      continue;
    Rect bounds{};
    GetControlBounds(control, &bounds);
    bottom = std::max(bottom, bounds.bottom);
  }
  return bottom;
}

void SetStaticText(ControlRef control, CFStringRef text) {
  if (control == nullptr || text == nullptr) return;
  SetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(text), &text);
}

}  // namespace

UI_PrinterInfo::UI_PrinterInfo(WindowRef window, bool hideToner, bool binPaper)
    : mHideToner(hideToner), mBinPaper(binPaper), mWindow(window) {
  for (int32_t& top : mTrayLabelTop) top = -1;
  if (ControlRef label = getControlByID(0, kTrayLevelLabelID)) GetControlBounds(label, &mFirstLevelLabel);
  if (ControlRef label = getControlByID(0, kTrayNameLabelID)) GetControlBounds(label, &mFirstNameLabel);
  if (ControlRef area = getControlByID(kTraySignature, kAreaID)) GetControlBounds(area, &mTrayArea);
  if (ControlRef header = getControlByID(kHeaderSignature, kAreaID)) GetControlBounds(header, &mTrayHeader);
  // The whole text shown instead of the toner bars, before any drawing fits it to the toner area.
  if (ControlRef text = getControlByID(kHeaderSignature, kHideTonerTextID)) {
    CFStringRef nibText = nullptr;
    if (GetControlData(text, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(nibText), &nibText,
                       nullptr) == noErr)
      mHideTonerText = CFRef<CFStringRef>::Adopt(nibText);
  }
  // The NIB's status area makes room for ten compact tray rows, more than the print dialog gives the pane.
  // It reaches only as far as the pane shows anything, so that erasing its place (a reset, or hiding it)
  // erases no more: to its other controls, and down to the tray rows that reach lower (DrawTrays).
  if (ControlRef statusArea = getControlByID(kStatusAreaSignature, kAreaID)) {
    mStatusBottom = StatusControlsBottom(statusArea);
    SetStatusAreaBottom(mStatusBottom);
  }
  // The colorant names are read here, on the main thread, before any worker asks for one.
  InitializeColorNames();
}

UI_PrinterInfo::~UI_PrinterInfo() {
  // The icons outlive the view in the dialog: their draw routine must no longer find it.
  for (int n = 0; n < kIconCount; ++n) {
    ControlRef icon = getControlByID(kIconSignature, n);
    if (icon == nullptr || mIconDrawUPP == nullptr) continue;
    ControlUserPaneDrawUPP none = nullptr;
    SetControlData(icon, kControlEntireControl, kControlUserPaneDrawProcTag, sizeof(none), &none);
    SetControlReference(icon, 0);
  }
  if (mIconDrawUPP != nullptr) DisposeControlUserPaneDrawUPP(mIconDrawUPP);
}

void UI_PrinterInfo::SetAddress(char const* address) {
  mAddress = address != nullptr ? address : "";
  if (mAddress.size() > PrinterStatus::kMessageCapacity) mAddress.resize(PrinterStatus::kMessageCapacity);
}

void UI_PrinterInfo::Initialize() {
  EraseControlArea(ControlID{kStatusAreaSignature, kAreaID});
  // A reset shows no message of an earlier query.
  SetStaticText(getControlByID(kHeaderSignature, kStatusTextID), CFSTR(""));
  DumpStatus(PrinterStatus());
  InitializeIconHandlers();
  DisplayIcon(kIconGrey);
  EraseToner();
  EraseTrays();
  HideIconControls();
  HideCMYKControls();
  HideTrayControls();
  // Every tray row is erased and its labels hidden: the status area ends with its other controls again.
  SetStatusAreaBottom(mStatusBottom);
  EnableRefreshButton(false);
  if (ControlRef refresh = getControlByID(kRefreshSignature, kAreaID)) Draw1Control(refresh);
  mInitialized = true;
}

void UI_PrinterInfo::UpdateUI(PrinterStatus const& status) {
  if (!mInitialized || mWindow == nullptr) return;
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  SetPort(GetWindowPort(mWindow));
  DrawTrays(status);
  AdjustFontForHeaders();
  DumpStatus(status);
  DrawToner(status);
  AdjustFontForHeaders();
  SetPort(savedPort);
}

void UI_PrinterInfo::DumpStatus(PrinterStatus const& status) {
  ControlRef text = getControlByID(kHeaderSignature, kStatusTextID);
  if (text == nullptr) return;
  bool const alarm = status.online && !status.secondMessage.empty();
  // The second message is the one that needs the user: it is drawn in black.
  SetLabelFont(text, kSystemFont, kHeaderFontSize, kKeepJustification, alarm);
  if (status.online) {
    DisplayIcon(alarm ? kIconRed : kIconGreen);
    CFRef<CFStringRef> message = CFStringOfUTF8(alarm ? status.secondMessage : status.firstMessage);
    CFRef<CFStringRef> const fitted = FitToLabel(text, message.get());
    SetStaticText(text, fitted.get());
  } else {
    DisplayIcon(kIconGrey);
  }
  Draw1Control(text);
}

void UI_PrinterInfo::DisplayIcon(int n) {
  HideIconControls();
  ControlRef icon = getControlByID(kIconSignature, n);
  if (icon == nullptr) return;
  ShowControl(icon);
  Draw1Control(icon);
}

void UI_PrinterInfo::EnableRefreshButton(bool enable) {
  ControlRef refresh = getControlByID(kRefreshSignature, kAreaID);
  if (refresh == nullptr) return;
  if (enable)
    EnableControl(refresh);
  else
    DisableControl(refresh);
}

void UI_PrinterInfo::AdjustFontForHeaders() {
  for (SInt32 id : {kAreaID, kTonerHeaderID, kStatusHeaderID}) {
    ControlRef header = getControlByID(kHeaderSignature, id);
    if (header == nullptr) continue;
    SInt16 const just = id == kStatusHeaderID ? kKeepJustification : static_cast<SInt16>(teCenter);
    SetLabelFont(header, kSystemFont, kHeaderFontSize, just, false);
    Draw1Control(header);
  }
}

void UI_PrinterInfo::EraseControlArea(ControlID const& id) {
  ControlRef control = getControlByID(id.signature, id.id);
  if (control == nullptr || mWindow == nullptr) return;
  Rect bounds{};
  GetControlBounds(control, &bounds);
  // The tray area is as high as ten compact rows: below the status area the pane shows nothing.
  if (ControlRef statusArea = getControlByID(kStatusAreaSignature, kAreaID)) {
    Rect shown{};
    GetControlBounds(statusArea, &shown);
    bounds.bottom = std::min(bounds.bottom, shown.bottom);
  }
  if (EmptyRect(&bounds)) return;
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  SetPort(GetWindowPort(mWindow));
  EraseRect(&bounds);
  SetPort(savedPort);
}

void UI_PrinterInfo::SetStatusAreaBottom(SInt16 bottom) {
  ControlRef statusArea = getControlByID(kStatusAreaSignature, kAreaID);
  if (statusArea == nullptr) return;
  Rect bounds{};
  GetControlBounds(statusArea, &bounds);
  SizeControl(statusArea, static_cast<SInt16>(bounds.right - bounds.left),
              static_cast<SInt16>(std::max(0, bottom - bounds.top)));
}

void UI_PrinterInfo::EraseTrays() { EraseControlArea(ControlID{kTraySignature, kAreaID}); }

void UI_PrinterInfo::EraseToner() {
  EraseControlArea(mHideToner ? ControlID{kHeaderSignature, kHideTonerTextID} : ControlID{kTonerSignature, kAreaID});
}

void UI_PrinterInfo::HideIconControls() {
  for (int n = 0; n < kIconCount; ++n) {
    if (ControlRef icon = getControlByID(kIconSignature, n)) HideControl(icon);
  }
}

void UI_PrinterInfo::HideCMYKControls() {
  for (int k = 0; k < PrinterStatus::kMaxToners; ++k) {
    if (ControlRef label = getControlByID(0, kTonerLevelLabelID + k)) HideControl(label);
    if (ControlRef label = getControlByID(0, kTonerNameLabelID + k)) HideControl(label);
  }
}

void UI_PrinterInfo::HideTrayControls() {
  for (int i = 0; i < PrinterStatus::kMaxTrays; ++i) {
    if (ControlRef label = getControlByID(0, kTrayNameLabelID + i)) HideControl(label);
    if (ControlRef label = getControlByID(0, kTrayLevelLabelID + i)) HideControl(label);
  }
}

void UI_PrinterInfo::InitializeIconHandlers() {
  if (mIconDrawUPP != nullptr) return;
  mIconDrawUPP = NewControlUserPaneDrawUPP(DrawIconProc);
  for (int n = 0; n < kIconCount; ++n) {
    ControlRef icon = getControlByID(kIconSignature, n);
    if (icon == nullptr) continue;
    GetControlBounds(icon, &mIconBounds[n]);
    SetControlData(icon, kControlEntireControl, kControlUserPaneDrawProcTag, sizeof(mIconDrawUPP), &mIconDrawUPP);
    SetControlReference(icon, reinterpret_cast<SRefCon>(this));
  }
}

void UI_PrinterInfo::DrawIconProc(ControlRef control, SInt16) {
  auto* view = reinterpret_cast<UI_PrinterInfo*>(GetControlReference(control));
  ControlID id{};
  if (view == nullptr || GetControlID(control, &id) != noErr || id.id < 0 || id.id >= kIconCount) return;
  ControlUtils::DrawPNG(GetWindowPort(view->mWindow), control, kIconPictures[id.id]);
}

ControlRef UI_PrinterInfo::getControlByID(OSType signature, SInt32 id) const {
  if (mWindow == nullptr) return nullptr;
  ControlID const controlID{signature, id};
  ControlRef control = nullptr;
  if (GetControlByID(mWindow, &controlID, &control) != noErr) return nullptr;
  return control;
}

void UI_PrinterInfo::DumpActiveJobsInfo(int count) {
  ControlRef text = getControlByID(kJobCountSignature, kJobCountID);
  if (text == nullptr) return;
  char number[16];
  std::snprintf(number, sizeof(number), "%d", count);
  ControlUtils::SetControlTitle(text, number);
  Draw1Control(text);
}

void UI_PrinterInfo::ShrinkRect(Rect* rect) {
  if (rect != nullptr) InsetRect(rect, 1, 1);
}

void UI_PrinterInfo::ShowLabel(ControlRef label, CFStringRef text) {
  if (label == nullptr) return;
  ShowControl(label);
  // A server's text can be of any length: the label shows what fits it, cut with an ellipsis.
  CFRef<CFStringRef> const fitted = FitToLabel(label, text);
  SetStaticText(label, fitted.get());
  Draw1Control(label);
}
