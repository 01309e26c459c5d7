// The expert window as the user sees it: its picture (the recorded drawing replayed, the controls over it) and
// its shown controls. No two shown controls overlap and no line runs through one; every arrowhead and every
// highlighted line is drawn whole; every highlighted line joins a highlighted line or a control at each end;
// no text is wider than its control. In PPD mode with every expert option, and in two-way mode on the servers.
#include <gtest/gtest.h>

#include <ApplicationServices/QDRecording.h>
#include <Carbon/Carbon.h>
#include <Carbon/WindowRaster.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ControlUtils.h"
#include "RulesTestSupport.h"
#include "ShownText.h"

namespace {

// A server that names its settings and options in words.
constexpr char kWordedServer[] = "10.20.30.49";
// The print server of the pane's two-way fixture: two expert settings, no output profile.
constexpr char kPaneColorServer[] = "color.example";
// A server without CMYK simulation or its method, but with RGB separation and spot colors.
constexpr char kNoSimulationServer[] = "nosim.example";
// A server that names its settings, options and device links in German, longer than their places.
constexpr char kGermanServer[] = "german.example";
// A server whose RGB separation is by default a third option, which neither radio button stands for.
constexpr char kThirdSeparationServer[] = "thirdsep.example";

// What the window shows and where it was opened.
struct View {
  char const* name;
  enum Source {
    kEveryOptionPPD,
    kRulesPPD,
    kRulesOptions,
    kMediaDefinedProfiles,
    kOverprintSwitchOnly,
    kTwoWayReordered,
    kTwoWayRichBlack,
    kTwoWayWorded,
    kTwoWayColor,
    kTwoWayNoSimulation,
    kNoSimulationPPD,
    kGermanPPD,
    kTwoWayGerman,
    kTwoWayThirdSeparation,
    kCapitalNonePPD
  } source;
  // Items chosen after opening, as (item index, option keyword).
  std::vector<std::pair<int, char const*>> choices;
  // Buttons pressed after the choices, by their commands.
  std::vector<UInt32> commands = {};
  // Option names longer than any popup: a popup shows its option's beginning with an ellipsis, as the platform's
  // popups do.
  bool longNames = false;
};

View const kViews[] = {
    {"EveryOption", View::kEveryOptionPPD, {}},
    {"EveryOptionSeparationSimulation", View::kEveryOptionPPD, {{5, "SEPSIM"}}},
    {"EveryOptionSourceNoneSeparationOutput", View::kEveryOptionPPD, {{1, "NONE"}, {5, "SEPOUT"}}},
    {"EveryOptionSpotOffOverprintOn", View::kEveryOptionPPD, {{7, "Off"}, {12, "TEXTONLY"}, {10, "ON"}}},
    {"EveryOptionRichBlack", View::kEveryOptionPPD, {{8, "BLACKRICHON"}}},
    // The RGB source's none path comes and goes again: nothing of it stays behind.
    {"EveryOptionSourceNoneThenSRGB", View::kEveryOptionPPD, {{1, "NONE"}, {1, "SRGB"}}},
    {"EveryOptionSourceNoneThenOther", View::kEveryOptionPPD, {{1, "NONE"}, {1, "OTHER"}}},
    {"EveryOptionSourceNoneThenDefaults", View::kEveryOptionPPD, {{1, "NONE"}}, {'rvrt'}},
    // Spot matching off erases the detour's place when it goes; the CMYK arrow it covered stays whole.
    {"EveryOptionSpotOffAndOnAgain", View::kEveryOptionPPD, {{7, "Off"}, {7, "On"}}},
    // Black overprint by its on/off option alone: the path reaches down to it.
    {"OverprintSwitchOnly", View::kOverprintSwitchOnly, {}},
    {"RulesPPD", View::kRulesPPD, {}},
    // The output profile's first options are media-defined: a radio group chooses them, the popup the others.
    {"MediaDefinedProfiles", View::kMediaDefinedProfiles, {}},
    // No rendering style: the RGB path runs from the source straight to where it parts.
    {"NoRenderingStyleSeparationSimulation", View::kRulesOptions, {{5, "SEPSIM"}}},
    {"NoRenderingStyleSourceNoneSeparationSimulation", View::kRulesOptions, {{1, "NONE"}, {5, "SEPSIM"}}},
    {"TwoWayReordered", View::kTwoWayReordered, {}},
    {"TwoWayReorderedSeparationSimulation", View::kTwoWayReordered, {{5, "SEPSIM"}}},
    {"TwoWayReorderedSpotOffQuick", View::kTwoWayReordered, {{7, "OFF"}, {6, "FAST"}}},
    // Rich black forces black overprint off: its style's radio buttons are dimmed, and the title over them.
    {"TwoWayRichBlack", View::kTwoWayRichBlack, {}},
    // Update fills the shown window again: black overprint's line still starts beside its popup.
    {"TwoWayReorderedUpdated", View::kTwoWayReordered, {{7, "OFF"}}, {UI_ExpertColor::kUpdateCommand}},
    // Names in words, longer than the keywords: the method's buttons wrap, black overprint only by its switch.
    {"TwoWayWorded", View::kTwoWayWorded, {}},
    {"TwoWayWordedOutputQuick", View::kTwoWayWorded, {{5, "SEPOUT"}, {6, "FAST"}, {9, "TEXTGRAPHICS"}}},
    {"TwoWayColorServer", View::kTwoWayColor, {}},
    // Without a CMYK simulation the CMYK path runs through its place, and what flows into it reaches the output.
    {"TwoWayNoSimulation", View::kTwoWayNoSimulation, {}},
    {"TwoWayNoSimulationSeparationSimulationSpotOff", View::kTwoWayNoSimulation, {{5, "SEPSIM"}, {7, "OFF"}}},
    {"NoSimulationWithMethod", View::kNoSimulationPPD, {}},
    {"NoSimulationWithMethodSeparationSimulationSpotOff", View::kNoSimulationPPD, {{5, "SEPSIM"}, {7, "OFF"}}},
    // Titles, options, captions and radio buttons in German, longer than their places: each ends before what
    // stands on its right, cut with an ellipsis.
    {"German", View::kGermanPPD, {}, {}, true},
    {"GermanSourceNone", View::kGermanPPD, {{1, "NONE"}}, {}, true},
    {"TwoWayGerman", View::kTwoWayGerman, {}, {}, true},
    {"TwoWayGermanSeparationSimulationQuick", View::kTwoWayGerman, {{5, "SEPSIM"}, {6, "FAST"}}, {}, true},
    {"TwoWayGermanDeviceLinks", View::kTwoWayGerman, {{4, "PROOF"}}, {}, true},
    // No radio button selected: the option that prints takes both RGB paths, however the group got there.
    {"TwoWayThirdSeparation", View::kTwoWayThirdSeparation, {}},
    {"TwoWayThirdSeparationAfterSimulationAndDefaults", View::kTwoWayThirdSeparation, {{5, "SEPSIM"}}, {'rvrt'}},
    {"TwoWayThirdSeparationAfterOutputAndDefaults", View::kTwoWayThirdSeparation, {{5, "SEPOUT"}}, {'rvrt'}},
    // CMYK simulation, its method and the output profile alone: nothing stands for an RGB or black option.
    {"CapitalNone", View::kCapitalNonePPD, {}},
    {"CapitalNoneSimulationNone", View::kCapitalNonePPD, {{3, "NONE"}}},
    {"CapitalNoneSimulationNoneThenDefaults", View::kCapitalNonePPD, {{3, "NONE"}}, {'rvrt'}},
};

void PrintTo(View const& view, std::ostream* out) { *out << view.name; }

// One painted shape of a line pane.
struct Shape : PaintedShape {
  SInt32 pane = 0;
  bool highlighted() const { return brush == kPenOn; }
};

std::string Text(Rect const& r) {
  return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
         std::to_string(r.right);
}

OSType KindOf(ControlRef control) {
  ControlKind kind = {0, 0};
  GetControlKind(control, &kind);
  return kind.kind;
}

bool Intersect(Rect const& a, Rect const& b) {
  Rect overlap;
  return SectRect(&a, &b, &overlap);
}

Rect Grown(Rect r, short by) {
  InsetRect(&r, static_cast<short>(-by), static_cast<short>(-by));
  return r;
}

double DistanceToSegment(double x, double y, Point a, Point b) {
  const double dx = b.h - a.h, dy = b.v - a.v;
  const double length = dx * dx + dy * dy;
  double t = length == 0 ? 0 : ((x - a.h) * dx + (y - a.v) * dy) / length;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(x - (a.h + t * dx), y - (a.v + t * dy));
}

bool InsidePolygon(double x, double y, std::vector<Point> const& p) {
  bool inside = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].v > y) != (p[j].v > y) && x < (p[j].h - p[i].h) * (y - p[i].v) / double(p[j].v - p[i].v) + p[i].h)
      inside = !inside;
  }
  return inside;
}

