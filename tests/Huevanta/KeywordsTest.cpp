// The color keyword index and the "Bidi" keyword rules.
#include <gtest/gtest.h>

#include <string>

#include "HuevantaKeywords.h"

namespace {

// Each table slot from 1 up is looked up by its own text, so two entries that collided or repeated
// would show as a wrong index. The expert keywords fill the low slots: up to kLastExpertKeywordIdx
// both lookups agree, and above it getHuevantaKeywordIdx still answers the index while
// findHuevantaKeywordIdx gives -1.
TEST(ExpertColorKeywordsTest, EveryTableKeywordFindsItsOwnIndex) {
  for (int index = 1; index <= kLastHuevantaKeywordIdx; ++index) {
    SCOPED_TRACE(gHuevantaKeywords[index]);
    EXPECT_EQ(ExpertColorKeywords::getHuevantaKeywordIdx(gHuevantaKeywords[index]), index);
    const bool expert = index <= kLastExpertKeywordIdx;
    EXPECT_EQ(ExpertColorKeywords::findHuevantaKeywordIdx(gHuevantaKeywords[index]), expert ? index : -1);
    EXPECT_EQ(ExpertColorKeywords::isHuevantaKeyword(gHuevantaKeywords[index]), expert);
  }
}

// The first two cases are in the table but above the expert range, so only the narrower lookup
// misses. The rest miss in both: a "Bidi" name, a missing star, other letter case, empty and null.
TEST(ExpertColorKeywordsTest, OtherKeywordsFindNothing) {
  // "*NVKOnlyGrayCMYK" with two letters swapped has the same hash and must still not match.
  ASSERT_EQ(ExpertColorKeywords::hashFunction("*NVKOnlyGrayCYMK"),
            ExpertColorKeywords::hashFunction("*NVKOnlyGrayCMYK"));
  struct Case {
    char const* keyword;
    int index;   // getHuevantaKeywordIdx
    int expert;  // findHuevantaKeywordIdx
  } const cases[] = {
      {"*NVColorMode", kNVColorModeIdx, -1},
      {"*NVHPBlack", kNVHPBlackIdx, -1},
      {"*NVPureBlackBidi", -1, -1},
      {"*NVKOnlyGrayCYMK", -1, -1},
      {"NVRGBOverride", -1, -1},
      {"*nvrgboverride", -1, -1},
      {"", -1, -1},
      {nullptr, -1, -1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.keyword ? c.keyword : "(null)");
    EXPECT_EQ(ExpertColorKeywords::getHuevantaKeywordIdx(c.keyword), c.index);
    EXPECT_EQ(ExpertColorKeywords::findHuevantaKeywordIdx(c.keyword), c.expert);
    EXPECT_FALSE(ExpertColorKeywords::isHuevantaKeyword(c.keyword));
  }
  EXPECT_EQ(ExpertColorKeywords::hashFunction(nullptr), 0u);
  // Bytes count as signed values.
  EXPECT_EQ(ExpertColorKeywords::hashFunction("\xff"
                                              "A"),
            static_cast<uint32_t>(-1 + 'A'));
}

// The suffix is case-sensitive and must follow something: "*Bidi" has the base "*", but "Bidi"
// alone is no Bidi keyword and has an empty base.
TEST(BidiKeywordTest, SuffixRules) {
  struct Case {
    char const* keyword;
    bool bidi;
    char const* base;
  } const cases[] = {
      {"*NVPureBlackBidi", true, "*NVPureBlack"},
      {"*NVPureBlack", false, "*NVPureBlack"},
      {"*Bidi", true, "*"},
      {"Bidi", false, ""},
      {"abc", false, ""},
      {"*NVPureBlackbidi", false, "*NVPureBlackbidi"},
      {"", false, ""},
      {nullptr, false, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.keyword ? c.keyword : "(null)");
    EXPECT_EQ(isBidiKeyword(c.keyword), c.bidi);
    EXPECT_EQ(BidiBaseKeyword(c.keyword), c.base);
  }
}

}  // namespace
