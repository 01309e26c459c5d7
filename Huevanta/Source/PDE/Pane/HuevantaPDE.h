// HuevantaPDE: the color pane object that the print dialog drives through the plug-in glue.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include "HuevantaData.h"
#include "PDEPane.h"
#include "UI_Panel.h"

class HuevantaPDE : public PDEPane<HuevantaData, UI_Panel> {
 public:
  // Finds the bundle, opens its resource map and its "Huevanta" NIB, and reads the localized title; 525 x 200.
  HuevantaPDE();
  // A running fetch is stopped and waited for before the view and the data object go.
  ~HuevantaPDE() override;

  // The data object, the view and the document, or null (what tests look at).
  HuevantaData* Data() const { return PaneData(); }
  UI_Panel* View() const { return PaneView(); }

 protected:
  // A new data object over the document, given the session and the job ticket: it restores the
  // print mode and starts the first fetch (its destructor waits for the fetch, so it goes before the
  // document). None that is valid: the last error is -108.
  bool MakeData(PMPrintSession session, NUVJobTicket& jobTicket) override;
  // A rebuilt data object that no view shows is not kept: it would fetch and commit for nothing, so
  // the rebuild fails (-108) and the document is discarded.
  bool RebuildNeedsView() const override { return true; }
  // A new view built from the NIB, or null when it cannot be built.
  UI_Panel* MakeView() override;
  // Stops a running fetch and waits for it; then the view lets go of the data object and it goes.
  void ReleaseData() override;
  // The print mode's print-settings item first, then the job ticket entries; neither stops the commit.
  OSStatus CommitChanges(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings, CFStringRef clientID) override;
};
