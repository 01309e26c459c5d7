// UI_PrinterInfo: the published status, the view's reset, its status line and the summary lines.
#include "UI_PrinterInfo.h"

#include <cstdio>

#include "CFRef.h"
#include "ControlUtils.h"
#include "PDEBundle.h"
#include "StatusRules.h"
#include "StatusText.h"

namespace {

UI_PrinterInfo* gCurrentView = nullptr;

// The bundle's pictures of the four status icons, by icon number.
char const* const kIconPictures[UI_PrinterInfo::kIconCount] = {"red_status_bubble.png", "greyclear_status_bubble.png",
                                                               "pink_status_bubble.png", "green_status_bubble.png"};

constexpr SInt16 kHeaderFontSize = 13;
constexpr SInt16 kSystemFont = 0;

void AppendUTF8(CFMutableStringRef string, std::string const& text) {
  CFStringAppendCString(string, text.c_str(), kCFStringEncodingUTF8);
}

void SetStaticText(ControlRef control, CFStringRef text) {
  if (control == nullptr || text == nullptr) return;
  SetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(text), &text);
}

}  // namespace

UI_PrinterInfo* UI_PrinterInfo::Current() { return gCurrentView; }

void UI_PrinterInfo::SetCurrent(UI_PrinterInfo* view) { gCurrentView = view; }

UI_PrinterInfo::UI_PrinterInfo(WindowRef window, bool hideToner, bool binPaper, PDEData* data)
    : mHideToner(hideToner), mBinPaper(binPaper), mData(data), mWindow(window) {
  for (int32_t& top : mTrayLabelTop) top = -1;
  if (ControlRef label = getControlByID(0, kTrayLevelLabelID)) GetControlBounds(label, &mFirstLevelLabel);
  if (ControlRef label = getControlByID(0, kTrayNameLabelID)) GetControlBounds(label, &mFirstNameLabel);
  if (ControlRef area = getControlByID(kTraySignature, kAreaID)) GetControlBounds(area, &mTrayArea);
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
  if (gCurrentView == this) gCurrentView = nullptr;
}

void UI_PrinterInfo::SetAddress(char const* address) {
  mAddress = address != nullptr ? address : "";
  if (mAddress.size() > PrinterStatus::kMessageCapacity) mAddress.resize(PrinterStatus::kMessageCapacity);
}

void UI_PrinterInfo::Publish(PrinterStatus status, uint32_t refresh) {
  std::lock_guard<std::mutex> lock(mStatusLock);
  if (refresh != mExpectedRefresh) return;
  mPublished = std::move(status);
}

void UI_PrinterInfo::ExpectRefresh(uint32_t refresh) {
  std::lock_guard<std::mutex> lock(mStatusLock);
  mExpectedRefresh = refresh;
  mPublished = PrinterStatus();
}

PrinterStatus UI_PrinterInfo::Snapshot() const {
  std::lock_guard<std::mutex> lock(mStatusLock);
  return mPublished;
}

void UI_PrinterInfo::Initialize() {
  {
    std::lock_guard<std::mutex> lock(mStatusLock);
    mPublished = PrinterStatus();
  }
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
  EnableRefreshButton(false);
  if (ControlRef refresh = getControlByID(kRefreshSignature, kAreaID)) Draw1Control(refresh);
  mInitialized = true;
}

void UI_PrinterInfo::UpdateUI() {
  if (!mInitialized || mWindow == nullptr) return;
  PrinterStatus const status = Snapshot();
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

bool UI_PrinterInfo::PrepareSummary(CFMutableStringRef title, CFMutableStringRef value, int line) const {
  if (title == nullptr || value == nullptr || line < 0) return false;
  PrinterStatus const status = Snapshot();
  if (line == 0) {
    if (status.tonerCount < 1) return false;
    auto heading = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("Toner Levels")));
    CFStringAppend(title, heading ? heading.get() : CFSTR("N/F"));
    for (int32_t k = 0; k < status.tonerCount; ++k) {
      PDE_TonerInfo const& toner = status.toners[static_cast<std::size_t>(k)];
      AppendUTF8(value, toner.GetTonerName());
      char level[32];
      // A level the server could not tell reads as in the pane, not as a negative percentage.
      if (toner.GetLevel() < 0)
        std::snprintf(level, sizeof(level), " ???");
      else
        std::snprintf(level, sizeof(level), " %d%%", static_cast<int>(toner.GetLevel()));
      AppendUTF8(value, level);
      if (k + 1 < status.tonerCount) AppendUTF8(value, ", ");
    }
    return true;
  }
  if (line > status.trayCount) return false;
  PDE_TrayInfo const& tray = status.trays[static_cast<std::size_t>(line - 1)];
  AppendUTF8(title, tray.GetTrayName() + " (" + tray.GetMediaName() + ")");
  char level[32];
  std::snprintf(level, sizeof(level), " %d%%", static_cast<int>(tray.GetLevel()));
  AppendUTF8(value, level);
  return true;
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
    SetStaticText(text, message.get());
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
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  SetPort(GetWindowPort(mWindow));
  EraseRect(&bounds);
  SetPort(savedPort);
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
  SetStaticText(label, text);
  Draw1Control(label);
}
