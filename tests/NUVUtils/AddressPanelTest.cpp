// The two-way address panel: switch scenarios, posted commands and the resulting state.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include <vector>

#include "TestSupport.h"
#include "UI_IPAddressPanel.h"

namespace {

// Drives the panel as a user would, by clicking its controls and answering its dialog with
// scripted input, then compares the posted commands and the panel's state with what is expected.
// The window's handler passes control events on to the panel and collects the two command IDs
// under test. Make builds the panel and Drain dispatches the event queue and returns what was
// collected. Most tests drain once after Make, so that only commands caused by the action under
// test count. An answer to a dialog is queued before the action that opens it.
struct PanelFixture : ::testing::Test {
  WindowRef window = nullptr;
  std::vector<UInt32> commands;
  UI_IPAddressPanel* panel = nullptr;
  EventHandlerRef handler = nullptr;

  void SetUp() override {
    HIResetToolbox();
    ScriptedUser::ClearDialogHistory();
    ToolkitBundle();
    Rect bounds{0, 0, 300, 600};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &bounds, &window), noErr);
    ShowWindow(window);
    ControlRef root = nullptr;
    CreateRootControl(window, &root);
    // As the panes do: commands, and the panel's clicks and hits.
    static EventTypeSpec const types[] = {{kEventClassCommand, kEventCommandProcess},
                                          {kEventClassControl, kEventControlClick},
                                          {kEventClassControl, kEventControlHit}};
    // The fixture itself is the user data, so the static Handle can reach the current panel and
    // the command list.
    InstallWindowEventHandler(window, NewEventHandlerUPP(&PanelFixture::Handle), 3, types, this, &handler);
  }
  void TearDown() override {
    delete panel;
    // The handler goes before the window, because panel still holds the deleted address and a late
    // control event would be passed to it.
    RemoveEventHandler(handler);
    DisposeWindow(window);
    HIResetToolbox();
  }

  // Control events get the panel's own answer, or eventNotHandledErr while there is no panel. Of
  // the commands, only the two listed are recorded and consumed; others are left to the next
  // handler.
  static OSStatus Handle(EventHandlerCallRef callRef, EventRef event, void* data) {
    auto* self = static_cast<PanelFixture*>(data);
    if (GetEventClass(event) == kEventClassControl) {
      return self->panel != nullptr ? self->panel->HandleIPAddressPanelEvent(callRef, event) : eventNotHandledErr;
    }
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    if (command.commandID == kIPAddressConfirmedCommand || command.commandID == kBidiModeChangedCommand) {
      self->commands.push_back(command.commandID);
      return noErr;
    }
    return eventNotHandledErr;
  }

  // Rect runs top, left, bottom, right, so the default bounds are 400 wide and 80 high. A second
  // call in one test needs the earlier panel deleted first, since the pointer is overwritten here.
  void Make(char const* address, bool bidi, bool useCheckBox = true, Rect bounds = {10, 10, 90, 410}) {
    panel = new UI_IPAddressPanel(window, nullptr, bounds, address, CFSTR("Office"), bidi, true, useCheckBox);
  }
  ControlRef CheckBox() { return ByID({'bidi', 10}); }
  ControlRef ConfigureButton() { return ByID({'conf', 10}); }
  ControlRef ByID(ControlID id) {
    ControlRef control = nullptr;
    GetControlByID(window, &id, &control);
    return control;
  }
  std::vector<UInt32> Drain() {
    HIDrainMainEventQueue();
    std::vector<UInt32> seen;
    // Swapping empties the collected list, so each call returns only what arrived since the call
    // before.
    seen.swap(commands);
    return seen;
  }
};

}  // namespace

TEST_F(PanelFixture, TooNarrowAfterTheInsetBuildsNothing) {
  // These bounds are 253 wide. The panel must then report itself invalid and create no check box,
  // yet still have a control of its own.
  Make("10.0.0.1", true, true, Rect{0, 0, 60, 253});
  EXPECT_FALSE(panel->isValid());
  EXPECT_NE(panel->getControlRef(), nullptr);
  EXPECT_EQ(CheckBox(), nullptr);
}

TEST_F(PanelFixture, SwitchingOnWithoutAddressAndCancelling) {
  Make(nullptr, false);
  ASSERT_TRUE(panel->isValid());
  Drain();
  // The scripted answer cancels the address dialog, which the click opens because there is no
  // address to switch on with.
  ScriptedUser::QueueDialogCommand('not!');
  ASSERT_EQ(ScriptedUser::Click(CheckBox()), noErr);
  EXPECT_EQ(Drain(), std::vector<UInt32>{kBidiModeChangedCommand});
  EXPECT_FALSE(panel->isBidiMode());
  // The click ticked the box, so 0 here means that cancelling took the tick back. The mode command
  // is posted all the same.
  EXPECT_EQ(GetControl32BitValue(CheckBox()), 0);
  EXPECT_EQ(panel->getIPAddress(), nullptr);
}

