// The color flow diagram as recorded drawing: arrow and line shapes, pens from the rule flags, the spot color
// detour, the black overprint junction in either drawing order, and the panes' geometry operations.
#include <gtest/gtest.h>

#include <ApplicationServices/QDRecording.h>
#include <Carbon/Carbon.h>

#include <Carbon/ScriptedUser.h>

#include <string>
#include <vector>

#include "RulesTestSupport.h"

namespace {

using Points = std::vector<Point>;

Point P(short h, short v) { return Point{v, h}; }

// The polygons and rectangles painted on a fresh port by `draw`.
std::vector<QDRecordedOp> Painted(void (*draw)()) {
  CGrafPtr port = CreateNewPort();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(port);
  draw();
  SetPort(saved);
  std::vector<QDRecordedOp> ops = QDGetRecording(port);
  DisposePort(port);
  return ops;
}

TEST(FlowShapesTest, ArrowsAndLinesHaveTheirExactShapes) {
  // An up arrow on a band exactly 15 points wide: shaft from left+5 to left+10, tip at left+7.
  auto up = Painted([] { UI_ExpertColor::DrawVerticalArrow(Rect{10, 100, 50, 115}, true); });
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, QDOpKind::PaintPoly);
  Points const upPoints = {P(105, 50), P(110, 50), P(110, 17), P(115, 17),
                           P(107, 10), P(100, 17), P(105, 17), P(105, 50)};
  ASSERT_EQ(up[0].points.size(), upPoints.size());
  for (size_t i = 0; i < upPoints.size(); ++i) {
    EXPECT_EQ(up[0].points[i].h, upPoints[i].h) << i;
    EXPECT_EQ(up[0].points[i].v, upPoints[i].v) << i;
  }

  // Wider bands are centred on a 15-point band; a down arrow points at the bottom.
  auto down = Painted([] { UI_ExpertColor::DrawVerticalArrow(Rect{0, 0, 30, 25}, false); });
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].rect.left, 5);
  EXPECT_EQ(down[0].rect.right, 20);
  EXPECT_EQ(down[0].points[4].h, 12);  // the tip
  EXPECT_EQ(down[0].points[4].v, 30);

  auto right = Painted([] { UI_ExpertColor::DrawHorizontalArrow(Rect{0, 10, 25, 60}, true); });
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].rect.top, 5);  // (25 - 15) / 2
  EXPECT_EQ(right[0].rect.bottom, 20);
  EXPECT_EQ(right[0].points[3].h, 60);  // the tip at the right edge, mid-height
  EXPECT_EQ(right[0].points[3].v, 12);

  auto lines = Painted([] {
    UI_ExpertColor::DrawVerticalLine(Rect{0, 0, 40, 16});
    UI_ExpertColor::DrawHorizontalLine(Rect{0, 0, 3, 40});
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rect.left, 5);
  EXPECT_EQ(lines[0].rect.right, 10);
  EXPECT_EQ(lines[1].rect.bottom, 3);  // thinner than a line: painted as it is
}

TEST(FlowShapesTest, ABandTooSmallForAnArrowDrawsNothing) {
  struct Case {
    Rect r;
    bool vertical;
  } const cases[] = {
      {{0, 0, 40, 14}, true},    // one point too narrow
      {{0, 0, 6, 15}, true},     // shorter than the head
      {{0, 0, 14, 40}, false},   // one point too low
      {{0, 0, 15, 6}, false},    // shorter than the head
      {{0, 20, 15, 10}, false},  // inverted
  };
  for (Case const& c : cases) {
    static Case current;
    current = c;
    auto ops = Painted([] {
      if (current.vertical)
        UI_ExpertColor::DrawVerticalArrow(current.r, true);
      else
        UI_ExpertColor::DrawHorizontalArrow(current.r, true);
    });
    EXPECT_TRUE(ops.empty()) << c.r.top << "," << c.r.left << "," << c.r.bottom << "," << c.r.right;
  }
  // A left arrow is not a shape of the diagram.
  EXPECT_TRUE(Painted([] { UI_ExpertColor::DrawHorizontalArrow(Rect{0, 0, 15, 40}, false); }).empty());
}