// The pixels a shape surely covers: a rectangle's all, a polygon's those a point or more inside its edges.
std::vector<Point> CoveredPixels(Shape const& shape) {
  std::vector<Point> pixels;
  Rect const& b = shape.bounds;
  for (short v = b.top; v < b.bottom; ++v)
    for (short h = b.left; h < b.right; ++h) {
      if (!shape.polygon.empty()) {
        const double x = h + 0.5, y = v + 0.5;
        if (!InsidePolygon(x, y, shape.polygon)) continue;
        bool deep = true;
        for (size_t i = 0; i + 1 < shape.polygon.size() && deep; ++i)
          deep = DistanceToSegment(x, y, shape.polygon[i], shape.polygon[i + 1]) >= 1.0;
        if (!deep) continue;
      }
      pixels.push_back(Point{v, h});
    }
  return pixels;
}

// The UTF-8 text of a control: a static text's string, another control's title.
std::string ShownText(ControlRef control) {
  if (KindOf(control) == kControlKindStaticText) return StaticText(control);
  CFStringRef text = nullptr;
  CopyControlTitleAsCFString(control, &text);
  char buffer[1024] = "";
  if (text != nullptr) {
    CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(text);
  }
  return buffer;
}

class ExpertWindowPictureTest : public RulesTest, public testing::WithParamInterface<View> {
 protected:
  void Open(View const& view) {
    UseColorServers(NUV_FIXTURES_DIR "/huevanta_rules/reordered-server.plist:" NUV_FIXTURES_DIR
                                     "/huevanta_pane/color-server.plist:" NUV_FIXTURES_DIR
                                     "/huevanta_rules/layout-servers.plist");
    switch (view.source) {
      case View::kEveryOptionPPD:
        OpenPPD(ParseColorPPD(NUV_FIXTURES_DIR "/huevanta_rules/EveryOption.ppd", "NUVHV1.PPD"));
        break;
      case View::kRulesPPD:
        OpenPPD(ParseColorPPD(NUV_FIXTURES_DIR "/huevanta_rules/Rules.ppd", "NUVHV1.PPD"));
        break;
      case View::kRulesOptions:
        OpenPPD(RulesPPD("", PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}})));
        break;
      case View::kMediaDefinedProfiles:
        OpenPPD(
            RulesPPD("", PickOne("*NVOutProfile", "PRESS",
                                 {{"NVOutProfileDEF", "d"}, {"DEFAULT_MEDIA", "m"}, {"PRESS", "p"}, {"PROOF", "f"}})));
        break;
      case View::kOverprintSwitchOnly:
        OpenPPD(RulesPPD(PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"ADOBE", "a"}}) +
                         PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}}) +
                         PickOne("*NVPureBlack", "OFF", {{"OFF", "0"}, {"BLACKRICHON", "r"}}) +
                         PickOne("*NVBlkOverprint", "ON", {{"OFF", "0"}, {"ON", "1"}}) +
                         PickOne("*NVBlkOvpStyle", "TEXTONLY", {{"TEXTONLY", "t"}, {"TEXTGRAPHICS", "g"}})));
        break;
      case View::kTwoWayReordered:
        OpenTwoWay(RulesPPD(), kReorderedServer);
        break;
      case View::kTwoWayRichBlack:
        OpenTwoWay(RulesPPD(), kRichBlackServer);
        break;
      case View::kTwoWayWorded:
        OpenTwoWay(RulesPPD(), kWordedServer);
        break;
      case View::kTwoWayColor:
        OpenTwoWay(RulesPPD(), kPaneColorServer);
        break;
      case View::kTwoWayNoSimulation:
        OpenTwoWay(RulesPPD(), kNoSimulationServer);
        break;
      case View::kGermanPPD:
        OpenPPD(ParseColorPPD(NUV_FIXTURES_DIR "/huevanta_rules/German.ppd", "NUVHV1.PPD"));
        break;
      case View::kTwoWayGerman:
        OpenTwoWay(ParseColorPPD(NUV_FIXTURES_DIR "/huevanta_rules/German.ppd", "NUVHV1.PPD"), kGermanServer);
        break;
      case View::kCapitalNonePPD:
        OpenPPD(ParseColorPPD(NUV_FIXTURES_DIR "/huevanta_rules/CapitalNone.ppd", "NUVHV1.PPD"));
        break;
      case View::kTwoWayThirdSeparation:
        OpenTwoWay(RulesPPD(), kThirdSeparationServer);
        break;
      case View::kNoSimulationPPD:
        OpenPPD(RulesPPD(PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"ADOBE", "a"}}) +
                         PickOne("*NVRGBSep", "SEPOUT", {{"SEPOUT", "o"}, {"SEPSIM", "s"}}) +
                         PickOne("*NVSimSpeed", "S4X4", {{"FAST", "f"}, {"S4X4", "x"}}) +
                         PickOne("*NVSpotColors", "ON", {{"ON", "1"}, {"OFF", "0"}}) +
                         PickOne("*NVPureBlack", "OFF", {{"OFF", "0"}, {"BLACKRICHON", "r"}}) +
                         PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}})));
        break;
    }
    for (auto const& [item, keyword] : view.choices) Choose(item, keyword);
    for (UInt32 command : view.commands) {
      if (command != UI_ExpertColor::kUpdateCommand) {
        Command(command);
        continue;
      }
      // The server's settings read again arrive, and Update sets the window to their defaults.
      ASSERT_EQ(mDialog->setExpertColorFeatures(mFeatures.get()), 0UL);
      mDialog->setExpertColorDefaults();
    }
  }

  std::vector<ControlRef> Shown() { return VisibleControls(mDialog->getWindow()); }

  // What the user reads or clicks: popups, check boxes, radio buttons, buttons and texts that say something.
  std::vector<ControlRef> Solid() {
    std::vector<ControlRef> solid;
    for (ControlRef control : Shown()) {
      const OSType kind = KindOf(control);
      const bool says = kind == kControlKindStaticText && ControlUtils::MeasureControlText(control, nullptr) > 0;
      if (says || kind == kControlKindPopupButton || kind == kControlKindCheckBox || kind == kControlKindRadioButton ||
          kind == kControlKindPushButton)
        solid.push_back(control);
    }
    return solid;
  }

  // Where a line of the diagram may start or end: the row and output labels, popups, check boxes, radio buttons.
  std::vector<Rect> PathEnds() {
    std::vector<Rect> ends;
    for (ControlRef control : Shown()) {
      ControlID id = {0, 0};
      GetControlID(control, &id);
      const OSType kind = KindOf(control);
      const bool label = id.signature == 'HVNT' && id.id >= 501 && id.id <= 505;
      if (label || kind == kControlKindPopupButton || kind == kControlKindCheckBox || kind == kControlKindRadioButton) {
        Rect r;
        GetControlBounds(control, &r);
        ends.push_back(r);
      }
    }
    return ends;
  }

  // The shapes each shown line pane paints, drawn pane by pane on the window.
  std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    for (SInt32 n = 1; n <= 25; ++n) {
      ControlRef pane = Control('Line', n);
      if (pane == nullptr || !IsControlVisible(pane)) continue;
      for (PaintedShape const& painted : PaintedShapes(DrawLine(n))) {
        Shape shape;
        static_cast<PaintedShape&>(shape) = painted;
        shape.pane = n;
        shapes.push_back(shape);
      }
    }
    return shapes;
  }

  // Every arrowhead (whatever its pen) and every highlighted line shows in the picture in its own color; a dimmed
  // line may pass under another.
  static void ExpectDrawnWhole(cairo_surface_t* picture, std::vector<Shape> const& shapes, char const* when) {
    SCOPED_TRACE(when);
    ASSERT_NE(picture, nullptr);
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    for (Shape const& shape : shapes) {
      if (shape.polygon.empty() && !shape.highlighted()) continue;
      int wrong = 0;
      Point first = {0, 0};
      for (Point p : CoveredPixels(shape)) {
        if (p.h < 0 || p.v < 0 || p.h >= width || p.v >= height) continue;
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + p.v * stride)[p.h];
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        if (std::abs(r - (shape.color.red >> 8)) > 2 || std::abs(g - (shape.color.green >> 8)) > 2 ||
            std::abs(b - (shape.color.blue >> 8)) > 2) {
          if (wrong++ == 0) first = p;
        }
      }
      EXPECT_EQ(wrong, 0) << "line " << shape.pane << (shape.polygon.empty() ? " line " : " arrow ")
                          << Text(shape.bounds) << ": " << wrong << " pixels not drawn, first at " << first.h << ","
                          << first.v;
    }
  }
};

