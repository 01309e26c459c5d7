// Carbon Event Manager: events with typed parameters, targets and handlers, the main queue, loops and timers.
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreServices/MacErrors.h>
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFRunLoop.h>
#include <ApplicationServices/QuickDraw.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueEventRef* EventRef;
typedef struct OpaqueEventTargetRef* EventTargetRef;
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventHandlerCallRef* EventHandlerCallRef;
typedef struct OpaqueEventQueueRef* EventQueueRef;
typedef struct OpaqueEventLoopRef* EventLoopRef;
typedef struct OpaqueEventLoopTimerRef* EventLoopTimerRef;
typedef struct OpaqueMenuRef* MenuRef;
typedef MenuRef MenuHandle;
typedef UInt16 MenuItemIndex;
typedef UInt32 MenuCommand;

typedef double EventTime;
typedef EventTime EventTimeout;
typedef EventTime EventTimerInterval;
typedef UInt16 EventModifiers;
typedef UInt32 EventParamName;
typedef UInt32 EventParamType;
typedef SInt16 EventPriority;
typedef UInt32 EventAttributes;

enum { kEventDurationSecond = 1, kEventDurationMillisecond = 0 };

// Modifier key bits of EventModifiers.
enum { cmdKey = 1 << 8, shiftKey = 1 << 9, alphaLock = 1 << 10, optionKey = 1 << 11, controlKey = 1 << 12 };
#define kEventDurationForever (-1.0)
#define kEventDurationNoWait (0.0)

// Errors of the event manager that MacErrors.h does not list.
enum { errAECoercionFail = -1700 };

enum { kEventPriorityLow = 0, kEventPriorityStandard = 1, kEventPriorityHigh = 2 };

enum { kEventAttributeNone = 0, kEventAttributeUserEvent = 1 << 0, kEventAttributeMonitored = 1 << 3 };

// One event class and kind that a handler asks for.
struct EventTypeSpec {
  UInt32 eventClass;
  UInt32 eventKind;
};
typedef struct EventTypeSpec EventTypeSpec;

// Event classes.
enum {
  kEventClassMouse = 'mous',
  kEventClassKeyboard = 'keyb',
  kEventClassTextInput = 'text',
  kEventClassApplication = 'appl',
  kEventClassMenu = 'menu',
  kEventClassWindow = 'wind',
  kEventClassControl = 'cntl',
  kEventClassCommand = 'cmds'
};

// Control events.
enum {
  kEventControlHit = 1,
  kEventControlSimulateHit = 2,
  kEventControlHitTest = 3,
  kEventControlDraw = 4,
  kEventControlSetFocusPart = 7,
  kEventControlGetFocusPart = 8,
  kEventControlActivate = 9,
  kEventControlDeactivate = 10,
  kEventControlTrack = 51,
  kEventControlClick = 13,
  kEventControlValueFieldChanged = 151,
  kEventControlDispose = 1000
};

// Window events.
enum {
  kEventWindowDrawContent = 2,
  kEventWindowActivated = 5,
  kEventWindowDeactivated = 6,
  kEventWindowShowing = 22,
  kEventWindowHiding = 23,
  kEventWindowShown = 24,
  kEventWindowHidden = 25,
  kEventWindowBoundsChanged = 27,
  kEventWindowClose = 72,
  kEventWindowClosed = 73
};

// Command events.
enum { kEventCommandProcess = 1, kEventCommandUpdateStatus = 2 };

// Keyboard events.
enum { kEventRawKeyDown = 1, kEventRawKeyRepeat = 2, kEventRawKeyUp = 3 };

// Parameter names and types.
enum {
  kEventParamDirectObject = '----',
  kEventParamPostTarget = 'ptrg',
  kEventParamControlRef = 'ctrl',
  kEventParamWindowRef = 'wind',
  kEventParamControlPart = 'cprt',
  kEventParamKeyCode = 'kcod',
  kEventParamKeyMacCharCodes = 'kchr',
  kEventParamKeyModifiers = 'kmod',
  kEventParamMenuRef = 'menu',
  kEventParamMouseLocation = 'mloc',
  kEventParamClickCount = 'ccnt',
  kEventParamControlAction = 'caup'
};
enum {
  typeWildCard = '****',
  typeEventTargetRef = 'etrg',
  typeHICommand = 'hcmd',
  typeControlRef = 'ctrl',
  typeWindowRef = 'wind',
  typeMenuRef = 'menu',
  typeControlPartCode = 'cprt',
  typeSInt16 = 'shor',
  typeSInt32 = 'long',
  typeUInt32 = 'magn',
  typeSInt64 = 'comp',
  typeIEEE32BitFloatingPoint = 'sing',
  typeIEEE64BitFloatingPoint = 'doub',
  typeBoolean = 'bool',
  typeChar = 'TEXT',
  typeCFStringRef = 'cfst',
  typeQDPoint = 'QDpt',
  typeQDRectangle = 'qdrt',
  typeEventRef = 'evrf',
  typeUInt16 = 'ushr',
  typeVoidPtr = 'void'
};
#define typeLongInteger typeSInt32
#define typeShortInteger typeSInt16

