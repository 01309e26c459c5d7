// UI_ExpertColor: the color flow diagram: its line panes' set-up, geometry and drawing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "CFRef.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "PDEBundle.h"
#include "PortScope.h"
#include "UI_ExpertColor.h"

namespace {

constexpr OSType kLineSignature = 'Line';
constexpr OSType kItemSignature = 'HVNT';
constexpr OSType kBidiSignature = 'BIDI';
// Panes 1 to 25 have recorded bounds; 101 and 102 (the custom RGB path's texts) only a draw routine.
constexpr short kLineCount = 26;
constexpr SInt32 kLastLine = 25;
constexpr SInt32 kCustomLines[] = {101, 102};
// The label where every path ends when the dialog offers no output profile.
constexpr SInt32 kOutputLabel = 505;

// The highlight and dimmed pens.
constexpr ThemeBrush kPenOn = kThemeBrushFocusHighlight;
constexpr ThemeBrush kPenOff = kThemeBrushSecondaryHighlightColor;
// A line is 5 points thick, an arrow 15 wide with a head 7 deep.
constexpr short kLine = 5;
constexpr short kArrow = 15;
constexpr short kHead = 7;

short Width(Rect const& r) { return static_cast<short>(r.right - r.left); }
short Height(Rect const& r) { return static_cast<short>(r.bottom - r.top); }
Rect MakeRect(int top, int left, int bottom, int right) {
  return Rect{static_cast<short>(top), static_cast<short>(left), static_cast<short>(bottom), static_cast<short>(right)};
}

// r narrowed to a band `thickness` wide (horizontally) or tall, centred; a band that thin or thinner stays as it is.
Rect Centred(Rect r, short thickness, bool horizontally) {
  if (horizontally && Width(r) > thickness) {
    r.left = static_cast<short>(r.left + (Width(r) - thickness) / 2);
    r.right = static_cast<short>(r.left + thickness);
  } else if (!horizontally && Height(r) > thickness) {
    r.top = static_cast<short>(r.top + (Height(r) - thickness) / 2);
    r.bottom = static_cast<short>(r.top + thickness);
  }
  return r;
}

void PaintPolygon(std::initializer_list<Point> points) {
  PolyHandle poly = OpenPoly();
  if (poly == nullptr) return;
  bool first = true;
  for (Point p : points) {
    if (first)
      MoveTo(p.h, p.v);
    else
      LineTo(p.h, p.v);
    first = false;
  }
  ClosePoly();
  PaintPoly(poly);
  KillPoly(poly);
}

Point Pt(int h, int v) { return Point{static_cast<short>(v), static_cast<short>(h)}; }

Rect BoundsOf(ControlRef control) {
  Rect r = {0, 0, 0, 0};
  GetControlBounds(control, &r);
  return r;
}

// Takes `cut` out of every part: each part becomes the up to four rectangles of it that lie outside `cut`.
void Subtract(std::vector<Rect>* parts, Rect const& cut) {
  std::vector<Rect> out;
  for (Rect const& p : *parts) {
    Rect s;
    if (!SectRect(&p, &cut, &s)) {
      out.push_back(p);
      continue;
    }
    if (s.top > p.top) out.push_back(MakeRect(p.top, p.left, s.top, p.right));
    if (s.bottom < p.bottom) out.push_back(MakeRect(s.bottom, p.left, p.bottom, p.right));
    if (s.left > p.left) out.push_back(MakeRect(s.top, p.left, s.bottom, s.left));
    if (s.right < p.right) out.push_back(MakeRect(s.top, s.right, s.bottom, p.right));
  }
  parts->swap(out);
}

short MiddleV(Rect const& r) { return static_cast<short>((r.top + r.bottom) / 2); }

}  // namespace

void UI_ExpertColor::setDrawingPen(bool on) { SetThemePen(on ? kPenOn : kPenOff, 16, true); }

void UI_ExpertColor::DrawVerticalLine(Rect r) {
  r = Centred(r, kLine, true);
  PaintRect(&r);
}

void UI_ExpertColor::DrawHorizontalLine(Rect r) {
  r = Centred(r, kLine, false);
  PaintRect(&r);
}

