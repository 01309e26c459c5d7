// QuickDraw: every primitive is recorded on its port in order, with the pen and text state it used.
#include <ApplicationServices/ApplicationServices.h>
#include <ApplicationServices/QDRecording.h>
#include <gtest/gtest.h>

namespace {

// A port made current for one test and disposed afterwards.
class PortTest : public ::testing::Test {
 protected:
  // The drawing calls name no port and go to the current one, so the new port is made current
  // here. Its bounds are listed as top, left, bottom and right: 100 high and 200 wide.
  void SetUp() override {
    port_ = CreateNewPort();
    Rect bounds = {0, 0, 100, 200};
    SetPortBounds(port_, &bounds);
    SetPort(port_);
  }
  // Disposing the current port leaves none current, so no drawing target carries over to the next
  // test.
  void TearDown() override { DisposePort(port_); }
  const std::vector<QDRecordedOp>& Ops() { return QDGetRecording(port_); }
  CGrafPtr port_ = nullptr;
};

bool SameRect(const Rect& a, const Rect& b) { return EqualRect(&a, &b); }

TEST_F(PortTest, RectanglesCarryTheColorsAndPenTheyUsed) {
  Rect r = {10, 20, 30, 60};
  ForeColor(redColor);
  PenSize(3, 2);
  PaintRect(&r);
  FrameRect(&r);
  RGBColor gray = {0xC000, 0xC000, 0xC000};
  RGBBackColor(&gray);
  EraseRect(&r);
  // PenNormal brings the pen back to 1 x 1. Operations already recorded keep the 3 x 2 pen, since
  // each one holds the state at the time of its call.
  PenNormal();
  ForeColor(blackColor);
  FrameRect(&r);

  ASSERT_EQ(Ops().size(), 4u);
  // The erase row still expects the red color and the large pen: an operation records the whole
  // drawing state, including parts that an erase does not use.
  struct Expect {
    QDOpKind kind;
    short penH, penV;
    uint16_t foreRed;
  } expected[] = {{QDOpKind::PaintRect, 3, 2, QDClassicColor(redColor).red},
                  {QDOpKind::FrameRect, 3, 2, QDClassicColor(redColor).red},
                  {QDOpKind::EraseRect, 3, 2, QDClassicColor(redColor).red},
                  {QDOpKind::FrameRect, 1, 1, 0}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ops()[i].kind, expected[i].kind);
    EXPECT_TRUE(SameRect(Ops()[i].rect, r));
    EXPECT_EQ(Ops()[i].penSize.h, expected[i].penH);
    EXPECT_EQ(Ops()[i].penSize.v, expected[i].penV);
    EXPECT_EQ(Ops()[i].foreColor.red, expected[i].foreRed);
  }
  EXPECT_EQ(Ops()[2].backColor.green, 0xC000);
}

TEST_F(PortTest, LinesFollowThePen) {
  // MoveTo only places the pen and records nothing. LineTo takes a position and Line a distance,
  // so the second line runs from (15, 6) to (15, 16).
  MoveTo(5, 6);
  LineTo(15, 6);
  Line(0, 10);
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 15);
  EXPECT_EQ(pen.v, 16);
  ASSERT_EQ(Ops().size(), 2u);
  EXPECT_EQ(Ops()[0].kind, QDOpKind::Line);
  EXPECT_EQ(Ops()[0].from.h, 5);
  EXPECT_EQ(Ops()[0].to.h, 15);
  EXPECT_EQ(Ops()[1].from.v, 6);
  EXPECT_EQ(Ops()[1].to.v, 16);
}

TEST_F(PortTest, PolygonCollectsItsOutlineInsteadOfDrawingLines) {
  // The right-pointing arrow of a 30 x 15 band.
  const Rect r = {0, 0, 15, 30};
  // While the polygon is open, pen movements are collected as its corners, and nothing reaches the
  // recording until PaintPoly.
  PolyHandle poly = OpenPoly();
  ASSERT_NE(poly, nullptr);
  MoveTo(r.left, r.top + 5);
  LineTo(r.right - 7, r.top + 5);
  LineTo(r.right - 7, r.top);
  LineTo(r.right, r.top + 7);
  LineTo(r.right - 7, r.bottom);
  LineTo(r.right - 7, r.bottom - 5);
  LineTo(r.left, r.bottom - 5);
  LineTo(r.left, r.top + 5);
  ClosePoly();
  EXPECT_TRUE(Ops().empty());
  PaintPoly(poly);
  KillPoly(poly);
  KillPoly(poly);  // a second kill of the same handle is ignored

  ASSERT_EQ(Ops().size(), 1u);
  EXPECT_EQ(Ops()[0].kind, QDOpKind::PaintPoly);
  // The starting MoveTo and the seven LineTo calls make eight points. The fourth is the tip of the
  // arrow, at (30, 7).
  ASSERT_EQ(Ops()[0].points.size(), 8u);
  EXPECT_EQ(Ops()[0].points[3].h, 30);
  EXPECT_EQ(Ops()[0].points[3].v, 7);
  // The recorded rectangle encloses all the points, which here reach every side of the band.
  EXPECT_TRUE(SameRect(Ops()[0].rect, r));
}

