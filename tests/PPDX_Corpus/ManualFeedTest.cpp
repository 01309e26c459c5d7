// The paper-source blocks of the corpus read as an option definition: no option's PostScript
// is lost without an error naming the option.
#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "DisplayOptionsScope.h"
#include "NUVPPD.h"
#include "PPDXControls.h"
#include "PPDXErrors.h"
#include "PPDXPopupControl.h"
#include "TempDir.h"

namespace {

// Runs the paper-source block of each corpus PPD that offers a manual feeder through NUVPPD. The
// block is cut from the file's text, appended to kVendorHead, which declares the group tree that
// *InputSlot hangs in, and parsed from a temporary file. The popup found in the document must then
// either give PostScript for ManualFeed or have an error under its keyword. The head ends with a
// newline, so the block's *OpenUI starts a line of its own.
std::string const kVendorHead =
    "*PPD-Adobe: \"4.3\"\n"
    "*%NUVPropPage TPMain/Main: \"True\"\n"
    "*%NUVGroupName TPScroll/Scroll: \"True\"\n"
    "*%NUVGroupName TPPaper/Paper: \"True\"\n"
    "*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n"
    "*%NUVParent TPPaper/TPScroll: \"True|Rolldown\"\n"
    "*%NUVFlags *InputSlot: \"Setup\"\n"
    "*%NUVGroup *InputSlot: TPPaper\n";

// The file's *OpenUI *InputSlot block through its *CloseUI line, or "" when it has none.
std::string InputSlotBlock(std::string const& path) {
  std::string const all = ReadFile(path);
  std::size_t const open = all.find("\n*OpenUI *InputSlot");
  if (open == std::string::npos) return std::string();
  std::size_t const close = all.find("\n*CloseUI: *InputSlot", open);
  if (close == std::string::npos) return std::string();
  // The search starts one past `close` because that match itself begins with a newline, which
  // would otherwise be found again and cut off the *CloseUI line.
  std::size_t const end = all.find('\n', close + 1);
  // Skips the newline matched at `open` and keeps the one at `end`: with open 10 and end 50 it
  // copies the 40 bytes 11 to 50.
  return all.substr(open + 1, (end == std::string::npos ? all.size() : end + 1) - open - 1);
}

// Parses `text` from a temporary file that is removed again.
NUVPPD* ParseText(std::string const& text) {
  TempFile const file("manualfeed.ppd", text);
  std::string const& path = file.path();
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false);
  NUVPPD* document = new NUVPPD(url, 0, nullptr);
  CFRelease(url);
  return document;
}

bool HasErrorNaming(NUVPPD& document, char const* keyword) {
  // First and Next take no position, so the list itself holds the cursor, and a second walk inside
  // this one would disturb it.
  for (PPDXErrorObj* error = document.GetErrors()->First(); error; error = document.GetErrors()->Next())
    if (error->Keyword() && std::string(error->Keyword()) == keyword) return true;
  return false;
}

}  // namespace

TEST(CorpusManualFeed, NoManualFeedCodeIsSilentlyEmpty) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(NUV_CORPUS_DIR)) {
    while (dirent* entry = readdir(dir)) {
      std::string const name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ppd") == 0)
        files.push_back(std::string(NUV_CORPUS_DIR) + "/" + name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  // A directory that can't be opened leaves the list empty and fails here, instead of passing with
  // nothing tested.
  ASSERT_GT(files.size(), 6000u) << "corpus not unpacked in " << NUV_CORPUS_DIR;

  DisplayOptionsScope all(kDisplayAll);
  int withManualFeed = 0, reported = 0;
  for (std::string const& path : files) {
    std::string const block = InputSlotBlock(path);
    if (block.find("\n*InputSlot ManualFeed") == std::string::npos) continue;
    SCOPED_TRACE(path);
    NUVPPD* document = ParseText(kVendorHead + block);
    ASSERT_NE(document, nullptr);
    PPDXPopupControl* slot = document->GetControls()->FindPopup("*InputSlot", true);
    if (slot) {
      ++withManualFeed;
      bool const silent =
          slot->GetKeywordPSData("ManualFeed", nullptr) <= 0 && !HasErrorNaming(*document, "*InputSlot");
      EXPECT_FALSE(silent);
      if (HasErrorNaming(*document, "*InputSlot")) ++reported;
    }
    document->Release();
    // Stops at the first failing file, after its document was released; the counts below then
    // cover only the files up to there.
    if (HasFailure()) break;
  }
  // With exactly six reported, more than six popups means that at least one gave its code without
  // an error.
  EXPECT_GT(withManualFeed, 6);
  // Six files write a line that begins with '*' inside the manual feeder's code.
  EXPECT_EQ(reported, 6);
}
