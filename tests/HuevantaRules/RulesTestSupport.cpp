// Helpers of the feature rule and flow diagram tests.
#include "RulesTestSupport.h"

#include <Carbon/ScriptedUser.h>

#include <chrono>
#include <thread>

#include "PDEBundle.h"
#include "VisibleControls.h"

namespace {

// The test server with expert color defaults, profiles and device links.
constexpr char kColorServer[] = "10.20.30.40";

}  // namespace

// Keeps the recording's order and drops whatever is neither a painted rectangle nor a painted
// polygon with points, so callers can index the shapes in the order they were painted. A shape's
// bounds, color and brush come straight from the operation; only an arrow's direction and tip are
// worked out here.
std::vector<PaintedShape> PaintedShapes(std::vector<QDRecordedOp> const& ops) {
  std::vector<PaintedShape> shapes;
  for (QDRecordedOp const& op : ops) {
    if (op.kind != QDOpKind::PaintRect && (op.kind != QDOpKind::PaintPoly || op.points.empty())) continue;
    PaintedShape shape;
    shape.bounds = op.rect;
    shape.color = op.foreColor;
    shape.brush = op.themeBrush;
    if (op.kind == QDOpKind::PaintPoly) {
      shape.polygon = op.points;
      // The shaft's two corners lie on the edge the arrow points away from; its tip alone on the opposite one.
      Rect const& b = shape.bounds;
      int left = 0, top = 0, bottom = 0;
      // The last point is left out of the counts, since a closed outline ends on the corner it
      // began with. Take an arrow through (10,18), (20,18), (20,14), (30,20), (20,26), (20,22),
      // (10,22) and back to (10,18), as h,v: two corners lie on the left edge at 10, which gives
      // 'r' and the tip (30,20). Counting the closing point would make it three and give no
      // direction.
      for (size_t i = 0; i + 1 < op.points.size(); ++i) {
        left += op.points[i].h == b.left ? 1 : 0;
        top += op.points[i].v == b.top ? 1 : 0;
        bottom += op.points[i].v == b.bottom ? 1 : 0;
      }
      // Exactly two corners must lie on an edge. A polygon that fits none of the three cases keeps
      // direction 0, and its tip then stays at (0,0).
      shape.direction = left == 2 ? 'r' : top == 2 ? 'd' : bottom == 2 ? 'u' : 0;
      for (Point p : op.points) {
        if ((shape.direction == 'r' && p.h == b.right) || (shape.direction == 'd' && p.v == b.bottom) ||
            (shape.direction == 'u' && p.v == b.top))
          shape.tip = p;
      }
    }
    shapes.push_back(shape);
  }
  return shapes;
}

std::string ControlName(ControlRef control) {
  ControlID id = {0, 0};
  GetControlID(control, &id);
  char sig[5] = {char(id.signature >> 24), char(id.signature >> 16), char(id.signature >> 8), char(id.signature), 0};
  return std::string(sig) + " " + std::to_string(id.id);
}

std::vector<ControlRef> VisibleControls(WindowRef window) {
  ControlRef root = nullptr;
  std::vector<ControlRef> shown;
  // A window without a root control gives an empty list rather than a failure.
  if (GetRootControl(window, &root) == noErr)
    pdehost::ForEachVisibleControl(root, [&](ControlRef control) { shown.push_back(control); });
  return shown;
}

int EnabledMenuItems(ControlRef popup) {
  MenuRef menu = GetControlPopupMenuHandle(popup);
  int count = 0;
  // Menu items count from 1, and a control without a popup menu counts as 0.
  for (UInt16 n = 1; menu != nullptr && n <= CountMenuItems(menu); ++n)
    if (IsMenuItemEnabled(menu, n)) ++count;
  return count;
}

std::unique_ptr<NUVPPD> RulesPPD(std::string const& options, std::string const& extra) {
  std::string const base = PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"NONE", "n"}, {"OTHER", "o"}}) +
                           PickOne("*NVSimulation", "SWOP", {{"SWOP", "w"}, {"NONE", "n"}, {"MATCHCOPY", "m"}}) +
                           PickOne("*NVRGBSep", "SEPOUT", {{"SEPOUT", "o"}, {"SEPSIM", "s"}}) +
                           PickOne("*NVSimSpeed", "S4X4", {{"FAST", "f"}, {"BETR", "b"}, {"S4X4", "x"}}) +
                           PickOne("*NVSpotColors", "ON", {{"ON", "1"}, {"OFF", "0"}}) +
                           PickOne("*NVPureBlack", "OFF", {{"OFF", "0"}, {"BLACKRICHON", "r"}, {"BLACKNORMAL", "n"}}) +
                           PickOne("*NVBlkOvpStyle", "TEXTONLY", {{"TEXTONLY", "t"}, {"TEXTGRAPHICS", "g"}}) +
                           PickOne("*NVPaperSim", "OFF", {{"OFF", "0"}, {"ON", "1"}, {"SOFT", "2"}}) +
                           PickOne("*NVBlkOvpCtrl", "NVBlkOvpCtrlDEF",
                                   {{"NVBlkOvpCtrlDEF", "d"}, {"OFF", "0"}, {"TEXTONLY", "t"}, {"TEXTGRAPHICS", "g"}}) +
                           PickOne("*NVRGBOtherGamma", "G18", {{"G18", "1.8"}, {"G22", "2.2"}}) +
                           PickOne("*NVRGBOtherWtPt", "D50", {{"D50", "5"}, {"D65", "6"}}) +
                           PickOne("*NVKOnlyGrayRGB", "OFF", {{"OFF", "0"}, {"ON", "1"}});
  // Options passed in replace the whole base set and are not merged with it, so a test that names
  // one option gets a document without the others. Extra lines are added in both cases.
  return ColorPPDWith(options.empty() ? base : options, extra);
}

