// Windows: classes, bounds, titles, visibility and order, sheets, default and cancel buttons, ports.
#include "HIObjects.h"
#include <Carbon/HIViewInspection.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Keeps the list of live windows and builds the window calls on it. The list gives the
// front-to-back order and also decides whether a WindowRef is valid: a public call that takes a
// window looks the pointer up before reading through it. CreateNewWindow adds a window, and
// DisposeWindow hides it and takes it off the list before freeing it. Showing, selecting and
// hiding decide which window is in gActiveWindow, and a change there is announced by window
// events. The content rectangle holds the global position, while port and root control get only
// its size.
std::vector<WindowRef>& Windows() {  // front to back
  static std::vector<WindowRef> windows;
  return windows;
}

// Only the main thread changes the list, under this lock; workers only look a window up (for its target).
std::mutex& WindowListMutex() {
  static std::mutex mutex;
  return mutex;
}

// Null when no window is active. It must be cleared before the window it names is freed.
WindowRef gActiveWindow = nullptr;

bool IsSheetClass(WindowClass windowClass) {
  return windowClass == kSheetWindowClass || windowClass == kSheetAlertWindowClass;
}

// Height of the title bar above the content, by class.
short TitleBarHeight(WindowClass windowClass) {
  switch (windowClass) {
    case kDocumentWindowClass:
    case kMovableModalWindowClass:
    case kMovableAlertWindowClass:
    case kFloatingWindowClass:
    case kUtilityWindowClass:
      return 22;
    // Classes without a title bar get 0, so their structure and content regions coincide.
    default:
      return 0;
  }
}

// The event is handled before this returns, and a handler may select, hide or dispose of windows.
// Callers must set their state first and check windows again afterwards.
void SendWindowEvent(WindowRef window, UInt32 kind) {
  EventRef event = nullptr;
  CreateEvent(nullptr, kEventClassWindow, kind, 0, kEventAttributeNone, &event);
  SetEventParameter(event, kEventParamDirectObject, typeWindowRef, sizeof(WindowRef), &window);
  SendEventToEventTarget(event, window->target);
  ReleaseEvent(event);
}

// Gives port and root local bounds that start at 0,0. Content with top 100, left 100, bottom 230
// and right 520 becomes 0, 0, 130, 420. It is needed after a change of size, not after a plain
// move.
void SyncPortBounds(WindowRef window) {
  const Rect portBounds = {0, 0, static_cast<short>(window->content.bottom - window->content.top),
                           static_cast<short>(window->content.right - window->content.left)};
  if (window->port) SetPortBounds(window->port, &portBounds);
  if (window->root) window->root->bounds = portBounds;
}

void BringToFront(WindowRef window) {
  // One lock covers both removal and insertion, so a worker's lookup can't fall between them and
  // miss a live window.
  std::lock_guard<std::mutex> lock(WindowListMutex());
  auto& windows = Windows();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
  windows.insert(windows.begin(), window);
}

void Activate(WindowRef window) {
  if (gActiveWindow == window) return;
  WindowRef previous = gActiveWindow;
  // Set before the events go out, so a handler that asks already sees the new active window, and a
  // repeated Activate for it returns at once.
  gActiveWindow = window;
  if (previous && hi::IsLiveWindow(previous)) SendWindowEvent(previous, kEventWindowDeactivated);
  // Checked again because the deactivation handler above may have disposed of this window.
  if (window && hi::IsLiveWindow(window)) SendWindowEvent(window, kEventWindowActivated);
}

// After a window left the screen, the front visible window becomes active.
void ActivateFrontAfterHiding(WindowRef hidden) {
  if (gActiveWindow != hidden) return;
  // Cleared first so that the Activate call below finds no previous window and doesn't deactivate
  // the hidden one a second time.
  gActiveWindow = nullptr;
  SendWindowEvent(hidden, kEventWindowDeactivated);
  // The caller must already have cleared the window's visible flag, or FrontWindow could return
  // the same window again.
  if (WindowRef front = FrontWindow()) Activate(front);
}

}  // namespace

