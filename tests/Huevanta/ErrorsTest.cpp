// The color error codes' keys and their texts in the bundle's "HuevantaErr" table.
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CFRef.h"
#include "HuevantaErrors.h"
#include "HuevantaTestSupport.h"

namespace {

// Checks the way from an error code to its key, from the key to its text in the bundle's table,
// and from the text to an alert. A code without a key has no text either, and reporting it shows
// nothing. The test bundle is set up before any lookup, as the texts come from its table.
TEST(HuevantaErrorsTest, EveryCodeHasItsKeyAndText) {
  HuevantaTestBundle();
  struct Case {
    uint32_t code;
    char const* key;  // null: no key, no text
    char const* text;
  } const cases[] = {
      {0, "kHuevantaNoErr", "No error."},
      {2, "kHuevantaPPDInitErr", "The printer description (PPD) could not be read."},
      {4, "kHuevantaConnErr", "Could not connect to the print server."},
      {6, "kHuevantaNotSupportedErr", "Expert color settings are not supported by this printer."},
      {12, "kHuevantaDeviceErr", "The print server reports no printer device."},
      {14, "kHuevantaSesssionErr", "The print server's color settings could not be opened."},
      {18, "kHuevantaItemsNotInitialized", "The color settings are not ready yet."},
      {24, "kHuevantaServerErr", "Print server error"},
      {1001, "kHuevantaUserCancelErr", "Cancelled."},
      {1002, "kHuevantaGeneralErr", "An unexpected error occurred."},
      {1003, "kHuevantaNoAnswerErr", "The print server did not answer. Try again in a moment."},
      {1004, "kHuevantaDeviceNameErr",
       "The print server offers no text encoding that can hold its printer's name, so its color settings cannot be "
       "read."},
      {25, nullptr, nullptr},
      {101, nullptr, nullptr},
      {1000, nullptr, nullptr},
      {0xFFFFFFFFu, nullptr, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.code);
    // EXPECT_STREQ takes null pointers: two nulls are equal, and a null never equals a string.
    // Codes without a key therefore need no branch of their own here.
    EXPECT_STREQ(HuevantaErrors::HuevantaErrorKey(c.code), c.key);
    // The returned string belongs to the caller, and Adopt takes it over without another retain.
    auto text = CFRef<CFStringRef>::Adopt(HuevantaErrors::HuevantaErrorString(c.code));
    if (c.text == nullptr) {
      EXPECT_FALSE(text);
    } else {
      EXPECT_EQ(Text(text.get()), c.text);
    }
  }
  // Every code from 0 to 24 has a key and a text of its own in the table.
  for (uint32_t code = 0; code <= 24; ++code) {
    SCOPED_TRACE(code);
    char const* key = HuevantaErrors::HuevantaErrorKey(code);
    ASSERT_NE(key, nullptr);
    auto text = CFRef<CFStringRef>::Adopt(HuevantaErrors::HuevantaErrorString(code));
    ASSERT_TRUE(text);
    EXPECT_NE(Text(text.get()), key);  // a missing entry would answer its key
  }
  // The cast picks the overload that takes a key; a null key gives a null string.
  EXPECT_EQ(HuevantaErrors::HuevantaErrorString(static_cast<CFStringRef>(nullptr)), nullptr);
}

TEST(HuevantaErrorsTest, AnErrorIsReportedInAnAlertOnlyWithItsText) {
  HuevantaTestBundle();
  struct Case {
    uint32_t code;
    char const* text;  // null: no alert
  } const cases[] = {
      {kHuevantaConnErr, "Could not connect to the print server."},
      {kHuevantaUserCancelErr, "Cancelled."},
      {25, nullptr},
      {101, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.code);
    // Clears the dialogs recorded for the case before, so the history holds this report's alert
    // alone.
    HIResetToolbox();
    HuevantaErrors::ReportHuevantaError(c.code, nullptr);
    std::vector<ScriptedUser::DialogRecord> const alerts = ScriptedUser::DialogHistory();
    if (c.text == nullptr) {
      EXPECT_TRUE(alerts.empty());
      // Leaves before alerts[0] is read, as the history is empty here.
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].texts, std::vector<std::string>{c.text});
    // One line and an OK button only: the unanswered alert can only be acknowledged.
    EXPECT_EQ(alerts[0].command, static_cast<UInt32>('ok  '));
  }
  // Leaves no recorded alert behind for whichever test runs next.
  HIResetToolbox();
}

}  // namespace
