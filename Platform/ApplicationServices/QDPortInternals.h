// The state behind a QuickDraw port, shared by the QuickDraw and Core Graphics sources.
#pragma once
#include <vector>
#include <ApplicationServices/QDRecording.h>

// A polygon: the points added between OpenPoly and ClosePoly.
struct OpaquePolyHandle {
  std::vector<Point> points;
  CGrafPtr owner = nullptr;  // the port it was opened on
};

// A port: bounds, pen, colors, text state and everything drawn on it.
struct OpaqueGrafPtr {
  Rect bounds = {0, 0, 0, 0};
  Point penLocation = {0, 0};
  Point penSize = {1, 1};
  RGBColor foreColor = {0, 0, 0};
  RGBColor backColor = {0xFFFF, 0xFFFF, 0xFFFF};
  int16_t themeBrush = 0;
  int16_t textFont = 0;
  int16_t textFace = 0;
  int16_t textSize = 0;
  OpaquePolyHandle* openPoly = nullptr;
  std::vector<QDRecordedOp> ops;
};

namespace qd {

// True when the port was made by CreateNewPort and not disposed.
bool IsLivePort(CGrafPtr port);
// The current port when it is live, else null.
CGrafPtr CurrentPort();
// Fills the op's pen and color state from the port and appends it.
void Record(CGrafPtr port, QDRecordedOp op);
// The effective text size of a port (0 means 12).
int16_t EffectiveTextSize(const OpaqueGrafPtr& port);

}  // namespace qd