void UI_ExpertColor::DrawVerticalArrow(Rect r, bool up) {
  // A band narrower than the head, or shorter than it, would turn the polygon inside out.
  if (Width(r) < kArrow || Height(r) < kHead) return;
  r = Centred(r, kArrow, true);
  const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
  if (up) {
    PaintPolygon({Pt(l + 5, b), Pt(rt - 5, b), Pt(rt - 5, t + kHead), Pt(rt, t + kHead), Pt(l + kHead, t),
                  Pt(l, t + kHead), Pt(l + 5, t + kHead), Pt(l + 5, b)});
  } else {
    PaintPolygon({Pt(l + 5, t), Pt(rt - 5, t), Pt(rt - 5, b - kHead), Pt(rt, b - kHead), Pt(l + kHead, b),
                  Pt(l, b - kHead), Pt(l + 5, b - kHead), Pt(l + 5, t)});
  }
}

void UI_ExpertColor::DrawHorizontalArrow(Rect r, bool right) {
  if (!right || Height(r) < kArrow || Width(r) < kHead) return;
  r = Centred(r, kArrow, false);
  const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
  PaintPolygon({Pt(l, t + 5), Pt(rt - kHead, t + 5), Pt(rt - kHead, t), Pt(rt, t + kHead), Pt(rt - kHead, b),
                Pt(rt - kHead, b - 5), Pt(l, b - 5), Pt(l, t + 5)});
}

void UI_ExpertColor::DrawText(Rect r, CFStringRef text) {
  if (text == nullptr) return;
  GrafPtr port = nullptr;
  GetPort(&port);
  CGContextRef context = nullptr;
  if (QDBeginCGContext(port, &context) != noErr) return;
  DrawThemeTextBox(text, kThemeSmallSystemFont, kThemeStateActive, false, &r, teCenter, context);
  QDEndCGContext(port, &context);
}

void UI_ExpertColor::DrawEPSText(Rect r) {
  auto text = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("EPS")));
  DrawText(r, text.get());
}

void UI_ExpertColor::DrawOtherFormatsText(Rect r) {
  auto text = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("Other formats")));
  DrawText(r, text.get());
}

void UI_ExpertColor::InitializeLineHandlers() {
  if (mDrawUPP == nullptr) mDrawUPP = NewControlUserPaneDrawUPP(DrawLineProc);
  if (mLineRects) return;
  mLineRects.reset(new (std::nothrow) Rect[kLineCount]());
  if (!mLineRects) return;
  for (SInt32 id = 1; id <= kLastLine; ++id) {
    ControlRef pane = getControlByID(kLineSignature, id);
    if (pane == nullptr) continue;
    mLineRects[id] = BoundsOf(pane);
    InstallLineHandler(pane);
  }
  for (SInt32 id : kCustomLines)
    if (ControlRef pane = getControlByID(kLineSignature, id)) InstallLineHandler(pane);
}

void UI_ExpertColor::InstallLineHandler(ControlRef pane) {
  SetControlData(pane, kControlEntireControl, kControlUserPaneDrawProcTag, sizeof mDrawUPP, &mDrawUPP);
  // The draw routine finds the dialog it draws for in the pane itself.
  SetControlReference(pane, reinterpret_cast<SRefCon>(this));
}

std::vector<Rect> UI_ExpertColor::paintedParts(Stroke const& stroke) {
  Rect const& r = stroke.r;
  switch (stroke.shape) {
    case Stroke::kVerticalLine:
      return {Centred(r, kLine, true)};
    case Stroke::kHorizontalLine:
      return {Centred(r, kLine, false)};
    case Stroke::kRightArrow: {
      if (Height(r) < kArrow || Width(r) < kHead) return {};
      Rect const b = Centred(r, kArrow, false);
      // The shaft, and the box of the head.
      return {MakeRect(b.top + 5, b.left, b.bottom - 5, b.right - kHead),
              MakeRect(b.top, b.right - kHead, b.bottom, b.right)};
    }
    case Stroke::kDownArrow:
    case Stroke::kUpArrow: {
      if (Width(r) < kArrow || Height(r) < kHead) return {};
      Rect const b = Centred(r, kArrow, true);
      if (stroke.shape == Stroke::kUpArrow)
        return {MakeRect(b.top + kHead, b.left + 5, b.bottom, b.right - 5),
                MakeRect(b.top, b.left, b.top + kHead, b.right)};
      return {MakeRect(b.top, b.left + 5, b.bottom - kHead, b.right - 5),
              MakeRect(b.bottom - kHead, b.left, b.bottom, b.right)};
    }
    case Stroke::kBlock:
    case Stroke::kEPSText:
    case Stroke::kOtherFormatsText:
      return {r};
    default:
      return {};
  }
}

