// Window Manager: window classes, bounds, visibility, sheets, ordering, default buttons and ports.
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreServices/MacErrors.h>
#include <CoreFoundation/CFBase.h>
#include <ApplicationServices/QuickDraw.h>
#include <Carbon/CarbonEvents.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueWindowPtr* WindowRef;
typedef WindowRef WindowPtr;
typedef struct OpaqueControlRef* ControlRef;
typedef UInt32 WindowClass;
typedef UInt32 WindowAttributes;
typedef UInt16 WindowRegionCode;

enum { errInvalidWindowRef = -5600, errWindowNotFound = -5610 };

enum {
  kAlertWindowClass = 1,
  kMovableAlertWindowClass = 2,
  kModalWindowClass = 3,
  kMovableModalWindowClass = 4,
  kFloatingWindowClass = 5,
  kDocumentWindowClass = 6,
  kUtilityWindowClass = 8,
  kHelpWindowClass = 10,
  kSheetWindowClass = 11,
  kToolbarWindowClass = 12,
  kPlainWindowClass = 13,
  kOverlayWindowClass = 14,
  kSheetAlertWindowClass = 15,
  kAltPlainWindowClass = 16,
  kDrawerWindowClass = 20
};

enum {
  kWindowNoAttributes = 0,
  kWindowCloseBoxAttribute = 1u << 0,
  kWindowHorizontalZoomAttribute = 1u << 1,
  kWindowVerticalZoomAttribute = 1u << 2,
  kWindowCollapseBoxAttribute = 1u << 3,
  kWindowResizableAttribute = 1u << 4,
  kWindowCompositingAttribute = 1u << 19,
  kWindowStandardHandlerAttribute = 1u << 25,
  kWindowStandardDocumentAttributes = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4)
};

enum {
  kWindowTitleBarRgn = 0,
  kWindowTitleTextRgn = 1,
  kWindowStructureRgn = 32,
  kWindowContentRgn = 33,
  kWindowGlobalPortRgn = 40
};

// Creates a hidden window with its content at contentBounds (global coordinates) and its own port.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* contentBounds,
                         WindowRef* outWindow);
// Disposes a window with its controls, handlers and port.
void DisposeWindow(WindowRef window);
// Whether the reference names a live window.
Boolean IsValidWindowPtr(WindowRef window);
// The window's class.
OSStatus GetWindowClass(WindowRef window, WindowClass* outClass);
// The window's attributes.
OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes);
// Shows the window (it is not brought to the front).
void ShowWindow(WindowRef window);
// Hides the window.
void HideWindow(WindowRef window);
// Shows or hides the window.
void ShowHide(WindowRef window, Boolean showFlag);
// Whether the window is shown.
Boolean IsWindowVisible(WindowRef window);
// Brings the window to the front and makes it the active one.
void SelectWindow(WindowRef window);
// The front visible window, or null.
WindowRef FrontWindow(void);
// The front visible window other than floating ones, or null.
WindowRef FrontNonFloatingWindow(void);
// Whether the window is the active one.
Boolean IsWindowActive(WindowRef window);
// Shows a sheet (class 11 or 15) over its parent window.
OSStatus ShowSheetWindow(WindowRef sheet, WindowRef parentWindow);
// Hides a sheet shown with ShowSheetWindow.
OSStatus HideSheetWindow(WindowRef sheet);
// The parent of a shown sheet; errInvalidWindowRef for a window that is not shown as a sheet.
OSStatus GetSheetWindowParent(WindowRef sheet, WindowRef* outParentWindow);
// The bounds of a window region in global coordinates.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode regionCode, Rect* globalBounds);
// Sets the content or structure bounds in global coordinates.
OSStatus SetWindowBounds(WindowRef window, WindowRegionCode regionCode, const Rect* globalBounds);
// Moves the content's top-left corner to (hGlobal, vGlobal).
void MoveWindow(WindowRef window, short hGlobal, short vGlobal, Boolean front);
// Resizes the content.
void SizeWindow(WindowRef window, short width, short height, Boolean fUpdate);
// Sets the title.
OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title);
// A copy of the title (+1 reference).
OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle);
// The window's drawing port.
CGrafPtr GetWindowPort(WindowRef window);
// The window that owns a port, or null.
WindowRef GetWindowFromPort(CGrafPtr port);
// The window's event target.
EventTargetRef GetWindowEventTarget(WindowRef window);
// The default button (the one Return presses), or null.
OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* outControl);
// Sets the default button.
OSStatus SetWindowDefaultButton(WindowRef window, ControlRef control);
// The cancel button (the one Escape presses), or null.
OSStatus GetWindowCancelButton(WindowRef window, ControlRef* outControl);
// Sets the cancel button.
OSStatus SetWindowCancelButton(WindowRef window, ControlRef control);
// Stores an application value with the window.
void SetWRefCon(WindowRef window, long data);
// The value stored with SetWRefCon.
long GetWRefCon(WindowRef window);
// Redraws the whole window (user panes' draw procedures included).
OSStatus DrawWindowContent(WindowRef window);

// Runs an application-modal loop for the window until QuitAppModalLoopForWindow; loops nest.
OSStatus RunAppModalLoopForWindow(WindowRef window);
// Ends the innermost modal loop run for the window.
OSStatus QuitAppModalLoopForWindow(WindowRef window);
// Marks the window as modal without running a loop.
OSStatus BeginAppModalStateForWindow(WindowRef window);
// Clears the mark set by BeginAppModalStateForWindow.
OSStatus EndAppModalStateForWindow(WindowRef window);

#ifdef __cplusplus
}
#endif
