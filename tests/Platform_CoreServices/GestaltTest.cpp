// The Gestalt registry.
#include <gtest/gtest.h>

#include <CoreServices/CoreServices.h>

namespace {

// Walks one selector through its whole life in the registry: unknown, added, refused as a
// duplicate, replaced, deleted and unknown again. The calls share that selector, so each expected
// result depends on the ones before it.
TEST(Gestalt, SystemVersionAndRegisteredSelectors) {
  SInt32 version = 0;
  ASSERT_EQ(Gestalt(gestaltSystemVersion, &version), noErr);
  EXPECT_GE(version, 0x1020);

  const OSType selector = 'NVtz';
  SInt32 value = 0;
  EXPECT_EQ(Gestalt(selector, &value), gestaltUndefSelectorErr);
  EXPECT_EQ(ReplaceGestaltValue(selector, 1), gestaltUndefSelectorErr);
  EXPECT_EQ(NewGestaltValue(selector, 7), noErr);
  // The refused duplicate must leave the stored 7 alone, which the next lookup confirms.
  EXPECT_EQ(NewGestaltValue(selector, 8), gestaltDupSelectorErr);
  EXPECT_EQ(Gestalt(selector, &value), noErr);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(ReplaceGestaltValue(selector, 9), noErr);
  EXPECT_EQ(Gestalt(selector, &value), noErr);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(DeleteGestaltValue(selector), noErr);
  EXPECT_EQ(DeleteGestaltValue(selector), gestaltUndefSelectorErr);
  EXPECT_EQ(Gestalt(selector, nullptr), paramErr);
}

}  // namespace
