// The summary lines the printer info pane makes of a server's status.
#include <gtest/gtest.h>

#include "CFRef.h"
#include "PrinterInfoSummary.h"
#include "PrinterInfoTestSupport.h"

namespace {

TEST(PrinterInfoSummary, EveryTonerReadsItsLevelAndOneTheServerCannotTellReadsQuestionMarks) {
  PrinterInfoBundle();
  struct {
    char const* name;
    int32_t level;
  } const toners[] = {{"C", 0}, {"M", 5}, {"Y", 150}, {"K", -2}};
  PrinterStatus status;
  for (auto const& toner : toners) ASSERT_TRUE(status.AddToner(PDE_TonerInfo(toner.level, 33, toner.name)));
  auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  ASSERT_TRUE(PrepareSummary(status, title.get(), value.get(), 0));
  EXPECT_EQ(Text(title.get()), "Toner Levels");
  // An empty toner is empty, not unknown.
  EXPECT_EQ(Text(value.get()), "C 0%, M 5%, Y 150%, K ???");
}

}  // namespace
