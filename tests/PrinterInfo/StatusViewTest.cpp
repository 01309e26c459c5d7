// The printer info status view: what it draws for a server's status, its status line and its summary lines.
#include <ApplicationServices/QDRecording.h>
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "PanelFixture.h"
#include "PrinterInfoQuery.h"
#include "PrinterInfoSummary.h"
#include "UI_PrinterInfo.h"

namespace {

bool SameColor(RGBColor const& a, RGBColor const& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool Inside(Rect const& inner, Rect const& outer) {
  return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
         inner.right <= outer.right;
}

bool Overlap(Rect const& a, Rect const& b) {
  Rect common;
  return SectRect(&a, &b, &common);
}

// Whether the control's font record sets an explicit black text color.
bool DrawnBlack(ControlRef control) {
  ControlFontStyleRec record{};
  GetControlData(control, kControlEntireControl, kControlFontStyleTag, sizeof(record), &record, nullptr);
  return (record.flags & kControlUseForeColorMask) != 0 && SameColor(record.foreColor, RGBColor{0, 0, 0});
}

class StatusViewTest : public PanelFixture {
 protected:
  UI_PrinterInfo* MakeView(char const* ppd) { return MakePanel(ppd).View(); }

  // Shows the status the server at `host` reports and returns what was drawn for it.
  std::vector<QDRecordedOp> Draw(UI_PrinterInfo* view, char const* host) {
    status_ = QueryParvanel(host, nullptr);
    view->Initialize();
    data_->SetStatus(status_);
    CGrafPtr port = GetWindowPort(window_->window());
    QDClearRecording(port);
    view->UpdateUI(data_->Status());
    return QDGetRecording(port);
  }

  // The framed rectangles of the given width.
  static std::vector<Rect> Frames(std::vector<QDRecordedOp> const& ops, int width) {
    std::vector<Rect> frames;
    for (QDRecordedOp const& op : ops) {
      if (op.kind == QDOpKind::FrameRect && op.rect.right - op.rect.left == width) frames.push_back(op.rect);
    }
    return frames;
  }

  // The number strips of the tray rows, in row order.
  static std::vector<QDRecordedOp> Strips(std::vector<QDRecordedOp> const& ops) {
    std::vector<QDRecordedOp> strips;
    for (QDRecordedOp const& op : ops) {
      if (op.kind == QDOpKind::PaintRect && op.rect.right - op.rect.left == 105) strips.push_back(op);
    }
    return strips;
  }

  Rect Bounds(OSType signature, SInt32 id) const {
    Rect bounds{};
    GetControlBounds(window_->Control(signature, id), &bounds);
    return bounds;
  }

  PrinterStatus status_;
};

TEST_F(StatusViewTest, FourTonerBarsAreFramedAndFilledInTheirColors) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  ASSERT_NE(view, nullptr);
  std::vector<QDRecordedOp> const ops = Draw(view, "plain.example");
  ASSERT_EQ(status_.tonerCount, 4);

  Rect area = Bounds('TonR', 1000);
  area.bottom = static_cast<SInt16>(area.bottom - 5);
  area.left = static_cast<SInt16>(area.left + 2);
  std::vector<Rect> const bars = Frames(ops, 15);
  ASSERT_EQ(bars.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(bars[k].left, area.left + 25 * k);
    EXPECT_EQ(bars[k].bottom, area.bottom);
    EXPECT_EQ(bars[k].top, area.bottom - 78);
  }
  // C at 80 %, M at 45 %, Y at 8 % and K above its capacity: each fill in its color, inside its bar.
  struct Fill {
    int k;
    int32_t color;
    int level;
  } const fills[] = {{0, 273, 80}, {1, 137, 45}, {2, 69, 8}, {3, 33, 100}};
  for (Fill const& fill : fills) {
    SCOPED_TRACE(fill.k);
    Rect const bar = bars[static_cast<std::size_t>(fill.k)];
    Rect inside = bar;
    InsetRect(&inside, 1, 1);
    auto found = std::find_if(ops.begin(), ops.end(), [&](QDRecordedOp const& op) {
      return op.kind == QDOpKind::PaintRect && SameColor(op.foreColor, QDClassicColor(fill.color)) &&
             op.rect.left == bar.left + 2 && op.rect.right == bar.right - 2;
    });
    ASSERT_NE(found, ops.end());
    EXPECT_EQ(found->rect.top, (bar.bottom - 1) - static_cast<int>(fill.level / 100.0f * 75));
    EXPECT_TRUE(Inside(found->rect, inside)) << "the fill leaves its bar";
  }
}

TEST_F(StatusViewTest, ALowLevelPaintsItsBarRedAndAnUnknownOneShowsQuestionMarks) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  std::vector<QDRecordedOp> const ops = Draw(view, "plain.example");
  std::vector<Rect> const bars = Frames(ops, 15);
  ASSERT_EQ(bars.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    Rect inside = bars[static_cast<std::size_t>(k)];
    InsetRect(&inside, 1, 1);
    bool const red = std::any_of(ops.begin(), ops.end(), [&](QDRecordedOp const& op) {
      return op.kind == QDOpKind::PaintRect && EqualRect(&op.rect, &inside) &&
             SameColor(op.foreColor, QDClassicColor(205));
    });
    EXPECT_EQ(red, k == 2) << "bar " << k;  // only Y, at 8 %
  }
  EXPECT_EQ(StaticText(window_->Control(0, 202)), "8%");

