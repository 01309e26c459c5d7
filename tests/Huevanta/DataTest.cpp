// The color data: the PPD check, print modes, the print-settings item, the job ticket and the summary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CFRef.h"
#include "ExpertColorFeatures.h"
#include "HuevantaData.h"
#include "HuevantaItemList.h"
#include "HuevantaTestSupport.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "PDEIdentity.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "TempHome.h"

namespace {

using Entries = std::vector<pdehost::JobTicketEntry>;

// Puts a HuevantaData over a small PPD built from strings, or over the ColorGroup.ppd fixture, and
// checks what it accepts, selects, writes and reports. The helpers build PPD text and the
// PostScript blocks expected from it, and DataFixture supplies the session, settings and job
// ticket a data object needs. Job tickets are compared entry by entry, in order. The data object
// keeps state between calls, namely the chosen mode, the print-mode value and its place in the
// summary, so the order of calls within a test matters.
std::string Block(std::string const& keyword, std::string const& option, std::string const& code) {
  // The PPD's code ends with its line's line feed.
  return "%%BeginFeature: " + keyword + " " + option + "\n" + code + "\n%%EndFeature\n";
}

// The first option becomes the popup's default, so the list must not be empty. Each option gets
// code that names it: "GRAY" becomes "(GRAY) mode".
std::string ColorMode(std::vector<std::string> const& options) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (std::string const& option : options) lines.push_back({option, "(" + option + ") mode"});
  return PickOne("*NVColorMode", options.front(), lines);
}

// Gives a built document one expert option beside the color mode, with On as the default.
std::string const kExpertPopup = PickOne("*NVPureBlack", "On", {{"On", "true"}, {"Off", "false"}});

// A data object over a document, with its own print session.
class DataFixture {
 public:
  // The document is only pointed to, so it has to outlive the fixture. Without a path the session
  // is made from an empty one.
  explicit DataFixture(NUVPPD* document, std::string const& ppdPath = "")
      : mSession(ppdPath),
        mSettings(mSession.get()),
        mTicketKey(CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey())),
        mTicket(&mSettings, mTicketKey.get()),
        mData(mSession.get(), document, mTicket, false, nullptr) {}

  HuevantaData& data() { return mData; }
  PMPrintSession session() const { return mSession.get(); }
  PrintSettingsTicket& settings() { return mSettings; }
  // The job ticket of a Sync(false): a fresh ticket, its entries, its file removed.
  Entries Ticket() {
    // A new ticket for each call over the same settings and key, so repeated calls don't add up.
    // The ticket given to the data object's constructor is a different one.
    NUVJobTicket ticket(&mSettings, mTicketKey.get());
    EXPECT_EQ(mData.OutPostscriptData(ticket), noErr);
    return SavedEntries(ticket, mSession.get());
  }

 private:
  // Members are built in this order and destroyed in reverse. The settings need the session, the
  // ticket needs the settings and the key, and the data object needs the session and the ticket,
  // so reordering them would use members not yet built.
  TestSession mSession;
  PrintSettingsTicket mSettings;
  CFRef<CFStringRef> mTicketKey;
  NUVJobTicket mTicket;
  HuevantaData mData;
};

// Reads from wherever the data object's walk stands, not necessarily from the first line; the
// summary test depends on that.
std::vector<std::string> Summary(HuevantaData& data) {
  std::vector<std::string> lines;
  // The bound ends the loop even if the walk never reports its end; a summary here has at most
  // eight lines.
  for (int guard = 0; guard < 50; ++guard) {
    // New strings for each line, so no text can carry over from the line before.
    auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
    auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
    bool flag = false;
    if (!data.GetSummaryLine(title.get(), value.get(), flag)) break;
    lines.push_back(Text(title.get()) + ": " + Text(value.get()));
  }
  return lines;
}

class HuevantaDataTest : public ::testing::Test {
 protected:
  void SetUp() override { HuevantaTestBundle(); }
};

