// App-modal loops: nested loops that run the main queue and timers, and let the scripted user answer.
#include "HIObjects.h"
#include <Carbon/HIViewInspection.h>

#include <algorithm>

namespace {

struct ModalFrame {
  WindowRef window;
  bool quit = false;
};

std::vector<ModalFrame*>& Frames() {  // innermost last
  static std::vector<ModalFrame*> frames;
  return frames;
}

}  // namespace

OSStatus RunAppModalLoopForWindow(WindowRef window) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  ModalFrame frame{window};
  Frames().push_back(&frame);
  ++window->modalState;
  hi::ScriptedUserRecordDialog(window);
  bool fellBack = false;
  // Each pass runs what is waiting, then lets the scripted user act; with nothing left to answer the
  // fallback acts once, and a loop that still cannot end is left rather than hanging the process.
  for (;;) {
    hi::FireDueTimers();
    hi::DispatchWaitingEvents();
    if (frame.quit || !hi::IsLiveWindow(window)) break;
    if (hi::ScriptedUserAnswerModal(window)) continue;
    if (fellBack) break;
    fellBack = true;
    hi::ScriptedUserFallback(window);
  }
  Frames().erase(std::find(Frames().begin(), Frames().end(), &frame));
  if (hi::IsLiveWindow(window)) --window->modalState;
  return frame.quit || !hi::IsLiveWindow(window) ? noErr : eventLoopTimedOutErr;
}

OSStatus QuitAppModalLoopForWindow(WindowRef window) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  auto& frames = Frames();
  for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    if ((*it)->window == window && !(*it)->quit) {
      (*it)->quit = true;
      return noErr;
    }
  return paramErr;
}

OSStatus BeginAppModalStateForWindow(WindowRef window) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  ++window->modalState;
  return noErr;
}

OSStatus EndAppModalStateForWindow(WindowRef window) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  if (window->modalState == 0) return paramErr;
  --window->modalState;
  return noErr;
}

ItemCount HIInspectModalLoopDepth(void) { return Frames().size(); }
