// PDEPaneBase: the shared pane life cycle: set-up, Initialize, the two Syncs, discard and summary.
#include "PDEPaneBase.h"

#include "DocumentNotKept.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PDEIdentity.h"
#include "PDEStatus.h"
#include "PDESummaryText.h"
#include "PPDLocation.h"
#include "SaveRestoreResFile.h"

PDEPaneBase::PDEPaneBase(UInt32 width, UInt32 height, ResourceMap resourceMap) : mWidth(width), mHeight(height) {
  CFBundleRef bundle = GetBundleRef();
  if (bundle == nullptr) return;
  if (resourceMap == ResourceMap::kOpen) {
    mResourceMap = CFBundleOpenBundleResourceMap(bundle);
    if (mResourceMap == -1) return;
  }
  mBundle = bundle;
  PDEBundle::InitBundle(bundle);
  auto nibName = CFRef<CFStringRef>::Adopt(CreateNIBFileName());
  mLastError = CreateNibReferenceWithCFBundle(PDEBundle::GetBundle(), nibName.get(), &mNib);
  if (mLastError != noErr) {
    mNib = nullptr;
    return;
  }
  mTitle.reset(PDEBundle::GetLocalizedCFString(CFSTR("PDE Panel Title"), bundle));
  mValid = true;
}

PDEPaneBase::~PDEPaneBase() {
  // PDEPane has already deleted the view and the data object; the document they pointed into goes last.
  mDocument.reset();
  if (mNib != nullptr) DisposeNibReference(mNib);
  if (mResourceMap != -1) CFBundleCloseBundleResourceMap(GetBundleRef(), mResourceMap);
}

void PDEPaneBase::PaneSize(UInt32& width, UInt32& height) const {
  width = mWidth;
  height = mHeight;
}

void PDEPaneBase::UseOwnResources() const {
  if (mResourceMap != -1) UseResFile(mResourceMap);
}

OSStatus PDEPaneBase::RestoreSettings(PrintSettingsTicket&) { return noErr; }

OSStatus PDEPaneBase::StatusWithoutDocument(OSStatus ticketLookupStatus, OSStatus discardReason) const {
  return discardReason != noErr ? discardReason : ticketLookupStatus;
}

void PDEPaneBase::DiscardDocument(OSStatus reason) {
  ReleaseData();
  mDocument.reset();
  mDiscardStatus = reason;
}

bool PDEPaneBase::SetupPPD(NUVJobTicket& jobTicket, ServedPrinter const& printer, bool& restored) {
  restored = false;
  CFStringRef bundleID = GetBundleID();
  if (RestoresSavedDocument()) {
    mDocument.reset(jobTicket.RestorePPD(bundleID, printer.ppdURL.get(), printer.PrinterNames()));
  }
  restored = mDocument != nullptr;
  if (mDocument) return true;
  if (bundleID == nullptr) {
    mLastError = kPDEBuildFailed;
    return false;
  }
  mDocument.reset(ParsePPD(printer));
  return true;
}

OSStatus PDEPaneBase::Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) {
  SaveRestoreResFile keepResFile;
  PrinterInfoTicket printerInfo(session);
  if (!printerInfo.Valid() || session == nullptr) return kPDENotServed;
  UseOwnResources();
  if (flags != nullptr) *flags = 0;
  mSession = session;
  mExtensionRef = ref;
  mParentUserPane = parentUserPane;

  // The dialog drops a pane whose Initialize fails: a later commit has nothing lost to report.
  auto fail = [this]() {
    mInitialized = false;
    DiscardDocument(noErr);
    return static_cast<OSStatus>(kPDENotServed);
  };

  if (!printerInfo.PPDKeyExists()) return fail();
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (!key) return fail();
  Bundle bundleID(GetBundleID());
  PrintSettingsTicket printSettings(session);
  NUVJobTicket jobTicket(&printSettings, key.get());

  // The PPD and the printer list are looked up once and serve both the check and the document.
  ServedPrinter printer;
  LocatePrinter(session, bundleID.GetID(), printer);
  PrinterService const service =
      OwnsJobTicketEntry() ? CheckPrinterServed(printer, bundleID.GetID(), jobTicket) : CheckPrinterServed(printer);
  if (service != PrinterService::kServed) return fail();

  // A second Initialize starts over.
  DiscardDocument(noErr);
  bool restored = false;
  if (!SetupPPD(jobTicket, printer, restored) || !mDocument) return fail();
  if (!MakeData(session, jobTicket) || !HasData()) return fail();
  OSStatus const status = RestoreSettings(printSettings);
  if (!BindView(true)) return fail();
  // Nothing was added: no file is written.
  jobTicket.Save(bundleID.GetID());
  mInitialized = true;
  mDiscardStatus = noErr;
  return status;
}

