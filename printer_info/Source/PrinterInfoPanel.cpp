// UI_Panel: the printer info pane's panel: its NIB controls, address panel, commands and refreshes.
#include "PrinterInfoPanel.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "AddressListAlerts.h"
#include "CString.h"
#include "CustomCarbonEvent.h"
#include "PDEData.h"
#include "PrinterInfoProgressHandler.h"
#include "PrinterInfoThread.h"
#include "UI_IPAddressPanel.h"
#include "UI_PrinterInfo.h"

namespace {

EventTypeSpec const kPanelEvents[] = {{kEventClassCommand, kEventCommandProcess},
                                      {kEventClassControl, kEventControlClick},
                                      {kEventClassControl, kEventControlHit}};
constexpr ItemCount kPanelEventCount = sizeof(kPanelEvents) / sizeof(kPanelEvents[0]);
EventTypeSpec const kCompletionEvent = {kEventClassCommand, kEventCommandProcess};
ControlID const kPlaceholderID = {'User', 101};
ControlID const kStatusAreaID = {kStatusAreaSignature, kAreaID};
ControlID const kArrowsID = {'arro', 1};
ControlID const kRefreshButtonID = {kRefreshSignature, kAreaID};
constexpr EventPriority kPostPriority = 2;
constexpr std::size_t kAddressCapacity = 256;

// Refresh numbers are never reused by another panel: a panel built again on the same window (Sync with
// reinitialize) finds the completion and the reports its predecessor's worker queued, and must not take
// them for its own.
uint32_t NextRefreshNumber() {
  static std::atomic<uint32_t> last{0};
  uint32_t number = ++last;
  // 0 stands for "no refresh yet".
  while (number == 0) number = ++last;
  return number;
}

bool IsControl(ControlRef control, ControlID const& wanted) {
  ControlID id{};
  return control != nullptr && GetControlID(control, &id) == noErr && id.signature == wanted.signature &&
         id.id == wanted.id;
}

}  // namespace

UI_Panel::UI_Panel(IBNibRef nib, ControlRef userPane, PDEData* data) : mNib(nib), mUserPane(userPane) {
  mWindow = userPane != nullptr ? GetControlOwner(userPane) : nullptr;
  Build(data);
}

UI_Panel::~UI_Panel() { Teardown(); }

void UI_Panel::Build(PDEData* data) {
  mData = data;
  if (data != nullptr) mPrinterName = CFRef<CFStringRef>::Retain(data->GetPrinterName());
  if (!mPrinterName) return;
  BuildUI(mNib);
  if (mStatusArea != nullptr) {
    mStatusDrawUPP = NewControlUserPaneDrawUPP(DrawStatusArea);
    SetControlData(mStatusArea, kControlEntireControl, kControlUserPaneDrawProcTag, sizeof(mStatusDrawUPP),
                   &mStatusDrawUPP);
    SetControlReference(mStatusArea, reinterpret_cast<SRefCon>(this));
  }
  mView.reset(new (std::nothrow) UI_PrinterInfo(mWindow, data->HideToner(), data->BinPaper()));
  // Shown or hidden, a finished query hands its result over: the summary is asked while the pane is hidden.
  if (mWindow != nullptr) {
    mCompletionUPP = NewEventHandlerUPP(CompletionHandler);
    if (InstallEventHandler(GetWindowEventTarget(mWindow), mCompletionUPP, 1, &kCompletionEvent, this,
                            &mCompletionHandler) != noErr)
      mCompletionHandler = nullptr;
  }
}