namespace hi {

// Compares pointer values only, so a pointer to a freed window can be passed in without being read
// through.
bool IsLiveWindow(WindowRef window) {
  if (!window) return false;
  const auto& windows = Windows();
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Returns the list itself, not a copy. Creating, selecting or disposing of a window during a loop
// over it invalidates the iterators.
const std::vector<WindowRef>& WindowList() { return Windows(); }

}  // namespace hi

OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* contentBounds,
                         WindowRef* outWindow) {
  if (!outWindow) return paramErr;
  *outWindow = nullptr;
  // A rectangle of zero width or height is accepted; only an inverted one is refused.
  if (!contentBounds || contentBounds->right < contentBounds->left || contentBounds->bottom < contentBounds->top)
    return paramErr;
  auto window = new OpaqueWindowPtr;
  window->windowClass = windowClass;
  window->attributes = attributes;
  window->content = *contentBounds;
  window->port = CreateNewPort();
  // Erasing on a window shows its background, as the window's picture paints it.
  if (window->port) {
    // RGBBackColor works on the current port, so the caller's port is saved and put back.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(window->port);
    const RGBColor background = hi::kWindowBackground;
    RGBBackColor(&background);
    SetPort(saved);
  }
  // The target is in place before the window joins the list, because a worker may look it up from
  // then on.
  window->target = hi::NewEventTarget(hi::TargetKind::kWindow, window);
  {
    std::lock_guard<std::mutex> lock(WindowListMutex());
    // A new window joins at the back and stays behind the others until it is brought forward.
    Windows().push_back(window);
  }
  SyncPortBounds(window);
  *outWindow = window;
  return noErr;
}

// The order of the steps matters: events and control disposal need the window still listed, and
// the target, port and memory may go only once it has left the list.
void DisposeWindow(WindowRef window) {
  if (!hi::IsLiveWindow(window)) return;
  // Hiding while the window is still live lets it receive its deactivation event and passes
  // activation to the next visible window.
  if (window->visible) HideWindow(window);
  if (gActiveWindow == window) gActiveWindow = nullptr;
  window->focus = nullptr;
  if (window->root) DisposeControl(window->root);
  // Sheets of this window stay open but lose their parent, so that none keeps a pointer to freed
  // memory.
  for (WindowRef other : Windows())
    if (other->sheetParent == window) other->sheetParent = nullptr;
  {
    std::lock_guard<std::mutex> lock(WindowListMutex());
    auto& windows = Windows();
    // Taken out under the lock before the target is disposed of, so that a later worker lookup
    // gets null instead of a dead target.
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
  }
  hi::DisposeEventTarget(window->target);
  if (window->port) DisposePort(window->port);
  delete window;
}

Boolean IsValidWindowPtr(WindowRef window) { return hi::IsLiveWindow(window); }

OSStatus GetWindowClass(WindowRef window, WindowClass* outClass) {
  if (!hi::IsLiveWindow(window) || !outClass) return errInvalidWindowRef;
  *outClass = window->windowClass;
  return noErr;
}

OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes) {
  if (!hi::IsLiveWindow(window) || !outAttributes) return errInvalidWindowRef;
  *outAttributes = window->attributes;
  return noErr;
}

// Only makes the window visible and draws it; order and activation don't change, which is why
// callers follow it with SelectWindow.
void ShowWindow(WindowRef window) {
  if (!hi::IsLiveWindow(window) || window->visible) return;
  window->visible = true;
  DrawWindowContent(window);
}

void HideWindow(WindowRef window) {
  if (!hi::IsLiveWindow(window) || !window->visible) return;
  // Must precede the activation step, which looks for the front window that is still visible.
  window->visible = false;
  ActivateFrontAfterHiding(window);
}

void ShowHide(WindowRef window, Boolean showFlag) {
  if (showFlag)
    ShowWindow(window);
  else
    HideWindow(window);
}

Boolean IsWindowVisible(WindowRef window) { return hi::IsLiveWindow(window) && window->visible; }

// A hidden window moves to the front of the list but isn't activated.
void SelectWindow(WindowRef window) {
  if (!hi::IsLiveWindow(window)) return;
  BringToFront(window);
  if (window->visible) Activate(window);
}

WindowRef FrontWindow(void) {
  for (WindowRef window : Windows())
    if (window->visible) return window;
  return nullptr;
}

WindowRef FrontNonFloatingWindow(void) {
  for (WindowRef window : Windows())
    if (window->visible && window->windowClass != kFloatingWindowClass) return window;
  return nullptr;
}

