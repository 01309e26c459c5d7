// The color flow diagram as recorded drawing: arrow and line shapes, pens from the rule flags, the spot color
// detour, the black overprint junction in either drawing order, and the panes' geometry operations.
#include <gtest/gtest.h>

#include <ApplicationServices/QDRecording.h>
#include <Carbon/Carbon.h>

#include <Carbon/ScriptedUser.h>

#include <algorithm>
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

class FlowDiagramTest : public RulesTest {
 protected:
  // Every line the open dialog draws joins something at each end.
  void ExpectEveryLineJoinsSomething();
};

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
    // Shown whatever the PPD offers: the pens are what is tested here.
    ShowLine(c.line);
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
  ShowLine(16);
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
  ShowLine(19);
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
  auto painted =
      std::find_if(then20.begin(), then20.end(), [](QDRecordedOp const& op) { return op.kind != QDOpKind::EraseRect; });
  ASSERT_NE(painted, then20.end());
  EXPECT_EQ(painted->themeBrush, kPenOff);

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
      // 9 is 5 tall at 143, 10 is 46 tall at 143: a line 5 tall, 20 below the union's top.
      {9, 10, false, true, {163, 64, 168, 473}},
      // 22 and 8 are 15 wide, one above the other: a line 5 wide down their middle.
      {22, 8, false, false, {49, 468, 148, 473}},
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

// An output profile, where every path of the diagram ends.
std::string const kOutputProfile = PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}});

// Every expert option the rules' PPD lacks, so that every popup and path of the diagram is in place: black
// overprint by its on/off option beside its control popup among them.
std::string const kAllOptions = PickOne("*NVColorRendDict", "Photo", {{"Photo", "p"}, {"Pres", "r"}}) +
                                PickOne("*NVBlkOverprint", "OFF", {{"OFF", "0"}, {"ON", "1"}}) +
                                PickOne("*NVProofProfile", "NONE", {{"NONE", "n"}, {"PROOF", "p"}}) +
                                PickOne("*NVKOnlyGrayCMYK", "OFF", {{"OFF", "0"}, {"ON", "1"}}) +
                                PickOne("*NVRGBOtherPhos", "EBU", {{"EBU", "e"}, {"SMPTE", "s"}});

TEST_F(FlowDiagramTest, HidingAPaneRedrawsThePanesThatReachIntoItsPlace) {
  OpenPPD(RulesPPD("", kOutputProfile));
  // Black overprint's line hangs from pure black's arrow, whose head reaches into the line's place.
  ASSERT_TRUE(IsControlVisible(Control('Line', 17)));
  ASSERT_TRUE(IsControlVisible(Control('Line', 18)));
  Rect const r17 = LineBounds(17), r18 = LineBounds(18);
  Rect overlap;
  ASSERT_TRUE(SectRect(&r17, &r18, &overlap));
  CGrafPtr port = GetWindowPort(mDialog->getWindow());
  QDClearRecording(port);
  mDialog->HideUIArrow(18);
  std::vector<QDRecordedOp> const ops = QDGetRecording(port);
  auto erased = std::find_if(ops.begin(), ops.end(), [&](QDRecordedOp const& op) {
    return op.kind == QDOpKind::EraseRect && EqualRect(&op.rect, &r18);
  });
  ASSERT_NE(erased, ops.end());
  // After the erase, pure black's arrow is painted again, whole.
  EXPECT_NE(std::find_if(erased, ops.end(),
                         [&](QDRecordedOp const& op) {
                           return op.kind == QDOpKind::PaintPoly && op.rect.right == r17.right &&
                                  op.rect.bottom == r17.bottom;
                         }),
            ops.end());
}

TEST_F(FlowDiagramTest, OnlyTheListsItemsShowAndGammaAndWhitePointAreLeftToTheCustomDialog) {
  // The list has gamma and white point but neither phosphors nor gray CMYK.
  OpenPPD(RulesPPD());
  for (SInt32 i = 1; i <= 18; ++i) {
    SCOPED_TRACE(i);
    const bool listed = Item(i) != nullptr;
    for (SInt32 id : {200 + i, 100 + i}) {
      ControlRef control = Control('HVNT', id);
      if (i == 14 || i == 15) {
        // Set through Custom Setup with the RGB source "Other": the expert window has no place for them.
        EXPECT_EQ(control, nullptr);
      } else if (control != nullptr && !listed) {
        EXPECT_FALSE(IsControlVisible(control)) << id;
      }
    }
  }
}

