// Generates a large vendor-form PPD: pages, roll-downs, every control kind, constraints.
#include "LargeVendorPPD.h"

#include <string>

// Builds the PPD by appending to one string: the header, a page with its scroll pane, then each
// roll-down followed by its options, and a shortcut line last. The option index modulo 4 picks the
// kind, so popup, Boolean, range and job note repeat in that order. Keywords are made from the
// roll-down and option indexes, which lets later lines refer back to earlier options.
std::string LargeVendorPPD(int rollDowns, int optionsPerRollDown) {
  std::string ppd =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
      "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
      "*PCFileName: \"NUVLARGE.PPD\"\n*ModelName: \"NUV Large\"\n"
      "*%NUVPropPage TPMain/Main: \"True\"\n*%NUVGroupName TPScroll/Scroll: \"True\"\n"
      "*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n";
  for (int r = 0; r < rollDowns; ++r) {
    std::string const group = "TPGroup" + std::to_string(r);
    ppd += "*%NUVGroupName " + group + "/Group " + std::to_string(r) + ": \"True\"\n";
    ppd += "*%NUVParent " + group + "/TPScroll: \"True|Rolldown\"\n";
    for (int o = 0; o < optionsPerRollDown; ++o) {
      std::string const keyword = "*NVOpt" + std::to_string(r) + "x" + std::to_string(o);
      std::string const bare = keyword.substr(1);
      ppd += "*%NUVFlags " + keyword + ": \"Setup\"\n*%NUVGroup " + keyword + ": " + group + "\n";
      // Six options, for example, give two popups, two Booleans, one range and one job note.
      switch (o % 4) {
        case 0:
          ppd += "*OpenUI " + keyword + "/Option " + bare + ": PickOne\n*Default" + bare + ": Choice0\n";
          for (int i = 0; i < 8; ++i)
            ppd += keyword + " Choice" + std::to_string(i) + "/Choice <4" + std::to_string(i) + ">: \"<</" + bare +
                   " " + std::to_string(i) + ">>setpagedevice\"\n";
          ppd += "*CloseUI: " + keyword + "\n";
          break;
        case 1:
          ppd += "*OpenUI " + keyword + "/Switch: Boolean\n*Default" + bare + ": False\n" + keyword +
                 " True/On: \"(on) pop\"\n" + keyword + " False/Off: \"(off) pop\"\n" + "*CloseUI: " + keyword + "\n";
          break;
        case 2:
          ppd += "*%NUVRange " + keyword + "/Amount: (0;1000;5;100) \"/V <" + keyword + "> def\"\n";
          break;
        default:
          ppd += "*%NUVJobNote " + keyword + "/Note: 64 \"Alpha|Numeric\"\n*%Default: \"none\"\n";
          break;
      }
      // Index 0 has no earlier popup to conflict with. Each later popup is paired with the one
      // four places back: roll-down 2, option 8 constrains *NVOpt2x8 Choice1 against *NVOpt2x4
      // Choice2.
      if (o > 0 && o % 4 == 0)
        ppd += "*UIConstraints: " + keyword + " Choice1 *NVOpt" + std::to_string(r) + "x" + std::to_string(o - 4) +
               " Choice2\n";
    }
  }
  // Refers to the very first popup, so both counts must be at least 1 for it to be declared.
  ppd += "*%NVShortcut *NVOpt0x0\n";
  return ppd;
}
