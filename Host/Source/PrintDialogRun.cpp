// The print dialog's sequence around one pane, and the report of what the pane produced.
#include "PrintDialogRun.h"

#include "BackgroundWork.h"
#include "DeclineReason.h"
#include "DialogWindow.h"
#include "HostFiles.h"
#include "HostSession.h"
#include "JobTicketReader.h"
#include "PDEStatus.h"
#include "PPDCheck.h"
#include "PaneExtension.h"
#include "PaneOverflow.h"
#include "PrintServerHook.h"
#include "ScratchFolder.h"
#include "ScriptPlayer.h"
#include "StatusNames.h"
#include "UserHome.h"

#include <Carbon/Carbon.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pdehost {
namespace {

void PrintSummary(CFArrayRef titles, CFArrayRef values, std::ostream& out) {
  out << "Summary:\n";
  const CFIndex count =
      titles != nullptr && values != nullptr ? std::min(CFArrayGetCount(titles), CFArrayGetCount(values)) : 0;
  if (count == 0) out << "  (none)\n";
  for (CFIndex i = 0; i < count; ++i)
    out << "  " << PrintableLine(DescribeValue(CFArrayGetValueAtIndex(titles, i))) << ": "
        << PrintableLine(DescribeValue(CFArrayGetValueAtIndex(values, i))) << "\n";
}

void PrintIndented(const std::string& text, std::ostream& out) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    out << "    " << PrintableLine(text.substr(start, end - start)) << "\n";
    start = end + 1;
  }
}

void PrintJobTicket(const std::string& path, std::ostream& out, std::ostream& err) {
  if (path.empty()) {
    out << "Job ticket: (none)\n";
    return;
  }
  out << "Job ticket: " << PrintableLine(path) << "\n";
  std::vector<JobTicketEntry> entries;
  std::string error;
  if (!ReadJobTicket(path, &entries, &error)) {
    err << "pdehost: " << error << "\n";
    return;
  }
  for (const JobTicketEntry& entry : entries) {
    out << "  site " << entry.site << ":\n";
    PrintIndented(entry.postscript, out);
  }
}

// The button a dialog's answer pressed, as the user saw it.
std::string PressedButton(const ScriptedUser::DialogRecord& dialog) {
  if (!dialog.button.empty()) return "\"" + PrintableLine(dialog.button) + "\"";
  if (dialog.command == kHICommandOK) return "OK";
  if (dialog.command == kHICommandCancel) return "Cancel";
  return "the button " + FourCharText(dialog.command);
}

void PrintDialogs(std::ostream& out) {
  const std::vector<ScriptedUser::DialogRecord> dialogs = ScriptedUser::DialogHistory();
  if (dialogs.empty()) return;
  out << "Dialogs:\n";
  for (const ScriptedUser::DialogRecord& dialog : dialogs) {
    const std::string& name = dialog.title.empty() ? dialog.nibName : dialog.title;
    out << "  " << (name.empty() ? std::string("(untitled)") : PrintableLine(name)) << ":";
    for (const std::string& text : dialog.texts) out << " \"" << PrintableLine(text) << "\"";
    const bool pressed = dialog.command != 0 || !dialog.button.empty();
    if (dialog.answered) {
      out << (pressed ? " -> the script's answer pressed " + PressedButton(dialog)
                      : " -> the script's answer pressed no button");
    } else {
      out << (pressed ? " -> no answer in the script, so " + PressedButton(dialog) + " was pressed for the user"
                      : " -> no answer in the script, and no button to press");
    }
    out << "\n";
  }
}

// Where the run left files, one a line; the scratch settings file of a run without --settings is not listed.
void PrintWritten(const std::string& picture, const std::string& settings, const std::string& ticket, bool ticketKept,
                  std::ostream& out) {
  if (picture.empty() && settings.empty() && ticket.empty()) return;
  out << "Written:\n";
  if (!picture.empty()) out << "  picture: " << picture << "\n";
  if (!settings.empty()) out << "  print settings: " << settings << "\n";
  if (!ticket.empty()) {
    out << "  job ticket: " << PrintableLine(ticket)
        << (ticketKept ? "\n" : " (removed once read, as the print filter does; --keep-ticket keeps it)\n");
  }
}

