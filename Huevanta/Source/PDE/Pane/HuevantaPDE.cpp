// HuevantaPDE: builds the color pane's document, data object and view, and commits them to the print session.
#include "HuevantaPDE.h"

#include <new>

#include "HuevantaData.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PDEIdentity.h"
#include "PDESummaryText.h"
#include "PPDLocation.h"
#include "SaveRestoreResFile.h"
#include "UI_Panel.h"

namespace {

constexpr UInt32 kPaneWidth = 525;
constexpr UInt32 kPaneHeight = 200;
// Initialize's and Sync's answer when the pane cannot serve the session.
constexpr OSStatus kPaneNotBuilt = 1;

}  // namespace

HuevantaPDE::HuevantaPDE() {
  CFBundleRef bundle = GetBundleRef();
  if (bundle == nullptr) return;
  mResourceMap = CFBundleOpenBundleResourceMap(bundle);
  if (mResourceMap == -1) return;
  mBundle = bundle;
  PDEBundle::InitBundle(bundle);
  mLastError = CreateNibReferenceWithCFBundle(PDEBundle::GetBundle(), CFSTR("Huevanta"), &mNib);
  if (mLastError != noErr) {
    mNib = nullptr;
    return;
  }
  mTitle.reset(PDEBundle::GetLocalizedCFString(CFSTR("PDE Panel Title"), bundle));
  mValid = static_cast<bool>(mTitle);
}

HuevantaPDE::~HuevantaPDE() {
  // Nothing may reach a document that is going: the fetch stops, the view lets go, data and document go.
  DiscardDocument(noErr);
  mView.reset();
  if (mResourceMap != -1) CFBundleCloseBundleResourceMap(GetBundleRef(), mResourceMap);
  mResourceMap = -1;
  if (mNib != nullptr) DisposeNibReference(mNib);
}

void HuevantaPDE::PaneSize(UInt32& width, UInt32& height) const {
  width = kPaneWidth;
  height = kPaneHeight;
}

void HuevantaPDE::DiscardDocument(OSStatus reason) {
  if (mData) mData->WaitForExpertColorFeatures(true);
  if (mView) mView->ReleaseData();
  mData.reset();
  mDocument.reset();
  mDiscardStatus = reason;
}

bool HuevantaPDE::SetupPPD(NUVJobTicket& ticket, bool& restored) {
  restored = false;
  CFStringRef bundleID = GetBundleID();
  if (bundleID == nullptr) {
    mLastError = memFullErr;
    return false;
  }
  CFRef<CFURLRef> url;
  FSRef file;
  GetPPDFile(mSession, url.OutPtr(), &file);
  mDocument.reset(ticket.RestorePPD(bundleID, url.get()));
  restored = mDocument != nullptr;
  if (!mDocument) mDocument.reset(::SetupPPD(mSession, bundleID));
  return true;
}

OSStatus HuevantaPDE::Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) {
  SaveRestoreResFile keepResFile;
  PrinterInfoTicket printerInfo(session);
  if (!printerInfo.Valid() || session == nullptr) return kPaneNotBuilt;
  UseResFile(mResourceMap);
  if (flags != nullptr) *flags = 0;
  mSession = session;
  mExtensionRef = ref;
  mParentUserPane = parentUserPane;

  mInitialized = printerInfo.PPDKeyExists() && InitializeFor(session);
  if (!mInitialized) {
    DiscardDocument(kPaneNotBuilt);
    return kPaneNotBuilt;
  }
  mDiscardStatus = noErr;
  return noErr;
}

bool HuevantaPDE::InitializeFor(PMPrintSession session) {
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
  DiscardDocument(noErr);
  bool restored = false;
  if (!SetupPPD(jobTicket, restored) || !mDocument) return false;
  mData.reset(new (std::nothrow) HuevantaData(session, mDocument.get(), jobTicket, false, nullptr));
  if (!mData || !mData->Valid()) {
    mLastError = memFullErr;
    return false;
  }
  if (mView) {
    mView->ResetUI(mData.get());
  } else {
    mView.reset(new (std::nothrow) UI_Panel(mNib, mParentUserPane, mData.get()));
    if (!mView || !mView->isValid()) {
      mView.reset();
      return false;
    }
  }
  jobTicket.Save(bundleID.GetID());
  return true;
}

OSStatus HuevantaPDE::Sync(PMPrintSession session, bool reinitialize) {
  JobTicket settingsView(session);
  Bundle bundleID(GetBundleID());
  if (!settingsView.Valid()) return kPaneNotBuilt;
  mSession = session;

  OSStatus status = noErr;
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (!key) {
    // Without its key nothing can be written: that is a failure, not a commit.
    status = memFullErr;
  } else {
    PrintSettingsTicket printSettings(session);
    NUVJobTicket jobTicket(&printSettings, key.get());
    if (!jobTicket.Valid()) {
      status = kPaneNotBuilt;
    } else if (reinitialize) {
      DiscardDocument(noErr);
      bool restored = false;
      if (SetupPPD(jobTicket, restored) && mDocument) {
        mData.reset(new (std::nothrow) HuevantaData(session, mDocument.get(), jobTicket, false, nullptr));
      }
      if (!mData || !mData->Valid() || !mView) {
        status = memFullErr;
      } else {
        mView->ResetUI(mData.get());
        if (mParentUserPane != nullptr && IsControlVisible(mParentUserPane)) mView->Show();
        jobTicket.Save(bundleID.GetID());
        mDiscardStatus = noErr;
        return noErr;
      }
    } else {
      // A document lost by an earlier failure stays lost: report that failure, write nothing.
      if (!mDocument || !mData) return mDiscardStatus != noErr ? mDiscardStatus : kPaneNotBuilt;
      if (mView) mView->CommitUserChanges();
      // The print mode goes in first; its status does not stop the commit.
      mData->SaveSettingsToJobTicket(&printSettings, bundleID.GetID());
      mData->OutPostscriptData(jobTicket);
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

OSStatus HuevantaPDE::GetSummaryText(CFArrayRef* titles, CFArrayRef* values) {
  SaveRestoreResFile keepResFile;
  if (mResourceMap != -1) UseResFile(mResourceMap);
  HuevantaData* data = mData.get();
  return BuildSummaryText(titles, values, data != nullptr, [data](CFMutableStringRef title, CFMutableStringRef value) {
    bool flag = false;
    return data->GetSummaryLine(title, value, flag);
  });
}

OSStatus HuevantaPDE::Open() {
  if (mView) mView->Show();
  return noErr;
}

OSStatus HuevantaPDE::Close() {
  if (mView) mView->Hide();
  return noErr;
}
