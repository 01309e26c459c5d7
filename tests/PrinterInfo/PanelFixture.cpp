// PanelFixture: a printer info panel on a dialog window for "Test Printer", in a private HOME.
#include "PanelFixture.h"

#include <Carbon/ScriptedUser.h>

#include "PDEIdentity.h"
#include "PPDLocation.h"

void PanelFixture::SetUp() {
  HIResetToolbox();
  // Made after the reset, which disposes of every window.
  window_ = std::make_unique<PaneWindow>();
  PrinterInfoBundle();
  UseTestServers();
}

void PanelFixture::TearDown() {
  // The reverse of the order in MakePanel: the panel was given a raw pointer to the data, and the
  // data one to the document.
  panel_.reset();
  data_.reset();
  document_.reset();
  // Still null when a test never called MakePanel, such as one that only runs a worker.
  if (nib_ != nullptr) DisposeNibReference(nib_);
  window_.reset();
  HIResetToolbox();
}

UI_Panel& PanelFixture::MakePanel(char const* ppd) {
  session_ = std::make_unique<TestSession>(Fixture(ppd));
  nib_ = PrinterInfoNib();
  document_.reset(SetupPPD(session_->get(), GetBundleID()));
  data_ = std::make_unique<PDEData>(session_->get(), document_.get());
  panel_ = std::make_unique<UI_Panel>(nib_, window_->userPane(), data_.get());
  return *panel_;
}

std::vector<std::pair<std::string, std::string>> PanelFixture::SummaryLines() const {
  std::vector<std::pair<std::string, std::string>> lines;
  bool more = true;
  // A false return ends the list and `more` is not consulted: with four lines, the fifth call
  // breaks out. The cap of 20 keeps a test from hanging if false never comes.
  for (int guard = 0; guard < 20; ++guard) {
    auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
    auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
    if (!data_->GetSummaryLine(title.get(), value.get(), more)) break;
    lines.emplace_back(Text(title.get()), Text(value.get()));
  }
  return lines;
}
