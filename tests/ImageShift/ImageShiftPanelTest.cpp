// The image shift view through the scripted user: switches, alignment, units, range checks with the alert,
// arrows with press-and-hold, paste and the key filter.
#include <Carbon/Carbon.h>
#include <Carbon/HIViewInspection.h>
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include "ImageShiftData.h"
#include "ImageShiftPanel.h"
#include "ImageShiftTestSupport.h"
#include "NUVPPD.h"

namespace {

class ImageShiftPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    HIUseManualClock(1000);
    ScriptedUser::ClearDialogHistory();
    bundle_ = ImageShiftBundle();
    ASSERT_EQ(CreateNibReferenceWithCFBundle(bundle_, CFSTR("ImageShift"), &nib_), noErr);
  }
  void TearDown() override {
    panel_.reset();
    data_.reset();
    document_.reset();
    window_.reset();
    file_.reset();
    if (nib_ != nullptr) DisposeNibReference(nib_);
    HIResetToolbox();
  }

  // Builds the model of the shape and the view in a dialog window (its user pane that wide), shown.
  void Build(PPDShape const& shape, short paneWidth = 525) {
    file_ = std::make_unique<TempFile>("panel.ppd", MakePPDText(shape));
    document_ = ParseDocument(file_->path());
    data_ = std::make_unique<ImageShiftData>(*document_);
    ASSERT_TRUE(data_->Usable());
    window_ = std::make_unique<DialogWindow>();
    Rect pane{};
    GetControlBounds(window_->userPane(), &pane);
    pane.right = static_cast<short>(pane.left + paneWidth);
    SetControlBounds(window_->userPane(), &pane);
    panel_ = std::make_unique<UI_Panel>(nib_, window_->userPane(), data_.get(), bundle_);
    ASSERT_TRUE(panel_->Built());
    panel_->Show();
  }
  ControlRef C(SInt32 id) const { return window_->Control(id); }
  // Replaces a field's text as a user does: focus, delete what is there, type.
  void Enter(SInt32 id, std::string const& text) {
    ControlRef field = C(id);
    ASSERT_EQ(ScriptedUser::Click(field), noErr);
    ASSERT_EQ(ScriptedUser::SelectText(field, 0, 100), noErr);
    ASSERT_EQ(ScriptedUser::PressKey(window_->window(), 8), noErr);
    ASSERT_EQ(ScriptedUser::Type(field, text), noErr);
  }
  // Moves the focus away from the fields (as the Tab key would), which validates the field left.
  void Leave() { ClearKeyboardFocus(window_->window()); }
  size_t Alerts() const {
    size_t count = 0;
    for (auto const& record : ScriptedUser::DialogHistory()) {
      for (std::string const& text : record.texts) count += text == "Value is out of range." ? 1 : 0;
    }
    return count;
  }

  CFBundleRef bundle_ = nullptr;
  IBNibRef nib_ = nullptr;
  std::unique_ptr<TempFile> file_;
  std::unique_ptr<NUVPPD> document_;
  std::unique_ptr<ImageShiftData> data_;
  std::unique_ptr<DialogWindow> window_;
  std::unique_ptr<UI_Panel> panel_;
};

PPDShape PointsShape() {
  PPDShape shape;
  shape.unitsDefault = "Points";
  return shape;
}

TEST_F(ImageShiftPanelTest, MergesTheNibCentredAndLocalized) {
  Build(PPDShape(), 625);
  for (SInt32 id = kAlignBoxID; id <= kBackRangeMaxID; ++id) EXPECT_NE(C(id), nullptr) << id;
  Rect pane{}, box{};
  GetControlBounds(window_->userPane(), &pane);
  GetControlBounds(C(kEnableBoxID), &box);
  // The 525 x 180 layout is centred in the 625 x 200 pane at (10, 0).
  EXPECT_EQ(box.left, 10 + 50 + 20);
  EXPECT_EQ(box.top, 10 + 8);
  // The pane grows to enclose the merged controls and 20 pixels more.
  EXPECT_EQ(pane.bottom, 200 + 20);
  CFStringRef title = nullptr;
  CopyControlTitleAsCFString(C(4233), &title);
  EXPECT_EQ(Text(title), "mm");
  if (title != nullptr) CFRelease(title);
  EXPECT_EQ(FieldText(C(kUnitsLabelID)), "Units:");
  EXPECT_EQ(FieldText(C(kFrontRangeMinID)), "-0.50");
  EXPECT_EQ(GetControl32BitValue(C(kUnitsRadioID)), kUnitsInches);
}