// Where two pictures of the same size differ: how many pixels, and the box around them.
std::string PictureDifference(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
  if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b)) return "other sizes";
  int count = 0;
  Rect box = {0, 0, 0, 0};
  for (int v = 0; v < height; ++v) {
    auto const* rowA =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + v * cairo_image_surface_get_stride(a));
    auto const* rowB =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + v * cairo_image_surface_get_stride(b));
    for (int h = 0; h < width; ++h) {
      if (rowA[h] == rowB[h]) continue;
      Rect const pixel = {static_cast<short>(v), static_cast<short>(h), static_cast<short>(v + 1),
                          static_cast<short>(h + 1)};
      if (count++ == 0)
        box = pixel;
      else
        UnionRect(&box, &pixel, &box);
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ within " + Text(box);
}

TEST_P(ExpertWindowPictureTest, LooksAsAFreshlyOpenedDialogInTheSameState) {
  Open(GetParam());
  cairo_surface_t* changed = RasterizeWindow(mDialog->getWindow());
  ASSERT_NE(changed, nullptr);
  // OK keeps every item as it is; the dialog shown again is drawn afresh from them.
  Command('ok  ');
  mDialog->show();
  ASSERT_NE(mDialog->getWindow(), nullptr);
  cairo_surface_t* fresh = RasterizeWindow(mDialog->getWindow());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(PictureDifference(changed, fresh), "");
  cairo_surface_destroy(changed);
  cairo_surface_destroy(fresh);
}

