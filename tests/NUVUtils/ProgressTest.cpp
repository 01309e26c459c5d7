// Progress reporting: the cancel rule, the progress texts and the chasing arrows.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include "ProgressHandler.h"
#include "TestSupport.h"
#include "UI_ChasingArrows.h"

namespace {

// Checks which progress reports a cancel holds back, which codes have a text, and how the chasing
// arrows lay out their controls. CountingHandler overrides the hooks behind the public report
// calls and counts each call that gets through, so a test can tell a report stopped by the base
// class from one passed on. The arrows test puts its controls in a window and reads their bounds,
// caption and visibility back through the Control Manager.
class CountingHandler : public ProgressHandler {
 public:
  CountingHandler() : ProgressHandler(nullptr, nullptr) {}
  int updates = 0, starts = 0, ends = 0, errors = 0, inits = 0;

 protected:
  // The comma operator counts the call and then returns noErr. Any other result seen by a test
  // therefore comes from ProgressHandler, not from a hook.
  OSStatus updateImp(uint32_t, void*, uint32_t) override { return ++updates, noErr; }
  OSStatus startImp(uint32_t, void*, uint32_t) override { return ++starts, noErr; }
  OSStatus endImp(uint32_t, void*, uint32_t) override { return ++ends, noErr; }
  OSStatus errorImp(OSStatus, uint32_t, void*, uint32_t) override { return ++errors, noErr; }
  OSStatus initImp() override { return ++inits, noErr; }
};

}  // namespace

TEST(ProgressHandlerTest, CancelStopsReportsButNotErrors) {
  CountingHandler handler;
  EXPECT_EQ(handler.initProgress(), noErr);
  EXPECT_EQ(handler.startProgress(kProgressConnecting, nullptr, 0), noErr);
  // From here on start, update, end and init return kProgressUserCancelled without reaching their
  // hooks, until reset.
  handler.user_cancel();
  EXPECT_EQ(handler.startProgress(kProgressConnecting, nullptr, 0), kProgressUserCancelled);
  EXPECT_EQ(handler.updateProgress(kProgressConnecting, nullptr, 0), kProgressUserCancelled);
  EXPECT_EQ(handler.endProgress(kProgressConnecting, nullptr, 0), kProgressUserCancelled);
  EXPECT_EQ(handler.initProgress(), kProgressUserCancelled);
  // An error still gets through after a cancel. The result is the hook's noErr, not the -1 being
  // reported.
  EXPECT_EQ(handler.reportError(-1, kProgressConnecting, nullptr, 0), noErr);
  // One start and one init came before the cancel; a count of two would mean that a cancelled call
  // had reached its hook.
  EXPECT_EQ(handler.starts, 1);
  EXPECT_EQ(handler.errors, 1);
  EXPECT_EQ(handler.inits, 1);

  handler.reset();
  EXPECT_EQ(handler.initProgress(), noErr);
  EXPECT_EQ(handler.inits, 2);
}

TEST(ProgressHandlerTest, ProgressTexts) {
  // Records the bundle carrying the toolkit's strings before any text is asked for.
  ToolkitBundle();
  struct Case {
    uint32_t code;
    char const* text;  // null: no text
  };
  Case const cases[] = {{0, nullptr},
                        {5, nullptr},
                        {9, nullptr},
                        {kProgressConnecting, "Connecting to the print server…"},
                        {kProgressProcessingStatus, "Reading the printer status…"}};
  for (Case const& c : cases) {
    // The caller owns the returned string, so Adopt takes it over without another retain. It may
    // be null, for a code without a text.
    auto text = CFRef<CFStringRef>::Adopt(ProgressHandler::getProgressString(c.code));
    if (c.text == nullptr) {
      EXPECT_FALSE(text) << c.code;
    } else {
      EXPECT_EQ(Text(text.get()), c.text) << c.code;
    }
  }
}

TEST(ChasingArrowsTest, LayoutAndCaption) {
  HIResetToolbox();
  Rect windowBounds{0, 0, 200, 300};
  WindowRef window = nullptr;
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &windowBounds, &window), noErr);
  // Disposed last, after the arrows that live in it.
  struct WindowGuard {
    WindowRef window;
    ~WindowGuard() { DisposeWindow(window); }
  } guard{window};
  ControlRef root = nullptr;
  CreateRootControl(window, &root);

  // Rect lists top, left, bottom and right, so this one is 25 - 10 = 15 high, one short of the 16
  // that the arrows need.
  Rect tooLow{10, 10, 25, 200};
  {
    UI_ChasingArrows none(window, tooLow, true, nullptr, true, CFSTR("x"));
    EXPECT_EQ(none.arrows(), nullptr);
    EXPECT_EQ(none.captionControl(), nullptr);
    // Both calls have to cope with controls that were never made.
    none.show();
    none.hide();
  }

  Rect bounds{10, 10, 40, 200};
  UI_ChasingArrows arrows(window, bounds, true, root, true, nullptr);
  ASSERT_NE(arrows.arrows(), nullptr);
  ASSERT_NE(arrows.captionControl(), nullptr);
  Rect arrowBounds{}, captionBounds{};
  GetControlBounds(arrows.arrows(), &arrowBounds);
  GetControlBounds(arrows.captionControl(), &captionBounds);
  // The arrows sit at the right edge: 200 - 16 = 184. The caption ends at that same 184, so the
  // two don't overlap.
  EXPECT_EQ(arrowBounds.left, 184);
  EXPECT_EQ(arrowBounds.bottom - arrowBounds.top, 16);
  EXPECT_EQ(captionBounds.right, 184);
  EXPECT_TRUE(IsControlVisible(arrows.arrows()));

  {
    // The caption is kept even when the caller's string goes away.
    auto caption = Str("Connecting…");
    EXPECT_EQ(arrows.setCaption(caption.get(), true), noErr);
  }
  CFStringRef shown = nullptr;
  GetControlData(arrows.captionControl(), kControlEntireControl, kControlStaticTextCFStringTag, sizeof(shown), &shown,
                 nullptr);
  EXPECT_EQ(Text(shown), "Connecting…");
  // GetControlData hands back a string that the caller must release.
  if (shown != nullptr) CFRelease(shown);
  // A null caption clears the text instead of leaving the old one in place.
  arrows.setCaption(nullptr, true);
  GetControlData(arrows.captionControl(), kControlEntireControl, kControlStaticTextCFStringTag, sizeof(shown), &shown,
                 nullptr);
  EXPECT_EQ(Text(shown), "");
  if (shown != nullptr) CFRelease(shown);

  UI_ChasingArrows bare(window, bounds, false, nullptr, false, nullptr);
  ASSERT_NE(bare.arrows(), nullptr);
  GetControlBounds(bare.arrows(), &arrowBounds);
  // With both flags false nothing is set aside at the side: the arrow control spans the full width
  // of the bounds, 10 to 200, and starts hidden.
  EXPECT_EQ(arrowBounds.left, 10);
  EXPECT_EQ(arrowBounds.right, 200);
  EXPECT_FALSE(IsControlVisible(bare.arrows()));
}