TEST_F(ImageShiftPanelTest, EnableSwitchDrivesEveryOtherControl) {
  Build(PPDShape());
  ASSERT_TRUE(IsControlVisible(C(kEnableBoxID)));
  ASSERT_EQ(ScriptedUser::Click(C(kEnableBoxID)), noErr);
  EXPECT_FALSE(data_->Enabled());
  // A rebuild (Sync(true)) of a disabled pane leaves the back side off too, though not aligned.
  panel_->ResetUI(data_.get());
  for (SInt32 id :
       std::initializer_list<SInt32>{kAlignBoxID, kUnitsRadioID, kDefaultsButtonID, kFrontXFieldID, kFrontXArrowsID + 1,
                                     kFrontUpButtonID, kFrontXFieldID + 2, kBackRightButtonID}) {
    EXPECT_FALSE(IsControlEnabled(C(id))) << id;
  }
  ASSERT_EQ(ScriptedUser::Click(C(kEnableBoxID)), noErr);
  EXPECT_TRUE(data_->Enabled());
  for (SInt32 id : std::initializer_list<SInt32>{kAlignBoxID, kUnitsRadioID, kDefaultsButtonID, kFrontXFieldID,
                                                 kFrontXFieldID + 2, kBackRightButtonID}) {
    EXPECT_TRUE(IsControlEnabled(C(id))) << id;
  }

  PPDShape withoutFlag;
  withoutFlag.flagDefault = "";
  panel_.reset();
  window_.reset();
  Build(withoutFlag);
  EXPECT_FALSE(IsControlVisible(C(kEnableBoxID)));
  panel_->ResetUI(data_.get());
  EXPECT_FALSE(IsControlVisible(C(kEnableBoxID)));
  EXPECT_TRUE(IsControlEnabled(C(kFrontXFieldID)));
  EXPECT_TRUE(IsControlEnabled(C(kFrontXFieldID + 3)));
}

TEST_F(ImageShiftPanelTest, AlignmentMirrorsFrontOntoBack) {
  Build(PointsShape());
  Enter(kFrontXFieldID + 2, "2");
  Leave();
  ASSERT_EQ(ScriptedUser::Click(C(kAlignBoxID)), noErr);
  // Front X was 0: it takes the opposite of back X.
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), "-2.00");
  EXPECT_FALSE(IsControlEnabled(C(kFrontXFieldID + 2)));
  EXPECT_FALSE(IsControlEnabled(C(kBackRightButtonID)));

  struct Case {
    SInt32 field;
    char const* typed;
    SInt32 partner;
    char const* mirrored;
  } const cases[] = {{kFrontXFieldID, "1.50", kFrontXFieldID + 2, "-1.50"},
                     {kFrontXFieldID, "-1.50", kFrontXFieldID + 2, "1.50"},
                     {kFrontXFieldID, "0.00", kFrontXFieldID + 2, "0"},
                     {kFrontXFieldID + 1, "-3.25", kFrontXFieldID + 3, "-3.25"}};
  for (Case const& c : cases) {
    Enter(c.field, c.typed);
    Leave();
    EXPECT_EQ(FieldText(C(c.partner)), c.mirrored) << c.typed;
  }
  EXPECT_EQ(Alerts(), 0u);
  // An arrow step mirrors too: front X 0 stepped right is back X -1.
  ASSERT_EQ(ScriptedUser::Click(C(kFrontUpButtonID + 3), kControlButtonPart), noErr);
  EXPECT_EQ(FieldText(C(kFrontXFieldID + 2)), "-1.00");
  ASSERT_EQ(ScriptedUser::Click(C(kAlignBoxID)), noErr);
  EXPECT_TRUE(IsControlEnabled(C(kFrontXFieldID + 2)));
}

