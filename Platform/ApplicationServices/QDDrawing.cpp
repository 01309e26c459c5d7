// QuickDraw pen, colors, rectangles and lines, recorded on the current port.
#include "QDPortInternals.h"

namespace {

// Draws nothing itself: state setters change the pen and colors of the current port, and drawing
// calls turn into recorded ops. Rectangle calls funnel through RecordRect and line calls through
// DrawLineTo, and both hand an op with only its geometry to qd::Record, which adds the pen and
// color state of that moment. An open polygon diverts lines into its outline instead. With no live
// current port, setters and drawing calls do nothing, while the getters report defaults.
RGBColor Rgb(uint16_t r, uint16_t g, uint16_t b) { return RGBColor{r, g, b}; }

void RecordRect(QDOpKind kind, const Rect* r) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr || r == nullptr) return;
  QDRecordedOp op;
  op.kind = kind;
  op.rect = *r;
  qd::Record(port, std::move(op));
}

// The pen moves before the polygon test, so LineTo and Line advance it whether a line is recorded
// or only added to an outline. The old position is saved first, as it is the start of the line.
void DrawLineTo(CGrafPtr port, Point to) {
  Point from = port->penLocation;
  port->penLocation = to;
  if (port->openPoly != nullptr) {
    // Lines inside an open polygon only shape it.
    if (port->openPoly->points.empty()) port->openPoly->points.push_back(from);
    // An outline with no points first receives the pen's starting position. From a pen at (0,0),
    // the first LineTo therefore adds two points and the next adds one.
    port->openPoly->points.push_back(to);
    return;
  }
  QDRecordedOp op;
  op.kind = QDOpKind::Line;
  op.from = from;
  op.to = to;
  qd::Record(port, std::move(op));
}

}  // namespace

RGBColor QDClassicColor(int32_t color) {
  switch (color) {
    case whiteColor:
      return Rgb(0xFFFF, 0xFFFF, 0xFFFF);
    case redColor:
      return Rgb(0xDD6B, 0x08C2, 0x06A2);
    case greenColor:
      return Rgb(0x0000, 0x8000, 0x11B0);
    case blueColor:
      return Rgb(0x0000, 0x0000, 0xD400);
    case cyanColor:
      return Rgb(0x0241, 0xAB54, 0xEAFF);
    case magentaColor:
      return Rgb(0xF2D7, 0x0856, 0x84EC);
    case yellowColor:
      return Rgb(0xFC00, 0xF37D, 0x052F);
    default:
      return Rgb(0, 0, 0);
  }
}

// Stores the color together with its brush number, which qd::Record copies into each op. ForeColor
// and RGBForeColor reset the number to 0, so a plain color does not keep the brush of an earlier
// theme pen.
void QDSetThemeForeColor(const RGBColor& color, int16_t brush) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr) return;
  port->foreColor = color;
  port->themeBrush = brush;
}

void PenSize(SInt16 width, SInt16 height) {
  // Point lists the vertical part first, so height comes before width here, just as v comes before
  // h in MoveTo and LineTo.
  if (CGrafPtr port = qd::CurrentPort()) port->penSize = Point{height, width};
}

void PenNormal(void) {
  if (CGrafPtr port = qd::CurrentPort()) port->penSize = Point{1, 1};
}

void ForeColor(SInt32 color) {
  if (CGrafPtr port = qd::CurrentPort()) {
    port->foreColor = QDClassicColor(color);
    port->themeBrush = 0;
  }
}

void BackColor(SInt32 color) {
  if (CGrafPtr port = qd::CurrentPort()) port->backColor = QDClassicColor(color);
}

void RGBForeColor(const RGBColor* color) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr || color == nullptr) return;
  port->foreColor = *color;
  port->themeBrush = 0;
}

void RGBBackColor(const RGBColor* color) {
  CGrafPtr port = qd::CurrentPort();
  if (port != nullptr && color != nullptr) port->backColor = *color;
}

void GetForeColor(RGBColor* color) {
  if (color == nullptr) return;
  CGrafPtr port = qd::CurrentPort();
  *color = port != nullptr ? port->foreColor : Rgb(0, 0, 0);
}

void GetBackColor(RGBColor* color) {
  if (color == nullptr) return;
  CGrafPtr port = qd::CurrentPort();
  *color = port != nullptr ? port->backColor : Rgb(0xFFFF, 0xFFFF, 0xFFFF);
}

void EraseRect(const Rect* r) { RecordRect(QDOpKind::EraseRect, r); }

void PaintRect(const Rect* r) { RecordRect(QDOpKind::PaintRect, r); }

void FrameRect(const Rect* r) { RecordRect(QDOpKind::FrameRect, r); }

void MoveTo(SInt16 h, SInt16 v) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr) return;
  port->penLocation = Point{v, h};
  // A MoveTo inside an open polygon starts its outline afresh at this point.
  if (port->openPoly != nullptr && port->openPoly->points.empty()) port->openPoly->points.push_back(Point{v, h});
}

void Move(SInt16 dh, SInt16 dv) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr) return;
  // Goes through MoveTo so that a relative move can also supply the first point of an open
  // polygon.
  MoveTo(static_cast<SInt16>(port->penLocation.h + dh), static_cast<SInt16>(port->penLocation.v + dv));
}

void LineTo(SInt16 h, SInt16 v) {
  if (CGrafPtr port = qd::CurrentPort()) DrawLineTo(port, Point{v, h});
}

void Line(SInt16 dh, SInt16 dv) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr) return;
  DrawLineTo(port, Point{static_cast<SInt16>(port->penLocation.v + dv), static_cast<SInt16>(port->penLocation.h + dh)});
}

void GetPen(Point* pt) {
  if (pt == nullptr) return;
  CGrafPtr port = qd::CurrentPort();
  *pt = port != nullptr ? port->penLocation : Point{0, 0};
}
