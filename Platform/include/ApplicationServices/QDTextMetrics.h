// Fixed text metrics, the same on every machine, for QuickDraw and the Appearance Manager.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Vertical metrics of a font size, in points.
struct QDLineMetrics {
  int16_t ascent;
  int16_t descent;
  int16_t leading;
};

// Width in points of UTF-16 text at a size, bold or not (rounded to the nearest point).
int32_t QDMeasureUTF16(const uint16_t* chars, size_t count, int16_t size, bool bold);
// Width in points of Mac Roman text at a size, bold or not.
int32_t QDMeasureMacRoman(const unsigned char* bytes, size_t count, int16_t size, bool bold);
// Vertical metrics of a size.
QDLineMetrics QDLineMetricsFor(int16_t size);
// Converts Mac Roman bytes to UTF-16.
void QDMacRomanToUTF16(const unsigned char* bytes, size_t count, uint16_t* out);
// Converts UTF-16 to UTF-8 (unpaired surrogates become U+FFFD).
std::string QDUTF16ToUTF8(const uint16_t* chars, size_t count);