TEST_F(ImageShiftPanelTest, UnitsConversionKeepsExactValues) {
  Build(PointsShape());
  Enter(kFrontXFieldID, "10");
  Leave();
  ASSERT_EQ(ScriptedUser::Click(C(4233)), noErr);  // millimetres
  EXPECT_EQ(data_->Units(), kUnitsMillimetres);
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), " 3.53");
  EXPECT_EQ(FieldText(C(kFrontRangeMinID)), "-12.70");
  ASSERT_EQ(ScriptedUser::Click(C(4232)), noErr);  // inches
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), " 0.14");
  ASSERT_EQ(ScriptedUser::Click(C(4231)), noErr);  // points
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), "10.00");
  EXPECT_EQ(FieldText(C(kFrontRangeMinID)), "-36.00");
  EXPECT_EQ(FieldText(C(kFrontRangeMinID + 1)), "36.00");
  // A field never validated converts what it shows, not the empty marker.
  EXPECT_EQ(FieldText(C(kFrontXFieldID + 1)), "0");
  panel_->CommitUserChanges();
  EXPECT_EQ(Text(data_->OffsetString(kFrontX)), "10.00");
  EXPECT_EQ(Alerts(), 0u);

  // Every pair of units, both ways: a quarter inch is 18 points or 6.35 mm, 1800 in the job ticket.
  struct Case {
    char const* ppdUnits;
    char const* typed;
    SInt32 radio;  // 4231 points, 4232 inches, 4233 millimetres
    char const* shown;
  } const cases[] = {{"Points", "18", 4232, " 0.25"},   {"Points", "18", 4233, " 6.35"},
                     {"Inches", "0.25", 4231, "18.00"}, {"Inches", "0.25", 4233, " 6.35"},
                     {"MM", "6.35", 4231, "18.00"},     {"MM", "6.35", 4232, " 0.25"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ppdUnits) + " to " + std::to_string(c.radio));
    PPDShape shape;
    shape.unitsDefault = c.ppdUnits;
    panel_.reset();
    window_.reset();
    Build(shape);
    Enter(kFrontXFieldID, c.typed);
    Leave();
    ASSERT_EQ(ScriptedUser::Click(C(c.radio)), noErr);
    EXPECT_EQ(FieldText(C(kFrontXFieldID)), c.shown);
    panel_->CommitUserChanges();
    EXPECT_EQ(data_->GetOneOffsetInPoints(kFrontX), 1800);
  }
}

TEST_F(ImageShiftPanelTest, ANewDataObjectStartsTheEditingOver) {
  Build(PointsShape());
  Enter(kFrontXFieldID, "10");
  Leave();
  ASSERT_EQ(ScriptedUser::Click(C(4233)), noErr);  // millimetres: the exact value is now 3.5277...
  ASSERT_EQ(FieldText(C(kFrontXFieldID)), " 3.53");
  // A rebuild (Sync(true)) as the pane does it: the view lets go, then takes a new data object, in points.
  panel_->ResetUI(nullptr);
  data_ = std::make_unique<ImageShiftData>(*document_);
  data_->setFrontXString(CFSTR("10"));
  panel_->ResetUI(data_.get());
  ASSERT_EQ(FieldText(C(kFrontXFieldID)), "10.00");
  // The 10 points shown convert; nothing of the old object's exact value in millimetres is left.
  ASSERT_EQ(ScriptedUser::Click(C(4233)), noErr);
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), " 3.53");
  EXPECT_EQ(FieldText(C(kFrontRangeMinID)), "-12.70");
}

TEST_F(ImageShiftPanelTest, APaneSwitchKeepsTheUnitsAndValuesTheFieldsShow) {
  Build(PointsShape());
  Enter(kFrontXFieldID, "10");
  panel_->CommitUserChanges();  // a commit: 10 points
  ASSERT_EQ(Text(data_->OffsetString(kFrontX)), "10.00");
  ASSERT_EQ(ScriptedUser::Click(C(4233)), noErr);  // millimetres
  ASSERT_EQ(FieldText(C(kFrontXFieldID)), " 3.53");
  Enter(kFrontXFieldID + 1, "2");  // typed and still in the field

  // The user looks at another pane and back: Close hides the view, Open shows the data object again.
  ScriptedUser::ClearDialogHistory();
  panel_->Hide();
  panel_->ResetUIFromCurrentData();
  panel_->Show();
  EXPECT_EQ(GetControl32BitValue(C(kUnitsRadioID)), kUnitsMillimetres);
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), " 3.53");
  EXPECT_EQ(FieldText(C(kFrontXFieldID + 1)), " 2.00");
  EXPECT_EQ(Alerts(), 0u);
  // What prints is what the fields show, in their units.
  panel_->CommitUserChanges();
  EXPECT_EQ(data_->Units(), kUnitsMillimetres);
  EXPECT_EQ(data_->GetOneOffsetInPoints(kFrontX), 1001);  // 3.53 mm
  EXPECT_EQ(data_->GetOneOffsetInPoints(kFrontY), 567);   // 2 mm
  // The exact value survived the switch: back in points it is 10 again.
  ASSERT_EQ(ScriptedUser::Click(C(4231)), noErr);
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), "10.00");
}

