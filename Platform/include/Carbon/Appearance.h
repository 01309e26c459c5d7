// Appearance Manager: theme fonts, text measuring, truncation and drawing, theme pens.
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreFoundation/CFString.h>
#include <ApplicationServices/QuickDraw.h>
#include <ApplicationServices/CoreGraphics.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef UInt16 ThemeFontID;
typedef UInt32 ThemeDrawState;
typedef SInt16 ThemeBrush;
typedef SInt16 TruncCode;

// Theme fonts.
enum {
  kThemeSystemFont = 0,
  kThemeSmallSystemFont = 1,
  kThemeSmallEmphasizedSystemFont = 2,
  kThemeViewsFont = 3,
  kThemeEmphasizedSystemFont = 4,
  kThemeApplicationFont = 5,
  kThemeLabelFont = 6,
  kThemeMenuTitleFont = 100,
  kThemeMenuItemFont = 101,
  kThemeMenuItemMarkFont = 102,
  kThemeMenuItemCmdKeyFont = 103,
  kThemeWindowTitleFont = 104,
  kThemePushButtonFont = 105,
  kThemeUtilityWindowTitleFont = 106,
  kThemeAlertHeaderFont = 107,
  kThemeToolbarFont = 108,
  kThemeMiniSystemFont = 109,
  kThemeCurrentPortFont = 200
};

// Drawing states.
enum { kThemeStateInactive = 0, kThemeStateActive = 1, kThemeStatePressed = 2 };

// Where text is cut.
enum { truncEnd = 0, truncMiddle = 0x4000 };

// Theme brushes.
enum {
  kThemeBrushDialogBackgroundActive = 1,
  kThemeBrushDialogBackgroundInactive = 2,
  kThemeBrushAlertBackgroundActive = 3,
  kThemeBrushAlertBackgroundInactive = 4,
  kThemeBrushModelessDialogBackgroundActive = 5,
  kThemeBrushModelessDialogBackgroundInactive = 6,
  kThemeBrushChasingArrows = 13,
  kThemeBrushDocumentWindowBackground = 15,
  kThemeBrushFocusHighlight = 19,
  kThemeBrushBlack = -1,
  kThemeBrushWhite = -2,
  kThemeBrushPrimaryHighlightColor = -3,
  kThemeBrushSecondaryHighlightColor = -4
};

// Measures text in a theme font: ioBounds->h is the wrapping width on entry (when wrapping), on exit
// the widest line; ioBounds->v the height of all lines; *outBaseline the (negative) descent.
// Returns -50 for a missing string or bounds or an unknown font.
OSStatus GetThemeTextDimensions(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState inState,
                                Boolean inWrapToWidth, Point* ioBounds, SInt16* outBaseline);
// Cuts the string so that it fits the width, marking the cut with an ellipsis; *outTruncated tells
// whether it was cut. Returns -50 for a missing string or an unknown font.
OSStatus TruncateThemeText(CFMutableStringRef inString, ThemeFontID inFontID, ThemeDrawState inState,
                           SInt16 inPixelWidthLimit, TruncCode inTruncWhere, Boolean* outTruncated);
// Draws text in a theme font inside the box (port coordinates) with the justification (teFlushDefault,
// teCenter, teFlushRight, teFlushLeft), on the context's port or, without one, the current port.
OSStatus DrawThemeTextBox(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState inState, Boolean inWrapToWidth,
                          const Rect* inBoundingBox, SInt16 inJust, CGContextRef inContext);
// Sets the current port's fore color to the brush's color; -50 for an unknown brush.
OSStatus SetThemePen(ThemeBrush inBrush, SInt16 inDepth, Boolean inIsColorDevice);

#ifdef __cplusplus
}
#endif
