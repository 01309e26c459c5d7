// Appearance Manager theme pens: each brush is a fixed color of a plain Aqua-like theme.
#include <Carbon/Appearance.h>

#include <ApplicationServices/QDRecording.h>

namespace {

// Maps theme brushes to fixed colors and sets one as the pen color. SetThemePen searches the table
// in order and passes the color, along with the brush number, to QDSetThemeForeColor, so that
// recorded ops can tell which brush was used. The depth and color-device arguments have no effect.
struct BrushColor {
  ThemeBrush brush;
  RGBColor color;
};

constexpr BrushColor kBrushColors[] = {
    {kThemeBrushDialogBackgroundActive, {0xECEC, 0xECEC, 0xECEC}},
    {kThemeBrushDialogBackgroundInactive, {0xECEC, 0xECEC, 0xECEC}},
    {kThemeBrushAlertBackgroundActive, {0xECEC, 0xECEC, 0xECEC}},
    {kThemeBrushAlertBackgroundInactive, {0xECEC, 0xECEC, 0xECEC}},
    {kThemeBrushModelessDialogBackgroundActive, {0xECEC, 0xECEC, 0xECEC}},
    {kThemeBrushModelessDialogBackgroundInactive, {0xECEC, 0xECEC, 0xECEC}},
    {kThemeBrushChasingArrows, {0x4000, 0x4000, 0x4000}},
    {kThemeBrushDocumentWindowBackground, {0xFFFF, 0xFFFF, 0xFFFF}},
    {kThemeBrushFocusHighlight, {0x3B3B, 0x7D7D, 0xD8D8}},
    {kThemeBrushBlack, {0x0000, 0x0000, 0x0000}},
    {kThemeBrushWhite, {0xFFFF, 0xFFFF, 0xFFFF}},
    {kThemeBrushPrimaryHighlightColor, {0xB5B5, 0xD5D5, 0xFFFF}},
    {kThemeBrushSecondaryHighlightColor, {0xD4D4, 0xD4D4, 0xD4D4}},
};

}  // namespace

OSStatus SetThemePen(ThemeBrush inBrush, SInt16, Boolean) {
  for (const BrushColor& entry : kBrushColors) {
    if (entry.brush == inBrush) {
      QDSetThemeForeColor(entry.color, inBrush);
      return noErr;
    }
  }
  // A brush outside the table is refused, and the port keeps its previous color.
  return -50;
}
