// The booklet fields driven by the scripted user: typing, clamping with a beep, unit conversion both ways,
// the little arrows in each unit, paste rules and the commits on focus loss and on the dialog's button.
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include "BookletHarness.h"
#include "CFText.h"
#include "ControlEvents.h"
#include "PPDXRangeControl.h"
#include "ShownText.h"

namespace {

// The Return key's character code.
constexpr SInt16 kReturnKey = 13;

class BookletFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    SysBeepResetCount();
    dialog_ = std::make_unique<BookletDialog>();
    ASSERT_TRUE(dialog_->Open(SamplePPD("BookletMakerMargin.ppd")));
    margin_ = dialog_->data()->marginControl();
    ASSERT_NE(margin_, nullptr);
    field_ = dialog_->view()->field(0);
  }
  void TearDown() override {
    dialog_.reset();
    HIResetToolbox();
  }

  void ChooseUnits(int item) {
    ASSERT_EQ(ScriptedUser::ChoosePopupItem(dialog_->view()->unitsPopup(), item), noErr);
    HIDrainMainEventQueue();
  }

  // Made after the toolbox is reset, so its window lives through the test.
  std::unique_ptr<BookletDialog> dialog_;
  PPDXRangeControl* margin_ = nullptr;
  UI_RangeControl* field_ = nullptr;
};

TEST_F(BookletFieldTest, ShowsTheOptionWithItsTitleAndFiltersTheKeyboard) {
  EXPECT_EQ(dialog_->Text(0), "20.00");
  EXPECT_EQ(StaticText(dialog_->Control('Ttle', 0)), "Booklet Margin: ");

  dialog_->Retype(0, "1a2.b5x");
  EXPECT_EQ(dialog_->Text(0), "12.5");
  dialog_->Retype(0, "3,5");
  EXPECT_EQ(dialog_->Text(0), "3,5");
}

TEST_F(BookletFieldTest, TypedValuesAreClampedWithABeepAndCommittedAsWholeMillimetres) {
  struct Case {
    int units;  // popup item: 1 mm, 2 inches
    char const* typed;
    char const* shownAfterLeaving;
    int beeps;
    long committed;
  } const cases[] = {
      {1, "60", "50.00", 1, 50},
      {1, "12.7", "12.7", 0, 12},
      {1, "-3", " 0.00", 1, 0},
      {2, "3", " 1.96", 1, 49},
      {2, "0.5", "0.5", 0, 12},
      {2, "1.96", "1.96", 0, 49},
      // A decimal comma is the decimal point the field shows.
      {2, "0,5", "0,5", 0, 12},
      {1, "50,5", "50.00", 1, 50},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.typed);
    margin_->SetValue(20);
    dialog_->Rebuild();
    ChooseUnits(c.units);
    SysBeepResetCount();
    dialog_->Retype(0, c.typed);
    dialog_->LeaveFields();
    EXPECT_EQ(dialog_->Text(0), c.shownAfterLeaving);
    EXPECT_EQ(static_cast<int>(SysBeepCount()), c.beeps);
    // A clamped value waits for the next commit; one in range is stored on leaving the field.
    EXPECT_EQ(margin_->GetValue(), c.beeps != 0 ? 20 : c.committed);
    dialog_->view()->CommitUserChanges();
    EXPECT_EQ(margin_->GetValue(), c.committed);
  }
}

TEST_F(BookletFieldTest, SwitchingUnitsShowsTheStoredValueAndNeverChangesIt) {
  ChooseUnits(2);
  EXPECT_EQ(dialog_->Text(0), " 0.78");
  EXPECT_EQ(dialog_->data()->units(), 2);
  ChooseUnits(2);
  EXPECT_EQ(dialog_->Text(0), " 0.78");
  // An unedited field shows the option's value in the new unit, not the conversion of its cut text (19.81).
  ChooseUnits(1);
  EXPECT_EQ(dialog_->Text(0), "20.00");
  dialog_->view()->CommitUserChanges();
  EXPECT_EQ(margin_->GetValue(), 20);
  for (int round = 0; round < 5; ++round) {
    ChooseUnits(2);
    ChooseUnits(1);
  }
  dialog_->view()->CommitUserChanges();
  EXPECT_EQ(margin_->GetValue(), 20);

  // A typed value is stored in the unit it was typed in before the text is converted.
  dialog_->Retype(0, "30");
  ChooseUnits(2);
  EXPECT_EQ(dialog_->Text(0), " 1.18");
  dialog_->view()->CommitUserChanges();
  EXPECT_EQ(margin_->GetValue(), 30);

  // The commit takes the units the popup shows, whatever the data object last heard.
  dialog_->data()->setUnitsIndex(1);
  dialog_->view()->CommitUserChanges();
  EXPECT_EQ(dialog_->data()->units(), 2);
  // A rebuild over new data (in millimetres, nothing restored) shows its units in the popup, as in the fields.
  dialog_->Rebuild();
  EXPECT_EQ(GetControlValue(dialog_->view()->unitsPopup()), 1);
}

