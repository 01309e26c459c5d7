// The printer info pane and the printer's address: the address panel gets the stored address at Show;
// storing an entered address keeps a list file that held no list (the user told once), tells and logs
// a save that fails, keeps an address that a busy list could not take for a later save, and works in a
// fresh home.
// These tests start worker threads; they also run under ThreadSanitizer.
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "FileProbes.h"
#include "HeldLockFile.h"
#include "NUVKorvellPrinterPList.h"
#include "PanelFixture.h"
#include "PrinterInfoDialogRun.h"
#include "UI_IPAddressPanel.h"

namespace {

constexpr char kKeptNotice[] = "Your printer address list could not be read, so a new one was started.";
constexpr char kNotSaved[] = "The printer address could not be saved in your preferences.";

class PaneAddressTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    ScriptedUser::ClearDialogHistory();
  }
  // Shows the panel, which asks for an address at once; the user enters `address`.
  void ShowAndEnter(char const* address) {
    ScriptedUser::QueueDialogEntry({'paed', 0}, address, kHICommandOK);
    MakePanel().Show();
    HIDrainMainEventQueue();
  }
  std::string StatusText() const { return StaticText(window_->Control('StaT', 1002)); }
  // The texts of every alert seen so far (the two-way dialog's own texts left out).
  static std::vector<std::vector<std::string>> AlertTexts() {
    std::vector<std::vector<std::string>> alerts;
    for (ScriptedUser::DialogRecord const& dialog : ScriptedUser::DialogHistory())
      if (dialog.title != "Two-Way Communication") alerts.push_back(dialog.texts);
    return alerts;
  }
};

TEST_F(PaneAddressTest, TheAddressPanelIsBuiltWithoutAnAddressAndShowGivesItTheStoredOne) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  UI_Panel& panel = MakePanel();
  ASSERT_NE(panel.AddressPanel(), nullptr);
  EXPECT_EQ(panel.AddressPanel()->getIPAddress(), nullptr);
  // Without a check box, the mode is on only for a panel built with an address.
  EXPECT_FALSE(panel.AddressPanel()->isBidiMode());
  panel.Show();
  EXPECT_STREQ(panel.AddressPanel()->getIPAddress(), "plain.example");
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(StatusText(), "Ready to print");
}

TEST_F(PaneAddressTest, AListFileThatHeldNoListIsKeptAndTheUserToldOnce) {
  WriteBytes(home_.AddressList(), "Test Printer = plain.example\n");
  ShowAndEnter("plain.example");
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(StatusText(), "Ready to print");
  std::vector<std::vector<std::string>> const told = {
      {kKeptNotice,
       "The old file was kept in your Preferences folder as NUV.KorvellPrinter.plist.unreadable. It could not be "
       "read: XML parser error: No document element found at byte 29."}};
  EXPECT_EQ(AlertTexts(), told);
  EXPECT_EQ(FileBytes(home_.AddressList() + ".unreadable"), "Test Printer = plain.example\n");

  // The next address is saved over a list: nothing more to tell.
  QueueAddressReplacement("plain.example", "alarm.example");
  ASSERT_EQ(ScriptedUser::ClickByID(window_->window(), ControlID{'conf', 10}), noErr);
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(StatusText(), "Paper jam in tray 2");
  EXPECT_EQ(AlertTexts(), told);
  NUVKorvellPrinterPList stored;
  EXPECT_EQ(Text(stored.Find(CFSTR("Test Printer"))), "alarm.example");
}

// One way the list cannot be saved, and the reason the user is given.
struct SaveFailure {
  char const* name;
  void (*spoil)(std::string const& listPath);
  char const* reason;
};

void PrintTo(SaveFailure const& failure, std::ostream* out) { *out << failure.name; }

class AddressSaveFailureTest : public PaneAddressTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(AddressSaveFailureTest, IsToldAndLoggedAndTheAddressStillUsed) {
  GetParam().spoil(home_.AddressList());
  testing::internal::CaptureStderr();
  ShowAndEnter("plain.example");
  std::string const log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(AlertTexts(), (std::vector<std::vector<std::string>>{{kNotSaved, GetParam().reason}}));
  EXPECT_NE(log.find("Printer address list " + home_.AddressList() + ": the address could not be saved (error "),
            std::string::npos)
      << log;
  // The address the user typed is used all the same.
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(StatusText(), "Ready to print");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, AddressSaveFailureTest,
    ::testing::Values(
        SaveFailure{"NoPreferencesFolder",
                    [](std::string const& listPath) { rmdir(listPath.substr(0, listPath.rfind('/')).c_str()); },
                    "Your Library folder has no Preferences folder."},
        SaveFailure{"AFolderInTheListsPlace", [](std::string const& listPath) { mkdir(listPath.c_str(), 0700); },
                    "The address list could not be read or written (error -10)."},
        SaveFailure{"ALinkInTheLockFilesPlace",
                    [](std::string const& listPath) { symlink("elsewhere", (listPath + ".lock").c_str()); },
                    "The address list's lock file, NUV.KorvellPrinter.plist.lock in your Preferences folder, cannot "
                    "be used; removing it mends this."}),
    [](::testing::TestParamInfo<SaveFailure> const& info) { return std::string(info.param.name); });

