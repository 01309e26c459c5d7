// Alerts and the two-way address dialog, driven by the scripted user.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include <cstring>
#include <string>

#include "TestSupport.h"
#include "UI_NUVAlert.h"
#include "UI_TwoWayCommDialog.h"

namespace {

// Runs alerts and the address dialog against queued answers, then checks the returned button or
// address, the window built, and the record of dialogs shown. Each answer is used up by the next
// dialog that waits for one, so the queue must list them in the order the dialogs appear,
// including alerts raised on top of the address dialog. Toolbox and dialog history are reset
// before each fixture test, so answers and records don't carry over. Address validation needs none
// of this and is a plain test.
struct DialogFixture : ::testing::Test {
  void SetUp() override {
    HIResetToolbox();
    ScriptedUser::ClearDialogHistory();
    ToolkitBundle();
  }
  void TearDown() override { HIResetToolbox(); }

  static WindowRef MakeWindow(WindowClass windowClass) {
    Rect bounds{0, 0, 300, 500};
    WindowRef window = nullptr;
    CreateNewWindow(windowClass, kWindowNoAttributes, &bounds, &window);
    return window;
  }
  static WindowClass ClassOf(WindowRef window) {
    WindowClass windowClass = 0;
    GetWindowClass(window, &windowClass);
    return windowClass;
  }
  static ControlRef Control(WindowRef window, OSType signature, SInt32 id) {
    ControlID controlID{signature, id};
    ControlRef control = nullptr;
    GetControlByID(window, &controlID, &control);
    return control;
  }
};

}  // namespace

TEST_F(DialogFixture, AlertIsASheetOnlyOnAWindowThatIsNotOne) {
  WindowRef document = MakeWindow(kDocumentWindowClass);
  WindowRef sheet = MakeWindow(kSheetWindowClass);
  struct Case {
    WindowRef parent;
    bool twoLines;
    WindowClass expected;
  };
  // A window that is already a sheet gets no sheet of its own; as with no parent at all, the alert
  // becomes a movable modal window.
  Case const cases[] = {{nullptr, false, kMovableModalWindowClass},
                        {document, true, kSheetWindowClass},
                        {sheet, false, kMovableModalWindowClass}};
  for (Case const& c : cases) {
    // release() hands the strings' references to the alert, which lets go of them itself;
    // releasing them here as well would be once too often.
    UI_NUVAlert alert(Str("Line one").release(), c.twoLines ? Str("Line two").release() : nullptr, 0, c.parent);
    ASSERT_TRUE(alert.isInitialized());
    EXPECT_EQ(ClassOf(alert.window()), c.expected);
    EXPECT_EQ(Control(alert.window(), 'alrt', 2) != nullptr, c.twoLines);
  }
}

TEST_F(DialogFixture, AlertFlags) {
  UI_NUVAlert okOnly("Only OK", nullptr, kAlertHideCancel, nullptr);
  ASSERT_TRUE(okOnly.isInitialized());
  EXPECT_FALSE(IsControlVisible(Control(okOnly.window(), 'canc', 0)));
  EXPECT_TRUE(IsControlVisible(Control(okOnly.window(), 'ok  ', 0)));

  // With these flags Cancel stays visible and the second line, but not the first, is set at size
  // 11.
  UI_NUVAlert both("First", "Second", 0x202, nullptr);
  ASSERT_TRUE(both.isInitialized());
  EXPECT_TRUE(IsControlVisible(Control(both.window(), 'canc', 0)));
  ControlFontStyleRec second{}, first{};
  GetControlData(Control(both.window(), 'alrt', 2), 0, kControlFontStyleTag, sizeof(second), &second, nullptr);
  GetControlData(Control(both.window(), 'alrt', 1), 0, kControlFontStyleTag, sizeof(first), &first, nullptr);
  EXPECT_EQ(second.size, 11);
  EXPECT_NE(first.size, 11);
}

TEST_F(DialogFixture, TellUserReturnsTheButtonPressed) {
  ScriptedUser::QueueDialogCommand('ok  ');
  EXPECT_EQ(UI_NUVAlert::TellUser("Hello", 1, nullptr), static_cast<UInt32>('ok  '));
  ScriptedUser::QueueDialogCommand('not!');
  EXPECT_EQ(UI_NUVAlert::TellUser("Hello", "World", 0x202, nullptr), static_cast<UInt32>('not!'));
  auto history = ScriptedUser::DialogHistory();
  ASSERT_EQ(history.size(), 2u);
  // Giving a second line selects the two-line layout, which the history records by its nib name.
  EXPECT_EQ(history[1].nibName, "Two Line");
}

TEST_F(DialogFixture, AlertWithoutFirstLineIsNotBuiltAndReleasesWhatItWasGiven) {
  CFStringRef second = Str("only the second").release();
  // The second reference keeps the string alive for inspection: the count goes from 2 to 1 if the
  // alert releases exactly the one it was given, even though it was never built.
  CFRetain(second);
  {
    UI_NUVAlert alert(nullptr, second, 0, nullptr);
    EXPECT_FALSE(alert.isInitialized());
  }
  EXPECT_EQ(CFGetRetainCount(second), 1);
  CFRelease(second);
  // Without a first line no dialog runs and no answer is needed. The result is 'canc', not the
  // 'not!' that a pressed Cancel button returns.
  EXPECT_EQ(UI_NUVAlert::TellUser(static_cast<char const*>(nullptr), 0, nullptr), static_cast<UInt32>('canc'));
}

