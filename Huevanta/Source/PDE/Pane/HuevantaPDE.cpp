// HuevantaPDE: the color pane's data object, view and commit order on the toolkit's pane life cycle.
#include "HuevantaPDE.h"

#include <memory>
#include <new>

#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "PDEStatus.h"

namespace {

constexpr UInt32 kPaneWidth = 525;
constexpr UInt32 kPaneHeight = 200;

}  // namespace

HuevantaPDE::HuevantaPDE() : PDEPane(kPaneWidth, kPaneHeight, ResourceMap::kOpen) {}

HuevantaPDE::~HuevantaPDE() {
  // The worker reads the document and posts to the view's handler: it ends before either goes.
  if (HuevantaData* data = PaneData()) data->WaitForExpertColorFeatures(true);
}

bool HuevantaPDE::MakeData(PMPrintSession session, NUVJobTicket& jobTicket) {
  std::unique_ptr<HuevantaData> data(new (std::nothrow) HuevantaData(session, Document(), jobTicket, false, nullptr));
  if (!data || !data->Valid()) {
    SetLastError(kPDEBuildFailed);
    return false;
  }
  SetData(std::move(data));
  return true;
}

UI_Panel* HuevantaPDE::MakeView() {
  std::unique_ptr<UI_Panel> view(new (std::nothrow) UI_Panel(Nib(), ParentUserPane(), PaneData()));
  if (!view || !view->isValid()) return nullptr;
  return view.release();
}

void HuevantaPDE::ReleaseData() {
  if (HuevantaData* data = PaneData()) data->WaitForExpertColorFeatures(true);
  PDEPane::ReleaseData();
}

OSStatus HuevantaPDE::CommitChanges(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings, CFStringRef clientID) {
  PaneData()->SaveSettingsToJobTicket(&printSettings, clientID);
  PaneData()->OutPostscriptData(jobTicket);
  return noErr;
}
