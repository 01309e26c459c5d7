// ScopedEnvironment: an environment variable set for a scope; the value before (or none) comes back after.
#pragma once

#include <cstdlib>
#include <string>

class ScopedEnvironment {
 public:
  ScopedEnvironment(char const* name, std::string const& value) : mName(name) {
    char const* before = std::getenv(name);
    mHad = before != nullptr;
    if (mHad) mBefore = before;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (mHad)
      setenv(mName, mBefore.c_str(), 1);
    else
      unsetenv(mName);
  }
  ScopedEnvironment(ScopedEnvironment const&) = delete;
  ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;

 private:
  char const* mName;
  bool mHad = false;
  std::string mBefore;
};