std::string SeparationsOption(bool on) {
  std::string const state = on ? "True" : "False";
  return "*%NUVFlags *NVSeparations: \"Setup\"\n*%NUVGroup *NVSeparations: TPHuevanta\n"
         "*OpenUI *NVSeparations/Combine Separations: Boolean\n*DefaultNVSeparations: " +
         state + "\n*NVSeparations True/On: \"true\"\n*NVSeparations False/Off: \"false\"\n*CloseUI: *NVSeparations\n";
}

void RulesTest::SetUp() {
  // The base fixture goes first, and the toolbox is reset before the bundle is set up and the
  // parent window made, so no window of an earlier test is carried into this one.
  ColorServerTest::SetUp();
  UseColorServers(NUV_FIXTURES_DIR "/huevanta_rules/reordered-server.plist");
  HIResetToolbox();
  PDEBundle::InitBundle(HuevantaTestBundle());
  // A Rect lists top, left, bottom, right: this window is 860 wide and 660 high.
  const Rect bounds = {40, 40, 700, 900};
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &mParent), noErr);
  ShowWindow(mParent);
}

void RulesTest::TearDown() {
  // The handler holds this fixture as its user data, so it goes before the members it reaches.
  if (mUpdateHandler != nullptr) RemoveEventHandler(mUpdateHandler);
  mUpdateHandler = nullptr;
  // Taken down in the reverse order of construction: the dialog was given raw pointers to the list
  // or features, and those to the document.
  mDialog.reset();
  mList.reset();
  mFeatures.reset();
  mDocument.reset();
  HIResetToolbox();
  ColorServerTest::TearDown();
}

void RulesTest::OpenPPD(std::unique_ptr<NUVPPD> document, bool show) {
  // The old dialog and list go before the document they were built over is replaced. A failed
  // ASSERT below ends only this method, not the test that called it.
  mDialog.reset();
  mList.reset();
  mDocument = std::move(document);
  ASSERT_NE(mDocument, nullptr);
  mList = std::make_unique<HuevantaPPDItemList>(mDocument.get(), true, nullptr);
  ASSERT_NE(mList->firstItem(), nullptr);
  mDialog = std::make_unique<UI_ExpertColor>(mList.get(), mParent);
  if (!show) return;
  mDialog->show();
  ASSERT_NE(mDialog->getWindow(), nullptr);
}

void RulesTest::OpenTwoWay(std::unique_ptr<NUVPPD> document, char const* address, bool show) {
  mDialog.reset();
  mDocument = std::move(document);
  ASSERT_NE(mDocument, nullptr);
  mFeatures = std::make_unique<ExpertColorFeatures>(mDocument.get(), true, address != nullptr ? address : kColorServer,
                                                    true, false, nullptr);
  ASSERT_TRUE(mFeatures->isValid());
  mDialog = std::make_unique<UI_ExpertColor>(mFeatures.get(), mParent);
  // Which constructor ran decides the mode: one over features must give a two-way dialog, as
  // Choose and Update rely on.
  ASSERT_TRUE(mDialog->isBidiMode());
  if (!show) return;
  mDialog->show();
  ASSERT_NE(mDialog->getWindow(), nullptr);
}

ControlRef RulesTest::Control(OSType signature, SInt32 id) {
  ControlID const controlID = {signature, id};
  ControlRef control = nullptr;
  GetControlByID(mDialog->getWindow(), &controlID, &control);
  return control;
}

// Matches the item's own index, not its place in the list, and works in both modes because the
// list comes from the dialog. Null means that the list has no such item.
HuevantaItem* RulesTest::Item(int i) {
  HuevantaItemList* list = mDialog->getExpertColorItemsList();
  for (HuevantaItem* item = list->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item))
    if (item->getIndex() == i) return item;
  return nullptr;
}

