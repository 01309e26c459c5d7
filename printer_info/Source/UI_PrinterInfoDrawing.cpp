// UI_PrinterInfo drawing: the tray bars with their numbers and labels, and the toner bars with theirs.
#include <algorithm>
#include <cstdio>

#include "CFRef.h"
#include "LabelText.h"
#include "PDEBundle.h"
#include "PortScope.h"
#include "UTF8Text.h"
#include "UI_PrinterInfo.h"

namespace {

// QuickDraw's classic colors.
constexpr SInt32 kBlack = 33;
constexpr SInt32 kWhite = 30;
constexpr SInt32 kRed = 205;
RGBColor const kBarGray = {0xC000, 0xC000, 0xC000};
RGBColor const kPaperWhite = {0xFF00, 0xFF00, 0xFF00};

// Tray rows: the fill height, the gap between rows and the number strip's height, roomy or compact.
struct TrayRows {
  SInt16 fill;
  SInt16 gap;
  SInt16 strip;
  SInt16 raise;
};
constexpr TrayRows kRoomyRows = {17, 10, 15, 0};
constexpr TrayRows kCompactRows = {14, 8, 12, 6};
constexpr int kRoomyTrayLimit = 7;
// The number strip reaches this far below a row's bar.
constexpr SInt16 kStripDrop = 3;
// How far the bin-paper layout moves the tray area, its header and the name labels right.
constexpr SInt16 kBinPaperShift = 53;
// The room left between the moved header and the Refresh button beside it.
constexpr SInt16 kHeaderClearance = 4;

constexpr SInt16 kTonerBarWidth = 15;
constexpr SInt16 kTonerBarPitch = 25;
constexpr SInt16 kTonerBarHeight = 78;
constexpr SInt16 kTonerFillHeight = 75;

constexpr SInt16 kBold = 1;

// A localized text of the bundle, "N/F" without one.
CFRef<CFStringRef> Localized(CFStringRef key) {
  auto text = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(key));
  if (!text) text = CFRef<CFStringRef>::Retain(CFSTR("N/F"));
  return text;
}

TrayRows RowsFor(int trayCount) { return trayCount > kRoomyTrayLimit ? kCompactRows : kRoomyRows; }

// The bottom of row k's bar in the tray area.
SInt16 RowBottom(TrayRows const& rows, Rect const& area, int k) {
  return static_cast<SInt16>(area.top - rows.raise + rows.fill + k * (rows.fill + rows.gap));
}

// Where row k ends: below its number strip, halfway to the next row's bar.
SInt16 RowLimit(TrayRows const& rows, Rect const& area, int k) {
  SInt16 const stripBottom = static_cast<SInt16>(RowBottom(rows, area, k) + kStripDrop);
  SInt16 const nextBarTop = static_cast<SInt16>(RowBottom(rows, area, k + 1) - rows.fill - kStripDrop);
  return static_cast<SInt16>(stripBottom + (nextBarTop - stripBottom) / 2);
}

CFRef<CFStringRef> Formatted(char const* format, int value) {
  char text[32];
  std::snprintf(text, sizeof(text), format, value);
  return CFStringOfUTF8(text);
}

void MoveAndSize(ControlRef control, SInt16 left, SInt16 top, SInt16 width, SInt16 height) {
  Rect const bounds{top, left, static_cast<SInt16>(top + height), static_cast<SInt16>(left + width)};
  SetControlBounds(control, &bounds);
}

}  // namespace

void UI_PrinterInfo::SetLabelFont(ControlRef control, SInt16 font, SInt16 size, SInt16 just, bool black) {
  if (control == nullptr) return;
  ControlFontStyleRec record{};
  GetControlData(control, kControlEntireControl, kControlFontStyleTag, sizeof(record), &record, nullptr);
  record.font = font;
  record.flags |= kControlUseFontMask;
  // Size and color are as asked now, whatever an earlier drawing (of another printer) set.
  if (size > 0) {
    record.size = size;
    record.flags |= kControlUseSizeMask;
  } else {
    record.flags &= static_cast<SInt16>(~kControlUseSizeMask);
  }
  if (just != kKeepJustification) {
    record.just = just;
    record.flags |= kControlUseJustMask;
  }
  if (black) {
    record.foreColor = RGBColor{0, 0, 0};
    record.flags |= kControlUseForeColorMask;
  } else {
    record.flags &= static_cast<SInt16>(~kControlUseForeColorMask);
  }
  SetControlFontStyle(control, &record);
}

