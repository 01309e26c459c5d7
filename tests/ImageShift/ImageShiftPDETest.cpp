// The image shift pane object: serving the printer, building and rebuilding, committing, and what a lost
// document leaves behind.
#include <Carbon/Carbon.h>
#include <PrintCore/PMHostSupport.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "FullDisk.h"
#include "ImageShiftData.h"
#include "ImageShiftPDE.h"
#include "ImageShiftPanel.h"
#include "ImageShiftTestSupport.h"
#include "JobTicket.h"
#include "NUVPPD.h"
#include "PaneBundles.h"

namespace {

constexpr char const* kPSDataKey = "NUV.PSData.com.nuv.print.pde.5C72A0E9-D41B-4E85-8F6C-01B3D9A7E258.ImSh";
constexpr char const* kBundleID = kImageShiftPane.bundleID;

class ImageShiftPDETest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    ImageShiftBundle();
  }
  void TearDown() override { HIResetToolbox(); }

  static bool HasItem(PMPrintSession session, char const* key) {
    PrintSettingsTicket settings(session);
    CFStringRef text = nullptr;
    CFDataRef data = nullptr;
    long number = 0;
    return settings.Get(Str(key).get(), text) == noErr || settings.Get(Str(key).get(), data) == noErr ||
           settings.GetInt(Str(key).get(), number) == noErr;
  }
};

TEST_F(ImageShiftPDETest, IsTheBundlesPaneOfFixedSizeAndTitle) {
  EXPECT_TRUE(SaysWhoItIs(kImageShiftPane));
  // Before it is set up, a pane has no summary.
  ImageShiftPDE pane;
  ASSERT_TRUE(pane.Valid());
  CFArrayRef titles = nullptr, values = nullptr;
  EXPECT_EQ(pane.GetSummaryText(&titles, &values), noErr);
  EXPECT_EQ(titles, nullptr);
  EXPECT_EQ(values, nullptr);
}

TEST_F(ImageShiftPDETest, RefusesPrintersItDoesNotServe) {
  struct Case {
    char const* pcFileName;
    char const* backGroup;
    bool keyKept;
  } const cases[] = {{"NUVOTHER.PPD", "TPImageShift", false}, {"NUVIS2.PPD", "TPLayout", true}};
  for (Case const& c : cases) {
    PPDShape shape;
    shape.pcFileName = c.pcFileName;
    shape.backGroup = c.backGroup;
    TempFile ppd("refused.ppd", MakePPDText(shape));
    TestSession session(ppd.path());
    PrintSettingsTicket(session.get()).Set(Str(kBundleID).get(), Str(kPSDataKey).get(), CFSTR("/tmp/old"), false);
    DialogWindow window;
    ImageShiftPDE pane;
    PMPDEFlags flags = 7;
    EXPECT_EQ(pane.Initialize(&flags, nullptr, window.userPane(), session.get()), 1) << c.pcFileName;
    EXPECT_EQ(pane.Document(), nullptr);
    // Only a printer not served loses the pane's job ticket.
    EXPECT_EQ(HasItem(session.get(), kPSDataKey), c.keyKept) << c.pcFileName;
  }
}

TEST_F(ImageShiftPDETest, AFileNamedInThePrintSettingsIsNeverDeleted) {
  // The print filter consumes a ticket; the pane only drops or replaces the key that names it.
  TempFile earlier("earlier_ticket", "the print filter's to remove");
  for (char const* pcFileName : {"NUVOTHER.PPD", "NUVIS1.PPD"}) {
    SCOPED_TRACE(pcFileName);
    PPDShape shape;
    shape.pcFileName = pcFileName;
    TempFile ppd("named.ppd", MakePPDText(shape));
    TestSession session(ppd.path());
    PrintSettingsTicket(session.get())
        .Set(Str(kBundleID).get(), Str(kPSDataKey).get(), Str(earlier.path().c_str()).get(), false);
    DialogWindow window;
    ImageShiftPDE pane;
    PMPDEFlags flags = 0;
    if (pane.Initialize(&flags, nullptr, window.userPane(), session.get()) == noErr) {
      EXPECT_EQ(pane.Sync(session.get(), true), noErr);
      EXPECT_EQ(pane.Sync(session.get(), false), noErr);
      EXPECT_FALSE(TakeJobTicket(session.get()).empty());
    }
    EXPECT_EQ(access(earlier.path().c_str(), F_OK), 0);
  }
}

