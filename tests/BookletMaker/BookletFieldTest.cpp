// The booklet fields driven by the scripted user: typing, clamping with a beep, unit conversion both ways,
// the little arrows in each unit, paste rules, typos refused, the commits on focus loss, on the dialog's
// button and at a pane switch, and a field that always shows what prints and what the summary says.
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "BookletHarness.h"
#include "CFRef.h"
#include "CFText.h"
#include "ControlEvents.h"
#include "PPDXRangeControl.h"
#include "ShownText.h"

namespace {

// The Return key's character code.
constexpr SInt16 kReturnKey = 13;
constexpr SInt16 kTabKey = 9;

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

  // The number of the summary's first line ("12.00" of "12.00  mm").
  std::string SummaryNumber() const {
    auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(kCFAllocatorDefault, 0));
    auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(kCFAllocatorDefault, 0));
    bool more = false;
    if (!dialog_->data()->GetSummaryLine(title.get(), value.get(), more)) return "";
    while (dialog_->data()->GetSummaryLine(nullptr, nullptr, more)) {
    }
    std::string const line = Text(value.get());
    return line.substr(0, line.rfind("  "));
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
  // Once stored, the field shows what was stored: whole millimetres, in inches rounded to hundredths.
  struct Case {
    int units;  // popup item: 1 mm, 2 inches
    char const* typed;
    char const* shownAfterLeaving;
    int beeps;
    long committed;
  } const cases[] = {
      {1, "60", "50.00", 1, 50},
      {1, "12.7", "12.00", 0, 12},
      {1, "-3", " 0.00", 1, 0},
      // 50 mm is 1.9685 inches, shown as 1.97, which is in range and stores 50 again.
      {2, "3", " 1.97", 1, 50},
      // In inches the nearest millimetre: 12.7 mm is 13 mm, 1.96 inches 49.78 mm.
      {2, "0.5", " 0.51", 0, 13},
      {2, "1.96", " 1.97", 0, 50},
      {2, "1.97", " 1.97", 0, 50},
      // A decimal comma is the decimal point the field shows.
      {2, "0,5", " 0.51", 0, 13},
      {1, "50,5", "50.00", 1, 50},
      // A typo is no value: the stored one shows again, with a beep.
      {1, "1,2.3", "20.00", 1, 20},
      {1, "1.2.3", "20.00", 1, 20},
      {1, "12,,5", "20.00", 1, 20},
      {1, "1-2", "20.00", 1, 20},
      {1, "--3", "20.00", 1, 20},
      {2, "0.7.8", " 0.79", 1, 20},
      // Nothing entered is no typo: the stored value stays.
      {1, "", "20.00", 0, 20},
      {1, "-", "20.00", 0, 20},
      {2, ".", " 0.79", 0, 20},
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
  EXPECT_EQ(dialog_->Text(0), " 0.79");
  EXPECT_EQ(dialog_->data()->units(), 2);
  ChooseUnits(2);
  EXPECT_EQ(dialog_->Text(0), " 0.79");
  // An unedited field shows the option's value in the new unit, not the conversion of its shown text (20.07).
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
      {"20", false, " 0.79", "20.00", 20},   // stored by the units change itself
      {"12.7", true, " 0.47", "12.00", 12},  // stored on leaving the field, as whole millimetres
      {"60", true, " 1.97", "50.00", 50},    // set to the maximum on leaving, stored at the units change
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
  // In inches a tenth of an inch from 10 mm is 12.54 mm: the option takes 13 mm at once, the field shows
  // them (0.51 in), and back in millimetres the field shows what was stored.
  margin_->SetValue(10);
  dialog_->Rebuild();
  ChooseUnits(2);
  ScriptedUser::Click(dialog_->Control('Arro', 0), kControlUpButtonPart);
  EXPECT_EQ(dialog_->Text(0), " 0.51");
  EXPECT_EQ(margin_->GetValue(), 13);
  ChooseUnits(1);
  EXPECT_EQ(dialog_->Text(0), "13.00");
  dialog_->view()->CommitUserChanges();
  EXPECT_EQ(margin_->GetValue(), 13);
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
      // Rounded to the nearest hundredth, as the summary shows a value; a half goes up even when binary
      // rounding leaves it just below (0.285 is 0.28499999999999998).
      {1, 12.3499999, "12.35"},
      {1, 12.344, "12.34"},
      {1, 49.999999, "50.00"},
      {2, 0.285, " 0.29"},
      {1, 2.675, " 2.68"},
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
  EXPECT_EQ(dialog_->Text(0), " 0.75");
  // 50 mm is 1.97 inches: the arrows reach one whole inch beyond it.
  EXPECT_EQ(GetControl32BitMaximum(arrows), 2);
  // 19 mm and a tenth of an inch are 21.54 mm: 22 mm are stored and shown.
  ScriptedUser::Click(arrows, kControlUpButtonPart);
  EXPECT_EQ(dialog_->Text(0), " 0.87");
  EXPECT_EQ(margin_->GetValue(), 22);
  // Steps in a row add up: ten of them are an inch (22 mm and 25.4 mm), not ten steps of whole millimetres.
  for (int step = 0; step < 10; ++step) ScriptedUser::Click(arrows, kControlUpButtonPart);
  EXPECT_EQ(margin_->GetValue(), 47);
  EXPECT_EQ(dialog_->Text(0), " 1.85");
  for (int step = 0; step < 10; ++step) ScriptedUser::Click(arrows, kControlDownButtonPart);
  EXPECT_EQ(margin_->GetValue(), 22);
  // A typed decimal comma is taken first (0.5 inches store 13 mm), and the step goes on from there.
  dialog_->Retype(0, "0,5");
  ScriptedUser::Click(arrows, kControlUpButtonPart);
  EXPECT_EQ(dialog_->Text(0), " 0.63");
  EXPECT_EQ(margin_->GetValue(), 16);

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
  // A paste that would make a typo of what the field shows is refused, though the text would begin with a
  // number in range, and nothing changes.
  dialog_->Retype(0, "0,5");
  SysBeepResetCount();
  ScriptedUser::Paste(dialog_->Control('Edit', 0), "1,9");
  EXPECT_EQ(dialog_->Text(0), "0,5");
  EXPECT_EQ(SysBeepCount(), 1u);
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

TEST(BookletFieldLimitTest, LimitsRoundedToTwoDecimalsCountAsInRange) {
  HIResetToolbox();
  {
    BookletDialog dialog;
    ASSERT_TRUE(dialog.Open(FixturePPD("limits_off_the_hundredth.ppd")));
    struct Case {
      int field;
      char const* shown;  // at the limit: 5 mm and -5 mm in inches (0.19685)
      ControlPartCode beyond;
      long committed;
    } const cases[] = {
        {0, " 0.20", kControlDownButtonPart, 5},
        {1, "-0.20", kControlUpButtonPart, -5},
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

// "%5.2f" of a whole number of millimetres in the popup's units (1 mm, 2 inches).
std::string Shown(long millimetres, int units) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.2f", units == 2 ? millimetres / 25.4 : double(millimetres));
  return text;
}

TEST_F(BookletFieldTest, TouchingAFieldNeverChangesWhatPrints) {
  // Each way of touching a field without meaning to change it, for every margin in both units.
  struct Touch {
    char const* name;
    std::function<void(BookletDialog&, long stored)> touch;
  } const touches[] = {
      {"a digit typed and taken back",
       [](BookletDialog& dialog, long) {
         ScriptedUser::Type(dialog.Control('Edit', 0), "8");
         ScriptedUser::PressKey(dialog.window(), 8);
         dialog.LeaveFields();
       }},
      {"the text typed again",
       [](BookletDialog& dialog, long) {
         dialog.Retype(0, dialog.Text(0));
         dialog.LeaveFields();
       }},
      {"one step there and back",
       [](BookletDialog& dialog, long stored) {
         // Away from the maximum of 50 mm, which a tenth of an inch (2.54 mm) up from 48 mm would pass.
         ControlPartCode const there = stored >= 48 ? kControlDownButtonPart : kControlUpButtonPart;
         ControlPartCode const back = stored >= 48 ? kControlUpButtonPart : kControlDownButtonPart;
         ScriptedUser::Click(dialog.Control('Arro', 0), there);
         ScriptedUser::Click(dialog.Control('Arro', 0), back);
         dialog.LeaveFields();
       }},
      {"a look at another pane",
       [](BookletDialog& dialog, long) {
         dialog.view()->Hide();
         dialog.view()->Show();
       }},
  };
  for (int units : {1, 2}) {
    for (Touch const& touch : touches) {
      for (long stored = 0; stored <= 50; ++stored) {
        SCOPED_TRACE(std::string(touch.name) + " at " + std::to_string(stored) +
                     (units == 2 ? " mm in inches" : " mm"));
        margin_->SetValue(stored);
        dialog_->Rebuild();
        ChooseUnits(units);
        SysBeepResetCount();
        touch.touch(*dialog_, stored);
        dialog_->view()->CommitUserChanges();
        EXPECT_EQ(margin_->GetValue(), stored);
        EXPECT_EQ(dialog_->Text(0), Shown(stored, units));
        EXPECT_EQ(SysBeepCount(), 0u);
        if (HasFailure()) return;
      }
    }
  }
}

TEST_F(BookletFieldTest, TheFieldAndTheSummaryShowOneNumberForOneValue) {
  for (int units : {1, 2}) {
    for (long stored = 0; stored <= 50; ++stored) {
      SCOPED_TRACE(stored);
      margin_->SetValue(stored);
      dialog_->Rebuild();
      ChooseUnits(units);
      EXPECT_EQ(dialog_->Text(0), Shown(stored, units));
      EXPECT_EQ(SummaryNumber(), dialog_->Text(0));
    }
  }
}

TEST(BookletFieldStepTest, AValueOffTheOptionsStepIsKeptWhenTheFieldIsOnlyTouched) {
  // Trim goes by 5 mm; a value kept from elsewhere may lie between its steps, and must print as it is
  // until the user enters another.
  HIResetToolbox();
  {
    BookletDialog dialog;
    ASSERT_TRUE(dialog.Open(SamplePPD("BookletMakerFlagged.ppd")));
    PPDXRangeControl* trim = dialog.data()->rangeControl(2);
    for (int units : {1, 2}) {
      SCOPED_TRACE(units);
      trim->SetCurrentControlWithCFString(CFSTR("27"));
      dialog.view()->ResetUI(dialog.data());
      ASSERT_EQ(ScriptedUser::ChoosePopupItem(dialog.view()->unitsPopup(), units), noErr);
      std::string const shown = dialog.Text(2);
      dialog.Retype(2, shown);
      dialog.LeaveFields();
      ScriptedUser::Type(dialog.Control('Edit', 2), "8");
      ScriptedUser::PressKey(dialog.window(), 8);
      dialog.view()->Hide();
      dialog.view()->Show();
      dialog.view()->CommitUserChanges();
      EXPECT_EQ(trim->GetValue(), 27);
      EXPECT_EQ(dialog.Text(2), shown);
    }
  }
  HIResetToolbox();
}

TEST_F(BookletFieldTest, OnceStoredTheFieldShowsWhatPrints) {
  // An entry, then one of the moments it is stored: the field then shows the stored value.
  struct Entry {
    char const* name;
    long before;
    int units;
    std::function<void(BookletDialog&)> enter;
    char const* shown;
    long stored;
  } const entries[] = {
      {"12.7 mm typed", 20, 1, [](BookletDialog& dialog) { dialog.Retype(0, "12.7"); }, "12.00", 12},
      {"0.5 inches typed", 20, 2, [](BookletDialog& dialog) { dialog.Retype(0, "0.5"); }, " 0.51", 13},
      {"12,5 mm and a step up", 20, 1,
       [](BookletDialog& dialog) {
         dialog.Retype(0, "12,5");
         ScriptedUser::Click(dialog.Control('Arro', 0), kControlUpButtonPart);
       },
       "13.00", 13},
      // 10 mm shown as 0.39 inches and a tenth of an inch up: 12.54 mm, which stores 13.
      {"a step up from 0.39 inches", 10, 2,
       [](BookletDialog& dialog) { ScriptedUser::Click(dialog.Control('Arro', 0), kControlUpButtonPart); }, " 0.51",
       13},
  };
  struct Moment {
    char const* name;
    std::function<void(BookletDialog&)> store;
  } const moments[] = {
      {"leaving the field", [](BookletDialog& dialog) { dialog.LeaveFields(); }},
      // The margin printer's field is the only one: Tab goes round to it again.
      {"Tab", [](BookletDialog& dialog) { ScriptedUser::PressKey(dialog.window(), kTabKey); }},
      {"a look at another pane",
       [](BookletDialog& dialog) {
         dialog.view()->Hide();
         dialog.view()->Show();
       }},
      {"the dialog's commit", [](BookletDialog& dialog) { dialog.view()->CommitUserChanges(); }},
      {"Print", [](BookletDialog& dialog) { ScriptedUser::Click(dialog.printButton()); }},
  };
  for (Entry const& entry : entries) {
    for (Moment const& moment : moments) {
      SCOPED_TRACE(std::string(entry.name) + ", then " + moment.name);
      margin_->SetValue(entry.before);
      dialog_->Rebuild();
      ChooseUnits(entry.units);
      entry.enter(*dialog_);
      moment.store(*dialog_);
      EXPECT_EQ(dialog_->Text(0), entry.shown);
      EXPECT_EQ(margin_->GetValue(), entry.stored);
      EXPECT_EQ(SummaryNumber(), entry.shown);
    }
  }
  // A units change stores the entry in the units it was typed in, then shows it in the new ones.
  margin_->SetValue(20);
  dialog_->Rebuild();
  ChooseUnits(1);
  dialog_->Retype(0, "12.7");
  ChooseUnits(2);
  EXPECT_EQ(dialog_->Text(0), " 0.47");
  EXPECT_EQ(margin_->GetValue(), 12);
}

TEST(BookletFieldStepTest, AValueOffTheOptionsStepShowsTheStepItPrints) {
  HIResetToolbox();
  {
    BookletDialog dialog;
    ASSERT_TRUE(dialog.Open(SamplePPD("BookletMakerFlagged.ppd")));
    ASSERT_EQ(ScriptedUser::ChoosePopupItem(dialog.view()->unitsPopup(), 1), noErr);
    // Trim goes by 5 mm: 27 prints 25, and the field says so once it is left.
    dialog.Retype(2, "27");
    dialog.LeaveFields();
    EXPECT_EQ(dialog.Text(2), "25.00");
    EXPECT_EQ(dialog.data()->rangeControl(2)->GetValue(), 25);
    // In inches a step is the option's 5 mm, more than a tenth of an inch, and each step moves.
    ASSERT_EQ(ScriptedUser::ChoosePopupItem(dialog.view()->unitsPopup(), 2), noErr);
    char const* const steps[] = {" 1.18", " 1.38", " 1.57"};
    for (char const* shown : steps) {
      ScriptedUser::Click(dialog.Control('Arro', 2), kControlUpButtonPart);
      EXPECT_EQ(dialog.Text(2), shown);
    }
    EXPECT_EQ(dialog.data()->rangeControl(2)->GetValue(), 40);
  }
  HIResetToolbox();
}

}  // namespace