Boolean IsWindowActive(WindowRef window) { return hi::IsLiveWindow(window) && gActiveWindow == window; }

OSStatus ShowSheetWindow(WindowRef sheet, WindowRef parentWindow) {
  if (!hi::IsLiveWindow(sheet) || !hi::IsLiveWindow(parentWindow) || sheet == parentWindow) return errInvalidWindowRef;
  if (!IsSheetClass(sheet->windowClass)) return errInvalidWindowRef;
  sheet->sheetParent = parentWindow;
  // A sheet hangs from the top of its parent's content, centred.
  const short width = sheet->content.right - sheet->content.left;
  const short height = sheet->content.bottom - sheet->content.top;
  // With a parent from 100 to 900 and a sheet 300 wide, left is 100 + (800 - 300) / 2 = 350. A
  // sheet wider than its parent sticks out equally on both sides. Its size doesn't change, so the
  // port needs no update.
  const short left =
      parentWindow->content.left + (parentWindow->content.right - parentWindow->content.left - width) / 2;
  sheet->content = {parentWindow->content.top, left, static_cast<short>(parentWindow->content.top + height),
                    static_cast<short>(left + width)};
  BringToFront(sheet);
  sheet->visible = true;
  DrawWindowContent(sheet);
  Activate(sheet);
  return noErr;
}

// Unlike HideWindow, this hands activation back to the parent and not to whichever window is in
// front. If the parent is hidden, no window is made active.
OSStatus HideSheetWindow(WindowRef sheet) {
  if (!hi::IsLiveWindow(sheet) || !sheet->sheetParent) return errInvalidWindowRef;
  WindowRef parent = sheet->sheetParent;
  // The link is cut before the event is sent, so a handler already sees the sheet as detached.
  sheet->sheetParent = nullptr;
  sheet->visible = false;
  if (gActiveWindow == sheet) {
    gActiveWindow = nullptr;
    SendWindowEvent(sheet, kEventWindowDeactivated);
    if (hi::IsLiveWindow(parent) && parent->visible) Activate(parent);
  }
  return noErr;
}

OSStatus GetSheetWindowParent(WindowRef sheet, WindowRef* outParentWindow) {
  if (!outParentWindow) return paramErr;
  *outParentWindow = nullptr;
  // A window that isn't attached as a sheet gives the same error as an invalid one, with the
  // output set to null.
  if (!hi::IsLiveWindow(sheet) || !sheet->sheetParent) return errInvalidWindowRef;
  *outParentWindow = sheet->sheetParent;
  return noErr;
}

OSStatus GetWindowBounds(WindowRef window, WindowRegionCode regionCode, Rect* globalBounds) {
  if (!hi::IsLiveWindow(window) || !globalBounds) return errInvalidWindowRef;
  const short titleBar = TitleBarHeight(window->windowClass);
  Rect bounds = window->content;
  switch (regionCode) {
    case kWindowContentRgn:
    case kWindowGlobalPortRgn:
      break;
    // For a document window whose content runs from 100 to 230, the structure runs from 78 to 230
    // and the title bar from 78 to 100. Without a title bar the title region has zero height.
    case kWindowStructureRgn:
      bounds.top -= titleBar;
      break;
    case kWindowTitleBarRgn:
    case kWindowTitleTextRgn:
      bounds.bottom = bounds.top;
      bounds.top -= titleBar;
      break;
    default:
      return paramErr;
  }
  *globalBounds = bounds;
  return noErr;
}

OSStatus SetWindowBounds(WindowRef window, WindowRegionCode regionCode, const Rect* globalBounds) {
  if (!hi::IsLiveWindow(window) || !globalBounds) return errInvalidWindowRef;
  if (globalBounds->right < globalBounds->left || globalBounds->bottom < globalBounds->top) return paramErr;
  Rect content = *globalBounds;
  // Reverses the structure case of GetWindowBounds: a structure top of 78 gives a content top of
  // 100 for a document window.
  if (regionCode == kWindowStructureRgn)
    content.top += TitleBarHeight(window->windowClass);
  else if (regionCode != kWindowContentRgn)
    return paramErr;
  // A structure shorter than the title bar would turn the content inside out. Top 100 and bottom
  // 110 give a content top of 122, which is pulled back to 110, leaving zero height.
  if (content.top > content.bottom) content.top = content.bottom;
  window->content = content;
  SyncPortBounds(window);
  return noErr;
}