TEST(AddressValidation, AcceptedCharacters) {
  struct Case {
    char const* address;
    bool accepted;
  };
  // The empty text passes here because whether an address may be empty is decided by the dialog,
  // not by the character check. A trailing space is rejected, so nothing is trimmed first.
  Case const cases[] = {{"", true},
                        {"192.168.1.20", true},
                        {"print-server.example.com", true},
                        {"server.local ", false},
                        {"print_server", false},
                        {"caf\xC3\xA9", false},
                        {"a/b", false}};
  for (Case const& c : cases) EXPECT_EQ(UI_TwoWayCommDialog::validateAddress(c.address), c.accepted) << c.address;
}

TEST_F(DialogFixture, TwoWayDialogReturnsAnAcceptedAddress) {
  ScriptedUser::QueueDialogEntry({'paed', 0}, "print-server.example.com", 'ok  ');
  char address[256] = "stale";
  EXPECT_TRUE(UI_TwoWayCommDialog::ShowTwoWayCommDialog("", CFSTR("Office"), address, sizeof(address), nullptr, false));
  EXPECT_STREQ(address, "print-server.example.com");
  // Without a buffer there is nowhere to put an address, so the call fails; no answer is queued
  // for it.
  EXPECT_FALSE(UI_TwoWayCommDialog::ShowTwoWayCommDialog("", CFSTR("Office"), nullptr, 0, nullptr, false));
}

TEST_F(DialogFixture, InvalidAddressAlertThenCancelCancelsTheDialog) {
  ScriptedUser::QueueDialogEntry({'paed', 0}, "print_server", 'ok  ');
  ScriptedUser::QueueDialogCommand('not!');  // in the "invalid address" alert
  char address[256] = "";
  // Cancelling the alert also ends the address dialog behind it, so the two answers are enough and
  // no third is queued.
  EXPECT_FALSE(
      UI_TwoWayCommDialog::ShowTwoWayCommDialog("", CFSTR("Office"), address, sizeof(address), nullptr, false));
  auto history = ScriptedUser::DialogHistory();
  ASSERT_GE(history.size(), 2u);
  bool sawInvalid = false;
  for (auto const& record : history) {
    for (auto const& text : record.texts) {
      if (text.find("only letters, digits") != std::string::npos) sawInvalid = true;
    }
  }
  EXPECT_TRUE(sawInvalid);
}

TEST_F(DialogFixture, InvalidAddressAlertThenOKReturnsToTheField) {
  ScriptedUser::QueueDialogEntry({'paed', 0}, "bad name", 'ok  ');
  ScriptedUser::QueueDialogCommand('ok  ');  // the alert: back to the field
  ScriptedUser::QueueDialogCommand('not!');  // the dialog, still open, is then cancelled
  char address[256] = "";
  EXPECT_FALSE(
      UI_TwoWayCommDialog::ShowTwoWayCommDialog("", CFSTR("Office"), address, sizeof(address), nullptr, false));
  // All three answers being used up proves that the dialog was still open after the alert's OK and
  // took the last one itself.
  EXPECT_EQ(ScriptedUser::PendingDialogAnswers(), 0u);
  EXPECT_STREQ(address, "");
}

TEST_F(DialogFixture, EmptyAddressRules) {
  ScriptedUser::QueueDialogCommand('ok  ');
  char address[256] = "x";
  // The last argument allows an empty address: OK is then accepted and the old "x" in the buffer
  // is replaced by an empty string.
  EXPECT_TRUE(UI_TwoWayCommDialog::ShowTwoWayCommDialog("", CFSTR("Office"), address, sizeof(address), nullptr, true));
  EXPECT_STREQ(address, "");

  UInt32 beeps = SysBeepCount();
  ScriptedUser::QueueDialogCommand('ok  ');
  ScriptedUser::QueueDialogCommand('not!');  // "no address" alert
  EXPECT_FALSE(
      UI_TwoWayCommDialog::ShowTwoWayCommDialog("", CFSTR("Office"), address, sizeof(address), nullptr, false));
  // The same OK with empty addresses refused beeps once and raises an alert, whose Cancel makes
  // the call return false.
  EXPECT_EQ(SysBeepCount(), beeps + 1);
}

TEST_F(DialogFixture, FieldTextIsCutOrRejectedButNeverTakenForEmpty) {
  // Empty addresses are allowed here, so a text misread as empty would be accepted silently.
  struct Case {
    std::string typed;
    bool accepted;
    std::string address;
  };
  // The 256-byte buffer holds 255 characters and the terminating null, so 1100 typed characters
  // come back as the first 255. The second text ends in a character outside ASCII and must be
  // refused as invalid, not read as empty.
  Case const cases[] = {{std::string(1100, 'a'), true, std::string(255, 'a')}, {"10.0.0.1\xE4\xB8\xAD", false, ""}};
  for (Case const& c : cases) {
    ScriptedUser::QueueDialogEntry({'paed', 0}, c.typed, 'ok  ');
    if (!c.accepted) ScriptedUser::QueueDialogCommand('not!');  // the "invalid address" alert
    char address[256] = "";
    EXPECT_EQ(UI_TwoWayCommDialog::ShowTwoWayCommDialog("", CFSTR("Office"), address, sizeof(address), nullptr, true),
              c.accepted);
    EXPECT_EQ(std::string(address), c.address);
    // An answer left over would mean that the expected alert never appeared.
    EXPECT_EQ(ScriptedUser::PendingDialogAnswers(), 0u);
  }
}
