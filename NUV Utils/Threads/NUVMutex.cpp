// NUVMutex: a POSIX mutex with a locked flag.
#include "NUVMutex.h"

// Wraps a default pthread mutex and records each successful lock, trylock or unlock in an atomic
// flag; a failed call leaves the flag as it was.
NUVMutex::NUVMutex() { pthread_mutex_init(&mMutex, nullptr); }

NUVMutex::~NUVMutex() { pthread_mutex_destroy(&mMutex); }

int NUVMutex::lock() {
  int result = pthread_mutex_lock(&mMutex);
  if (result == 0) mLocked = true;
  return result;
}

int NUVMutex::trylock() {
  int result = pthread_mutex_trylock(&mMutex);
  if (result == 0) mLocked = true;
  return result;
}

int NUVMutex::unlock() {
  int result = pthread_mutex_unlock(&mMutex);
  if (result == 0) mLocked = false;
  return result;
}
