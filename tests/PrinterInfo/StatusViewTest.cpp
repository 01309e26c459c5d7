// The printer info status view: what it draws for a server's status, its status line and its summary lines.
#include <ApplicationServices/QDRecording.h>
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>
#include <kcore/KorvellTypes.h>
#include <kcore/SimulatedServer.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "CFText.h"
#include "LabelText.h"
#include "PanelFixture.h"
#include "PrinterInfoQuery.h"
#include "PrinterInfoSummary.h"
#include "UI_PrinterInfo.h"

namespace {

bool SameColor(RGBColor const& a, RGBColor const& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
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

constexpr char kEllipsis[] = "\xE2\x80\xA6";

// The size of text wrapped at `width` in a theme font; a nonzero `portSize` measures the current port's
// font at that size (the system font, as the compact rows' names are drawn).
Point WrappedSize(std::string const& text, ThemeFontID font, SInt16 portSize, SInt16 width, WindowRef window) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(window));
  SInt16 const savedSize = GetPortTextSize(GetWindowPort(window));
  if (portSize > 0) {
    TextFont(0);
    TextSize(portSize);
    font = kThemeCurrentPortFont;
  }
  Point size{0, width};
  SInt16 baseline = 0;
  CFRef<CFStringRef> const string = Str(text);
  GetThemeTextDimensions(string.get(), font, kThemeStateActive, true, &size, &baseline);
  TextSize(savedSize);
  SetPort(saved);
  return size;
}

