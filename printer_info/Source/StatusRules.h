// The printer info pane's rules: toner levels, tray fill percentages and the colorant table.
#pragma once

#include <cstdint>
#include <string>

// The percentage shown for a colorant's level and capacity (negative codes of the server included);
// -2 means "unknown". Levels above the capacity are reported as they are, drawing clamps them; a share
// too large for an int32_t reads as full (100).
int32_t GetTonerLevel(int32_t level, int32_t capacity);
// A tray's fill in percent, 0 to 100, rounded to the nearest (halves up).
int32_t GetTrayPercentage(int32_t level, int32_t capacity);
// The QuickDraw color of a colorant key, -1 for null or an unknown key.
int32_t GetColorIntensity(char const* key);
// The short name of a colorant key, localized by the bundle; "N/F" for null or an unknown key.
std::string GetLocalizedColorName(char const* key);
// Reads the bundle's translations of the colorant names; only the first call does the work. Called on the
// main thread before any worker asks for a name.
void InitializeColorNames();