  // The alarm server's C cannot tell its level: "???" on a red, empty bar.
  std::vector<QDRecordedOp> const alarm = Draw(view, "alarm.example");
  EXPECT_EQ(StaticText(window_->Control(0, 203)), "???");
  Rect cyan = Frames(alarm, 15).at(3);
  EXPECT_EQ(
      std::count_if(alarm.begin(), alarm.end(),
                    [&](QDRecordedOp const& op) { return op.kind == QDOpKind::PaintRect && Inside(op.rect, cyan); }),
      1);
}

TEST_F(StatusViewTest, NineColorantsShowSevenBars) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  std::vector<QDRecordedOp> const ops = Draw(view, "alarm.example");
  EXPECT_EQ(status_.tonerCount, 7);
  EXPECT_EQ(Frames(ops, 15).size(), 7u);
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(IsControlVisible(window_->Control(0, 500 + k))) << k;
  EXPECT_EQ(StaticText(window_->Control(0, 506)), "K");
}

TEST_F(StatusViewTest, EightTraysSwitchEveryRowToTheCompactLayout) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  Rect const area = Bounds('TraY', 1000);
  std::vector<QDRecordedOp> const ops = Draw(view, "alarm.example");
  ASSERT_EQ(status_.trayCount, 8);
  std::vector<Rect> const bars = Frames(ops, 70);
  ASSERT_EQ(bars.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    SInt16 const bottom = static_cast<SInt16>(area.top - 6 + 14 + k * 22);
    EXPECT_EQ(bars[static_cast<std::size_t>(k)].bottom, bottom);
    EXPECT_EQ(bars[static_cast<std::size_t>(k)].top, bottom - 17);
  }
  // Tray 1 at 10 % has a black number strip; the labels move up row by row.
  EXPECT_EQ(StaticText(window_->Control(0, 150)), "10%");
  std::vector<QDRecordedOp> const strips = Strips(ops);
  ASSERT_EQ(strips.size(), 8u);
  EXPECT_TRUE(SameColor(strips[0].foreColor, QDClassicColor(33)));
  Rect const firstName = Bounds(0, 130);
  Rect const lastName = Bounds(0, 137);
  EXPECT_EQ(lastName.top - firstName.top, 7 * (27 - 5));

  // Three trays keep the roomy rows.
  std::vector<Rect> const roomy = Frames(Draw(view, "plain.example"), 70);
  ASSERT_EQ(roomy.size(), 3u);
  EXPECT_EQ(roomy[1].bottom - roomy[0].bottom, 27);
  EXPECT_EQ(roomy[0].bottom - roomy[0].top, 20);
}

TEST_F(StatusViewTest, TheTenthRowIsNumberedTenWithItsDigitsApart) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  Rect const area = Bounds('TraY', 1000);
  std::vector<QDRecordedOp> const ops = Draw(view, "ten.example");
  ASSERT_EQ(status_.trayCount, 10);
  std::vector<QDRecordedOp> texts;
  for (QDRecordedOp const& op : ops) {
    if (op.kind == QDOpKind::Text) texts.push_back(op);
  }
  ASSERT_EQ(texts.size(), 11u);
  SInt16 const x0 = static_cast<SInt16>(area.left + 2);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(texts[static_cast<std::size_t>(k)].text, std::string(1, static_cast<char>('1' + k)));
    EXPECT_EQ(texts[static_cast<std::size_t>(k)].rect.left, x0 + 95);
  }
  EXPECT_EQ(texts[9].text, "1");
  EXPECT_EQ(texts[9].rect.left, x0 + 89);
  EXPECT_EQ(texts[10].text, "0");
  EXPECT_EQ(texts[10].rect.left, x0 + 95);
  EXPECT_EQ(texts[9].rect.bottom, texts[10].rect.bottom);
  EXPECT_TRUE(IsControlVisible(window_->Control(0, 139)));
}

