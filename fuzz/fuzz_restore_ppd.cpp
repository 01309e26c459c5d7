// libFuzzer target: a print settings file read into a session, then each pane's document
// rebuilt from its settings blob against several PPDs (RestorePPD), asked for its PostScript,
// restored and saved again.
#include <CoreFoundation/CoreFoundation.h>
#include <PrintCore/PrintCore.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzDocument.h"
#include "FuzzFile.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "Settings.h"

namespace {

void Exercise(NUVPPD& document) {
  if (PPDXControls* controls = document.GetControls()) {
    CNTL_TYPE type;
    for (PPDXControl* c = controls->First(type); c; c = controls->Next(type)) {
      fuzzsupport::PostScriptOf(*c);
      CFStringRef value = c->GetCurrentControlValueString();
      if (value != nullptr) CFRelease(value);
    }
  }
  Settings store;
  // Restores only from a store that was saved successfully; the result of the restore is not
  // checked.
  if (document.Save(store)) document.Restore(store);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  static fuzzsupport::ScratchPath const input(".settings");
  static CFURLRef const inputURL = fuzzsupport::CreateURL(input.Path(), false);
  static std::string const fixtures = NUV_FIXTURES_DIR;
  // Every input is tried against all three PPDs under both pane keys, which makes up to six
  // RestorePPD calls.
  static std::vector<std::string> const ppds = {fixtures + "/ppd/vendor_full.ppd", fixtures + "/host/served.ppd",
                                                fixtures + "/servers/huevanta.ppd"};
  static CFArrayRef const names = fuzzsupport::CreateStringArray({"NUVTEST.PPD", "TESTPANE.PPD", "HVTEST.PPD"});
  if (!input.Write(data, size)) return 0;

  PMPrintSession session = nullptr;
  // Returning here needs no clean-up, as no session was made; from this point on every path
  // reaches the PMRelease at the end.
  if (PMCreateSession(&session) != noErr) return 0;
  if (PMSessionReadTicketsFromFile(session, inputURL) == noErr) {
    // The ticket keeps to the view and the view to the session, so the order matters: leaving this
    // block destroys the ticket, then the view, and only afterwards is the session released.
    PrintSettingsTicket view(session);
    NUVJobTicket ticket(&view, CFSTR("NUV.PSData.com.nuv.fuzz"));
    NUVPPD::Options(kDisplayAll);
    for (std::string const& ppd : ppds) {
      CFURLRef url = fuzzsupport::CreateURL(ppd, false);
      for (CFStringRef key : {CFSTR("com.nuv.fuzz"), CFSTR("com.nuv.imageshift")}) {
        // A null result means nothing was restored for this key and PPD, and the loop goes on to
        // the next pair. A document that is returned is released here, before the URL it was built
        // with.
        if (NUVPPD* document = ticket.RestorePPD(key, url, names)) {
          Exercise(*document);
          document->Release();
        }
      }
      CFRelease(url);
    }
  }
  PMRelease(session);
  return 0;
}