// The command that a control, a menu or the keyboard asks for.
struct HICommand {
  UInt32 attributes;
  UInt32 commandID;
  struct {
    MenuRef menuRef;
    MenuItemIndex menuItemIndex;
  } menu;
};
typedef struct HICommand HICommand;

// A command together with the control, window or menu that sent it.
struct HICommandExtended {
  UInt32 attributes;
  UInt32 commandID;
  union {
    struct OpaqueControlRef* control;
    struct OpaqueWindowPtr* window;
    struct {
      MenuRef menuRef;
      MenuItemIndex menuItemIndex;
    } menu;
  } source;
};
typedef struct HICommandExtended HICommandExtended;

enum { kHICommandFromMenu = 1 << 0, kHICommandFromControl = 1 << 1, kHICommandFromWindow = 1 << 2 };

enum {
  kHICommandOK = 'ok  ',
  kHICommandCancel = 'not!',
  kHICommandQuit = 'quit',
  kHICommandUndo = 'undo',
  kHICommandCut = 'cut ',
  kHICommandCopy = 'copy',
  kHICommandPaste = 'past',
  kHICommandClear = 'clea',
  kHICommandSelectAll = 'sall'
};

typedef OSStatus (*EventHandlerProcPtr)(EventHandlerCallRef inHandlerCallRef, EventRef inEvent, void* inUserData);
typedef EventHandlerProcPtr EventHandlerUPP;
typedef void (*EventLoopTimerProcPtr)(EventLoopTimerRef inTimer, void* inUserData);
typedef EventLoopTimerProcPtr EventLoopTimerUPP;

// Makes a routine reference for an event handler procedure.
EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr userRoutine);
// Releases a routine reference made by NewEventHandlerUPP.
void DisposeEventHandlerUPP(EventHandlerUPP userUPP);
// Makes a routine reference for a timer procedure.
EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr userRoutine);
// Releases a routine reference made by NewEventLoopTimerUPP.
void DisposeEventLoopTimerUPP(EventLoopTimerUPP userUPP);

// Creates an event (+1 reference); a zero time means now.
OSStatus CreateEvent(CFAllocatorRef allocator, UInt32 eventClass, UInt32 eventKind, EventTime when,
                     EventAttributes flags, EventRef* outEvent);
// Makes an independent copy of an event with all its parameters (+1 reference).
EventRef CopyEvent(EventRef event);
// Adds a reference to an event and returns it.
EventRef RetainEvent(EventRef event);
// Drops a reference; the last one frees the event.
void ReleaseEvent(EventRef event);
// The number of references an event holds.
ItemCount GetEventRetainCount(EventRef event);
// Stores a typed parameter (a copy of its bytes), replacing one of the same name.
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, ByteCount size, const void* data);
// Reads a parameter into a buffer (at most bufferSize bytes; *outActualSize tells the stored size);
// integer types convert between widths; -9870 when it is missing, -1700 when its type does not fit.
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* outActualType, ByteCount bufferSize, ByteCount* outActualSize,
                           void* outData);
// Removes a parameter; -9870 when it is missing.
OSStatus RemoveEventParameter(EventRef event, EventParamName name);
// The event's class.
UInt32 GetEventClass(EventRef event);
// The event's kind.
UInt32 GetEventKind(EventRef event);
// The time stamp given at creation.
EventTime GetEventTime(EventRef event);
// Changes the time stamp.
OSStatus SetEventTime(EventRef event, EventTime when);
// The current time of the event clock, in seconds.
EventTime GetCurrentEventTime(void);

// The target of the application (the last stop of every dispatch).
EventTargetRef GetApplicationEventTarget(void);
// The target that the event loop sends dequeued events to.
EventTargetRef GetEventDispatcherTarget(void);
// The menu's own target.
EventTargetRef GetMenuEventTarget(MenuRef menu);

