// UI_Panel: the printer info pane's panel: its NIB controls, address panel, commands and refreshes.
#pragma once

#include <Carbon/Carbon.h>

#include <cstdint>
#include <memory>

#include "CFRef.h"

class PDEData;
class PrinterInfoProgressHandler;
class PrinterInfoThread;
class UI_IPAddressPanel;
class UI_PrinterInfo;

// The Refresh command, and the address panel's Configure command that Show posts without an address.
enum : UInt32 { kRefreshCommand = 'cUpd', kConfigureCommand = 'conf' };

class UI_Panel {
 public:
  // Builds the controls into the user pane and makes the status view (nothing without a printer name);
  // the NIB reference is the pane's and outlives the panel.
  UI_Panel(IBNibRef nib, ControlRef userPane, PDEData* data);
  // Stops the worker at once and waits for it, then disposes of the controls, the view and
  // the reporter.
  virtual ~UI_Panel();
  UI_Panel(UI_Panel const&) = delete;
  UI_Panel& operator=(UI_Panel const&) = delete;

  // Installs the handlers (once), shows the status and refreshes it, or asks for an address.
  void Show();
  // Hides the status and removes the handlers.
  void Hide();
  // Starts a refresh: the running worker is stopped at once and waited for, the status and
  // the view reset and a new worker run.
  void UpdatePrinterInfoUI();
  // Stops a running worker at once, waits for it and forgets it; its queued reports are
  // dropped.
  void StopRefresh();

  // Lets go of the data object (null: the worker is waited for and the controls go), or builds the panel
  // again for a new one; 0.
  OSStatus ResetUI(PDEData* data);
  // Nothing to commit, sync or validate: 0.
  OSStatus CommitUserChanges() { return noErr; }
  OSStatus SyncUI() { return noErr; }
  OSStatus ValidateUISettings(char*) { return noErr; }

  // The panel's handler of commands and control hits, installed by Show and removed by Hide.
  static OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event, void* panel);
  // The handler of the refresh's completion command 'NVFe', installed for the panel's life; -9874.
  static OSStatus CompletionHandler(EventHandlerCallRef callRef, EventRef event, void* panel);
  // The commands of the pane but the completion; every one goes on to the dialog's other handlers (-9874).
  OSStatus ProcessCommandEvent(HICommandExtended const& command, EventRef event);
  // A hit of the Refresh button starts a refresh (0); -9874 for any other control.
  OSStatus ProcessControlHit(EventRef event, ControlRef control);

  // What tests look at.
  bool Built() const { return mBuilt; }
  bool Shown() const { return mWindowHandler != nullptr; }
  UI_PrinterInfo* View() const { return mView.get(); }
  PDEData* Data() const { return mData; }
  UI_IPAddressPanel* AddressPanel() const { return mAddressPanel.get(); }
  PrinterInfoProgressHandler* Progress() const { return mProgress.get(); }
  PrinterInfoThread* Worker() const { return mWorker.get(); }
  ControlRef StatusArea() const { return mStatusArea; }
  uint32_t RefreshNumber() const { return mRefresh; }
  OSStatus LastStatus() const { return mLastStatus; }

 private:
  // Builds the controls, the address panel and the status view for the data object (none without a printer).
  void Build(PDEData* data);
  // Waits for the worker and disposes of everything Build made.
  void Teardown();
  void BuildUI(IBNibRef nib);
  bool MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& area);
  static void AdjustSubControl(Rect const& windowRect, Rect const& paneRect, ControlRef control);
  // The status area's draw routine: the view draws the data's status; the control refers to the panel.
  static void DrawStatusArea(ControlRef control, SInt16 part);
  // The view drawn from the data's status.
  void DrawStatus();
  // Clears the data's status and the view.
  void ResetView();
  // At the completion of refresh `refresh`, when it is the latest: takes the worker's result into the data
  // object, and while the pane is shown draws it and enables Refresh.
  void TakeRefreshResult(uint32_t refresh);
  void RemoveHandlers();
  // Takes a new refresh number: reports and completions queued under any other are dropped.
  void ForgetQueuedReports();
  // Stores a new address from the address panel and refreshes with it.
  void TakeNewAddress();

  IBNibRef mNib;
  std::unique_ptr<UI_IPAddressPanel> mAddressPanel;
  PDEData* mData = nullptr;
  ControlRef mStatusArea = nullptr;
  ControlUserPaneDrawUPP mStatusDrawUPP = nullptr;
  WindowRef mWindow = nullptr;
  EventHandlerUPP mHandlerUPP = nullptr;
  EventHandlerRef mWindowHandler = nullptr;
  EventHandlerRef mButtonHandler = nullptr;
  EventHandlerUPP mCompletionUPP = nullptr;
  EventHandlerRef mCompletionHandler = nullptr;
  ControlRef mUserPane;
  Rect mPlaceholder = {};
  ControlRef mArrowsPlaceholder = nullptr;
  CFRef<CFStringRef> mPrinterName;
  bool mBuilt = false;
  std::unique_ptr<UI_PrinterInfo> mView;
  std::unique_ptr<PrinterInfoProgressHandler> mProgress;
  std::unique_ptr<PrinterInfoThread> mWorker;
  // The number of the latest refresh, unique in the process (0: none yet); completions and reports of
  // any other are ignored.
  uint32_t mRefresh = 0;
  OSStatus mLastStatus = noErr;
};
