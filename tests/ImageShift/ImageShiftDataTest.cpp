// The image shift data: units and groups from the PPD, offsets in hundredths of a point, the job ticket,
// the print settings and the summary.
#include <gtest/gtest.h>

#include "ImageShiftData.h"
#include "ImageShiftTestSupport.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"

namespace {

// The client ID names the print settings items, and the key in the next constant is the same ID
// behind "NUV.PSData.". The ID is spelled out twice, so a change to one has to be made in the
// other as well.
constexpr char const* kClientID = "com.nuv.print.pde.5C72A0E9-D41B-4E85-8F6C-01B3D9A7E258.ImSh";
constexpr char const* kPSDataKey = "NUV.PSData.com.nuv.print.pde.5C72A0E9-D41B-4E85-8F6C-01B3D9A7E258.ImSh";

// A document and its data object made from a PPD of the shape.
struct Model {
  // The initializers run in member order: the PPD text is written to the temporary file first,
  // then parsed from its path. The data object is made last, in the body, because it is built on
  // the parsed document.
  explicit Model(PPDShape const& shape) : file("model.ppd", MakePPDText(shape)), document(ParseDocument(file.path())) {
    data = std::make_unique<ImageShiftData>(*document);
  }
  // The order of these three members matters. The document's initializer reads file.path(), so the
  // file has to be declared first, and on destruction the data goes before the document it was
  // made from.
  TempFile file;
  std::unique_ptr<NUVPPD> document;
  std::unique_ptr<ImageShiftData> data;
};

class ImageShiftDataTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the bundle has been asked for before any data object
  // is made. The result is not needed here.
  void SetUp() override { ImageShiftBundle(); }
};

TEST_F(ImageShiftDataTest, TakesItsUnitsFromThePPDDefault) {
  struct Case {
    char const* unitsDefault;
    int32_t units;
    char const* rangeText;  // front X minimum of a -36..36 point range
  } const cases[] = {{"MM", kUnitsMillimetres, "-12.70"},
                     {"Inches", kUnitsInches, "-0.50"},
                     {"Points", kUnitsPoints, "-36.00"},
                     {"", kUnitsPoints, "-36.00"}};
  for (Case const& c : cases) {
    PPDShape shape;
    shape.unitsDefault = c.unitsDefault;
    Model model(shape);
    // A fatal check, which leaves the whole test: units and range texts of an unusable model would
    // say nothing. The checks below only record a failure and let the next case run.
    ASSERT_TRUE(model.data->Usable()) << c.unitsDefault;
    EXPECT_EQ(model.data->Units(), c.units) << c.unitsDefault;
    EXPECT_EQ(model.data->PPDUnits(), c.units) << c.unitsDefault;
    EXPECT_EQ(Text(model.data->RangeString(0)), c.rangeText) << c.unitsDefault;
  }
}

TEST_F(ImageShiftDataTest, NeedsOneRollDownHoldingAllFourRanges) {
  struct Case {
    char const* frontGroup;
    char const* backGroup;
    char const* plainGroup;
    bool usable;
  } const cases[] = {
      {"TPImageShift", "TPImageShift", "", true},
      {"TPFinishing", "TPFinishing", "", true},
      {"TPLayout", "TPLayout", "", true},
      {"TPImageShift", "TPLayout", "", false},         // split over two groups
      {"TPOther", "TPOther", "", false},               // not a searched group
      {"TPLayout", "TPLayout", "TPImageShift", true},  // a plain group of a searched name is passed over
  };
  for (Case const& c : cases) {
    PPDShape shape;
    shape.frontGroup = c.frontGroup;
    shape.backGroup = c.backGroup;
    shape.plainGroup = c.plainGroup;
    Model model(shape);
    EXPECT_EQ(model.data->Usable(), c.usable) << c.frontGroup << " " << c.backGroup << " " << c.plainGroup;
  }
}