TEST_F(HuevantaDataTest, ColorModeCheckOverOptionSets) {
  // Without the special option the popup needs CMYK and a gray option, named GRAY or Grayscale,
  // and an unknown name such as Sepia spoils it. With the special option, CMYK alone or a list
  // with Sepia passes.
  struct Case {
    std::vector<std::string> options;
    bool special;  // the document has the special option "*Huevanta"
    bool valid;
  } const cases[] = {
      {{"CMYK", "GRAY", "Expert"}, false, true},
      {{"CMYK", "Grayscale"}, false, true},
      {{"CMYK", "GRAY", "NVColorModeDEF"}, false, true},
      {{"CMYK"}, false, false},
      {{"CMYK"}, true, true},
      {{"CMYK", "GRAY", "Sepia"}, false, false},
      {{"CMYK", "GRAY", "Sepia"}, true, true},
      {{"CMYK", "Expert"}, false, false},
      {{"GRAY", "Expert"}, false, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options) + (c.special ? " with *Huevanta" : ""));
    auto document =
        ColorPPDWith(ColorMode(c.options) + kExpertPopup, c.special ? "*%NUVSpecialOption *Huevanta: True\n" : "");
    ASSERT_TRUE(document);
    DataFixture fixture(document.get());
    EXPECT_EQ(fixture.data().Valid(), c.valid);
    NUVJobTicket unused(nullptr, CFSTR("NUV.PSData.unused"));
    // This object has neither session nor document and is itself invalid. It serves only to run
    // the popup check by itself on the other document's popup.
    HuevantaData check(nullptr, nullptr, unused, false, nullptr);
    EXPECT_FALSE(check.Valid());
    // For documents without the special option the popup check has to agree with Valid(): {"CMYK"}
    // fails both, {"CMYK", "GRAY", "Expert"} passes both.
    const bool popupValid = c.options.size() >= 2 && c.valid && !c.special;
    if (!c.special) {
      EXPECT_EQ(check.VerifyColorModeControl(document->GetControls()->FindPopup("*NVColorMode", true)), popupValid);
    }
  }
  // Without the property page, or without the color group, the data is never valid.
  auto noPage = ColorPPDWith(ColorMode({"CMYK", "GRAY"}) + kExpertPopup, "", false);
  EXPECT_FALSE(DataFixture(noPage.get()).data().Valid());
  EXPECT_FALSE(DataFixture(nullptr).data().Valid());
}

TEST_F(HuevantaDataTest, SetColorModeSelectsTheModesOption) {
  using Mode = HuevantaData::ColorModeValues;
  constexpr Mode kStandard = HuevantaData::kStandardColorMode;
  constexpr Mode kGrayscale = HuevantaData::kGrayscaleColorMode;
  constexpr Mode kExpert = HuevantaData::kExpertColorMode;
  // Each mode starts from an option other than the one it selects, so a mode that selects nothing shows.
  struct Case {
    bool expert;
    Mode start;
    int mode;
    char const* selected;
  } const cases[] = {
      {true, kGrayscale, 0, "CMYK"},  {true, kStandard, 1, "GRAY"},   {true, kGrayscale, 2, "Expert"},
      {true, kExpert, 3, "Expert"},   {false, kGrayscale, 0, "CMYK"}, {false, kStandard, 1, "GRAY"},
      {false, kGrayscale, 2, "CMYK"}, {false, kGrayscale, 3, "GRAY"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " from " + std::to_string(c.start) + (c.expert ? " with Expert" : ""));
    std::vector<std::string> options = {"CMYK", "GRAY"};
    if (c.expert) options.push_back("Expert");
    auto document = ColorPPDWith(ColorMode(options) + kExpertPopup);
    DataFixture fixture(document.get());
    HuevantaData& data = fixture.data();
    ASSERT_TRUE(data.Valid());
    EXPECT_EQ(data.ExpertColorDefinedInPPD(), c.expert);
    // A missing Expert option gives an empty keyword, not a null pointer.
    EXPECT_STREQ(data.GetExpertColorKeyword(), c.expert ? "Expert" : "");
    EXPECT_STREQ(data.GetGrayscaleColorKeyword(), "GRAY");
    EXPECT_STREQ(data.GetStandardColorKeyword(), "CMYK");
    // Mode 3 is no print mode: the popup keeps what the step before chose.
    data.SetColorMode(c.start);
    char started[256] = {};
    ASSERT_GT(data.GetColorModeValueKeyword(started, sizeof(started)), 0);
    // In the mode 3 rows the popup has to stay put, so there the start and the result are the same
    // option.
    if (c.mode != 3) {
      EXPECT_STRNE(started, c.selected);
    }
    data.SetColorMode(static_cast<Mode>(c.mode));
    char keyword[256] = {};
    EXPECT_GT(data.GetColorModeValueKeyword(keyword, sizeof(keyword)), 0);
    EXPECT_STREQ(keyword, c.selected);
  }
}