void UI_PrinterInfo::DrawTrays(PrinterStatus const& status) {
  ControlRef area = getControlByID(kTraySignature, kAreaID);
  if (area == nullptr || mWindow == nullptr) return;
  PortScope port(mWindow);
  TrayRows const rows = RowsFor(status.trayCount);
  Rect bounds{};
  GetControlBounds(area, &bounds);
  // Rows below the status area's other controls take it down with them (the bin-paper move keeps the top);
  // only a reset lifts it again, once it has erased them.
  if (status.trayCount > 0) {
    SInt16 const rowsBottom = RowLimit(rows, bounds, status.trayCount - 1);
    Rect statusArea{};
    if (ControlRef control = getControlByID(kStatusAreaSignature, kAreaID)) GetControlBounds(control, &statusArea);
    if (rowsBottom > statusArea.bottom) SetStatusAreaBottom(rowsBottom);
  }
  EraseTrays();
  PenNormal();
  if (mBinPaper) {
    MoveAndSize(area, static_cast<SInt16>(mTrayArea.left + kBinPaperShift), mTrayArea.top,
                static_cast<SInt16>(mTrayArea.right - mTrayArea.left),
                static_cast<SInt16>(mTrayArea.bottom - mTrayArea.top));
    MoveTrayHeader();
  }
  GetControlBounds(area, &bounds);
  SInt16 const x0 = static_cast<SInt16>(bounds.left + 2);

  for (int k = 0; k < status.trayCount; ++k) {
    SInt16 const b = RowBottom(rows, bounds, k);
    int32_t const p = std::clamp(status.trays[static_cast<std::size_t>(k)].GetLevel(), 0, 100);

    Rect strip{static_cast<SInt16>(b + kStripDrop - rows.strip), x0, static_cast<SInt16>(b + kStripDrop),
               static_cast<SInt16>(x0 + 105)};
    ForeColor(p < 10 ? kRed : kBlack);
    PaintRect(&strip);

    ForeColor(kWhite);
    TextFace(kBold);
    TextSize(10);
    SInt16 const numberBase = static_cast<SInt16>(b + kStripDrop - (rows.strip - 8) / 2);
    if (k < 9) {
      MoveTo(static_cast<SInt16>(x0 + 95), numberBase);
      DrawChar(static_cast<CharParameter>('1' + k));
    } else {
      MoveTo(static_cast<SInt16>(x0 + 89), numberBase);
      DrawChar('1');
      MoveTo(static_cast<SInt16>(x0 + 95), numberBase);
      DrawChar('0');
    }
    TextFace(0);

    Rect bar{static_cast<SInt16>(b - rows.fill - kStripDrop), x0, b, static_cast<SInt16>(x0 + 70)};
    ForeColor(kBlack);
    FrameRect(&bar);
    ShrinkRect(&bar);
    RGBForeColor(&kBarGray);
    PaintRect(&bar);

    SInt16 const fillTop = static_cast<SInt16>((b - 1) - static_cast<int>(p / 100.0f * rows.fill));
    Rect fill{fillTop, static_cast<SInt16>(x0 + 2), static_cast<SInt16>(b - 2), static_cast<SInt16>(x0 + 68)};
    RGBForeColor(&kPaperWhite);
    PaintRect(&fill);
    // Lines across the paper, every second row, read as a stack of sheets.
    RGBForeColor(&kBarGray);
    for (SInt16 y = static_cast<SInt16>(fillTop + 1); y < fill.bottom; y = static_cast<SInt16>(y + 2)) {
      MoveTo(fill.left, y);
      LineTo(fill.right, y);
    }
    ForeColor(kBlack);
    AddTrayLabels(status, k);
  }
}