TEST_F(ImageShiftPanelTest, ValidationCorrectsBadEntriesWithOneAlert) {
  PPDShape shape = PointsShape();
  shape.frontXMin = 0;
  Build(shape);
  // Within half a hundredth of a limit is in range; a value of more decimals shows the hundredth that prints.
  struct Case {
    char const* typed;
    char const* shown;
    size_t alerts;
  } const cases[] = {{"1.2.3", "0", 1},  {"--1", "0", 1},   {"-0.004", "0", 0},     {"-0.006", "0", 1},
                     {"40", "36.00", 1}, {"1.5", "1.5", 0}, {"36.004", "36.00", 0}, {"1,2.3", "0", 1},
                     {"12,,5", "0", 1},  {"1-2", "0", 1},   {"0.125", " 0.13", 0}};
  for (Case const& c : cases) {
    ScriptedUser::ClearDialogHistory();
    Enter(kFrontXFieldID, c.typed);
    Leave();
    EXPECT_EQ(FieldText(C(kFrontXFieldID)), c.shown) << c.typed;
    EXPECT_EQ(Alerts(), c.alerts) << c.typed;
  }
}

TEST_F(ImageShiftPanelTest, AnEntryRefusedAtAUnitsChangeConvertsAsItsLimit) {
  // Inches: 1 is beyond half an inch. Choosing points checks it (set to the limit with the alert), then
  // converts what it stands for: 36 points, not the 72 that 1 inch would be.
  struct Case {
    char const* typed;
    char const* inPoints;
    char const* inInches;
    int32_t printed;
  } const cases[] = {{"-1", "-36.00", "-0.50", -3600}, {"1", "36.00", " 0.50", 3600}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.typed);
    panel_.reset();
    window_.reset();
    Build(PPDShape());
    ScriptedUser::ClearDialogHistory();
    Enter(kFrontXFieldID + 3, c.typed);
    ASSERT_EQ(ScriptedUser::Click(C(4231)), noErr);  // points
    EXPECT_EQ(Alerts(), 1u);
    EXPECT_EQ(FieldText(C(kFrontXFieldID + 3)), c.inPoints);
    ASSERT_EQ(ScriptedUser::Click(C(4232)), noErr);  // inches
    EXPECT_EQ(FieldText(C(kFrontXFieldID + 3)), c.inInches);
    EXPECT_EQ(Alerts(), 1u);
    panel_->CommitUserChanges();
    EXPECT_EQ(data_->GetOneOffsetInPoints(kBackY), c.printed);
  }
}

TEST_F(ImageShiftPanelTest, AMirroredOffsetKeepsItsExactValueThroughUnitsThereAndBack) {
  // The back offset takes the front one's mirror in points; in inches it shows 0.02 (1.3 / 72 = 0.018),
  // and back in points it is 1.30 again, not the 1.44 that 0.02 inches are. The printer's units are
  // inches: the fields were first taken in inches, when the user chose points.
  struct Case {
    SInt32 front;
    char const* typed;
    SInt32 stepped;  // the little arrows whose step takes the front entry first
    char const* mirrored;
    char const* inPoints;
    int back;
  } const cases[] = {{kFrontXFieldID, "-1.3", kFrontXArrowsID + 1, "1.3", " 1.30", kBackX},
                     {kFrontXFieldID + 1, "1.3", kFrontXArrowsID, "1.3", " 1.30", kBackY}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.typed);
    panel_.reset();
    window_.reset();
    Build(PPDShape());
    ASSERT_EQ(ScriptedUser::Click(C(4231)), noErr);  // points
    ASSERT_EQ(ScriptedUser::Click(C(kAlignBoxID)), noErr);
    Enter(c.front, c.typed);
    ASSERT_EQ(ScriptedUser::Click(C(c.stepped), kControlUpButtonPart), noErr);
    EXPECT_EQ(FieldText(C(kFrontXFieldID + c.back)), c.mirrored);
    ASSERT_EQ(ScriptedUser::Click(C(4232)), noErr);  // inches
    EXPECT_EQ(FieldText(C(kFrontXFieldID + c.back)), " 0.02");
    ASSERT_EQ(ScriptedUser::Click(C(4231)), noErr);  // points
    EXPECT_EQ(FieldText(C(kFrontXFieldID + c.back)), c.inPoints);
    panel_->CommitUserChanges();
    EXPECT_EQ(Text(data_->OffsetString(c.back)), c.inPoints);
  }
}

