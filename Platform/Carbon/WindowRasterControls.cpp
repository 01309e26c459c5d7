// The plain Aqua-like look of each control kind, drawn with cairo for the window rasteriser.
#include "WindowRasterControls.h"

#include <ApplicationServices/QDCairoReplay.h>
#include <ApplicationServices/QDTextMetrics.h>
#include <Carbon/Appearance.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace windowraster {
namespace {

// The font a control's text is drawn in.
struct TextStyle {
  int16_t size = 13;
  bool bold = false;
  // The default value means that no justification was asked for; each caller that honours it
  // decides what that means.
  int16_t just = teFlushDefault;
  // The colour below counts only when this is true, so that a black set on purpose differs from no
  // colour at all.
  bool hasColor = false;
  RGBColor color = {0, 0, 0};
};

// Held as doubles so that outlines can sit on half pixels.
struct Box {
  double x, y, w, h;
};

// Turns edges into origin and size: left 20, top 10, right 100, bottom 30 become x 20, y 10, w 80,
// h 20. Reversed edges give a negative size, which DrawOne rejects.
Box BoxOf(const Rect& r) {
  return Box{double(r.left), double(r.top), double(r.right - r.left), double(r.bottom - r.top)};
}

// Sizes the buffer for the longest possible UTF-8 form plus the terminator. A null string or a
// failed conversion gives empty text, which Label skips.
std::string UTF8(CFStringRef string) {
  if (string == nullptr) return {};
  const CFIndex length = CFStringGetLength(string);
  std::vector<char> buffer(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8)) + 1);
  if (!CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8)) return {};
  return buffer.data();
}

std::string TitleOf(ControlRef control) {
  CFStringRef title = nullptr;
  if (CopyControlTitleAsCFString(control, &title) != noErr || title == nullptr) return {};
  std::string text = UTF8(title);
  // The copy call gave this function a reference, so it is dropped once the text has been
  // converted.
  CFRelease(title);
  return text;
}

std::string TextOf(ControlRef control) {
  CFStringRef text = nullptr;
  if (GetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof text, &text, nullptr) !=
          noErr ||
      text == nullptr)
    return {};
  std::string result = UTF8(text);
  // The string is released here, so this relies on GetControlData handing out a reference for this
  // tag.
  CFRelease(text);
  return result;
}

// Starts from the default size in plain type and applies only the fields whose mask bit is set.
// The order matters: the named font comes first, then an explicit size and face override it. For
// example, the small bold font with a size of 14 gives 14 bold, not 11.
TextStyle StyleOf(ControlRef control, int16_t defaultSize) {
  TextStyle style;
  style.size = defaultSize;
  ControlFontStyleRec rec = {};
  if (GetControlData(control, kControlEntireControl, kControlFontStyleTag, sizeof rec, &rec, nullptr) != noErr)
    return style;
  if (rec.flags & kControlUseFontMask) {
    switch (rec.font) {
      case kControlFontSmallSystemFont:
        style.size = 11;
        break;
      case kControlFontSmallBoldSystemFont:
        style.size = 11;
        style.bold = true;
        break;
      case kControlFontMiniSystemFont:
        style.size = 9;
        break;
      case kControlFontViewSystemFont:
        style.size = 12;
        break;
      case kControlFontBigSystemFont:
        style.size = 13;
        break;
      default:
        break;
    }
  }
  // A size of zero or less is ignored, which leaves the font's or the default size in place.
  if ((rec.flags & kControlUseSizeMask) && rec.size > 0) style.size = rec.size;
  // The face replaces the boldness chosen by the font, so a face without the bold bit turns a bold
  // font plain. The bare bold is QuickDraw's style bit, not the field.
  if (rec.flags & kControlUseFaceMask) style.bold = (rec.style & bold) != 0;
  if (rec.flags & kControlUseJustMask) style.just = rec.just;
  if (rec.flags & kControlUseForeColorMask) {
    style.hasColor = true;
    style.color = rec.foreColor;
  }
  return style;
}

// Text runs from the left unless the control says otherwise.
int16_t LeftUnlessSet(int16_t just) { return just == teFlushDefault ? int16_t(teFlushLeft) : just; }

