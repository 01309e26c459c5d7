// The printer info pane's rules: toner levels, tray percentages and the colorant table.
#include <gtest/gtest.h>

#include "StatusRules.h"

namespace {

struct LevelCase {
  int32_t level;
  int32_t capacity;
  int32_t shown;
};

TEST(StatusRules, TonerLevelFollowsTheFirstRuleThatApplies) {
  LevelCase const cases[] = {
      {0, 100, 0},    {0, 0, 0},        // an empty supply is 0 whatever the capacity
      {-2, 100, -2},  {-2, 0, -2},      // the server cannot tell
      {-3, 100, 5},   {-3, -2, 5},      // nearly empty
      {1, -2, 25},    {7, -2, 100},     // capacity unknown: "some" or "full"
      {40, -3, 5},    {7, 0, -2},       // capacity "low", capacity 0
      {30, 40, 75},   {1, 3, 33},       // a share, cut toward zero
      {199, 200, 99}, {150, 100, 150},  // above the capacity is reported as it is; drawing clamps it
      {-1, 100, 100}, {5, -7, 100},     // anything else reads as full
  };
  for (LevelCase const& c : cases) {
    EXPECT_EQ(GetTonerLevel(c.level, c.capacity), c.shown) << c.level << " of " << c.capacity;
  }
}

TEST(StatusRules, ATonerShareTooLargeForTheResultReadsFull) {
  LevelCase const cases[] = {
      {INT32_MAX, 1, 100},       {INT32_MAX, 100, 100},
      {21474837, 1, 100},  // 2147483700 in single precision is 2^31
      {21474836, 2, 1073741824}, {INT32_MAX, INT32_MAX, 100},
  };
  for (LevelCase const& c : cases) {
    EXPECT_EQ(GetTonerLevel(c.level, c.capacity), c.shown) << c.level << " of " << c.capacity;
  }
}

TEST(StatusRules, TrayPercentageRoundsAndClamps) {
  LevelCase const cases[] = {
      {50, 200, 25}, {99, 200, 50}, {1, 200, 1},                       // halves go up
      {2, 3, 67},    {1, 3, 33},    {500, 500, 100}, {120, 100, 100},  // above the capacity
      {10, 0, 0},    {0, 0, 0},     {5, -1, 0},      {-5, 100, 0},
  };
  for (LevelCase const& c : cases) {
    EXPECT_EQ(GetTrayPercentage(c.level, c.capacity), c.shown) << c.level << " of " << c.capacity;
  }
}

TEST(StatusRules, ColorantKeysGiveNamesAndColors) {
  struct {
    char const* key;
    char const* name;
    int32_t color;
  } const cases[] = {
      {"ATTR_VPMCV3", "R", 205},  {"ATTR_VPMCV4", "G", 341}, {"ATTR_VPMCV5", "B", 409}, {"ATTR_VPMCV6", "C", 273},
      {"ATTR_VPMCV7", "M", 137},  {"ATTR_VPMCV8", "Y", 69},  {"ATTR_VPMCV9", "K", 33},  {"ATTR_VPMCV1", "N/F", -1},
      {"attr_vpmcv9", "N/F", -1}, {"", "N/F", -1},           {nullptr, "N/F", -1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.key != nullptr ? c.key : "(null)");
    EXPECT_EQ(GetLocalizedColorName(c.key), c.name);
    EXPECT_EQ(GetColorIntensity(c.key), c.color);
  }
}

}  // namespace
