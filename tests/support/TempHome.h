// TempHome: HOME pointed at a fresh folder while it lives, so nothing a test runs touches the user's own.
#pragma once

#include <string>

#include "TempDir.h"

class TempHome {
 public:
  // A fresh HOME, with an empty Library/Preferences folder when asked.
  explicit TempHome(bool withPreferences = true);
  // Puts the earlier HOME back (or none); the folder goes with everything in it.
  ~TempHome();
  TempHome(TempHome const&) = delete;
  TempHome& operator=(TempHome const&) = delete;

  // The home folder.
  TempDir const& Folder() const { return mHome; }
  // The path of Library/Preferences in it.
  std::string Preferences() const { return mHome / "Library/Preferences"; }
  // The path of the printer address list in it.
  std::string AddressList() const { return Preferences() + "/NUV.KorvellPrinter.plist"; }

 private:
  TempDir mHome{"nuv-home"};
  std::string mSavedHome;
  bool mHadHome = false;
};