TEST_F(HuevantaDataTest, ExactJobTicketForEachPrintMode) {
  std::string const path = HuevantaFixture("ColorGroup.ppd");
  auto document = ParseColorPPD(path);
  ASSERT_TRUE(document);
  // The session gets the same PPD by path that the data object gets as a parsed document.
  DataFixture fixture(document.get(), path);
  HuevantaData& data = fixture.data();
  ASSERT_TRUE(data.Valid());

  // The keyword entries come before the PostScript blocks. With the color mode's own in front
  // there are eight of them, and "*NVPaperSim" is listed although it prints nothing.
  Entries const common = {
      {-9, "*NVSeparations"}, {-9, "*NVBrightness"}, {-9, "*NVHPBlack"},    {-9, "*NVRGBOverride"},
      {-9, "*NVPaperSim"},    {-9, "*NVPureBlack"},  {-9, "*NVOutProfile"},
  };
  // Separations is written twice, at site 81 with the other options and again at site 11 as the
  // last entry.
  Entries const features = {
      {81, Block("*NVSeparations", "Off", "/NVSeparations false def")},
      {81, Block("*NVBrightness", "Normal", "/NVBrightness 0 def")},
      {81, Block("*NVHPBlack", "False", "/NVHPBlack false def")},
      // "*NVPaperSim" has no chosen option and so no PostScript; the options after it still print.
      {81, Block("*NVRGBOverride", "SRGB", "/NVRGBOverride (SRGB) def")},
      {81, Block("*NVPureBlack", "On", "/NVPureBlack true def")},
      {81, Block("*NVOutProfile", "PRESS", "/NVOutProfile (PRESS) def")},
      {11, Block("*NVSeparations", "Off", "/NVSeparations false def")},
  };
  struct Case {
    HuevantaData::ColorModeValues mode;
    char const* option;
  } const cases[] = {{HuevantaData::kGrayscaleColorMode, "GRAY"},
                     {HuevantaData::kStandardColorMode, "CMYK"},
                     {HuevantaData::kExpertColorMode, "Expert"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.option);
    data.SetColorMode(c.mode);
    // The color mode leads both the keywords and the blocks, so it is put in around the shared
    // lists: 1 + 7 + 1 + 7 = 16 entries.
    Entries expected = {{-9, "*NVColorMode"}};
    expected.insert(expected.end(), common.begin(), common.end());
    expected.push_back({81, Block("*NVColorMode", c.option, "/NVColorMode (" + std::string(c.option) + ") def")});
    expected.insert(expected.end(), features.begin(), features.end());
    Entries const entries = fixture.Ticket();
    // Stops here on a different count, as the loop indexes both lists by the expected size.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(entries[i].site, expected[i].site) << i;
      EXPECT_EQ(entries[i].postscript, expected[i].postscript) << i;
    }
  }
}