void PrintTexts(const std::vector<std::string>& texts, std::ostream& out) {
  out << "Texts:\n";
  if (texts.empty()) out << "  (none)\n";
  for (const std::string& text : texts) out << "  \"" << PrintableLine(text) << "\"\n";
}

// The job ticket files the pane writes during a run. The print filter consumes a ticket once it has
// read it, so the host removes them at the end, but only paths that appeared during this run: a path
// brought in by a kept settings file is not the host's to remove.
class TicketFiles {
 public:
  TicketFiles(const HostSession& session, std::string key)
      : session_(session), key_(std::move(key)), before_(session.PrintSettingsString(key_)) {}
  // Notes the path the print settings hold now when the pane wrote a new one.
  void Note() {
    const std::string path = Current();
    if (path.empty() || path == before_) return;
    if (!Wrote(path)) written_.push_back(path);
  }
  // The path the print settings hold now.
  std::string Current() const { return session_.PrintSettingsString(key_); }
  // Whether the path is one of the files noted.
  bool Wrote(const std::string& path) const {
    for (const std::string& seen : written_)
      if (seen == path) return true;
    return false;
  }
  // Removes every file noted.
  void Consume() {
    for (const std::string& path : written_) std::remove(path.c_str());
    written_.clear();
  }

 private:
  const HostSession& session_;
  std::string key_;
  std::string before_;
  std::vector<std::string> written_;
};

// The pane's steps after Initialize; returns the run status so far. The pane's visible static texts,
// as the user last saw them, go to *texts; the picture's path, once written, to *picture.
int DrivePane(PaneExtension& pane, DialogWindow& window, HostSession& session, const RunOptions& options,
              const UserScript& script, TicketFiles& tickets, int baselineThreads, std::vector<std::string>* texts,
              std::string* picture, std::ostream& err) {
  int status = kRunOK;
  window.ShowPane(true);
  OSStatus result = pane.Open();
  HIDrainMainEventQueue();
  if (result != noErr) err << "pdehost: Open, showing the pane, returned " << NamedStatus(result) << "\n";

  ScriptTarget target;
  target.window = window.Window();
  target.sync = [&](bool reinitialize) {
    const OSStatus synced = pane.Sync(session.Session(), reinitialize);
    // A rebuilt pane may have grown.
    if (reinitialize) window.FitToPane();
    tickets.Note();
    return synced;
  };
  // The user looks at another pane and back: the dialog hides the pane, then shows it again.
  target.reopen = [&]() {
    OSStatus status = pane.Close();
    window.ShowPane(false);
    HIDrainMainEventQueue();
    window.ShowPane(true);
    const OSStatus opened = pane.Open();
    return status != noErr ? status : opened;
  };
  target.baselineThreads = baselineThreads;
  for (size_t i = 0; i < script.steps.size(); ++i) {
    const ScriptStep& step = script.steps[i];
    std::string error;
    if (!PlayStep(step, target, &error)) {
      err << "pdehost: " << error << "\n";
      status = kRunBadScript;
      break;
    }
    if (window.Cancelled()) {
      // The dialog is gone: what the script would do after it has nothing to act on.
      if (i + 1 < script.steps.size()) {
        err << "pdehost: the dialog was cancelled at script line " << step.line
            << "; the lines after it were not played\n";
      }
      status = kRunCancelled;
      break;
    }
  }

  *texts = window.VisibleTexts();
  WarnDrawnOutside(
      DrawnOutside(window.Window(), window.UserPane(), window.ReportedPaneBounds(), window.DialogDrawing()),
      window.ReportedPaneBounds(), err);
  if (!options.renderPath.empty()) {
    std::string error;
    if (!window.Render(options.renderPath, &error)) {
      err << "pdehost: " << error << "\n";
      if (status == kRunOK) status = kRunPaneFailed;
    } else {
      *picture = options.renderPath;
    }
  }

  result = pane.Close();
  window.ShowPane(false);
  HIDrainMainEventQueue();
  if (result != noErr) err << "pdehost: Close, hiding the pane, returned " << NamedStatus(result) << "\n";
  // A cancelled dialog, or a script that went wrong, commits nothing.
  if (status != kRunOK) return status;
  result = pane.Sync(session.Session(), false);
  HIDrainMainEventQueue();
  tickets.Note();
  if (result != noErr) {
    err << "pdehost: Sync(false), committing the pane's choices, failed: " << NamedStatus(result) << "\n";
    status = kRunPaneFailed;
  } else if (options.committed) {
    options.committed(window.Window());
  }
  return status;
}

}  // namespace