TEST_P(ExpertWindowPictureTest, ShownControlsAndLinesNeverOverlap) {
  Open(GetParam());
  std::vector<ControlRef> const solid = Solid();
  for (size_t i = 0; i < solid.size(); ++i)
    for (size_t j = i + 1; j < solid.size(); ++j) {
      Rect a, b;
      GetControlBounds(solid[i], &a);
      GetControlBounds(solid[j], &b);
      // A radio button lies inside its group; groups are not among the solid controls.
      EXPECT_FALSE(Intersect(a, b)) << ControlName(solid[i]) << " " << Text(a) << " and " << ControlName(solid[j])
                                    << " " << Text(b);
    }
  for (Shape const& shape : Shapes())
    for (ControlRef control : solid) {
      Rect c;
      GetControlBounds(control, &c);
      EXPECT_FALSE(Intersect(shape.bounds, c)) << "line " << shape.pane << " " << Text(shape.bounds) << " runs into "
                                               << ControlName(control) << " " << Text(c);
    }
}

TEST_P(ExpertWindowPictureTest, ArrowheadsAndHighlightedLinesAreDrawnWhole) {
  Open(GetParam());
  WindowRef window = mDialog->getWindow();
  // As the rules' redraws left it...
  cairo_surface_t* redrawn = RasterizeWindow(window);
  std::vector<Shape> const shapes = Shapes();
  ASSERT_FALSE(shapes.empty());
  // ... and as the window's own update draws it afresh, every pane in turn.
  QDClearRecording(GetWindowPort(window));
  DrawWindowContent(window);
  cairo_surface_t* updated = RasterizeWindow(window);
  ExpectDrawnWhole(redrawn, shapes, "after the rules' redraws");
  ExpectDrawnWhole(updated, shapes, "after an update");
  if (redrawn != nullptr) cairo_surface_destroy(redrawn);
  if (updated != nullptr) cairo_surface_destroy(updated);
}

