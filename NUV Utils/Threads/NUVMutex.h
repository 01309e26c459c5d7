// NUVMutex: a POSIX mutex with a locked flag.
#pragma once

#include <pthread.h>

#include <atomic>

class NUVMutex {
 public:
  NUVMutex();
  virtual ~NUVMutex();
  NUVMutex(NUVMutex const&) = delete;
  NUVMutex& operator=(NUVMutex const&) = delete;

  // pthread_mutex_lock; sets the flag on success; the POSIX result.
  virtual int lock();
  // pthread_mutex_trylock; sets the flag on success; the POSIX result.
  virtual int trylock();
  // pthread_mutex_unlock; clears the flag on success; the POSIX result.
  virtual int unlock();
  // The locked flag.
  virtual bool islocked() const { return mLocked.load(); }

 private:
  pthread_mutex_t mMutex;
  std::atomic<bool> mLocked{false};
};
