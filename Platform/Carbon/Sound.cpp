// Sound Manager: the system beep, counted instead of sounded.
#include <Carbon/Sound.h>

#include <atomic>

namespace {
std::atomic<UInt32> gBeeps{0};
}  // namespace

void SysBeep(short) { gBeeps.fetch_add(1, std::memory_order_relaxed); }

UInt32 SysBeepCount(void) { return gBeeps.load(std::memory_order_relaxed); }

void SysBeepResetCount(void) { gBeeps.store(0, std::memory_order_relaxed); }