void SetGray(cairo_t* cr, double level) { cairo_set_source_rgb(cr, level, level, level); }

// Leaves a closed path for the caller to fill or stroke. Cairo joins the four corner arcs with
// straight lines, running clockwise from the top right corner.
void RoundedBox(cairo_t* cr, Box b, double radius) {
  // Corners may take at most half of the shorter side, or the arcs would overlap: a box 10 high
  // asked for radius 6 gets 5.
  radius = std::min({radius, b.w / 2, b.h / 2});
  // Without a new sub-path, cairo would draw a line from the current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x + b.w - radius, b.y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, b.x + b.w - radius, b.y + b.h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, b.x + radius, b.y + b.h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, b.x + radius, b.y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Text on one line inside a box, vertically centred, justified as the style says.
void Label(cairo_t* cr, const std::string& text, Box b, const TextStyle& style, bool enabled, int16_t just) {
  if (text.empty()) return;
  const int32_t width = QDMeasureUTF8(text, style.size, style.bold);
  const QDLineMetrics m = QDLineMetricsFor(style.size);
  double x = b.x;
  // Text wider than the box starts left of it and loses both ends to the clip: width 100 in a box
  // 80 wide starts at b.x - 10.
  if (just == teCenter) x = b.x + (b.w - width) / 2;
  if (just == teFlushRight) x = b.x + b.w - width;
  // Centres the ascent and descent together, then steps down to the baseline. In a box 20 high
  // with ascent 12 and descent 4 that is 2 + 12 = 14 below the top.
  const double baseline = b.y + (b.h - (m.ascent + m.descent)) / 2 + m.ascent;
  cairo_save(cr);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  // The clip lasts until the restore below, so it cannot cut off later drawing.
  cairo_clip(cr);
  // Disabled wins over a colour of the control's own, so dimmed text looks the same in every
  // control.
  if (!enabled) {
    SetGray(cr, 0.55);
  } else if (style.hasColor) {
    QDCairoSetColor(cr, style.color);
  } else {
    SetGray(cr, 0);
  }
  QDCairoDrawText(cr, text, x, baseline, style.size, style.bold, width);
  cairo_restore(cr);
}

// Static text wraps at word breaks within its bounds, from the top.
void WrappedText(cairo_t* cr, const std::string& text, Box b, const TextStyle& style, bool enabled) {
  const QDLineMetrics m = QDLineMetricsFor(style.size);
  const double lineHeight = m.ascent + m.descent;
  // Starts with one empty line so that lines.back() is valid from the first word on.
  std::vector<std::string> lines(1);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.emplace_back();
      ++i;
      continue;
    }
    // A piece is a word with the spaces before it, so "one two" splits into "one" and " two". When
    // only spaces remain, both searches find nothing and the next line takes the rest of the text,
    // so the loop still moves on.
    size_t end = text.find_first_of(" \n\r", text[i] == ' ' ? text.find_first_not_of(' ', i) : i);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(i, end - i);
    // The test for an empty line lets a word wider than the box have a line to itself, where Label
    // clips it, rather than leaving a blank line before it.
    if (!lines.back().empty() && QDMeasureUTF8(lines.back() + word, style.size, style.bold) > b.w) {
      // Spaces at the break are dropped so that the new line starts flush; a piece of nothing but
      // spaces starts an empty line.
      lines.push_back(
          word.substr(word.find_first_not_of(' ') == std::string::npos ? word.size() : word.find_first_not_of(' ')));
    } else {
      lines.back() += word;
    }
    i = end;
  }
  double top = b.y;
  for (const std::string& line : lines) {
    // A line is drawn if its top lies above the bottom edge: in a box 40 high with lines of 16,
    // those at 0, 16 and 32 are drawn and the one at 48 is not.
    if (top >= b.y + b.h) break;
    Label(cr, line, Box{b.x, top, b.w, lineHeight}, style, enabled, LeftUnlessSet(style.just));
    top += lineHeight;
  }
}