void UI_PrinterInfo::MoveTrayHeader() {
  ControlRef header = getControlByID(kHeaderSignature, kAreaID);
  if (header == nullptr) return;
  Rect moved = mTrayHeader;
  OffsetRect(&moved, kBinPaperShift, 0);
  // Narrowed evenly, so that its centred text stays over the bars.
  Rect button{};
  if (ControlRef refresh = getControlByID(kRefreshSignature, kAreaID)) GetControlBounds(refresh, &button);
  int const over = moved.right - (button.left - kHeaderClearance);
  if (!EmptyRect(&button) && moved.top < button.bottom && button.top < moved.bottom && over > 0)
    InsetRect(&moved, static_cast<SInt16>(over), 0);
  Rect shown{};
  GetControlBounds(header, &shown);
  if (EqualRect(&shown, &moved)) return;
  // Its text where it stood goes.
  EraseRect(&shown);
  SetControlBounds(header, &moved);
}

void UI_PrinterInfo::AddTrayLabels(PrinterStatus const& status, int i) {
  if (i < 0 || i >= status.trayCount || i >= PrinterStatus::kMaxTrays) return;
  ControlRef nameLabel = getControlByID(0, kTrayNameLabelID + i);
  ControlRef levelLabel = getControlByID(0, kTrayLevelLabelID + i);
  if (nameLabel == nullptr || levelLabel == nullptr) return;
  PDE_TrayInfo const& tray = status.trays[static_cast<std::size_t>(i)];

  auto name = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(kCFAllocatorDefault, 0));
  CFRef<CFStringRef> level;
  if (tray.GetLevel() == 0)
    level = mBinPaper ? Localized(CFSTR("Tray Empty")) : CFStringOfUTF8("0%");
  else
    level = mBinPaper ? Localized(CFSTR("Paper Loaded")) : Formatted("%2.0d%%", tray.GetLevel());
  if (!name || !level) return;
  CFRef<CFStringRef> nameText = CFStringOfUTF8(tray.GetTrayName() + " (" + tray.GetMediaName() + ")");
  if (nameText) CFStringAppend(name.get(), nameText.get());

  bool const compact = status.trayCount > kRoomyTrayLimit;
  SetLabelFont(nameLabel, compact ? 0 : kControlFontSmallSystemFont, compact ? 10 : 0, kKeepJustification, false);
  SetLabelFont(levelLabel, kControlFontSmallSystemFont, 0, teFlushRight, false);

  Rect nameBounds{};
  Rect levelBounds{};
  GetControlBounds(nameLabel, &nameBounds);
  GetControlBounds(levelLabel, &levelBounds);
  if (mBinPaper) {
    MoveAndSize(nameLabel, static_cast<SInt16>(mFirstNameLabel.left + kBinPaperShift), nameBounds.top,
                static_cast<SInt16>(mFirstNameLabel.right - mFirstNameLabel.left - kBinPaperShift),
                static_cast<SInt16>(mFirstNameLabel.bottom - mFirstNameLabel.top));
    MoveAndSize(levelLabel, levelBounds.left, levelBounds.top,
                static_cast<SInt16>(mFirstLevelLabel.right - mFirstLevelLabel.left + kBinPaperShift),
                static_cast<SInt16>(levelBounds.bottom - levelBounds.top));
    GetControlBounds(nameLabel, &nameBounds);
    GetControlBounds(levelLabel, &levelBounds);
  }
  if (mTrayLabelTop[i] < 0) mTrayLabelTop[i] = nameBounds.top;
  SInt16 const offset = compact ? static_cast<SInt16>(15 + 5 * i) : 0;
  SInt16 const top = static_cast<SInt16>(mTrayLabelTop[i] - offset);
  MoveControl(nameLabel, nameBounds.left, top);
  MoveControl(levelLabel, levelBounds.left, top);

  // The name takes one line, a longer one cut with an ellipsis (ShowLabel): two lines would run into the next
  // row's name with no gap between them, and no one could tell which tray a line belongs to.
  GetControlBounds(nameLabel, &nameBounds);
  SizeControl(nameLabel, static_cast<SInt16>(nameBounds.right - nameBounds.left), LabelLineHeight(nameLabel));
  ShowLabel(nameLabel, name.get());
  ShowLabel(levelLabel, level.get());
}