TEST_F(ImageShiftPanelTest, PrintIsRefusedOnceWhileAFieldIsOutOfRange) {
  Build(PointsShape());
  Enter(kFrontXFieldID + 1, "99");
  // The field keeps its focus; the user clicks Print.
  ScriptedUser::ClearDialogHistory();
  ASSERT_EQ(ScriptedUser::Click(window_->printButton()), noErr);
  EXPECT_EQ(Alerts(), 1u);
  EXPECT_EQ(FieldText(C(kFrontXFieldID + 1)), "36.00");
  // Once corrected, Print goes on.
  EXPECT_EQ(panel_->HandlePrintHit(nullptr, nullptr, window_->printButton()), eventNotHandledErr);
}

TEST_F(ImageShiftPanelTest, HoldingAnArrowRepeatsUntilTheLimit) {
  PPDShape shape;
  shape.unitsDefault = "MM";
  Build(shape);
  ScriptedUser::ClearDialogHistory();
  // One step at the press, then at 0.5 s and every 0.1 s: 127 steps of 0.1 mm reach 12.70 at 13.0 s.
  ASSERT_EQ(ScriptedUser::PressAndHold(C(kFrontUpButtonID + 3), kControlButtonPart, 13.05), noErr);
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), "12.70");
  EXPECT_EQ(Alerts(), 0u);
  EXPECT_EQ(HIInspectCountEventLoopTimers(), 0u);
  // Held longer, the 128th step passes the maximum: one alert, the maximum, and the repeat stops.
  Enter(kFrontXFieldID, "0");
  Leave();
  ASSERT_EQ(ScriptedUser::PressAndHold(C(kFrontUpButtonID + 3), kControlButtonPart, 20), noErr);
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), "12.70");
  EXPECT_EQ(Alerts(), 1u);
  EXPECT_EQ(GetControl32BitValue(C(kFrontXArrowsID)), 12);
  EXPECT_EQ(HIInspectCountEventLoopTimers(), 0u);
}

TEST_F(ImageShiftPanelTest, ArrowsStepFromTheShownValue) {
  Build(PointsShape());
  struct Case {
    SInt32 control;
    ControlPartCode part;
    SInt32 field;
    char const* shown;
  } const cases[] = {{kFrontUpButtonID, kControlButtonPart, kFrontXFieldID + 1, " 1.00"},
                     {kFrontUpButtonID + 1, kControlButtonPart, kFrontXFieldID + 1, "0"},  // 0 is shown as "0"
                     {kFrontUpButtonID + 2, kControlButtonPart, kFrontXFieldID, "-1.00"},
                     {kFrontXArrowsID, kControlUpButtonPart, kFrontXFieldID, "0"},
                     {kFrontXArrowsID + 3, kControlDownButtonPart, kFrontXFieldID + 3, "-1.00"}};
  for (Case const& c : cases) {
    ASSERT_EQ(ScriptedUser::Click(C(c.control), c.part), noErr);
    EXPECT_EQ(FieldText(C(c.field)), c.shown) << c.control;
  }
  // The arrow keys step too: up in front X is right, in front Y up; from what was typed, left or not.
  struct KeyCase {
    SInt32 field;
    char const* typed;
    bool leave;
    SInt16 key;
    char const* shown;
  } const keyCases[] = {{kFrontXFieldID, "5", true, 30, " 6.00"},   {kFrontXFieldID + 1, "5", true, 31, " 4.00"},
                        {kFrontXFieldID, "17", false, 30, "18.00"}, {kFrontXFieldID + 3, "-4", false, 31, "-5.00"},
                        {kFrontXFieldID, "40", false, 30, "36.00"}, {kFrontXFieldID + 1, "-36", false, 31, "-36.00"}};
  for (KeyCase const& c : keyCases) {
    Enter(c.field, c.typed);
    if (c.leave) {
      Leave();
      ASSERT_EQ(ScriptedUser::Click(C(c.field)), noErr);
    }
    ASSERT_EQ(ScriptedUser::PressKey(window_->window(), c.key), noErr);
    EXPECT_EQ(FieldText(C(c.field)), c.shown) << c.typed;
  }
  // Only the last two reach a limit: one corrected entry, one step below the minimum; one alert each.
  EXPECT_EQ(Alerts(), 2u);
  // The same for an arrow button pressed after such an entry.
  ScriptedUser::ClearDialogHistory();
  Enter(kFrontXFieldID, "50");
  ASSERT_EQ(ScriptedUser::Click(C(kFrontUpButtonID + 3), kControlButtonPart), noErr);
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), "36.00");
  EXPECT_EQ(Alerts(), 1u);
}