TEST_F(BookletFieldTest, AStoredValueShowsAsStoredAfterUnitsThereAndBack) {
  struct Case {
    char const* typed;
    bool leaveFirst;  // the field is left before the units change
    char const* inInches;
    char const* backInMillimetres;
    long stored;
  } const cases[] = {
      {"20", false, " 0.78", "20.00", 20},   // stored by the units change itself
      {"12.7", true, " 0.47", "12.00", 12},  // stored on leaving the field, as whole millimetres
      {"60", true, " 1.96", "50.00", 50},    // set to the maximum on leaving, stored at the units change
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.typed);
    margin_->SetValue(33);
    dialog_->Rebuild();
    ChooseUnits(1);
    dialog_->Retype(0, c.typed);
    if (c.leaveFirst) dialog_->LeaveFields();
    ChooseUnits(2);
    EXPECT_EQ(dialog_->Text(0), c.inInches);
    ChooseUnits(1);
    EXPECT_EQ(dialog_->Text(0), c.backInMillimetres);
    EXPECT_EQ(margin_->GetValue(), c.stored);
    dialog_->view()->CommitUserChanges();
    EXPECT_EQ(margin_->GetValue(), c.stored);
  }
}

TEST_F(BookletFieldTest, ArrowsAfterAUnitsRoundTripStepFromTheExactValue) {
  struct Case {
    ControlPartCode part;
    char const* shown;
    long committed;
  } const cases[] = {{kControlUpButtonPart, "11.00", 11}, {kControlDownButtonPart, " 9.00", 9}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.shown);
    margin_->SetValue(10);
    dialog_->Rebuild();
    ChooseUnits(1);
    ChooseUnits(2);
    EXPECT_EQ(dialog_->Text(0), " 0.39");
    ChooseUnits(1);
    EXPECT_EQ(dialog_->Text(0), "10.00");
    ScriptedUser::Click(dialog_->Control('Arro', 0), c.part);
    EXPECT_EQ(dialog_->Text(0), c.shown);
    dialog_->view()->CommitUserChanges();
    EXPECT_EQ(margin_->GetValue(), c.committed);
  }
  // In inches the step starts from 10 mm exactly (0.3937 in): 0.4937 in shows 0.49, which stores 12 mm,
  // and back in millimetres the field shows what was stored.
  margin_->SetValue(10);
  dialog_->Rebuild();
  ChooseUnits(2);
  ScriptedUser::Click(dialog_->Control('Arro', 0), kControlUpButtonPart);
  EXPECT_EQ(dialog_->Text(0), " 0.49");
  ChooseUnits(1);
  EXPECT_EQ(dialog_->Text(0), "12.00");
  dialog_->view()->CommitUserChanges();
  EXPECT_EQ(margin_->GetValue(), 12);
}

TEST_F(BookletFieldTest, TwoDecimalsSurviveBinaryRounding) {
  struct Case {
    int units;
    double value;
    char const* shown;
  } const cases[] = {
      {2, 0.29, " 0.29"},
      {2, 0.57, " 0.57"},
      {2, 1.15, " 1.15"},
      {2, 0.07, " 0.07"},
      // Just below the next hundredth is still cut, not rounded up.
      {1, 12.3499999, "12.34"},
      {1, 49.999999, "49.99"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.shown);
    ChooseUnits(c.units);
    field_->SetTextDoubleValue(c.value);
    EXPECT_EQ(dialog_->Text(0), c.shown);
  }
}

