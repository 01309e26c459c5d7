// The toolbox's in-memory objects (events, targets, windows, controls, menus) and the calls its files share.
#pragma once
#include <Carbon/CarbonEvents.h>
#include <Carbon/Controls.h>
#include <Carbon/MacWindows.h>
#include <Carbon/Menus.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct EventParam {
  EventParamName name;
  EventParamType type;
  std::vector<uint8_t> bytes;
};

struct OpaqueEventRef {
  std::atomic<uint32_t> refCount{1};
  UInt32 eventClass = 0;
  UInt32 eventKind = 0;
  EventTime time = 0;
  EventAttributes attributes = 0;
  std::vector<EventParam> params;
};

struct MenuItemRecord {
  std::u16string text;
  bool enabled = true;
  bool checked = false;
  MenuCommand command = 0;
};

struct OpaqueMenuRef {
  uint32_t refCount = 1;
  MenuID menuID = 0;
  bool enabled = true;
  std::vector<MenuItemRecord> items;
  SInt16 width = 0;
  SInt16 height = 0;
  EventTargetRef target = nullptr;
};

struct OpaqueControlRef {
  WindowRef owner = nullptr;
  ControlRef parent = nullptr;
  std::vector<ControlRef> children;
  OSType kind = 0;
  ControlID id = {0, 0};
  UInt32 command = 0;
  Rect bounds = {0, 0, 0, 0};
  SInt32 value = 0;
  SInt32 minimum = 0;
  SInt32 maximum = 0;
  std::u16string title;
  std::u16string text;  // static and edit text
  SInt16 selStart = 0;
  SInt16 selEnd = 0;
  bool shown = true;  // its own visibility; IsControlVisible also asks the embedders
  bool enabled = true;
  bool active = true;
  ControlPartCode hilite = 0;
  SRefCon reference = nullptr;
  ControlActionUPP action = nullptr;
  ControlKeyFilterUPP keyFilter = nullptr;
  ControlUserPaneDrawUPP drawProc = nullptr;
  ControlUserPaneActivateUPP activateProc = nullptr;
  ControlFontStyleRec fontStyle = {};
  MenuRef menu = nullptr;  // popup buttons; the control holds a reference
  SInt16 menuID = 0;
  UInt32 features = 0;
  SInt32 increment = 1;
  bool autoToggle = false;
  bool animating = true;
  bool locked = false;
  bool password = false;
  uint32_t drawCount = 0;
  EventTargetRef target = nullptr;
};

struct OpaqueWindowPtr {
  WindowClass windowClass = kDocumentWindowClass;
  WindowAttributes attributes = 0;
  Rect content = {0, 0, 0, 0};
  std::u16string title;
  bool visible = false;
  CGrafPtr port = nullptr;
  ControlRef root = nullptr;
  ControlRef focus = nullptr;
  ControlPartCode focusPart = 0;
  ControlRef defaultButton = nullptr;
  ControlRef cancelButton = nullptr;
  WindowRef sheetParent = nullptr;  // set while shown as a sheet
  long refCon = 0;
  int modalState = 0;
  std::string nibName;
  EventTargetRef target = nullptr;
};

namespace hi {

// The content background of every window: its port's back color and the first paint of its picture.
constexpr RGBColor kWindowBackground = {0xECEC, 0xECEC, 0xECEC};

// Text conversions between the toolbox's UTF-16 text and the outside.
std::u16string TextFromCFString(CFStringRef string);
CFStringRef CreateCFStringFromText(const std::u16string& text);
std::u16string TextFromUTF8(const std::string& utf8);
std::string UTF8FromText(const std::u16string& text);
std::u16string TextFromMacRoman(const void* bytes, size_t length);
std::string MacRomanFromText(const std::u16string& text);

// Event targets are small integer handles so a stale or truncated reference is never followed.
enum class TargetKind { kApplication, kDispatcher, kWindow, kControl, kMenu };
EventTargetRef NewEventTarget(TargetKind kind, void* owner);
void DisposeEventTarget(EventTargetRef target);
// The object behind a live target, or null.
void* EventTargetOwner(EventTargetRef target, TargetKind* outKind);
// Makes a target from the bytes of a parameter (4 or 8 bytes); null when it names no live target.
EventTargetRef EventTargetFromParameter(const std::vector<uint8_t>& bytes);

// Sends an event to a control's target and returns the result.
OSStatus SendToControl(ControlRef control, EventRef event);
// Makes and sends a control event with the control as direct object (and a part when not 0).
OSStatus SendControlEvent(ControlRef control, UInt32 kind, ControlPartCode part, bool withPart);
// Makes and sends a command-process event to a target.
OSStatus SendCommand(EventTargetRef target, const HICommandExtended& command);
// The toolbox's own handling when no handler took an event (standard click tracking, paste, ...).
OSStatus StandardEventHandling(EventHandlerCallRef callRef, EventRef event, EventTargetRef target);

// Live-object registries (main thread).
bool IsLiveControl(ControlRef control);
bool IsLiveWindow(WindowRef window);
const std::vector<WindowRef>& WindowList();

// Control helpers shared by the toolbox files.
inline bool IsEditText(ControlRef c) {
  return c->kind == kControlKindEditText || c->kind == kControlKindEditUnicodeText;
}
ControlRef NewControl(WindowRef window, const Rect* bounds, OSType kind, CFStringRef title);
void EnsureRootControl(WindowRef window);
void ClampValue(ControlRef control);
void SetValueInternal(ControlRef control, SInt32 value);
void RedrawControl(ControlRef control);
// Visits every control of a tree, parents before children.
template <class F>
void WalkControls(ControlRef control, F&& f) {
  if (!control) return;
  f(control);
  for (ControlRef child : control->children) WalkControls(child, f);
}

// Edit text editing (selection in UTF-16 units).
void EditTextReplaceSelection(ControlRef field, const std::u16string& insert);
void EditTextApplyKey(ControlRef field, SInt16 charCode);

// The event clock and loop pieces.
EventTime ClockNow();
// Moves the clock to `until` (manual: jumping from timer to timer; system: waiting), firing timers.
void AdvanceClockTo(EventTime until);
// Fires timers that are due now; returns how many fired.
int FireDueTimers();
// Dispatches every waiting event; returns how many.
ItemCount DispatchWaitingEvents();
void ResetEventLoop();
void ResetEventTargets();
void ResetScrap();

// The scripted mouse: pressed on a control by the scripted user, held until `releaseAt` on the event
// clock, then released inside the control or away from it; a popup press chooses `popupItem`.
struct TrackingScript {
  bool mouseDown = false;
  ControlRef control = nullptr;  // the control pressed, and the part
  ControlPartCode part = 0;
  Point pressPoint = {0, 0};    // window coordinates
  Point releasePoint = {0, 0};  // window coordinates
  EventTime releaseAt = 0;
  EventTime leaveAt = 0;  // a press released outside drags off the control at this time
  bool releaseInside = true;
  MenuItemIndex popupItem = 0;
};
TrackingScript& CurrentTrackingScript();
// Holds the scripted press until its release time (firing timers) and lets the mouse go.
void ReleaseScriptedMouse();

// Modal loops and the scripted user's answers.
bool ScriptedUserAnswerModal(WindowRef window);
bool ScriptedUserFallback(WindowRef window);
void ScriptedUserRecordDialog(WindowRef window);

}  // namespace hi
