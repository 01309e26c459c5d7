// Theme fonts resolved to a size and weight of the fixed metrics.
#pragma once
#include <Carbon/Appearance.h>

#include <string>
#include <vector>

namespace appearance {

// A theme font as the fixed metrics measure it.
struct ThemeFace {
  int16_t size;
  bool bold;
};

// Resolves a theme font (the current port's font for kThemeCurrentPortFont); false for an unknown one.
bool ResolveThemeFont(ThemeFontID font, ThemeFace* face);
// The characters of a string.
std::vector<uint16_t> CharactersOf(CFStringRef string);
// Width of characters in a resolved font.
int32_t Width(const std::vector<uint16_t>& chars, const ThemeFace& face);
// Splits text into lines: at line breaks, and between words to fit maxWidth when it is above 0.
std::vector<std::vector<uint16_t>> BreakLines(const std::vector<uint16_t>& chars, const ThemeFace& face,
                                              int32_t maxWidth);

}  // namespace appearance
