// ImageShiftPDE: builds the pane's document, data and view, and commits them to the print session.
#include "ImageShiftPDE.h"

#include <new>

#include "ImageShiftData.h"
#include "ImageShiftPanel.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PDEIdentity.h"
#include "PDESummaryText.h"
#include "PPDLocation.h"
#include "SaveRestoreResFile.h"

namespace {

constexpr UInt32 kPaneWidth = 525;
constexpr UInt32 kPaneHeight = 200;
// Initialize's and Sync's answer when the pane cannot serve the session.
constexpr OSStatus kPaneNotBuilt = 1;

}  // namespace

ImageShiftPDE::ImageShiftPDE() {
  mBundle = GetBundleRef();
  if (mBundle == nullptr) return;
  PDEBundle::InitBundle(mBundle);
  mLastError = CreateNibReferenceWithCFBundle(PDEBundle::GetBundle(), CFSTR("ImageShift"), &mNib);
  if (mLastError != noErr) return;
  mTitle.reset(PDEBundle::GetLocalizedCFString(CFSTR("PDE Panel Title"), mBundle));
  mValid = true;
}

ImageShiftPDE::~ImageShiftPDE() {
  // The view points at the data and the data at the document: they go in that order.
  mView.reset();
  mData.reset();
  mDocument.reset();
  if (mNib != nullptr) DisposeNibReference(mNib);
}

void ImageShiftPDE::PaneSize(UInt32& width, UInt32& height) const {
  width = kPaneWidth;
  height = kPaneHeight;
}

bool ImageShiftPDE::CurrentOrientationPortrait(PMPrintSession session) {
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

void ImageShiftPDE::DiscardDocument(OSStatus reason) {
  if (mView) mView->ResetUI(nullptr);
  mData.reset();
  mDocument.reset();
  mDiscardStatus = reason;
}

bool ImageShiftPDE::SetupPPD(NUVJobTicket& ticket, bool& restored) {
  restored = false;
  CFRef<CFURLRef> url;
  FSRef file;
  GetPPDFile(mSession, url.OutPtr(), &file);
  CFStringRef bundleID = GetBundleID();
  mDocument.reset(ticket.RestorePPD(bundleID, url.get()));
  restored = mDocument != nullptr;
  if (!mDocument) {
    if (bundleID == nullptr) {
      mLastError = memFullErr;
      return false;
    }
    mDocument.reset(::SetupPPD(mSession, bundleID));
  }
  return true;
}

OSStatus ImageShiftPDE::Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) {
  SaveRestoreResFile keepResFile;
  PrinterInfoTicket printerInfo(session);
  if (!printerInfo.Valid() || session == nullptr) return kPaneNotBuilt;
  if (flags != nullptr) *flags = 0;
  mSession = session;
  mExtensionRef = ref;
  mParentUserPane = parentUserPane;

  auto fail = [this]() {
    mInitialized = false;
    DiscardDocument(kPaneNotBuilt);
    return kPaneNotBuilt;
  };

  if (!printerInfo.PPDKeyExists()) return fail();
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (!key) return fail();
  Bundle bundleID(GetBundleID());
  PrintSettingsTicket printSettings(session);
  NUVJobTicket jobTicket(&printSettings, key.get());

  CFRef<CFURLRef> ppdURL;
  if (CheckPrinterServed(session, bundleID.GetID(), jobTicket, ppdURL.OutPtr()) != PrinterService::kServed) {
    return fail();
  }

  bool restored = false;
  if (!SetupPPD(jobTicket, restored) || !mDocument) return fail();
  mData.reset(new (std::nothrow) ImageShiftData(*mDocument));
  if (!mData || !mData->Usable()) return fail();
  OSStatus const status = mData->RestoreNonPSSettings(&printSettings);
  if (mView) {
    mView->ResetUI(mData.get());
  } else {
    mView.reset(new (std::nothrow) UI_Panel(mNib, mParentUserPane, mData.get(), mBundle));
    if (!mView) return fail();
  }
  jobTicket.Save(bundleID.GetID());
  mInitialized = true;
  mDiscardStatus = noErr;
  return status;
}

OSStatus ImageShiftPDE::Sync(PMPrintSession session, bool reinitialize) {
  JobTicket settingsView(session);
  Bundle bundleID(GetBundleID());
  if (!settingsView.Valid()) return kPaneNotBuilt;
  mSession = session;
  PMTicketRef psTicket = nullptr;
  OSStatus status = MyGetTicket(session, kPDE_PMPrintSettingsRef, &psTicket);
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (!key) return status;
  PrintSettingsTicket printSettings(session);
  NUVJobTicket jobTicket(&printSettings, key.get());

  if (!jobTicket.Valid()) {
    status = kPaneNotBuilt;
  } else if (reinitialize) {
    if (mView) mView->ResetUI(nullptr);
    mData.reset();
    mDocument.reset();
    bool restored = false;
    if (SetupPPD(jobTicket, restored) && mDocument) {
      mData.reset(new (std::nothrow) ImageShiftData(*mDocument));
    }
    if (!mData || !mData->Usable()) {
      status = memFullErr;
    } else {
      if (psTicket != nullptr) status = mData->RestoreNonPSSettings(&printSettings);
      if (mView) {
        mView->ResetUI(mData.get());
        if (mParentUserPane != nullptr && IsControlVisible(mParentUserPane)) mView->Show();
      }
      jobTicket.Save(bundleID.GetID());
      if (status == noErr) {
        mDiscardStatus = noErr;
        return noErr;
      }
    }
  } else {
    // A document lost by an earlier failure stays lost: report that failure, write nothing.
    if (!mDocument || !mData) return mDiscardStatus != noErr ? mDiscardStatus : kPaneNotBuilt;
    if (mView) mView->CommitUserChanges();
    status = mData->OutPostscriptData(jobTicket);
    if (status == noErr) status = mData->SaveNonPSSettings(&printSettings, bundleID.GetID());
    if (status == noErr) {
      CFRef<CFURLRef> url;
      FSRef file;
      GetPPDFile(session, url.OutPtr(), &file);
      jobTicket.SavePPD(mDocument.get(), bundleID.GetID(), url.get());
      jobTicket.Save(bundleID.GetID());
      return noErr;
    }
  }
  DiscardDocument(status);
  return status;
}

OSStatus ImageShiftPDE::GetSummaryText(CFArrayRef* titles, CFArrayRef* values) {
  SaveRestoreResFile keepResFile;
  ImageShiftData* data = mData.get();
  return BuildSummaryText(titles, values, data != nullptr, [data](CFMutableStringRef title, CFMutableStringRef value) {
    bool more = false;
    return data->GetSummaryLine(title, value, more);
  });
}

OSStatus ImageShiftPDE::Open() {
  mPortrait = CurrentOrientationPortrait(mSession);
  if (mView) {
    mView->SetIconsSEFOrLEF(mPortrait);
    mView->ResetUIFromCurrentData();
    mView->Show();
  }
  return noErr;
}

OSStatus ImageShiftPDE::Close() {
  if (mView) mView->Hide();
  return noErr;
}
