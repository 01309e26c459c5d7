// Memory Manager: relocatable handles, pointers and block moves.
#pragma once
#include <CoreServices/MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// Allocates a zero-filled handle of the given size; null (and memFullErr) on failure.
Handle NewHandle(Size byteCount);
// Same as NewHandle, zero-filled.
Handle NewHandleClear(Size byteCount);
// Allocates a handle from temporary memory; resultCode receives the status.
Handle TempNewHandle(Size byteCount, OSErr* resultCode);
// Frees a handle and its block; null is ignored.
void DisposeHandle(Handle h);
// Returns the size of the handle's block, 0 for null (MemError tells).
Size GetHandleSize(Handle h);
// Resizes the handle's block, keeping its contents; MemError tells the outcome.
void SetHandleSize(Handle h, Size newSize);
// Locks the handle (blocks never move here; kept for the calling code's discipline).
void HLock(Handle h);
// Unlocks the handle.
void HUnlock(Handle h);
// Returns the handle's state byte (bit 7 set while locked).
SignedByte HGetState(Handle h);
// Restores a state byte from HGetState.
void HSetState(Handle h, SignedByte flags);
// Copies bytes into a new handle stored in *dstHndl; returns the status.
OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, long size);
// Appends bytes to an existing handle; returns the status.
OSErr PtrAndHand(const void* ptr1, Handle hand2, long size);
// Replaces *theHndl with a copy of itself; returns the status.
OSErr HandToHand(Handle* theHndl);
// Allocates a non-relocatable zero-filled block; null on failure.
Ptr NewPtr(Size byteCount);
// Same as NewPtr, zero-filled.
Ptr NewPtrClear(Size byteCount);
// Frees a block from NewPtr.
void DisposePtr(Ptr p);
// Returns the size of a block from NewPtr.
Size GetPtrSize(Ptr p);
// Returns the status of the last Memory Manager call on this thread.
OSErr MemError(void);
// Copies bytes; the ranges may overlap.
void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount);
// Copies bytes; the ranges may overlap.
void BlockMove(const void* srcPtr, void* destPtr, Size byteCount);
// Fills a block with zeros.
void BlockZero(void* destPtr, Size byteCount);

#ifdef __cplusplus
}
#endif
