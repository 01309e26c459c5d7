// A print session for a test printer, released when it goes.
#pragma once

#include <PrintCore/PrintCore.h>

#include <string>

// A print session for a printer (by default "Test Printer") with the PPD at `ppdPath` (none when empty),
// released at scope exit.
class TestSession {
 public:
  explicit TestSession(std::string const& ppdPath = "", char const* printerName = "Test Printer");
  ~TestSession();
  TestSession(TestSession const&) = delete;
  TestSession& operator=(TestSession const&) = delete;

  // The session; null when it could not be made.
  PMPrintSession get() const { return mSession; }

 private:
  PMPrintSession mSession = nullptr;
};