TEST_F(FlowDiagramTest, EveryShownControlFitsTheWindowWithoutOverlapping) {
  struct Case {
    char const* window;
    std::string extra;
    char const* server;  // two-way mode on that server; null for PPD mode
  } const cases[] = {
      {"HuevantaUI", kAllOptions + kOutputProfile, nullptr},
      {"HuevantaUIKTV", kAllOptions + kOutputProfile + "*%NUVSpecialOption *Huevanta: KTV\n", nullptr},
      {"HuevantaUI", kAllOptions + kOutputProfile + "*%NUVSpecialOption *DeviceLink: True\n", kRulesServer},
      // Black overprint by its check box beside its control popup, the output profile the printer's own.
      {"HuevantaUI", kAllOptions, kReorderedServer},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.window) + (c.server != nullptr ? std::string(" two-way on ") + c.server : ""));
    if (c.server != nullptr)
      OpenTwoWay(RulesPPD("", c.extra), c.server);
    else
      OpenPPD(RulesPPD("", c.extra));
    WindowRef window = mDialog->getWindow();
    EXPECT_EQ(ScriptedUser::WindowNibName(window), c.window);
    Rect content;
    ASSERT_EQ(GetWindowBounds(window, kWindowContentRgn, &content), noErr);
    const short width = content.right - content.left, height = content.bottom - content.top;
    std::vector<ControlRef> const shown = VisibleControls(window);
    std::vector<std::pair<ControlRef, Rect>> solid;  // what the user reads or clicks, lines aside
    for (ControlRef control : shown) {
      Rect r;
      GetControlBounds(control, &r);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height) << ControlName(control);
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
            << ControlName(solid[i].first) << " and " << ControlName(solid[j].first);
      }
  }
}

// How far a line may stop short of what it joins: the NIB leaves 4 to 6 points between an arrow and its popup.
constexpr short kGap = 8;

bool Touch(Rect a, Rect const& b, short slack) {
  InsetRect(&a, static_cast<short>(-slack), static_cast<short>(-slack));
  Rect overlap;
  return SectRect(&a, &b, &overlap) ||
         (a.left <= b.left && a.right >= b.right && a.top <= b.top && a.bottom >= b.bottom);
}

// Every line the diagram draws joins something at each end: a pane touches at least two other things (controls,
// row labels, other panes' lines), and an arrow points into a control or across another line, never into blank
// space or along a line it merely continues.
void FlowDiagramTest::ExpectEveryLineJoinsSomething() {
  std::vector<Rect> things;  // what a line may join, besides lines
  std::vector<ControlRef> const shown = VisibleControls(mDialog->getWindow());
  for (ControlRef control : shown) {
    ControlKind kind = {0, 0};
    GetControlKind(control, &kind);
    ControlID id = {0, 0};
    GetControlID(control, &id);
    const bool label = id.signature == 'HVNT' && id.id >= 501 && id.id <= 505;
    if (label || kind.kind == kControlKindPopupButton || kind.kind == kControlKindCheckBox ||
        kind.kind == kControlKindRadioGroup || kind.kind == kControlKindPushButton) {
      Rect r;
      GetControlBounds(control, &r);
      things.push_back(r);
    }
  }
  std::vector<std::pair<SInt32, std::vector<PaintedShape>>> lines;
  for (SInt32 n = 1; n <= 25; ++n) {
    ControlRef pane = Control('Line', n);
    if (pane == nullptr || !IsControlVisible(pane)) continue;
    std::vector<PaintedShape> shapes = PaintedShapes(DrawLine(n));
    if (!shapes.empty()) lines.emplace_back(n, shapes);
  }
  for (auto const& [n, shapes] : lines) {
    SCOPED_TRACE("line " + std::to_string(n));
    int joined = 0;
    for (Rect const& thing : things)
      for (PaintedShape const& shape : shapes)
        if (Touch(shape.bounds, thing, kGap)) {
          ++joined;
          break;
        }
    for (auto const& [other, otherShapes] : lines) {
      if (other == n) continue;
      bool touches = false;
      for (PaintedShape const& shape : shapes)
        for (PaintedShape const& theirs : otherShapes) touches = touches || Touch(shape.bounds, theirs.bounds, kGap);
      joined += touches ? 1 : 0;
    }
    EXPECT_GE(joined, 2) << "a loose end";
    for (PaintedShape const& arrow : shapes) {
      if (arrow.direction == 0) continue;
      Rect const& b = arrow.bounds;
      short const v = arrow.tip.v, h = arrow.tip.h;
      Rect const tip = arrow.direction == 'r'   ? Rect{short(v - 2), h, short(v + 2), short(h + kGap)}
                       : arrow.direction == 'd' ? Rect{v, short(h - 2), short(v + kGap), short(h + 2)}
                                                : Rect{short(v - kGap), short(h - 2), v, short(h + 2)};
      bool into = false;
      for (Rect const& thing : things) into = into || Touch(tip, thing, 0);
      for (auto const& [other, otherShapes] : lines) {
        if (other == n) continue;
        for (PaintedShape const& theirs : otherShapes) {
          Rect const& t = theirs.bounds;
          const bool across =
              arrow.direction == 'r' ? t.bottom - t.top > t.right - t.left : t.right - t.left > t.bottom - t.top;
          into = into || (across && theirs.direction == 0 && Touch(tip, t, 0));
        }
      }
      EXPECT_TRUE(into) << "an arrow pointing at " << b.top << "," << b.left << "," << b.bottom << "," << b.right
                        << " into nothing";
    }
  }
}