TEST_F(ImageShiftPanelTest, KeyFilterPassesOnlyNumberKeys) {
  Build(PointsShape());
  Enter(kFrontXFieldID, "a1,b-2.5x");
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), "1,-2.5");
  Enter(kFrontRangeMinID, "q7");
  EXPECT_EQ(FieldText(C(kFrontRangeMinID)), "7");
}

TEST_F(ImageShiftPanelTest, PasteKeepsOnlyValuesInRange) {
  PPDShape shape = PointsShape();
  shape.frontXMax = 60000;
  Build(shape);
  Enter(kFrontXFieldID, "1234");
  struct Case {
    char const* pasted;
    SInt16 start, end;
    char const* shown;
    size_t alerts;
  } const cases[] = {
      {"5", 1, 3, "154", 0},
      {"123456789012345678901234567890", 0, 0, "154", 1},  // 30 bytes
      {"5a", 0, 0, "154", 1},
      {"9999", 0, 3, "154", 1},     // out of range
      {"7", 2, 200, "157", 0},      // a selection past the end is clamped to the text
      {"600,5", 0, 200, "157", 1},  // a decimal comma: 600.5 is beyond the maximum of 600
      {"1,5", 0, 200, "1,5", 0},
      {"1,9", 3, 3, "1,5", 1},  // "1,51,9" is no number: refused, though it begins with 1.51, in range
  };
  for (Case const& c : cases) {
    ScriptedUser::ClearDialogHistory();
    ASSERT_EQ(ScriptedUser::SelectText(C(kFrontXFieldID), c.start, c.end), noErr);
    ScriptedUser::Paste(C(kFrontXFieldID), c.pasted);
    EXPECT_EQ(FieldText(C(kFrontXFieldID)), c.shown) << c.pasted;
    EXPECT_EQ(Alerts(), c.alerts) << c.pasted;
  }
  // The pasted comma is the decimal point the user sees: 1.5 points prints.
  panel_->CommitUserChanges();
  EXPECT_EQ(Text(data_->OffsetString(kFrontX)), " 1.50");
  EXPECT_EQ(data_->GetOneOffsetInPoints(kFrontX), 150);
  // A range text has no offset range of its own: a paste there is refused.
  ScriptedUser::ClearDialogHistory();
  ScriptedUser::Paste(C(kFrontRangeMinID), "1");
  EXPECT_EQ(FieldText(C(kFrontRangeMinID)), "-36.00");
  EXPECT_EQ(Alerts(), 1u);
}

TEST_F(ImageShiftPanelTest, ADecimalCommaIsReadAsTheDecimalPointItShows) {
  Build(PointsShape());
  struct Case {
    bool pasted;  // else typed
    char const* text;
    char const* shownAfterLeaving;
    size_t alerts;
    char const* stored;
    int32_t hundredths;
  } const cases[] = {
      {false, "1,5", "1,5", 0, " 1.50", 150},
      {true, "-2,25", "-2,25", 0, "-2.25", -225},
      {false, "36,4", "36.00", 1, "36.00", 3600},  // beyond the maximum of 36 as read with its decimals
      {false, "1,5.2", "0", 1, " 0.00", 0},        // two decimal separators: malformed
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedUser::ClearDialogHistory();
    if (c.pasted) {
      Enter(kFrontXFieldID, "");
      ScriptedUser::Paste(C(kFrontXFieldID), c.text);
    } else {
      Enter(kFrontXFieldID, c.text);
    }
    Leave();
    EXPECT_EQ(FieldText(C(kFrontXFieldID)), c.shownAfterLeaving);
    EXPECT_EQ(Alerts(), c.alerts);
    panel_->CommitUserChanges();
    EXPECT_EQ(Text(data_->OffsetString(kFrontX)), c.stored);
    EXPECT_EQ(data_->GetOneOffsetInPoints(kFrontX), c.hundredths);
  }
  // The range question on a field's text reads it the same way.
  SetFieldText(C(kFrontXFieldID), "36,4");
  EXPECT_FALSE(panel_->ControlIsWithinLimits(nullptr, C(kFrontXFieldID), kFrontX));
  SetFieldText(C(kFrontXFieldID), "35,9");
  EXPECT_TRUE(panel_->ControlIsWithinLimits(nullptr, C(kFrontXFieldID), kFrontX));
}

