// ImageShiftPDE: the image shift pane's data object, view and commit order on the toolkit's pane life cycle.
#include "ImageShiftPDE.h"

#include <new>

#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"

namespace {

// Connects the pane life cycle to the image shift data and view. MakeData builds the data from the
// document, RestoreSettings lays the saved items over it, and MakeView gives the view a pointer to
// the same object. Open refreshes the view from that data, and CommitChanges writes the data out.
constexpr UInt32 kPaneWidth = 525;
constexpr UInt32 kPaneHeight = 200;

}  // namespace

ImageShiftPDE::ImageShiftPDE() : PDEPane(kPaneWidth, kPaneHeight, ResourceMap::kUnused) {}

bool ImageShiftPDE::CurrentOrientationPortrait(PMPrintSession session) {
  // Stays 0 when a read fails, which matches neither portrait value, so the result is then false.
  SInt32 orientation = 0;
  PMTicketRef pageFormat = nullptr;
  if (MyGetTicket(session, kPDE_PMPageFormatRef, &pageFormat) == noErr && pageFormat != nullptr) {
    CFNumberRef number = nullptr;
    if (PMTicketGetCFNumber(pageFormat, kPMTopLevel, kPMTopLevel, kPMOrientationKey, &number) == noErr &&
        number != nullptr) {
      CFNumberGetValue(number, kCFNumberSInt32Type, &orientation);
    }
  }
  return orientation == kPMPortrait || orientation == kPMReversePortrait;
}

bool ImageShiftPDE::MakeData(PMPrintSession, NUVJobTicket&) {
  std::unique_ptr<ImageShiftData> data(new (std::nothrow) ImageShiftData(*Document()));
  // Unusable data is freed on return and never becomes the pane's data.
  if (!data || !data->Usable()) return false;
  SetData(std::move(data));
  return true;
}

OSStatus ImageShiftPDE::RestoreSettings(PrintSettingsTicket& printSettings) {
  return PaneData()->RestoreNonPSSettings(&printSettings);
}

UI_Panel* ImageShiftPDE::MakeView() {
  return new (std::nothrow) UI_Panel(Nib(), ParentUserPane(), PaneData(), BundleRef());
}

OSStatus ImageShiftPDE::CommitChanges(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings,
                                      CFStringRef clientID) {
  OSStatus status = PaneData()->OutPostscriptData(jobTicket);
  // Settings are saved only after the job ticket succeeded, so a document without a qualifying
  // group stores nothing.
  if (status == noErr) status = PaneData()->SaveNonPSSettings(&printSettings, clientID);
  return status;
}

OSStatus ImageShiftPDE::Open() {
  mPortrait = CurrentOrientationPortrait(Session());
  // The pane may have no view; opening continues without one.
  if (UI_Panel* view = PaneView()) {
    view->SetIconsSEFOrLEF(mPortrait);
    view->ResetUIFromCurrentData();
  }
  return PDEPane::Open();
}