void UI_PrinterInfo::DrawToner(PrinterStatus const& status) {
  ControlRef area = getControlByID(kTonerSignature, kAreaID);
  if (area == nullptr || mWindow == nullptr) return;
  PortScope port(mWindow);
  EraseToner();
  Rect a{};
  GetControlBounds(area, &a);
  a.bottom = static_cast<SInt16>(a.bottom - 5);
  a.left = static_cast<SInt16>(a.left + 2);

  if (mHideToner) {
    ControlRef text = getControlByID(kHeaderSignature, kHideTonerTextID);
    if (text == nullptr) return;
    // No wider than the toner area, and as high as its lines there, so that all of it shows.
    Rect bounds{};
    GetControlBounds(text, &bounds);
    SInt16 const width = static_cast<SInt16>(std::min(bounds.right - bounds.left, a.right - a.left));
    SizeControl(text, width, static_cast<SInt16>(a.bottom - a.top));
    CFRef<CFStringRef> const fitted = FitToLabel(text, mHideTonerText.get());
    CFStringRef const shown = fitted.get();
    if (shown != nullptr)
      SetControlData(text, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(shown), &shown);
    SizeControl(text, width, std::max(LabelLineHeight(text), LabelTextSize(text, fitted.get()).v));
    MoveControl(text, static_cast<SInt16>(a.left + ((a.right - a.left) - width) / 2), a.top);
    ShowControl(text);
    Draw1Control(text);
    return;
  }
  if (status.tonerCount < 1) return;
  bool full = false;
  for (int k = 0; k < status.tonerCount; ++k) full = full || status.toners[static_cast<std::size_t>(k)].GetLevel() > 99;

  PenNormal();
  for (int k = 0; k < status.tonerCount; ++k) {
    PDE_TonerInfo const& toner = status.toners[static_cast<std::size_t>(k)];
    SInt16 const left = static_cast<SInt16>(a.left + kTonerBarPitch * k);
    Rect bar{static_cast<SInt16>(a.bottom - kTonerBarHeight), left, a.bottom,
             static_cast<SInt16>(left + kTonerBarWidth)};
    ForeColor(kBlack);
    FrameRect(&bar);
    ShrinkRect(&bar);
    if (toner.GetLevel() < 11)
      ForeColor(kRed);
    else
      RGBForeColor(&kBarGray);
    PaintRect(&bar);
    if (toner.GetLevel() > 0) {
      // A level above the capacity fills the bar, never more.
      int const level = std::min(toner.GetLevel(), 100);
      Rect fill{static_cast<SInt16>((a.bottom - 1) - static_cast<int>(level / 100.0f * kTonerFillHeight)),
                static_cast<SInt16>(left + 2), static_cast<SInt16>(a.bottom - 2),
                static_cast<SInt16>(left + kTonerBarWidth - 2)};
      // An unknown colorant has no color of its own; it is drawn black.
      ForeColor(toner.GetColorIntensity() >= 0 ? toner.GetColorIntensity() : kBlack);
      PaintRect(&fill);
    }
    ForeColor(kBlack);
    AddTonerLabels(toner, k, full);
  }
}

void UI_PrinterInfo::AddTonerLabels(PDE_TonerInfo const& toner, int k, bool full) {
  if (k < 0 || k >= PrinterStatus::kMaxToners) return;
  ControlRef levelLabel = getControlByID(0, kTonerLevelLabelID + k);
  ControlRef nameLabel = getControlByID(0, kTonerNameLabelID + k);
  if (levelLabel != nullptr) {
    CFRef<CFStringRef> level = toner.GetLevel() < 0 ? CFStringOfUTF8("???") : Formatted("%d%%", toner.GetLevel());
    SetLabelFont(levelLabel, full ? kControlFontMiniSystemFont : kControlFontSmallSystemFont, 0, teCenter,
                 toner.GetLevel() <= 10);
    ShowLabel(levelLabel, level.get());
  }
  if (nameLabel != nullptr) {
    CFRef<CFStringRef> name = CFStringOfUTF8(toner.GetTonerName());
    SetLabelFont(nameLabel, kControlFontSmallSystemFont, 0, teCenter, false);
    ShowLabel(nameLabel, name.get());
  }
}