OSStatus PDEPaneBase::Rebuild(OSStatus lookupStatus, PMTicketRef printSettingsTicket, NUVJobTicket& jobTicket,
                              PrintSettingsTicket& printSettings, CFStringRef clientID) {
  DiscardDocument(noErr);
  ServedPrinter printer;
  LocatePrinter(mSession, clientID, printer);
  bool restored = false;
  if (SetupPPD(jobTicket, printer, restored) && mDocument) MakeData(mSession, jobTicket);
  if (!HasData()) return kPDEBuildFailed;
  // Print settings that cannot be read leave the pane without the user's choices: the rebuild fails.
  OSStatus status = lookupStatus;
  if (printSettingsTicket != nullptr) status = RestoreSettings(printSettings);
  if (!BindView(false)) return kPDEBuildFailed;
  if (mParentUserPane != nullptr && IsControlVisible(mParentUserPane)) ShowView();
  jobTicket.Save(clientID);
  return status;
}

OSStatus PDEPaneBase::Commit(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings, CFStringRef clientID) {
  CommitView();
  OSStatus const status = CommitChanges(jobTicket, printSettings, clientID);
  if (status != noErr) {
    DiscardDocument(status);
    return status;
  }
  CFRef<CFURLRef> url;
  FSRef file;
  GetPPDFile(mSession, url.OutPtr(), &file);
  bool const kept = jobTicket.SavePPD(mDocument.get(), clientID, url.get());
  OSStatus const storeStatus = jobTicket.Status();
  // A document that cannot be kept still prints: only the next dialog starts from the PPD again. An
  // earlier blob would bring back choices older than these, so it goes.
  if (!kept) printSettings.Release(clientID);
  // A job ticket that cannot be written fails the Sync: the job would print without the pane's options.
  // The document itself stays for the next try.
  if (!jobTicket.Save(clientID)) return jobTicket.Status() != noErr ? jobTicket.Status() : static_cast<OSStatus>(ioErr);
  if (!kept && RestoresSavedDocument()) TellDocumentNotKeptOnce(storeStatus);
  return noErr;
}

void PDEPaneBase::TellDocumentNotKeptOnce(OSStatus storeStatus) {
  // Each commit of the same document meets the same cause: the user hears of it once.
  std::string const reason = DocumentNotKeptReason(*mDocument, storeStatus);
  if (reason == mToldNotKept) return;
  mToldNotKept = reason;
  WindowRef const parent = mParentUserPane != nullptr ? GetControlOwner(mParentUserPane) : nullptr;
  TellDocumentNotKept(*mDocument, storeStatus, mTitle.get(), parent);
}

OSStatus PDEPaneBase::Sync(PMPrintSession session, bool reinitialize) {
  JobTicket settingsView(session);
  Bundle bundleID(GetBundleID());
  if (!settingsView.Valid()) return kPDENotServed;
  mSession = session;
  PMTicketRef printSettingsTicket = nullptr;
  OSStatus status = MyGetTicket(session, kPDE_PMPrintSettingsRef, &printSettingsTicket);
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (!key) return status;
  PrintSettingsTicket printSettings(session);
  NUVJobTicket jobTicket(&printSettings, key.get());

  if (!jobTicket.Valid()) {
    status = kPDENotServed;
  } else if (reinitialize) {
    status = Rebuild(status, printSettingsTicket, jobTicket, printSettings, bundleID.GetID());
    if (status == noErr) {
      mDiscardStatus = noErr;
      return noErr;
    }
  } else {
    // A document lost by an earlier failure stays lost until Sync(true): nothing is written.
    if (!mDocument || !HasData()) return StatusWithoutDocument(status, mDiscardStatus);
    return Commit(jobTicket, printSettings, bundleID.GetID());
  }
  DiscardDocument(status);
  return status;
}

OSStatus PDEPaneBase::GetSummaryText(CFArrayRef* titles, CFArrayRef* values) {
  SaveRestoreResFile keepResFile;
  UseOwnResources();
  return BuildSummaryText(titles, values, HasData(), [this](CFMutableStringRef title, CFMutableStringRef value) {
    return NextSummaryLine(title, value);
  });
}

OSStatus PDEPaneBase::Open() {
  ShowView();
  return noErr;
}

OSStatus PDEPaneBase::Close() {
  HideView();
  return noErr;
}