std::vector<ControlRef> UI_ExpertColor::shownLines(ControlRef except) {
  std::vector<ControlRef> lines;
  auto add = [&](SInt32 id) {
    ControlRef pane = getControlByID(kLineSignature, id);
    if (pane != nullptr && pane != except && IsControlVisible(pane)) lines.push_back(pane);
  };
  for (SInt32 id = 1; id <= kLastLine; ++id) add(id);
  for (SInt32 id : kCustomLines) add(id);
  return lines;
}

void UI_ExpertColor::erasePane(ControlRef pane, Rect const& r) {
  std::vector<Rect> parts = {r};
  for (ControlRef other : shownLines(pane)) {
    ControlID id = {0, 0};
    if (GetControlID(other, &id) != noErr) continue;
    for (Stroke const& stroke : paneStrokes(other, id.id))
      for (Rect const& painted : paintedParts(stroke)) Subtract(&parts, painted);
  }
  for (Rect const& part : parts) EraseRect(&part);
}

void UI_ExpertColor::redrawLinesOver(Rect const& erased, ControlRef except) {
  if (mWindow == nullptr || !IsWindowVisible(mWindow)) return;
  for (ControlRef pane : shownLines(except)) {
    Rect const r = BoundsOf(pane);
    Rect overlap;
    if (SectRect(&r, &erased, &overlap)) Draw1Control(pane);
  }
}

void UI_ExpertColor::eraseLineArea(Rect const& r, ControlRef pane) {
  if (mWindow == nullptr || !IsWindowVisible(mWindow)) return;
  {
    PortScope port(mWindow);
    EraseRect(&r);
  }
  redrawLinesOver(r, pane);
}

void UI_ExpertColor::setLineBounds(short n, Rect const& r) {
  if (ControlRef pane = getControlByID(kLineSignature, n)) SetControlBounds(pane, &r);
}

bool UI_ExpertColor::recordedRect(short n, Rect* rect) const {
  if (!mLineRects || n < 1 || n > kLastLine || rect == nullptr) return false;
  *rect = mLineRects[n];
  return true;
}

void UI_ExpertColor::setControlRect(short n, bool erase) {
  ControlRef pane = getControlByID(kLineSignature, n);
  Rect recorded;
  if (pane == nullptr || !recordedRect(n, &recorded)) return;
  Rect const old = BoundsOf(pane);
  SetControlBounds(pane, &recorded);
  if (erase && IsControlVisible(pane)) eraseLineArea(old, pane);
}

void UI_ExpertColor::ShowUIArrow(short n) {
  if (ControlRef pane = getControlByID(kLineSignature, n)) {
    SetControlVisibility(pane, true, true);
    Draw1Control(pane);
  }
}

void UI_ExpertColor::HideUIArrow(short n) {
  ControlRef pane = getControlByID(kLineSignature, n);
  if (pane == nullptr || !IsControlVisible(pane)) return;
  SetControlVisibility(pane, false, true);
  // Hiding erased the pane's whole place, which the panes it joins reach into.
  redrawLinesOver(BoundsOf(pane), pane);
}

bool UI_ExpertColor::adjustArrowWidth(short controlID, short n) {
  ControlRef control = mBidi ? getControlByID(kBidiSignature, controlID) : nullptr;
  if (control == nullptr) control = getControlByID(kItemSignature, controlID);
  ControlRef pane = getControlByID(kLineSignature, n);
  if (control == nullptr || pane == nullptr) return false;
  Rect const c = BoundsOf(control);
  Rect p = BoundsOf(pane);
  if (c.left > p.left || p.left == c.right + 4) return false;
  p.left = static_cast<short>(c.right + 4);
  SetControlBounds(pane, &p);
  return true;
}

