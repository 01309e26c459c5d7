// TempHome: HOME pointed at a fresh folder while it lives, so nothing a test runs touches the user's own.
#include "TempHome.h"

#include <sys/stat.h>

TempHome::TempHome(bool withPreferences) {
  if (withPreferences) {
    mkdir((mHome / "Library").c_str(), 0700);
    mkdir(Preferences().c_str(), 0700);
  }
}

void TempHome::StoreAddress(std::string const& printer, std::string const& address, bool twoWay) const {
  mHome.Write("Library/Preferences/NUV.KorvellPrinter.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array><string>" + printer +
                  "</string><string>" + address + "</string>" + (twoWay ? "<true/>" : "<false/>") +
                  "</array>\n</plist>\n");
}