TEST_F(FlowDiagramTest, EveryDrawnLineJoinsSomething) {
  // A PPD without black overprint, rendering style, separation or simulation method.
  OpenPPD(RulesPPD(PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"ADOBE", "a"}}) +
                   PickOne("*NVSimulation", "SWOP", {{"SWOP", "w"}, {"NONE", "n"}}) +
                   PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}}) +
                   PickOne("*NVPureBlack", "OFF", {{"OFF", "0"}, {"BLACKRICHON", "r"}}) +
                   PickOne("*NVSpotColors", "ON", {{"ON", "1"}, {"OFF", "0"}})));
  {
    SCOPED_TRACE("PPD, few options");
    ExpectEveryLineJoinsSomething();
  }
  OpenPPD(RulesPPD("", kAllOptions + kOutputProfile));
  {
    SCOPED_TRACE("PPD, every option");
    ExpectEveryLineJoinsSomething();
  }
  // Without an output profile every path ends in the output label in its place.
  OpenPPD(RulesPPD(PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"ADOBE", "a"}}) +
                   PickOne("*NVSimulation", "SWOP", {{"SWOP", "w"}, {"NONE", "n"}}) +
                   PickOne("*NVPureBlack", "OFF", {{"OFF", "0"}, {"BLACKRICHON", "r"}})));
  {
    SCOPED_TRACE("PPD, no output profile");
    ExpectEveryLineJoinsSomething();
  }
  struct TwoWay {
    char const* name;
    char const* address;
  } const servers[] = {
      {"every server option", "10.20.30.45"}, {"the color server", "10.20.30.40"}, {"pure black only", "10.20.30.44"}};
  for (TwoWay const& server : servers) {
    SCOPED_TRACE(std::string("two-way, ") + server.name);
    OpenTwoWay(RulesPPD(), server.address);
    ExpectEveryLineJoinsSomething();
  }
  // Device links come and go with the output profile; once the CMYK link is gone the path runs through the
  // simulation method again, not under it.
  OpenTwoWay(RulesPPD("", "*%NUVSpecialOption *DeviceLink: True\n"), "10.20.30.45");
  Choose(4, "PROOF");
  ASSERT_FALSE(mDialog->cmykDeviceLinkName().empty());
  {
    SCOPED_TRACE("two-way, device links");
    ExpectEveryLineJoinsSomething();
  }
  Choose(4, "PRESS");
  ASSERT_TRUE(mDialog->cmykDeviceLinkName().empty());
  {
    SCOPED_TRACE("two-way, device links gone");
    ExpectEveryLineJoinsSomething();
  }
  ControlRef method = mDialog->getHuevantaUIControl(6);
  ASSERT_NE(method, nullptr);
  ASSERT_TRUE(IsControlVisible(method));
  // With the method's radio buttons comes the title that names them.
  EXPECT_TRUE(IsControlVisible(Control('HVNT', 106)));
  Rect m;
  GetControlBounds(method, &m);
  EXPECT_TRUE(IsControlVisible(Control('Line', 12)));
  EXPECT_LE(LineBounds(12).right, m.left);
  EXPECT_GE(LineBounds(13).left, m.right);
}