TEST_F(BookletFieldTest, TheFieldReadsADecimalCommaAsItsDecimalPoint) {
  field_->SetValueFromDoubleCFString(CFSTR("12,5"));
  EXPECT_EQ(dialog_->Text(0), "12.50");
  dialog_->Retype(0, "7,25");
  EXPECT_DOUBLE_EQ(field_->GetInputtedValueAsDouble(), 7.25);
  field_->MultiplyTextField(2, 1);
  EXPECT_EQ(dialog_->Text(0), "14.50");
}

TEST_F(BookletFieldTest, LittleArrowsStepByTheIncrementOrATenthOfAnInchAndStopAtTheLimits) {
  ControlRef arrows = dialog_->Control('Arro', 0);
  ASSERT_EQ(ScriptedUser::ClickByID(dialog_->window(), {'Arro', 1010}, kControlUpButtonPart), noErr);
  EXPECT_EQ(dialog_->Text(0), "21.00");
  ScriptedUser::Click(arrows, kControlDownButtonPart);
  ScriptedUser::Click(arrows, kControlDownButtonPart);
  EXPECT_EQ(dialog_->Text(0), "19.00");
  EXPECT_EQ(SysBeepCount(), 0u);

  ChooseUnits(2);
  EXPECT_EQ(dialog_->Text(0), " 0.74");
  // 50 mm is 1.97 inches: the arrows reach one whole inch beyond it.
  EXPECT_EQ(GetControl32BitMaximum(arrows), 2);
  ScriptedUser::Click(arrows, kControlUpButtonPart);
  EXPECT_EQ(dialog_->Text(0), " 0.84");
  // A typed decimal comma is where the step starts.
  dialog_->Retype(0, "0,5");
  ScriptedUser::Click(arrows, kControlUpButtonPart);
  EXPECT_EQ(dialog_->Text(0), " 0.60");

  ChooseUnits(1);
  dialog_->Retype(0, "50");
  ScriptedUser::Click(arrows, kControlUpButtonPart);
  EXPECT_EQ(dialog_->Text(0), "50.00");
  EXPECT_EQ(SysBeepCount(), 1u);
  dialog_->view()->CommitUserChanges();
  EXPECT_EQ(margin_->GetValue(), 50);
}

TEST_F(BookletFieldTest, PasteTakesShortNumericTextThatStaysInRange) {
  struct Case {
    char const* pasted;
    char const* shown;
    bool beeps;
  } const cases[] = {
      {"123456789012345678901234567890", "", true},                               // 30 bytes
      {"00000000000000000000000000035", "00000000000000000000000000035", false},  // 29 bytes: the longest paste taken
      {"1x", "", true},
      {"35", "35", false},
      {"99", "20.00", true},    // out of range: the option's default
      {"50,5", "20.00", true},  // a decimal comma: 50.5 is beyond the maximum of 50
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.pasted);
    dialog_->Retype(0, "");
    SysBeepResetCount();
    ScriptedUser::Paste(dialog_->Control('Edit', 0), c.pasted);
    EXPECT_EQ(dialog_->Text(0), c.shown);
    EXPECT_EQ(SysBeepCount() != 0, c.beeps);
  }
  dialog_->Retype(0, "1");
  ScriptedUser::SelectText(dialog_->Control('Edit', 0), 0, 0);
  ScriptedUser::Paste(dialog_->Control('Edit', 0), "4");
  EXPECT_EQ(dialog_->Text(0), "41");
}

TEST_F(BookletFieldTest, CutAndClearAreEditsThatGetStored) {
  struct Case {
    UInt32 command;
    SInt16 start, end;  // the selection in "20.00"
    char const* shown;
    long committed;
  } const cases[] = {
      {kHICommandCut, 0, 1, "0.00", 0},
      {kHICommandClear, 1, 2, "2.00", 2},
      {kHICommandCopy, 0, 5, "20.00", 20},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.shown);
    margin_->SetValue(20);
    dialog_->Rebuild();
    ControlRef edit = dialog_->Control('Edit', 0);
    ScriptedUser::Type(edit, "");
    ScriptedUser::SelectText(edit, c.start, c.end);
    HICommandExtended command = {};
    command.commandID = c.command;
    SendCommandToControl(edit, command);
    EXPECT_EQ(dialog_->Text(0), c.shown);
    dialog_->LeaveFields();
    EXPECT_EQ(margin_->GetValue(), c.committed);
  }
}

