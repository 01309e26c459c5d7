// PortScope: draws into a window's port for one scope and gives the caller's port back after.
#pragma once
#include <Carbon/Carbon.h>

class PortScope {
 public:
  // Makes the window's port current, keeping the one that was.
  explicit PortScope(WindowRef window) {
    GetPort(&mSaved);
    SetPort(GetWindowPort(window));
  }
  ~PortScope() {
    if (mSaved != nullptr) SetPort(mSaved);
  }
  PortScope(PortScope const&) = delete;
  PortScope& operator=(PortScope const&) = delete;

 private:
  GrafPtr mSaved = nullptr;
};