TEST_F(StatusViewTest, StatusIconAndTextFollowTheServer) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  struct {
    char const* host;
    int icon;
    char const* text;
  } const cases[] = {
      {"plain.example", 3, "Ready to print"},       // online, all well: green and the first message
      {"alarm.example", 0, "Paper jam in tray 2"},  // a second message: red and black, and it replaces the first
      {"nowhere.example", 1, ""},                   // unreachable: grey, and no message of an earlier query
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.host);
    Draw(view, c.host);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(IsControlVisible(window_->Control('Stat', n)), n == c.icon) << n;
    ControlRef text = window_->Control('StaT', 1002);
    EXPECT_EQ(StaticText(text), c.text);
    if (c.icon != 1) {
      EXPECT_EQ(DrawnBlack(text), c.icon == 0);
    }
  }
}

TEST_F(StatusViewTest, SummaryGivesTheTonerLineThenOneLinePerTray) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  Draw(view, "plain.example");
  std::vector<std::pair<std::string, std::string>> const lines = SummaryLines();
  std::vector<std::pair<std::string, std::string>> const expected = {{"Toner Levels", "C 80%, M 45%, Y 8%, K 150%"},
                                                                     {"Tray 1 (Letter)", " 50%"},
                                                                     {"Tray 2 (A4)", " 50%"},
                                                                     {"Bypass (Envelope)", " 0%"}};
  EXPECT_EQ(lines, expected);

  // A level the server cannot tell reads as in the pane.
  Draw(view, "alarm.example");
  auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  ASSERT_TRUE(PrepareSummary(data_->Status(), title.get(), value.get(), 0));
  EXPECT_EQ(Text(value.get()), "R 10%, G 20%, B 30%, C ???, M 50%, Y 60%, K 70%");
}

TEST_F(StatusViewTest, BinPaperAndHiddenTonerChangeTheLabels) {
  UI_PrinterInfo* view = MakeView("consumables.ppd");
  ASSERT_TRUE(data_->HideToner());
  ASSERT_TRUE(data_->BinPaper());
  Rect const trayArea = Bounds('TraY', 1000);
  std::vector<QDRecordedOp> const ops = Draw(view, "plain.example");
  EXPECT_EQ(StaticText(window_->Control(0, 150)), "Paper loaded");
  EXPECT_EQ(StaticText(window_->Control(0, 152)), "Empty");
  EXPECT_EQ(Bounds('TraY', 1000).left, trayArea.left + 53);
  // Instead of the toner bars, their text.
  EXPECT_TRUE(Frames(ops, 15).empty());
  EXPECT_TRUE(IsControlVisible(window_->Control('StaT', 1004)));
  EXPECT_FALSE(IsControlVisible(window_->Control(0, 200)));
  // A second drawing keeps the layout where the first one put it.
  Draw(view, "plain.example");
  EXPECT_EQ(Bounds('TraY', 1000).left, trayArea.left + 53);
}

TEST_F(StatusViewTest, LowMarksColorTheStripAndTheTonerLabelAndHugeLevelsReadFull) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  std::vector<QDRecordedOp> const ops = Draw(view, "four.example");
  ASSERT_EQ(status_.trayCount, 4);
  // Trays at 9, 10, "1e300" (of 2000) and 0: the strip is red below 10 %.
  std::vector<QDRecordedOp> const strips = Strips(ops);
  ASSERT_EQ(strips.size(), 4u);
  int32_t const stripColors[] = {205, 33, 33, 205};
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(SameColor(strips[static_cast<std::size_t>(k)].foreColor, QDClassicColor(stripColors[k]))) << k;
  }
  EXPECT_EQ(StaticText(window_->Control(0, 152)), "100%");
  // Toner at "1e300", 10 and 11 %: the label is black at 10 % or less; a huge level reads full.
  struct {
    SInt32 id;
    char const* text;
    bool black;
  } const labels[] = {{200, "100%", false}, {201, "10%", true}, {202, "11%", false}};
  for (auto const& label : labels) {
    SCOPED_TRACE(label.id);
    ControlRef control = window_->Control(0, label.id);
    EXPECT_EQ(StaticText(control), label.text);
    EXPECT_EQ(DrawnBlack(control), label.black);
  }
}

// A tray server and a PPD: every label stands beside its bar and nothing overlaps, in the roomy and
// the compact rows, with and without the bin-paper layout.
struct TrayLayoutCase {
  char const* name;
  char const* host;
  char const* ppd;
  int trays;
};