void UI_Panel::Teardown() {
  mWorker.reset();
  RemoveHandlers();
  if (mCompletionHandler != nullptr) RemoveEventHandler(mCompletionHandler);
  mCompletionHandler = nullptr;
  if (mCompletionUPP != nullptr) DisposeEventHandlerUPP(mCompletionUPP);
  mCompletionUPP = nullptr;
  if (mStatusArea != nullptr) {
    // Hidden first, as the window would: what it shows (the tray bars among it) is erased, and a panel built
    // again, which erases only as far as it shows, finds no bar of this one.
    HideControl(mStatusArea);
    // Disposing of the status area disposes of every status control embedded in it.
    DisposeControl(mStatusArea);
    mStatusArea = nullptr;
  }
  if (mStatusDrawUPP != nullptr) DisposeControlUserPaneDrawUPP(mStatusDrawUPP);
  mStatusDrawUPP = nullptr;
  if (mArrowsPlaceholder != nullptr) DisposeControl(mArrowsPlaceholder);
  mArrowsPlaceholder = nullptr;
  // The status goes with the view that showed it; a panel built again on the data starts empty.
  if (mData != nullptr) mData->SetStatus(PrinterStatus());
  mView.reset();
  mAddressPanel.reset();
  mProgress.reset();
  mPrinterName.reset();
  mData = nullptr;
  mBuilt = false;
}

void UI_Panel::BuildUI(IBNibRef nib) {
  if (nib == nullptr || mUserPane == nullptr) return;
  WindowRef nibWindow = nullptr;
  if (CreateWindowFromNib(nib, CFSTR("PDEMain"), &nibWindow) != noErr || nibWindow == nullptr) return;
  mBuilt = true;
  Rect area{};
  GetControlBounds(mUserPane, &area);
  if (MergeEmbedUI(nibWindow, mUserPane, area)) {
    // Built without an address, as the pane always is: Show gives it the one stored for the printer.
    mAddressPanel = std::make_unique<UI_IPAddressPanel>(mWindow, mUserPane, mPlaceholder, nullptr, mPrinterName.get(),
                                                        false, true, false);
    SetControlBounds(mUserPane, &area);
  }
  DisposeWindow(nibWindow);
}

bool UI_Panel::MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& area) {
  Rect windowRect{};
  GetWindowBounds(nibWindow, kWindowContentRgn, &windowRect);
  OffsetRect(&windowRect, static_cast<SInt16>(-windowRect.left), static_cast<SInt16>(-windowRect.top));
  Rect paneRect{};
  GetControlBounds(userPane, &paneRect);

  ControlRef placeholder = nullptr;
  if (GetControlByID(nibWindow, &kPlaceholderID, &placeholder) != noErr || placeholder == nullptr) return false;
  AdjustSubControl(windowRect, paneRect, placeholder);
  GetControlBounds(placeholder, &mPlaceholder);
  UnionRect(&area, &mPlaceholder, &area);

  for (ControlID const& id : {kStatusAreaID, kArrowsID}) {
    ControlRef control = nullptr;
    if (GetControlByID(nibWindow, &id, &control) != noErr || control == nullptr) continue;
    AdjustSubControl(windowRect, paneRect, control);
    if (EmbedControl(control, userPane) != noErr) return false;
    Rect bounds{};
    GetControlBounds(control, &bounds);
    UnionRect(&area, &bounds, &area);
    if (id.signature == kStatusAreaID.signature) mStatusArea = control;
    if (id.signature == kArrowsID.signature) mArrowsPlaceholder = control;
  }
  return mStatusArea != nullptr;
}

void UI_Panel::AdjustSubControl(Rect const& windowRect, Rect const& paneRect, ControlRef control) {
  int const windowWidth = windowRect.right - windowRect.left;
  int const windowHeight = windowRect.bottom - windowRect.top;
  int const paneWidth = paneRect.right - paneRect.left;
  int const paneHeight = paneRect.bottom - paneRect.top;
  int const dx = paneRect.left + std::max(0, (paneWidth - windowWidth) / 2);
  int const dy = paneRect.top + std::max(0, (paneHeight - windowHeight) / 2);
  Rect bounds{};
  GetControlBounds(control, &bounds);
  OffsetRect(&bounds, static_cast<SInt16>(dx), static_cast<SInt16>(dy));
  SetControlBounds(control, &bounds);
}

void UI_Panel::DrawStatusArea(ControlRef control, SInt16) {
  if (auto* panel = reinterpret_cast<UI_Panel*>(GetControlReference(control))) panel->DrawStatus();
}