TEST_F(PanelFixture, SwitchingOnWithoutAddressAndConfirming) {
  Make(nullptr, false);
  Drain();
  ScriptedUser::QueueDialogEntry({'paed', 0}, "10.1.2.3", 'ok  ');
  ASSERT_EQ(ScriptedUser::Click(CheckBox()), noErr);
  // Confirming an address announces itself with the address command alone; no separate mode
  // command follows, although the mode is now on.
  EXPECT_EQ(Drain(), std::vector<UInt32>{kIPAddressConfirmedCommand});
  EXPECT_TRUE(panel->isBidiMode());
  EXPECT_STREQ(panel->getIPAddress(), "10.1.2.3");
  EXPECT_EQ(panel->ChangedState(), kIPAddressChanged | kBidiSwitchedOn);
  char buffer[64] = "";
  // The query copies the new address out and clears both change bits, which is why the state reads
  // 0 afterwards.
  EXPECT_TRUE(panel->IPAddressHasChanged(buffer, sizeof(buffer)));
  EXPECT_STREQ(buffer, "10.1.2.3");
  EXPECT_EQ(panel->ChangedState(), 0u);
}

TEST_F(PanelFixture, SwitchingOffPostsAndDisables) {
  Make("10.0.0.1", true);
  ASSERT_TRUE(panel->isBidiMode());
  // Drops change bits left from construction, so the 0 checked at the end can only come from the
  // click.
  panel->ResetState();
  Drain();
  ASSERT_EQ(ScriptedUser::Click(CheckBox()), noErr);
  EXPECT_EQ(Drain(), std::vector<UInt32>{kBidiModeChangedCommand});
  EXPECT_FALSE(panel->isBidiMode());
  // Switching off is announced by the command only; it leaves no change bit behind.
  EXPECT_EQ(panel->ChangedState(), 0u);
}

TEST_F(PanelFixture, ModeOnlyChangeIsDroppedByTheAddressQuery) {
  Make("10.0.0.1", false);
  panel->ResetState();
  EXPECT_TRUE(panel->setCheckBoxState(true));
  EXPECT_EQ(panel->ChangedState(), static_cast<UInt32>(kBidiSwitchedOn));
  // The address is unchanged, so the answer is false and no buffer is needed, but the call still
  // clears the mode bit. Code that cares about the mode has to read ChangedState first.
  EXPECT_FALSE(panel->IPAddressHasChanged(nullptr, 0));
  EXPECT_EQ(panel->ChangedState(), 0u);
}

TEST_F(PanelFixture, WithoutCheckBoxModeFollowsTheAddress) {
  Make("10.0.0.1", false, false);
  // The constructor was given false for the mode, but with no check box the presence of an address
  // decides. Further down, true with a null address gives a mode that is off.
  EXPECT_TRUE(panel->isBidiMode());
  // The argument points into the panel's own storage, so the setter must not free or overwrite the
  // old address before it has taken the new one.
  panel->setIPAddress(panel->getIPAddress());  // its own address handed back
  EXPECT_STREQ(panel->getIPAddress(), "10.0.0.1");
  EXPECT_FALSE(panel->setCheckBoxState(false));
  delete panel;
  // Cleared so that neither the handler nor TearDown can use the deleted panel before Make stores
  // the next one.
  panel = nullptr;
  Make(nullptr, true, false);
  EXPECT_FALSE(panel->isBidiMode());
}

TEST_F(PanelFixture, ClickReleasedOutsideChangesNothing) {
  Make("10.0.0.1", false);
  Drain();
  // The last argument releases the mouse outside the control. The click itself still succeeds, so
  // noErr is expected even though nothing changes.
  ASSERT_EQ(ScriptedUser::Click(CheckBox(), 0, 0, false), noErr);
  EXPECT_TRUE(Drain().empty());
  EXPECT_FALSE(panel->isBidiMode());
  EXPECT_EQ(GetControl32BitValue(CheckBox()), 0);
}

