// PDEPaneBase: the life cycle every pane object shares, from Prologue's set-up to the committed job ticket.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include <memory>
#include <string>

#include "CFRef.h"
#include "PDEPaneObject.h"

class NUVJobTicket;
class NUVPPD;
class PrintSettingsTicket;
struct ServedPrinter;

// The shared life cycle of a pane object. A pane derives from PDEPane<Data, View> (PDEPane.h), which
// owns the data object and the view; this class owns the document and runs the steps:
//
// - construction: finds the bundle, opens its resource map when asked to, opens the pane's NIB (the
//   bundle's NIB file name) and reads the localized "PDE Panel Title";
// - Initialize: the printer must be served (else 1, and a PPD not served loses the pane's job ticket
//   entry); the document is restored from the print settings blob or parsed; then the hooks
//   MakeData, RestoreSettings and BindView;
// - Sync(true): the same rebuild (RestoreSettings only when the session has a print settings ticket;
//   when its look-up fails, the rebuild fails with that status);
// - Sync(false): the view commits, then CommitChanges writes in the pane's own order; then the
//   document's blob and the job ticket file are saved. A job ticket that cannot be written fails the
//   Sync; a document that cannot be kept (a popup of more choices than a stored document holds) does
//   not: the job prints the pane's options, the older blob is released so the next Sync(true) parses
//   the PPD, and a pane that restores its document tells the user once, in words, which option could
//   not be kept (an alert and a line on standard error);
// - a failing step discards in the safe order: the view lets go of the data, the data object goes,
//   then the document; until the next Sync(true) a Sync(false) writes nothing and answers
//   StatusWithoutDocument: by default the failure of the Sync that lost the document, and the print
//   settings look-up's status for a pane never initialized (nothing was lost);
// - GetSummaryText: the summary protocol over NextSummaryLine, with the resource map current;
// - destruction: view, data object, document, in that order.
class PDEPaneBase : public PDEPaneObject {
 public:
  ~PDEPaneBase() override;

  PDEPaneBase(PDEPaneBase const&) = delete;
  PDEPaneBase& operator=(PDEPaneBase const&) = delete;