void UI_ExpertColor::joinDialogArrows(short a, short b, bool arrow, bool horizontal) {
  ControlRef paneA = getControlByID(kLineSignature, a);
  ControlRef paneB = getControlByID(kLineSignature, b);
  if (paneA == nullptr || paneB == nullptr) return;
  setControlRect(a, false);
  // Pane b grows over a; its old drawing would stay where the joined shape no longer reaches.
  setControlRect(b, true);
  Rect const ra = BoundsOf(paneA), rb = BoundsOf(paneB);
  Rect u;
  UnionRect(&ra, &rb, &u);
  const short t = arrow ? kArrow : kLine;
  // Half the slack rounded down, not toward zero: a union thinner than t grows its odd point above (or left).
  auto halfSlack = [t](short size) { return static_cast<short>(std::floor((size - t) / 2.0)); };
  if (horizontal && Height(u) != t) {
    u.top = static_cast<short>(u.top + halfSlack(Height(u)));
    u.bottom = static_cast<short>(u.top + t);
  } else if (!horizontal && Width(u) != t) {
    u.left = static_cast<short>(u.left + halfSlack(Width(u)));
    u.right = static_cast<short>(u.left + t);
  }
  SetControlBounds(paneB, &u);
}

void UI_ExpertColor::initializeUIControl(HuevantaItem* item, ControlRef) {
  if (item == nullptr) return;
  switch (item->getIndex()) {
    case 1:
      adjustArrowWidth(201, 2);
      break;
    case 2:
      adjustArrowWidth(202, 3);
      break;
    case 3:
      if (mBidi) break;
      setControlRect(12, true);
      adjustArrowWidth(203, 12);
      break;
    case 6:
      setControlRect(13, true);
      adjustArrowWidth(206, 13);
      ShowUIArrow(13);
      break;
    case 7:
      adjustArrowWidth(207, 16);
      break;
    case 8:
      adjustArrowWidth(208, 19);
      break;
    case 10:
    case 12:
      ShowUIArrow(18);
      ShowUIArrow(20);
      adjustArrowWidth(static_cast<short>(200 + item->getIndex()), 20);
      break;
    default:
      break;
  }
}

void UI_ExpertColor::adjustHiddenControls() {
  if (mList == nullptr) return;
  const bool noSimSpeed = mList->findByKeyword("*NVSimSpeed") == nullptr;
  // Items 10 and 12 both stand for black overprint; 12 is outside the walk's range but ruled the same.
  for (int i = 1; i <= 12; ++i) {
    if (i == 11) continue;
    ControlRef control = getHuevantaUIControl(i);
    if (control == nullptr) continue;
    const bool visible = IsControlVisible(control);
    if (mBidi) {
      if (i == 5 && visible) {
        ShowUIArrow(23);
        ShowUIArrow(22);
        setControlRect(23, true);
        setControlRect(23, true);
        setControlRect(4, true);
        setControlRect(8, true);
        ShowUIArrow(4);
        ShowUIArrow(8);
        ShowUIArrow(23);
      } else if (i == 5) {
        for (short n : {22, 8, 9, 10, 23}) HideUIArrow(n);
        joinDialogArrows(23, 4, true, false);
      } else if (i == 6 && noSimSpeed) {
        showControlByID(kItemSignature, 206, false);
        showControlByID(kItemSignature, 106, false);
        adjustArrowWidth(203, 13);
        joinDialogArrows(12, 13, true, true);
      } else if (i == 10 || i == 12) {
        if (mFlags.blackOverprintHandled) {
          ShowUIArrow(18);
          ShowUIArrow(20);
        } else {
          HideUIArrow(18);
          HideUIArrow(20);
        }
      }
    } else if (visible) {
      if (i == 5) {
        joinDialogArrows(23, 4, true, false);
        joinDialogArrows(22, 8, false, false);
        HideUIArrow(23);
        HideUIArrow(22);
      } else if (i == 6) {
        ShowUIArrow(12);
      }
    } else if ((i == 10 || i == 12) && !mFlags.blackOverprintHandled) {
      HideUIArrow(18);
      HideUIArrow(20);
    } else if (i == 5) {
      // Without a separation to choose there is no simulation path: RGB goes straight to the output profile.
      for (short n : {22, 8, 9, 10, 23}) HideUIArrow(n);
      joinDialogArrows(23, 4, true, false);
    } else if (i == 6) {
      adjustArrowWidth(203, 13);
      joinDialogArrows(12, 13, true, true);
    }
  }
  hideLooseLines();
}

