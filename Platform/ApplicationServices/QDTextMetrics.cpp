// Fixed text metrics: a width table of our own for a plain sans-serif face, in hundredths of an em.
#include <ApplicationServices/QDTextMetrics.h>

namespace {

// Advance widths of the printable ASCII characters 0x20 to 0x7E.
constexpr uint8_t kAsciiWidths[95] = {
    28,  28, 36, 56, 56, 89, 67, 19, 33, 33, 39, 58, 28, 33, 28, 28,  //  !"#$%&'()*+,-./
    56,  56, 56, 56, 56, 56, 56, 56, 56, 56, 28, 28, 58, 58, 58, 56,  // 0123456789:;<=>?
    100, 67, 67, 72, 72, 67, 61, 78, 72, 28, 50, 67, 56, 83, 72, 78,  // @ABCDEFGHIJKLMNO
    67,  78, 72, 67, 61, 72, 67, 94, 67, 67, 61, 28, 28, 28, 47, 56,  // PQRSTUVWXYZ[\]^_
    33,  56, 56, 50, 56, 56, 28, 56, 56, 22, 22, 50, 22, 83, 56, 56,  // `abcdefghijklmno
    56,  56, 33, 50, 28, 56, 50, 72, 50, 50, 50, 33, 26, 33, 58};     // pqrstuvwxyz{|}~

// Width of a character outside the table: about that of a capital.
constexpr int32_t kOtherWidth = 65;

// Mac Roman 0x80 to 0xFF as Unicode.
constexpr uint16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Gives a width in hundredths of an em. 'A' is 0x41, so index 33 of the table gives 67. Control
// characters below 0x20 take no room, and 0x7F falls through to kOtherWidth.
int32_t WidthUnits(uint16_t c) {
  if (c >= 0x20 && c <= 0x7E) return kAsciiWidths[c - 0x20];
  if (c < 0x20) return 0;
  // A no-break space is as wide as a plain space, and the ellipsis below takes a full em.
  if (c == 0x00A0) return kAsciiWidths[0];
  if (c == 0x2026) return 100;
  if (c >= 0xDC00 && c <= 0xDFFF) return 0;  // the second half of a pair was counted with the first
  return kOtherWidth;
}

// Units are hundredths of an em and the weight factor is a percentage, hence the division by
// 10000; adding 5000 rounds to nearest. 'A' at size 12 is 67 * 12 * 100 = 80400, which gives 8,
// while bold is 85224, which gives 9.
int32_t Scale(int64_t units, int16_t size, bool bold) {
  if (size <= 0) size = 12;
  int64_t scaled = units * size * (bold ? 106 : 100);
  return static_cast<int32_t>((scaled + 5000) / 10000);
}

}  // namespace

int32_t QDMeasureUTF16(const uint16_t* chars, size_t count, int16_t size, bool bold) {
  if (chars == nullptr) return 0;
  int64_t units = 0;
  // Units are summed before scaling, so rounding happens once per text. Ten 'i' at size 12 measure
  // 26, though a single one measures 3.
  for (size_t i = 0; i < count; ++i) units += WidthUnits(chars[i]);
  return Scale(units, size, bold);
}

int32_t QDMeasureMacRoman(const unsigned char* bytes, size_t count, int16_t size, bool bold) {
  if (bytes == nullptr) return 0;
  int64_t units = 0;
  // High bytes are converted first, so they measure like their Unicode characters: 0xC9 becomes
  // 0x2026 and counts 100 units.
  for (size_t i = 0; i < count; ++i) units += WidthUnits(bytes[i] < 0x80 ? bytes[i] : kMacRomanHigh[bytes[i] - 0x80]);
  return Scale(units, size, bold);
}

QDLineMetrics QDLineMetricsFor(int16_t size) {
  if (size <= 0) size = 12;
  QDLineMetrics m;
  // Rounded to nearest: size 13 gives an ascent of 1246 / 100 = 12 and a descent of 349 / 100 = 3.
  m.ascent = static_cast<int16_t>((size * 92 + 50) / 100);
  m.descent = static_cast<int16_t>((size * 23 + 50) / 100);
  m.leading = static_cast<int16_t>(size >= 12 ? 1 : 0);
  return m;
}

void QDMacRomanToUTF16(const unsigned char* bytes, size_t count, uint16_t* out) {
  if (bytes == nullptr || out == nullptr) return;
  // Each byte yields exactly one unit, so out needs room for count units.
  for (size_t i = 0; i < count; ++i) out[i] = bytes[i] < 0x80 ? bytes[i] : kMacRomanHigh[bytes[i] - 0x80];
}

std::string QDUTF16ToUTF8(const uint16_t* chars, size_t count) {
  std::string out;
  if (chars == nullptr) return out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t c = chars[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
      // Each half carries ten bits. 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, and
      // the extra step of i skips the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A half without its partner has no UTF-8 form and becomes the replacement character.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes hold 11 bits: 0xE9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes hold 16 bits: 0x2026 becomes E2 80 A6.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
