// CFRunLoop: per-thread run loops and the signalled sources they run.
#pragma once
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFDate.h>

typedef struct __CFRunLoop* CFRunLoopRef;
typedef struct __CFRunLoopSource* CFRunLoopSourceRef;
typedef CFStringRef CFRunLoopMode;

// Why CFRunLoopRunInMode returned.
enum { kCFRunLoopRunFinished = 1, kCFRunLoopRunStopped = 2, kCFRunLoopRunTimedOut = 3, kCFRunLoopRunHandledSource = 4 };

// What a signalled source does; info is handed to every callback.
typedef struct {
  CFIndex version;
  void* info;
  const void* (*retain)(const void* info);
  void (*release)(const void* info);
  CFStringRef (*copyDescription)(const void* info);
  Boolean (*equal)(const void* info1, const void* info2);
  CFHashCode (*hash)(const void* info);
  void (*schedule)(void* info, CFRunLoopRef rl, CFRunLoopMode mode);
  void (*cancel)(void* info, CFRunLoopRef rl, CFRunLoopMode mode);
  void (*perform)(void* info);
} CFRunLoopSourceContext;

CF_EXTERN_C_BEGIN

// The mode most code runs in.
CF_EXPORT const CFRunLoopMode kCFRunLoopDefaultMode;
// The pseudo-mode: a source added here runs in every mode.
CF_EXPORT const CFRunLoopMode kCFRunLoopCommonModes;

// Returns the type ID of CFRunLoop.
CF_EXPORT CFTypeID CFRunLoopGetTypeID(void);
// Returns the calling thread's run loop (made on first use; not retained for the caller).
CF_EXPORT CFRunLoopRef CFRunLoopGetCurrent(void);
// Returns the main thread's run loop (not retained for the caller).
CF_EXPORT CFRunLoopRef CFRunLoopGetMain(void);
// Returns the mode the loop is running in, null when it is not running.
CF_EXPORT CFRunLoopMode CFRunLoopCopyCurrentMode(CFRunLoopRef rl);
// Runs the current thread's loop in the default mode until stopped or out of sources.
CF_EXPORT void CFRunLoopRun(void);
// Runs the current thread's loop, performing signalled sources, for up to seconds;
// returns a kCFRunLoopRun... reason.
CF_EXPORT SInt32 CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled);
// Makes the loop's current or next run return kCFRunLoopRunStopped.
CF_EXPORT void CFRunLoopStop(CFRunLoopRef rl);
// Wakes the loop when it waits, so it looks at its sources again.
CF_EXPORT void CFRunLoopWakeUp(CFRunLoopRef rl);
// Returns true while the loop waits for a source.
CF_EXPORT Boolean CFRunLoopIsWaiting(CFRunLoopRef rl);
// Adds a source to the loop for a mode (the loop retains it).
CF_EXPORT void CFRunLoopAddSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode);
// Removes a source from a mode of the loop.
CF_EXPORT void CFRunLoopRemoveSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode);
// Returns true when the loop holds the source for the mode.
CF_EXPORT Boolean CFRunLoopContainsSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode);

// Returns the type ID of CFRunLoopSource.
CF_EXPORT CFTypeID CFRunLoopSourceGetTypeID(void);
// Makes a source (version 0 contexts only); lower order runs first.
CF_EXPORT CFRunLoopSourceRef CFRunLoopSourceCreate(CFAllocatorRef allocator, CFIndex order,
                                                   CFRunLoopSourceContext* context);
// Returns the source's order.
CF_EXPORT CFIndex CFRunLoopSourceGetOrder(CFRunLoopSourceRef source);
// Copies the source's context into *context.
CF_EXPORT void CFRunLoopSourceGetContext(CFRunLoopSourceRef source, CFRunLoopSourceContext* context);
// Marks the source ready: its loops perform it on their next pass. Safe from any thread.
CF_EXPORT void CFRunLoopSourceSignal(CFRunLoopSourceRef source);
// Removes the source from every loop and stops it from running again.
CF_EXPORT void CFRunLoopSourceInvalidate(CFRunLoopSourceRef source);
// Returns false once the source has been invalidated.
CF_EXPORT Boolean CFRunLoopSourceIsValid(CFRunLoopSourceRef source);

CF_EXTERN_C_END