void RulesTest::Choose(int i, char const* keyword) {
  HuevantaItem* item = Item(i);
  ASSERT_NE(item, nullptr) << i;
  long option = item->getValueByKeyword(keyword);
  ASSERT_GT(option, 0) << keyword;
  ControlRef popup = mDialog->getHuevantaUIControl(i);
  ASSERT_NE(popup, nullptr) << i;
  ControlKind kind = {0, 0};
  GetControlKind(popup, &kind);
  if (kind.kind == kControlKindRadioGroup) {
    UInt16 buttons = 0;
    CountSubControls(popup, &buttons);
    // Buttons are matched by the option number in their reference, not by position, so the group
    // may show its options in another order than the list.
    for (UInt16 n = 1; n <= buttons; ++n) {
      ControlRef button = nullptr;
      if (GetIndexedSubControl(popup, n, &button) != noErr ||
          reinterpret_cast<long>(GetControlReference(button)) != option)
        continue;
      ASSERT_EQ(ScriptedUser::Click(button), noErr) << keyword;
      HIDrainMainEventQueue();
      return;
    }
    FAIL() << "no radio button holds " << keyword;
  }
  if (kind.kind == kControlKindCheckBox) {
    const SInt32 on = std::string(keyword) == "OFF" ? 0 : 1;
    // A click flips the box, so it is clicked only when its state differs; choosing "ON" in a box
    // already on does nothing.
    if (GetControl32BitValue(popup) != on) {
      ASSERT_EQ(ScriptedUser::Click(popup), noErr) << keyword;
    }
    HIDrainMainEventQueue();
    return;
  }
  // The output profile's menu lacks the two media-defined options when they are set up in PPD mode.
  if (i == 4 && !mDialog->isBidiMode() && IsControlVisible(Control('mdpr', 100))) option -= 2;
  // Option numbers serve as menu item numbers here, except after the shift above, where option 3
  // is menu item 1.
  ASSERT_EQ(ScriptedUser::ChoosePopupItem(popup, static_cast<MenuItemIndex>(option)), noErr) << keyword;
  HIDrainMainEventQueue();
}

std::string RulesTest::ValueKeyword(int i) {
  // A missing item and an item without a keyword both read as "", since a std::string can't be
  // built from null.
  HuevantaItem* item = Item(i);
  char const* keyword = item != nullptr ? item->getValueKeyword() : nullptr;
  return keyword != nullptr ? keyword : "";
}

void RulesTest::Command(UInt32 command) {
  EventRef event = nullptr;
  ASSERT_EQ(CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, 0, &event), noErr);
  HICommand hi = {};
  hi.commandID = command;
  SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof hi, &hi);
  // Sending, unlike posting, runs the handlers before it returns, so callers can check the result
  // at once.
  SendEventToEventTarget(event, GetWindowEventTarget(mDialog->getWindow()));
  ReleaseEvent(event);
}

void RulesTest::Update() {
  ASSERT_NE(mFeatures, nullptr);
  // Installed once per test, on the first Update; TearDown removes it.
  if (mUpdateHandler == nullptr) {
    EventTypeSpec const command = {kEventClassCommand, kEventCommandProcess};
    ASSERT_EQ(InstallEventHandler(GetWindowEventTarget(mParent), &ReadAgain, 1, &command, this, &mUpdateHandler),
              noErr);
  }
  Command(UI_ExpertColor::kUpdateCommand);
  // The command only starts the read. This polls for at most 30000 sleeps of a millisecond, so a
  // read that hangs fails the assertion below instead of blocking the run.
  for (int waited = 0; mFeatures->isFetchRunning() && waited < 30000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(mFeatures->isFetchRunning());
  ASSERT_EQ(mDialog->setExpertColorFeatures(mFeatures.get()), 0u);
}

OSStatus RulesTest::ReadAgain(EventHandlerCallRef, EventRef event, void* test) {
  HICommand command = {};
  GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
  // Other commands are passed on, so their usual handlers still get them.
  if (command.commandID != UI_ExpertColor::kUpdateCommand) return eventNotHandledErr;
  return static_cast<RulesTest*>(test)->mFeatures->refreshExpertColorFeaturesAsync(nullptr);
}

Rect RulesTest::LineBounds(SInt32 n) {
  Rect r = {0, 0, 0, 0};
  GetControlBounds(Control('Line', n), &r);
  return r;
}

void RulesTest::SetLineBounds(SInt32 n, Rect r) { SetControlBounds(Control('Line', n), &r); }

Rect RulesTest::Recorded(short n) {
  Rect r = {0, 0, 0, 0};
  // EXPECT rather than ASSERT, because a method that returns a value can't use a fatal assertion;
  // a failed lookup is reported and the test goes on.
  EXPECT_TRUE(mDialog->recordedRect(n, &r));
  return r;
}

// The last argument holds back drawing, so making the pane visible paints nothing by itself.
void RulesTest::ShowLine(SInt32 n) { SetControlVisibility(Control('Line', n), true, false); }

std::vector<QDRecordedOp> RulesTest::DrawLine(SInt32 n) {
  CGrafPtr port = GetWindowPort(mDialog->getWindow());
  // Cleared first, so that the result holds this pane's drawing and nothing painted earlier in the
  // window. PaintedShapes turns it into shapes.
  QDClearRecording(port);
  ControlRef pane = Control('Line', n);
  EXPECT_NE(pane, nullptr) << n;
  Draw1Control(pane);
  return QDGetRecording(port);
}
