// Memory Manager: handles, non-relocatable pointers and the per-thread MemError status.
#include <CoreServices/MacErrors.h>
#include <CoreServices/MacMemory.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// Provides resizable handles and fixed pointers on top of malloc, and keeps the last status per
// thread for MemError. A handle is the address of the first field of a MasterRecord, so the block
// can move while the handle stays the same; a pointer block carries its size in a header just
// before it. Most functions set the status through Report, and some read it back to learn how an
// inner call ended.
thread_local OSErr gLastError = noErr;

// The record a Handle points at: the master pointer comes first, so *h is the block.
struct MasterRecord {
  // Must stay the first field, because RecordOf casts the handle straight to the record.
  Ptr block;
  // The size the caller asked for, without the spare zero byte behind it.
  Size size;
  SignedByte state;
};

constexpr SignedByte kLockedState = static_cast<SignedByte>(0x80);

// The header in front of every NewPtr block.
struct alignas(std::max_align_t) PtrHeader {
  // The struct's alignment keeps the address just after the header suitably aligned for any
  // ordinary type.
  Size size;
};

MasterRecord* RecordOf(Handle h) { return reinterpret_cast<MasterRecord*>(h); }

OSErr Report(OSErr error) {
  gLastError = error;
  return error;
}

// Returns the handle's record after reporting noErr, or null after reporting nilHandleErr.
MasterRecord* RecordOrReport(Handle h) {
  Report(h ? noErr : nilHandleErr);
  return h ? RecordOf(h) : nullptr;
}

Handle Allocate(Size byteCount) {
  if (byteCount < 0) {
    Report(paramErr);
    return nullptr;
  }
  auto* record = static_cast<MasterRecord*>(std::malloc(sizeof(MasterRecord)));
  // The extra byte also gives a zero-size handle a real block.
  Ptr block = static_cast<Ptr>(std::calloc(static_cast<size_t>(byteCount) + 1, 1));
  if (!record || !block) {
    // Either allocation may have failed alone; free ignores null, so both are released without a
    // test.
    std::free(record);
    std::free(block);
    Report(memFullErr);
    return nullptr;
  }
  record->block = block;
  record->size = byteCount;
  record->state = 0;
  Report(noErr);
  return &record->block;
}

}  // namespace

Handle NewHandle(Size byteCount) { return Allocate(byteCount); }

Handle NewHandleClear(Size byteCount) { return Allocate(byteCount); }

Handle TempNewHandle(Size byteCount, OSErr* resultCode) {
  Handle h = Allocate(byteCount);
  if (resultCode) *resultCode = gLastError;
  return h;
}

void DisposeHandle(Handle h) {
  MasterRecord* record = RecordOrReport(h);
  if (!record) return;
  std::free(record->block);
  std::free(record);
}

Size GetHandleSize(Handle h) {
  MasterRecord* record = RecordOrReport(h);
  return record ? record->size : 0;
}

void SetHandleSize(Handle h, Size newSize) {
  MasterRecord* record = RecordOrReport(h);
  if (!record) return;
  if (newSize < 0) {
    Report(paramErr);
    return;
  }
  // One spare zero byte keeps a block that holds text NUL-terminated.
  Ptr grown = static_cast<Ptr>(std::realloc(record->block, static_cast<size_t>(newSize) + 1));
  // A failed realloc leaves the old block alone, so the handle keeps its contents and size.
  if (!grown) {
    Report(memFullErr);
    return;
  }
  // Clears the added bytes and the spare one: growing from 10 to 16 zeroes the 7 bytes at offsets
  // 10 to 16.
  if (newSize > record->size) std::memset(grown + record->size, 0, static_cast<size_t>(newSize - record->size) + 1);
  grown[newSize] = 0;
  // The block may have moved, so pointers taken from *h before the call are no longer valid.
  record->block = grown;
  record->size = newSize;
  Report(noErr);
}

void HLock(Handle h) {
  if (MasterRecord* record = RecordOrReport(h)) record->state |= kLockedState;
}

