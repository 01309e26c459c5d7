// BookletMakerPDE: the booklet maker pane object: its PPD document, data object and view through the
// print dialog's life cycle.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include "PDEPaneObject.h"

class BookletMakerData;
class NUVJobTicket;
class NUVPPD;
class UI_Panel_Base;

class BookletMakerPDE : public PDEPaneObject {
 public:
  // The pane's largest size in points.
  static constexpr UInt32 kPaneWidth = 500;
  static constexpr UInt32 kPaneHeight = 100;

  // Opens the bundle's resource map and NIB; valid when both are in hand.
  BookletMakerPDE();
  ~BookletMakerPDE() override;

  BookletMakerPDE(BookletMakerPDE const&) = delete;
  BookletMakerPDE& operator=(BookletMakerPDE const&) = delete;

  // Bundle, resource map and NIB are in hand.
  bool Valid() const override { return mValid; }
  // 500 x 100.
  void PaneSize(UInt32& width, UInt32& height) const override;
  // The localized pane title (owned by the pane).
  CFStringRef GetTitle() const override { return mTitle; }
  // Builds document, data object and view for a printer this bundle serves; 1 otherwise.
  OSStatus Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) override;
  // Rebuilds the document and data object (reinitialize) or writes the pane's PostScript and units.
  OSStatus Sync(PMPrintSession session, bool reinitialize) override;
  // One summary line per bound option.
  OSStatus GetSummaryText(CFArrayRef* titles, CFArrayRef* values) override;
  // Show and hide the view; 0.
  OSStatus Open() override;
  OSStatus Close() override;

  // The document from the print settings blob, or else parsed from the printer's PPD file; false without one.
  bool SetupPPD(NUVJobTicket& jobTicket, bool& restored);
  // A ticket of the session by its data name; -30889 when the data is no ticket number.
  OSStatus MyGetTicket(PMPrintSession session, CFStringRef key, PMTicketRef* ticket);

  // The last Initialize succeeded; the last error; the data object and view (or null).
  bool isInitialized() const { return mInitialized; }
  OSStatus lastError() const { return mLastError; }
  BookletMakerData* data() const { return mData; }
  UI_Panel_Base* view() const { return mView; }

 private:
  // Initialize's steps after the resource map is current; true on success with the restore status.
  bool InitializeFor(PMPrintSession session, OSStatus& status);
  // Lets the view go of the data object, then deletes the data object and the document.
  void DiscardDocument();

  PMPrintSession mSession = nullptr;
  PMPDERef mExtensionRef = nullptr;
  SInt16 mResourceMap = -1;
  ControlRef mParentUserPane = nullptr;
  CFBundleRef mBundle = nullptr;
  IBNibRef mNib = nullptr;
  bool mValid = false;
  bool mInitialized = false;
  OSStatus mLastError = noErr;
  UI_Panel_Base* mView = nullptr;
  CFStringRef mTitle = nullptr;
  BookletMakerData* mData = nullptr;
  NUVPPD* mDocument = nullptr;
};