bool UI_ExpertColor::itemShown(int i) {
  ControlRef control = getHuevantaUIControl(i);
  return control != nullptr && IsControlVisible(control);
}

bool UI_ExpertColor::lineShown(short n) {
  ControlRef pane = getControlByID(kLineSignature, n);
  return pane != nullptr && IsControlVisible(pane);
}

void UI_ExpertColor::hideLooseLines() {
  auto hide = [this](std::initializer_list<short> lines) {
    for (short n : lines) HideUIArrow(n);
  };
  // RGB: from its source through the rendering style to where the output and simulation paths part.
  if (!itemShown(1))
    hide({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22, 23, 24, 101, 102});
  else
    layOutRGBTrunk();
  // The RGB source none path ends in the separation popup, which has no place under it in two-way mode.
  if (mBidi || !itemShown(5)) hide({5, 6, 7, 101, 102});
  // CMYK: line 11 leads into the simulation, 12 from it into the method, 13 on to the junction. Without a simulation
  // to choose, the path runs through its place from the CMYK label while anything is on it or flows into it: the
  // method, the RGB simulation path, spot colors detouring.
  const bool simulation = itemShown(3), method = itemShown(6);
  const bool cmykPath = simulation || method || itemShown(5) || itemShown(7);
  // The RGB simulation path ends in the CMYK path.
  if (!cmykPath) hide({9, 10, 22});
  if (!cmykPath && !mBidi) hide({8});
  // Every path ends in the output profile; without one to choose, in the printer's own, which the output label
  // names in its place.
  showControlByID(kItemSignature, kOutputLabel, !itemShown(4));
  if (simulation && !lineShown(11)) {
    // The simulation shows again (the window was filled anew): the path enters it once more.
    setControlRect(11, true);
    ShowUIArrow(11);
  }
  Rect r11 = {0, 0, 0, 0};
  ControlRef line12 = getControlByID(kLineSignature, 12);
  const bool joinedOver11 = recordedRect(11, &r11) && line12 != nullptr && BoundsOf(line12).left <= r11.left;
  if (simulation && method && (!lineShown(12) || joinedOver11)) {
    // The method shows again (a device link went, or the window was filled anew): the path runs through it once
    // more.
    setControlRect(12, true);
    setControlRect(13, true);
    adjustArrowWidth(203, 12);
    adjustArrowWidth(206, 13);
    ShowUIArrow(12);
    ShowUIArrow(13);
  }
  if (!simulation && cmykPath) {
    // Line 11's place joins the next line's: one arrow from the label into the method, or on to the junction.
    const short carrier = method ? 12 : 13;
    joinDialogArrows(11, carrier, true, true);
    ShowUIArrow(carrier);
    hide({11});
    if (!method) hide({12});
  } else {
    if (!method || !simulation) hide({12});
    if (!simulation) hide({11, 13});
  }
  // Spot colors go to the junction, or (matching off) into the CMYK simulation.
  if (!itemShown(7)) hide({16});
  if (!itemShown(7) && !itemShown(3)) hide({15});
  // Black: pure black's line, joined by black overprint's, rises into the output profile.
  layOutBlackOverprintPath();
  if (!itemShown(8)) hide({17});
  if (!itemShown(8) && !lineShown(20)) hide({19});
  if (!lineShown(19)) hide({20, 21});
  if (!lineShown(13) && !lineShown(16)) hide({14});
  // What shows has changed: every text keeps to its own place.
  fitTexts();
}

void UI_ExpertColor::layOutRGBTrunk() {
  Rect trunk, line3;
  if (!recordedRect(24, &trunk) || !recordedRect(3, &line3)) return;
  // The paths part where the trunk ends: line 3 goes on to the right, line 8 down from under the trunk's end.
  // Through the rendering style the trunk is the short piece between it and the parting.
  ControlRef style = getHuevantaUIControl(2);
  if (itemShown(2))
    trunk.left = static_cast<short>(BoundsOf(style).right + 4);
  else
    HideUIArrow(2);
  line3.left = trunk.right;
  setLineBounds(24, trunk);
  setLineBounds(3, line3);
  ShowUIArrow(24);
}

