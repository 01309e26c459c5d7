// BookletMakerPDE: the booklet maker pane's entry points, from the bundle's resources to the job ticket.
#include "BookletMakerPDE.h"

#include "BookletMakerData.h"
#include "BookletPanel.h"
#include "CFRef.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PDEIdentity.h"
#include "PDESummaryText.h"
#include "PPDLocation.h"
#include "SaveRestoreResFile.h"

namespace {

// The PPD's URL for the session (caller releases), or null.
CFURLRef CopyPPDURL(PMPrintSession session) {
  CFURLRef url = nullptr;
  FSRef file = {};
  GetPPDFile(session, &url, &file);
  return url;
}

}  // namespace

BookletMakerPDE::BookletMakerPDE() {
  CFBundleRef bundle = GetBundleRef();
  if (bundle == nullptr) return;
  mResourceMap = CFBundleOpenBundleResourceMap(bundle);
  if (mResourceMap == -1) return;
  mBundle = bundle;
  PDEBundle::InitBundle(bundle);
  auto nibName = CFRef<CFStringRef>::Adopt(CreateNIBFileName());
  mLastError = CreateNibReferenceWithCFBundle(PDEBundle::GetBundle(), nibName.get(), &mNib);
  if (mLastError != noErr) {
    mNib = nullptr;
    return;
  }
  mTitle = PDEBundle::GetLocalizedCFString(CFSTR("PDE Panel Title"), bundle);
  mValid = true;
}

BookletMakerPDE::~BookletMakerPDE() {
  if (mResourceMap != -1) CFBundleCloseBundleResourceMap(GetBundleRef(), mResourceMap);
  mResourceMap = -1;
  if (mNib != nullptr) DisposeNibReference(mNib);
  // The view's fields point into the document: the view goes first.
  delete mView;
  mView = nullptr;
  delete mDocument;
  delete mData;
  if (mTitle != nullptr) CFRelease(mTitle);
}

void BookletMakerPDE::PaneSize(UInt32& width, UInt32& height) const {
  width = kPaneWidth;
  height = kPaneHeight;
}

OSStatus BookletMakerPDE::MyGetTicket(PMPrintSession session, CFStringRef key, PMTicketRef* ticket) {
  return ::MyGetTicket(session, key, ticket);
}

void BookletMakerPDE::DiscardDocument() {
  if (mView != nullptr) mView->ResetUI(nullptr);
  delete mData;
  mData = nullptr;
  delete mDocument;
  mDocument = nullptr;
}

OSStatus BookletMakerPDE::Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane,
                                     PMPrintSession session) {
  SaveRestoreResFile savedResFile;
  PrinterInfoTicket printerInfo(session);
  if (!printerInfo.Valid() || session == nullptr) return 1;

  UseResFile(mResourceMap);
  if (flags != nullptr) *flags = 0;
  mSession = session;
  mExtensionRef = ref;
  mParentUserPane = parentUserPane;

  OSStatus status = noErr;
  mInitialized = printerInfo.PPDKeyExists() && InitializeFor(session, status);
  if (!mInitialized) {
    DiscardDocument();
    return 1;
  }
  return status;
}

bool BookletMakerPDE::InitializeFor(PMPrintSession session, OSStatus& status) {
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (!key) return false;
  Bundle bundleID(GetBundleID());
  PrintSettingsTicket printSettings(session);
  NUVJobTicket jobTicket(&printSettings, key.get());

  // A printer this bundle does not serve keeps no job ticket of this pane.
  CFRef<CFURLRef> ppdURL;
  if (CheckPrinterServed(session, bundleID.GetID(), jobTicket, ppdURL.OutPtr()) != PrinterService::kServed) {
    return false;
  }

  // A second Initialize starts over.
  DiscardDocument();
  bool restored = false;
  if (!SetupPPD(jobTicket, restored) || mDocument == nullptr) return false;
  mData = new BookletMakerData(*mDocument);
  if (!mData->isValid()) return false;
  status = mData->RestoreNonPSSettings(&printSettings);

  delete mView;
  mView = new UI_Panel(mNib, mParentUserPane, mData, mBundle);
  jobTicket.Save(bundleID.GetID());
  return true;
}

bool BookletMakerPDE::SetupPPD(NUVJobTicket& jobTicket, bool& restored) {
  restored = false;
  CFStringRef bundleID = GetBundleID();
  {
    auto ppdURL = CFRef<CFURLRef>::Adopt(CopyPPDURL(mSession));
    mDocument = jobTicket.RestorePPD(bundleID, ppdURL.get());
  }
  restored = mDocument != nullptr;
  if (mDocument != nullptr) return true;
  if (bundleID == nullptr) {
    mLastError = memFullErr;
    return false;
  }
  mDocument = ::SetupPPD(mSession, bundleID);
  return true;
}

OSStatus BookletMakerPDE::Sync(PMPrintSession session, bool reinitialize) {
  JobTicket settingsView(session);
  Bundle bundleID(GetBundleID());
  if (!settingsView.Valid()) return 1;
  mSession = session;
  PMTicketRef printSettingsTicket = nullptr;
  OSStatus status = MyGetTicket(session, kPDE_PMPrintSettingsRef, &printSettingsTicket);
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (!key) return status;
  PrintSettingsTicket printSettings(session);
  NUVJobTicket jobTicket(&printSettings, key.get());

  if (!jobTicket.Valid()) {
    status = 1;
  } else if (reinitialize) {
    DiscardDocument();
    bool restored = false;
    if (SetupPPD(jobTicket, restored) && mDocument != nullptr) mData = new BookletMakerData(*mDocument);
    if (mData == nullptr || !mData->isValid()) {
      status = memFullErr;
    } else {
      if (printSettingsTicket != nullptr) status = mData->RestoreNonPSSettings(&printSettings);
      if (mView != nullptr) {
        mView->ResetUI(mData);
        if (mParentUserPane != nullptr && IsControlVisible(mParentUserPane)) mView->Show();
      }
      jobTicket.Save(bundleID.GetID());
      if (status == noErr) return noErr;
    }
  } else {
    if (mDocument == nullptr || mData == nullptr) return status;
    if (mView != nullptr) mView->CommitUserChanges();
    // The PostScript goes in before the pane's own print-settings item.
    status = mData->OutPostscriptData(jobTicket);
    if (status == noErr) status = mData->SaveNonPSSettings(&printSettings, bundleID.GetID());
    if (status == noErr) {
      auto ppdURL = CFRef<CFURLRef>::Adopt(CopyPPDURL(session));
      jobTicket.SavePPD(mDocument, bundleID.GetID(), ppdURL.get());
      jobTicket.Save(bundleID.GetID());
      return noErr;
    }
  }
  // Until the next Sync(true) there is no document, and Sync(false) writes nothing.
  DiscardDocument();
  return status;
}

OSStatus BookletMakerPDE::GetSummaryText(CFArrayRef* titles, CFArrayRef* values) {
  SaveRestoreResFile savedResFile;
  if (mResourceMap != -1) UseResFile(mResourceMap);
  return BuildSummaryText(titles, values, mData != nullptr, [this](CFMutableStringRef title, CFMutableStringRef value) {
    bool more = false;
    return mData->GetSummaryLine(title, value, more);
  });
}

OSStatus BookletMakerPDE::Open() {
  if (mView != nullptr) mView->Show();
  return noErr;
}

OSStatus BookletMakerPDE::Close() {
  if (mView != nullptr) mView->Hide();
  return noErr;
}