TEST_F(ImageShiftPDETest, CommitsRebuildsAndReportsALostDocument) {
  PPDShape shape;
  TempFile ppd("pane.ppd", MakePPDText(shape));
  TestSession session(ppd.path());
  DialogWindow window;
  ImageShiftPDE pane;
  PMPDEFlags flags = 0;
  ASSERT_EQ(pane.Initialize(&flags, nullptr, window.userPane(), session.get()), noErr);
  ASSERT_NE(pane.View(), nullptr);
  ASSERT_EQ(pane.Open(), noErr);
  SetFieldText(window.Control(kFrontXFieldID), "0.25");

  // Sync(false): the job ticket first, then the seven items and the document's blob.
  ASSERT_EQ(pane.Sync(session.get(), false), noErr);
  for (char const* key : {"com.nuv.imageshift.ImageFlag", "com.nuv.imageshift.FrontBackAlign",
                          "com.nuv.imageshift.Units", "com.nuv.imageshift.frontX", "com.nuv.imageshift.frontY",
                          "com.nuv.imageshift.backX", "com.nuv.imageshift.backY", kBundleID}) {
    EXPECT_TRUE(HasItem(session.get(), key)) << key;
  }
  auto ticket = TakeJobTicket(session.get());
  ASSERT_FALSE(ticket.empty());
  EXPECT_EQ(ticket.back(), std::make_pair(81, std::string("%%BeginFeature: *NVImageBackY 0")));
  EXPECT_EQ(ticket[ticket.size() - 4], std::make_pair(81, std::string("%%BeginFeature: *NVImageFrontX 1800")));

  // Without the blob the rebuild reads the printer's PPD, which now splits the offsets: the document is lost.
  PrintSettingsTicket settings(session.get());
  settings.Release(Str(kBundleID).get());
  settings.Release(Str(kPSDataKey).get());
  PPDShape split = shape;
  split.backGroup = "TPLayout";
  ppd.Rewrite(MakePPDText(split));
  EXPECT_EQ(pane.Sync(session.get(), true), memFullErr);
  EXPECT_EQ(pane.Document(), nullptr);
  EXPECT_EQ(pane.Data(), nullptr);
  // The view let go of the data: editing it now does nothing.
  ASSERT_EQ(pane.Close(), noErr);
  ASSERT_EQ(pane.Open(), noErr);
  // A commit now reports the failure and writes nothing.
  EXPECT_EQ(pane.Sync(session.get(), false), memFullErr);
  EXPECT_FALSE(HasItem(session.get(), kPSDataKey));
  CFArrayRef titles = nullptr, values = nullptr;
  EXPECT_EQ(pane.GetSummaryText(&titles, &values), noErr);
  EXPECT_EQ(titles, nullptr);

  // Once the printer's PPD is whole again, a rebuild brings the pane back.
  ppd.Rewrite(MakePPDText(shape));
  EXPECT_EQ(pane.Sync(session.get(), true), noErr);
  ASSERT_NE(pane.Data(), nullptr);
  EXPECT_EQ(Text(pane.Data()->OffsetString(kFrontX)), " 0.25");
  EXPECT_EQ(pane.Sync(session.get(), false), noErr);
  EXPECT_EQ(pane.GetSummaryText(&titles, &values), noErr);
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(CFArrayGetCount(titles), 6);
  CFRelease(titles);
  CFRelease(values);
  TakeJobTicket(session.get());
}

TEST_F(ImageShiftPDETest, APaneNeverInitializedCommitsNothingAndRebuildsWithoutAView) {
  TempFile ppd("plain.ppd", MakePPDText(PPDShape()));
  TestSession session(ppd.path());
  ImageShiftPDE pane;
  EXPECT_EQ(pane.Sync(session.get(), false), noErr);
  EXPECT_FALSE(HasItem(session.get(), kPSDataKey));
  // The data object needs no view: the rebuild keeps it, and the commit then writes.
  EXPECT_EQ(pane.Sync(session.get(), true), noErr);
  EXPECT_NE(pane.Document(), nullptr);
  EXPECT_EQ(pane.View(), nullptr);
  EXPECT_EQ(pane.Sync(session.get(), false), noErr);
  EXPECT_FALSE(TakeJobTicket(session.get()).empty());
}