void UI_ExpertColor::layOutBlackOverprintPath() {
  // The NIB puts item 12's popup on the path and item 10's control a row below it: with both, 12 is on the path
  // and 10 stands beside it as the style does; with 10 alone, the path reaches down to it.
  const int onPath = itemShown(12) ? 12 : itemShown(10) ? 10 : 0;
  ControlRef control = getHuevantaUIControl(onPath);
  ControlRef place = getControlByID(kItemSignature, 212);
  Rect r18, r20;
  if (control == nullptr || place == nullptr || !recordedRect(18, &r18) || !recordedRect(20, &r20)) return;
  const short dv = static_cast<short>(MiddleV(BoundsOf(control)) - MiddleV(BoundsOf(place)));
  r18.bottom = static_cast<short>(r18.bottom + dv);
  r20.bottom = static_cast<short>(r20.bottom + dv);
  // Line 20 leaves the control 4 points right of it (as adjustArrowWidth places it).
  Rect const c = BoundsOf(control);
  if (c.left <= r20.left) r20.left = static_cast<short>(c.right + 4);
  setLineBounds(18, r18);
  setLineBounds(20, r20);
}

void UI_ExpertColor::DrawLineProc(ControlRef pane, ControlPartCode) {
  auto* dialog = reinterpret_cast<UI_ExpertColor*>(GetControlReference(pane));
  ControlID id = {0, 0};
  if (dialog == nullptr || GetControlID(pane, &id) != noErr || GetControlOwner(pane) != dialog->getWindow()) return;
  // The rules redraw panes while the window is filled, before the joins move them; a hidden window shows
  // nothing, and its update on showing draws every pane where it ends up. A shown window filled again is drawn
  // whole once it is filled.
  if (!IsWindowVisible(dialog->getWindow()) || dialog->mDiagramHeld) return;
  PortScope port(dialog->getWindow());
  dialog->DrawLinePane(pane, id.id);
}

void UI_ExpertColor::DrawLinePane(ControlRef pane, SInt32 id) {
  for (Stroke const& stroke : paneStrokes(pane, id)) {
    switch (stroke.shape) {
      case Stroke::kErasePlace:
        erasePane(pane, stroke.r);
        continue;
      case Stroke::kEraseRect:
        EraseRect(&stroke.r);
        continue;
      default:
        break;
    }
    setDrawingPen(stroke.on);
    switch (stroke.shape) {
      case Stroke::kVerticalLine:
        DrawVerticalLine(stroke.r);
        break;
      case Stroke::kHorizontalLine:
        DrawHorizontalLine(stroke.r);
        break;
      case Stroke::kRightArrow:
        DrawHorizontalArrow(stroke.r, true);
        break;
      case Stroke::kDownArrow:
      case Stroke::kUpArrow:
        DrawVerticalArrow(stroke.r, stroke.shape == Stroke::kUpArrow);
        break;
      case Stroke::kEPSText:
        DrawEPSText(stroke.r);
        break;
      case Stroke::kOtherFormatsText:
        DrawOtherFormatsText(stroke.r);
        break;
      default:
        PaintRect(&stroke.r);
        break;
    }
  }
}

UI_ExpertColor::Strokes UI_ExpertColor::paneStrokes(ControlRef pane, SInt32 id) {
  Strokes out;
  Rect const r = BoundsOf(pane);
  switch (id) {
    case 1:
    case 2:
      out.push_back({Stroke::kRightArrow, r, true});
      break;
    case 3:
    case 4:
    case 23:
      DrawRGBOutput(id, r, &out);
      break;
    case 5:
    case 6:
    case 7:
    case 101:
    case 102:
      DrawRGBSourceNone(id, r, &out);
      break;
    case 8:
    case 9:
    case 10:
    case 22:
      DrawRGBSimulation(id, r, &out);
      break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 25:
      DrawCMYKSimulation(id, r, &out);
      break;
    case 15:
    case 16:
      DrawSpotColorArrow(id, r, &out);
      break;
    case 17:
    case 19:
    case 21:
      DrawPureBlacksArrow(id, r, &out);
      break;
    case 18:
    case 20:
      DrawBlackOverprintArrow(id, r, &out);
      break;
    default:
      out.push_back({Stroke::kErasePlace, r, true});
      out.push_back({Stroke::kBlock, r, true});
      break;
  }
  return out;
}