void Button(cairo_t* cr, ControlRef control, Box b, bool enabled, bool isDefault) {
  // The half-pixel inset makes the one-unit outline cover whole pixels instead of blurring over
  // two.
  Box face{b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1};
  RoundedBox(cr, face, 6);
  // A disabled default button gets the plain face, so blue marks only one that can be pressed.
  if (isDefault && enabled) {
    cairo_set_source_rgb(cr, 0.40, 0.62, 0.92);
  } else {
    SetGray(cr, 0.98);
  }
  // Keeps the path after filling, so that the stroke below outlines the same shape.
  cairo_fill_preserve(cr);
  SetGray(cr, enabled ? 0.45 : 0.70);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Button titles are centred whatever justification the control's style holds.
  Label(cr, TitleOf(control), b, StyleOf(control, 13), enabled, teCenter);
}

// Draws the box or circle of a toggle and its state. Zero leaves it white and unmarked. Any other
// value puts a dot in a round one; a square one gets a dash for the mixed value and a tick for the
// rest.
void Mark(cairo_t* cr, Box box, SInt32 value, bool round) {
  // Drops any leftover path, since the arc would otherwise be joined to its last point by a line.
  cairo_new_path(cr);
  if (round) {
    cairo_arc(cr, box.x + box.w / 2, box.y + box.h / 2, box.w / 2 - 0.5, 0, 2 * M_PI);
  } else {
    RoundedBox(cr, Box{box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1}, 2);
  }
  if (value != 0) {
    cairo_set_source_rgb(cr, 0.40, 0.62, 0.92);
  } else {
    SetGray(cr, 1);
  }
  cairo_fill_preserve(cr);
  SetGray(cr, 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (value == 0) return;
  SetGray(cr, round ? 1 : 0.1);
  if (round) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, box.x + box.w / 2, box.y + box.h / 2, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
  } else if (value == kControlCheckBoxMixedValue) {
    cairo_rectangle(cr, box.x + 3, box.y + box.h / 2 - 1, box.w - 6, 2);
    cairo_fill(cr);
  } else {
    cairo_set_line_width(cr, 2);
    // In the 12 by 12 box that Toggle passes, the tick runs through (3, 6), (5, 9) and (10, 2)
    // from the box's corner.
    cairo_move_to(cr, box.x + 3, box.y + box.h / 2);
    cairo_line_to(cr, box.x + box.w / 2 - 1, box.y + box.h - 3);
    cairo_line_to(cr, box.x + box.w - 2, box.y + 2);
    cairo_stroke(cr);
  }
}

void Toggle(cairo_t* cr, ControlRef control, Box b, bool enabled, bool round) {
  const double side = 12;
  // The mark is centred in the height: a control 20 high puts it 4 down. It ends 13 in from the
  // left and the title starts at 18, which leaves a gap of 5.
  Mark(cr, Box{b.x + 1, b.y + (b.h - side) / 2, side, side}, GetControl32BitValue(control), round);
  Label(cr, TitleOf(control), Box{b.x + side + 6, b.y, b.w - side - 6, b.h}, StyleOf(control, 13), enabled,
        teFlushLeft);
}