TEST_F(PaneAddressTest, AListAnotherDialogHoldsIsToldBusyAndTheAddressIsSavedAsTheDialogCloses) {
  home_.StoreAddress("Other Printer", "other.example", false);
  HeldLockFile other(home_.AddressList() + ".lock");
  ASSERT_TRUE(other.Held());
  auto const start = std::chrono::steady_clock::now();
  ShowAndEnter("plain.example");
  double const waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(waited, NUVKorvellPrinterPList::kLockWaitSeconds + 10);
  EXPECT_EQ(AlertTexts(), (std::vector<std::vector<std::string>>{
                              {"The printer address list is in use by another print dialog.",
                               "Your change is kept, and is saved with your next change or when this print dialog "
                               "closes."}}));
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(StatusText(), "Ready to print");
  // Shown again, the pane reads the list anew and still has the address.
  panel_->Hide();
  panel_->Show();
  EXPECT_STREQ(panel_->AddressPanel()->getIPAddress(), "plain.example");
  ASSERT_TRUE(WaitForRefresh(*window_));

  other.Release();
  panel_.reset();
  data_.reset();
  NUVKorvellPrinterPList stored;
  EXPECT_EQ(Text(stored.Find(CFSTR("Test Printer"))), "plain.example");
  EXPECT_EQ(Text(stored.Find(CFSTR("Other Printer"))), "other.example");
}

constexpr char kEnterAddress[] = "answer 'ok  ' paed 0 plain.example\nclick conf 10\nsettle 5\n";

TEST_F(PrinterInfoDialogRunTest, AFreshHomeKeepsTheEnteredAddress) {
  rmdir(home_.Preferences().c_str());
  rmdir(home_.Preferences().substr(0, home_.Preferences().rfind('/')).c_str());
  std::string out;
  ASSERT_EQ(Run(kEnterAddress, &out), pdehost::kRunOK) << out;
  EXPECT_EQ(out.find(kNotSaved), std::string::npos) << out;
  NUVKorvellPrinterPList stored;
  EXPECT_EQ(Text(stored.Find(CFSTR("NUV Printer"))), "plain.example");
}

TEST_F(PrinterInfoDialogRunTest, APrinterNameTheListCannotKeepIsToldWhyAndShownEscaped) {
  options_.printerName = "Office\x01Printer";
  std::string out;
  ASSERT_EQ(Run(kEnterAddress, &out), pdehost::kRunOK) << out;
  EXPECT_NE(out.find("\"Printer name:\" \"Office\\x01Printer\""), std::string::npos) << out;
  EXPECT_NE(out.find(std::string("\"") + kNotSaved +
                     "\" \"The printer's name or address holds a control character, which the address list cannot "
                     "keep.\""),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find('\x01'), std::string::npos) << out;
  // The address is used all the same.
  EXPECT_NE(out.find("\"Ready to print\""), std::string::npos) << out;
}

TEST_F(PrinterInfoDialogRunTest, AFailedSaveIsInTheDialogsReportAndTheLog) {
  // Something that is no folder where the Preferences folder belongs: the host cannot make it.
  rmdir(home_.Preferences().c_str());
  WriteBytes(home_.Preferences(), "not a folder");
  std::string out;
  testing::internal::CaptureStderr();
  int const status = Run(kEnterAddress, &out);
  std::string const log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(status, pdehost::kRunOK) << out;
  EXPECT_NE(out.find("cannot make the folder " + home_.Preferences() + ": something else has its name"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(std::string("Dialogs:\n")), std::string::npos) << out;
  EXPECT_NE(out.find(std::string("\"") + kNotSaved + "\" \"Your Library folder has no Preferences folder.\""),
            std::string::npos)
      << out;
  EXPECT_NE(log.find("the address could not be saved (error -12)"), std::string::npos) << log;
  EXPECT_EQ(FileBytes(home_.Preferences()), "not a folder");
}

}  // namespace