  // True when the bundle, its resource map (when used) and the NIB were found.
  bool Valid() const override { return mValid; }
  // The pane's maximum size given at construction.
  void PaneSize(UInt32& width, UInt32& height) const override;
  // The localized "PDE Panel Title" (not a copy).
  CFStringRef GetTitle() const override { return mTitle.get(); }
  // Builds document, data object and view; 1 when the printer is not served or anything is missing.
  OSStatus Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) override;
  // Rebuilds from the session (reinitialize) or commits the pane's state and saves its job ticket.
  OSStatus Sync(PMPrintSession session, bool reinitialize) override;
  // New arrays of the pane's summary lines; none without a data object.
  OSStatus GetSummaryText(CFArrayRef* titles, CFArrayRef* values) override;
  // Shows the view (panes that read something first override and call this).
  OSStatus Open() override;
  // Hides the view.
  OSStatus Close() override;

  // The last Initialize succeeded; the last error of set-up or SetupPPD.
  bool Initialized() const { return mInitialized; }
  OSStatus LastError() const { return mLastError; }
  // The pane's document, or null.
  NUVPPD* Document() const { return mDocument.get(); }

 protected:
  // Whether the pane keeps its bundle's resource map open and current during its operations.
  enum class ResourceMap { kUnused, kOpen };

  PDEPaneBase(UInt32 width, UInt32 height, ResourceMap resourceMap);

  // Hook: a new data object over Document(); false (and nothing held) when none usable can be made.
  virtual bool MakeData(PMPrintSession session, NUVJobTicket& jobTicket) = 0;
  // Hook: the pane's own print-settings items into the data object; its status is Initialize's result.
  virtual OSStatus RestoreSettings(PrintSettingsTicket& printSettings);
  // Hook: shows the new data object in the view; makes the view when there is none and `mayCreate`
  // (Initialize; Sync(true) only rebinds a view it has). False when a view is needed and cannot be had.
  virtual bool BindView(bool mayCreate) = 0;
  // Hook: the view lets go of the data object, then the data object is deleted.
  virtual void ReleaseData() = 0;
  // Hook: a data object is held.
  virtual bool HasData() const = 0;
  // Hooks: the view's show, hide and commit of the user's edits (nothing without a view).
  virtual void ShowView() = 0;
  virtual void HideView() = 0;
  virtual void CommitView() = 0;
  // Hook: writes the pane's state in its own order (its PostScript and its print-settings items); a
  // non-zero status discards the document and saves nothing.
  virtual OSStatus CommitChanges(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings, CFStringRef clientID) = 0;
  // Hook: the next summary line into the two strings; false when there are no more.
  virtual bool NextSummaryLine(CFMutableStringRef title, CFMutableStringRef value) = 0;
  // Hook: whether the pane keeps a job ticket entry of its own, which a printer it does not serve loses.
  virtual bool OwnsJobTicketEntry() const { return true; }
  // Hook: what Sync(false) answers without a document: by default the failure of the Sync that lost
  // it, else (never initialized, or a failed Initialize) the print settings look-up's status.
  virtual OSStatus StatusWithoutDocument(OSStatus ticketLookupStatus, OSStatus discardReason) const;
  // Hook: whether the document is first rebuilt from the print settings blob (else always parsed).
  virtual bool RestoresSavedDocument() const { return true; }
  // Hook: whether Sync(true) fails (-108) when there is no view to show the rebuilt data object.
  virtual bool RebuildNeedsView() const { return false; }

  // The session of the last Initialize or Sync, the dialog's user pane, the bundle and the pane's NIB.
  PMPrintSession Session() const { return mSession; }
  ControlRef ParentUserPane() const { return mParentUserPane; }
  // The extension reference Initialize was given.
  PMPDERef ExtensionRef() const { return mExtensionRef; }
  CFBundleRef BundleRef() const { return mBundle; }
  IBNibRef Nib() const { return mNib; }
  // Makes the bundle's resource map current when the pane keeps one (callers hold a SaveRestoreResFile).
  void UseOwnResources() const;

  // Drops data object and document in the safe order; `reason` is what a later commit reports.
  void DiscardDocument(OSStatus reason);
  // Records why set-up failed, for LastError.
  void SetLastError(OSStatus status) { mLastError = status; }

 private:
  // Document from the blob (restored) or parsed from the located PPD; false without a bundle identifier.
  bool SetupPPD(NUVJobTicket& jobTicket, ServedPrinter const& printer, bool& restored);
  // Sync(true): document, data object, settings and view built again; the print settings look-up's
  // status stands unless the settings were read.
  OSStatus Rebuild(OSStatus lookupStatus, PMTicketRef printSettingsTicket, NUVJobTicket& jobTicket,
                   PrintSettingsTicket& printSettings, CFStringRef clientID);
  // Sync(false): the commit, the document's blob and the job ticket file.
  OSStatus Commit(NUVJobTicket& jobTicket, PrintSettingsTicket& printSettings, CFStringRef clientID);
  // Tells the user why the document was not kept, unless that same reason was told already.
  void TellDocumentNotKeptOnce(OSStatus storeStatus);

  UInt32 mWidth;
  UInt32 mHeight;
  PMPrintSession mSession = nullptr;
  PMPDERef mExtensionRef = nullptr;
  SInt16 mResourceMap = -1;
  ControlRef mParentUserPane = nullptr;
  CFBundleRef mBundle = nullptr;
  IBNibRef mNib = nullptr;
  bool mValid = false;
  bool mInitialized = false;
  OSStatus mLastError = noErr;
  CFRef<CFStringRef> mTitle;
  std::unique_ptr<NUVPPD> mDocument;
  // Why the document was last discarded.
  OSStatus mDiscardStatus = noErr;
  // Why the document was last not kept, as told to the user; empty when nothing was told.
  std::string mToldNotKept;
};
