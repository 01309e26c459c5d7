// LabelText: a static text label's text made to fit the label, measured in the label's own font.
#include "LabelText.h"

#include <algorithm>

namespace {

// The theme font that measures a label's text as the label draws it. A label in a font of its own
// (a font number and size) is measured in the current port's font, set to that one for the scope.
class LabelFont {
 public:
  explicit LabelFont(ControlRef label) {
    ControlFontStyleRec record{};
    if (label == nullptr ||
        GetControlData(label, kControlEntireControl, kControlFontStyleTag, sizeof(record), &record, nullptr) != noErr)
      record.flags = 0;
    bool const named = (record.flags & kControlUseFontMask) != 0;
    bool const sized = (record.flags & kControlUseSizeMask) != 0 && record.size > 0;
    if (!named && !sized) return;  // a static text's own font, the system font
    if (named && !sized) {
      switch (record.font) {
        case kControlFontSmallSystemFont:
          mTheme = kThemeSmallSystemFont;
          return;
        case kControlFontSmallBoldSystemFont:
          mTheme = kThemeSmallEmphasizedSystemFont;
          return;
        case kControlFontMiniSystemFont:
          mTheme = kThemeMiniSystemFont;
          return;
        case kControlFontViewSystemFont:
          mTheme = kThemeViewsFont;
          return;
        case kControlFontBigSystemFont:
          return;
        default:
          break;
      }
    }
    WindowRef window = GetControlOwner(label);
    if (window == nullptr) return;
    GetPort(&mSavedPort);
    mPort = GetWindowPort(window);
    SetPort(mPort);
    mSavedFont = GetPortTextFont(mPort);
    mSavedSize = GetPortTextSize(mPort);
    mSavedFace = GetPortTextFace(mPort);
    TextFont(named && record.font >= 0 ? record.font : 0);
    TextSize(sized ? record.size : 12);
    TextFace((record.flags & kControlUseFaceMask) != 0 ? record.style : 0);
    mTheme = kThemeCurrentPortFont;
  }
  ~LabelFont() {
    if (mPort == nullptr) return;
    TextFont(mSavedFont);
    TextSize(mSavedSize);
    TextFace(mSavedFace);
    if (mSavedPort != nullptr) SetPort(mSavedPort);
  }
  LabelFont(LabelFont const&) = delete;
  LabelFont& operator=(LabelFont const&) = delete;

  ThemeFontID Theme() const { return mTheme; }

  // The text wrapped at `width` (0: not wrapped): h the widest line, v the lines' height.
  Point Size(CFStringRef text, SInt16 width) const {
    Point size{0, width};
    SInt16 baseline = 0;
    if (text == nullptr || CFStringGetLength(text) == 0) return Point{0, 0};
    if (GetThemeTextDimensions(text, mTheme, kThemeStateActive, width > 0, &size, &baseline) != noErr)
      return Point{0, 0};
    return size;
  }

  SInt16 LineHeight() const { return std::max<SInt16>(1, Size(CFSTR("X"), 0).v); }

 private:
  ThemeFontID mTheme = kThemeSystemFont;
  CGrafPtr mPort = nullptr;
  GrafPtr mSavedPort = nullptr;
  SInt16 mSavedFont = 0;
  SInt16 mSavedSize = 0;
  StyleParameter mSavedFace = 0;
};

SInt16 Width(Rect const& bounds) { return static_cast<SInt16>(std::max(0, bounds.right - bounds.left)); }

}  // namespace

CFRef<CFStringRef> FitToLabel(ControlRef label, CFStringRef text) {
  if (label == nullptr || text == nullptr) return CFRef<CFStringRef>::Retain(text);
  Rect bounds{};
  GetControlBounds(label, &bounds);
  LabelFont const font(label);
  SInt16 const width = Width(bounds);
  SInt16 const lineHeight = font.LineHeight();
  int const lines = std::max(1, (bounds.bottom - bounds.top) / lineHeight);
  auto fits = [&](CFStringRef candidate) {
    Point const size = font.Size(candidate, width);
    return size.h <= width && size.v <= lines * lineHeight;
  };
  if (fits(text)) return CFRef<CFStringRef>::Retain(text);

  // The longest cut that fits: a cut to a wider limit keeps more of the text, so the limit is bisected,
  // from nothing (which fits) to every line full.
  auto cutTo = [&](int limit) {
    auto cut = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(kCFAllocatorDefault, 0, text));
    if (cut)
      TruncateThemeText(cut.get(), font.Theme(), kThemeStateActive, static_cast<SInt16>(limit), truncEnd, nullptr);
    return cut;
  };
  int low = 0;
  int high = std::min(lines * width, 0x7FFF);
  while (low < high) {
    int const middle = low + (high - low + 1) / 2;
    CFRef<CFMutableStringRef> const cut = cutTo(middle);
    if (cut && fits(cut.get())) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  CFRef<CFMutableStringRef> const best = cutTo(low);
  if (!best || !fits(best.get())) return CFRef<CFStringRef>::Retain(CFSTR(""));
  return CFRef<CFStringRef>::Retain(best.get());
}

SInt16 LabelLineHeight(ControlRef label) { return LabelFont(label).LineHeight(); }

Point LabelTextSize(ControlRef label, CFStringRef text) {
  Rect bounds{};
  if (label != nullptr) GetControlBounds(label, &bounds);
  return LabelFont(label).Size(text, Width(bounds));
}
