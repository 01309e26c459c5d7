// Control, menu and PPD utilities of the toolkit.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include "ShownText.h"
#include "ControlUtils.h"
#include "PPDMenuUtils.h"
#include "PPDXPopupControl.h"
#include "PointerList.h"
#include "TestSupport.h"

namespace {

// Checks the control helpers against real controls in a window, and the menu helpers against
// popups built in memory. Window tests create a control, run one helper on it and read the result
// back from the toolbox. Expected widths are computed from the measured text, not written as fixed
// numbers, so they follow the system font. The menu tests need no window and use plain TEST; there
// the helpers' return values and the menu's items are compared with the popup's choices.
struct WindowFixture : ::testing::Test {
  WindowRef window = nullptr;
  void SetUp() override {
    Rect bounds{0, 0, 300, 500};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &bounds, &window), noErr);
  }
  void TearDown() override { DisposeWindow(window); }

  ControlRef PushButton(CFStringRef title, SInt16 left, SInt16 width) {
    // The button is always 20 high; only its left edge and width vary, as those are what the
    // sizing tests look at.
    Rect bounds{10, left, 30, static_cast<SInt16>(left + width)};
    ControlRef control = nullptr;
    CreatePushButtonControl(window, &bounds, title, &control);
    return control;
  }
};

// Measures the text on one line, without wrapping, in the active system font; the horizontal part
// of the size is the width.
SInt16 TextWidth(CFStringRef text) {
  Point size{0, 0};
  SInt16 baseline = 0;
  GetThemeTextDimensions(text, kThemeSystemFont, kThemeStateActive, false, &size, &baseline);
  return size.h;
}

SInt16 Width(ControlRef control) {
  Rect bounds{};
  GetControlBounds(control, &bounds);
  return static_cast<SInt16>(bounds.right - bounds.left);
}

// Builds a popup from pairs of keyword and display name. A null second member gives an item
// without a name, which the menu tests use as a failing case. The caller owns the popup returned.
PPDXPopupControl* MakePopup(std::vector<std::pair<char const*, char const*>> const& choices) {
  PointerList flags;
  PointerList items;
  for (auto const& choice : choices) {
    auto name = choice.second != nullptr ? Str(choice.second) : CFRef<CFStringRef>();
    items.PushBack(new _PopupItem(choice.first, name.get(), nullptr, 0));
  }
  return new PPDXPopupControl("Choice", CFSTR("Choice"), flags, true, false, items, nullptr);
}

}  // namespace

TEST_F(WindowFixture, FontInfoChangesOnlyTheGivenFields) {
  ControlRef button = PushButton(CFSTR("OK"), 10, 80);
  ControlFontStyleRec before{};
  // A style and its flag are set beforehand, so that the calls below can be seen to leave them
  // alone.
  before.style = 1;
  before.flags = kControlUseFaceMask;
  SetControlFontStyle(button, &before);

  // An argument of -1 leaves its field and flag untouched. Only the second argument, the size, is
  // given here, so the justification flag must stay off.
  EXPECT_EQ(ControlUtils::setControlFontInfo(button, -1, 10, -1, -1), noErr);
  ControlFontStyleRec after{};
  GetControlData(button, kControlEntireControl, kControlFontStyleTag, sizeof(after), &after, nullptr);
  EXPECT_EQ(after.size, 10);
  EXPECT_EQ(after.style, 1);
  EXPECT_TRUE(after.flags & kControlUseSizeMask);
  EXPECT_FALSE(after.flags & kControlUseJustMask);

  // The justification is 0 both before and after, so the flag is what shows that 0 counts as a
  // given value and not as "leave alone".
  EXPECT_EQ(ControlUtils::setControlFontInfo(button, -1, -1, -1, 0), noErr);
  GetControlData(button, kControlEntireControl, kControlFontStyleTag, sizeof(after), &after, nullptr);
  EXPECT_EQ(after.just, 0);
  EXPECT_TRUE(after.flags & kControlUseJustMask);
  EXPECT_EQ(after.style, 1);
  EXPECT_EQ(ControlUtils::setControlFontInfo(nullptr, 1, 1, 1, 1), paramErr);
}

