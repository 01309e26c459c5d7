// ImageShiftPDE: the image shift pane object that the print dialog drives through the plug-in glue.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include "ImageShiftData.h"
#include "ImageShiftPanel.h"
#include "PDEPane.h"

class ImageShiftPDE : public PDEPane<ImageShiftData, UI_Panel> {
 public:
  // Finds the bundle, opens its "ImageShift" NIB and reads the localized title; 525 x 200.
  ImageShiftPDE();

  // Reads the page orientation, then shows the view with the pictures of that orientation.
  OSStatus Open() override;

  // True when the session's page format is portrait or reverse portrait.
  static bool CurrentOrientationPortrait(PMPrintSession session);

  // The data object, the view and the document, or null (what tests look at).
  ImageShiftData* Data() const { return PaneData(); }
  UI_Panel* View() const { return PaneView(); }
  // The orientation Open read last.
  bool Portrait() const { return mPortrait; }

 protected:
  bool MakeData(PMPrintSession session, NUVJobTicket& jobTicket) override;
  // Its seven print-settings items into the data object.
  OSStatus RestoreSettings(PrintSettingsTicket& printSettings) override;
  // A new view from the NIB, or null; a rebuild without a view still succeeds.
  UI_Panel* MakeView() override;
  // The job ticket entries first, then the seven print-settings items.
  OSStatus CommitChanges(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings, CFStringRef clientID) override;

 private:
  bool mPortrait = true;
};