TEST_F(HuevantaDataTest, ExpertPostScriptAroundTheStackBufferSize) {
  // One byte below 1024, exactly 1024, one above, and far above.
  for (long wanted : {1023L, 1024L, 1025L, 4000L}) {
    SCOPED_TRACE(wanted);
    // The feature block's frame around the code, measured on a one-byte code.
    std::string const frame = Block("*NVPureBlack", "On", "");
    // The frame takes 46 bytes, so a wanted length of 1024 leaves 978 bytes of code.
    std::string code(static_cast<size_t>(wanted) - frame.size(), 'x');
    // Breaks the code into lines of 60 characters: line feeds go to index 60, 121, 182 and so on.
    for (size_t i = 60; i < code.size(); i += 61) code[i] = '\n';
    auto document = ColorPPDWith(ColorMode({"CMYK", "GRAY"}) + PickOne("*NVPureBlack", "On", {{"On", code}}));
    ASSERT_TRUE(document);
    PPDXPopupControl* popup = document->GetControls()->FindPopup("*NVPureBlack", true);
    // With a null buffer the call only returns the length. Asserting it makes sure that the size
    // under test is really met before the ticket is written.
    ASSERT_EQ(popup->PostScript(nullptr), wanted);
    DataFixture fixture(document.get());
    Entries const entries = fixture.Ticket();
    ASSERT_EQ(entries.size(), 4u);  // two keywords, the color mode, the expert option
    EXPECT_EQ(entries[3].site, 81);
    // The whole block is compared, so a cut or a stray byte at the end shows as well as a wrong
    // start.
    EXPECT_EQ(entries[3].postscript, Block("*NVPureBlack", "On", code));
  }
}

TEST_F(HuevantaDataTest, PrintSettingsItemIsWrittenOnlyOnceSet) {
  std::string const path = HuevantaFixture("ColorGroup.ppd");
  auto document = ParseColorPPD(path);
  TestSession session(path);
  // The settings outlive both data objects below; they carry the value from the first to the
  // second.
  PrintSettingsTicket settings(session.get());
  auto ticketKey = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  NUVJobTicket ticket(&settings, ticketKey.get());
  auto key = CFRef<CFStringRef>::Adopt(CreateClientIdentifier(CFSTR(".ColorMode")));
  EXPECT_EQ(Text(key.get()), std::string(kTestBundleID) + ".ColorMode");
  {
    // The first object is gone at the end of this block, so the second can't get the value from
    // it.
    HuevantaData data(session.get(), document.get(), ticket, false, nullptr);
    // Starts at 0 so that the -1, which stands for a value not yet set, must come from the call.
    int value = 0;
    data.GetColorModeValue(value);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(data.SaveSettingsToJobTicket(&settings, GetBundleID()), noErr);
    long stored = 0;
    // Saving an unset value succeeds but writes no item, so reading the key fails.
    EXPECT_NE(settings.GetInt(key.get(), stored), noErr);
    data.SetColorModeValue(nullptr, 3);  // no name: nothing changes
    data.GetColorModeValue(value);
    EXPECT_EQ(value, -1);
    data.SetColorModeValue(CFSTR("Expert"), HuevantaData::kExpertModeValue);
    EXPECT_EQ(data.SaveSettingsToJobTicket(&settings, GetBundleID()), noErr);
    EXPECT_EQ(settings.GetInt(key.get(), stored), noErr);
    EXPECT_EQ(stored, 2);
  }
  // Nothing is set on this object: it takes the 2 from the print settings while it is being built.
  HuevantaData restored(session.get(), document.get(), ticket, false, nullptr);
  int value = 0;
  restored.GetColorModeValue(value);
  EXPECT_EQ(value, 2);
  settings.Release(key.get());
}