TEST_F(FlowDiagramTest, PathsWithoutTheirPopupsStillReachTheOutput) {
  // Neither a rendering style nor a separation: the RGB arrow reaches the branch, and with no simulation path to
  // choose, RGB goes down to the output profile in one arrow.
  OpenPPD(RulesPPD(PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"ADOBE", "a"}}) +
                   PickOne("*NVSimulation", "SWOP", {{"SWOP", "w"}, {"NONE", "n"}}) +
                   PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}})));
  // The trunk (line 24) runs from the source to where the paths part, line 3 from there: no arrowhead stands
  // where the rendering style would be.
  EXPECT_FALSE(IsControlVisible(Control('Line', 2)));
  EXPECT_TRUE(IsControlVisible(Control('Line', 24)));
  EXPECT_EQ(LineBounds(24).left, LineBounds(2).left);
  EXPECT_EQ(LineBounds(3).left, LineBounds(24).right);
  for (SInt32 n : {8, 9, 10, 22, 23}) EXPECT_FALSE(IsControlVisible(Control('Line', n))) << n;
  Rect const r23 = Recorded(23), r4 = Recorded(4), joined = LineBounds(4);
  EXPECT_EQ(joined.top, r4.top);
  EXPECT_EQ(joined.bottom, r23.bottom);
  EXPECT_EQ(joined.right - joined.left, 15);

  // With a separation the simulation path stays, joined into one line.
  OpenPPD(RulesPPD("", kOutputProfile));
  EXPECT_TRUE(IsControlVisible(Control('Line', 8)));
  EXPECT_FALSE(IsControlVisible(Control('Line', 22)));
  EXPECT_EQ(LineBounds(8).bottom, Recorded(22).bottom);
}

TEST_F(FlowDiagramTest, WithoutACMYKSimulationItsPathRunsThroughItsPlace) {
  UseColorServers(NUV_FIXTURES_DIR "/huevanta_rules/layout-servers.plist");
  std::string const noSimulation = PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"ADOBE", "a"}}) +
                                   PickOne("*NVRGBSep", "SEPOUT", {{"SEPOUT", "o"}, {"SEPSIM", "s"}}) +
                                   PickOne("*NVSpotColors", "ON", {{"ON", "1"}, {"OFF", "0"}}) + kOutputProfile;
  struct Case {
    char const* name;
    std::string options;
    char const* server;  // two-way mode on that server; null for PPD mode
    bool method;
  } const cases[] = {
      {"two-way, neither simulation nor method", "", "nosim.example", false},
      {"PPD, the method without a simulation",
       noSimulation + PickOne("*NVSimSpeed", "S4X4", {{"FAST", "f"}, {"S4X4", "x"}}), nullptr, true},
      {"PPD, neither simulation nor method", noSimulation, nullptr, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.server != nullptr)
      OpenTwoWay(RulesPPD(), c.server);
    else
      OpenPPD(RulesPPD(c.options));
    ASSERT_EQ(Item(3), nullptr);
    // The RGB simulation path and spot colors detouring both lead into the CMYK path.
    Choose(5, "SEPSIM");
    Choose(7, "OFF");
    // One highlighted arrow from the CMYK label through the simulation's place, into the method or the junction.
    EXPECT_FALSE(IsControlVisible(Control('Line', 11)));
    const SInt32 carrier = c.method ? 12 : 13;
    ASSERT_TRUE(IsControlVisible(Control('Line', carrier)));
    EXPECT_EQ(LineBounds(carrier).left, Recorded(11).left);
    EXPECT_EQ(LineBounds(carrier).right, Recorded(carrier).right);
    std::vector<PaintedShape> const path = PaintedShapes(DrawLine(carrier));
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].direction, 'r');
    EXPECT_EQ(path[0].brush, kPenOn);
    const short shaftTop = static_cast<short>(path[0].bounds.top + 5);
    // The simulation path comes down into it.
    for (SInt32 n : {9, 10}) {
      ASSERT_TRUE(IsControlVisible(Control('Line', n))) << n;
      for (PaintedShape const& shape : PaintedShapes(DrawLine(n))) EXPECT_EQ(shape.brush, kPenOn) << n;
    }
    EXPECT_EQ(PaintedShapes(DrawLine(10)).front().bounds.bottom, shaftTop);
    // The spot detour rises into it: no arrowhead of its own stands on the line.
    std::vector<PaintedShape> const detour = PaintedShapes(DrawLine(15));
    ASSERT_EQ(detour.size(), 2u);
    for (PaintedShape const& shape : detour) EXPECT_TRUE(shape.polygon.empty());
    EXPECT_LE(detour[1].bounds.top, shaftTop);
    // The junction carries the CMYK path on, highlighted, beside the dimmed spot path.
    std::vector<PaintedShape> const junction = PaintedShapes(DrawLine(14));
    ASSERT_EQ(junction.size(), 3u);
    EXPECT_EQ(junction[0].brush, kPenOff);
    EXPECT_EQ(junction[1].brush, kPenOn);
    ExpectEveryLineJoinsSomething();
  }
}