void UI_Panel::DrawStatus() {
  if (mView && mData != nullptr) mView->UpdateUI(mData->Status());
}

void UI_Panel::ResetView() {
  if (mData != nullptr) mData->SetStatus(PrinterStatus());
  if (mView) mView->Initialize();
}

void UI_Panel::TakeRefreshResult(uint32_t refresh) {
  // Only this panel's latest refresh is taken, redrawn and re-enabled: the completion of a replaced worker, or
  // of a worker of the panel this one replaced, arrives late.
  if (refresh != mRefresh || !mView) return;
  // The worker of this refresh has posted its completion as its last act: its result is the status now.
  if (mWorker && mData != nullptr) mData->SetStatus(mWorker->TakeResult());
  // A hidden pane draws nothing over the pane shown instead; Show refreshes it again.
  if (!Shown()) return;
  DrawStatus();
  mView->EnableRefreshButton(true);
}

OSStatus UI_Panel::ResetUI(PDEData* data) {
  // A new data object may be another printer with another PPD: the panel is built again for it.
  Teardown();
  Build(data);
  return noErr;
}

void UI_Panel::Show() {
  if (mWindow == nullptr) return;
  if (mWindowHandler == nullptr) {
    if (mHandlerUPP == nullptr) mHandlerUPP = NewEventHandlerUPP(EventHandler);
    InstallEventHandler(GetWindowEventTarget(mWindow), mHandlerUPP, kPanelEventCount, kPanelEvents, this,
                        &mWindowHandler);
    ControlRef refresh = nullptr;
    if (GetControlByID(mWindow, &kRefreshButtonID, &refresh) == noErr && refresh != nullptr) {
      InstallEventHandler(GetControlEventTarget(refresh), mHandlerUPP, kPanelEventCount, kPanelEvents, this,
                          &mButtonHandler);
    }
  }
  if (mStatusArea != nullptr) ShowControl(mStatusArea);
  if (mData != nullptr) mData->ResetKorvellPrinterList();
  UI_PrinterInfo* view = mView.get();
  if (view == nullptr) return;
  if (!view->IsInitialized()) ResetView();

  if (mData != nullptr) {
    if (CFStringRef stored = mData->GetKorvellPrinterAddress(mPrinterName.get())) {
      char address[kAddressCapacity] = {};
      if (CFStringGetCString(stored, address, sizeof(address), GetApplicationTextEncoding())) view->SetAddress(address);
    }
  }
  if (!view->GetAddress().empty()) {
    if (mAddressPanel) mAddressPanel->setIPAddress(view->GetAddress().c_str());
    UpdatePrinterInfoUI();
  } else {
    HICommand command{};
    command.commandID = kConfigureCommand;
    CustomCarbonEvent event(command, mWindow, kEventClassCommand, kEventCommandProcess);
    event.send(nullptr, kPostPriority);
  }
}

void UI_Panel::Hide() {
  if (mStatusArea != nullptr) HideControl(mStatusArea);
  RemoveHandlers();
}

void UI_Panel::RemoveHandlers() {
  if (mWindowHandler != nullptr) RemoveEventHandler(mWindowHandler);
  if (mButtonHandler != nullptr) RemoveEventHandler(mButtonHandler);
  mWindowHandler = nullptr;
  mButtonHandler = nullptr;
  if (mHandlerUPP != nullptr) DisposeEventHandlerUPP(mHandlerUPP);
  mHandlerUPP = nullptr;
}

void UI_Panel::StopRefresh() {
  mWorker.reset();
  // Whatever the stopped worker queued is stale from here on.
  ForgetQueuedReports();
}

void UI_Panel::ForgetQueuedReports() {
  mRefresh = NextRefreshNumber();
  if (mProgress) {
    mProgress->SetRefresh(mRefresh);
    mProgress->StopProgress();
  }
}