TEST_F(WindowFixture, PushButtonGrowsByItsText) {
  // A title whose needed width (text + 28) is above both the 100-point button and the 200-point cap.
  CFStringRef title = CFSTR("A rather long push button title that needs room");
  SInt16 text = TextWidth(title);
  // Guards the premise: if the system font made the title narrower, the expectations below would
  // no longer test the cap.
  ASSERT_GT(text + 28, 200);

  ControlRef right = PushButton(title, 10, 100);
  ControlUtils::SizeControl(right, window, true);
  // With true, the needed width is capped at 200 before 28 is added. A text of 250 needs 278, is
  // cut to 200 and gives a button 228 wide.
  EXPECT_EQ(Width(right), 200 + 28);

  ControlRef left = PushButton(title, 10, 100);
  Rect before{};
  GetControlBounds(left, &before);
  ControlUtils::SizeControl(left, window, false);
  Rect after{};
  GetControlBounds(left, &after);
  EXPECT_EQ(after.right, before.right);
  // With false there is no cap and the right edge stays put, so the button grows to the left. The
  // same text of 250 gives 250 + 28 + 28 = 306.
  EXPECT_EQ(Width(left), text + 28 + 28);

  ControlRef wide = PushButton(CFSTR("OK"), 10, 150);
  ControlUtils::SizeControl(wide, window, true);
  // A push button that already has room keeps its width; it is not shrunk to its title.
  EXPECT_EQ(Width(wide), 150);
}

TEST_F(WindowFixture, CheckBoxAndStaticTextAlwaysFitTheirText) {
  // The bounds are 390 wide, far more than either text needs, so unlike a push button both
  // controls have to shrink here.
  Rect bounds{10, 10, 30, 400};
  ControlRef box = nullptr;
  CreateCheckBoxControl(window, &bounds, CFSTR("Enable"), 0, true, &box);
  ControlUtils::SizeControl(box, window, true);
  EXPECT_EQ(Width(box), TextWidth(CFSTR("Enable")) + 20);

  ControlRef label = nullptr;
  CreateStaticTextControl(window, &bounds, CFSTR("Units:"), nullptr, &label);
  ControlUtils::SizeControl(label, window, false);
  EXPECT_EQ(Width(label), TextWidth(CFSTR("Units:")) + 28);
}

TEST_F(WindowFixture, ATextTooWideForItsRoomIsCutWithAnEllipsis) {
  Rect bounds{10, 10, 30, 400};
  ControlRef label = nullptr;
  CreateStaticTextControl(window, &bounds, CFSTR(""), nullptr, &label);
  // The font is set before anything is measured, because the measured width depends on the label's
  // font.
  ControlUtils::setControlFontInfo(label, 0, 11, 0, -1);
  CFStringRef const text = CFSTR("Reines Schwarz f\u00fcr Text und Grafik");
  const SInt16 whole = ControlUtils::MeasureText(label, window, text);
  struct Case {
    char const* name;
    SInt16 width;
    bool cut;
  } const cases[] = {{"room to spare", static_cast<SInt16>(whole + 10), false},
                     {"just room", whole, false},
                     {"one point short", static_cast<SInt16>(whole - 1), true},
                     {"half", static_cast<SInt16>(whole / 2), true},
                     {"no room", 0, true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ControlUtils::SetControlTextFitting(label, window, text, c.width), c.cut);
    std::string const shown = StaticText(label);
    // Holds for the cut text too, ellipsis included. With no room at all the label may end up
    // empty, which is why the checks below allow for that.
    EXPECT_LE(ControlUtils::MeasureControlText(label, window), c.width);
    if (!c.cut) {
      EXPECT_EQ(shown, "Reines Schwarz f\u00fcr Text und Grafik");
    } else if (!shown.empty()) {
      // The text's beginning, then the ellipsis.
      EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // that the shown text is a prefix of the original.
      EXPECT_EQ(std::string("Reines Schwarz f\u00fcr Text und Grafik").rfind(shown.substr(0, shown.size() - 3), 0), 0u);
    }
  }
}

