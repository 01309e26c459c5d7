// StopSignal: raised once by the owner of some work that is going away; the work looks at it before each
// step that waits long (a call to the print server) and gives up there. A wait already under way is ended by
// a listener, which the raise tells on the raising thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

class StopSignal {
 public:
  // Told once, on the thread that raises the signal, while it listens.
  class Listener {
   public:
    virtual void StopRaised() = 0;

   protected:
    ~Listener() = default;
  };

  // Any thread; it stays raised. Every listener has been told when it returns.
  void Raise() {
    std::lock_guard<std::mutex> lock(mLock);
    if (mRaised.exchange(true)) return;
    for (Listener* listener : mListeners) listener->StopRaised();
  }
  bool Raised() const { return mRaised.load(); }

  // Any thread. A listener that starts once the signal is raised is not told: Raised() says so.
  void Listen(Listener* listener) const {
    std::lock_guard<std::mutex> lock(mLock);
    mListeners.push_back(listener);
  }
  // Once this returns the listener is not being told and never will be, so it may go.
  void StopListening(Listener* listener) const {
    std::lock_guard<std::mutex> lock(mLock);
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
  }

 private:
  std::atomic<bool> mRaised{false};
  // Listening is no change of the signal: a worker is handed its owner's signal read-only.
  mutable std::mutex mLock;
  mutable std::vector<Listener*> mListeners;
};
