// The mouse as the scripted user moves it: pressed on a control, held on the event clock, released; read
// by hand-written tracking loops (StillDown, GetMouse, TrackMouseLocation) and by TrackControl.
#include "HIObjects.h"

#include <algorithm>

namespace {

// A tracking loop that polls the button sees time pass at the rate a display refreshes.
const EventTime kPollInterval = 1.0 / 60;
const EventTime kSlack = 1e-7;

}  // namespace

namespace hi {

void ReleaseScriptedMouse() {
  TrackingScript& script = CurrentTrackingScript();
  if (!script.mouseDown) return;
  if (ClockNow() < script.releaseAt) AdvanceClockTo(script.releaseAt);
  script.mouseDown = false;
  script.pressPoint = script.releasePoint;
}

}  // namespace hi

Boolean StillDown(void) {
  hi::TrackingScript& script = hi::CurrentTrackingScript();
  if (!script.mouseDown) return false;
  const EventTime now = hi::ClockNow();
  if (now >= script.releaseAt - kSlack) {
    hi::ReleaseScriptedMouse();
    return false;
  }
  hi::AdvanceClockTo(std::min(script.releaseAt, now + kPollInterval));
  return true;
}

Boolean Button(void) { return hi::CurrentTrackingScript().mouseDown; }

Boolean WaitMouseUp(void) { return StillDown(); }

void GetMouse(Point* mouseLoc) {
  const hi::TrackingScript& script = hi::CurrentTrackingScript();
  const bool draggedOff = script.mouseDown && hi::ClockNow() > script.leaveAt;
  if (mouseLoc) *mouseLoc = draggedOff ? script.releasePoint : script.pressPoint;
}

OSStatus TrackMouseLocation(GrafPtr, Point* outPt, MouseTrackingResult* outResult) {
  hi::ReleaseScriptedMouse();
  if (outPt) *outPt = hi::CurrentTrackingScript().pressPoint;
  if (outResult) *outResult = kMouseTrackingMouseUp;
  return noErr;
}
