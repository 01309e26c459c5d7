// TempHome: HOME pointed at a fresh folder while it lives, so nothing a test runs touches the user's own.
#include "TempHome.h"

#include <sys/stat.h>

#include <cstdlib>

TempHome::TempHome(bool withPreferences) {
  char const* current = std::getenv("HOME");
  mHadHome = current != nullptr;
  if (mHadHome) mSavedHome = current;
  if (withPreferences) {
    mkdir((mHome / "Library").c_str(), 0700);
    mkdir(Preferences().c_str(), 0700);
  }
  setenv("HOME", mHome.path().c_str(), 1);
}

TempHome::~TempHome() {
  if (mHadHome)
    setenv("HOME", mSavedHome.c_str(), 1);
  else
    unsetenv("HOME");
}