TEST_F(ImageShiftPDETest, ADocumentThatCannotBeKeptStillPrintsAndTheNextRebuildParses) {
  // 101 page sizes: more choices than a stored document holds.
  TestSession session(IMAGE_SHIFT_FIXTURES "/unsavable_page_sizes.ppd");
  DialogWindow window;
  ImageShiftPDE pane;
  PMPDEFlags flags = 0;
  ASSERT_EQ(pane.Initialize(&flags, nullptr, window.userPane(), session.get()), noErr);
  // A blob of an earlier commit would bring back older choices at the next Initialize.
  UInt8 const old[] = {1, 2, 3};
  auto stale = CFRef<CFDataRef>::Adopt(CFDataCreate(nullptr, old, sizeof old));
  PrintSettingsTicket(session.get()).Set(Str(kBundleID).get(), Str(kBundleID).get(), stale.get(), false);

  ScriptedUser::ClearDialogHistory();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(pane.Sync(session.get(), false), noErr);
  // The job prints the pane's options; the older blob is gone.
  EXPECT_FALSE(TakeJobTicket(session.get()).empty());
  EXPECT_FALSE(HasItem(session.get(), kBundleID));
  ASSERT_NE(pane.Document(), nullptr);
  ASSERT_NE(pane.Data(), nullptr);
  // The rebuild finds no blob: the document is parsed from the PPD, and the next commit prints again.
  EXPECT_EQ(pane.Sync(session.get(), true), noErr);
  ASSERT_NE(pane.Document(), nullptr);
  EXPECT_FALSE(pane.Document()->IsRebuilt());
  EXPECT_EQ(pane.Sync(session.get(), false), noErr);
  EXPECT_FALSE(TakeJobTicket(session.get()).empty());
  std::string const log = ::testing::internal::GetCapturedStderr();
  // Told once, though both commits met it.
  EXPECT_EQ(log,
            "Image Shift: the settings print as chosen but are not kept for next time: \"Page Size\" (*PageSize) has "
            "101 choices, more than the 100 an option can keep\n");
  EXPECT_EQ(ScriptedUser::DialogHistory().size(), 1u);
}

TEST_F(ImageShiftPDETest, AJobTicketThatCannotBeWrittenFailsTheCommitUntilThereIsRoom) {
  TempFile ppd("room.ppd", MakePPDText(PPDShape()));
  TestSession session(ppd.path());
  DialogWindow window;
  ImageShiftPDE pane;
  PMPDEFlags flags = 0;
  ASSERT_EQ(pane.Initialize(&flags, nullptr, window.userPane(), session.get()), noErr);

  OSStatus status = noErr;
  {
    FullDisk full;
    ASSERT_TRUE(full.Active());
    status = pane.Sync(session.get(), false);
  }

  EXPECT_EQ(status, dskFulErr);
  EXPECT_FALSE(HasItem(session.get(), kPSDataKey));
  // With room again the same choices are committed.
  EXPECT_EQ(pane.Sync(session.get(), false), noErr);
  EXPECT_FALSE(TakeJobTicket(session.get()).empty());
}

TEST_F(ImageShiftPDETest, OpenShowsThePicturesOfTheOrientation) {
  struct Case {
    PMOrientation orientation;
    bool portrait;
  } const cases[] = {
      {kPMPortrait, true}, {kPMLandscape, false}, {kPMReversePortrait, true}, {kPMReverseLandscape, false}};
  PPDShape shape;
  TempFile ppd("orientation.ppd", MakePPDText(shape));
  for (Case const& c : cases) {
    TestSession session(ppd.path());
    PMSessionSetOrientation(session.get(), c.orientation);
    DialogWindow window;
    ImageShiftPDE pane;
    PMPDEFlags flags = 0;
    ASSERT_EQ(pane.Initialize(&flags, nullptr, window.userPane(), session.get()), noErr);
    ASSERT_EQ(pane.Open(), noErr);
    EXPECT_EQ(pane.Portrait(), c.portrait) << c.orientation;
    Rect picture{};
    GetControlBounds(window.Control(kFrontPictureID), &picture);
    EXPECT_EQ(picture.right - picture.left, c.portrait ? 44 : 56) << c.orientation;
    EXPECT_EQ(pane.Close(), noErr);
  }
  EXPECT_FALSE(ImageShiftPDE::CurrentOrientationPortrait(nullptr));
}

}  // namespace