std::string PaneLine(const PaneIdentity& identity, const PMPDEAPIVersion& version) {
  return "Pane: " + PrintableLine(identity.title) + " (" + PrintableLine(identity.userOptionKind) + "), creator " +
         FourCharText(identity.creator) + ", interface " + std::to_string(version.buildVersionMajor) + "." +
         std::to_string(version.buildVersionMinor) + ", at most " + std::to_string(identity.maxWidth) + " x " +
         std::to_string(identity.maxHeight);
}

int RunPrintDialog(const RunOptions& options, const UserScript& script, std::ostream& out, std::ostream& err) {
  if (!IsFile(options.ppdPath)) {
    if (IsFolder(options.ppdPath)) {
      err << "pdehost: " << options.ppdPath << " is a folder, not a PPD file\n";
    } else {
      err << "pdehost: no PPD file at " << options.ppdPath << "\n";
    }
    return kRunBadPPD;
  }
  std::string error;
  if (!options.serverDescription.empty() && !AttachPrintServer(options.serverDescription, &error)) {
    err << "pdehost: " << error << "\n";
    return kRunBadServer;
  }

  HostSession session;
  const std::string deviceURI = options.deviceURI.empty() ? "lpd://localhost/print" : options.deviceURI;
  if (!session.Create(options.printerName, deviceURI, options.ppdPath, &error)) {
    err << "pdehost: " << error << "\n";
    return kRunPaneFailed;
  }
  if (!options.settingsPath.empty() && !session.LoadSettings(options.settingsPath, &error)) {
    err << "pdehost: " << error << "\n";
    return kRunBadSettings;
  }
  // This run's orientation wins over the page format kept from an earlier run.
  if (!session.SetOrientation(options.orientation, &error)) {
    err << "pdehost: " << error << "\n";
    return kRunPaneFailed;
  }

  // Every home on the platform has its Preferences folder, where panes keep what the user told them.
  if (!EnsurePreferencesFolder(&error)) err << "pdehost: " << error << "\n";

  PaneExtension pane;
  if (!pane.Load(options.bundlePath, &error)) {
    err << "pdehost: " << error << "\n";
    return kRunBadBundle;
  }
  // What the parse makes of the PPD comes first, so a damaged one never passes unnoticed.
  const PPDCheck ppd = CheckPPD(options.ppdPath, pane.Bundle());
  if (!ppd.isPPD) {
    err << "pdehost: " << options.ppdPath << " is not a PPD file: " << ppd.notPPD << "\n";
  } else {
    PrintPPDErrors(ppd, out);
  }

  ScriptedUser::ClearDialogHistory();
  // The first of the dialog's opening calls that fails ends the run.
  const char* failed = "Retain";
  OSStatus result = pane.Retain();
  PMPDEAPIVersion version = {0, 0, 0, 0};
  if (result == noErr) {
    failed = "GetAPIVersion";
    result = pane.GetAPIVersion(&version);
  }
  PaneIdentity identity;
  if (result == noErr) {
    failed = "Prologue";
    result = pane.Prologue(&identity);
  }
  if (result != noErr) {
    err << "pdehost: the pane refused to start: " << failed << " returned " << NamedStatus(result) << "\n";
    return kRunPaneFailed;
  }
  out << PaneLine(identity, version) << "\n";

  int status = kRunOK;
  std::vector<std::string> texts;
  std::string picture;
  TicketFiles tickets(session, "NUV.PSData." + pane.BundleIdentifier());
  {
    DialogWindow window;
    if (!window.Create(identity.maxWidth, identity.maxHeight, identity.title, &error)) {
      err << "pdehost: " << error << "\n";
      return kRunPaneFailed;
    }
    PMPDEFlags flags = 0;
    // Threads the pane starts from here on are its background work, which "settle" waits for.
    const int baselineThreads = ProcessThreadCount();
    result = pane.Initialize(window.UserPane(), session.Session(), &flags);
    HIDrainMainEventQueue();
    if (result == kPDENotServed) {
      err << "pdehost: " << DeclineReason(result, options.bundlePath, options.ppdPath) << "\n";
      status = kRunBadPPD;
    } else {
      if (result != noErr) err << "pdehost: Initialize, building the pane, returned " << NamedStatus(result) << "\n";
      // The pane may have grown beyond its user pane (an address panel below it, say).
      window.FitToPane();
      status = DrivePane(pane, window, session, options, script, tickets, baselineThreads, &texts, &picture, err);
    }

    if (status == kRunOK) {
      CFRef<CFArrayRef> titles, values;
      result = pane.GetSummaryText(titles.OutPtr(), values.OutPtr());
      if (result != noErr) {
        err << "pdehost: GetSummaryText, asking for the summary, returned " << NamedStatus(result) << "\n";
      }
      PrintSummary(titles.get(), values.get(), out);
      PrintTexts(texts, out);
    }
    pane.Terminate(status == kRunOK ? OSStatus(noErr) : OSStatus(kPDEUserCancelled));
    pane.ReleaseInterface();
    HIDrainMainEventQueue();
  }

  // A cancelled dialog keeps what the user had saved and prints nothing: the settings file stays as it
  // was, and the tickets of the script's syncs, which nothing refers to now, go.
  if (status == kRunCancelled || status == kRunBadScript) {
    tickets.Consume();
    if (status == kRunCancelled) {
      out << "cancelled\n";
      PrintDialogs(out);
    }
    PrintWritten(picture, "", "", false, out);
    return status;
  }

  // Otherwise the settings are kept whatever happened: a pane that was refused its printer may have
  // cleaned them. Without a file of the user's they are read back from a scratch file, made only then.
  std::unique_ptr<ScratchFile> scratch;
  if (options.settingsPath.empty()) scratch.reset(new ScratchFile());
  const std::string settingsPath = scratch ? scratch->Path() : options.settingsPath;
  // A failed run reports no ticket, but one it wrote that --keep-ticket keeps is among the files left.
  const std::string keptTicket = options.keepTicket && tickets.Wrote(tickets.Current()) ? tickets.Current() : "";
  if (scratch && settingsPath.empty()) error = "the print settings cannot be read back: " + scratch->Problem();
  if (settingsPath.empty() || !session.SaveSettings(settingsPath, &error)) {
    err << "pdehost: " << error << "\n";
    if (!options.keepTicket) tickets.Consume();
    PrintWritten(picture, "", keptTicket, true, out);
    return status == kRunOK ? kRunBadSettings : status;
  }
  if (status != kRunOK) {
    if (!options.keepTicket) tickets.Consume();
    PrintWritten(picture, options.settingsPath, keptTicket, true, out);
    return status;
  }

  std::vector<SettingsItem> items;
  out << "Print settings:\n";
  if (HostSession::ItemsWrittenBy(settingsPath, pane.BundleIdentifier(), &items, &error)) {
    if (items.empty()) out << "  (none)\n";
    for (const SettingsItem& item : items)
      out << "  " << PrintableLine(item.key) << " = " << PrintableLine(item.value) << "\n";
  } else {
    err << "pdehost: " << error << "\n";
  }
  const std::string ticket = tickets.Current();
  const bool ticketWritten = tickets.Wrote(ticket);
  PrintJobTicket(ticket, out, err);
  // Read and reported: the ticket is consumed as the print filter would.
  if (!options.keepTicket) tickets.Consume();
  PrintDialogs(out);
  PrintWritten(picture, options.settingsPath, ticketWritten ? ticket : "", options.keepTicket, out);
  return status;
}

}  // namespace pdehost