class FlowDiagramTest : public RulesTest {};

TEST_F(FlowDiagramTest, FlagsChooseEachPanesPen) {
  OpenPPD(RulesPPD());
  auto& flags = mDialog->flowFlags();
  struct Case {
    char const* name;
    bool UI_ExpertColor::FlowFlags::*flag;
    bool value;
    SInt32 line;
    int16_t brush;  // 0: the pane draws nothing but its erase
  } const cases[] = {
      {"output path on", &UI_ExpertColor::FlowFlags::rgbOutputPath, true, 3, kPenOn},
      {"output path off", &UI_ExpertColor::FlowFlags::rgbOutputPath, false, 3, kPenOff},
      {"simulation path on", &UI_ExpertColor::FlowFlags::rgbSimulationPath, true, 9, kPenOn},
      {"simulation path off", &UI_ExpertColor::FlowFlags::rgbSimulationPath, false, 9, kPenOff},
      {"source none", &UI_ExpertColor::FlowFlags::rgbSourceNone, true, 6, kPenOn},
      {"source not none", &UI_ExpertColor::FlowFlags::rgbSourceNone, false, 6, 0},
      {"pure black handled", &UI_ExpertColor::FlowFlags::pureBlackHandled, true, 17, kPenOn},
      {"pure black not handled", &UI_ExpertColor::FlowFlags::pureBlackHandled, false, 17, kPenOff},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    flags.*c.flag = c.value;
    std::vector<QDRecordedOp> ops = DrawLine(c.line);
    std::vector<QDRecordedOp> painted;
    for (QDRecordedOp const& op : ops)
      if (op.kind != QDOpKind::EraseRect) painted.push_back(op);
    if (c.brush == 0) {
      EXPECT_TRUE(painted.empty());
      ASSERT_FALSE(ops.empty());
      EXPECT_EQ(ops[0].kind, QDOpKind::EraseRect);
      // Erasing shows the window's background.
      EXPECT_EQ(ops[0].backColor.red, 0xECEC);
      continue;
    }
    ASSERT_FALSE(painted.empty());
    for (QDRecordedOp const& op : painted) EXPECT_EQ(op.themeBrush, c.brush);
  }
}

TEST_F(FlowDiagramTest, SpotColorsOffDetoursAndDimsTheNextPane) {
  OpenPPD(RulesPPD());
  auto& flags = mDialog->flowFlags();
  const Rect r15 = LineBounds(15);
  flags.spotColorsOn = false;
  std::vector<QDRecordedOp> detour = DrawLine(15);
  ASSERT_EQ(detour.size(), 3u);  // low line, rise, arrow at the top
  EXPECT_EQ(detour[0].kind, QDOpKind::PaintRect);
  EXPECT_EQ(detour[0].rect.top, r15.bottom - 10);
  EXPECT_EQ(detour[1].kind, QDOpKind::PaintRect);
  EXPECT_EQ(detour[1].rect.left, r15.left + 10);
  EXPECT_EQ(detour[2].kind, QDOpKind::PaintPoly);
  EXPECT_EQ(detour[2].rect.top, r15.top);
  for (QDRecordedOp const& op : detour) EXPECT_EQ(op.themeBrush, kPenOn);
  std::vector<QDRecordedOp> dimmed = DrawLine(16);
  ASSERT_EQ(dimmed.size(), 2u);
  EXPECT_EQ(dimmed[1].themeBrush, kPenOff);

  flags.spotColorsOn = true;
  std::vector<QDRecordedOp> straight = DrawLine(15);
  ASSERT_EQ(straight.size(), 2u);
  EXPECT_EQ(straight[0].kind, QDOpKind::EraseRect);
  EXPECT_EQ(straight[1].kind, QDOpKind::PaintPoly);
  EXPECT_EQ(straight[1].themeBrush, kPenOn);
  EXPECT_EQ(DrawLine(16)[1].themeBrush, kPenOn);
}