void Popup(cairo_t* cr, ControlRef control, Box b, bool enabled) {
  // A titled popup shows its title on the left of its bounds, the menu after it.
  const std::string title = TitleOf(control);
  const TextStyle titleStyle = StyleOf(control, 13);
  const double titleWidth = title.empty() ? 0 : QDMeasureUTF8(title, titleStyle.size, titleStyle.bold) + 6;
  // The title is shown only if it takes less than half the width; otherwise it is left out and the
  // menu gets the full bounds. With a width of 200 and a title measuring 60, the title takes 66
  // and the menu keeps 134.
  if (titleWidth > 0 && titleWidth < b.w / 2) {
    Label(cr, title, Box{b.x, b.y, titleWidth - 4, b.h}, titleStyle, enabled, teFlushRight);
    // b is a copy, so moving its left edge affects only the rest of this function.
    b.x += titleWidth;
    b.w -= titleWidth;
  }
  Box face{b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1};
  RoundedBox(cr, face, 5);
  SetGray(cr, 0.98);
  cairo_fill_preserve(cr);
  SetGray(cr, enabled ? 0.45 : 0.70);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The arrows' blue end cap.
  const double cap = std::min(18.0, b.w / 3);
  cairo_rectangle(cr, b.x + b.w - cap, b.y + 1, cap - 1, b.h - 2);
  cairo_set_source_rgb(cr, 0.40, 0.62, 0.92);
  cairo_fill(cr);
  SetGray(cr, 1);
  const double cx = b.x + b.w - cap / 2, cy = b.y + b.h / 2;
  // Both triangles go into one path, one pointing up and one down, with bases a unit either side
  // of the middle, and are filled together.
  cairo_move_to(cr, cx - 3, cy - 1);
  cairo_line_to(cr, cx + 3, cy - 1);
  cairo_line_to(cr, cx, cy - 5);
  cairo_close_path(cr);
  cairo_move_to(cr, cx - 3, cy + 1);
  cairo_line_to(cr, cx + 3, cy + 1);
  cairo_line_to(cr, cx, cy + 5);
  cairo_close_path(cr);
  cairo_fill(cr);

  std::string text;
  MenuRef menu = GetControlPopupMenuHandle(control);
  const SInt32 value = GetControl32BitValue(control);
  CFStringRef item = nullptr;
  // The control's value is the number of the chosen item, counted from 1. A value of 0 or past the
  // last item leaves the text empty, and the popup is drawn blank.
  if (menu != nullptr && value >= 1 && value <= CountMenuItems(menu) &&
      CopyMenuItemTextAsCFString(menu, static_cast<MenuItemIndex>(value), &item) == noErr && item != nullptr) {
    text = UTF8(item);
    CFRelease(item);
  }
  // An item wider than the popup shows its beginning with an ellipsis, never cut mid-letter.
  const TextStyle style = StyleOf(control, 13);
  // Leaves 8 on the left and 2 before the cap: a popup 100 wide has text from 8 to 80 and its cap
  // from 82.
  const Box room{b.x + 8, b.y, b.w - cap - 10, b.h};
  Label(cr, QDFitUTF8(text, style.size, style.bold, static_cast<int32_t>(room.w)), room, style, enabled, teFlushLeft);
}