TEST_F(ImageShiftDataTest, ReadsRangesDefaultsAndSteps) {
  PPDShape shape;
  shape.unitsDefault = "Points";
  // The shape takes range ends in hundredths of a point, so -1850 is read back as -18.5. The
  // increment and the default value are whole points and come back unscaled, as 5.0 and 7.0.
  shape.frontXMin = -1850;
  shape.frontXMax = 2400;
  shape.increment = 5;
  shape.defaultValue = 7;
  Model model(shape);
  ImageShiftData& data = *model.data;
  EXPECT_DOUBLE_EQ(data.GetMinAtIndex(kFrontX), -18.5);
  EXPECT_DOUBLE_EQ(data.GetMaxAtIndex(kFrontX), 24.0);
  EXPECT_DOUBLE_EQ(data.GetDefaultAtIndex(kFrontX), 7.0);
  // The index may run past the four offsets: 5 gives the front X maximum set above, 6 a minimum
  // the shape left at -36, and 8, beyond the ranges, gives zero.
  EXPECT_DOUBLE_EQ(data.GetDefaultAtIndex(5), 24.0);
  EXPECT_DOUBLE_EQ(data.GetDefaultAtIndex(6), -36.0);
  EXPECT_DOUBLE_EQ(data.GetDefaultAtIndex(8), 0.0);
  EXPECT_DOUBLE_EQ(data.GetIncrementAtIndex(kBackY), 5.0);
  data.setUnitsIndex(kUnitsInches);
  // The PPD's step of 5 counts in points only. Inches step by 0.01 and millimetres by 0.1,
  // whatever the PPD says.
  EXPECT_DOUBLE_EQ(data.GetIncrementAtIndex(kBackY), 0.01);
  // The factor is written with the rounded digits on purpose: 24.0 / 72 differs from this product
  // by about 3e-9, far more than EXPECT_DOUBLE_EQ lets pass.
  EXPECT_DOUBLE_EQ(data.GetMaxAtIndex(kFrontX), 24.0 * 0.013888889);
  data.setUnitsIndex(kUnitsMillimetres);
  EXPECT_DOUBLE_EQ(data.GetIncrementAtIndex(kBackY), 0.1);
  // An unknown units index is answered with 6 and changes nothing, so the millimetres set before
  // stay in force.
  EXPECT_EQ(data.setUnitsIndex(7), 6);
  EXPECT_EQ(data.Units(), kUnitsMillimetres);
}

TEST_F(ImageShiftDataTest, ClampsTextsIntoTheRange) {
  struct Case {
    char const* text;
    // Stored texts have two decimals and are padded to five characters, hence the blank before
    // 1.50. A text that is no number counts as zero, which lies inside this range.
    char const* stored;
  } const cases[] = {{"50", "36.00"}, {"-50", "-36.00"}, {"1.5", " 1.50"}, {"abc", " 0.00"}, {"36", "36.00"}};
  for (Case const& c : cases) {
    // The caller owns the string that comes back, so it is adopted and released at the end of each
    // pass.
    auto clamped = CFRef<CFStringRef>::Adopt(ClampStringValue(Str(c.text).get(), -36.0, 36.0));
    EXPECT_EQ(Text(clamped.get()), c.stored) << c.text;
  }
  PPDShape shape;
  shape.unitsDefault = "";
  Model model(shape);
  // The setter clamps by itself: 50 points become the range's end without a separate call to
  // ClampStringValue.
  model.data->setFrontXString(Str("50").get());
  EXPECT_EQ(Text(model.data->OffsetString(kFrontX)), "36.00");
}

TEST_F(ImageShiftDataTest, GivesOffsetsInHundredthsOfAPoint) {
  struct Case {
    int32_t units;
    char const* text;
    // Inches count 7200 hundredths of a point, so 1.00 gives 7200. For millimetres, 2.5 / 25.4 *
    // 7200 is 708.66 and becomes 709, while -0.35 gives -99.2 and becomes -99. Half a hundredth
    // goes away from zero on either side, so 0.005 points give 1 and -0.005 give -1.
    int32_t hundredths;
  } const cases[] = {
      {kUnitsInches, "1.00", 7200},    {kUnitsMillimetres, "-0.35", -99}, {kUnitsMillimetres, "2.5", 709},
      {kUnitsPoints, "0.005", 1},      {kUnitsPoints, "-0.005", -1},      {kUnitsPoints, " 1.50", 150},
      {kUnitsPoints, "-20.25", -2025}, {kUnitsInches, "-2.5", -18000},
  };
  PPDShape shape;
  // The range is widened to 360 points, or 5 inches, each way. With the usual 36 points the setter
  // would cut 1.00 inch to 0.50, and the case would measure clamping instead of conversion.
  shape.frontXMin = -36000;
  shape.frontXMax = 36000;
  Model model(shape);
  for (Case const& c : cases) {
    // Units come before the text, because the text is read and clamped in the units in force at
    // that moment.
    model.data->setUnitsIndex(c.units);
    model.data->setFrontXString(Str(c.text).get());
    EXPECT_EQ(model.data->GetOneOffsetInPoints(kFrontX), c.hundredths) << c.units << " " << c.text;
  }
  // An index that names no offset gives zero.
  EXPECT_EQ(model.data->GetOneOffsetInPoints(9), 0);
}