TEST_F(FlowDiagramTest, TheJunctionIsTheSameInEitherDrawingOrder) {
  OpenPPD(RulesPPD());
  auto& flags = mDialog->flowFlags();
  flags.pureBlackHandled = true;
  flags.blackOverprintOn = false;
  // Line 20 rises from below into line 19.
  SetLineBounds(19, Rect{100, 100, 115, 200});
  SetLineBounds(20, Rect{115, 120, 160, 160});
  ShowLine(20);
  const Rect r19 = LineBounds(19);
  const Rect r20 = LineBounds(20);
  const short middle = static_cast<short>(((r20.right - 15) + r20.right) / 2);

  // The last paint over each half of line 19 decides what the user sees.
  auto halves = [&](std::vector<QDRecordedOp> const& ops) {
    int16_t left = 0, right = 0;
    for (QDRecordedOp const& op : ops) {
      if (op.kind != QDOpKind::PaintRect || op.rect.top < r19.top || op.rect.bottom > r19.bottom) continue;
      if (op.rect.left == r19.left && op.rect.right == middle) left = op.themeBrush;
      if (op.rect.left == middle && op.rect.right == r19.right) right = op.themeBrush;
    }
    return std::make_pair(left, right);
  };
  std::vector<QDRecordedOp> first19 = DrawLine(19);
  std::vector<QDRecordedOp> then20 = DrawLine(20);
  first19.insert(first19.end(), then20.begin(), then20.end());
  std::vector<QDRecordedOp> first20 = DrawLine(20);
  std::vector<QDRecordedOp> then19 = DrawLine(19);
  first20.insert(first20.end(), then19.begin(), then19.end());
  // Black overprint off: its arrow is dimmed and the left part of line 19 highlighted.
  EXPECT_EQ(halves(first19), std::make_pair(kPenOn, kPenOn));
  EXPECT_EQ(halves(first20), std::make_pair(kPenOn, kPenOn));
  EXPECT_EQ(then20[1].themeBrush, kPenOff);

  flags.blackOverprintOn = true;
  std::vector<QDRecordedOp> on = DrawLine(19);
  std::vector<QDRecordedOp> on20 = DrawLine(20);
  on.insert(on.end(), on20.begin(), on20.end());
  EXPECT_EQ(halves(on), std::make_pair(kPenOff, kPenOn));
}

