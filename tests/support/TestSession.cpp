// A print session for a test printer, released when it goes.
#include "TestSession.h"

#include "CFText.h"

TestSession::TestSession(std::string const& ppdPath, char const* printerName) {
  CFRef<CFStringRef> const ppd = ppdPath.empty() ? CFRef<CFStringRef>() : Str(ppdPath);
  PMCreateSessionWithPrinter(Str(printerName).get(), CFSTR("lpd://printer.example/queue"), ppd.get(), &mSession);
}

TestSession::~TestSession() {
  if (mSession != nullptr) PMRelease(mSession);
}
