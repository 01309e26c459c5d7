// BookletMakerPDE: the booklet maker pane object: its data object, view and commit order on the toolkit's
// pane life cycle.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include "BookletMakerData.h"
#include "BookletPanelBase.h"
#include "PDEPane.h"

class BookletMakerPDE : public PDEPane<BookletMakerData, UI_Panel_Base> {
 public:
  // The pane's largest size in points.
  static constexpr UInt32 kPaneWidth = 500;
  static constexpr UInt32 kPaneHeight = 100;

  // Opens the bundle's resource map and NIB; valid when both are in hand.
  BookletMakerPDE();

  // A ticket of the session by its data name; -30889 when the data is no ticket number.
  OSStatus MyGetTicket(PMPrintSession session, CFStringRef key, PMTicketRef* ticket);

  // The data object and view (or null).
  BookletMakerData* data() const { return PaneData(); }
  UI_Panel_Base* view() const { return PaneView(); }

 protected:
  bool MakeData(PMPrintSession session, NUVJobTicket& jobTicket) override;
  // The units (".UnitsKey") into the data object.
  OSStatus RestoreSettings(PrintSettingsTicket& printSettings) override;
  UI_Panel_Base* MakeView() override;
  // The job ticket entries first, then the units item.
  OSStatus CommitChanges(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings, CFStringRef clientID) override;
};
