// BookletMakerPDE: the booklet maker pane's data object, view and commit order.
#include "BookletMakerPDE.h"

#include <new>

#include "BookletPanel.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"

// Makes the pane's data object from the document, restores and saves its units through the print
// settings ticket, and builds the view on that same object. MakeData has to succeed before
// settings are restored or changes committed, because those steps use PaneData() without a null
// check.
BookletMakerPDE::BookletMakerPDE() : PDEPane(kPaneWidth, kPaneHeight, ResourceMap::kOpen) {}

OSStatus BookletMakerPDE::MyGetTicket(PMPrintSession session, CFStringRef key, PMTicketRef* ticket) {
  return ::MyGetTicket(session, key, ticket);
}

bool BookletMakerPDE::MakeData(PMPrintSession, NUVJobTicket&) {
  std::unique_ptr<BookletMakerData> data(new (std::nothrow) BookletMakerData(*Document()));
  if (!data || !data->isValid()) return false;
  SetData(std::move(data));
  return true;
}

OSStatus BookletMakerPDE::RestoreSettings(PrintSettingsTicket& printSettings) {
  return PaneData()->RestoreNonPSSettings(&printSettings);
}

UI_Panel_Base* BookletMakerPDE::MakeView() {
  return new (std::nothrow) UI_Panel(Nib(), ParentUserPane(), PaneData(), BundleRef());
}

// When writing the job ticket entries fails, that status is returned at once and the units are not
// saved.
OSStatus BookletMakerPDE::CommitChanges(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings,
                                        CFStringRef clientID) {
  OSStatus status = PaneData()->OutPostscriptData(jobTicket);
  if (status == noErr) status = PaneData()->SaveNonPSSettings(&printSettings, clientID);
  return status;
}
