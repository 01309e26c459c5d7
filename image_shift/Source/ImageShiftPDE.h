// ImageShiftPDE: the image shift pane object that the print dialog drives through the plug-in glue.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include <memory>

#include "CFRef.h"
#include "PDEPaneObject.h"

class ImageShiftData;
class NUVJobTicket;
class NUVPPD;
class UI_Panel;

class ImageShiftPDE : public PDEPaneObject {
 public:
  // Finds the bundle, opens its "ImageShift" NIB and reads the localized title.
  ImageShiftPDE();
  ~ImageShiftPDE() override;

  ImageShiftPDE(ImageShiftPDE const&) = delete;
  ImageShiftPDE& operator=(ImageShiftPDE const&) = delete;

  // True when the bundle and its NIB were found.
  bool Valid() const override { return mValid; }
  // 525 x 200.
  void PaneSize(UInt32& width, UInt32& height) const override;
  // The localized "PDE Panel Title" (not a copy).
  CFStringRef GetTitle() const override { return mTitle.get(); }
  // Builds document, data and view; 1 when the printer is not served or anything is missing.
  OSStatus Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) override;
  // Rebuilds from the session (reinitialize) or writes the job ticket and the pane's print settings.
  OSStatus Sync(PMPrintSession session, bool reinitialize) override;
  // New arrays of the data's summary lines; none without data.
  OSStatus GetSummaryText(CFArrayRef* titles, CFArrayRef* values) override;
  // Reads the page orientation and shows the view.
  OSStatus Open() override;
  // Hides the view.
  OSStatus Close() override;

  // The document from the print settings blob (restored true), else parsed anew; false without bundle.
  bool SetupPPD(NUVJobTicket& ticket, bool& restored);
  // True when the session's page format is portrait or reverse portrait.
  static bool CurrentOrientationPortrait(PMPrintSession session);

  // The data object, the view and the document, or null (what tests look at).
  ImageShiftData* Data() const { return mData.get(); }
  UI_Panel* View() const { return mView.get(); }
  NUVPPD* Document() const { return mDocument.get(); }
  // The orientation Open read last.
  bool Portrait() const { return mPortrait; }

 private:
  // Drops the data object and the document, the view first let go of the data: nothing points into them.
  void DiscardDocument(OSStatus reason);

  PMPrintSession mSession = nullptr;
  PMPDERef mExtensionRef = nullptr;
  ControlRef mParentUserPane = nullptr;
  CFBundleRef mBundle = nullptr;
  IBNibRef mNib = nullptr;
  bool mValid = false;
  bool mInitialized = false;
  OSStatus mLastError = noErr;
  std::unique_ptr<UI_Panel> mView;
  CFRef<CFStringRef> mTitle;
  std::unique_ptr<ImageShiftData> mData;
  bool mPortrait = true;
  std::unique_ptr<NUVPPD> mDocument;
  // Why the document was last discarded; what a commit without a document reports.
  OSStatus mDiscardStatus = noErr;
};