TEST_F(WindowFixture, TitlesOfStaticTextAndButtons) {
  Rect bounds{10, 10, 30, 200};
  ControlRef label = nullptr;
  CreateStaticTextControl(window, &bounds, CFSTR("old"), nullptr, &label);
  ControlUtils::SetControlTitle(label, "new text");
  EXPECT_EQ(StaticText(label), "new text");

  ControlRef button = PushButton(CFSTR("old"), 10, 80);
  ControlUtils::SetControlTitle(button, CFSTR("Apply"));
  CFStringRef title = nullptr;
  CopyControlTitleAsCFString(button, &title);
  EXPECT_EQ(Text(title), "Apply");
  if (title != nullptr) CFRelease(title);
  // The cast selects the CFStringRef overload. Nothing is compared afterwards; the call only has
  // to return.
  ControlUtils::SetControlTitle(button, static_cast<CFStringRef>(nullptr));
}

TEST(PPDMenuUtilsTest, MenuFilledFromThePopup) {
  MenuRef menu = nullptr;
  ASSERT_EQ(CreateNewMenu(1, 0, &menu), noErr);
  for (char const* name : {"x", "y", "z", "extra"}) {
    AppendMenuItemTextWithCFString(menu, Str(name).get(), 0, 0, nullptr);
  }
  std::unique_ptr<PPDXPopupControl> popup(MakePopup({{"A", "Alpha"}, {"B", "Beta"}}));
  // The result is the number of choices plus one: 3 for two choices and 1 for an empty popup. A
  // choice without a name makes it 0.
  EXPECT_EQ(SetupMenuFromPPDControl(popup.get(), menu), 3);
  EXPECT_EQ(CountMenuItems(menu), 4);  // extra items are left as they are
  CFStringRef text = nullptr;
  CopyMenuItemTextAsCFString(menu, 2, &text);
  EXPECT_EQ(Text(text), "Beta");
  CFRelease(text);

  std::unique_ptr<PPDXPopupControl> empty(MakePopup({}));
  EXPECT_EQ(SetupMenuFromPPDControl(empty.get(), menu), 1);
  std::unique_ptr<PPDXPopupControl> unnamed(MakePopup({{"A", "Alpha"}, {"B", nullptr}}));
  EXPECT_EQ(SetupMenuFromPPDControl(unnamed.get(), menu), 0);

  resetMenu(menu);
  EXPECT_EQ(CountMenuItems(menu), 0);
  // Fewer items than the popup: the placeholder is renamed, not kept ahead of the choices.
  AppendMenuItemTextWithCFString(menu, CFSTR("-"), 0, 0, nullptr);
  EXPECT_EQ(SetupMenuFromPPDControl(popup.get(), menu), 3);
  EXPECT_EQ(CountMenuItems(menu), 2);
  DisposeMenu(menu);
}

TEST(PPDMenuUtilsTest, DisplayNameOfAnItem) {
  std::unique_ptr<PPDXPopupControl> popup(MakePopup({{"A", "Alpha"}, {"B", "Beta"}}));
  auto name = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  // Old content shows that the name is replaced, not appended to, and that it is emptied even when
  // the lookup fails.
  CFStringAppend(name.get(), CFSTR("stale"));
  EXPECT_FALSE(GetPPDPopupItemDisplayNameAsCFString(popup.get(), 0, name.get()));
  EXPECT_EQ(Text(name.get()), "");
  // Items count from 1, so 2 is "Beta", while 0 and 3 lie outside this popup of two.
  EXPECT_TRUE(GetPPDPopupItemDisplayNameAsCFString(popup.get(), 2, name.get()));
  EXPECT_EQ(Text(name.get()), "Beta");
  EXPECT_FALSE(GetPPDPopupItemDisplayNameAsCFString(popup.get(), 3, name.get()));
  EXPECT_FALSE(GetPPDPopupItemDisplayNameAsCFString(popup.get(), 1, nullptr));
}
