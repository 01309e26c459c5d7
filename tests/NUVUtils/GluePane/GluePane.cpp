// A minimal pane built on the plug-in glue and the toolkit: one check box bound to the PPD's *NVCollate.
#include <Carbon/Carbon.h>

#include <cstring>
#include <memory>

#include "CFRef.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PDEIdentity.h"
#include "PDEPaneObject.h"
#include "PDEPluginGlue.h"
#include "PDESummaryText.h"
#include "PPDLocation.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "SaveRestoreResFile.h"

namespace {

// Implements a print dialog pane that carries one option between its check box, a PPD document and
// the print settings. Initialize checks the printer, loads the document and builds the check box,
// and Sync then moves the value in either direction. The document is preferably restored from the
// print settings and otherwise set up afresh, and the summary tells which happened. The functions
// at the end give the glue its identity and its pane object.
constexpr char kOptionKeyword[] = "*NVCollate";

class GluePane : public PDEPaneObject {
 public:
  GluePane() {
    CFBundleRef bundle = GetBundleRef();
    // Without a bundle mValid stays false, and Valid reports that to the caller.
    if (bundle == nullptr) return;
    PDEBundle::InitBundle(bundle);
    mTitle.reset(PDEBundle::GetLocalizedCFString(CFSTR("PDE Panel Title"), bundle));
    mValid = true;
  }
  ~GluePane() override {
    if (mCheckBox != nullptr) DisposeControl(mCheckBox);
    if (mDocument != nullptr) mDocument->Release();
  }

  bool Valid() const override { return mValid; }
  void PaneSize(UInt32& width, UInt32& height) const override {
    width = 300;
    height = 120;
  }
  CFStringRef GetTitle() const override { return mTitle.get(); }

  OSStatus Initialize(PMPDEFlags* flags, PMPDERef, ControlRef parentUserPane, PMPrintSession session) override {
    SaveRestoreResFile keepResFile;
    if (flags != nullptr) *flags = 0;
    PrinterInfoTicket info(session);
    if (!info.Valid() || !info.PPDKeyExists()) return 1;
    mSession = session;
    auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
    PrintSettingsTicket printSettings(session);
    // The ticket works through a pointer to printSettings, which is declared first and therefore
    // outlives it.
    NUVJobTicket ticket(&printSettings, key.get());
    CFRef<CFURLRef> ppd;
    // Also fills in the PPD's URL, which LoadDocument needs, so this check has to come first.
    if (CheckPrinterServed(session, GetBundleID(), ticket, ppd.OutPtr()) != PrinterService::kServed) return 1;
    if (!LoadDocument(ticket, ppd.get())) return 1;

    Rect bounds{10, 10, 30, 250};
    CreateCheckBoxControl(GetControlOwner(parentUserPane), &bounds, CFSTR("Collate"), 0, true, &mCheckBox);
    ControlID id{'GlPn', 1};
    SetControlID(mCheckBox, &id);
    EmbedControl(mCheckBox, parentUserPane);
    // Only useful once both the document and the check box exist, because ShowValue does nothing
    // if either is absent.
    ShowValue();
    ticket.Save(GetBundleID());
    return noErr;
  }

  // With reinitialize the settings are read into the pane, and the method returns before anything
  // is written. Otherwise the check box is written to the option and on into the print settings.
  OSStatus Sync(PMPrintSession session, bool reinitialize) override {
    mSession = session;
    auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
    PrintSettingsTicket printSettings(session);
    NUVJobTicket ticket(&printSettings, key.get());
    if (!ticket.Valid()) return 1;
    CFRef<CFURLRef> ppd;
    FSRef file;
    GetPPDFile(session, ppd.OutPtr(), &file);
    if (reinitialize) {
      if (!LoadDocument(ticket, ppd.get())) return -108;
      ShowValue();
      return noErr;
    }
    PPDXBooleanControl* option = Option();
    // A PPD without this option leaves nothing to store, which counts as success.
    if (option == nullptr) return noErr;
    option->SetValue(GetControl32BitValue(mCheckBox) != 0);
    ticket.Add(kSuppressMainKeyword, option->Keyword(), static_cast<long>(std::strlen(option->Keyword())));
    ticket.Add(kFeatureSite, option);
    // The document goes into the ticket before the ticket is saved; a later LoadDocument asks for
    // it back through RestorePPD.
    ticket.SavePPD(mDocument, GetBundleID(), ppd.get());
    return ticket.Save(GetBundleID()) ? noErr : ticket.Status();
  }

  OSStatus GetSummaryText(CFArrayRef* titles, CFArrayRef* values) override {
    int line = 0;
    return BuildSummaryText(titles, values, Option() != nullptr,
                            [&](CFMutableStringRef title, CFMutableStringRef value) {
                              // The counter is captured by reference and lives on between calls:
                              // the first two calls fill one line each, and the third returns
                              // false to say that there are no more.
                              switch (line++) {
                                case 0:
                                  CFStringAppend(title, CFSTR("Collate"));
                                  CFStringAppend(value, Option()->IsTrue() ? CFSTR("On") : CFSTR("Off"));
                                  return true;
                                case 1:
                                  // Tells a document rebuilt from the print settings from one parsed from the file.
                                  CFStringAppend(title, CFSTR("Document"));
                                  CFStringAppend(value, mRestored ? CFSTR("Restored") : CFSTR("Parsed"));
                                  return true;
                                default:
                                  return false;
                              }
                            });
  }

  OSStatus Open() override { return noErr; }
  OSStatus Close() override { return noErr; }

 private:
  // Gives up the old document, then tries the print settings and falls back to SetupPPD. The
  // fallback uses mSession, so callers set that first. On failure the document is null and Option
  // finds nothing.
  bool LoadDocument(NUVJobTicket& ticket, CFURLRef ppd) {
    if (mDocument != nullptr) mDocument->Release();
    mDocument = ticket.RestorePPD(GetBundleID(), ppd);
    // Noted before the fallback, since afterwards a non-null document no longer tells where it
    // came from.
    mRestored = mDocument != nullptr;
    if (mDocument == nullptr) mDocument = SetupPPD(mSession, GetBundleID());
    return mDocument != nullptr;
  }
  // Looked up anew on each call and not kept, because LoadDocument replaces the document that the
  // option belongs to.
  PPDXBooleanControl* Option() const {
    if (mDocument == nullptr || mDocument->GetControls() == nullptr) return nullptr;
    return mDocument->GetControls()->FindBoolean(kOptionKeyword, true);
  }
  void ShowValue() {
    PPDXBooleanControl* option = Option();
    if (mCheckBox != nullptr && option != nullptr) SetControl32BitValue(mCheckBox, option->IsTrue() ? 1 : 0);
  }

  bool mValid = false;
  CFRef<CFStringRef> mTitle;
  PMPrintSession mSession = nullptr;
  // The pane holds one reference, released when the document is replaced and in the destructor.
  NUVPPD* mDocument = nullptr;
  bool mRestored = false;
  ControlRef mCheckBox = nullptr;
};

}  // namespace

PDEBundleIdentity const& GetPDEBundleIdentity() {
  // A static local, so the returned reference stays valid after the call.
  static PDEBundleIdentity const identity{"com.nuv.test.GluePane", 'NUV1', "GluePane"};
  return identity;
}

PDEPaneObject* CreatePDEPaneObject() { return new GluePane(); }

PDE_DEFINE_PLUGIN_FACTORY(GluePanePluginFactory)
