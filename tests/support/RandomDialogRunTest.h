// Random users of a pane's numeric fields in the stand-in print dialog, one dialog after another on one
// print settings file: each printed dialog's fields must agree with its summary and its job ticket, a
// cancelled one must leave the settings as they were, and a user who only touches the fields must print
// what was printed before. For suites that link the host library and nuv_pane_test_support.
#pragma once

#include <Carbon/Carbon.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DialogRunTest.h"
#include "RandomUser.h"

// One printed dialog: pdehost's report, and what the fields and the units control showed as it closed.
struct PrintedDialog {
  std::string report;
  std::vector<std::string> fields;  // the edit texts, in the order the pane's fields were named
  int units = 0;                    // the units control's value
};

// The lines of a report's section (the header line starting with `header`, then its indented lines),
// without their indent and without the header.
std::vector<std::string> ReportSection(std::string const& report, std::string const& header);
// The summary's lines as (title, value).
std::vector<std::pair<std::string, std::string>> SummaryLines(std::string const& report);
// The job ticket's features: what follows "%%BeginFeature: *" ("NVGutter 10"), in order.
std::vector<std::string> TicketFeatures(std::string const& report);
// The text without blanks before and after.
std::string Trimmed(std::string const& text);

class RandomDialogRunTest : public DialogRunTest {
 protected:
  using DialogRunTest::DialogRunTest;
  // Says how a printed dialog's fields disagree with its summary and job ticket; "" when they agree.
  using Disagreement = std::function<std::string(PrintedDialog const&)>;

  // Plays `dialogs` random users of `pane` in a row (seeded by `seed`), each followed by a user who only
  // touches the fields; `shownFields` are the edit texts read back (all the pane's fields, also those
  // the users leave alone). Stops at the first fault, with its script.
  void PlayRandomUsers(RandomUserPane const& pane, std::vector<ControlID> const& shownFields, uint32_t seed,
                       int dialogs, Disagreement const& disagreement);

 private:
  // Runs the script; a printed run fills *printed.
  int RunCapturing(std::string const& script, RandomUserPane const& pane, std::vector<ControlID> const& shownFields,
                   PrintedDialog* printed, std::string* err);
};