void PrintTo(TrayLayoutCase const& c, std::ostream* out) { *out << c.name; }

class TrayLayoutTest : public StatusViewTest, public ::testing::WithParamInterface<TrayLayoutCase> {
 protected:
  // The visible controls inside the status area, but the two areas the bars are drawn in.
  std::vector<std::pair<ControlID, Rect>> VisibleControls() const {
    std::vector<std::pair<ControlID, Rect>> found;
    std::vector<ControlRef> pending = {window_->Control('UseR', 1000)};
    while (!pending.empty()) {
      ControlRef parent = pending.back();
      pending.pop_back();
      UInt16 count = 0;
      CountSubControls(parent, &count);
      for (UInt16 n = 1; n <= count; ++n) {
        ControlRef control = nullptr;
        if (GetIndexedSubControl(parent, n, &control) != noErr || !IsControlVisible(control)) continue;
        pending.push_back(control);
        ControlID id{};
        GetControlID(control, &id);
        if (id.id == 1000 && (id.signature == 'TraY' || id.signature == 'TonR')) continue;
        Rect bounds{};
        GetControlBounds(control, &bounds);
        found.emplace_back(id, bounds);
      }
    }
    return found;
  }
};

TEST_P(TrayLayoutTest, EveryLabelStandsBesideItsBarAndNothingOverlaps) {
  TrayLayoutCase const& c = GetParam();
  UI_PrinterInfo* view = MakeView(c.ppd);
  ASSERT_NE(view, nullptr);
  std::vector<QDRecordedOp> const ops = Draw(view, c.host);
  ASSERT_EQ(status_.trayCount, c.trays);
  std::vector<Rect> const bars = Frames(ops, 70);
  std::vector<QDRecordedOp> const strips = Strips(ops);
  ASSERT_EQ(bars.size(), static_cast<std::size_t>(c.trays));
  ASSERT_EQ(strips.size(), static_cast<std::size_t>(c.trays));

  for (int i = 0; i < c.trays; ++i) {
    Rect const bar = bars[static_cast<std::size_t>(i)];
    for (SInt32 id : {130 + i, 150 + i}) {
      SCOPED_TRACE(::testing::Message() << "label " << id);
      ControlRef label = window_->Control(0, id);
      ASSERT_TRUE(IsControlVisible(label));
      Rect bounds{};
      GetControlBounds(label, &bounds);
      int const middle = (bounds.top + bounds.bottom) / 2;
      EXPECT_GE(middle, bar.top);
      EXPECT_LE(middle, bar.bottom);
    }
  }

  Rect const area = Bounds('UseR', 1000);
  std::vector<std::pair<ControlID, Rect>> const controls = VisibleControls();
  for (std::size_t a = 0; a < controls.size(); ++a) {
    ControlID const id = controls[a].first;
    Rect const bounds = controls[a].second;
    SCOPED_TRACE(::testing::Message() << "control " << id.id);
    EXPECT_TRUE(Inside(bounds, area));
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      EXPECT_FALSE(Overlap(bounds, controls[b].second)) << "and " << controls[b].first.id;
    }
    for (int k = 0; k < c.trays; ++k) {
      EXPECT_FALSE(Overlap(bounds, bars[static_cast<std::size_t>(k)])) << "bar " << k;
      EXPECT_FALSE(Overlap(bounds, strips[static_cast<std::size_t>(k)].rect)) << "strip " << k;
    }
  }
  for (QDRecordedOp const& strip : strips) EXPECT_TRUE(Inside(strip.rect, area));
  for (Rect const& bar : bars) EXPECT_TRUE(Inside(bar, area));
}

INSTANTIATE_TEST_SUITE_P(TraysAndBinPaper, TrayLayoutTest,
                         ::testing::Values(TrayLayoutCase{"FourTrays", "four.example", "served.ppd", 4},
                                           TrayLayoutCase{"FourTraysBinPaper", "four.example", "consumables.ppd", 4},
                                           TrayLayoutCase{"EightTrays", "alarm.example", "served.ppd", 8},
                                           TrayLayoutCase{"EightTraysBinPaper", "alarm.example", "consumables.ppd", 8},
                                           TrayLayoutCase{"TenTrays", "ten.example", "served.ppd", 10},
                                           TrayLayoutCase{"TenTraysBinPaper", "ten.example", "consumables.ppd", 10}),
                         [](::testing::TestParamInfo<TrayLayoutCase> const& info) { return info.param.name; });

}  // namespace
