// Random users of a pane's numeric fields, dialog after dialog.
#include "RandomDialogRunTest.h"

#include <fstream>
#include <sstream>

#include "ShownText.h"

namespace {

// Plays seeded random users through a pane's dialogs and checks each outcome. PlayRandomUsers
// takes a script from RandomUser, runs it through RunCapturing and hands the captured fields and
// report to the caller's disagreement check. SummaryLines and TicketFeatures both parse what
// ReportSection cuts out, and WhatPrints joins such pieces into one text so that two printed
// dialogs can be compared. The settings file carries over from run to run, so the order of the
// dialogs matters.
std::string FileBytes(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a printed dialog prints: its summary and its job ticket's features.
std::string WhatPrints(std::string const& report) {
  std::string printed;
  for (auto const& line : ReportSection(report, "Summary:")) printed += line + "\n";
  for (auto const& feature : TicketFeatures(report)) printed += feature + "\n";
  return printed;
}

}  // namespace

// Only spaces are cut; tabs and line ends stay. Text of nothing but spaces gives an empty string.
std::string Trimmed(std::string const& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Takes the first section whose header matches and ends at the first line without a two-space
// indent, even an empty one. Deeper indents keep their extra blanks, and a report without the
// header gives no lines.
std::vector<std::string> ReportSection(std::string const& report, std::string const& header) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside) {
      inside = line.rfind(header, 0) == 0;
    } else if (line.rfind("  ", 0) == 0) {
      lines.push_back(line.substr(2));
    } else {
      break;
    }
  }
  return lines;
}

std::vector<std::pair<std::string, std::string>> SummaryLines(std::string const& report) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (std::string const& line : ReportSection(report, "Summary:")) {
    // The first colon and blank divide the line, so "Size: A: B" gives "Size" and "A: B". A line
    // without them is left out.
    const size_t colon = line.find(": ");
    if (colon != std::string::npos) lines.emplace_back(line.substr(0, colon), line.substr(colon + 2));
  }
  return lines;
}

std::vector<std::string> TicketFeatures(std::string const& report) {
  std::vector<std::string> features;
  const std::string marker = "%%BeginFeature: *";
  for (std::string const& line : ReportSection(report, "Job ticket:")) {
    const size_t at = line.find(marker);
    if (at != std::string::npos) features.push_back(line.substr(at + marker.size()));
  }
  return features;
}

int RandomDialogRunTest::RunCapturing(std::string const& script, RandomUserPane const& pane,
                                      std::vector<ControlID> const& shownFields, PrintedDialog* printed,
                                      std::string* err) {
  *printed = PrintedDialog();
  options_.committed = [&](WindowRef window) {
    for (ControlID const& id : shownFields) {
      ControlRef field = nullptr;
      GetControlByID(window, &id, &field);
      printed->fields.push_back(EditText(field));
    }
    ControlRef units = nullptr;
    // A pane without this control keeps units at 0.
    if (GetControlByID(window, &pane.units, &units) == noErr) printed->units = GetControl32BitValue(units);
  };
  const int status = Run(script, &printed->report, err);
  // The hook refers to this call's arguments, which end with the call, while options_ lives on for
  // later runs.
  options_.committed = nullptr;
  return status;
}

void RandomDialogRunTest::PlayRandomUsers(RandomUserPane const& pane, std::vector<ControlID> const& shownFields,
                                          uint32_t seed, int dialogs, Disagreement const& disagreement) {
  RandomUser user(pane, seed);
  PrintedDialog last;
  std::string err;
  for (int dialog = 0; dialog < dialogs; ++dialog) {
    const std::string script = user.Dialog(12, dialog > 0);
    const std::string where =
        "seed " + std::to_string(seed) + ", dialog " + std::to_string(dialog) + ", script:\n" + script;
    // A missing file reads as empty, so no file before and none after also counts as unchanged.
    const std::string settingsBefore = FileBytes(settings_);
    PrintedDialog printed;
    const int status = RunCapturing(script, pane, shownFields, &printed, &err);
    if (user.Cancelled()) {
      EXPECT_EQ(status, pdehost::kRunCancelled) << where << printed.report << err;
      EXPECT_EQ(FileBytes(settings_), settingsBefore) << "a cancelled dialog changed the settings; " << where;
    } else {
      ASSERT_EQ(status, pdehost::kRunOK) << where << printed.report << err;
      const std::string fault = disagreement(printed);
      EXPECT_EQ(fault, "") << where << printed.report;
      // A cancelled dialog does not get here, so the touching user after it is still compared with
      // the latest printed one.
      last = printed;
    }
    // EXPECT failures do not leave the function by themselves; without this, later dialogs would
    // build on a faulty one.
    if (HasFailure()) return;

    // A user who only touches the fields prints what was printed before.
    const std::string touching = user.Touching(last.fields, last.units);
    PrintedDialog touched;
    ASSERT_EQ(RunCapturing(touching, pane, shownFields, &touched, &err), pdehost::kRunOK)
        << "after " << where << "touching:\n"
        << touching << touched.report << err;
    EXPECT_EQ(disagreement(touched), "") << "after " << where << "touching:\n" << touching << touched.report;
    // The touched run never replaces last, so a drift that builds up over several touching runs
    // between printed dialogs still shows.
    EXPECT_EQ(WhatPrints(touched.report), WhatPrints(last.report))
        << "touching the fields changed what prints, after " << where << "touching:\n"
        << touching;
    if (HasFailure()) return;
  }
}