TEST_F(FlowDiagramTest, JoinAdjustAndRecordedRects) {
  OpenPPD(RulesPPD());
  // Pane b takes the union of both panes' recorded rectangles (wherever they stand now), an arrow's 15 or a
  // line's 5 thick and centred across; pane a keeps its own. The NIB's panes differ in size.
  struct Join {
    short a, b;
    bool arrow, horizontal;
    Rect joined;
  } const joins[] = {
      // 13 is 15 tall at 179, 14 is 79 tall at 179: the union is 79 tall, the arrow 15 tall in its middle.
      {13, 14, true, true, {211, 468, 226, 557}},
      // 9 is 5 tall at 143, 10 is 51 tall at 143: a line 5 tall, 23 below the union's top.
      {9, 10, false, true, {166, 64, 171, 475}},
      // 22 and 8 are 15 wide, one above the other: a line 5 wide down their middle.
      {22, 8, false, false, {44, 470, 148, 475}},
  };
  for (Join const& join : joins) {
    SCOPED_TRACE(std::to_string(join.a) + "+" + std::to_string(join.b));
    SetLineBounds(join.a, Rect{100, 20, 120, 60});
    SetLineBounds(join.b, Rect{130, 70, 140, 110});
    mDialog->joinDialogArrows(join.a, join.b, join.arrow, join.horizontal);
    Rect const joined = LineBounds(join.b), own = LineBounds(join.a), recorded = Recorded(join.a);
    EXPECT_TRUE(EqualRect(&joined, &join.joined))
        << joined.top << " " << joined.left << " " << joined.bottom << " " << joined.right;
    EXPECT_TRUE(EqualRect(&own, &recorded));
  }

  // adjustArrowWidth moves the pane's left edge 4 points right of the control, once.
  ControlRef control = Control('HVNT', 207);
  Rect c;
  GetControlBounds(control, &c);
  SetLineBounds(16, Rect{c.top, c.left, c.bottom, static_cast<short>(c.right + 60)});
  EXPECT_TRUE(mDialog->adjustArrowWidth(207, 16));
  EXPECT_EQ(LineBounds(16).left, c.right + 4);
  EXPECT_FALSE(mDialog->adjustArrowWidth(207, 16));

  // setControlRect gives a pane its recorded rectangle back.
  mDialog->setControlRect(14, true);
  Rect const back = LineBounds(14), recorded14 = Recorded(14);
  EXPECT_TRUE(EqualRect(&recorded14, &back));
}

TEST_F(FlowDiagramTest, HidingAPaneErasesItsPlaceOnTheWindow) {
  OpenPPD(RulesPPD());
  ShowLine(24);
  CGrafPtr port = GetWindowPort(mDialog->getWindow());
  QDClearRecording(port);
  mDialog->HideUIArrow(24);
  std::vector<QDRecordedOp> const& ops = QDGetRecording(port);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].kind, QDOpKind::EraseRect);
  Rect const r = LineBounds(24);
  EXPECT_TRUE(EqualRect(&ops[0].rect, &r));
  EXPECT_EQ(ops[0].backColor.green, 0xECEC);
}

// Every visible control of the window, sub-controls included.
void VisibleControls(ControlRef parent, std::vector<ControlRef>* out) {
  UInt16 count = 0;
  CountSubControls(parent, &count);
  for (UInt16 n = 1; n <= count; ++n) {
    ControlRef child = nullptr;
    if (GetIndexedSubControl(parent, n, &child) != noErr || !IsControlVisible(child)) continue;
    out->push_back(child);
    VisibleControls(child, out);
  }
}

std::string Name(ControlRef control) {
  ControlID id = {0, 0};
  GetControlID(control, &id);
  char sig[5] = {char(id.signature >> 24), char(id.signature >> 16), char(id.signature >> 8), char(id.signature), 0};
  return std::string(sig) + " " + std::to_string(id.id);
}

// Every expert option, so that every popup and path of the diagram is in place.
std::string const kAllOptions = PickOne("*NVColorRendDict", "Photo", {{"Photo", "p"}, {"Pres", "r"}}) +
                                PickOne("*NVBlkOvpStyle", "TEXTONLY", {{"TEXTONLY", "t"}, {"TEXTGRAPHICS", "g"}}) +
                                PickOne("*NVKOnlyGrayCMYK", "OFF", {{"OFF", "0"}, {"ON", "1"}}) +
                                PickOne("*NVRGBOtherPhos", "EBU", {{"EBU", "e"}, {"SMPTE", "s"}});

