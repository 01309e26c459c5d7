// UI_Panel: the color pane's view: print mode, the color group's slots, the address panel and the fetch gate.
#pragma once

#include <Carbon/Carbon.h>

#include <memory>
#include <string>
#include <vector>

#include "CFRef.h"
#include "CString.h"

class HuevantaData;
class HuevantaPaneItemList;
class HuevantaProgressHandler;
class UI_ExpertColor;
class UI_HuevantaControls;
class UI_IPAddressPanel;

class UI_Panel {
 public:
  // Print modes as the radio group numbers them.
  enum : unsigned short { kStandardMode = 1, kExpertMode = 2, kGrayscaleMode = 3 };

  // Builds the pane from the NIB window "PDEMain" into the user pane; isValid() tells the outcome.
  UI_Panel(IBNibRef nib, ControlRef userPane, HuevantaData* data);
  // Removes every handler, then the owned parts; the controls stay with the window.
  virtual ~UI_Panel();
  UI_Panel(UI_Panel const&) = delete;
  UI_Panel& operator=(UI_Panel const&) = delete;

  bool isValid() const { return mValid; }
  // Installs the handlers (once), re-reads the printer's address and starts a fetch when none has finished.
  OSStatus Show();
  // Removes every handler the view installed.
  void Hide();
  // Binds a rebuilt data object (Sync with reinitialization) and starts a fetch; 0.
  OSStatus ResetUI(HuevantaData* data);
  // Lets go of the data object and everything taken from it, before its owner deletes it.
  void ReleaseData();
  // The view commits each choice as it is made: nothing is left to commit.
  void CommitUserChanges() {}
  OSStatus SyncUI() { return noErr; }
  OSStatus ValidateUISettings(char*) { return noErr; }
  // True while the expert settings are enabled (no fetch runs and one has finished).
  bool CanHandle() const { return mExpertSettingsEnabled; }
  // Enables or disables the Settings button and the pane's clicks.
  void EnableExpertSettings(bool enable);
  // The address panel's two-way mode; false without a panel.
  bool BIDIEnabled() const;
  // The address panel's address (not a copy), or null.
  char const* GetHostName() const;
  UI_HuevantaControls* getHuevantaUIPane() const { return mControls.get(); }

  // Print mode.
  OSStatus SetColorModeRadioButtons(unsigned short mode);
  OSStatus HandleColorModeRadioButtonCommand(unsigned long code);
  void SetColorModeButton(unsigned short mode);
  OSStatus SetColorModeRadioButtonText();
  void SetupColorModeValue();
  bool SetupColorMode();
  OSStatus DoSetColorModeEvent();

  // Layout.
  bool BuildUI(IBNibRef nib);
  bool MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& bounds);
  static void AdjustSubControl(Rect const& nibBounds, Rect const& paneBounds, ControlRef control, int dy);
  static void WidenControl(Rect const& nibBounds, Rect const& paneBounds, ControlRef control, int dy);

  // Fetch.
  OSStatus SettingsChanged();
  OSStatus InitializeExpertColorList();
  bool UpdateExpertColorUI();

  // Events.
  static OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event, void* panel);
  OSStatus ProcessCommandEvent(HICommand const& command);
  void ProcessControlHit(ControlRef control);
  OSStatus ProcessIPAddressEvent(EventHandlerCallRef callRef, EventRef event);

  // What tests look at.
  ControlRef SettingsButton() const { return mSettingsButton; }
  UI_IPAddressPanel* AddressPanel() const { return mAddressPanel.get(); }
  UI_ExpertColor* ExpertDialog() const { return mExpertDialog.get(); }
  bool FetchWithProgress() const { return mProgress != nullptr; }
  HuevantaProgressHandler* Progress() const { return mProgress.get(); }
  std::size_t InstalledHandlerCount() const { return mHandlers.size(); }
  OSStatus LastStatus() const { return mStatus; }

 private:
  // True when the control lies in the pane (the user pane or anything embedded in it).
  bool IsPaneControl(ControlRef control) const;
  // Enables the check boxes that grayscale turns off.
  void EnableColorCheckBoxes();
  // Installs the routine on the window (every pane event) or a control (its clicks); kept for removal.
  void InstallOn(EventTargetRef target, bool window);
  // Shows the expert color dialog once features have arrived, else beeps.
  void OpenExpertSettings();
  void RemoveHandlers();
  // True when the running or last fetch read with the two-way mode and address set now.
  bool FetchedAsSetNow() const;
  // The completion of a fetch with progress: takes its result, then runs a fetch asked for meanwhile.
  void FetchFinished();
  // Records what the fetch about to start reads with and gives it the progress handler.
  void BeginFetch();
  // The expert dialog's Update: the server read again on the fetch worker, with progress, the dialog left up;
  // noErr when that fetch started, eventNotHandledErr when none could (a fetch runs, or no server list).
  OSStatus UpdateFromServer();
  // No fetch of the data object's runs (its worker has ended, or there is none).
  bool FetchEnded() const;
  // The address panel made with the stored two-way flag of the current printer.
  std::unique_ptr<UI_IPAddressPanel> MakeAddressPanel(bool twoWay);
  // The current printer's stored address and two-way flag, read afresh from the address list.
  bool ReadPrinterAddress();

  HuevantaData* mData;
  std::unique_ptr<HuevantaProgressHandler> mProgress;
  std::unique_ptr<UI_IPAddressPanel> mAddressPanel;
  std::unique_ptr<UI_ExpertColor> mExpertDialog;
  WindowRef mWindow = nullptr;
  EventHandlerUPP mHandlerUPP = nullptr;
  std::vector<EventHandlerRef> mHandlers;
  HuevantaPaneItemList* mPaneItemList = nullptr;
  std::unique_ptr<UI_HuevantaControls> mControls;
  ControlRef mUserPane;
  ControlRef mPrintModeBox = nullptr;
  ControlRef mRadioGroup = nullptr;
  ControlRef mStandardButton = nullptr;
  ControlRef mGrayscaleButton = nullptr;
  ControlRef mExpertButton = nullptr;
  ControlRef mSettingsButton = nullptr;
  // Where the address panel goes, as the first build laid it out.
  Rect mAddressBounds = {0, 0, 0, 0};
  bool mHasAddressPlace = false;
  CFRef<CFStringRef> mPrinterName;
  CString mAddress;
  bool mTwoWay = false;
  bool mValid = false;
  OSStatus mStatus = noErr;
  bool mExpertSettingsEnabled = false;
  // A fetch with progress is running: changes asked for meanwhile wait for its end.
  bool mFetchRunning = false;
  bool mFetchPending = false;
  // The two-way mode and address the running fetch reads with.
  bool mFetchTwoWay = false;
  std::string mFetchAddress;
  // The Settings button's hit already acted; its command that follows does not act again.
  bool mSettingsHitHandled = false;
  CFRef<CFStringRef> mStandardTitle;
  CFRef<CFStringRef> mExpertTitle;
  CFRef<CFStringRef> mGrayscaleTitle;
  CFRef<CFStringRef> mPrintModeTitle;
};