TEST_F(PortTest, TextIsRecordedWithTheTextStateAndAdvancesThePen) {
  TextFont(systemFont);
  TextFace(bold);
  TextSize(10);
  ForeColor(whiteColor);
  MoveTo(40, 50);
  DrawChar('1');
  // The length byte counts three Mac Roman bytes, though the recorded UTF-8 text has four, because
  // the umlaut takes two.
  DrawString(
      reinterpret_cast<const unsigned char*>("\x03"
                                             "A\x8A"
                                             "b"));

  ASSERT_EQ(Ops().size(), 2u);
  EXPECT_EQ(Ops()[0].text, "1");
  EXPECT_EQ(Ops()[0].textSize, 10);
  EXPECT_EQ(Ops()[0].textFace, bold);
  EXPECT_EQ(Ops()[0].foreColor.red, 0xFFFF);
  EXPECT_EQ(Ops()[0].from.h, 40);
  // Drawing a character moves the pen by its width, so the string begins where the digit ended.
  EXPECT_EQ(Ops()[1].from.h, 40 + CharWidth('1'));
  EXPECT_EQ(Ops()[1].text,
            "A\xC3\xA4"
            "b");  // Mac Roman 0x8A is a-umlaut
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, Ops()[1].rect.right);
}

TEST_F(PortTest, DrawingGoesToTheCurrentPortOnly) {
  CGrafPtr other = CreateNewPort();
  Rect r = {0, 0, 5, 5};
  SetPort(other);
  PaintRect(&r);
  GrafPtr current = nullptr;
  GetPort(&current);
  EXPECT_EQ(current, other);
  DisposePort(other);
  GetPort(&current);
  EXPECT_EQ(current, nullptr);
  PaintRect(&r);  // no port: nothing happens
  EXPECT_TRUE(Ops().empty());
  // Disposal discards the recording too, although a rectangle was painted on that port.
  EXPECT_TRUE(QDGetRecording(other).empty());
  EXPECT_FALSE(IsValidPort(other));

  // Disposing the other port did not bring this one back, so it has to be set again before
  // drawing.
  SetPort(port_);
  PaintRect(&r);
  EXPECT_EQ(Ops().size(), 1u);
  QDClearRecording(port_);
  EXPECT_TRUE(Ops().empty());
}

TEST(QuickDrawRects, Arithmetic) {
  Rect a, b, u, s;
  // SetRect takes the left side first, unlike a brace-initialized Rect, which starts with the top.
  SetRect(&a, 10, 20, 30, 40);  // left, top, right, bottom
  EXPECT_EQ(a.top, 20);
  EXPECT_EQ(a.right, 30);
  SetRect(&b, 25, 0, 50, 25);
  UnionRect(&a, &b, &u);
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.top, 0);
  EXPECT_EQ(u.right, 50);
  EXPECT_EQ(u.bottom, 40);
  // The overlap runs from 25 to 30 across and from 20 to 25 down.
  EXPECT_TRUE(SectRect(&a, &b, &s));
  EXPECT_EQ(s.left, 25);
  EXPECT_EQ(s.bottom, 25);

  Rect inset = a;
  InsetRect(&inset, 1, 1);
  EXPECT_EQ(inset.left, 11);
  EXPECT_EQ(inset.bottom, 39);
  // The left side moves from 11 to 31 and the right from 29 to 9, so they cross.
  InsetRect(&inset, 20, 0);  // inverted: becomes empty
  EXPECT_TRUE(EmptyRect(&inset));

  OffsetRect(&a, 5, -5);
  EXPECT_EQ(a.left, 15);
  EXPECT_EQ(a.top, 15);
  // After the offset the rectangle spans 15 to 35 both ways, and its top left corner counts as
  // inside. A Point lists its vertical part first.
  EXPECT_TRUE(PtInRect(Point{15, 15}, &a));
  EXPECT_FALSE(PtInRect(Point{35, 15}, &a));  // bottom edge excluded
  EXPECT_FALSE(PtInRect(Point{15, 35}, &a));  // right edge excluded
}

}  // namespace