TEST_P(ExpertWindowPictureTest, EveryHighlightedLineJoinsAHighlightedLineOrAControlAtEachEnd) {
  Open(GetParam());
  std::vector<Shape> const shapes = Shapes();
  std::vector<Rect> const controls = PathEnds();
  // Lines stop 4 to 6 points short of a control; they meet each other edge to edge.
  constexpr short kToControl = 8;
  for (size_t i = 0; i < shapes.size(); ++i) {
    Shape const& s = shapes[i];
    if (!s.highlighted()) continue;
    Rect const& b = s.bounds;
    // The two ends: a line's short sides; an arrow's tail and tip.
    std::vector<std::pair<Rect, char const*>> ends;
    const char direction = s.direction != 0 ? s.direction : (b.right - b.left >= b.bottom - b.top ? 'r' : 'd');
    switch (direction) {
      case 'r':
        ends = {{Rect{b.top, b.left, b.bottom, static_cast<short>(b.left + 1)}, "left end"},
                {Rect{b.top, static_cast<short>(b.right - 1), b.bottom, b.right}, "right end"}};
        break;
      case 'd':
        ends = {{Rect{b.top, b.left, static_cast<short>(b.top + 1), b.right}, "top end"},
                {Rect{static_cast<short>(b.bottom - 1), b.left, b.bottom, b.right}, "bottom end"}};
        break;
      default:
        ends = {{Rect{static_cast<short>(b.bottom - 1), b.left, b.bottom, b.right}, "bottom end"},
                {Rect{b.top, b.left, static_cast<short>(b.top + 1), b.right}, "top end"}};
        break;
    }
    if (s.direction != 0) {
      // An arrow's shaft is 5 points across the middle of its 15: its tail joins what its shaft meets.
      Rect& tail = ends[0].first;
      if (direction == 'r')
        InsetRect(&tail, 0, 5);
      else
        InsetRect(&tail, 5, 0);
    }
    for (auto const& [end, name] : ends) {
      bool joined = false;
      for (size_t j = 0; j < shapes.size() && !joined; ++j)
        joined = j != i && shapes[j].highlighted() && Intersect(Grown(end, 1), shapes[j].bounds);
      for (Rect const& c : controls) joined = joined || Intersect(Grown(end, kToControl), c);
      EXPECT_TRUE(joined) << "line " << s.pane << (s.direction != 0 ? " arrow " : " line ") << Text(b) << ": its "
                          << name << " joins nothing highlighted";
    }
  }
}

