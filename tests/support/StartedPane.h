// A pane bundle started as the print dialog starts it for a printer, for suites that link the host library.
#pragma once

#include <PrintCore/PrintCore.h>
#include <gtest/gtest.h>

#include <string>

#include "DialogWindow.h"
#include "HostSession.h"
#include "PaneBundles.h"
#include "PaneExtension.h"

// The printer's session, then the pane's Retain, Prologue and Initialize in a dialog window made to the size
// Prologue asks for. The pane is terminated and released before its window and session go.
class StartedPane {
 public:
  StartedPane(PaneBundle const& pane, std::string const& ppdPath);
  StartedPane(StartedPane const&) = delete;
  StartedPane& operator=(StartedPane const&) = delete;

  // Success when every step worked, else the step that failed and why.
  ::testing::AssertionResult Started() const;
  // The flags Initialize gave back (it is handed 1).
  PMPDEFlags Flags() const { return mFlags; }
  PMPrintSession Session() const { return mSession.Session(); }
  pdehost::HostSession const& HostSession() const { return mSession; }
  pdehost::PaneExtension& Pane() { return mPane; }
  pdehost::DialogWindow& Dialog() { return mDialog; }

 private:
  pdehost::HostSession mSession;
  pdehost::DialogWindow mDialog;
  pdehost::PaneExtension mPane;
  std::string mFailure;
  PMPDEFlags mFlags = 1;
};