TEST_F(BookletFieldTest, CommitsOnTheDialogsButtonAndSwallowsItsClickWhenOutOfRange) {
  dialog_->Retype(0, "33");
  ASSERT_EQ(ScriptedUser::Click(dialog_->printButton()), noErr);
  EXPECT_EQ(margin_->GetValue(), 33);

  // Return presses the default button: out of range, the press is swallowed and the field clamped.
  int hits = 0;
  EventTypeSpec const hit = {kEventClassControl, kEventControlHit};
  EventHandlerRef counter = nullptr;
  InstallEventHandler(
      GetControlEventTarget(dialog_->printButton()),
      [](EventHandlerCallRef, EventRef, void* count) -> OSStatus {
        ++*static_cast<int*>(count);
        return eventNotHandledErr;
      },
      1, &hit, &hits, &counter);
  dialog_->Retype(0, "70");
  ScriptedUser::PressKey(dialog_->window(), kReturnKey);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(dialog_->Text(0), "50.00");
  EXPECT_EQ(margin_->GetValue(), 33);
  ScriptedUser::PressKey(dialog_->window(), kReturnKey);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(margin_->GetValue(), 50);
  RemoveEventHandler(counter);

  // A hit with no click before it: one on another control commits the field, one on the print dialog's
  // control ('pdlg', 1) commits every field, even one that the field itself puts back into range.
  struct Case {
    char const* typed;
    ControlRef hit;
    long committed;
  } const cases[] = {{"44", getControlByID(dialog_->window(), 'mesg', 0), 44}, {"-3", dialog_->printButton(), 0}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog_->Retype(0, c.typed);
    SendControlHit(c.hit);
    EXPECT_EQ(margin_->GetValue(), c.committed);
  }
}

TEST(BookletFieldLimitTest, LimitsCutToTwoDecimalsCountAsInRange) {
  HIResetToolbox();
  {
    BookletDialog dialog;
    ASSERT_TRUE(dialog.Open(FixturePPD("limits_off_the_hundredth.ppd")));
    struct Case {
      int field;
      char const* shown;  // at the limit: 5 mm and -5 mm in inches
      ControlPartCode beyond;
      long committed;
    } const cases[] = {
        {0, " 0.19", kControlDownButtonPart, 5},
        {1, "-0.19", kControlUpButtonPart, -5},
    };
    for (auto const& c : cases) {
      SCOPED_TRACE(c.shown);
      SysBeepResetCount();
      EXPECT_EQ(dialog.Text(c.field), c.shown);
      // An untouched field at its limit lets clicks elsewhere and leaving it pass quietly.
      ScriptedUser::Click(dialog.printButton());
      ScriptedUser::Type(dialog.Control('Edit', c.field), "");
      dialog.LeaveFields();
      EXPECT_EQ(SysBeepCount(), 0u);
      // Stepping beyond the limit still beeps; the limit as shown is stored as the limit.
      ScriptedUser::Click(dialog.Control('Arro', c.field), c.beyond);
      EXPECT_EQ(SysBeepCount(), 1u);
      EXPECT_EQ(dialog.Text(c.field), c.shown);
      dialog.Retype(c.field, c.shown);
      dialog.LeaveFields();
      EXPECT_EQ(SysBeepCount(), 1u);
      dialog.view()->CommitUserChanges();
      EXPECT_EQ(dialog.data()->rangeControl(c.field)->GetValue(), c.committed);
    }
  }
  HIResetToolbox();
}

TEST_F(BookletFieldTest, UnboundFieldsIgnoreTheUser) {
  dialog_->view()->ResetUI(nullptr);
  dialog_->Retype(0, "33");
  dialog_->LeaveFields();
  ScriptedUser::Click(dialog_->printButton());
  ScriptedUser::Paste(dialog_->Control('Edit', 0), "7");
  ScriptedUser::Click(dialog_->Control('Arro', 0), kControlUpButtonPart);
  EXPECT_EQ(margin_->GetValue(), 20);
  EXPECT_EQ(SysBeepCount(), 0u);
}

}  // namespace