// The size is kept, and port bounds are local, so no sync is needed.
void MoveWindow(WindowRef window, short hGlobal, short vGlobal, Boolean front) {
  if (!hi::IsLiveWindow(window)) return;
  const short width = window->content.right - window->content.left;
  const short height = window->content.bottom - window->content.top;
  window->content = {vGlobal, hGlobal, static_cast<short>(vGlobal + height), static_cast<short>(hGlobal + width)};
  if (front) SelectWindow(window);
}

// The top left corner stays put; negative sizes are ignored and zero is allowed.
void SizeWindow(WindowRef window, short width, short height, Boolean) {
  if (!hi::IsLiveWindow(window) || width < 0 || height < 0) return;
  window->content.right = window->content.left + width;
  window->content.bottom = window->content.top + height;
  SyncPortBounds(window);
}

// A null title clears the title, since TextFromCFString turns it into empty text.
OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  window->title = hi::TextFromCFString(title);
  return noErr;
}

// The caller must release the returned string.
OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle) {
  if (!hi::IsLiveWindow(window) || !outTitle) return errInvalidWindowRef;
  *outTitle = hi::CreateCFStringFromText(window->title);
  return noErr;
}

CGrafPtr GetWindowPort(WindowRef window) { return hi::IsLiveWindow(window) ? window->port : nullptr; }

WindowRef GetWindowFromPort(CGrafPtr port) {
  // Without this check, a null port would match a window that has none.
  if (!port) return nullptr;
  for (WindowRef window : Windows())
    if (window->port == port) return window;
  return nullptr;
}

EventTargetRef GetWindowEventTarget(WindowRef window) {
  // Workers call this, so the target is read under the lock: DisposeWindow needs the same lock to
  // unlist the window before it frees anything.
  std::lock_guard<std::mutex> lock(WindowListMutex());
  const auto& windows = Windows();
  return std::find(windows.begin(), windows.end(), window) != windows.end() ? window->target : nullptr;
}

OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* outControl) {
  if (!outControl) return paramErr;
  *outControl = nullptr;
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  *outControl = window->defaultButton;
  return noErr;
}

OSStatus SetWindowDefaultButton(WindowRef window, ControlRef control) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  // Null removes the default button. Otherwise the control must be live, which is tested before
  // its owner is read, and must belong to this window.
  if (control && (!hi::IsLiveControl(control) || control->owner != window)) return paramErr;
  window->defaultButton = control;
  return noErr;
}

OSStatus GetWindowCancelButton(WindowRef window, ControlRef* outControl) {
  if (!outControl) return paramErr;
  *outControl = nullptr;
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  *outControl = window->cancelButton;
  return noErr;
}

OSStatus SetWindowCancelButton(WindowRef window, ControlRef control) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  if (control && (!hi::IsLiveControl(control) || control->owner != window)) return paramErr;
  window->cancelButton = control;
  return noErr;
}

void SetWRefCon(WindowRef window, long data) {
  if (hi::IsLiveWindow(window)) window->refCon = data;
}

long GetWRefCon(WindowRef window) { return hi::IsLiveWindow(window) ? window->refCon : 0; }

OSStatus DrawWindowContent(WindowRef window) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  // A window without a root control draws nothing and still reports success.
  if (window->root) Draw1Control(window->root);
  return noErr;
}

ItemCount HIInspectCountWindows(void) { return Windows().size(); }

// Index 0 is the front window, so an index can name a different window after any change of order.
WindowRef HIInspectGetIndexedWindow(ItemCount index) { return index < Windows().size() ? Windows()[index] : nullptr; }

Boolean HIInspectGetWindowNibName(WindowRef window, char* buffer, ItemCount bufferSize) {
  if (!hi::IsLiveWindow(window) || !buffer || bufferSize == 0) return false;
  const std::string& name = window->nibName;
  // The terminator needs room too: a name of 8 characters needs a buffer of 9. A name that doesn't
  // fit is refused, not cut, and the buffer stays untouched.
  if (name.size() + 1 > bufferSize) return false;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return true;
}