TEST_F(PanelFixture, ConfigureHitWaitingInTheQueueDoesNotNestTheDialog) {
  Make(nullptr, false);
  Drain();
  // A second hit on Configure waits in the queue and is dispatched inside the dialog's own loop.
  ControlID id{'conf', 10};
  ControlRef button = nullptr;
  ASSERT_EQ(GetControlByID(window, &id, &button), noErr);
  EventRef hit = nullptr;
  ASSERT_EQ(CreateEvent(nullptr, kEventClassControl, kEventControlHit, GetCurrentEventTime(), 0, &hit), noErr);
  SetEventParameter(hit, kEventParamDirectObject, typeControlRef, sizeof(button), &button);
  EventTargetRef target = GetWindowEventTarget(window);
  // The post target sends the queued event to the window, where the fixture's handler passes it to
  // the panel like a real hit.
  SetEventParameter(hit, kEventParamPostTarget, typeEventTargetRef, sizeof(target), &target);
  PostEventToQueue(GetMainEventQueue(), hit, kEventPriorityStandard);
  // The queue keeps its own reference to the event, so the one from CreateEvent can be given up
  // here.
  ReleaseEvent(hit);

  ScriptedUser::QueueDialogEntry({'paed', 0}, "10.0.0.9", 'ok  ');
  // Opened directly, not by a click, so that the waiting hit is dispatched while the dialog is
  // already running. Only one answer is queued, and a history of one dialog shows that the hit
  // opened no second one.
  EXPECT_EQ(panel->ShowTwoWayCommuncationsDialog(), static_cast<UInt32>('ok  '));
  EXPECT_STREQ(panel->getIPAddress(), "10.0.0.9");
  EXPECT_EQ(Drain(), std::vector<UInt32>{kIPAddressConfirmedCommand});
  EXPECT_EQ(ScriptedUser::DialogHistory().size(), 1u);
}

// The highlight of a control a quarter and three quarters into a one-second press.
struct HighlightProbe {
  ControlRef control = nullptr;
  std::vector<ControlPartCode> seen;
  static void Sample(EventLoopTimerRef, void* data) {
    auto* probe = static_cast<HighlightProbe*>(data);
    probe->seen.push_back(GetControlHilite(probe->control));
  }
  // Clicks the control, held for a second, released inside or dragged off halfway and released outside.
  std::vector<ControlPartCode> Press(ControlRef pressed, bool releaseInside) {
    control = pressed;
    seen.clear();
    EventLoopTimerRef timer = nullptr;
    // Fires at 0.25 and then every 0.5 seconds: at 0.25 and 0.75 within the press, with the next
    // due at 1.25, after the release. Each press therefore yields two samples.
    InstallEventLoopTimer(GetMainEventLoop(), 0.25, 0.5, Sample, this, &timer);
    EXPECT_EQ(ScriptedUser::Click(pressed, 0, 1.0, releaseInside), noErr);
    // The timer holds a pointer to this probe, so it must be gone before the probe is.
    RemoveEventLoopTimer(timer);
    return seen;
  }
};

TEST_F(PanelFixture, TheClickIsTrackedWithTheHighlightFollowingTheMouse) {
  Make("10.0.0.1", false);
  panel->ResetState();
  Drain();
  HIUseManualClock(100);
  HighlightProbe probe;
  using Parts = std::vector<ControlPartCode>;

  // Dragged off: highlighted while over the check box, not after; nothing happens on release.
  EXPECT_EQ(probe.Press(CheckBox(), false), (Parts{kControlCheckBoxPart, kControlNoPart}));
  EXPECT_EQ(GetControlHilite(CheckBox()), kControlNoPart);
  EXPECT_EQ(GetControl32BitValue(CheckBox()), 0);
  EXPECT_FALSE(panel->isBidiMode());
  EXPECT_TRUE(Drain().empty());

  // Released over it: a hit, the box ticked once, the mode on.
  EXPECT_EQ(probe.Press(CheckBox(), true), (Parts{kControlCheckBoxPart, kControlCheckBoxPart}));
  EXPECT_EQ(GetControlHilite(CheckBox()), kControlNoPart);
  EXPECT_EQ(GetControl32BitValue(CheckBox()), 1);
  EXPECT_TRUE(panel->isBidiMode());
  // An address is already set, so ticking the box needs no dialog and posts just the mode command.
  EXPECT_EQ(Drain(), std::vector<UInt32>{kBidiModeChangedCommand});

  // Configure dragged off opens no dialog; released over it, the dialog.
  EXPECT_EQ(probe.Press(ConfigureButton(), false), (Parts{kControlButtonPart, kControlNoPart}));
  EXPECT_TRUE(ScriptedUser::DialogHistory().empty());
  ScriptedUser::QueueDialogCommand('not!');
  EXPECT_EQ(probe.Press(ConfigureButton(), true), (Parts{kControlButtonPart, kControlButtonPart}));
  EXPECT_EQ(ScriptedUser::DialogHistory().size(), 1u);
  EXPECT_EQ(GetControlHilite(ConfigureButton()), kControlNoPart);
}