TEST_P(ExpertWindowPictureTest, LinesEndFlushWhereTheyTurnIntoAnArrow) {
  Open(GetParam());
  std::vector<Shape> const shapes = Shapes();
  for (Shape const& arrow : shapes) {
    if (arrow.direction == 0) continue;
    // The arrow's shaft: 5 points across the middle of its 15.
    Rect shaft = arrow.bounds;
    const bool vertical = arrow.direction != 'r';
    if (vertical)
      InsetRect(&shaft, 5, 0);
    else
      InsetRect(&shaft, 0, 5);
    for (Shape const& line : shapes) {
      if (!line.polygon.empty() || !Intersect(line.bounds, shaft)) continue;
      Rect const& l = line.bounds;
      // A line across the shaft would stand out on its far side: the corner is a T, not an L.
      const bool across =
          vertical ? l.left < shaft.left && l.right > shaft.right : l.top < shaft.top && l.bottom > shaft.bottom;
      EXPECT_FALSE(across) << "line " << line.pane << " " << Text(l) << " runs across the shaft of line " << arrow.pane
                           << "'s arrow " << Text(arrow.bounds);
    }
  }
}

TEST_P(ExpertWindowPictureTest, ArrowsReachWhatTheyPointInto) {
  Open(GetParam());
  std::vector<Rect> const targets = PathEnds();
  // An arrow stops 4 points short of what it enters at most, as the ones the NIB lays out beside their popups.
  constexpr short kLongestGap = 4;
  for (Shape const& arrow : Shapes()) {
    if (arrow.direction == 0) continue;
    const short h = arrow.tip.h, v = arrow.tip.v;
    short nearest = SHRT_MAX;
    for (Rect const& t : targets) {
      short gap = SHRT_MAX;
      if (arrow.direction == 'r' && t.top <= v && v < t.bottom && t.left >= h) gap = static_cast<short>(t.left - h);
      if (arrow.direction == 'd' && t.left <= h && h < t.right && t.top >= v) gap = static_cast<short>(t.top - v);
      if (arrow.direction == 'u' && t.left <= h && h < t.right && t.bottom <= v) gap = static_cast<short>(v - t.bottom);
      nearest = std::min(nearest, gap);
    }
    // An arrow into a line (the junctions) is the other test's; one into a control must reach it.
    if (nearest > 3 * kLongestGap) continue;
    EXPECT_LE(nearest, kLongestGap) << "line " << arrow.pane << "'s arrow " << Text(arrow.bounds) << " stops "
                                    << nearest << " points short of what it points into";
  }
}