TEST_F(HuevantaDataTest, SummaryListsPrintModePaneAndExpertLinesEveryTime) {
  std::string const path = HuevantaFixture("ColorGroup.ppd");
  auto document = ParseColorPPD(path);
  DataFixture fixture(document.get(), path);
  HuevantaData& data = fixture.data();
  EXPECT_TRUE(Summary(data).empty());  // no print-mode line yet: no summary
  data.SetPrintModeTitle(CFSTR("Print Mode"));
  data.SetColorModeValue(CFSTR("Expert Color"), HuevantaData::kExpertModeValue);
  // The print-mode line comes first, then the document's options. Paper Simulation has no chosen
  // option, so its line stays with an empty value.
  std::vector<std::string> const expected = {
      "Print Mode: Expert Color", "Separations: Off",   "Brightness: Normal", "Rich Black: Off",
      "RGB Source: sRGB",         "Paper Simulation: ", "Pure Black: On",     "Output Profile: Press",
  };
  EXPECT_EQ(Summary(data), expected);
  fixture.Ticket();
  EXPECT_EQ(Summary(data), expected);  // a Sync(false) leaves no walk half done

  // A summary abandoned half-way starts again from the print-mode line.
  auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  // False before the call, so the print-mode line itself has to set it.
  bool flag = false;
  ASSERT_TRUE(data.GetSummaryLine(title.get(), value.get(), flag));
  EXPECT_TRUE(flag);
  ASSERT_TRUE(data.GetSummaryLine(title.get(), value.get(), flag));
  // Two lines were read by hand, so the walk goes on at the third and yields 8 - 2 = 6. Reaching
  // the end puts the place back to the start, and the next call gives all eight again.
  EXPECT_EQ(Summary(data).size(), expected.size() - 2);
  EXPECT_EQ(Summary(data), expected);

  // Each data object keeps its own place: one left half-way costs another none of its lines.
  auto otherDocument = ParseColorPPD(path);
  DataFixture other(otherDocument.get(), path);
  other.data().SetPrintModeTitle(CFSTR("Print Mode"));
  other.data().SetColorModeValue(CFSTR("Expert Color"), HuevantaData::kExpertModeValue);
  // Moves only the first object on by one line. The other must still list all eight, and the first
  // then has 8 - 1 = 7 left.
  ASSERT_TRUE(data.GetSummaryLine(title.get(), value.get(), flag));
  EXPECT_EQ(Summary(other.data()), expected);
  EXPECT_EQ(Summary(data).size(), expected.size() - 1);

  auto separations = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  auto option = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  EXPECT_TRUE(data.ReportColorSeparation(separations.get(), option.get()));
  EXPECT_EQ(Text(separations.get()) + ": " + Text(option.get()), "Separations: Off");
  // The same two strings are used again: the text must be replaced, since appending would give
  // "OffNormal".
  EXPECT_TRUE(data.ReportColorBrightness(separations.get(), option.get()));
  EXPECT_EQ(Text(option.get()), "Normal");
  // These two reports return false for this document, and the image smoothing value below is 0 to
  // match.
  EXPECT_FALSE(data.ReportImageSmoothing(separations.get(), option.get()));
  EXPECT_FALSE(data.ReportColorSubst(separations.get(), option.get()));
  EXPECT_EQ(data.GetSeparation(), 1);
  EXPECT_EQ(data.GetBrightNess(), 2);
  EXPECT_EQ(data.GetImageSmoothing(), 0);
}

TEST_F(HuevantaDataTest, PrinterAddressListKeepsTheTwoWayAddress) {
  // Declared outside the block, so the temporary home is still there when the data object is
  // destroyed.
  TempHome home;
  {
    auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
    DataFixture fixture(document.get());
    HuevantaData& data = fixture.data();
    EXPECT_EQ(Text(data.GetCurrentPrinterName()), "Test Printer");
    EXPECT_EQ(data.GetPrinterAddress(), nullptr);
    CString address("10.20.30.40");
    // A null printer name stores the address under the current printer, as the lookup by "test
    // printer" shows.
    EXPECT_TRUE(data.SetKorvellPrinterAddress(nullptr, &address, true));
    bool twoWay = false;
    // The name is found whatever its case: it is stored as "Test Printer" and asked for in lower
    // case.
    EXPECT_EQ(Text(data.GetKorvellPrinterAddress(CFSTR("test printer"), &twoWay)), "10.20.30.40");
    EXPECT_TRUE(twoWay);
    // Turns off the two-way flag but keeps the address, both of which must hold after the list is
    // reset.
    data.SetIPAddressEnabled(false);
    EXPECT_TRUE(data.ResetKorvellPrinterList());
    EXPECT_EQ(Text(data.GetKorvellPrinterAddress(CFSTR("Test Printer"), &twoWay)), "10.20.30.40");
    // twoWay was still true from the lookup before, so the call has to write false and not just
    // leave it alone.
    EXPECT_FALSE(twoWay);
    EXPECT_EQ(Text(data.GetPrinterAddress()), "10.20.30.40");
    // A null address is refused, unlike a null name.
    EXPECT_FALSE(data.SetKorvellPrinterAddress(nullptr, nullptr, true));
  }
}

}  // namespace
