// StopSignal: raised once by the owner of some work that is going away; the work looks at it before each
// step that waits long (a call to the print server) and gives up there.
#pragma once

#include <atomic>

class StopSignal {
 public:
  // Any thread; it stays raised.
  void Raise() { mRaised.store(true); }
  bool Raised() const { return mRaised.load(); }

 private:
  std::atomic<bool> mRaised{false};
};
