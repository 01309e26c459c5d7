// Appearance Manager: fixed text metrics, truncation, theme text boxes and theme pens.
#include <Carbon/Carbon.h>
#include <ApplicationServices/QDRecording.h>
#include <gtest/gtest.h>

#include <string>

#include "CFText.h"

namespace {

// Checks how theme text is measured, wrapped, truncated and drawn. Sizes come back through a
// Point, truncation edits a mutable string in place, and drawing is read back from the recording
// of a port. The truncation tests measure their results with GetThemeTextDimensions, so they rest
// on the exact sizes pinned down in the first table. Drawing goes to the current port, so those
// tests create a port and set it before they draw.
TEST(ThemeText, DimensionsAreTheSameOnEveryMachine) {
  // Empty text has no width but keeps the full line height of its font.
  struct Case {
    const char* text;
    ThemeFontID font;
    short width, height, baseline;
  } cases[] = {
      {"Points", kThemeSystemFont, 36, 15, -3},
      {"Points", kThemeSmallSystemFont, 31, 13, -3},
      {"Points", kThemeSmallEmphasizedSystemFont, 33, 13, -3},
      {"Points", kThemeMiniSystemFont, 25, 10, -2},
      {"", kThemeSystemFont, 0, 15, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto const s = Str(c.text);
    Point bounds = {0, 0};
    SInt16 baseline = 0;
    EXPECT_EQ(GetThemeTextDimensions(s.get(), c.font, kThemeStateActive, false, &bounds, &baseline), noErr);
    EXPECT_EQ(bounds.h, c.width);
    EXPECT_EQ(bounds.v, c.height);
    EXPECT_EQ(baseline, c.baseline);
  }
  Point bounds = {0, 0};
  EXPECT_EQ(GetThemeTextDimensions(nullptr, kThemeSystemFont, kThemeStateActive, false, &bounds, nullptr), -50);
  auto const s = Str("x");
  // An unknown font number is refused with the same error as a null string.
  EXPECT_EQ(GetThemeTextDimensions(s.get(), 4242, kThemeStateActive, false, &bounds, nullptr), -50);
}

TEST(ThemeText, WrappingStacksLines) {
  auto const s = Str("Align front and back images");
  // With wrapping on, the horizontal part goes in as the width to wrap at and comes back as the
  // width used. A Point lists its vertical part first, so 60 is the width.
  Point bounds = {0, 60};
  ASSERT_EQ(GetThemeTextDimensions(s.get(), kThemeSmallSystemFont, kThemeStateActive, true, &bounds, nullptr), noErr);
  EXPECT_LE(bounds.h, 60);
  // 13 is the height of one line in this font, so the text must take at least three lines.
  EXPECT_GE(bounds.v, 13 * 3);
}

TEST(ThemeText, WrappedBoxDrawsOneLinePerRowInsideTheBox) {
  CGrafPtr port = CreateNewPort();
  SetPort(port);
  // This size does not affect the box drawn in the small system font; it is what
  // kThemeCurrentPortFont measures with further down.
  TextSize(10);
  auto const s = Str("Align front and back images");
  const Rect box = {0, 0, 26, 60};  // room for two of the three lines
  EXPECT_EQ(DrawThemeTextBox(s.get(), kThemeSmallSystemFont, kThemeStateActive, true, &box, teFlushLeft, nullptr),
            noErr);
  Point bounds = {0, 0};
  EXPECT_EQ(GetThemeTextDimensions(s.get(), kThemeCurrentPortFont, kThemeStateActive, false, &bounds, nullptr), noErr);
  EXPECT_EQ(bounds.v, 9 + 2);  // the port's 10-point text
  const auto& ops = QDGetRecording(port);
  // Each wrapped line is one recorded operation. Lines are 13 high, so two fill the box of 26, and
  // the third, which would end at 39, is not drawn.
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].text, "Align front");
  EXPECT_EQ(ops[1].text, "and back");
  EXPECT_EQ(ops[1].rect.top, 13);
  EXPECT_LE(ops[1].rect.bottom, box.bottom);
  DisposePort(port);
}