// Installs a handler for the listed event types on a target; the newest handler is called first.
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                             const EventTypeSpec* list, void* userData, EventHandlerRef* outRef);
// Removes an installed handler; a handler that is already gone gives paramErr.
OSStatus RemoveEventHandler(EventHandlerRef handlerRef);
// Adds event types to an installed handler.
OSStatus AddEventTypesToHandler(EventHandlerRef handlerRef, ItemCount numTypes, const EventTypeSpec* list);
// Removes event types from an installed handler.
OSStatus RemoveEventTypesFromHandler(EventHandlerRef handlerRef, ItemCount numTypes, const EventTypeSpec* list);
// Calls the handlers after the calling one (the rest of the chain) and returns their result.
OSStatus CallNextEventHandler(EventHandlerCallRef callRef, EventRef event);
// Sends an event through the target's chain at once; eventNotHandledErr when nobody took it.
OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target);

#define InstallApplicationEventHandler(h, n, l, u, r) \
  InstallEventHandler(GetApplicationEventTarget(), (h), (n), (l), (u), (r))
#define InstallWindowEventHandler(w, h, n, l, u, r) \
  InstallEventHandler(GetWindowEventTarget(w), (h), (n), (l), (u), (r))
#define InstallControlEventHandler(c, h, n, l, u, r) \
  InstallEventHandler(GetControlEventTarget(c), (h), (n), (l), (u), (r))
#define InstallMenuEventHandler(m, h, n, l, u, r) InstallEventHandler(GetMenuEventTarget(m), (h), (n), (l), (u), (r))

// The main thread's queue; safe to post to from any thread.
EventQueueRef GetMainEventQueue(void);
// The queue of the calling thread's loop: the main queue.
EventQueueRef GetCurrentEventQueue(void);
// Posts an event (retained by the queue); higher priority first, in order within a priority.
OSStatus PostEventToQueue(EventQueueRef queue, EventRef event, EventPriority priority);
// Removes a posted event that is still waiting; eventNotInQueueErr otherwise.
OSStatus RemoveEventFromQueue(EventQueueRef queue, EventRef event);
// The number of events waiting in the queue.
ItemCount GetNumEventsInQueue(EventQueueRef queue);
// Whether the event waits in the queue.
Boolean IsEventInQueue(EventQueueRef queue, EventRef event);
// Empties the queue without dispatching.
OSStatus FlushEventQueue(EventQueueRef queue);

// The main event loop.
EventLoopRef GetMainEventLoop(void);
// The calling thread's loop: the main loop.
EventLoopRef GetCurrentEventLoop(void);
// The run loop that wakes the main event loop.
CFRunLoopRef GetCFRunLoopFromEventLoop(EventLoopRef loop);
// Runs the main loop on the main thread: dispatches posted events and fires due timers until the
// timeout ends or QuitEventLoop; eventLoopTimedOutErr or eventLoopQuitErr.
OSStatus RunCurrentEventLoop(EventTimeout timeout);
// Makes the running RunCurrentEventLoop return.
OSStatus QuitEventLoop(EventLoopRef loop);

// Mouse tracking results.
typedef UInt16 MouseTrackingResult;
enum {
  kMouseTrackingMouseDown = 1,
  kMouseTrackingMouseUp = 2,
  kMouseTrackingMouseExited = 3,
  kMouseTrackingMouseEntered = 4,
  kMouseTrackingMouseDragged = 5,
  kMouseTrackingTimedOut = 8
};
#define kMouseTrackingMouseReleased kMouseTrackingMouseUp

// Whether the button is still down; each call lets a little time pass until the press ends.
Boolean StillDown(void);
// Whether the button is down now.
Boolean Button(void);
// The same as StillDown.
Boolean WaitMouseUp(void);
// The mouse location in the coordinates of the window pressed in.
void GetMouse(Point* mouseLoc);
// Waits until the button goes up and reports where (kMouseTrackingMouseUp).
OSStatus TrackMouseLocation(GrafPtr inPort, Point* outPt, MouseTrackingResult* outResult);

// Installs a timer that first fires after fireDelay and then every interval (0: once).
OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval fireDelay, EventTimerInterval interval,
                               EventLoopTimerUPP procedure, void* userData, EventLoopTimerRef* outTimer);
// Removes a timer; a timer that is already gone gives paramErr.
OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer);
// Sets the delay until the timer's next fire.
OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, EventTimerInterval nextFire);

#ifdef __cplusplus
}
#endif