TEST_P(ExpertWindowPictureTest, TitlesStandOverTheirControlsInOneFontAndNameEachItemOnce) {
  Open(GetParam());
  std::vector<std::string> names;
  for (int i = 1; i <= 18; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    ControlRef control = mDialog->getHuevantaUIControl(i);
    ControlRef title = mDialog->getHuevantaUITitle(i);
    if (control == nullptr || !IsControlVisible(control)) continue;
    // What names the item: its title, or a check box's own text; a two-way radio group, which shows no text of its
    // own, by the static title over it.
    if (title == control && KindOf(control) == kControlKindRadioGroup) title = mDialog->shownTitle(i);
    ASSERT_NE(title, nullptr);
    ControlRef naming = IsControlVisible(title) ? title : control;
    std::string name = ShownText(naming);
    if (!name.empty() && name.back() == ':') name.pop_back();
    // A radio group's own text is never shown: it must have a title that is.
    EXPECT_TRUE(KindOf(naming) != kControlKindRadioGroup && !name.empty()) << ControlName(naming) << " names no item";
    names.push_back(name);
    ControlFontStyleRec style = {};
    GetControlData(naming, kControlEntireControl, kControlFontStyleTag, sizeof style, &style, nullptr);
    EXPECT_TRUE((style.flags & kControlUseSizeMask) != 0 && style.size == 11) << ControlName(naming);
    if (naming == control || KindOf(control) == kControlKindCheckBox) {
      // A check box names itself, as wide as its name beside the box: no title of its own shows.
      EXPECT_TRUE(naming == control) << ControlName(title) << " names " << ControlName(control) << " twice";
      Rect c;
      GetControlBounds(control, &c);
      EXPECT_EQ(c.right - c.left, ControlUtils::MeasureControlText(control, mDialog->getWindow()) + 20)
          << ControlName(control);
      continue;
    }
    // Right above the control's first shown part (a group's first shown button), over it.
    Rect t, c;
    GetControlBounds(title, &t);
    GetControlBounds(control, &c);
    if (KindOf(control) == kControlKindRadioGroup) {
      UInt16 count = 0, shown = 0;
      CountSubControls(control, &count);
      for (UInt16 n = count; n >= 1; --n) {
        ControlRef button = nullptr;
        if (GetIndexedSubControl(control, n, &button) != noErr || !IsControlVisible(button)) continue;
        GetControlBounds(button, &c);
        ++shown;
      }
      // A titled group the user cannot click in stands for nothing.
      EXPECT_GT(shown, 0) << ControlName(control) << " shows no button";
    }
    EXPECT_TRUE(t.bottom <= c.top && c.top - t.bottom <= 4 && t.left < c.right && c.left < t.right)
        << ControlName(title) << " " << Text(t) << " over " << ControlName(control) << " " << Text(c);
  }
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
}

TEST_P(ExpertWindowPictureTest, EveryShownControlStandsForAnOptionOfTheList) {
  Open(GetParam());
  for (ControlRef control : Shown()) {
    ControlID id = {0, 0};
    GetControlID(control, &id);
    const bool itemControl = (id.signature == 'HVNT' || id.signature == 'BIDI') && id.id > 200 && id.id <= 218;
    const bool itemTitle = id.signature == 'HVNT' && id.id > 100 && id.id <= 118;
    int item = itemControl ? id.id - 200 : itemTitle ? id.id - 100 : 0;
    if (id.signature == 'HVNT' && id.id == 2111) item = 11;
    if (id.signature == 'mdpr') item = 4;
    if (item != 0) {
      EXPECT_NE(Item(item), nullptr) << ControlName(control) << " stands for item " << item;
    } else if (id.signature == 'cust') {
      // Custom setup opens the custom RGB dialog on the custom source's gamma and white point.
      EXPECT_EQ(ValueKeyword(1), "OTHER") << ControlName(control);
      EXPECT_TRUE(Item(14) != nullptr || Item(15) != nullptr) << ControlName(control);
    } else if ((id.signature == 'dev1' || id.signature == 'dev2') &&
               ControlUtils::MeasureControlText(control, nullptr) > 0) {
      // A device link caption that says something names the link in use.
      EXPECT_NE(id.signature == 'dev1' ? mDialog->rgbDeviceLinkName() : mDialog->cmykDeviceLinkName(), "")
          << ControlName(control);
    }
  }
}