void HUnlock(Handle h) {
  // Clears only the lock bit and keeps the other state bits.
  if (MasterRecord* record = RecordOrReport(h)) record->state &= static_cast<SignedByte>(~kLockedState);
}

SignedByte HGetState(Handle h) {
  MasterRecord* record = RecordOrReport(h);
  return record ? record->state : 0;
}

void HSetState(Handle h, SignedByte flags) {
  if (MasterRecord* record = RecordOrReport(h)) record->state = flags;
}

OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, long size) {
  // On bad arguments *dstHndl is left as it was; after this check a failed allocation leaves it
  // null.
  if (!dstHndl || size < 0 || (size > 0 && !srcPtr)) return Report(paramErr);
  *dstHndl = nullptr;
  Handle h = Allocate(size);
  if (!h) return gLastError;
  if (size > 0) std::memcpy(*h, srcPtr, static_cast<size_t>(size));
  *dstHndl = h;
  return Report(noErr);
}

OSErr PtrAndHand(const void* ptr1, Handle hand2, long size) {
  if (!hand2) return Report(nilHandleErr);
  if (size < 0 || (size > 0 && !ptr1)) return Report(paramErr);
  Size oldSize = RecordOf(hand2)->size;
  // The source may lie inside the handle, which may move when it grows.
  Ptr copy = static_cast<Ptr>(std::malloc(static_cast<size_t>(size) + 1));
  if (!copy) return Report(memFullErr);
  if (size > 0) std::memcpy(copy, ptr1, static_cast<size_t>(size));
  // SetHandleSize returns nothing, so its outcome is read from gLastError. Adding 3 bytes to a
  // handle of 5 makes it 8 and copies them to offset 5.
  SetHandleSize(hand2, oldSize + size);
  if (gLastError == noErr && size > 0) std::memcpy(*hand2 + oldSize, copy, static_cast<size_t>(size));
  std::free(copy);
  return gLastError;
}

OSErr HandToHand(Handle* theHndl) {
  if (!theHndl || !*theHndl) return Report(nilHandleErr);
  Handle source = *theHndl;
  Handle copy = nullptr;
  OSErr error = PtrToHand(*source, &copy, RecordOf(source)->size);
  // The caller's handle is replaced only on success, and the original is not freed, so someone
  // must still hold it to dispose of it.
  if (error == noErr) *theHndl = copy;
  return error;
}

Ptr NewPtr(Size byteCount) {
  if (byteCount < 0) {
    Report(paramErr);
    return nullptr;
  }
  // calloc clears the block, which is why NewPtrClear can simply call this.
  auto* header = static_cast<PtrHeader*>(std::calloc(sizeof(PtrHeader) + static_cast<size_t>(byteCount) + 1, 1));
  if (!header) {
    Report(memFullErr);
    return nullptr;
  }
  header->size = byteCount;
  Report(noErr);
  return reinterpret_cast<Ptr>(header + 1);
}

Ptr NewPtrClear(Size byteCount) { return NewPtr(byteCount); }

void DisposePtr(Ptr p) {
  // Steps back to the header, where the allocation really starts, so p must come from NewPtr or
  // NewPtrClear.
  if (p) std::free(reinterpret_cast<PtrHeader*>(p) - 1);
  Report(noErr);
}

Size GetPtrSize(Ptr p) {
  if (!p) {
    Report(paramErr);
    return 0;
  }
  Report(noErr);
  return (reinterpret_cast<PtrHeader*>(p) - 1)->size;
}

OSErr MemError(void) { return gLastError; }

void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount) {
  // memmove allows the two ranges to overlap. Null pointers and counts of zero or less do nothing,
  // and the MemError status is not touched.
  if (srcPtr && destPtr && byteCount > 0) std::memmove(destPtr, srcPtr, static_cast<size_t>(byteCount));
}

void BlockMove(const void* srcPtr, void* destPtr, Size byteCount) { BlockMoveData(srcPtr, destPtr, byteCount); }

void BlockZero(void* destPtr, Size byteCount) {
  if (destPtr && byteCount > 0) std::memset(destPtr, 0, static_cast<size_t>(byteCount));
}
