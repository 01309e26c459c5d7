// ProjectPDE: the printer info pane object that the print dialog drives through the plug-in glue.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include <memory>

#include "CFRef.h"
#include "PDEPaneObject.h"

class NUVPPD;
class PDEData;
class UI_Panel;

class ProjectPDE : public PDEPaneObject {
 public:
  // Finds the bundle, opens its resource map and its "PDEProject" NIB, and reads the localized title.
  ProjectPDE();
  ~ProjectPDE() override;
  ProjectPDE(ProjectPDE const&) = delete;
  ProjectPDE& operator=(ProjectPDE const&) = delete;

  // True when the bundle, its resource map and its NIB were found.
  bool Valid() const override { return mValid; }
  // 525 x 200.
  void PaneSize(UInt32& width, UInt32& height) const override;
  // The localized "PDE Panel Title" (not a copy).
  CFStringRef GetTitle() const override { return mTitle.get(); }
  // Builds document, data and view panel; 1 when the printer is not served or anything is missing.
  OSStatus Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) override;
  // Rebuilds from the session (reinitialize), or stores the PPD settings blob; nothing of its own is written.
  OSStatus Sync(PMPrintSession session, bool reinitialize) override;
  // New arrays of the toner and tray lines; none without data or status.
  OSStatus GetSummaryText(CFArrayRef* titles, CFArrayRef* values) override;
  // Moves a dialog window that is not a sheet upward, then shows the view panel.
  OSStatus Open() override;
  // Hides the view panel.
  OSStatus Close() override;

  // Parses the current printer's PPD anew (this pane never restores it from the print settings).
  bool SetupPPD(bool& restored);
  // Moves the window's content top up in steps of 4 from one above it, while above 60.
  static void MoveWindowUp(WindowRef window);

  // The data object, the view panel and the document, or null (what tests look at).
  PDEData* Data() const { return mData.get(); }
  UI_Panel* View() const { return mView.get(); }
  NUVPPD* Document() const { return mDocument.get(); }

 private:
  // Builds the data object and the view panel on the document; false when either cannot be made.
  bool BuildDataAndView();

  std::unique_ptr<NUVPPD> mDocument;
  PMPrintSession mSession = nullptr;
  ControlRef mParentUserPane = nullptr;
  PMPDERef mExtensionRef = nullptr;
  CFBundleRefNum mResourceMap = -1;
  CFBundleRef mBundle = nullptr;
  IBNibRef mNib = nullptr;
  OSStatus mNibStatus = noErr;
  bool mValid = false;
  bool mInitialized = false;
  std::unique_ptr<UI_Panel> mView;
  CFRef<CFStringRef> mTitle;
  std::unique_ptr<PDEData> mData;
};