TEST(ThemeText, TruncationCutsWithAnEllipsis) {
  // At a limit of 43 the end cut keeps six characters, while the middle cut keeps three on each
  // side. A limit of 5 is too narrow even for the ellipsis, so the text becomes empty and still
  // counts as truncated.
  struct Case {
    const char* text;
    short limit;
    TruncCode where;
    const char* expected;
    bool truncated;
  } cases[] = {
      {"Tray 1 (Letter)", 200, truncEnd, "Tray 1 (Letter)", false},
      {"Tray 1 (Letter)", 43, truncEnd, "Tray 1\xE2\x80\xA6", true},
      {"Tray 1 (Letter)", 43, truncMiddle,
       "Tra\xE2\x80\xA6"
       "er)",
       true},
      {"Tray 1 (Letter)", 5, truncEnd, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // TruncateThemeText changes the string it is given, so each case works on its own mutable
    // copy.
    auto const s = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(nullptr, 0, Str(c.text).get()));
    // The flag starts as the opposite of the expected answer, so a call that fails to set it is
    // caught.
    Boolean truncated = !c.truncated;
    EXPECT_EQ(TruncateThemeText(s.get(), kThemeSmallSystemFont, kThemeStateActive, c.limit, c.where, &truncated),
              noErr);
    EXPECT_EQ(Text(s.get()), c.expected);
    EXPECT_EQ(truncated != 0, c.truncated);
    Point bounds = {0, 0};
    GetThemeTextDimensions(s.get(), kThemeSmallSystemFont, kThemeStateActive, false, &bounds, nullptr);
    EXPECT_LE(bounds.h, c.limit);
  }
}

// The width of UTF-16 text in the small system font.
short SmallWidth(std::u16string const& text) {
  auto const s = CFRef<CFStringRef>::Adopt(CFStringCreateWithCharacters(
      nullptr, reinterpret_cast<UniChar const*>(text.data()), static_cast<CFIndex>(text.size())));
  Point bounds = {0, 0};
  GetThemeTextDimensions(s.get(), kThemeSmallSystemFont, kThemeStateActive, false, &bounds, nullptr);
  return bounds.h;
}

// The cut that keeps `keep` characters around the ellipsis.
std::u16string Cut(std::u16string const& text, size_t keep, TruncCode where) {
  // For a middle cut the odd character goes to the left: keeping 5 leaves 3 before the ellipsis
  // and 2 after it.
  size_t const left = where == truncMiddle ? (keep + 1) / 2 : keep;
  size_t const right = keep - left;
  // For an end cut right is 0, and taking the substring at the very end of the text gives an empty
  // string.
  return text.substr(0, left) + u"\u2026" + text.substr(text.size() - right);
}