bool EndsWith(std::string const& text, std::string const& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The visible controls embedded in a control, at any depth.
std::vector<ControlRef> VisibleControlsIn(ControlRef parent) {
  std::vector<ControlRef> found;
  UInt16 count = 0;
  CountSubControls(parent, &count);
  for (UInt16 n = 1; n <= count; ++n) {
    ControlRef control = nullptr;
    if (GetIndexedSubControl(parent, n, &control) != noErr || !IsControlVisible(control)) continue;
    found.push_back(control);
    std::vector<ControlRef> const inner = VisibleControlsIn(control);
    found.insert(found.end(), inner.begin(), inner.end());
  }
  return found;
}

// The visible static texts embedded in a control, at any depth.
std::vector<ControlRef> VisibleTextsIn(ControlRef parent) {
  std::vector<ControlRef> texts;
  for (ControlRef control : VisibleControlsIn(parent)) {
    ControlKind kind{};
    GetControlKind(control, &kind);
    if (kind.kind == kControlKindStaticText) texts.push_back(control);
  }
  return texts;
}

class StatusViewTest : public PanelFixture {
 protected:
  UI_PrinterInfo* MakeView(char const* ppd) { return MakePanel(ppd).View(); }

  // Shows the status the server at `host` reports, as a refresh does, after what the port recorded so far.
  void Refresh(UI_PrinterInfo* view, char const* host) {
    status_ = QueryParvanel(host, nullptr);
    view->Initialize();
    data_->SetStatus(status_);
    view->UpdateUI(data_->Status());
  }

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

// A server that leaves a read of its status unanswered is shown as a server not reached (grey, no message, nothing
// summarized), never as a ready printer without trays or toner, and the read is named on standard error.
TEST_F(StatusViewTest, AReadTheServerDoesNotAnswerShowsAsNotReachedAndIsNamed) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  struct {
    char const* operation;
    int16_t status;
    char const* named;
  } const cases[] = {
      {"ATTR_getAttributeValues", -23, "ATTR_getAttributeValues of \"vidMarkerColorantNumOfColorants\" failed (-23)"},
      {"ATTR_getAttributeValues", kKorvellTimeoutErr,
       "ATTR_getAttributeValues of \"vidMarkerColorantNumOfColorants\" failed (-4)"},
      {"ATTR_openSession", -23, "ATTR_openSession failed (-23)"},
      {"DEV_getMessages", -23, "DEV_getMessages failed (-23)"},
      {"DEV_getPrettyDeviceNameList", -23, "DEV_getPrettyDeviceNameList failed (-23)"},
      {"DEV_getNumDevices", -23, "DEV_getNumDevices failed (-23)"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.operation << " " << c.status);
    // Shown in full first: nothing of it may stay.
    Draw(view, "plain.example");
    ASSERT_TRUE(status_.online);
    kcore_injectFailure(c.operation, c.status);
    ::testing::internal::CaptureStderr();
    Draw(view, "plain.example");
    std::string const said = ::testing::internal::GetCapturedStderr();
    kcore_injectFailure(nullptr, 0);
    EXPECT_FALSE(status_.online);
    EXPECT_EQ(status_.trayCount, 0);
    EXPECT_EQ(status_.tonerCount, 0);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(IsControlVisible(window_->Control('Stat', n)), n == kIconGrey) << n;
    EXPECT_EQ(StaticText(window_->Control('StaT', 1002)), "");
    EXPECT_FALSE(IsControlVisible(window_->Control(0, 130)));
    EXPECT_FALSE(IsControlVisible(window_->Control(0, 200)));
    EXPECT_TRUE(SummaryLines().empty());
    EXPECT_NE(said.find(std::string("PrinterInfo: print server plain.example: ") + c.named), std::string::npos) << said;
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

TEST_F(StatusViewTest, TheTextShownForHiddenTonerIsWholeAndCentredInTheTonerArea) {
  UI_PrinterInfo* view = MakeView("consumables.ppd");
  ASSERT_TRUE(data_->HideToner());
  Rect area = Bounds('TonR', 1000);
  area.bottom = static_cast<SInt16>(area.bottom - 5);
  area.left = static_cast<SInt16>(area.left + 2);
  for (int drawing = 0; drawing < 2; ++drawing) {
    SCOPED_TRACE(drawing);
    Draw(view, "plain.example");
    ControlRef text = window_->Control('StaT', 1004);
    ASSERT_TRUE(IsControlVisible(text));
    EXPECT_EQ(StaticText(text), "Toner levels are not reported by this printer.");
    Rect const bounds = Bounds('StaT', 1004);
    EXPECT_TRUE(Inside(bounds, area));
    EXPECT_TRUE(Inside(bounds, PaneWindow::kReportedPane));
    EXPECT_EQ(bounds.top, area.top);
    EXPECT_LE(std::abs((bounds.left - area.left) - (area.right - bounds.right)), 1);
    Point const size = WrappedSize(StaticText(text), kThemeSystemFont, 0,
                                   static_cast<SInt16>(bounds.right - bounds.left), window_->window());
    EXPECT_LE(size.h, bounds.right - bounds.left);
    EXPECT_LE(size.v, bounds.bottom - bounds.top);
  }
}

TEST_F(StatusViewTest, AStatusMessageLongerThanItsLineIsCutWithAnEllipsis) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  Draw(view, "longeight.example");
  ControlRef text = window_->Control('StaT', 1002);
  std::string const shown = StaticText(text);
  ASSERT_TRUE(EndsWith(shown, kEllipsis)) << shown;
  EXPECT_EQ(status_.secondMessage.compare(0, shown.size() - std::strlen(kEllipsis), shown, 0,
                                          shown.size() - std::strlen(kEllipsis)),
            0)
      << shown;
  Rect const bounds = Bounds('StaT', 1002);
  Point const size =
      WrappedSize(shown, kThemeSystemFont, 0, static_cast<SInt16>(bounds.right - bounds.left), window_->window());
  EXPECT_LE(size.h, bounds.right - bounds.left);
  EXPECT_LE(size.v, bounds.bottom - bounds.top);
  // A message that fits is shown as it is.
  Draw(view, "plain.example");
  EXPECT_EQ(StaticText(text), "Ready to print");
}

TEST_F(StatusViewTest, ATonerLevelTooLongForItsLabelIsCutWithAnEllipsis) {
  UI_PrinterInfo* view = MakeView("served.ppd");
  Draw(view, "longten.example");
  ASSERT_EQ(status_.toners[3].GetLevel(), 1500);
  ControlRef label = window_->Control(0, 203);
  std::string const shown = StaticText(label);
  ASSERT_TRUE(EndsWith(shown, kEllipsis)) << shown;
  EXPECT_EQ(std::string("1500%").compare(0, shown.size() - std::strlen(kEllipsis), shown, 0,
                                         shown.size() - std::strlen(kEllipsis)),
            0)
      << shown;
  Rect const bounds = Bounds(0, 203);
  // Above 99 % every percentage is drawn in the mini system font.
  Point const size =
      WrappedSize(shown, kThemeMiniSystemFont, 0, static_cast<SInt16>(bounds.right - bounds.left), window_->window());
  EXPECT_LE(size.h, bounds.right - bounds.left);
  EXPECT_EQ(StaticText(window_->Control(0, 200)), "80%");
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
  // The case's printer drawn: every operation, the tray bars' frames and their number strips.
  struct DrawnTrays {
    std::vector<QDRecordedOp> ops;
    std::vector<Rect> bars;
    std::vector<QDRecordedOp> strips;
  };
  // False when the view cannot be made.
  bool DrawCase(TrayLayoutCase const& c, DrawnTrays* drawn) {
    UI_PrinterInfo* view = MakeView(c.ppd);
    if (view == nullptr) return false;
    drawn->ops = Draw(view, c.host);
    drawn->bars = Frames(drawn->ops, 70);
    drawn->strips = Strips(drawn->ops);
    return true;
  }
  // The visible controls inside the status area, but the two areas the bars are drawn in.
  std::vector<std::pair<ControlID, Rect>> VisibleControls() const {
    std::vector<std::pair<ControlID, Rect>> found;
    for (ControlRef control : VisibleControlsIn(window_->Control('UseR', 1000))) {
      ControlID id{};
      GetControlID(control, &id);
      if (id.id == 1000 && (id.signature == 'TraY' || id.signature == 'TonR')) continue;
      Rect bounds{};
      GetControlBounds(control, &bounds);
      found.emplace_back(id, bounds);
    }
    return found;
  }
};

TEST_P(TrayLayoutTest, EveryLabelStandsBesideItsBarAndNothingOverlaps) {
  TrayLayoutCase const& c = GetParam();
  DrawnTrays drawn;
  ASSERT_TRUE(DrawCase(c, &drawn));
  ASSERT_EQ(status_.trayCount, c.trays);
  std::vector<Rect> const& bars = drawn.bars;
  std::vector<QDRecordedOp> const& strips = drawn.strips;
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

// A row reaches from halfway to the row above to halfway to the row below (the gap between a number
// strip and the next bar). Each label lies inside its own row, its text wrapped at the label's width in
// the label's font lies inside the label, and a name that does not fit is its longest beginning that
// does, cut with an ellipsis.
TEST_P(TrayLayoutTest, EveryLabelStaysInItsOwnRowAndACutNameEndsInItsEllipsis) {
  TrayLayoutCase const& c = GetParam();
  DrawnTrays drawn;
  ASSERT_TRUE(DrawCase(c, &drawn));
  std::vector<Rect> const& bars = drawn.bars;
  std::vector<QDRecordedOp> const& strips = drawn.strips;
  ASSERT_EQ(bars.size(), static_cast<std::size_t>(c.trays));
  ASSERT_EQ(strips.size(), static_cast<std::size_t>(c.trays));
  int const gap = bars[1].top - strips[0].rect.bottom;
  ASSERT_GT(gap, 0);
  bool const compact = c.trays > 7;
  WindowRef window = window_->window();

  for (int i = 0; i < c.trays; ++i) {
    SCOPED_TRACE(::testing::Message() << "tray " << i + 1);
    Rect const row = {static_cast<SInt16>(bars[static_cast<std::size_t>(i)].top - gap / 2), 0,
                      static_cast<SInt16>(strips[static_cast<std::size_t>(i)].rect.bottom + gap / 2), 600};
    ControlRef name = window_->Control(0, 130 + i);
    ControlRef level = window_->Control(0, 150 + i);
    for (ControlRef label : {name, level}) {
      Rect bounds{};
      GetControlBounds(label, &bounds);
      EXPECT_GE(bounds.top, row.top);
      EXPECT_LE(bounds.bottom, row.bottom);
    }

    PDE_TrayInfo const& tray = status_.trays[static_cast<std::size_t>(i)];
    std::string const whole = tray.GetTrayName() + " (" + tray.GetMediaName() + ")";
    std::string const shown = StaticText(name);
    Rect bounds{};
    GetControlBounds(name, &bounds);
    SInt16 const width = static_cast<SInt16>(bounds.right - bounds.left);
    auto measure = [&](std::string const& text) {
      return WrappedSize(text, kThemeSmallSystemFont, compact ? 10 : 0, width, window);
    };
    Point const size = measure(shown);
    EXPECT_LE(size.h, width) << shown;
    EXPECT_LE(size.v, bounds.bottom - bounds.top) << shown;
    if (shown != whole) {
      ASSERT_TRUE(EndsWith(shown, kEllipsis)) << shown;
      std::string const kept = shown.substr(0, shown.size() - std::strlen(kEllipsis));
      EXPECT_FALSE(kept.empty());
      EXPECT_EQ(whole.compare(0, kept.size(), kept), 0) << shown;
      // Cut no shorter than it must be: one character more no longer fits.
      Point const longer = measure(whole.substr(0, kept.size() + 1) + kEllipsis);
      EXPECT_TRUE(longer.h > width || longer.v > bounds.bottom - bounds.top) << shown;
    }

    Rect levelBounds{};
    GetControlBounds(level, &levelBounds);
    Point const levelSize = WrappedSize(StaticText(level), kThemeSmallSystemFont, 0,
                                        static_cast<SInt16>(levelBounds.right - levelBounds.left), window);
    EXPECT_LE(levelSize.h, levelBounds.right - levelBounds.left);
    EXPECT_LE(levelSize.v, levelBounds.bottom - levelBounds.top);
  }
}

// A tray's name takes one line beside its bar, with room before the next row's name: a second line would run
// into that name with no gap between them, and no one could tell which tray a line belongs to.
TEST_P(TrayLayoutTest, EveryNameTakesOneLineWithRoomBeforeTheNext) {
  TrayLayoutCase const& c = GetParam();
  DrawnTrays drawn;
  ASSERT_TRUE(DrawCase(c, &drawn));
  ASSERT_EQ(status_.trayCount, c.trays);
  constexpr int kRoomBetweenNames = 4;
  int textBottom = -1;  // where the row above's name ends
  for (int i = 0; i < c.trays; ++i) {
    ControlRef name = window_->Control(0, 130 + i);
    std::string const shown = StaticText(name);
    SCOPED_TRACE(shown);
    CFRef<CFStringRef> const text = Str(shown);
    Point const size = LabelTextSize(name, text.get());
    EXPECT_LE(size.v, LabelLineHeight(name));
    Rect bounds{};
    GetControlBounds(name, &bounds);
    if (textBottom >= 0) {
      EXPECT_GE(bounds.top - textBottom, kRoomBetweenNames);
    }
    textBottom = bounds.top + size.v;
  }
}

// The "Paper Trays" header stands over the bars, where the bin-paper layout moves them too.
TEST_P(TrayLayoutTest, TheTrayHeaderStandsOverTheBars) {
  TrayLayoutCase const& c = GetParam();
  DrawnTrays drawn;
  ASSERT_TRUE(DrawCase(c, &drawn));
  ASSERT_EQ(drawn.bars.size(), static_cast<std::size_t>(c.trays));
  Rect const header = Bounds('StaT', 1000);
  int const middle = (header.left + header.right) / 2;
  for (Rect const& bar : drawn.bars) {
    EXPECT_GE(middle, bar.left);
    EXPECT_LE(middle, bar.right);
  }
  EXPECT_EQ(StaticText(window_->Control('StaT', 1000)), "Paper Trays");
}

// Every text the pane shows lies inside the pane and inside its own label, wrapped as the label wraps it.
TEST_P(TrayLayoutTest, EveryShownTextFitsItsLabelInsideThePane) {
  TrayLayoutCase const& c = GetParam();
  UI_PrinterInfo* view = MakeView(c.ppd);
  ASSERT_NE(view, nullptr);
  Draw(view, c.host);
  Rect pane{};
  GetControlBounds(window_->userPane(), &pane);
  std::vector<ControlRef> const texts = VisibleTextsIn(window_->userPane());
  ASSERT_GT(texts.size(), static_cast<std::size_t>(2 * c.trays));
  for (ControlRef text : texts) {
    std::string const shown = StaticText(text);
    SCOPED_TRACE(shown);
    Rect bounds{};
    GetControlBounds(text, &bounds);
    EXPECT_TRUE(Inside(bounds, pane));
    CFRef<CFStringRef> const string = Str(shown);
    Point const size = LabelTextSize(text, string.get());
    EXPECT_LE(size.h, bounds.right - bounds.left);
    EXPECT_LE(size.v, std::max<int>(bounds.bottom - bounds.top, LabelLineHeight(text)));
  }
}

// Ten compact tray rows are taller than the 200 points the pane reports: only the tray rows that do not
// fit, their labels and the erasing of the areas they are drawn in reach beyond it, and no further than
// those rows. Headers, toner, status and the address panel, and the rows of four trays, lie within it.
// The status area reaches as far as the pane shows anything: to the last row, or to its status line.
TEST_P(TrayLayoutTest, OnlyTheLowerTrayRowsReachBeyondTheReportedSize) {
  TrayLayoutCase const& c = GetParam();
  DrawnTrays drawn;
  ASSERT_TRUE(DrawCase(c, &drawn));
  std::vector<QDRecordedOp> const& ops = drawn.ops;
  std::vector<Rect> const& bars = drawn.bars;
  std::vector<QDRecordedOp> const& strips = drawn.strips;
  ASSERT_EQ(strips.size(), static_cast<std::size_t>(c.trays));
  ASSERT_GE(bars.size(), 2u);
  // The last row ends halfway into the gap below its number strip.
  int const rowsEnd = strips.back().rect.bottom + (bars[1].top - strips[0].rect.bottom) / 2;
  Rect const trays = Bounds('TraY', 1000);
  Rect const statusArea = Bounds('UseR', 1000);
  EXPECT_EQ(statusArea.bottom, std::max<int>(rowsEnd, PaneWindow::kReportedPane.bottom));
  for (QDRecordedOp const& op : ops) {
    Rect const drawn = DrawnBounds(op);
    if (Inside(drawn, PaneWindow::kReportedPane)) continue;
    SCOPED_TRACE(::testing::Message() << "drawn at " << drawn.top << ", " << drawn.left << " to " << drawn.bottom
                                      << ", " << drawn.right << (op.kind == QDOpKind::EraseRect ? " (erase)" : ""));
    EXPECT_GT(c.trays, 4);
    EXPECT_LE(drawn.bottom, rowsEnd);
    // The first bin-paper drawing erases the tray area where the NIB placed it, then moves it.
    EXPECT_TRUE(Inside(drawn, op.kind == QDOpKind::EraseRect ? statusArea : trays));
  }
  std::vector<ControlRef> controls = VisibleTextsIn(window_->userPane());
  for (OSType signature : {'cUpd', 'conf'})
    controls.push_back(window_->Control(signature, signature == 'conf' ? 10 : 1000));
  for (ControlRef control : controls) {
    ASSERT_NE(control, nullptr);
    Rect bounds{};
    GetControlBounds(control, &bounds);
    if (Inside(bounds, PaneWindow::kReportedPane)) continue;
    ControlID id{};
    GetControlID(control, &id);
    SCOPED_TRACE(::testing::Message() << "control " << id.id);
    EXPECT_GT(c.trays, 4);
    EXPECT_EQ(id.signature, 0u);
    EXPECT_TRUE((id.id >= 130 && id.id < 140) || (id.id >= 150 && id.id < 160));
  }
}

INSTANTIATE_TEST_SUITE_P(
    TraysAndBinPaper, TrayLayoutTest,
    ::testing::Values(TrayLayoutCase{"FourTrays", "four.example", "served.ppd", 4},
                      TrayLayoutCase{"FourTraysBinPaper", "four.example", "consumables.ppd", 4},
                      TrayLayoutCase{"EightTrays", "alarm.example", "served.ppd", 8},
                      TrayLayoutCase{"EightTraysBinPaper", "alarm.example", "consumables.ppd", 8},
                      TrayLayoutCase{"TenTrays", "ten.example", "served.ppd", 10},
                      TrayLayoutCase{"TenTraysBinPaper", "ten.example", "consumables.ppd", 10},
                      TrayLayoutCase{"FourLongNames", "longfour.example", "served.ppd", 4},
                      TrayLayoutCase{"FourLongNamesBinPaper", "longfour.example", "consumables.ppd", 4},
                      TrayLayoutCase{"EightLongNames", "longeight.example", "served.ppd", 8},
                      TrayLayoutCase{"EightLongNamesBinPaper", "longeight.example", "consumables.ppd", 8},
                      TrayLayoutCase{"TenLongNames", "longten.example", "served.ppd", 10},
                      TrayLayoutCase{"TenLongNamesBinPaper", "longten.example", "consumables.ppd", 10}),
    [](::testing::TestParamInfo<TrayLayoutCase> const& info) { return info.param.name; });

// A refresh that finds fewer trays than the one before (or none, or no server): nothing of the rows it no
// longer uses stays drawn, their labels are hidden, and the status area is as high as the new rows.
struct FewerTraysCase {
  char const* name;
  char const* ppd;
  char const* before;
  char const* after;
  int trays;
};

void PrintTo(FewerTraysCase const& c, std::ostream* out) { *out << c.name; }

class FewerTraysTest : public StatusViewTest, public ::testing::WithParamInterface<FewerTraysCase> {};

TEST_P(FewerTraysTest, NothingOfTheLongerRowsStaysDrawn) {
  FewerTraysCase const& c = GetParam();
  UI_PrinterInfo* view = MakeView(c.ppd);
  ASSERT_NE(view, nullptr);
  CGrafPtr port = GetWindowPort(window_->window());
  std::vector<QDRecordedOp> const first = Draw(view, c.before);
  int const before = status_.trayCount;
  ASSERT_GT(before, c.trays);
  ASSERT_EQ(Frames(first, 70).size(), static_cast<std::size_t>(before));
  Rect const longer = Bounds('UseR', 1000);
  ASSERT_GT(longer.bottom, PaneWindow::kReportedPane.bottom);

  Refresh(view, c.after);
  ASSERT_EQ(status_.trayCount, c.trays);
  std::vector<QDRecordedOp> const ops = QDGetRecording(port);
  for (QDRecordedOp const& op : LeftDrawn(ops, first.size())) {
    Rect const drawn = DrawnBounds(op);
    ADD_FAILURE() << "still drawn at " << drawn.top << ", " << drawn.left << " to " << drawn.bottom << ", "
                  << drawn.right << " (kind " << static_cast<int>(op.kind) << ")";
  }
  for (int i = 0; i < PrinterStatus::kMaxTrays; ++i) {
    SCOPED_TRACE(::testing::Message() << "row " << i);
    EXPECT_EQ(IsControlVisible(window_->Control(0, 130 + i)), i < c.trays);
    EXPECT_EQ(IsControlVisible(window_->Control(0, 150 + i)), i < c.trays);
  }
  // Rows that fit the pane leave the status area ending with its status line again.
  int shownEnd = PaneWindow::kReportedPane.bottom;
  if (c.trays > 4) {
    std::vector<QDRecordedOp> const second(ops.begin() + static_cast<std::ptrdiff_t>(first.size()), ops.end());
    std::vector<QDRecordedOp> const strips = Strips(second);
    std::vector<Rect> const bars = Frames(second, 70);
    ASSERT_EQ(strips.size(), static_cast<std::size_t>(c.trays));
    shownEnd = strips.back().rect.bottom + (bars[1].top - strips[0].rect.bottom) / 2;
  }
  EXPECT_EQ(Bounds('UseR', 1000).bottom, shownEnd);
  EXPECT_LT(shownEnd, longer.bottom);
}

// A label's font and color as the pane set them.
struct LabelLook {
  SInt16 flags;
  SInt16 font;
  SInt16 size;
  SInt16 just;
  bool black;
  bool operator==(LabelLook const& other) const {
    return flags == other.flags && font == other.font && size == other.size && just == other.just &&
           black == other.black;
  }
};

void PrintTo(LabelLook const& look, std::ostream* out) {
  *out << "flags " << look.flags << ", font " << look.font << ", size " << look.size << ", just " << look.just
       << (look.black ? ", black" : "");
}

// After the longer rows, the labels look as the new server's own do when it is shown first: the compact rows'
// smaller font (or a colorant's black text) does not stay.
TEST_P(FewerTraysTest, TheLabelsLookAsWhenTheServerIsShownFirst) {
  FewerTraysCase const& c = GetParam();
  UI_PrinterInfo* view = MakeView(c.ppd);
  ASSERT_NE(view, nullptr);
  std::vector<SInt32> labels;
  for (int i = 0; i < PrinterStatus::kMaxTrays; ++i) labels.insert(labels.end(), {130 + i, 150 + i});
  for (int k = 0; k < PrinterStatus::kMaxToners; ++k) labels.insert(labels.end(), {200 + k, 500 + k});
  auto looks = [&] {
    std::vector<std::pair<SInt32, LabelLook>> shown;
    for (SInt32 id : labels) {
      ControlRef label = window_->Control(0, id);
      if (!IsControlVisible(label)) continue;
      ControlFontStyleRec record{};
      GetControlData(label, kControlEntireControl, kControlFontStyleTag, sizeof(record), &record, nullptr);
      // A value whose flag is off is not used.
      auto used = [&](SInt16 mask, SInt16 value) { return (record.flags & mask) != 0 ? value : SInt16(0); };
      shown.emplace_back(
          id, LabelLook{record.flags, used(kControlUseFontMask, record.font), used(kControlUseSizeMask, record.size),
                        used(kControlUseJustMask, record.just), DrawnBlack(label)});
    }
    return shown;
  };
  Draw(view, c.after);
  std::vector<std::pair<SInt32, LabelLook>> const first = looks();
  Draw(view, c.before);
  Refresh(view, c.after);
  std::vector<std::pair<SInt32, LabelLook>> const after = looks();
  ASSERT_EQ(after.size(), first.size());
  for (std::size_t n = 0; n < after.size(); ++n) {
    SCOPED_TRACE(::testing::Message() << "label " << after[n].first);
    EXPECT_EQ(after[n].first, first[n].first);
    EXPECT_EQ(after[n].second, first[n].second);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MoreThenFewer, FewerTraysTest,
    ::testing::Values(
        FewerTraysCase{"TenThenFour", "served.ppd", "ten.example", "four.example", 4},
        FewerTraysCase{"TenLongNamesThenFourBinPaper", "consumables.ppd", "longten.example", "four.example", 4},
        FewerTraysCase{"TenThenEight", "served.ppd", "ten.example", "alarm.example", 8},
        FewerTraysCase{"EightThenThree", "served.ppd", "alarm.example", "plain.example", 3},
        FewerTraysCase{"TenThenNoServer", "served.ppd", "ten.example", "nowhere.example", 0},
        FewerTraysCase{"EightThenNoServerBinPaper", "consumables.ppd", "longeight.example", "nowhere.example", 0}),
    [](::testing::TestParamInfo<FewerTraysCase> const& info) { return info.param.name; });

}  // namespace