void EditText(cairo_t* cr, ControlRef control, Box b, bool enabled) {
  cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
  SetGray(cr, 1);
  cairo_fill_preserve(cr);
  SetGray(cr, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const TextStyle style = StyleOf(control, 13);
  // Editable text stays on one line, centred in the height and clipped 3 in from each side, unlike
  // static text, which wraps from the top.
  Label(cr, TextOf(control), Box{b.x + 3, b.y, b.w - 6, b.h}, style, enabled, LeftUnlessSet(style.just));
}

void LittleArrows(cairo_t* cr, Box b, bool enabled) {
  Box face{b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1};
  RoundedBox(cr, face, 3);
  SetGray(cr, 0.98);
  cairo_fill_preserve(cr);
  SetGray(cr, 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_move_to(cr, b.x + 1, b.y + b.h / 2);
  cairo_line_to(cr, b.x + b.w - 1, b.y + b.h / 2);
  cairo_stroke(cr);
  SetGray(cr, enabled ? 0.15 : 0.6);
  const double cx = b.x + b.w / 2;
  // Each arrow is 4 high and centred on a quarter line. In a control 24 high the upper one has its
  // base at 8 and tip at 4, the lower one its base at 16 and tip at 20.
  cairo_move_to(cr, cx - 3, b.y + b.h / 4 + 2);
  cairo_line_to(cr, cx + 3, b.y + b.h / 4 + 2);
  cairo_line_to(cr, cx, b.y + b.h / 4 - 2);
  cairo_close_path(cr);
  cairo_move_to(cr, cx - 3, b.y + 3 * b.h / 4 - 2);
  cairo_line_to(cr, cx + 3, b.y + 3 * b.h / 4 - 2);
  cairo_line_to(cr, cx, b.y + 3 * b.h / 4 + 2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void GroupBox(cairo_t* cr, ControlRef control, Box b, bool enabled) {
  const std::string title = TitleOf(control);
  // A title pushes the frame's top down by 8, and the frame's height shrinks to match, so the
  // bottom edge stays put.
  const double top = title.empty() ? b.y : b.y + 8;
  RoundedBox(cr, Box{b.x + 0.5, top + 0.5, b.w - 1, b.y + b.h - top - 1}, 4);
  SetGray(cr, 0.89);
  cairo_fill_preserve(cr);
  SetGray(cr, 0.70);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The title's box runs from 6 above the bounds to 10 below their top, overlapping the frame, so
  // it has to be drawn after the fill.
  if (!title.empty()) Label(cr, title, Box{b.x + 8, b.y - 6, b.w - 16, 16}, StyleOf(control, 11), enabled, teFlushLeft);
}

// Draws one still picture of the spinner: twelve spokes 30 degrees apart, each from 45 percent of
// the radius outwards.
void ChasingArrows(cairo_t* cr, Box b) {
  const double cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) / 2 - 1;
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    // The grey rises from 0.3 on the first spoke to 0.85 on the last, which suggests the turning.
    SetGray(cr, 0.3 + 0.05 * i);
    cairo_move_to(cr, cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45);
    cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    cairo_stroke(cr);
  }
}

// Looks up the control's kind and draws that control alone; DrawControlTree sees to its children.
void DrawOne(cairo_t* cr, WindowRef window, ControlRef control) {
  ControlKind kind = {0, 0};
  GetControlKind(control, &kind);
  Rect r = {0, 0, 0, 0};
  GetControlBounds(control, &r);
  const Box b = BoxOf(r);
  // Empty or reversed bounds draw nothing here, yet the caller still goes on to the children.
  if (b.w <= 0 || b.h <= 0) return;
  // An inactive control is dimmed just like a disabled one.
  const bool enabled = IsControlEnabled(control) && IsControlActive(control);
  // Stays null when the window has no default button, and then matches no control, since
  // DrawControlTree skips null ones.
  ControlRef defaultButton = nullptr;
  GetWindowDefaultButton(window, &defaultButton);
  switch (kind.kind) {
    case kControlKindPushButton:
    case kControlKindBevelButton:
      Button(cr, control, b, enabled, control == defaultButton);
      break;
    case kControlKindCheckBox:
      Toggle(cr, control, b, enabled, false);
      break;
    case kControlKindRadioButton:
      Toggle(cr, control, b, enabled, true);
      break;
    case kControlKindPopupButton:
      Popup(cr, control, b, enabled);
      break;
    case kControlKindStaticText:
      WrappedText(cr, TextOf(control), b, StyleOf(control, 13), enabled);
      break;
    case kControlKindEditText:
    case kControlKindEditUnicodeText:
      EditText(cr, control, b, enabled);
      break;
    case kControlKindLittleArrows:
      LittleArrows(cr, b, enabled);
      break;
    case kControlKindGroupBox:
      GroupBox(cr, control, b, enabled);
      break;
    case kControlKindSeparator:
      SetGray(cr, 0.70);
      cairo_rectangle(cr, b.x, b.y + (b.h > b.w ? 0 : b.h / 2), b.h > b.w ? 1 : b.w, b.h > b.w ? b.h : 1);
      cairo_fill(cr);
      break;
    case kControlKindChasingArrows:
      ChasingArrows(cr, b);
      break;
    default:
      break;  // user panes, pictures and radio groups show only what is drawn in or on them
  }
}

}  // namespace

// Draws each control before its own children, so a group box's opaque fill lies under the controls
// inside it. A container whose children cannot be counted draws nothing.
void DrawControlTree(cairo_t* cr, WindowRef window, ControlRef container) {
  UInt16 count = 0;
  if (CountSubControls(container, &count) != noErr) return;
  // Sub-controls are numbered from 1, not 0.
  for (UInt16 i = 1; i <= count; ++i) {
    ControlRef control = nullptr;
    if (GetIndexedSubControl(container, i, &control) != noErr || control == nullptr) continue;
    // Skipping a hidden control also skips everything embedded in it, whatever the children's own
    // visibility.
    if (!IsControlVisible(control)) continue;
    cairo_save(cr);
    // Cairo's save and restore do not cover the current path, so it is cleared here to keep one
    // control's leftovers out of the next.
    cairo_new_path(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    DrawOne(cr, window, control);
    cairo_restore(cr);
    DrawControlTree(cr, window, control);
  }
}

}  // namespace windowraster
