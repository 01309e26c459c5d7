// ProjectPDE: builds the printer info pane's document, data and view panel, and commits the PPD blob.
#include "ProjectPDE.h"

#include <new>

#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PDEData.h"
#include "PDEIdentity.h"
#include "PDESummaryText.h"
#include "PPDLocation.h"
#include "PrinterInfoPanel.h"
#include "SaveRestoreResFile.h"

namespace {

constexpr UInt32 kPaneWidth = 525;
constexpr UInt32 kPaneHeight = 200;
// Initialize's and Sync's answer when the pane cannot serve the session.
constexpr OSStatus kPaneNotBuilt = 1;
// Open moves a dialog window up until its content top would reach this.
constexpr short kLowestContentTop = 60;
constexpr short kWindowStep = 4;

// Makes the pane's resource map current for the scope, and the earlier one again at its end.
class PaneResources {
 public:
  explicit PaneResources(CFBundleRefNum map) {
    if (map != -1) UseResFile(map);
  }

 private:
  SaveRestoreResFile mSaved;
};

}  // namespace

ProjectPDE::ProjectPDE() {
  mBundle = GetBundleRef();
  if (mBundle == nullptr) return;
  mResourceMap = CFBundleOpenBundleResourceMap(mBundle);
  if (mResourceMap == -1) return;
  PDEBundle::InitBundle(mBundle);
  auto nibName = CFRef<CFStringRef>::Adopt(CreateNIBFileName());
  mNibStatus = CreateNibReferenceWithCFBundle(PDEBundle::GetBundle(), nibName.get(), &mNib);
  if (mNibStatus != noErr) return;
  mTitle.reset(PDEBundle::GetLocalizedCFString(CFSTR("PDE Panel Title"), mBundle));
  mValid = true;
}

ProjectPDE::~ProjectPDE() {
  // The panel's worker is waited for first; the panel lets go of the data before the data goes.
  mView.reset();
  mData.reset();
  mDocument.reset();
  if (mNib != nullptr) DisposeNibReference(mNib);
  if (mResourceMap != -1 && mBundle != nullptr) CFBundleCloseBundleResourceMap(mBundle, mResourceMap);
}

void ProjectPDE::PaneSize(UInt32& width, UInt32& height) const {
  width = kPaneWidth;
  height = kPaneHeight;
}

bool ProjectPDE::SetupPPD(bool& restored) {
  restored = false;
  CFStringRef bundleID = GetBundleID();
  if (bundleID == nullptr) return false;
  mDocument.reset(::SetupPPD(mSession, bundleID));
  return mDocument != nullptr;
}

bool ProjectPDE::BuildDataAndView() {
  mData.reset(new (std::nothrow) PDEData(mSession, mDocument.get(), this));
  if (!mData || !mData->IsOK()) return false;
  mView.reset(new (std::nothrow) UI_Panel(mNib, mParentUserPane, mData.get()));
  return mView != nullptr;
}

OSStatus ProjectPDE::Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) {
  PaneResources resources(mResourceMap);
  PrinterInfoTicket printerInfo(session);
  if (!printerInfo.Valid() || session == nullptr) return kPaneNotBuilt;
  if (flags != nullptr) *flags = 0;
  mSession = session;
  mExtensionRef = ref;
  mParentUserPane = parentUserPane;
  if (!printerInfo.PPDKeyExists()) return kPaneNotBuilt;

  auto fail = [this]() {
    mInitialized = false;
    mView.reset();
    mData.reset();
    mDocument.reset();
    return kPaneNotBuilt;
  };
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (!key) return fail();
  Bundle bundleID(GetBundleID());
  PrintSettingsTicket printSettings(session);
  NUVJobTicket jobTicket(&printSettings, key.get());
  // This pane keeps no job ticket entry of its own: a printer it does not serve leaves the settings alone.
  CFRef<CFURLRef> ppdURL;
  if (CheckPrinterServed(session, bundleID.GetID(), ppdURL.OutPtr()) != PrinterService::kServed) return fail();

  mView.reset();
  mData.reset();
  bool restored = false;
  if (!SetupPPD(restored) || !BuildDataAndView()) return fail();
  jobTicket.Save(bundleID.GetID());
  mInitialized = true;
  return noErr;
}

OSStatus ProjectPDE::Sync(PMPrintSession session, bool reinitialize) {
  JobTicket settingsView(session);
  if (!settingsView.Valid()) return kPaneNotBuilt;
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (!key) return noErr;
  Bundle bundleID(GetBundleID());
  PrintSettingsTicket printSettings(session);
  NUVJobTicket jobTicket(&printSettings, key.get());
  OSStatus status = noErr;
  if (!jobTicket.Valid()) {
    status = kPaneNotBuilt;
  } else if (reinitialize) {
    mSession = session;
    mDocument.reset();
    mView.reset();
    mData.reset();
    bool restored = false;
    SetupPPD(restored);
    mData.reset(new (std::nothrow) PDEData(session, mDocument.get(), this));
    if (!mData || !mData->IsOK()) {
      status = memFullErr;
    } else {
      mView.reset(new (std::nothrow) UI_Panel(mNib, mParentUserPane, mData.get()));
      if (!mView) {
        status = memFullErr;
      } else if (mParentUserPane != nullptr && IsControlVisible(mParentUserPane)) {
        mView->Show();
      }
    }
  } else {
    if (!mDocument) return noErr;
    if (mView) mView->CommitUserChanges();
    status = mData ? mData->OutPostscriptData(jobTicket) : noErr;
    if (status == noErr) {
      CFRef<CFURLRef> url;
      FSRef file;
      GetPPDFile(session, url.OutPtr(), &file);
      jobTicket.SavePPD(mDocument.get(), bundleID.GetID(), url.get());
    }
  }
  if (status != noErr) {
    mDocument.reset();
    return status;
  }
  jobTicket.Save(bundleID.GetID());
  return noErr;
}

OSStatus ProjectPDE::GetSummaryText(CFArrayRef* titles, CFArrayRef* values) {
  PaneResources resources(mResourceMap);
  PDEData* data = mData.get();
  return BuildSummaryText(titles, values, data != nullptr, [data](CFMutableStringRef title, CFMutableStringRef value) {
    bool more = false;
    bool const produced = data->GetSummaryLine(title, value, more);
    return produced && more;
  });
}

void ProjectPDE::MoveWindowUp(WindowRef window) {
  if (window == nullptr) return;
  Rect content{};
  if (GetWindowBounds(window, kWindowContentRgn, &content) != noErr) return;
  for (int top = content.top - 1; top > kLowestContentTop; top -= kWindowStep) {
    MoveWindow(window, content.left, static_cast<short>(top), false);
  }
}

OSStatus ProjectPDE::Open() {
  WindowRef window = mParentUserPane != nullptr ? GetControlOwner(mParentUserPane) : nullptr;
  WindowRef sheetParent = nullptr;
  if (window != nullptr && GetSheetWindowParent(window, &sheetParent) != noErr) MoveWindowUp(window);
  if (mView) mView->Show();
  return noErr;
}

OSStatus ProjectPDE::Close() {
  if (mView) mView->Hide();
  return noErr;
}