TEST_F(FlowDiagramTest, AJoinErasesThePanesOldPlace) {
  OpenPPD(RulesPPD("", kOutputProfile));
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

TEST_F(FlowDiagramTest, AJoinThinnerThanItsBandCentresOnTheFloorOfHalfTheSlack) {
  OpenPPD(RulesPPD());
  // Panes 101 and 102 have no recorded bounds: the join takes them where they are.
  SetLineBounds(101, Rect{60, 100, 74, 200});
  SetLineBounds(102, Rect{60, 220, 74, 300});
  mDialog->joinDialogArrows(101, 102, true, true);
  Rect joined = LineBounds(102);
  EXPECT_EQ(joined.top, 59);  // 14 tall: the floor of -1 / 2 is -1
  EXPECT_EQ(joined.bottom, 74);
  EXPECT_EQ(joined.left, 100);
  EXPECT_EQ(joined.right, 300);

  SetLineBounds(101, Rect{60, 100, 74, 112});
  SetLineBounds(102, Rect{80, 100, 90, 112});
  mDialog->joinDialogArrows(101, 102, true, false);
  joined = LineBounds(102);
  EXPECT_EQ(joined.left, 98);  // 12 wide: the floor of -3 / 2 is -2
  EXPECT_EQ(joined.right, 113);
  EXPECT_EQ(joined.top, 60);
  EXPECT_EQ(joined.bottom, 90);
}

TEST_F(FlowDiagramTest, EachOpenDialogDrawsItsOwnDiagram) {
  OpenPPD(RulesPPD());
  // A second dialog, made later, over a list of its own.
  std::unique_ptr<NUVPPD> otherDocument = RulesPPD();
  HuevantaPPDItemList otherList(otherDocument.get(), true, nullptr);
  UI_ExpertColor other(&otherList, mParent);
  other.show();
  ASSERT_NE(other.getWindow(), nullptr);

  mDialog->flowFlags().rgbOutputPath = false;
  other.flowFlags().rgbOutputPath = true;
  ShowLine(3);
  std::vector<QDRecordedOp> first = DrawLine(3);
  ASSERT_FALSE(first.empty());
  for (QDRecordedOp const& op : first) EXPECT_EQ(op.themeBrush, kPenOff);

  ControlID const lineID = {'Line', 3};
  ControlRef otherLine = nullptr;
  ASSERT_EQ(GetControlByID(other.getWindow(), &lineID, &otherLine), noErr);
  SetControlVisibility(otherLine, true, false);
  CGrafPtr otherPort = GetWindowPort(other.getWindow());
  QDClearRecording(otherPort);
  Draw1Control(otherLine);
  std::vector<QDRecordedOp> second = QDGetRecording(otherPort);
  ASSERT_FALSE(second.empty());
  for (QDRecordedOp const& op : second) EXPECT_EQ(op.themeBrush, kPenOn);

  // The custom RGB path's texts draw for their dialog too.
  mDialog->flowFlags().rgbSourceNone = true;
  ShowLine(101);
  std::vector<QDRecordedOp> text = DrawLine(101);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_TRUE(text[0].themeText);
  EXPECT_EQ(text[0].text, "EPS");
}

TEST_F(FlowDiagramTest, AHiddenWindowDrawsNoPane) {
  OpenPPD(RulesPPD("", kOutputProfile));
  HideWindow(mDialog->getWindow());
  EXPECT_TRUE(DrawLine(3).empty());
  ShowWindow(mDialog->getWindow());
  EXPECT_FALSE(DrawLine(3).empty());
}

}  // namespace
