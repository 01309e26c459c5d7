// The words a pane uses when its document cannot be kept in the print settings: which options are too
// large, in the log and in the alert.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DocumentNotKept.h"
#include "NUVPPD.h"
#include "PPDText.h"
#include "PPDXPopupControl.h"
#include "PPDXPopupItem.h"
#include "PointerList.h"
#include "TestSupport.h"

namespace {

// The page, scroll pane and roll-down the popups are shown in.
std::string const kLayout =
    "*%NUVPropPage TPMain/Main: \"True\"\n*%NUVGroupName TPScroll/Scroll Pane: \"True\"\n"
    "*%NUVGroupName TPPaper/Paper: \"True\"\n*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n"
    "*%NUVParent TPPaper/TPScroll: \"True|Rolldown\"\n";

// A PickOne block of `count` choices in the roll-down.
std::string PopupBlock(std::string const& keyword, std::string const& name, int count) {
  std::string block = "*%NUVFlags *" + keyword + ": \"Setup\"\n*%NUVGroup *" + keyword + ": TPPaper\n*OpenUI *" +
                      keyword + "/" + name + ": PickOne\n*Default" + keyword + ": C1\n";
  for (int k = 1; k <= count; ++k) {
    block += "*" + keyword + " C" + std::to_string(k) + "/Choice " + std::to_string(k) + ": \"(" + std::to_string(k) +
             ") pop\"\n";
  }
  return block + "*CloseUI: *" + keyword + "\n";
}

struct Case {
  char const* name;
  std::string popups;  // the document's popups, in order
  int untranslated;    // choices of a popup *MediaRoll added after them without a translation; 0: none
  size_t tooLarge;     // how many of them a stored document cannot hold
  OSStatus status;     // the failed store's status
  std::string logged;  // DocumentNotKeptReason
  std::string reason;  // the alert's second line
};

void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

std::vector<Case> const kCases = {
    {"OneTooLarge", PopupBlock("PageSize", "Page Size", 101) + PopupBlock("Tray", "Tray", 3), 0, 1, paramErr,
     "\"Page Size\" (*PageSize) has 101 choices, more than the 100 an option can keep",
     "\xE2\x80\x9CPage Size\xE2\x80\x9D has 101 choices, more than the 100 an option can keep."},
    // The store holds a popup of exactly 100: nothing is too large, and the store's status is the reason.
    {"AtTheLimit", PopupBlock("PageSize", "Page Size", 100) + PopupBlock("Tray", "Tray", 3), 0, 0, memFullErr,
     "they could not be stored in the print settings (error -108)",
     "They could not be stored with your print settings (error -108)."},
    // A store that failed without a status of its own.
    {"NoStatus", PopupBlock("Tray", "Tray", 3), 0, 0, noErr, "they could not be stored in the print settings",
     "They could not be stored with your print settings."},
    {"TwoTooLarge", PopupBlock("Tray", "Tray", 3) + PopupBlock("PageSize", "Page Size", 101), 150, 2, noErr,
     "\"Page Size\" (*PageSize) has 101 choices; \"MediaRoll\" (*MediaRoll) has 150 choices, more than the 100 an "
     "option can keep",
     "\xE2\x80\x9CPage Size\xE2\x80\x9D and others (2 options in all) have more choices than the 100 an option can "
     "keep."},
    // Without a translation the option is named by its keyword.
    {"Untranslated", PopupBlock("Tray", "Tray", 3), 120, 1, noErr,
     "\"MediaRoll\" (*MediaRoll) has 120 choices, more than the 100 an option can keep",
     "\xE2\x80\x9CMediaRoll\xE2\x80\x9D has 120 choices, more than the 100 an option can keep."},
};

class DocumentNotKeptTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    HIResetToolbox();
    ScriptedUser::ClearDialogHistory();
    ToolkitBundle();
  }
  void TearDown() override { HIResetToolbox(); }

  // The document parsed from the case's popups.
  std::unique_ptr<NUVPPD> Document() {
    std::string const path = folder_.Write("printer.ppd", PPDHead("TEST.PPD", "Test") + kLayout + GetParam().popups);
    auto url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
    std::unique_ptr<NUVPPD> document(new NUVPPD(url.get(), kParseOrphans | kParseHidden, nullptr));
    if (GetParam().untranslated > 0) {
      PointerList flags, items;
      for (int k = 1; k <= GetParam().untranslated; ++k)
        items.PushBack(new _PopupItem(("R" + std::to_string(k)).c_str(), nullptr, nullptr, 0));
      document->SetupControl(nullptr, new PPDXPopupControl("*MediaRoll", nullptr, flags, true, false, items, nullptr),
                             false);
    }
    return document;
  }

  TempDir folder_{"not-kept"};
};

TEST_P(DocumentNotKeptTest, NamesTheOptionsTooLargeToKeep) {
  Case const& c = GetParam();
  std::unique_ptr<NUVPPD> document = Document();
  std::vector<PPDXPopupControl*> const tooLarge = PopupsTooLargeToKeep(*document);
  EXPECT_EQ(tooLarge.size(), c.tooLarge);
  for (PPDXPopupControl* popup : tooLarge) EXPECT_GT(popup->ItemCount(), PPDXPopupControl::kMaxStoredItems);
  EXPECT_EQ(DocumentNotKeptReason(*document, c.status), c.logged);
}

TEST_P(DocumentNotKeptTest, TellsTheUserInAnAlertAndTheLog) {
  Case const& c = GetParam();
  std::unique_ptr<NUVPPD> document = Document();
  ::testing::internal::CaptureStderr();
  TellDocumentNotKept(*document, c.status, CFSTR("Image Shift"), nullptr);
  std::string const log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "Image Shift: the settings print as chosen but are not kept for next time: " + c.logged + "\n");
  std::vector<ScriptedUser::DialogRecord> const dialogs = ScriptedUser::DialogHistory();
  ASSERT_EQ(dialogs.size(), 1u);
  std::vector<std::string> const texts = {
      "Your Image Shift settings are used for this print, but cannot be kept for next time.", c.reason};
  EXPECT_EQ(dialogs[0].texts, texts);
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentNotKeptTest, ::testing::ValuesIn(kCases),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
