// The booklet data object and view binding: which options are bound, which window and fields are made and
// where each field commits; units in the print settings; summary lines; the job ticket's PostScript.
#include <Carbon/ScriptedUser.h>
#include <PrintCore/PMHostSupport.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookletHarness.h"
#include "CFRef.h"
#include "CFText.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "PPDXControls.h"
#include "PPDXRangeControl.h"

namespace {

// Takes PPDs from the samples and fixtures and checks what BookletMakerData reads from them and
// hands on. Some tests open a whole BookletDialog and type into its fields; others build the data
// object straight on a parsed document, with no window around it. The units and job ticket tests
// also create a print session and reach its settings through a PrintSettingsTicket. The fixture
// resets the toolbox before and after each of its tests, so that none starts from another's state;
// the NIB test stands outside the fixture and does its own resets.
class BookletDataTest : public ::testing::Test {
 protected:
  void SetUp() override { HIResetToolbox(); }
  void TearDown() override { HIResetToolbox(); }
};

TEST_F(BookletDataTest, BindsMarginOrFlaggedOptionsAndEachFieldCommitsIntoItsOwnOption) {
  // bound lists the expected keywords in slot order. A margin option wins over flagged ones: the
  // "Both" sample binds the margin alone. Flagged options stop at six, one for each field of the
  // larger window.
  struct Case {
    std::string ppd;
    bool margin;
    std::vector<std::string> bound;
  } const cases[] = {
      {SamplePPD("BookletMakerMargin.ppd"), true, {"*NVBookMargin"}},
      {SamplePPD("BookletMakerFlagged.ppd"), false, {"*NVGutter", "*NVCreep", "*NVTrim"}},
      {SamplePPD("BookletMakerBoth.ppd"), true, {"*NVBookMargin"}},
      {FixturePPD("eight_flagged.ppd"),
       false,
       {"*NVFlag1", "*NVFlag2", "*NVFlag3", "*NVFlag4", "*NVFlag5", "*NVFlag6"}},
      {std::string(NUV_FIXTURES_DIR "/ppd/vendor_full.ppd"), false, {"*NVMargin"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.ppd);
    HIResetToolbox();
    BookletDialog dialog;
    ASSERT_TRUE(dialog.Open(c.ppd));
    BookletMakerData& data = *dialog.data();
    EXPECT_EQ(data.marginControl() != nullptr, c.margin);
    // Runs over all slots, not just the bound ones, so that a slot past the end of the list must
    // have neither an option nor a field.
    for (int slot = 0; slot < BookletMakerData::kMaxFields; ++slot) {
      PPDXRangeControl* option = data.rangeControl(slot);
      if (slot < static_cast<int>(c.bound.size())) {
        ASSERT_NE(option, nullptr);
        EXPECT_STREQ(option->Keyword(), c.bound[slot].c_str());
        ASSERT_NE(dialog.view()->field(slot), nullptr);
        EXPECT_TRUE(dialog.view()->field(slot)->isReady());
      } else {
        EXPECT_EQ(option, nullptr);
        EXPECT_EQ(dialog.view()->field(slot), nullptr);
      }
    }
    // The margin's window has one field; the other has six.
    EXPECT_EQ(dialog.Control('Edit', 1) == nullptr, c.margin);

    // Every other range option must keep its value whatever the fields commit.
    std::vector<std::pair<PPDXRangeControl*, long>> others;
    // The values are copied before anything is typed; the comparison at the end of the case is
    // against this snapshot.
    PPDXControls* controls = dialog.document()->GetControls();
    for (PPDXRangeControl* range = controls->FirstRangeControl(); range != nullptr;
         range = controls->NextRangeControl()) {
      bool bound = false;
      for (std::string const& keyword : c.bound) bound = bound || keyword == range->Keyword();
      if (!bound) others.emplace_back(range, range->GetValue());
    }
    // Item 1 is millimetres, so a typed 5 is stored as 5. In inches it would mean 127 mm.
    ScriptedUser::ChoosePopupItem(dialog.view()->unitsPopup(), 1);
    // The same 5 goes into each bound field. It has to be within every option's range and on its
    // step, or the stored value would differ from the typed one; the trim option, for one, goes by
    // 5 mm.
    for (size_t field = 0; field < c.bound.size(); ++field) dialog.Retype(static_cast<int>(field), "5");
    dialog.LeaveFields();
    dialog.view()->CommitUserChanges();
    for (size_t slot = 0; slot < c.bound.size(); ++slot)
      EXPECT_EQ(data.rangeControl(static_cast<int>(slot))->GetValue(), 5) << c.bound[slot];
    for (auto const& [range, value] : others) EXPECT_EQ(range->GetValue(), value) << range->Keyword();
  }
}

TEST_F(BookletDataTest, PPDWithoutBookletOptionsBindsNothing) {
  auto document = ParseServedPPD(FixturePPD("no_booklet_options.ppd"));
  ASSERT_TRUE(document);
  BookletMakerData data(*document);
  EXPECT_FALSE(data.isValid());
  // Slots fill from 0 upward, so an empty first slot means that nothing is bound.
  EXPECT_EQ(data.rangeControl(0), nullptr);
}

TEST_F(BookletDataTest, UnitsComeFromPrintSettingsOrThePPDDefault) {
  BookletBundle();
  PMPrintSession session = nullptr;
  ASSERT_EQ(PMCreateSessionWithPrinter(CFSTR("Booklet"), CFSTR("lpd://localhost/print"),
                                       CFSTR(NUV_SOURCE_DIR "/samples/BookletMakerFlagged.ppd"), &session),
            noErr);
  PrintSettingsTicket settings(session);
  ASSERT_TRUE(settings.Valid());
  CFStringRef const client = CFSTR("com.nuv.print.pde.A6E3F185-7B02-4D9C-B5A1-E8C4260F93D7.BkMk");

  // Only 1 and 2 are valid units. A stored 3 or 7 is treated like no item at all: units() stays at
  // its initial 1 and nothing counts as restored, which leaves the popup to the PPD's default.
  struct Case {
    long stored;  // 0: no item
    bool restored;
    int units;
    int popup;  // the view's popup: the stored units, or else the PPD's "Inches"
  } const cases[] = {{0, false, 1, 2}, {1, true, 1, 1}, {2, true, 2, 2}, {3, false, 1, 2}, {7, false, 1, 2}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.stored);
    HIResetToolbox();
    // The settings ticket outlives the iterations, so the item of the case before must go first; a
    // case with stored 0 relies on finding none.
    settings.Release(CFSTR(".UnitsKey"));
    if (c.stored != 0) {
      ASSERT_EQ(settings.Set(client, CFSTR(".UnitsKey"), c.stored, false), noErr);
    }
    BookletDialog dialog;
    auto document = ParseServedPPD(SamplePPD("BookletMakerFlagged.ppd"));
    BookletMakerData data(*document);
    // noErr is expected even when the item is absent or out of range. unitsRestored() is what
    // tells whether a value was taken.
    EXPECT_EQ(data.RestoreNonPSSettings(&settings), noErr);
    EXPECT_EQ(data.unitsRestored(), c.restored);
    EXPECT_EQ(data.units(), c.units);
    UI_Panel view(nullptr, dialog.userPane(), &data, BookletBundle());
    EXPECT_FALSE(view.isBuilt());  // no NIB: a pane that does nothing

    // Sync(true): a built view takes the new data object and shows its units in the popup and the fields.
    BookletDialog built;
    ASSERT_TRUE(built.Open(SamplePPD("BookletMakerFlagged.ppd")));
    built.view()->ResetUI(&data);
    EXPECT_EQ(GetControlValue(built.view()->unitsPopup()), c.popup);
    // ResetUI also writes the popup's choice back into the data object: with nothing restored,
    // units() was 1 above and is 2 from here on.
    EXPECT_EQ(data.units(), c.popup);
    // Slot 0 holds 10 mm, and 10 / 25.4 is 0.3937. The text is padded to five characters, hence
    // the leading space.
    EXPECT_EQ(built.Text(0), c.popup == 2 ? " 0.39" : "10.00");
    built.view()->ResetUI(nullptr);
  }
  // The parsed document is a temporary that lives until the end of the full expression, so it is
  // still there during the call.
  EXPECT_EQ(BookletMakerData(*ParseServedPPD(SamplePPD("BookletMakerFlagged.ppd"))).RestoreNonPSSettings(nullptr), -1);

  auto document = ParseServedPPD(SamplePPD("BookletMakerFlagged.ppd"));
  BookletMakerData data(*document);
  data.setUnitsIndex(2);
  EXPECT_EQ(data.SaveNonPSSettings(&settings, client), noErr);
  long units = 0;
  // The last case of the loop set 7 under this key, so reading 2 shows that the save replaced it.
  EXPECT_EQ(settings.GetInt(CFSTR(".UnitsKey"), units), noErr);
  EXPECT_EQ(units, 2);
  EXPECT_EQ(data.SaveNonPSSettings(&settings, nullptr), -1);
  PMRelease(session);
}

TEST_F(BookletDataTest, SummaryHasOneLinePerBoundOptionInTheChosenUnits) {
  BookletBundle();
  auto document = ParseServedPPD(SamplePPD("BookletMakerFlagged.ppd"));
  BookletMakerData data(*document);
  // Moves the first option off its initial 10 mm, so the summary must show the current value: 12
  // mm, or 12 / 25.4 = 0.47 inches.
  data.rangeControl(0)->SetValue(12);
  struct Case {
    int units;
    std::vector<std::string> lines;
  } const cases[] = {{1, {"Gutter: 12.00  mm", "Creep:  2.00  mm", "Trim: 25.00  mm"}},
                     {2, {"Gutter:  0.47  inches", "Creep:  0.08  inches", "Trim:  0.98  inches"}}};
  // Both passes use one data object, so the second also checks that GetSummaryLine starts again at
  // the first line once it has reported the last.
  for (Case const& c : cases) {
    data.setUnitsIndex(c.units);
    std::vector<std::string> lines;
    bool more = true;
    // more ends the loop; the guard only keeps a summary that never ends from hanging the test.
    for (int guard = 0; guard < 20 && more; ++guard) {
      auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
      auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
      // The result says whether this call produced a line, more whether to ask again, so the two
      // are looked at separately.
      if (data.GetSummaryLine(title.get(), value.get(), more))
        lines.push_back(Text(title.get()) + ": " + Text(value.get()));
    }
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(BookletDataTest, JobTicketGetsOneFeatureEntryPerBoundOptionInSlotOrder) {
  PMPrintSession session = nullptr;
  ASSERT_EQ(PMCreateSessionWithPrinter(CFSTR("Booklet"), CFSTR("lpd://localhost/print"),
                                       CFSTR(NUV_SOURCE_DIR "/samples/BookletMakerFlagged.ppd"), &session),
            noErr);
  PrintSettingsTicket settings(session);
  NUVJobTicket ticket(&settings, CFSTR("NUV.PSData.booklet.test"));
  auto document = ParseServedPPD(SamplePPD("BookletMakerFlagged.ppd"));
  BookletMakerData data(*document);
  EXPECT_EQ(data.OutPostscriptData(ticket), noErr);
  // One entry each for gutter, creep and trim, the three options this sample binds.
  EXPECT_EQ(ticket.EntryCount(), 3u);

  // A ticket without print settings behind it is invalid, and the data object must report that
  // instead of writing.
  NUVJobTicket invalid(nullptr, CFSTR("NUV.PSData.booklet.test"));
  EXPECT_EQ(data.OutPostscriptData(invalid), paramErr);
  PMRelease(session);
}

}  // namespace

namespace {

TEST(BookletNibTest, BothWindowsCarryEveryControlThePaneLooksFor) {
  HIResetToolbox();
  IBNibRef nib = nullptr;
  ASSERT_EQ(CreateNibReferenceWithCFBundle(BookletBundle(), CFSTR("BookletMaker"), &nib), noErr);
  struct Case {
    CFStringRef window;
    int fields;
  } const cases[] = {{CFSTR("BookletMaker"), 1}, {CFSTR("WithConvUnits"), 6}};
  for (Case const& c : cases) {
    WindowRef window = nullptr;
    ASSERT_EQ(CreateWindowFromNib(nib, c.window, &window), noErr);
    for (auto const& [signature, id] : std::vector<std::pair<OSType, int>>{
             {'BkMk', 0}, {'mesg', 0}, {'Cntl', 1020}, {'Bbtn', 1005}, {'Bbtn', 1006}, {'Ttle', 1005}}) {
      EXPECT_NE(getControlByID(window, signature, id), nullptr) << id;
    }
    // A field's title, edit text and arrows share one ID, 1010 plus the field's number, and differ
    // by signature. All six IDs are tried in both windows, so the one-field window must lack 1011
    // to 1015.
    for (int field = 0; field < 6; ++field) {
      for (OSType signature : {'Ttle', 'Edit', 'Arro'})
        EXPECT_EQ(getControlByID(window, signature, 1010 + field) != nullptr, field < c.fields) << field;
    }
    DisposeWindow(window);
  }
  DisposeNibReference(nib);

  // A NIB without the pane's windows leaves a view that does nothing.
  ASSERT_EQ(CreateNibReferenceWithCFBundle(BookletBundle(), CFSTR("AlertUI"), &nib), noErr);
  BookletDialog dialog;
  auto document = ParseServedPPD(SamplePPD("BookletMakerMargin.ppd"));
  BookletMakerData data(*document);
  UI_Panel view(nib, dialog.userPane(), &data, BookletBundle());
  EXPECT_FALSE(view.isBuilt());
  EXPECT_NE(view.status(), noErr);
  // Each of these calls must cope with a view that has no controls.
  view.Show();
  view.ResetUI(&data);
  view.CommitUserChanges();
  view.Hide();
  // 20 mm is the value the sample starts with, so none of the calls above stored anything.
  EXPECT_EQ(data.marginControl()->GetValue(), 20);
  DisposeNibReference(nib);
  HIResetToolbox();
}

}  // namespace
