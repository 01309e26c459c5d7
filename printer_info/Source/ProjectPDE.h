// ProjectPDE: the printer info pane object that the print dialog drives through the plug-in glue.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include "PDEData.h"
#include "PDEPane.h"
#include "PrinterInfoPanel.h"

class ProjectPDE : public PDEPane<PDEData, UI_Panel> {
 public:
  // Finds the bundle, opens its resource map and its "PDEProject" NIB, reads the localized title; 525 x 200.
  ProjectPDE();

  // Moves a dialog window that is not a sheet upward, then shows the view panel.
  OSStatus Open() override;

  // Moves the window's content top up in steps of 4 from one above it, while above 60.
  static void MoveWindowUp(WindowRef window);

  // The data object and the view panel, or null (what tests look at).
  PDEData* Data() const { return PaneData(); }
  UI_Panel* View() const { return PaneView(); }

 protected:
  bool MakeData(PMPrintSession session, NUVJobTicket& jobTicket) override;
  UI_Panel* MakeView() override;
  // Nothing of its own: no PostScript and no print-settings items, so a commit saves only the
  // document's blob and an empty job ticket.
  OSStatus CommitChanges(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings, CFStringRef clientID) override;
  // The pane only shows the server's state: without a document there is nothing to commit (0).
  OSStatus StatusWithoutDocument(OSStatus ticketLookupStatus, OSStatus discardReason) const override;
  // Always parsed anew: the server-facing pane keeps nothing of the document between dialogs.
  bool RestoresSavedDocument() const override { return false; }
  // A new view panel for each rebuilt data object, the earlier one gone first; a view that cannot be
  // made fails the rebuild (-108).
  bool BindView(bool mayCreate) override;
  // It writes no job ticket entry, so a printer it does not serve leaves the print settings alone.
  bool OwnsJobTicketEntry() const override { return false; }
};