// Three rules meet here. A PPD without the enable switch gets neither flag nor unit entries,
// alignment drops the back offsets, and a flag of False leaves only the flag and unit entries, so
// alignment no longer matters. The entries are compared in order.
TEST_F(ImageShiftDataTest, WritesTheJobTicketByFlagAndAlignment) {
  using Entries = std::vector<std::pair<int, std::string>>;
  Entries const flagOn = {{-9, "*NVImageFlag"},
                          {81, "%%BeginFeature: *NVImageFlag True"},
                          {-9, "*NVImageUnit"},
                          {81, "%%BeginFeature: *NVImageUnit Inches"}};
  Entries const flagOff = {{-9, "*NVImageFlag"},
                           {81, "%%BeginFeature: *NVImageFlag False"},
                           {-9, "*NVImageUnit"},
                           {81, "%%BeginFeature: *NVImageUnit Inches"}};
  Entries const alignOff = {{-9, "*NVImageAlign"}, {81, "%%BeginFeature: *NVImageAlign False"}};
  Entries const alignOn = {{-9, "*NVImageAlign"}, {81, "%%BeginFeature: *NVImageAlign True"}};
  // Offsets go out in hundredths of a point though they are set in inches: 0.25 * 7200 is 1800 and
  // -0.1 * 7200 is -720. Back Y is never set, so it is written as 0.
  Entries const fronts = {{81, "%%BeginFeature: *NVImageFrontX 1800"}, {81, "%%BeginFeature: *NVImageFrontY -720"}};
  Entries const backs = {{81, "%%BeginFeature: *NVImageBackX -1800"}, {81, "%%BeginFeature: *NVImageBackY 0"}};
  auto join = [](std::initializer_list<Entries> parts) {
    Entries all;
    for (Entries const& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    char const* flag;  // "" none, "True", "False"
    bool aligned;
    Entries expected;
  } const cases[] = {
      {"", false, join({alignOff, fronts, backs})},
      {"", true, join({alignOn, fronts})},
      {"True", false, join({flagOn, alignOff, fronts, backs})},
      {"True", true, join({flagOn, alignOn, fronts})},
      {"False", false, flagOff},
      {"False", true, flagOff},
  };
  for (Case const& c : cases) {
    PPDShape shape;
    shape.flagDefault = c.flag;
    Model model(shape);
    ImageShiftData& data = *model.data;
    data.setFrontXString(Str("0.25").get());
    data.setFrontYString(Str("-0.1").get());
    data.setBackXString(Str("-0.25").get());
    TestSession session(model.file.path());
    PrintSettingsTicket settings(session.get());
    // Alignment comes from the print settings, as the pane restores it.
    settings.Set(Str(kClientID).get(), CFSTR("com.nuv.imageshift.FrontBackAlign"), static_cast<long>(c.aligned), false);
    // The settings hold the alignment item alone, so the restore leaves the offsets set above as
    // they are, and the flag stays at the PPD's default.
    ASSERT_EQ(data.RestoreNonPSSettings(&settings), noErr);
    NUVJobTicket ticket(&settings, Str(kPSDataKey).get());
    ASSERT_EQ(data.OutPostscriptData(ticket), noErr) << c.flag << c.aligned;
    // The ticket has to be saved before the session is asked for its entries in the next check.
    ASSERT_TRUE(ticket.Save(Str(kClientID).get()));
    EXPECT_EQ(TakeJobTicket(session.get()), c.expected) << "flag '" << c.flag << "' aligned " << c.aligned;
  }
}

TEST_F(ImageShiftDataTest, RefusesAnInvalidTicketOrAGroupLost) {
  PPDShape shape;
  Model model(shape);
  TestSession session(model.file.path());
  PrintSettingsTicket settings(session.get());
  NUVJobTicket invalid(nullptr, Str(kPSDataKey).get());
  // A ticket made without print settings is refused with -50, while null settings or a null client
  // ID give -1.
  EXPECT_EQ(model.data->OutPostscriptData(invalid), -50);
  EXPECT_EQ(model.data->RestoreNonPSSettings(nullptr), -1);
  EXPECT_EQ(model.data->SaveNonPSSettings(&settings, nullptr), -1);
}

TEST_F(ImageShiftDataTest, KeepsItsItemsInThePrintSettings) {
  PPDShape shape;
  Model model(shape);
  TestSession session(model.file.path());
  PrintSettingsTicket settings(session.get());
  ImageShiftData& first = *model.data;
  first.setUnitsIndex(kUnitsMillimetres);
  first.setFrontXString(Str("3.53").get());
  first.setBackYString(Str("-1.2").get());
  ASSERT_EQ(first.SaveNonPSSettings(&settings, Str(kClientID).get()), noErr);

  // The second object starts from the same document, whose default is inches, so the millimetres
  // and offsets checked below can only have come from the saved settings.
  ImageShiftData second(*model.document);
  ASSERT_EQ(second.RestoreNonPSSettings(&settings), noErr);
  EXPECT_EQ(second.Units(), kUnitsMillimetres);
  EXPECT_TRUE(second.Enabled());
  EXPECT_FALSE(second.Aligned());
  EXPECT_EQ(Text(second.OffsetString(kFrontX)), " 3.53");
  EXPECT_EQ(Text(second.OffsetString(kBackY)), "-1.20");
  // The range texts follow the restored units.
  EXPECT_EQ(Text(second.RangeString(1)), "12.70");

  // A units value out of 1..3 is ignored; an offset beyond the range, either way, is clamped before it is used.
  settings.Set(Str(kClientID).get(), CFSTR("com.nuv.imageshift.Units"), 7L, false);
  settings.Set(Str(kClientID).get(), CFSTR("com.nuv.imageshift.frontY"), CFSTR("400"), false);
  settings.Set(Str(kClientID).get(), CFSTR("com.nuv.imageshift.frontX"), CFSTR("-400"), false);
  settings.Set(Str(kClientID).get(), CFSTR("com.nuv.imageshift.backX"), CFSTR("nan"), false);
  // Blanks before a minus sign are no form the fields take: the text is stored in their form.
  settings.Set(Str(kClientID).get(), CFSTR("com.nuv.imageshift.backY"), CFSTR("  -0.2"), false);
  settings.Set(Str(kClientID).get(), CFSTR("com.nuv.imageshift.ImageFlag"), 0L, false);
  // The 7 has replaced the saved millimetres, so this object stays with the PPD's inches. The
  // range is then 0.50 each way, which is where 400 and -400 end up, and 0.50 * 7200 gives 3600.
  // The text "nan" becomes zero.
  ImageShiftData third(*model.document);
  ASSERT_EQ(third.RestoreNonPSSettings(&settings), noErr);
  EXPECT_EQ(third.Units(), kUnitsInches);
  EXPECT_FALSE(third.Enabled());
  EXPECT_EQ(Text(third.OffsetString(kFrontY)), " 0.50");
  EXPECT_EQ(third.GetOneOffsetInPoints(kFrontY), 3600);
  EXPECT_EQ(Text(third.OffsetString(kFrontX)), "-0.50");
  EXPECT_EQ(third.GetOneOffsetInPoints(kFrontX), -3600);
  EXPECT_EQ(Text(third.OffsetString(kBackX)), " 0.00");
  EXPECT_EQ(third.GetOneOffsetInPoints(kBackX), 0);
  EXPECT_EQ(Text(third.OffsetString(kBackY)), "-0.20");

  // A printer without the enable switch (switched off for another one) has nothing to switch: it stays on.
  PPDShape noFlag;
  noFlag.flagDefault = "";
  Model other(noFlag);
  // The settings still carry the image flag of 0 from above, which is what the restore has to pass
  // over.
  ASSERT_EQ(other.data->RestoreNonPSSettings(&settings), noErr);
  EXPECT_TRUE(other.data->Enabled());
}

TEST_F(ImageShiftDataTest, SummarizesInFiveOrSixLines) {
  struct Case {
    char const* flag;
    std::vector<std::string> lines;
  } const cases[] = {
      {"True",
       {"Enable Image Shift=Yes", "Front X Offset= 1.50  Points", "Front Y Offset=0  Points", "Back X Offset=0  Points",
        "Back Y Offset=0  Points", "Align front and back images=No"}},
      {"",
       {"Front X Offset= 1.50  Points", "Front Y Offset=0  Points", "Back X Offset=0  Points",
        "Back Y Offset=0  Points", "Align front and back images=No"}},
  };
  for (Case const& c : cases) {
    PPDShape shape;
    shape.flagDefault = c.flag;
    shape.unitsDefault = "";
    Model model(shape);
    model.data->setFrontXString(Str("1.5").get());
    for (int round = 0; round < 2; ++round) {
      std::vector<std::string> lines;
      bool more = true;
      for (;;) {
        // Both strings are made anew for each line, so every call starts from empty text. The
        // capacity of 0 sets no limit on their length.
        auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
        auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
        // The call that finds no further line returns false and also clears the flag passed in,
        // which is checked after the loop. Its strings are not collected.
        if (!model.data->GetSummaryLine(title.get(), value.get(), more)) break;
        lines.push_back(Text(title.get()) + "=" + Text(value.get()));
      }
      EXPECT_FALSE(more);
      // The cursor starts over, so a second summary is the same.
      EXPECT_EQ(lines, c.lines) << "flag '" << c.flag << "' round " << round;
    }
  }
}

}  // namespace