TEST_F(ImageShiftPanelTest, DefaultsRestoreThePPDValues) {
  PPDShape shape;
  shape.defaultValue = 3;
  Build(shape);
  ASSERT_EQ(ScriptedUser::Click(C(4233)), noErr);
  ASSERT_EQ(ScriptedUser::Click(C(kAlignBoxID)), noErr);
  ASSERT_EQ(ScriptedUser::Click(C(kDefaultsButtonID)), noErr);
  EXPECT_EQ(data_->Units(), kUnitsInches);
  EXPECT_FALSE(data_->Aligned());
  EXPECT_EQ(GetControl32BitValue(C(kAlignBoxID)), 0);
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), "0");  // 3 points in inches, as a whole number
  EXPECT_EQ(FieldText(C(kFrontRangeMinID + 3)), " 0.50");
  EXPECT_TRUE(IsControlEnabled(C(kFrontXFieldID + 2)));
}

TEST_F(ImageShiftPanelTest, ShowHideShowKeepsOneHandlerPerControl) {
  Build(PPDShape());
  // Hiding validates a pending entry: set to its limit, with the alert.
  Enter(kFrontXFieldID + 1, "9");
  ScriptedUser::ClearDialogHistory();
  panel_->Hide();
  EXPECT_EQ(FieldText(C(kFrontXFieldID + 1)), " 0.50");
  EXPECT_EQ(Alerts(), 1u);
  EXPECT_FALSE(panel_->Shown());
  panel_->Show();
  panel_->Show();
  for (SInt32 id : std::initializer_list<SInt32>{kFrontXFieldID, kFrontXFieldID + 3, kDefaultsButtonID, kUnitsRadioID,
                                                 kAlignBoxID, kEnableBoxID}) {
    EXPECT_EQ(HIInspectCountEventHandlers(GetControlEventTarget(C(id))), 1u) << id;
  }
  // Hidden, the view handles nothing.
  panel_->Hide();
  ASSERT_EQ(ScriptedUser::Click(C(kAlignBoxID)), noErr);
  EXPECT_FALSE(data_->Aligned());
}

TEST_F(ImageShiftPanelTest, ControlsOutlivingTheViewDoNothing) {
  Build(PointsShape());
  ASSERT_EQ(ScriptedUser::Click(C(kFrontXFieldID)), noErr);
  panel_.reset();
  ASSERT_EQ(ScriptedUser::PressKey(window_->window(), 30), noErr);
  ASSERT_EQ(ScriptedUser::Click(C(kFrontUpButtonID)), noErr);
  ASSERT_EQ(ScriptedUser::Click(C(kFrontXArrowsID)), noErr);
  EXPECT_EQ(FieldText(C(kFrontXFieldID)), "0");
  EXPECT_EQ(FieldText(C(kFrontXFieldID + 1)), "0");
}

TEST_F(ImageShiftPanelTest, PicturesFollowTheOrientation) {
  Build(PPDShape());
  Rect portrait{}, landscape{}, up{};
  GetControlBounds(C(kFrontPictureID), &portrait);
  EXPECT_EQ(portrait.right - portrait.left, 44);
  EXPECT_EQ(portrait.bottom - portrait.top, 56);
  panel_->SetIconsSEFOrLEF(false);
  panel_->Show();
  GetControlBounds(C(kFrontPictureID), &landscape);
  EXPECT_EQ(landscape.right - landscape.left, 56);
  GetControlBounds(C(kFrontUpButtonID), &up);
  EXPECT_EQ(up.bottom, landscape.top - 3);
  EXPECT_EQ((up.left + up.right) / 2, (landscape.left + landscape.right) / 2);
}

}  // namespace
