// TempHome: HOME pointed at a fresh folder while it lives, so nothing a test runs touches the user's own.
#pragma once

#include <string>

#include "ScopedEnvironment.h"
#include "TempDir.h"

// When it goes, the earlier HOME (or none) comes back and the folder goes with everything in it.
class TempHome {
 public:
  // A fresh HOME, with an empty Library/Preferences folder when asked.
  explicit TempHome(bool withPreferences = true);
  TempHome(TempHome const&) = delete;
  TempHome& operator=(TempHome const&) = delete;

  // The home folder.
  TempDir const& Folder() const { return mHome; }
  // The path of Library/Preferences in it.
  std::string Preferences() const { return mHome / "Library/Preferences"; }
  // The path of the printer address list in it.
  std::string AddressList() const { return Preferences() + "/NUV.KorvellPrinter.plist"; }
  // Writes an address list holding one printer, its address and whether it is two-way (making the folders).
  void StoreAddress(std::string const& printer, std::string const& address, bool twoWay) const;

 private:
  TempDir mHome{"nuv-home"};
  // Made after the folder, so HOME is put back before the folder goes.
  ScopedEnvironment mHomeVariable{"HOME", mHome.path()};
};
