// QuickDraw text: the port's text state, drawing at the pen and measuring with the fixed metrics.
#include "QDPortInternals.h"

#include <ApplicationServices/QDTextMetrics.h>

namespace {

// Records text at the pen of the current port and measures it with the same fixed metrics. Drawing
// calls reduce their input to a byte pointer and a count for DrawBytes, and the width calls pass
// theirs to Measure, so a string drawn advances the pen by the width that is reported for it.
// Bytes are taken as Mac Roman, and a text size of zero or less is measured as 12.
int32_t Measure(const OpaqueGrafPtr& port, const unsigned char* bytes, size_t count) {
  return QDMeasureMacRoman(bytes, count, qd::EffectiveTextSize(port), (port.textFace & bold) != 0);
}

void DrawBytes(const unsigned char* bytes, size_t count) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr || bytes == nullptr || count == 0) return;
  const int16_t size = qd::EffectiveTextSize(*port);
  const QDLineMetrics metrics = QDLineMetricsFor(size);
  const int32_t width = Measure(*port, bytes, count);
  std::vector<uint16_t> utf16(count);
  QDMacRomanToUTF16(bytes, count, utf16.data());

  QDRecordedOp op;
  op.kind = QDOpKind::Text;
  op.text = QDUTF16ToUTF8(utf16.data(), utf16.size());
  op.font = port->textFont;
  op.textSize = size;
  op.textFace = port->textFace;
  const Point pen = port->penLocation;
  // The pen sits on the baseline. At size 12 the ascent is 11 and the descent 3, so a pen at v
  // 100, h 10 with a width of 30 gives top 89, left 10, bottom 103, right 40.
  op.rect = Rect{static_cast<short>(pen.v - metrics.ascent), pen.h, static_cast<short>(pen.v + metrics.descent),
                 static_cast<short>(pen.h + width)};
  op.from = pen;
  qd::Record(port, std::move(op));
  // Advancing the pen lets consecutive calls continue on the same line.
  port->penLocation.h = static_cast<short>(pen.h + width);
}

}  // namespace

void TextFont(SInt16 font) {
  if (CGrafPtr port = qd::CurrentPort()) port->textFont = font;
}

void TextFace(StyleParameter face) {
  if (CGrafPtr port = qd::CurrentPort()) port->textFace = face;
}

void TextSize(SInt16 size) {
  if (CGrafPtr port = qd::CurrentPort()) port->textSize = size;
}

SInt16 GetPortTextFont(CGrafPtr port) { return qd::IsLivePort(port) ? port->textFont : 0; }

StyleParameter GetPortTextFace(CGrafPtr port) { return qd::IsLivePort(port) ? port->textFace : 0; }

// Returns the stored size, which may be 0; the effective size is applied only when measuring or
// drawing.
SInt16 GetPortTextSize(CGrafPtr port) { return qd::IsLivePort(port) ? port->textSize : 0; }

void DrawString(ConstStr255Param s) {
  // The first byte of a Pascal string is its length, so the text starts at s + 1 and holds at most
  // 255 bytes.
  if (s != nullptr) DrawBytes(s + 1, s[0]);
}

void DrawChar(CharParameter ch) {
  const unsigned char byte = static_cast<unsigned char>(ch);
  DrawBytes(&byte, 1);
}

void DrawText(const void* text, SInt16 firstByte, SInt16 byteCount) {
  if (text == nullptr || firstByte < 0 || byteCount <= 0) return;
  DrawBytes(static_cast<const unsigned char*>(text) + firstByte, static_cast<size_t>(byteCount));
}

SInt16 StringWidth(ConstStr255Param s) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr || s == nullptr) return 0;
  return static_cast<SInt16>(Measure(*port, s + 1, s[0]));
}

SInt16 TextWidth(const void* text, SInt16 firstByte, SInt16 byteCount) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr || text == nullptr || firstByte < 0 || byteCount <= 0) return 0;
  return static_cast<SInt16>(
      Measure(*port, static_cast<const unsigned char*>(text) + firstByte, static_cast<size_t>(byteCount)));
}

SInt16 CharWidth(CharParameter ch) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr) return 0;
  const unsigned char byte = static_cast<unsigned char>(ch);
  return static_cast<SInt16>(Measure(*port, &byte, 1));
}

void GetFontInfo(FontInfo* info) {
  if (info == nullptr) return;
  CGrafPtr port = qd::CurrentPort();
  // Without a current port the metrics are still filled in, for size 12.
  const int16_t size = port != nullptr ? qd::EffectiveTextSize(*port) : 12;
  const QDLineMetrics m = QDLineMetricsFor(size);
  info->ascent = m.ascent;
  info->descent = m.descent;
  info->leading = m.leading;
  info->widMax = static_cast<SInt16>((size * 100 + 50) / 100);
}
