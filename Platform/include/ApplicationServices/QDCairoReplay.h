// Replays a port's recording with cairo, and draws text with the fixed metrics: for rasterising.
#pragma once
#include <cairo.h>
#include <string>
#include <vector>
#include <ApplicationServices/QDRecording.h>

// Draws the recorded operations in order; cairo's user space is the port's local coordinates.
void QDReplayRecording(const std::vector<QDRecordedOp>& ops, cairo_t* cr);
// Sets a QuickDraw color as cairo's source.
void QDCairoSetColor(cairo_t* cr, const RGBColor& color);
// Draws UTF-8 text with its left end at x and baseline at y, stretched to the fixed metrics' width.
void QDCairoDrawText(cairo_t* cr, const std::string& utf8, double x, double baseline, int16_t size, bool bold,
                     int32_t width);
// Width of UTF-8 text in the fixed metrics.
int32_t QDMeasureUTF8(const std::string& utf8, int16_t size, bool bold);
// The UTF-8 text when it is no wider than `width`, else its longest beginning (whole characters) that fits with an
// ellipsis after it, or "" when not even the ellipsis fits.
std::string QDFitUTF8(const std::string& utf8, int16_t size, bool bold, int32_t width);