void UI_ExpertColor::DrawRGBOutput(SInt32 id, Rect r, Strokes* out) {
  const bool on = mFlags.rgbOutputPath;
  if (id == 3) {
    out->push_back({Stroke::kHorizontalLine, r, on});
  } else if (id == 4) {
    out->push_back({Stroke::kHorizontalLine, MakeRect(r.top, r.left, r.top + kLine, r.right - kLine), on});
    // The arrow reaches the pane's bottom, as line 23's does: joined with 23 it ends where 23 would.
    out->push_back({Stroke::kDownArrow, MakeRect(r.top, r.right - kArrow, r.bottom, r.right), on});
  } else {
    out->push_back({Stroke::kDownArrow, r, on});
  }
}

void UI_ExpertColor::DrawRGBSourceNone(SInt32 id, Rect r, Strokes* out) {
  if (!mFlags.rgbSourceNone) {
    out->push_back({Stroke::kErasePlace, r, true});
    return;
  }
  switch (id) {
    case 5:
      out->push_back({Stroke::kVerticalLine, r, true});
      break;
    case 6:
      out->push_back({Stroke::kHorizontalLine, r, true});
      break;
    case 7:
      out->push_back({Stroke::kDownArrow, r, true});
      break;
    case 101:
      out->push_back({Stroke::kEPSText, r, true});
      break;
    default:
      out->push_back({Stroke::kOtherFormatsText, r, true});
      break;
  }
}

void UI_ExpertColor::DrawRGBSimulation(SInt32 id, Rect r, Strokes* out) {
  const bool on = mFlags.rgbSimulationPath;
  if (id == 8) {
    out->push_back({mBidi ? Stroke::kDownArrow : Stroke::kVerticalLine, r, on});
  } else if (id == 9) {
    out->push_back({Stroke::kHorizontalLine, r, on});
  } else if (id == 10) {
    out->push_back({Stroke::kVerticalLine, MakeRect(r.top, r.left, r.bottom - kLine, r.left + kLine), on});
    out->push_back({Stroke::kRightArrow, MakeRect(r.bottom - kArrow, r.left, r.bottom, r.right), on});
  } else {
    out->push_back({Stroke::kVerticalLine, r, on});
  }
}

void UI_ExpertColor::DrawCMYKSimulation(SInt32 id, Rect r, Strokes* out) {
  if (id == 14) {
    const int t = r.top + (Height(r) - kArrow) / 2;
    // Below its arrow the junction carries the spot colors (line 16), above it the CMYK path (line 13): each part
    // is drawn while its path shows, the spot part with the spot path's pen, so that a dimmed spot path never
    // runs into a highlighted line. The CMYK part goes last: where the two meet, the CMYK path flows on.
    if (lineShown(16))
      out->push_back(
          {Stroke::kVerticalLine, MakeRect(t + kLine, r.left, r.bottom, r.left + kLine), mFlags.spotColorsOn});
    if (lineShown(13))
      out->push_back({Stroke::kVerticalLine, MakeRect(r.top, r.left, t + kArrow - kLine, r.left + kLine), true});
    out->push_back({Stroke::kRightArrow, MakeRect(t, r.left + kLine, t + kArrow, r.right), true});
    return;
  }
  out->push_back({Stroke::kErasePlace, r, true});
  out->push_back({id == 25 ? Stroke::kHorizontalLine : Stroke::kRightArrow, r, true});
}

void UI_ExpertColor::DrawSpotColorArrow(SInt32 id, Rect r, Strokes* out) {
  if (mFlags.spotColorsOn || id == 16) {
    out->push_back({Stroke::kErasePlace, r, true});
    out->push_back({Stroke::kRightArrow, r, mFlags.spotColorsOn});
    return;
  }
  // Spot matching off: the path detours low, rises and enters at the top, with the CMYK path's arrow into the
  // simulation; without a simulation the CMYK path runs on through the arrow's place, and the rise joins it there.
  out->push_back({Stroke::kHorizontalLine, MakeRect(r.bottom - 10, r.left, r.bottom - 5, r.left + 15), true});
  out->push_back({Stroke::kVerticalLine, MakeRect(r.top + 5, r.left + 10, r.bottom - 5, r.left + 15), true});
  if (lineShown(11)) out->push_back({Stroke::kRightArrow, MakeRect(r.top, r.left + 15, r.top + kArrow, r.right), true});
}