TEST_P(ExpertWindowPictureTest, EachTitleIsDimmedWithItsControl) {
  Open(GetParam());
  for (int i = 1; i <= 18; ++i) {
    ControlRef control = mDialog->getHuevantaUIControl(i);
    ControlRef title = mDialog->shownTitle(i);
    if (control == nullptr || title == nullptr || !IsControlVisible(control) || !IsControlVisible(title)) continue;
    EXPECT_EQ(IsControlEnabled(title), IsControlEnabled(control)) << "item " << i << ": " << ControlName(title);
  }
}

TEST_P(ExpertWindowPictureTest, EveryTextStaysInTheWindowAndNamesItsItemWholeOrCutWithAnEllipsis) {
  Open(GetParam());
  WindowRef window = mDialog->getWindow();
  Rect content;
  ASSERT_EQ(GetWindowBounds(window, kWindowContentRgn, &content), noErr);
  for (ControlRef control : Shown()) {
    const OSType kind = KindOf(control);
    if (kind != kControlKindStaticText && kind != kControlKindCheckBox && kind != kControlKindRadioButton) continue;
    Rect r;
    GetControlBounds(control, &r);
    EXPECT_TRUE(r.left >= 0 && r.right <= content.right - content.left) << ControlName(control) << " " << Text(r);
  }
  for (int i = 1; i <= 18; ++i) {
    HuevantaItem* item = Item(i);
    ControlRef control = mDialog->getHuevantaUIControl(i);
    if (item == nullptr || control == nullptr || !IsControlVisible(control)) continue;
    ControlRef naming = KindOf(control) == kControlKindCheckBox ? control : mDialog->shownTitle(i);
    if (naming == nullptr || !IsControlVisible(naming)) continue;
    auto name = CFRef<CFStringRef>::Adopt(
        CFStringCreateWithCString(nullptr, item->getFeatureDisplayName(), GetApplicationTextEncoding()));
    ASSERT_TRUE(name);
    char buffer[1024] = "";
    CFStringGetCString(name.get(), buffer, sizeof buffer, kCFStringEncodingUTF8);
    std::string const whole = buffer;
    std::string const shown = ShownText(naming);
    EXPECT_TRUE(ShowsWholeOrCut(shown, whole) || ShowsWholeOrCut(shown, whole + ":"))
        << ControlName(naming) << " shows \"" << shown << "\" for " << whole;
  }
}

TEST_P(ExpertWindowPictureTest, NoTextIsWiderThanItsControl) {
  Open(GetParam());
  WindowRef window = mDialog->getWindow();
  for (ControlRef control : Shown()) {
    Rect r;
    GetControlBounds(control, &r);
    const short width = static_cast<short>(r.right - r.left);
    const short text = ControlUtils::MeasureControlText(control, window);
    switch (KindOf(control)) {
      case kControlKindStaticText:
        EXPECT_LE(text, width) << ControlName(control);
        break;
      case kControlKindCheckBox:
      case kControlKindRadioButton:
        // The mark and its gap come first.
        EXPECT_LE(text + 18, width) << ControlName(control) << " " << Text(r);
        break;
      case kControlKindPopupButton: {
        if (GetParam().longNames) break;
        // Any item the user may choose shows between the popup's left inset and its arrows.
        MenuRef menu = GetControlPopupMenuHandle(control);
        for (UInt16 n = 1; menu != nullptr && n <= CountMenuItems(menu); ++n) {
          CFStringRef item = nullptr;
          if (CopyMenuItemTextAsCFString(menu, n, &item) != noErr || item == nullptr) continue;
          Point size = {0, 0};
          SInt16 baseline = 0;
          GetThemeTextDimensions(item, kThemeSystemFont, kThemeStateActive, false, &size, &baseline);
          CFRelease(item);
          EXPECT_LE(size.h + 28, width) << ControlName(control) << " item " << n;
        }
        break;
      }
      default:
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Views, ExpertWindowPictureTest, testing::ValuesIn(kViews),
                         [](testing::TestParamInfo<View> const& info) { return std::string(info.param.name); });

}  // namespace
