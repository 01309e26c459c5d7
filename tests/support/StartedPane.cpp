// A pane bundle started as the print dialog starts it.
#include "StartedPane.h"

// Runs the start-up steps as one chain, each only if those before it succeeded, so step names the
// first failure. Prologue fills identity, which gives the window its size and title, and
// Initialize then needs that window's user pane and the session.
StartedPane::StartedPane(PaneBundle const& pane, std::string const& ppdPath) {
  std::string error;
  pdehost::PaneIdentity identity;
  OSStatus status = noErr;
  char const* step = nullptr;
  if (!mSession.Create("Test Printer", "lpd://localhost/print", ppdPath, &error)) {
    step = "the session";
  } else if (!mPane.Load(BundlePath(pane), &error)) {
    step = "loading the bundle";
  } else if ((status = mPane.Retain()) != noErr) {
    step = "Retain";
  } else if ((status = mPane.Prologue(&identity)) != noErr) {
    step = "Prologue";
  } else if (!mDialog.Create(identity.maxWidth, identity.maxHeight, identity.title, &error)) {
    step = "the dialog window";
  } else if ((status = mPane.Initialize(mDialog.UserPane(), mSession.Session(), &mFlags)) != noErr) {
    step = "Initialize";
  }
  // Steps that fill error report its text; the others report their status, as in "Retain returned
  // -50".
  if (step != nullptr)
    mFailure = std::string(step) + (error.empty() ? " returned " + std::to_string(status) : ": " + error);
}

::testing::AssertionResult StartedPane::Started() const {
  if (mFailure.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the pane did not start: " << mFailure;
}
