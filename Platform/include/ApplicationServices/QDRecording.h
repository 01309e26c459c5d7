// What was drawn on a port, in order with the state it used: for tests and the window rasteriser.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <ApplicationServices/QDPixelImage.h>
#include <ApplicationServices/QuickDraw.h>

// The kinds of recorded drawing.
enum class QDOpKind {
  EraseRect,  // rect filled with backColor
  PaintRect,  // rect filled with foreColor
  FrameRect,  // inside of rect outlined with penSize in foreColor
  Line,       // from -> to with penSize in foreColor
  PaintPoly,  // points filled with foreColor; rect is their bounds
  FramePoly,  // points outlined with penSize in foreColor
  Text,       // text in rect (baseline at rect.bottom - descent) in foreColor
  Image       // image scaled into rect
};

// One drawing operation with the state it used.
struct QDRecordedOp {
  QDOpKind kind = QDOpKind::PaintRect;
  Rect rect = {0, 0, 0, 0};
  Point from = {0, 0};
  Point to = {0, 0};
  std::vector<Point> points;
  Point penSize = {1, 1};
  RGBColor foreColor = {0, 0, 0};
  RGBColor backColor = {0xFFFF, 0xFFFF, 0xFFFF};
  int16_t themeBrush = 0;  // the brush of the last SetThemePen, 0 when the color was set otherwise
  // Text: UTF-8 text, font number or theme font, size and face, justification (0 left,
  // 1 centred, -1 right) and whether it came from the Appearance Manager.
  std::string text;
  int16_t font = 0;
  int16_t textSize = 12;
  int16_t textFace = 0;
  int16_t justification = 0;
  bool themeText = false;
  // Image: pixels, where they came from, QuickTime graphics mode, drawn upside down.
  std::shared_ptr<const QDPixelImage> image;
  std::string source;
  int32_t graphicsMode = 0;
  bool flipped = false;
};

// The operations recorded on the port so far (empty for an unknown port).
const std::vector<QDRecordedOp>& QDGetRecording(CGrafPtr port);
// Forgets what was recorded on the port.
void QDClearRecording(CGrafPtr port);
// Appends an operation to the port's recording, filling in the port's pen state; false for an unknown port.
bool QDRecordOp(CGrafPtr port, QDRecordedOp op);
// Appends an operation that brings its own colors and brush (the pen size comes from the port).
bool QDRecordOpWithColors(CGrafPtr port, QDRecordedOp op);
// The port's current fore color, back color and theme brush; false for an unknown port.
bool QDGetPortColors(CGrafPtr port, RGBColor* fore, RGBColor* back, int16_t* themeBrush);
// Sets the current port's fore color on behalf of a theme brush (Appearance Manager).
void QDSetThemeForeColor(const RGBColor& color, int16_t brush);
// The RGB value of a classic QuickDraw color constant (black for an unknown one).
RGBColor QDClassicColor(int32_t color);
// The port a Core Graphics context draws on (null for none).
CGrafPtr QDGetContextPort(CGContextRef context);
