// The system beep is counted so that callers can be checked.
#include <gtest/gtest.h>

#include <Carbon/Sound.h>

namespace {

TEST(SysBeep, CountsEveryBeep) {
  SysBeepResetCount();
  SysBeep(1);
  SysBeep(30);
  EXPECT_EQ(SysBeepCount(), 2u);
  SysBeepResetCount();
  EXPECT_EQ(SysBeepCount(), 0u);
}

}  // namespace
