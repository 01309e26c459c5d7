// What a pane shows outside the size it reports: visible controls and drawing, and the host's warning.
#include "PaneOverflow.h"

#include <Carbon/Carbon.h>
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CFRef.h"

namespace {

// The reported 300 x 120 points, where the dialog puts them in its window.
Rect const kReported = {44, 20, 164, 320};

// Bounds in these tests are in the window's coordinates and, as in any QuickDraw Rect, run top,
// left, bottom, right. The reported pane's corner is at 20, 44 in the window.
class PaneOverflowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    Rect const content = {60, 60, 400, 460};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &window_), noErr);
    // A pane that grew its user pane past what it reported, as a pane may.
    Rect const grown = {kReported.top, kReported.left, 260, kReported.right};
    // 216 points high, from 44 to 260, against the 120 reported. The embedding feature lets the
    // tests put controls inside it.
    ASSERT_EQ(CreateUserPaneControl(window_, &grown, kControlSupportsEmbedding, &userPane_), noErr);
    ShowWindow(window_);
  }
  void TearDown() override {
    // Disposing of the window disposes of its controls too, so the user pane needs no release of
    // its own.
    if (window_ != nullptr) DisposeWindow(window_);
    HIResetToolbox();
  }

  ControlRef Text(ControlRef parent, Rect const& bounds, SInt32 id) {
    ControlRef text = nullptr;
    CreateStaticTextControl(window_, &bounds, CFSTR("Tray 1 (Letter)"), nullptr, &text);
    // A new control belongs to the window at first; embedding it in the parent makes it follow the
    // parent's visibility. The zero signature is why the expected names read "static text 0 131".
    EmbedControl(text, parent);
    ControlID const controlID = {0, id};
    SetControlID(text, &controlID);
    return text;
  }

  WindowRef window_ = nullptr;
  ControlRef userPane_ = nullptr;
};

TEST_F(PaneOverflowTest, ListsTheVisibleControlsAndTheDrawingThatReachOutside) {
  Text(userPane_, Rect{50, 30, 70, 200}, 130);    // inside
  Text(userPane_, Rect{150, 30, 180, 200}, 131);  // reaches below
  // Lies wholly below the pane's bottom edge at 164, but is hidden and so must not be listed.
  HideControl(Text(userPane_, Rect{200, 30, 220, 200}, 132));
  Rect const button = {100, 250, 120, 330};  // reaches past the right edge
  ControlRef push = nullptr;
  ASSERT_EQ(CreatePushButtonControl(window_, &button, CFSTR("Refresh"), &push), noErr);
  EmbedControl(push, userPane_);
  // The signature is made of printable characters, so the report shows it as text: "button cUpd
  // 1000".
  ControlID const pushID = {'cUpd', 1000};
  SetControlID(push, &pushID);
  // A user pane outside shows nothing itself, but what is embedded in it does.
  Rect const area = {170, 20, 250, 320};
  ControlRef inner = nullptr;
  ASSERT_EQ(CreateUserPaneControl(window_, &area, kControlSupportsEmbedding, &inner), noErr);
  EmbedControl(inner, userPane_);
  Text(inner, Rect{230, 40, 245, 120}, 139);

  // QuickDraw draws into the current port, so the window's must be set before the painting,
  // erasing and line below.
  SetPort(GetWindowPort(window_));
  // Stays inside the reported size, which is why "paint" is absent from the drawing entry.
  Rect const inside = {60, 30, 80, 90};
  PaintRect(&inside);
  Rect const erased = {170, 20, 250, 320};
  EraseRect(&erased);
  MoveTo(25, 100);
  LineTo(10, 100);  // left of the pane

  // Drawing comes first as one entry, then the controls in the order they were made. Pane
  // coordinates subtract 20 across and 44 down: the erase reaches 320, 250 and the line reaches
  // left to 10 at height 100, so together they span -10, 56 to 300, 206.
  std::vector<pdehost::Overflow> const outside = pdehost::DrawnOutside(window_, userPane_, kReported);
  struct Expected {
    char const* what;
    Rect bounds;  // in pane coordinates
  } const expected[] = {{"drawing: erase, line", {56, -10, 206, 300}},
                        {"static text 0 131", {106, 10, 136, 180}},
                        {"button cUpd 1000", {56, 230, 76, 310}},
                        {"static text 0 139", {186, 20, 201, 100}}};
  // Asserted first, since the loop indexes the expected entries by the position of the found ones.
  ASSERT_EQ(outside.size(), sizeof(expected) / sizeof(expected[0]));
  for (std::size_t i = 0; i < outside.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_EQ(outside[i].what, expected[i].what);
    EXPECT_TRUE(EqualRect(&outside[i].bounds, &expected[i].bounds))
        << outside[i].bounds.left << ", " << outside[i].bounds.top << " to " << outside[i].bounds.right << ", "
        << outside[i].bounds.bottom;
  }

  // A hidden pane shows none of its controls; what it drew stays drawn.
  HideControl(userPane_);
  // Hiding the user pane hides what is embedded in it, the inner pane's text included, so only the
  // drawing entry is left.
  std::vector<pdehost::Overflow> const hidden = pdehost::DrawnOutside(window_, userPane_, kReported);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0].what, "drawing: erase, line");
}

TEST_F(PaneOverflowTest, APaneWithinItsSizeGetsNoWarning) {
  // Control and erase fill the reported rectangle exactly: touching an edge does not count as
  // reaching outside.
  Text(userPane_, Rect{kReported.top, kReported.left, kReported.bottom, kReported.right}, 130);
  SetPort(GetWindowPort(window_));
  EraseRect(&kReported);
  std::vector<pdehost::Overflow> const outside = pdehost::DrawnOutside(window_, userPane_, kReported);
  EXPECT_TRUE(outside.empty());
  std::ostringstream err;
  pdehost::WarnDrawnOutside(outside, kReported, err);
  EXPECT_EQ(err.str(), "");
}

TEST_F(PaneOverflowTest, TheWarningSaysHowFarThePaneReachesAndListsEightThings) {
  // Built by hand in pane coordinates, each 22 points below the one before, from 100 to 122 for
  // the first and 298 to 320 for the tenth.
  std::vector<pdehost::Overflow> outside;
  for (int i = 0; i < 10; ++i) {
    outside.push_back(
        pdehost::Overflow{"static text 0 " + std::to_string(130 + i),
                          Rect{static_cast<short>(100 + 22 * i), 156, static_cast<short>(122 + 22 * i), 300}});
  }
  std::ostringstream err;
  pdehost::WarnDrawnOutside(outside, kReported, err);
  std::string const text = err.str();
  // Searching backwards from position 0 can match only at the start, so this checks how the text
  // begins. The text gives left before top, unlike a Rect. The reach joins the pane's own corner
  // at 0, 0 with the tenth thing's bottom at 122 + 9 * 22 = 320.
  EXPECT_EQ(text.rfind("pdehost: the pane shows things outside the 300 x 120 points it reports, which is all the "
                       "print dialog gives it (it reaches 0, 0 to 300, 320):\n"
                       "  static text 0 130 at 156, 100 to 300, 122\n",
                       0),
            0u)
      << text;
  // The eighth thing has ID 137 and starts at 100 + 7 * 22 = 254. The other two are only counted,
  // though they still extend the reach in the first line.
  EXPECT_NE(text.find("  static text 0 137 at 156, 254 to 300, 276\n  and 2 more\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("0 138"), std::string::npos) << text;
}

}  // namespace
