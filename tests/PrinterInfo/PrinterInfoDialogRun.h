// Whole print dialog runs of the printer info bundle against the test servers, in a private HOME.
#pragma once

#include <string>

#include "DialogRunTest.h"
#include "PaneBundles.h"
#include "PrinterInfoTestSupport.h"

class PrinterInfoDialogRunTest : public DialogRunTest {
 protected:
  PrinterInfoDialogRunTest() : DialogRunTest(BundlePath(kPrinterInfoPane), Fixture("served.ppd")) {}
  void SetUp() override {
    DialogRunTest::SetUp();
    PrinterInfoBundle();
    UseTestServers();
    options_.serverDescription = Fixture("servers.plist");
  }

  // Runs the script; *out gets the report followed by the problems.
  int Run(std::string const& scriptText, std::string* out) {
    std::string err;
    int const status = DialogRunTest::Run(scriptText, out, &err);
    *out += err;
    return status;
  }

  // The address list the pane reads and writes is never the user's own.
  TempHome home_;
};