bool UI_ExpertColor::junctionParts(Rect* left, Rect* right) {
  ControlRef line19 = getControlByID(kLineSignature, 19);
  ControlRef line20 = getControlByID(kLineSignature, 20);
  if (line19 == nullptr || line20 == nullptr) return false;
  Rect const r = BoundsOf(line19);
  Rect const p = BoundsOf(line20);
  // The middle of line 20's up arrow, whichever of the two panes draws first.
  const int middle = ((p.right - kArrow) + p.right) / 2;
  *left = r;
  *right = r;
  left->right = static_cast<short>(std::clamp<int>(middle, r.left, r.right));
  right->left = left->right;
  // Without the black overprint arrow there is no junction: line 19 is drawn whole by its own pane. Without
  // pure black, nothing comes from the left to meet the arrow.
  if (!IsControlVisible(line20)) *right = r;
  if (!IsControlVisible(line20) || !itemShown(8)) left->right = left->left;
  return true;
}

void UI_ExpertColor::DrawPureBlacksArrow(SInt32 id, Rect r, Strokes* out) {
  const bool on = mFlags.pureBlackHandled;
  out->push_back({Stroke::kErasePlace, r, true});
  if (id == 17) {
    out->push_back({Stroke::kRightArrow, r, on});
  } else if (id == 21) {
    out->push_back({Stroke::kHorizontalLine, MakeRect(r.bottom - kLine, r.left, r.bottom, r.right - kLine), on});
    out->push_back({Stroke::kUpArrow, MakeRect(r.top + kLine, r.right - kArrow, r.bottom, r.right), on});
  } else {
    Rect left, right;
    if (!junctionParts(&left, &right)) return;
    out->push_back({Stroke::kHorizontalLine, right, on});
    // The left part belongs to the black overprint path while its arrow shows: drawn here too, so the order of
    // drawing never matters.
    if (!EmptyRect(&left))
      out->push_back({Stroke::kHorizontalLine, left, !(mFlags.pureBlackHandled && mFlags.blackOverprintOn)});
  }
}

void UI_ExpertColor::DrawBlackOverprintArrow(SInt32 id, Rect r, Strokes* out) {
  const bool pen = mFlags.pureBlackHandled && mFlags.blackOverprintOn;
  out->push_back({Stroke::kErasePlace, r, true});
  if (id == 18) {
    out->push_back({Stroke::kVerticalLine, MakeRect(r.top, r.left, r.bottom - kLine, r.left + kLine), pen});
    out->push_back({Stroke::kRightArrow, MakeRect(r.bottom - kArrow, r.left, r.bottom, r.right), pen});
    return;
  }
  out->push_back({Stroke::kHorizontalLine, MakeRect(r.bottom - 10, r.left, r.bottom - 5, r.right - kLine), pen});
  out->push_back({Stroke::kUpArrow, MakeRect(r.top, r.right - kArrow, r.bottom - kLine, r.right), pen});
  Rect left, right;
  if (!junctionParts(&left, &right) || EmptyRect(&left)) return;
  // The left part of line 19 is highlighted exactly when the black overprint path is not.
  out->push_back({Stroke::kEraseRect, left, true});
  out->push_back({Stroke::kHorizontalLine, left, !pen});
}

void UI_ExpertColor::DrawRGBSourceArrow(Rect r, Strokes* out) {
  out->push_back({Stroke::kErasePlace, r, true});
  out->push_back({Stroke::kRightArrow, r, mFlags.pureBlackHandled && mFlags.blackOverprintOn});
}

void UI_ExpertColor::redrawWindow() {
  if (mWindow == nullptr || !IsWindowVisible(mWindow)) return;
  PortScope port(mWindow);
  Rect content = {0, 0, 0, 0};
  GetWindowBounds(mWindow, kWindowContentRgn, &content);
  Rect const all = MakeRect(0, 0, content.bottom - content.top, content.right - content.left);
  EraseRect(&all);
  DrawControls(mWindow);
}

void UI_ExpertColor::redrawLines(std::initializer_list<int> lines) {
  for (int n : lines) DrawControlByID(kLineSignature, n);
}

void UI_ExpertColor::showControlByID(OSType signature, int id, bool show) {
  if (ControlRef control = getControlByID(signature, id)) SetControlVisibility(control, show, true);
}
