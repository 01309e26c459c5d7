// PrinterInfoProgressHandler: carries a refresh worker's progress to the main thread and shows it.
#include "PrinterInfoProgressHandler.h"

#include <algorithm>

#include "CFRef.h"
#include "CustomCarbonEvent.h"
#include "PDEBundle.h"
#include "PrinterStatus.h"
#include "UI_ChasingArrows.h"
#include "UI_NUVAlert.h"

namespace {

// Progress reports and the completion command are posted at this one priority, so neither is put
// ahead of the other in the event queue.
constexpr EventPriority kPostPriority = 2;
constexpr UInt32 kAlertFlags = 514;
// Room for the caption to the left of the arrows.
constexpr SInt16 kArrowsWidth = 240;
constexpr SInt16 kArrowsHeight = 20;

// What the failure alert says happened and what the user can do, by the kind of failure the worker reports.
struct FailureTexts {
  // Both fields hold keys into the BidiStrings table, not display text; they are looked up only
  // when the alert is put up.
  CFStringRef happened;
  CFStringRef remedy;
};

// Only kReadFailed gets its own wording; any other value falls through to the text for a server
// that did not answer.
FailureTexts TextsOfFailure(uint32_t failure) {
  if (failure == static_cast<uint32_t>(QueryFailure::kReadFailed))
    return {CFSTR("STATUS_NOT_READ"), CFSTR("REFRESH_OR_CHECK_ADDRESS")};
  return {CFSTR("SERVER_NO_ANSWER"), CFSTR("CHECK_ADDRESS_OR_REFRESH")};
}

}  // namespace

// Each early return leaves mArrows null, and ProcessProgressEvent then ignores every report.
// Without a window nothing is installed, and Post and done return before building an event.
PrinterInfoProgressHandler::PrinterInfoProgressHandler(WindowRef window, void* data) : ProgressHandler(window, data) {
  if (window == nullptr) return;
  EventTypeSpec const events[] = {{kProgressEventClass, kProgressEventKind}};
  mHandlerUPP = NewEventHandlerUPP(EventHandler);
  // The handler gets `this` as its user data, so it must not stay installed longer than the object
  // lives; the destructor removes it.
  if (InstallEventHandler(GetWindowEventTarget(window), mHandlerUPP, 1, events, this, &mHandler) != noErr) {
    mHandler = nullptr;
    return;
  }
  ControlID const arrowsID{'arro', 1};
  ControlRef placeholder = nullptr;
  if (GetControlByID(window, &arrowsID, &placeholder) != noErr || placeholder == nullptr) return;
  Rect bounds{};
  GetControlBounds(placeholder, &bounds);
  // From the placeholder's top left: the caption, then the arrows at its right end, inside the pane.
  ControlRef parent = nullptr;
  GetSuperControl(placeholder, &parent);
  // Rect is ordered top, left, bottom, right. A placeholder at top 50, left 100 gives {50, 100,
  // 70, 340}; if the parent's right edge is 300, the right side is cut to 300.
  Rect area{bounds.top, bounds.left, static_cast<SInt16>(bounds.top + kArrowsHeight),
            static_cast<SInt16>(bounds.left + kArrowsWidth)};
  Rect parentBounds{};
  if (parent != nullptr && GetControlBounds(parent, &parentBounds) != nullptr)
    area.right = std::min(area.right, parentBounds.right);
  mArrows = std::make_unique<UI_ChasingArrows>(window, area, false, parent, true, CFSTR(""));
}

PrinterInfoProgressHandler::~PrinterInfoProgressHandler() {
  // The handler goes first: while installed it could still be called through the UPP, with a
  // pointer to this object and its arrows.
  if (mHandler != nullptr) RemoveEventHandler(mHandler);
  if (mHandlerUPP != nullptr) DisposeEventHandlerUPP(mHandlerUPP);
  mArrows.reset();
}

void PrinterInfoProgressHandler::reset() { ProgressHandler::reset(); }

// Post stamps this number on each report and ProcessProgressEvent compares it on arrival. After a
// change from 4 to 5, a report still queued with 4 is dropped.
void PrinterInfoProgressHandler::SetRefresh(uint32_t refresh) { mRefresh = refresh; }

