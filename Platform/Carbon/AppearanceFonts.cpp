// Theme fonts, line breaking and measuring with the fixed metrics.
#include "AppearanceFonts.h"

#include <ApplicationServices/QDTextMetrics.h>

namespace appearance {

// Reduces a theme font to a size and weight, then measures and wraps UTF-16 text with them.
// Callers resolve the font first, since Width and BreakLines both need the resulting face, and
// CharactersOf supplies the text they work on. An unknown font returns false and leaves the face
// unwritten.
bool ResolveThemeFont(ThemeFontID font, ThemeFace* face) {
  switch (font) {
    case kThemeSystemFont:
    case kThemePushButtonFont:
      *face = {13, false};
      return true;
    case kThemeEmphasizedSystemFont:
    case kThemeWindowTitleFont:
    case kThemeAlertHeaderFont:
      *face = {13, true};
      return true;
    case kThemeSmallSystemFont:
    case kThemeToolbarFont:
      *face = {11, false};
      return true;
    case kThemeSmallEmphasizedSystemFont:
    case kThemeUtilityWindowTitleFont:
      *face = {11, true};
      return true;
    case kThemeViewsFont:
    case kThemeApplicationFont:
      *face = {12, false};
      return true;
    case kThemeLabelFont:
      *face = {10, false};
      return true;
    case kThemeMenuTitleFont:
    case kThemeMenuItemFont:
    case kThemeMenuItemMarkFont:
    case kThemeMenuItemCmdKeyFont:
      *face = {14, false};
      return true;
    case kThemeMiniSystemFont:
      *face = {9, false};
      return true;
    case kThemeCurrentPortFont: {
      GrafPtr port = nullptr;
      GetPort(&port);
      // GetPortTextSize returns the stored size, so the fallback to 12 is repeated here.
      const int16_t size = port != nullptr ? GetPortTextSize(port) : 0;
      *face = {static_cast<int16_t>(size > 0 ? size : 12), port != nullptr && (GetPortTextFace(port) & bold) != 0};
      return true;
    }
    default:
      return false;
  }
}

std::vector<uint16_t> CharactersOf(CFStringRef string) {
  std::vector<uint16_t> chars;
  if (string == nullptr) return chars;
  const CFIndex length = CFStringGetLength(string);
  if (length <= 0) return chars;
  chars.resize(static_cast<size_t>(length));
  CFStringGetCharacters(string, CFRangeMake(0, length), chars.data());
  return chars;
}

int32_t Width(const std::vector<uint16_t>& chars, const ThemeFace& face) {
  return QDMeasureUTF16(chars.data(), chars.size(), face.size, face.bold);
}

std::vector<std::vector<uint16_t>> BreakLines(const std::vector<uint16_t>& chars, const ThemeFace& face,
                                              int32_t maxWidth) {
  // Starts with one empty line, so empty text still yields a line, and a trailing break leaves an
  // empty last one.
  std::vector<std::vector<uint16_t>> lines(1);
  size_t i = 0;
  while (i < chars.size()) {
    const uint16_t c = chars[i];
    if (c == '\r' || c == '\n') {
      // A carriage return followed by a line feed counts as one break.
      if (c == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n') ++i;
      lines.emplace_back();
      ++i;
      continue;
    }
    // The next word with the blanks before it.
    size_t end = i;
    while (end < chars.size() && chars[end] == ' ') ++end;
    while (end < chars.size() && chars[end] != ' ' && chars[end] != '\r' && chars[end] != '\n') ++end;
    std::vector<uint16_t> candidate = lines.back();
    candidate.insert(candidate.end(), chars.begin() + static_cast<long>(i), chars.begin() + static_cast<long>(end));
    // A word that is too wide by itself stays whole, because an empty line accepts anything. At
    // size 10, "aa" measures 11 and "aa bb" 25, so a limit of 20 gives the lines "aa" and "bb".
    if (maxWidth > 0 && !lines.back().empty() && Width(candidate, face) > maxWidth) {
      // Blanks at the point of wrapping are dropped, so the new line starts with the word.
      size_t word = i;
      while (word < end && chars[word] == ' ') ++word;
      lines.emplace_back(chars.begin() + static_cast<long>(word), chars.begin() + static_cast<long>(end));
    } else {
      lines.back() = std::move(candidate);
    }
    // At least one character was taken, a blank or part of a word, so the loop always advances.
    i = end;
  }
  return lines;
}

}  // namespace appearance
