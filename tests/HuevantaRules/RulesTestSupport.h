// Helpers of the feature rule and flow diagram tests: an expert color dialog shown over a PPD-backed or
// server-backed list, its controls, line panes and their recorded drawing.
#pragma once

#include <ApplicationServices/QDRecording.h>
#include <Carbon/Carbon.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpertColorFeatures.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "HuevantaTestSupport.h"
#include "UI_ExpertColor.h"

// The highlight and dimmed pens' theme brushes.
constexpr int16_t kPenOn = kThemeBrushFocusHighlight;
constexpr int16_t kPenOff = kThemeBrushSecondaryHighlightColor;

// One shape a diagram pane painted: a rectangle, or an arrow's polygon with its tip and the way it points.
struct PaintedShape {
  Rect bounds = {0, 0, 0, 0};
  RGBColor color = {0, 0, 0};
  int16_t brush = 0;           // the theme brush it was painted with
  std::vector<Point> polygon;  // empty for a rectangle
  Point tip = {0, 0};
  char direction = 0;  // an arrow's: 'r', 'd' or 'u'
};
// The rectangles and polygons among recorded drawing operations.
std::vector<PaintedShape> PaintedShapes(std::vector<QDRecordedOp> const& ops);
// "SIG id" of a control, for messages.
std::string ControlName(ControlRef control);
// The window's visible controls, sub-controls included, in embedding order.
std::vector<ControlRef> VisibleControls(WindowRef window);
// How many items of a popup's menu are enabled.
int EnabledMenuItems(ControlRef popup);

// The expert options of every rule, in PPD form; `extra` lines follow.
std::unique_ptr<NUVPPD> RulesPPD(std::string const& options = "", std::string const& extra = "");
// The color group's boolean "*NVSeparations", true or false by default, in PPD form.
std::string SeparationsOption(bool on);

// The test server with the rules' settings, device links from sRGB and from SWOP to the proof profile.
inline constexpr char kRulesServer[] = "10.20.30.45";
// A server whose two-way options stand in another order than the radio buttons and check boxes showing them.
inline constexpr char kReorderedServer[] = "10.20.30.46";
// A server whose method has no quick option and a third option without a radio button.
inline constexpr char kNoQuickServer[] = "10.20.30.47";
// The rules server's settings, but pure black (off or rich black) is rich black by default.
inline constexpr char kRichBlackServer[] = "10.20.30.48";

class RulesTest : public ColorServerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows a dialog over a PPD-backed list of the document (makes it only, when `show` is false).
  void OpenPPD(std::unique_ptr<NUVPPD> document, bool show = true);
  // Shows a dialog over the features fetched from a color server (device links on): by default the one with
  // profiles and device links, or the server at `address` (makes it only, when `show` is false).
  void OpenTwoWay(std::unique_ptr<NUVPPD> document, char const* address = nullptr, bool show = true);
  // The window's control with that ID, or null.
  ControlRef Control(OSType signature, SInt32 id);
  // Chooses the option with that keyword in item i's control as the user does: a popup's menu item, the radio
  // button that holds the option, or a check box turned on for "ON" and off for "OFF".
  void Choose(int i, char const* keyword);
  // The item's current option keyword ("" for none).
  std::string ValueKeyword(int i);
  HuevantaItem* Item(int i);
  // Sends a command to the dialog window as its buttons do.
  void Command(UInt32 command);
  // Presses Update as the user does: the parent window answers it as the pane does, reading the server again on
  // the fetch worker, and hands the dialog the features once the read has ended.
  void Update();

  // Line pane n's current bounds; sets them.
  Rect LineBounds(SInt32 n);
  void SetLineBounds(SInt32 n, Rect r);
  // Line pane n's recorded NIB bounds.
  Rect Recorded(short n);
  // Makes line pane n visible.
  void ShowLine(SInt32 n);
  // What drawing line pane n records on the window.
  std::vector<QDRecordedOp> DrawLine(SInt32 n);

  WindowRef mParent = nullptr;
  std::unique_ptr<NUVPPD> mDocument;
  std::unique_ptr<HuevantaPPDItemList> mList;
  std::unique_ptr<ExpertColorFeatures> mFeatures;
  std::unique_ptr<UI_ExpertColor> mDialog;

 private:
  static OSStatus ReadAgain(EventHandlerCallRef call, EventRef event, void* test);
  EventHandlerRef mUpdateHandler = nullptr;
};
