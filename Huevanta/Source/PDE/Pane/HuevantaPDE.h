// HuevantaPDE: the color pane object that the print dialog drives through the plug-in glue.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include <memory>

#include "CFRef.h"
#include "PDEPaneObject.h"

class HuevantaData;
class NUVJobTicket;
class NUVPPD;
class UI_Panel;

class HuevantaPDE : public PDEPaneObject {
 public:
  // Finds the bundle, opens its resource map and its "Huevanta" NIB, and reads the localized title.
  HuevantaPDE();
  // Stops a running fetch, then lets the view, the data object and the document go, in that order.
  ~HuevantaPDE() override;

  HuevantaPDE(HuevantaPDE const&) = delete;
  HuevantaPDE& operator=(HuevantaPDE const&) = delete;

  // True when bundle, resource map, NIB and title are in hand.
  bool Valid() const override { return mValid; }
  // 525 x 200.
  void PaneSize(UInt32& width, UInt32& height) const override;
  // The localized "PDE Panel Title" (not a copy).
  CFStringRef GetTitle() const override { return mTitle.get(); }
  // Builds document, data object and view; 1 when the printer is not served or anything is missing.
  OSStatus Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) override;
  // Rebuilds from the session (reinitialize) or writes the print mode and the job ticket.
  OSStatus Sync(PMPrintSession session, bool reinitialize) override;
  // New arrays of the data object's summary lines; none without data.
  OSStatus GetSummaryText(CFArrayRef* titles, CFArrayRef* values) override;
  // Shows the view.
  OSStatus Open() override;
  // Hides the view.
  OSStatus Close() override;

  // The document from the print settings blob (restored true), else parsed anew; false without bundle identifier.
  bool SetupPPD(NUVJobTicket& ticket, bool& restored);

  // The data object, the view and the document, or null (what tests look at).
  HuevantaData* Data() const { return mData.get(); }
  UI_Panel* View() const { return mView.get(); }
  NUVPPD* Document() const { return mDocument.get(); }
  SInt16 ResourceMap() const { return mResourceMap; }

 private:
  // Stops a running fetch and waits for it, lets the view go of the data, then deletes data and document.
  void DiscardDocument(OSStatus reason);
  // Initialize's steps after the session checks; false on any failure.
  bool InitializeFor(PMPrintSession session);

  PMPrintSession mSession = nullptr;
  PMPDERef mExtensionRef = nullptr;
  SInt16 mResourceMap = -1;
  ControlRef mParentUserPane = nullptr;
  CFBundleRef mBundle = nullptr;
  IBNibRef mNib = nullptr;
  std::unique_ptr<UI_Panel> mView;
  CFRef<CFStringRef> mTitle;
  std::unique_ptr<HuevantaData> mData;
  std::unique_ptr<NUVPPD> mDocument;
  bool mValid = false;
  bool mInitialized = false;
  OSStatus mLastError = noErr;
  // Why the document was last discarded; what a commit without a document reports.
  OSStatus mDiscardStatus = noErr;
};