TEST(ThemeText, TruncationKeepsTheLongestCutThatFits) {
  // Wide and narrow letters, a character outside the table, a control character and a pair of
  // surrogates (measured as one), so that equal cuts of different lengths occur.
  std::u16string const texts[] = {u"Tray 1 (Letter)", u"WWiiWWiiWWiiMMll", u"A\u00E9\u0001\u00E9 mmm\U0001F600 iii x"};
  for (std::u16string const& text : texts) {
    for (TruncCode where : {truncEnd, truncMiddle}) {
      // The limits run from zero, where nothing fits, to one past the full width, where the text
      // must stay whole, and so pass through every cut in between.
      for (short limit = 0; limit <= SmallWidth(text) + 1; ++limit) {
        SCOPED_TRACE(::testing::Message() << "limit " << limit << (where == truncMiddle ? " middle" : " end"));
        auto const s = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
        CFStringAppendCharacters(s.get(), reinterpret_cast<UniChar const*>(text.data()),
                                 static_cast<CFIndex>(text.size()));
        ASSERT_EQ(TruncateThemeText(s.get(), kThemeSmallSystemFont, kThemeStateActive, limit, where, nullptr), noErr);
        std::u16string result(static_cast<size_t>(CFStringGetLength(s.get())), u'\0');
        CFStringGetCharacters(s.get(), CFRangeMake(0, static_cast<CFIndex>(result.size())),
                              reinterpret_cast<UniChar*>(&result[0]));
        if (SmallWidth(text) <= limit) {
          EXPECT_TRUE(result == text);
          continue;
        }
        EXPECT_LE(SmallWidth(result), limit);
        // An empty result is right only when the ellipsis alone is already too wide.
        if (result.empty()) {
          EXPECT_GT(SmallWidth(u"\u2026"), limit);
          continue;
        }
        // The ellipsis is one UTF-16 unit, so the rest of the result is the number of units kept.
        // Rebuilding the cut from that number checks both the split and the characters.
        size_t const keep = result.size() - 1;
        ASSERT_LT(keep, text.size());
        EXPECT_TRUE(result == Cut(text, keep, where));
        // One character more would not fit.
        if (keep + 1 < text.size()) {
          EXPECT_GT(SmallWidth(Cut(text, keep + 1, where)), limit);
        }
      }
    }
  }
}

TEST(ThemeText, TextBoxAndPenAreRecordedWithTheirColors) {
  CGrafPtr port = CreateNewPort();
  Rect bounds = {0, 0, 100, 100};
  SetPortBounds(port, &bounds);
  SetPort(port);
  EXPECT_EQ(SetThemePen(kThemeBrushFocusHighlight, 16, true), noErr);
  // The refused brush must not disturb the one set before it, since the text drawn next is still
  // expected to carry the focus brush.
  EXPECT_EQ(SetThemePen(12345, 16, true), -50);
  Rect box = {10, 10, 40, 90};
  auto const eps = Str("EPS");
  EXPECT_EQ(DrawThemeTextBox(eps.get(), kThemeSmallSystemFont, kThemeStateActive, false, &box, teCenter, nullptr),
            noErr);
  CGContextRef cg = nullptr;
  // Text drawn through the context lands in the same recording as the port's own calls, but
  // carries no theme brush.
  QDBeginCGContext(port, &cg);
  EXPECT_EQ(DrawThemeTextBox(eps.get(), kThemeSmallSystemFont, kThemeStateInactive, false, &box, teFlushRight, cg),
            noErr);
  QDEndCGContext(port, &cg);
  PaintRect(&box);
  // A theme pen stays in force until another replaces it, so the rectangle above still has the
  // focus brush and the next one has this brush.
  SetThemePen(kThemeBrushSecondaryHighlightColor, 16, true);
  PaintRect(&box);

  const auto& ops = QDGetRecording(port);
  // Two texts and two rectangles are recorded; setting a pen adds no operation of its own.
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].kind, QDOpKind::Text);
  EXPECT_TRUE(ops[0].themeText);
  EXPECT_EQ(ops[0].text, "EPS");
  EXPECT_EQ(ops[0].justification, 1);
  EXPECT_EQ(ops[0].themeBrush, kThemeBrushFocusHighlight);
  EXPECT_EQ(ops[0].textSize, 11);
  EXPECT_EQ(ops[1].justification, -1);
  EXPECT_EQ(ops[1].foreColor.red, 0x7FFF);  // inactive text is gray
  EXPECT_EQ(ops[1].themeBrush, 0);
  EXPECT_EQ(ops[2].themeBrush, kThemeBrushFocusHighlight);
  EXPECT_EQ(ops[3].themeBrush, kThemeBrushSecondaryHighlightColor);
  EXPECT_NE(ops[2].foreColor.red, ops[3].foreColor.red);
  DisposePort(port);
}

}  // namespace
