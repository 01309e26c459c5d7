// Every status the host prints carries its name, and one without a name says so.
#include "StatusNames.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusNames, StatusesCarryTheirNames) {
  const struct {
    OSStatus status;
    const char* shown;
  } cases[] = {
      {-36, "-36 (ioErr)"},
      {-43, "-43 (fnfErr)"},
      {1, "1 (kPDENotServed)"},
      {-108, "-108 (memFullErr)"},
      {-9530, "-9530 (kPMInvalidPDEContext)"},
      {-30586, "-30586 (errControlHiddenOrDisabled)"},
      {0, "0 (noErr)"},
      {12345, "12345 (no known name)"},
  };
  for (const auto& c : cases) EXPECT_EQ(pdehost::NamedStatus(c.status), c.shown);
}

}  // namespace
