// QuickDraw: ports, pen and colors, rectangles, lines, polygons and text, all recorded on the port.
#pragma once
#include <CoreServices/MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueGrafPtr* GrafPtr;
typedef GrafPtr CGrafPtr;
typedef CGrafPtr GWorldPtr;
typedef struct OpaqueGDevice** GDHandle;
typedef struct OpaquePolyHandle* PolyHandle;
typedef struct CGContext* CGContextRef;

typedef SInt16 StyleParameter;
typedef SInt16 CharParameter;

// A color with 16-bit components.
struct RGBColor {
  UInt16 red;
  UInt16 green;
  UInt16 blue;
};
typedef struct RGBColor RGBColor;

// Font metrics of a port's text state.
struct FontInfo {
  SInt16 ascent;
  SInt16 descent;
  SInt16 widMax;
  SInt16 leading;
};
typedef struct FontInfo FontInfo;

// The eight classic colors of ForeColor and BackColor.
enum {
  blackColor = 33,
  whiteColor = 30,
  redColor = 205,
  greenColor = 341,
  blueColor = 409,
  cyanColor = 273,
  magentaColor = 137,
  yellowColor = 69
};

// Transfer modes.
enum { srcCopy = 0, srcOr = 1, srcXor = 2, srcBic = 3, ditherCopy = 64 };

// Font numbers and text faces.
enum { systemFont = 0, applFont = 1 };
enum { normal = 0, bold = 1, italic = 2, underline = 4, outline = 8, shadow = 0x10, condense = 0x20, extend = 0x40 };

// Ports.
// Creates a new port with empty bounds, default pen and text state; null on failure.
CGrafPtr CreateNewPort(void);
// Disposes a port and everything recorded on it; the current port becomes null if it was this one.
void DisposePort(CGrafPtr port);
// Returns true when the port exists.
Boolean IsValidPort(CGrafPtr port);
// Stores the current port in *port.
void GetPort(GrafPtr* port);
// Makes the port current (null is allowed and draws nothing).
void SetPort(GrafPtr port);
// Returns the port's bounds (its local coordinates) in *rect and returns rect.
Rect* GetPortBounds(CGrafPtr port, Rect* rect);
// Sets the port's bounds.
void SetPortBounds(CGrafPtr port, const Rect* rect);
// Stores the current port and a null device.
void GetGWorld(CGrafPtr* port, GDHandle* gdh);
// Makes the port current; the device is ignored.
void SetGWorld(CGrafPtr port, GDHandle gdh);
// Nothing to flush: drawing is recorded at once.
void QDFlushPortBuffer(CGrafPtr port, void* region);

// Pen and colors.
// Sets the current port's pen size.
void PenSize(SInt16 width, SInt16 height);
// Resets the current port's pen size to 1 x 1.
void PenNormal(void);
// Sets the fore color from a classic color constant.
void ForeColor(SInt32 color);
// Sets the back color from a classic color constant.
void BackColor(SInt32 color);
// Sets the fore color.
void RGBForeColor(const RGBColor* color);
// Sets the back color.
void RGBBackColor(const RGBColor* color);
// Reads the fore color.
void GetForeColor(RGBColor* color);
// Reads the back color.
void GetBackColor(RGBColor* color);

// Rectangles and points.
// Sets the rectangle's four edges.
void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
// Moves every edge inward by dh and dv (outward when negative); an inverted result becomes empty.
void InsetRect(Rect* r, SInt16 dh, SInt16 dv);
// Moves the rectangle by dh and dv.
void OffsetRect(Rect* r, SInt16 dh, SInt16 dv);
// Stores the smallest rectangle enclosing both in *dst (which may be a source).
void UnionRect(const Rect* a, const Rect* b, Rect* dst);
// Stores the intersection in *dst; returns false (with an empty rectangle) when they do not meet.
Boolean SectRect(const Rect* a, const Rect* b, Rect* dst);
// True when the point lies inside the rectangle (right and bottom edges excluded).
Boolean PtInRect(Point pt, const Rect* r);
// True when both rectangles have the same edges.
Boolean EqualRect(const Rect* a, const Rect* b);
// True when the rectangle encloses no pixel.
Boolean EmptyRect(const Rect* r);
// Sets a point.
void SetPt(Point* pt, SInt16 h, SInt16 v);

// Shapes.
// Fills the rectangle with the back color.
void EraseRect(const Rect* r);
// Fills the rectangle with the fore color.
void PaintRect(const Rect* r);
// Outlines the inside of the rectangle with the pen.
void FrameRect(const Rect* r);
// Moves the pen to (h, v).
void MoveTo(SInt16 h, SInt16 v);
// Moves the pen by (dh, dv).
void Move(SInt16 dh, SInt16 dv);
// Draws a line from the pen to (h, v) and moves the pen there.
void LineTo(SInt16 h, SInt16 v);
// Draws a line by (dh, dv) from the pen.
void Line(SInt16 dh, SInt16 dv);
// Stores the pen location.
void GetPen(Point* pt);

// Polygons: between OpenPoly and ClosePoly, MoveTo and LineTo add points instead of drawing.
// Starts a polygon on the current port; null when there is no port.
PolyHandle OpenPoly(void);
// Ends the polygon being built.
void ClosePoly(void);
// Fills the polygon with the fore color.
void PaintPoly(PolyHandle poly);
// Outlines the polygon with the pen.
void FramePoly(PolyHandle poly);
// Frees the polygon.
void KillPoly(PolyHandle poly);

// Text.
// Sets the current port's font number.
void TextFont(SInt16 font);
// Sets the current port's text face.
void TextFace(StyleParameter face);
// Sets the current port's text size (0 means the default, 12).
void TextSize(SInt16 size);
// Returns the port's font number.
SInt16 GetPortTextFont(CGrafPtr port);
// Returns the port's text face.
StyleParameter GetPortTextFace(CGrafPtr port);
// Returns the port's text size.
SInt16 GetPortTextSize(CGrafPtr port);
// Draws a Pascal string (Mac Roman) at the pen and advances the pen by its width.
void DrawString(ConstStr255Param s);
// Draws one Mac Roman character at the pen and advances the pen.
void DrawChar(CharParameter ch);
// Draws count bytes of Mac Roman text starting at firstByte.
void DrawText(const void* text, SInt16 firstByte, SInt16 byteCount);
// Width of a Pascal string in the current port's text state.
SInt16 StringWidth(ConstStr255Param s);
// Width of count bytes of text in the current port's text state.
SInt16 TextWidth(const void* text, SInt16 firstByte, SInt16 byteCount);
// Width of one character in the current port's text state.
SInt16 CharWidth(CharParameter ch);
// Metrics of the current port's text state.
void GetFontInfo(FontInfo* info);

// Core Graphics on a port.
// Opens a Core Graphics context drawing on the port (origin at its bottom left, y up); returns the status.
OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context);
// Closes a context from QDBeginCGContext and clears *context; returns the status.
OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context);
// Puts the context's origin back at the port's bottom-left corner, resetting its transform.
OSStatus SyncCGContextOriginWithPort(CGContextRef context, CGrafPtr port);

#ifdef __cplusplus
}
#endif