TEST_F(FlowDiagramTest, EveryShownControlFitsTheWindowWithoutOverlapping) {
  struct Case {
    char const* window;
    std::string extra;
    bool twoWay;
  } const cases[] = {
      {"HuevantaUI", kAllOptions, false},
      {"HuevantaUIKTV", kAllOptions + "*%NUVSpecialOption *Huevanta: KTV\n", false},
      {"HuevantaUI", kAllOptions + "*%NUVSpecialOption *DeviceLink: True\n", true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.window) + (c.twoWay ? " two-way" : ""));
    if (c.twoWay)
      OpenTwoWay(RulesPPD("", c.extra), "10.20.30.45");
    else
      OpenPPD(RulesPPD("", c.extra));
    WindowRef window = mDialog->getWindow();
    EXPECT_EQ(ScriptedUser::WindowNibName(window), c.window);
    Rect content;
    ASSERT_EQ(GetWindowBounds(window, kWindowContentRgn, &content), noErr);
    const short width = content.right - content.left, height = content.bottom - content.top;
    ControlRef root = nullptr;
    ASSERT_EQ(GetRootControl(window, &root), noErr);
    std::vector<ControlRef> shown;
    VisibleControls(root, &shown);
    std::vector<std::pair<ControlRef, Rect>> solid;  // what the user reads or clicks, lines aside
    for (ControlRef control : shown) {
      Rect r;
      GetControlBounds(control, &r);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height) << Name(control);
      ControlKind kind = {0, 0};
      GetControlKind(control, &kind);
      if (kind.kind == kControlKindPopupButton || kind.kind == kControlKindCheckBox ||
          kind.kind == kControlKindRadioGroup || kind.kind == kControlKindPushButton)
        solid.emplace_back(control, r);
    }
    for (size_t i = 0; i < solid.size(); ++i)
      for (size_t j = i + 1; j < solid.size(); ++j) {
        Rect overlap;
        EXPECT_FALSE(SectRect(&solid[i].second, &solid[j].second, &overlap))
            << Name(solid[i].first) << " and " << Name(solid[j].first);
      }
  }
}

TEST_F(FlowDiagramTest, PathsWithoutTheirPopupsStillReachTheOutput) {
  // Neither a rendering style nor a separation: the RGB arrow reaches the branch, and with no simulation path to
  // choose, RGB goes down to the output profile in one arrow.
  OpenPPD(RulesPPD(PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"ADOBE", "a"}}) +
                   PickOne("*NVSimulation", "SWOP", {{"SWOP", "w"}, {"NONE", "n"}}) +
                   PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}})));
  EXPECT_EQ(LineBounds(2).right, LineBounds(3).left);
  for (SInt32 n : {8, 9, 10, 22, 23}) EXPECT_FALSE(IsControlVisible(Control('Line', n))) << n;
  Rect const r23 = Recorded(23), r4 = Recorded(4), joined = LineBounds(4);
  EXPECT_EQ(joined.top, r4.top);
  EXPECT_EQ(joined.bottom, r23.bottom);
  EXPECT_EQ(joined.right - joined.left, 15);

  // With a separation the simulation path stays, joined into one line.
  OpenPPD(RulesPPD());
  EXPECT_TRUE(IsControlVisible(Control('Line', 8)));
  EXPECT_FALSE(IsControlVisible(Control('Line', 22)));
  EXPECT_EQ(LineBounds(8).bottom, Recorded(22).bottom);
}

TEST_F(FlowDiagramTest, AJoinErasesThePanesOldPlace) {
  OpenPPD(RulesPPD());
  mDialog->setControlRect(13, false);
  Rect const old13 = LineBounds(13);
  CGrafPtr port = GetWindowPort(mDialog->getWindow());
  QDClearRecording(port);
  mDialog->joinDialogArrows(12, 13, true, true);
  bool erased = false;
  for (QDRecordedOp const& op : QDGetRecording(port))
    if (op.kind == QDOpKind::EraseRect && EqualRect(&op.rect, &old13)) erased = true;
  EXPECT_TRUE(erased);
}

TEST_F(FlowDiagramTest, AHiddenWindowDrawsNoPane) {
  OpenPPD(RulesPPD());
  HideWindow(mDialog->getWindow());
  EXPECT_TRUE(DrawLine(3).empty());
  ShowWindow(mDialog->getWindow());
  EXPECT_FALSE(DrawLine(3).empty());
}

}  // namespace
