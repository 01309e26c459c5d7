// HuevantaProgressHandler: posts a fetch's progress to the pane window and shows it there with chasing arrows.
#include "HuevantaProgressHandler.h"

#include "CFRef.h"
#include "CustomCarbonEvent.h"
#include "UI_ChasingArrows.h"

// Turns progress reports into Carbon events for the window and answers them there by driving the
// arrows. The start, update, end and error overrides all go through post, which builds and sends
// the event; the static callback checks its command and hands it to ProcessProgressEvent, which
// sets the caption and shows or hides the arrows. The arrows exist only once the handler is
// installed and the placeholder control is found. The completion command from done takes a
// separate path that the callback does not serve.
HuevantaProgressHandler::HuevantaProgressHandler(WindowRef window, void* client) : ProgressHandler(window, client) {
  if (window != nullptr && InstallMyEventHandler() == noErr) InitializeChasingArrows();
}

HuevantaProgressHandler::~HuevantaProgressHandler() {
  // The installed handler holds a bare pointer to this object, so it goes before the arrows it
  // would use.
  RemoveMyEventHandler();
  mArrows.reset();
}

OSStatus HuevantaProgressHandler::InstallMyEventHandler() {
  if (window() == nullptr) return paramErr;
  // A repeated call keeps the first installation; a second one would overwrite the only references
  // needed to remove it.
  if (mHandlerRef != nullptr) return noErr;
  EventTypeSpec const type = {kHuevantaProgressEventClass, kHuevantaProgressEventKind};
  mHandlerUPP = NewEventHandlerUPP(&HuevantaProgressHandler::HuevantaProgressEventHandler);
  OSStatus status = InstallEventHandler(GetWindowEventTarget(window()), mHandlerUPP, 1, &type, this, &mHandlerRef);
  if (status != noErr) {
    // After a failed installation both fields are null again, so RemoveMyEventHandler has nothing
    // to release and a later call can try afresh.
    DisposeEventHandlerUPP(mHandlerUPP);
    mHandlerUPP = nullptr;
    mHandlerRef = nullptr;
  }
  return status;
}

void HuevantaProgressHandler::RemoveMyEventHandler() {
  if (mHandlerRef != nullptr) RemoveEventHandler(mHandlerRef);
  mHandlerRef = nullptr;
  if (mHandlerUPP != nullptr) DisposeEventHandlerUPP(mHandlerUPP);
  mHandlerUPP = nullptr;
}

void HuevantaProgressHandler::InitializeChasingArrows() {
  ControlID const id = {kHuevantaArrowsSignature, 0};
  ControlRef placeholder = nullptr;
  if (GetControlByID(window(), &id, &placeholder) != noErr || placeholder == nullptr) return;
  Rect bounds;
  GetControlBounds(placeholder, &bounds);
  mArrows = std::make_unique<UI_ChasingArrows>(window(), bounds, false, placeholder, true, CFSTR(""));
}

void HuevantaProgressHandler::StopProgress() {
  if (mArrows) mArrows->hide();
}

void HuevantaProgressHandler::reset() {
  ProgressHandler::reset();
  mError = 0;
}

OSStatus HuevantaProgressHandler::initImp() {
  mError = 0;
  return noErr;
}

void HuevantaProgressHandler::post(UInt32 attributes, uint32_t code, uint32_t error) {
  if (window() == nullptr) return;
  HICommand command = {};
  command.attributes = attributes;
  command.commandID = kHuevantaProgressCommand;
  CustomCarbonEvent event(command, window(), kHuevantaProgressEventClass, kHuevantaProgressEventKind);
  // The error travels only with the error attribute; the 0 that start, update and end pass is
  // dropped here.
  AddProgressCodes(event, code, attributes == kHuevantaProgressError ? &error : nullptr);
  event.send(nullptr, kEventPriorityHigh);
}

OSStatus HuevantaProgressHandler::startImp(uint32_t code, void*, uint32_t) {
  post(kHuevantaProgressStart, code, 0);
  return noErr;
}

OSStatus HuevantaProgressHandler::updateImp(uint32_t code, void*, uint32_t) {
  post(kHuevantaProgressUpdate, code, 0);
  return noErr;
}

OSStatus HuevantaProgressHandler::endImp(uint32_t code, void*, uint32_t) {
  post(kHuevantaProgressEnd, code, 0);
  return noErr;
}

OSStatus HuevantaProgressHandler::errorImp(OSStatus error, uint32_t code, void*, uint32_t) {
  post(kHuevantaProgressError, code, static_cast<uint32_t>(error));
  mError = static_cast<uint32_t>(error);
  return noErr;
}

void HuevantaProgressHandler::done() {
  if (window() == nullptr) return;
  HICommand command = {};
  command.commandID = kHuevantaFetchDoneCommand;
  // This uses the standard command event class and kind, not the progress pair, so the handler
  // installed above is not called for it.
  CustomCarbonEvent event(command, window(), kEventClassCommand, kEventCommandProcess);
  event.send(nullptr, kEventPriorityHigh);
}

OSStatus HuevantaProgressHandler::HuevantaProgressEventHandler(EventHandlerCallRef, EventRef event, void* self) {
  HICommand command = {};
  if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command) !=
          noErr ||
      command.commandID != kHuevantaProgressCommand) {
    // Returning this status lets Carbon offer the event to the next handler in the chain.
    return eventNotHandledErr;
  }
  static_cast<HuevantaProgressHandler*>(self)->ProcessProgressEvent(&command, event);
  return noErr;
}

OSStatus HuevantaProgressHandler::ProcessProgressEvent(HICommand* command, EventRef event) {
  // Without arrows the event still counts as handled, since the callback returns noErr regardless.
  if (!mArrows || command == nullptr) return noErr;
  auto caption = CFRef<CFStringRef>::Adopt(getProgressString(GetProgressCode(event)));
  switch (command->attributes) {
    case kHuevantaProgressStart:
      mArrows->setCaption(caption ? caption.get() : CFSTR("Contacting server ..."), true);
      mArrows->show();
      break;
    case kHuevantaProgressUpdate:
      // An update changes only the caption; the arrows become visible through a start event.
      mArrows->setCaption(caption ? caption.get() : CFSTR("Getting features..."), true);
      break;
    case kHuevantaProgressEnd:
    case kHuevantaProgressError:
      mArrows->hide();
      break;
    default:
      break;
  }
  return noErr;
}
