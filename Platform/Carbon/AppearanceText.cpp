// Appearance Manager text: measuring, truncating and drawing in theme fonts.
#include "AppearanceFonts.h"

#include <ApplicationServices/QDRecording.h>
#include <ApplicationServices/QDTextMetrics.h>

#include <algorithm>

namespace {

// Measures, shortens and records text in theme fonts. Each entry point first resolves the font to
// a face and rejects bad arguments, then takes the characters out of the string. Measuring and
// drawing share BreakLines and the same line metrics, so text drawn in a box breaks where it was
// measured to break at the same width. Drawing issues one text op per line on the port, with
// colors chosen here.
constexpr uint16_t kEllipsis = 0x2026;
constexpr OSStatus kParamErr = -50;

// Keeps characters from both ends around an ellipsis. The two counts together must not exceed the
// length of the text.
std::vector<uint16_t> Joined(const std::vector<uint16_t>& chars, size_t keepLeft, size_t keepRight) {
  std::vector<uint16_t> out(chars.begin(), chars.begin() + static_cast<long>(keepLeft));
  out.push_back(kEllipsis);
  out.insert(out.end(), chars.end() - static_cast<long>(keepRight), chars.end());
  return out;
}

// The longest cut of the text that fits, or just the ellipsis, or nothing when even that is too wide.
// A longer cut is never narrower, so the longest one that fits is found by bisection: a name of a
// megabyte is measured some twenty times rather than once per length.
std::vector<uint16_t> Truncated(const std::vector<uint16_t>& chars, const appearance::ThemeFace& face, int32_t limit,
                                bool middle) {
  // For a middle cut the odd character goes to the left: keeping 5 leaves 3 before the ellipsis
  // and 2 after it.
  auto cut = [&](size_t keep) { return middle ? Joined(chars, (keep + 1) / 2, keep / 2) : Joined(chars, keep, 0); };
  auto fits = [&](size_t keep) { return appearance::Width(cut(keep), face) <= limit; };
  if (chars.empty() || !fits(0)) return {};
  // fits(low) holds; the cut lies between low and high (the whole text was measured too wide).
  size_t low = 0;
  size_t high = chars.size() - 1;
  while (low < high) {
    // Rounds up so that the range always shrinks. With low 4 and high 5, rounding down would pick
    // 4 again and never finish.
    const size_t mid = low + (high - low + 1) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return cut(low);
}

}  // namespace

OSStatus GetThemeTextDimensions(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState, Boolean inWrapToWidth,
                                Point* ioBounds, SInt16* outBaseline) {
  appearance::ThemeFace face;
  if (inString == nullptr || ioBounds == nullptr || !appearance::ResolveThemeFont(inFontID, &face)) return kParamErr;
  const std::vector<uint16_t> chars = appearance::CharactersOf(inString);
  // On entry ioBounds->h is the wrapping width; on return it holds the widest line. A width of 0
  // turns wrapping off.
  const auto lines = appearance::BreakLines(chars, face, inWrapToWidth ? ioBounds->h : 0);
  int32_t widest = 0;
  for (const auto& line : lines) widest = std::max(widest, appearance::Width(line, face));
  const QDLineMetrics metrics = QDLineMetricsFor(face.size);
  // Clamped because Point holds 16-bit values. Two lines at size 13 give a height of 2 * (12 + 3)
  // = 30.
  ioBounds->h = static_cast<short>(std::min<int32_t>(widest, 32767));
  ioBounds->v = static_cast<short>(
      std::min<int64_t>(static_cast<int64_t>(lines.size()) * (metrics.ascent + metrics.descent), 32767));
  // The baseline is given relative to the bottom of the text, hence negative: -3 at size 13.
  if (outBaseline != nullptr) *outBaseline = static_cast<SInt16>(-metrics.descent);
  return noErr;
}

OSStatus TruncateThemeText(CFMutableStringRef inString, ThemeFontID inFontID, ThemeDrawState, SInt16 inPixelWidthLimit,
                           TruncCode inTruncWhere, Boolean* outTruncated) {
  appearance::ThemeFace face;
  // Cleared first, so an error or text that already fits reports false.
  if (outTruncated != nullptr) *outTruncated = false;
  if (inString == nullptr || !appearance::ResolveThemeFont(inFontID, &face)) return kParamErr;
  const std::vector<uint16_t> chars = appearance::CharactersOf(inString);
  if (appearance::Width(chars, face) <= inPixelWidthLimit) return noErr;
  // Any code other than truncMiddle cuts at the end. If not even the ellipsis fits, the string
  // becomes empty.
  const std::vector<uint16_t> cut = Truncated(chars, face, inPixelWidthLimit, inTruncWhere == truncMiddle);
  CFStringRef replacement =
      CFStringCreateWithCharacters(kCFAllocatorDefault, cut.data(), static_cast<CFIndex>(cut.size()));
  if (replacement == nullptr) return -108;
  CFStringReplaceAll(inString, replacement);
  CFRelease(replacement);
  if (outTruncated != nullptr) *outTruncated = true;
  return noErr;
}

OSStatus DrawThemeTextBox(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState inState, Boolean inWrapToWidth,
                          const Rect* inBoundingBox, SInt16 inJust, CGContextRef inContext) {
  appearance::ThemeFace face;
  if (inString == nullptr || inBoundingBox == nullptr || !appearance::ResolveThemeFont(inFontID, &face))
    return kParamErr;
  GrafPtr port = nullptr;
  if (inContext != nullptr) {
    port = QDGetContextPort(inContext);
  } else {
    GetPort(&port);
  }
  if (port == nullptr) return kParamErr;

  // A context draws in its own (black) fill color; the port draws in its pen color.
  RGBColor color = {0, 0, 0};
  int16_t brush = 0;
  if (inContext == nullptr) QDGetPortColors(port, &color, nullptr, &brush);
  // The inactive gray replaces the color from either source, but the brush number is kept.
  if (inState == kThemeStateInactive) color = RGBColor{0x7FFF, 0x7FFF, 0x7FFF};

  const QDLineMetrics metrics = QDLineMetricsFor(face.size);
  const short lineHeight = static_cast<short>(metrics.ascent + metrics.descent);
  const auto lines = appearance::BreakLines(appearance::CharactersOf(inString), face,
                                            inWrapToWidth ? inBoundingBox->right - inBoundingBox->left : 0);
  short top = inBoundingBox->top;
  for (const auto& line : lines) {
    QDRecordedOp op;
    op.kind = QDOpKind::Text;
    // The bottom edge is held within the box, so a last line that only partly fits gets a shorter
    // rectangle.
    op.rect = Rect{top, inBoundingBox->left,
                   std::min<short>(static_cast<short>(top + lineHeight), inBoundingBox->bottom), inBoundingBox->right};
    op.text = QDUTF16ToUTF8(line.data(), line.size());
    op.font = static_cast<int16_t>(inFontID);
    op.textSize = face.size;
    op.textFace = face.bold ? bold : normal;
    op.justification = inJust == 1 ? 1 : inJust == -1 ? -1 : 0;
    op.themeText = true;
    op.foreColor = color;
    op.themeBrush = inContext == nullptr ? brush : 0;
    // QDRecordOp would replace the color and brush set above with those of the port.
    QDRecordOpWithColors(port, std::move(op));
    top = static_cast<short>(top + lineHeight);
    // Checked after recording, so the first line is always issued. At size 13 in a box from 0 to
    // 40, lines start at 0, 15 and 30, and 45 ends the loop.
    if (top >= inBoundingBox->bottom) break;
  }
  return noErr;
}