// Touches no control, since it runs on the reporting thread: the kind of report travels in the
// command's attributes, the refresh number as a parameter, and the window's handler does the
// drawing. `error` is null except for failures.
OSStatus PrinterInfoProgressHandler::Post(UInt32 what, uint32_t code, uint32_t const* error) {
  if (window() == nullptr) return noErr;
  HICommand command{};
  command.attributes = what;
  command.commandID = kProgressCommand;
  CustomCarbonEvent event(command, window(), kProgressEventClass, kProgressEventKind);
  // A plain copy, because addParameter needs the address of a UInt32 and mRefresh is atomic.
  UInt32 const refresh = mRefresh.load();
  AddProgressCodes(event, code, error);
  event.addParameter(kRefreshNumberParam, &refresh, sizeof(refresh), typeUInt32);
  event.send(nullptr, kPostPriority);
  return noErr;
}

OSStatus PrinterInfoProgressHandler::startImp(uint32_t code, void*, uint32_t) {
  return Post(kProgressStarted, code, nullptr);
}

OSStatus PrinterInfoProgressHandler::updateImp(uint32_t code, void*, uint32_t) {
  return Post(kProgressUpdated, code, nullptr);
}

OSStatus PrinterInfoProgressHandler::endImp(uint32_t code, void*, uint32_t) {
  return Post(kProgressEnded, code, nullptr);
}

OSStatus PrinterInfoProgressHandler::errorImp(OSStatus error, uint32_t code, void*, uint32_t) {
  // The code travels unsigned, so -1 would become 4294967295; TextsOfFailure compares it unsigned
  // as well.
  uint32_t const errorCode = static_cast<uint32_t>(error);
  return Post(kProgressFailed, code, &errorCode);
}

// Sent as an ordinary command event, not in the progress class, so EventHandler below does not
// receive it. The number comes from the caller, not from mRefresh.
void PrinterInfoProgressHandler::done(uint32_t refresh) {
  if (window() == nullptr) return;
  HICommand command{};
  command.commandID = kRefreshDoneCommand;
  CustomCarbonEvent event(command, window(), kEventClassCommand, kEventCommandProcess);
  UInt32 const number = refresh;
  event.addParameter(kRefreshNumberParam, &number, sizeof(number), typeUInt32);
  event.send(nullptr, kPostPriority);
}

// Only hides the arrows: a later start report with the current number shows them again.
void PrinterInfoProgressHandler::StopProgress() {
  if (mArrows) mArrows->hide();
}

// eventNotHandledErr lets other handlers see a foreign event. A progress command counts as handled
// even when ProcessProgressEvent drops it.
OSStatus PrinterInfoProgressHandler::EventHandler(EventHandlerCallRef, EventRef event, void* handler) {
  HICommand command{};
  if (handler == nullptr ||
      GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command) !=
          noErr ||
      command.commandID != kProgressCommand) {
    return eventNotHandledErr;
  }
  static_cast<PrinterInfoProgressHandler*>(handler)->ProcessProgressEvent(command, event);
  return noErr;
}

void PrinterInfoProgressHandler::ProcessProgressEvent(HICommand const& command, EventRef event) {
  if (!mArrows) return;
  // A replaced refresh's reports may still be queued: they no longer concern the user.
  UInt32 refresh = 0;
  // If the parameter is missing, refresh stays 0, which matches only while mRefresh is still 0.
  GetEventParameter(event, kRefreshNumberParam, typeUInt32, nullptr, sizeof(refresh), nullptr, &refresh);
  if (refresh != mRefresh.load()) return;
  // Adopt takes over the string's reference and releases it on return. A null caption leaves the
  // arrows' present text in place.
  auto caption = CFRef<CFStringRef>::Adopt(getProgressString(GetProgressCode(event)));
  switch (command.attributes) {
    case kProgressStarted:
      // The caption is set before the arrows appear, so they don't come up with an earlier text.
      if (caption) mArrows->setCaption(caption.get(), true);
      mArrows->show();
      break;
    case kProgressUpdated:
      // Does not call show, so arrows hidden by StopProgress stay hidden on an update.
      if (caption) mArrows->setCaption(caption.get(), true);
      break;
    case kProgressEnded:
      mArrows->hide();
      break;
    case kProgressFailed: {
      SysBeep(1);
      FailureTexts const texts = TextsOfFailure(GetProgressError(event));
      // The alert takes over both texts.
      UI_NUVAlert::TellUser(PDEBundle::GetLocalizedCFStringFromFile(texts.happened, CFSTR("BidiStrings")),
                            PDEBundle::GetLocalizedCFStringFromFile(texts.remedy, CFSTR("BidiStrings")), kAlertFlags,
                            window(), nullptr, nullptr);
      break;
    }
    default:
      break;
  }
}