void UI_Panel::UpdatePrinterInfoUI() {
  UI_PrinterInfo* view = mView.get();
  if (view == nullptr) return;
  // The running query stops at once, in the server call under way, and is waited for.
  mWorker.reset();
  ResetView();
  if (!mProgress) {
    mProgress.reset(new (std::nothrow) PrinterInfoProgressHandler(mWindow, nullptr));
    if (!mProgress) return;
    view->SetProgressHandler(mProgress.get());
  }
  mProgress->reset();
  ForgetQueuedReports();
  view->EnableRefreshButton(false);
  mWorker.reset(new (std::nothrow) PrinterInfoThread(mProgress.get(), view->GetAddress(), mRefresh));
  if (mWorker) mWorker->run();
}

void UI_Panel::TakeNewAddress() {
  if (!mAddressPanel || !mView) return;
  char address[kAddressCapacity] = {};
  if (!mAddressPanel->IPAddressHasChanged(address, sizeof(address))) return;
  mView->SetAddress(address);
  UpdatePrinterInfoUI();
  if (mData != nullptr) {
    CString const stored(address);
    bool const saved = mData->SetKorvellPrinterAddress(mPrinterName.get(), &stored);
    ReportAddressListSave(mData->PrinterList(), saved, mWindow);
  }
}

OSStatus UI_Panel::EventHandler(EventHandlerCallRef callRef, EventRef event, void* panel) {
  auto* self = static_cast<UI_Panel*>(panel);
  if (self == nullptr || event == nullptr) return eventNotHandledErr;
  OSStatus result =
      self->mAddressPanel ? self->mAddressPanel->HandleIPAddressPanelEvent(callRef, event) : eventNotHandledErr;
  if (result != eventNotHandledErr) {
    self->mLastStatus = result;
    return result;
  }
  UInt32 const eventClass = GetEventClass(event);
  UInt32 const kind = GetEventKind(event);
  if (eventClass == kEventClassCommand && kind == kEventCommandProcess) {
    HICommandExtended command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    result = self->ProcessCommandEvent(command, event);
  } else if (eventClass == kEventClassControl && kind == kEventControlHit) {
    ControlRef control = nullptr;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr, &control);
    result = self->ProcessControlHit(event, control);
  }
  self->mLastStatus = result;
  return result;
}

OSStatus UI_Panel::CompletionHandler(EventHandlerCallRef, EventRef event, void* panel) {
  HICommand command{};
  if (panel != nullptr &&
      GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command) ==
          noErr &&
      command.commandID == kRefreshDoneCommand) {
    UInt32 refresh = 0;
    GetEventParameter(event, kRefreshNumberParam, typeUInt32, nullptr, sizeof(refresh), nullptr, &refresh);
    static_cast<UI_Panel*>(panel)->TakeRefreshResult(refresh);
  }
  // Every command goes on to the dialog's other handlers.
  return eventNotHandledErr;
}

OSStatus UI_Panel::ProcessCommandEvent(HICommandExtended const& command, EventRef) {
  bool const fromControl = (command.attributes & kHICommandFromControl) != 0;
  switch (command.commandID) {
    case kBidiModeChangedCommand:
      if (mAddressPanel && !mAddressPanel->isBidiMode()) {
        // A running query is stopped and waited for, and its result dropped, before the view is reset.
        StopRefresh();
        ResetView();
      } else {
        UpdatePrinterInfoUI();
      }
      break;
    case kIPAddressConfirmedCommand:
      TakeNewAddress();
      break;
    case kRefreshCommand:
      // The Refresh button's own command follows its hit, which already started the refresh.
      if (!(fromControl && IsControl(command.source.control, kRefreshButtonID))) UpdatePrinterInfoUI();
      break;
    case kConfigureCommand:
      // Posted by Show without an address; the Configure button's own command follows its hit.
      if (!fromControl && mAddressPanel) mAddressPanel->ShowTwoWayCommuncationsDialog();
      break;
    default:
      break;
  }
  return eventNotHandledErr;
}

OSStatus UI_Panel::ProcessControlHit(EventRef, ControlRef control) {
  // Other status controls share the number 1000; only the Refresh button refreshes.
  if (!IsControl(control, kRefreshButtonID)) return eventNotHandledErr;
  UpdatePrinterInfoUI();
  return noErr;
}
