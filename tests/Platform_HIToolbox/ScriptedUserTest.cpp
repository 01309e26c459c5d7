// The scripted user: a click gives the events of a real click in the same order; popups, held arrows with
// repeat and timers, typing through key filters, paste, and answers to nested modal dialogs.
#include "HIToolboxTestSupport.h"

#include <algorithm>

namespace {

// Drives controls through ScriptedUser and checks both the state they end in and the events seen
// on the way. The fixture sets a manual clock, a window and an embedding pane, and puts a ClickLog
// on the window that records clicks, tracks, hits and commands and normally lets them pass. Holds
// and repeats advance the manual clock instead of waiting. Dialog tests queue their answers before
// they run a modal loop, because the loop takes them while it runs. Callbacks without a data
// pointer record into globals or statics, which a test has to reset before use.
const EventTypeSpec kClickEvents[] = {{kEventClassControl, kEventControlClick},
                                      {kEventClassControl, kEventControlTrack},
                                      {kEventClassControl, kEventControlHit},
                                      {kEventClassCommand, kEventCommandProcess}};

// Logs every click, track, hit and command that reaches the window, with what it carried.
struct ClickLog {
  // Control events fill control, part and value, commands fill only `command`; the fields that do
  // not apply stay zero or null.
  struct Seen {
    std::string what;
    ControlRef control;
    ControlPartCode part;
    HICommandExtended command;
    SInt32 valueAtTheTime;
  };
  std::vector<Seen> seen;
  // The answer to clicks only. With noErr the click counts as taken, and the tracking, hit and
  // command that would follow do not come.
  OSStatus clickResult = eventNotHandledErr;

  std::vector<std::string> What() const {
    std::vector<std::string> names;
    for (const Seen& s : seen) names.push_back(s.what);
    return names;
  }

  static OSStatus Handle(EventHandlerCallRef, EventRef event, void* data) {
    auto* self = static_cast<ClickLog*>(data);
    Seen s{"", nullptr, 0, {}, 0};
    // Commands are handled apart because their direct object is a command record, not a control,
    // so reading a control from it would not work.
    if (GetEventClass(event) == kEventClassCommand) {
      GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(s.command), nullptr, &s.command);
      s.what = "command " + FourCC(s.command.commandID);
      self->seen.push_back(s);
      return eventNotHandledErr;
    }
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(s.control), nullptr, &s.control);
    GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof(s.part), nullptr, &s.part);
    // Read while the event is being handled: a check box still has its old value at the track and
    // its new one at the hit.
    s.valueAtTheTime = GetControl32BitValue(s.control);
    const UInt32 kind = GetEventKind(event);
    // The handler is installed for three control kinds only, so whatever is neither click nor
    // track is a hit. A kind added to kClickEvents needs its own name here.
    s.what = kind == kEventControlClick ? "click" : kind == kEventControlTrack ? "track" : "hit";
    self->seen.push_back(s);
    return kind == kEventControlClick ? self->clickResult : eventNotHandledErr;
  }
};

class ScriptedUserTest : public HIToolboxTest {
 protected:
  void SetUp() override {
    HIToolboxTest::SetUp();
    // Comes after the base SetUp, whose reset covers the clock as well.
    HIUseManualClock(1000.0);
    window = MakeWindow();
    const Rect paneBounds = {0, 0, 300, 400};
    CreateUserPaneControl(window, &paneBounds, kControlSupportsEmbedding, &pane);
    // The 4 is the number of entries in kClickEvents and has to change with it.
    InstallWindowEventHandler(window, ClickLog::Handle, 4, kClickEvents, &log, nullptr);
  }

  template <class Create>
  ControlRef Add(Create create) {
    // `create` only has to fill in the control. Embedding it in the pane means that hiding or
    // disabling the pane puts the control out of reach too.
    ControlRef control = nullptr;
    EXPECT_EQ(noErr, create(&control));
    EmbedControl(control, pane);
    return control;
  }

  WindowRef window = nullptr;
  ControlRef pane = nullptr;
  ClickLog log;
  const Rect r = {10, 10, 30, 110};
};

TEST_F(ScriptedUserTest, AClickGivesClickTrackHitAndCommandInOrder) {
  // Starts at 0 and toggles by itself when clicked, which is where the change from 0 to 1 below
  // comes from.
  ControlRef check = Add([&](ControlRef* c) { return CreateCheckBoxControl(window, &r, nullptr, 0, true, c); });
  SetControlCommandID(check, 'chk3');

  ASSERT_EQ(noErr, ScriptedUser::Click(check));
  EXPECT_EQ((std::vector<std::string>{"click", "track", "hit", "command chk3"}), log.What());
  EXPECT_EQ(check, log.seen[0].control);
  EXPECT_EQ(kControlCheckBoxPart, log.seen[2].part);
  EXPECT_EQ(0, log.seen[1].valueAtTheTime);  // the value changes after tracking, before the hit
  EXPECT_EQ(1, log.seen[2].valueAtTheTime);
  // The attributes tell which member of `source` is filled; a command sent by a control carries
  // the control there, not a menu.
  EXPECT_EQ(static_cast<UInt32>(kHICommandFromControl), log.seen[3].command.attributes);
  EXPECT_EQ(check, log.seen[3].command.source.control);

  log.seen.clear();
  ASSERT_EQ(noErr, ScriptedUser::Click(check, 0, 0, false));  // released outside: no hit, no change
  EXPECT_EQ((std::vector<std::string>{"click", "track"}), log.What());
  // Still 1 from the first click; a second toggle would have made it 0.
  EXPECT_EQ(1, GetControlValue(check));

  log.seen.clear();
  log.clickResult = noErr;  // a handler that takes the click swallows the rest
  ScriptedUser::Click(check);
  EXPECT_EQ(std::vector<std::string>{"click"}, log.What());
  EXPECT_EQ(1, GetControlValue(check));

  log.seen.clear();
  // The pane is disabled, not the check box, so this shows that the state of a parent counts as
  // well.
  DisableControl(pane);
  EXPECT_EQ(errControlHiddenOrDisabled, ScriptedUser::Click(check));
  EnableControl(pane);
  HideControl(pane);
  EXPECT_EQ(errControlHiddenOrDisabled, ScriptedUser::Click(check));
  EXPECT_TRUE(log.seen.empty());
}

TEST_F(ScriptedUserTest, RadioButtonsInAGroupSendTheGroupsCommand) {
  ControlRef group = Add([&](ControlRef* c) { return CreateRadioGroupControl(window, &r, c); });
  SetControlCommandID(group, 'ovrp');
  ControlRef a = nullptr, b = nullptr;
  // The first button starts chosen, so the click on the second has to turn this one off and move
  // the group's value from 1 to 2.
  CreateRadioButtonControl(window, &r, nullptr, 1, true, &a);
  CreateRadioButtonControl(window, &r, nullptr, 0, true, &b);
  EmbedControl(a, group);
  EmbedControl(b, group);
  ScriptedUser::Click(b);
  EXPECT_EQ(2, GetControlValue(group));
  EXPECT_EQ(0, GetControlValue(a));
  // The buttons have no command of their own; the one that arrives is the group's.
  EXPECT_EQ((std::vector<std::string>{"click", "track", "hit", "command ovrp"}), log.What());
}

TEST_F(ScriptedUserTest, ARadioButtonIsChosenByPositionOrTitleAsItsClick) {
  ControlRef group = Add([&](ControlRef* c) { return CreateRadioGroupControl(window, &r, c); });
  SetControlCommandID(group, 'fini');
  for (const char* name : {"Matte", "Satin", "Glossy"}) {
    ControlRef button = nullptr;
    CFStringRef text = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    CreateRadioButtonControl(window, &r, text, 0, true, &button);
    CFRelease(text);
    // The order of embedding gives the positions: Matte 1, Satin 2, Glossy 3.
    EmbedControl(button, group);
  }
  SetControl32BitValue(group, 1);

  ASSERT_EQ(noErr, ScriptedUser::ChooseRadioButton(group, 3));
  EXPECT_EQ(3, GetControlValue(group));
  EXPECT_EQ((std::vector<std::string>{"click", "track", "hit", "command fini"}), log.What());
  ASSERT_EQ(noErr, ScriptedUser::ChooseTitled(group, "Satin"));
  EXPECT_EQ(2, GetControlValue(group));
  EXPECT_EQ(1, ScriptedUser::PositionOfTitle(group, "Matte"));
  EXPECT_EQ(0, ScriptedUser::PositionOfTitle(group, "matte"));  // the title as it stands

  // What cannot be chosen changes nothing.
  log.seen.clear();
  // Positions run from 1 to 3 here, so 4 and 0 lie just outside at either end.
  EXPECT_EQ(errUnknownControl, ScriptedUser::ChooseRadioButton(group, 4));
  EXPECT_EQ(errUnknownControl, ScriptedUser::ChooseRadioButton(group, 0));
  EXPECT_EQ(errUnknownControl, ScriptedUser::ChooseTitled(group, "Shiny"));
  ControlRef third = nullptr;
  GetIndexedSubControl(group, 3, &third);
  // A hidden button keeps its position, so asking for 3 gives the hidden error and not the one for
  // an unknown control.
  HideControl(third);
  EXPECT_EQ(errControlHiddenOrDisabled, ScriptedUser::ChooseRadioButton(group, 3));
  // The pane is no radio group, so the call itself is refused, whatever the position or title.
  EXPECT_EQ(paramErr, ScriptedUser::ChooseRadioButton(pane, 1));
  EXPECT_EQ(paramErr, ScriptedUser::ChooseTitled(pane, "Matte"));
  EXPECT_EQ(2, GetControlValue(group));
  EXPECT_TRUE(log.seen.empty());
}

TEST_F(ScriptedUserTest, ChoosingAPopupItemSetsItAndSendsAMenuCommand) {
  ControlRef popup =
      Add([&](ControlRef* c) { return CreatePopupButtonControl(window, &r, nullptr, 0, false, -1, 0, 0, c); });
  SetControlCommandID(popup, 'Brit');
  MenuRef menu = GetControlPopupMenuHandle(popup);
  for (const char* name : {"Light", "Normal", "Dark"}) {
    CFStringRef text = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    AppendMenuItemTextWithCFString(menu, text, 0, 0, nullptr);
    CFRelease(text);
  }
  // The range is set by hand to match the three items appended above, so that 3 is a valid value.
  SetControl32BitMaximum(popup, 3);
  SetControl32BitValue(popup, 1);
  DisableMenuItem(menu, 2);

  ScriptedUser::ChoosePopupItem(popup, 2);  // disabled: the menu closes without a choice
  EXPECT_EQ(1, GetControlValue(popup));
  EXPECT_EQ((std::vector<std::string>{"click", "track"}), log.What());

  log.seen.clear();
  ASSERT_EQ(noErr, ScriptedUser::ChoosePopupItem(popup, 3));
  EXPECT_EQ(3, GetControlValue(popup));
  ASSERT_EQ((std::vector<std::string>{"click", "track", "hit", "command Brit"}), log.What());
  EXPECT_EQ(kControlMenuPart, log.seen[2].part);
  // Refers into `log.seen`, so it is good only until the next event is logged, which may move the
  // entries. The checks below therefore come before the next choice.
  const HICommandExtended& command = log.seen[3].command;
  // A popup's command counts as coming from a menu, so the item is read from `source.menu` and not
  // from `source.control`.
  EXPECT_EQ(static_cast<UInt32>(kHICommandFromMenu), command.attributes);
  EXPECT_EQ(menu, command.source.menu.menuRef);
  EXPECT_EQ(3, command.source.menu.menuItemIndex);

  // By the item's text, as the user reads it.
  ASSERT_EQ(noErr, ScriptedUser::ChooseTitled(popup, "Light"));
  EXPECT_EQ(1, GetControlValue(popup));
  EXPECT_EQ(errUnknownControl, ScriptedUser::ChooseTitled(popup, "Darkest"));
  EXPECT_EQ(1, GetControlValue(popup));
}

// A hit handler that, like a dialog it opens, has the user choose in another popup before the command goes.
struct NestedChoice {
  // Cleared before it is used, so the nested choice is made on the first hit only.
  ControlRef other = nullptr;
  static OSStatus Hit(EventHandlerCallRef, EventRef, void* data) {
    ControlRef other = static_cast<NestedChoice*>(data)->other;
    static_cast<NestedChoice*>(data)->other = nullptr;
    // Runs inside the hit of the outer popup, so the inner popup's whole sequence is over before
    // the outer command is sent.
    if (other) ScriptedUser::ChoosePopupItem(other, 1);
    // Left unhandled so that the outer popup goes on to send its own command.
    return eventNotHandledErr;
  }
};

TEST_F(ScriptedUserTest, APopupsCommandNamesItsOwnItemAfterANestedChoice) {
  auto makePopup = [&]() {
    ControlRef popup =
        Add([&](ControlRef* c) { return CreatePopupButtonControl(window, &r, nullptr, 0, false, -1, 0, 0, c); });
    for (const char* name : {"One", "Two", "Three"}) {
      CFStringRef text = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
      AppendMenuItemTextWithCFString(GetControlPopupMenuHandle(popup), text, 0, 0, nullptr);
      CFRelease(text);
    }
    // Set after the three items are in, so that the values 1 to 3 can be chosen.
    SetControl32BitMaximum(popup, 3);
    return popup;
  };
  ControlRef first = makePopup(), second = makePopup();
  NestedChoice nested{second};
  const EventTypeSpec hit = {kEventClassControl, kEventControlHit};
  // Installed on the first popup only; hits of the second go to the window's log without another
  // choice.
  InstallControlEventHandler(first, NestedChoice::Hit, 1, &hit, &nested, nullptr);

  ASSERT_EQ(noErr, ScriptedUser::ChoosePopupItem(first, 3));
  EXPECT_EQ(3, GetControlValue(first));
  EXPECT_EQ(1, GetControlValue(second));
  // The last entry is the outer command, since the inner one came during the hit. Were the item
  // looked up in state shared by both popups, this would name item 1 of the second menu.
  const HICommandExtended& command = log.seen.back().command;
  EXPECT_EQ(GetControlPopupMenuHandle(first), command.source.menu.menuRef);
  EXPECT_EQ(3, command.source.menu.menuItemIndex);
}

// A control action gets no data pointer, so the calls are collected here. Each test that uses it
// clears it first.
std::vector<std::pair<EventTime, ControlPartCode>> gActions;
void RecordAction(ControlRef, ControlPartCode part) { gActions.push_back({GetCurrentEventTime(), part}); }

TEST_F(ScriptedUserTest, HeldLittleArrowsRepeatTheirActionOnTheEventClock) {
  // Value 5 in the range 0 to 100, moving by 3 a step.
  ControlRef arrows = Add([&](ControlRef* c) { return CreateLittleArrowsControl(window, &r, 5, 0, 100, 3, c); });
  gActions.clear();
  SetControlAction(arrows, NewControlActionUPP(RecordAction));
  ASSERT_EQ(noErr, ScriptedUser::PressAndHold(arrows, kControlDownButtonPart, 1.0));
  // The times are 1000.0, then 1000.5, .6, .7, .8, .9 and 1001.0, which makes one and six.
  ASSERT_EQ(7u, gActions.size());  // at the press, after 0.5 s, then every 0.1 s up to the release
  EXPECT_DOUBLE_EQ(1000.0, gActions[0].first);
  EXPECT_DOUBLE_EQ(1000.5, gActions[1].first);
  EXPECT_NEAR(1001.0, gActions[6].first, 1e-9);
  EXPECT_EQ(kControlDownButtonPart, gActions[6].second);
  // The hold itself moved the clock by its one second, with no real waiting.
  EXPECT_NEAR(1001.0, GetCurrentEventTime(), 1e-9);
  EXPECT_EQ(kControlDownButtonPart, log.seen.back().part);  // the hit names the held part

  SetControlAction(arrows, nullptr);  // without an action the arrows step their own value
  ScriptedUser::PressAndHold(arrows, kControlUpButtonPart, 0.55);
  // A hold of 0.55 s covers the press and the repeat at 0.5 s but not the one at 0.6 s, so two
  // steps of 3 lead from 5 to 11.
  EXPECT_EQ(5 + 3 * 2, GetControl32BitValue(arrows));
}

// Like a pane that repeats with its own timer while the standard tracking of a click runs.
struct RepeatingButton {
  int fires = 0;
  int clicks = 0;
  static void Fire(EventLoopTimerRef, void* data) { ++static_cast<RepeatingButton*>(data)->fires; }
  // The call to the next handler runs the tracking and returns only after the release, so the
  // timer exists for just as long as the press. It is removed right after, because its data
  // pointer is this object.
  static OSStatus Click(EventHandlerCallRef callRef, EventRef event, void* data) {
    auto* self = static_cast<RepeatingButton*>(data);
    ++self->clicks;
    EventLoopTimerRef timer = nullptr;
    InstallEventLoopTimer(GetMainEventLoop(), 0.5, 0.1, Fire, self, &timer);
    CallNextEventHandler(callRef, event);
    RemoveEventLoopTimer(timer);
    // The standard handling already ran inside CallNextEventHandler; noErr keeps the click from
    // going any further.
    return noErr;
  }
};

TEST_F(ScriptedUserTest, TimersFireWhileAPressIsHeldInsideCallNext) {
  ControlRef button = Add([&](ControlRef* c) { return CreatePushButtonControl(window, &r, nullptr, c); });
  gActions.clear();
  SetControlAction(button, RecordAction);
  RepeatingButton repeat;
  const EventTypeSpec click = {kEventClassControl, kEventControlClick};
  InstallControlEventHandler(button, RepeatingButton::Click, 1, &click, &repeat, nullptr);
  ASSERT_EQ(noErr, ScriptedUser::PressAndHold(button, kControlButtonPart, 2.0));
  EXPECT_EQ(1, repeat.clicks);
  EXPECT_EQ(16, repeat.fires);     // 0.5 s, then every 0.1 s up to 2.0 s
  EXPECT_EQ(1u, gActions.size());  // a button's action runs once, at the press
  // Shows that the handler got past the tracking and took its timer away.
  EXPECT_EQ(0u, HIInspectCountEventLoopTimers());
  // The hit still reaches the window from within the nested call. No command follows it, because
  // the button was given no command ID.
  EXPECT_EQ(std::vector<std::string>{"hit"}, std::vector<std::string>{log.seen.back().what});
}

// A key filter gets no data pointer either, so the characters it is asked about are kept here,
// blocked ones included.
std::vector<SInt16> gFiltered;
ControlKeyFilterResult DigitsOnly(ControlRef, SInt16*, SInt16* charCode, EventModifiers*) {
  gFiltered.push_back(*charCode);
  const SInt16 c = *charCode;
  // 8 is Backspace; it has to pass, or the key press that deletes a character later in the test
  // would be blocked.
  return (c >= '0' && c <= '9') || c == '.' || c == 8 ? kControlKeyFilterPassKey : kControlKeyFilterBlockKey;
}

// The string from the control belongs to the caller, and TakeString releases it.
std::string FieldText(ControlRef field) {
  CFStringRef text = nullptr;
  GetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(text), &text, nullptr);
  return TakeString(text);
}

TEST_F(ScriptedUserTest, TypingGoesThroughTheKeyFilterIntoTheSelection) {
  ControlRef field =
      Add([&](ControlRef* c) { return CreateEditTextControl(window, &r, nullptr, false, false, nullptr, c); });
  ControlKeyFilterUPP filter = NewControlKeyFilterUPP(DigitsOnly);
  // The tag takes the function pointer itself as its data, hence the size and address of the
  // variable.
  SetControlData(field, kControlEditTextPart, kControlEditTextKeyFilterTag, sizeof(filter), &filter);
  gFiltered.clear();

  // The filter is asked about all six characters and blocks a and x, which leaves 12.5.
  ASSERT_EQ(noErr, ScriptedUser::Type(field, "1a2.5x"));
  EXPECT_EQ("12.5", FieldText(field));
  EXPECT_EQ((std::vector<SInt16>{'1', 'a', '2', '.', '5', 'x'}), gFiltered);
  ControlRef focus = nullptr;
  GetKeyboardFocus(window, &focus);
  // Typing gave the field the focus; nothing clicked it before.
  EXPECT_EQ(field, focus);

  // Offsets 1 to 3 of 12.5 select "2.", which the 7 replaces, giving 175. The caret then stands
  // after the 7, so Backspace leaves 15.
  ScriptedUser::SelectText(field, 1, 3);
  ScriptedUser::Type(field, "7");
  EXPECT_EQ("175", FieldText(field));
  ScriptedUser::PressKey(window, 8);
  EXPECT_EQ("15", FieldText(field));

  ControlRef ok = Add([&](ControlRef* c) { return CreatePushButtonControl(window, &r, nullptr, c); });
  SetControlCommandID(ok, kHICommandOK);
  SetWindowDefaultButton(window, ok);
  log.seen.clear();
  ScriptedUser::PressKey(window, 13);  // Return presses the default button
  // The command code is four characters long, so the text ends in two spaces.
  EXPECT_EQ("command ok  ", log.seen.back().what);
  EXPECT_EQ("15", FieldText(field));
}

// How a field that has the keyboard focus comes to be out of the user's reach.
struct OutOfReach {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // A plain function pointer, which the lambdas in the list below can turn into because they
  // capture nothing.
  void (*put)(ControlRef field, ControlRef pane);
};

// Found by the test framework through its name and argument type; without it a failure would print
// the struct as raw bytes.
void PrintTo(const OutOfReach& way, std::ostream* out) { *out << way.name; }

// Takes WithParamInterface and not TestWithParam, which would bring in a second Test base next to
// the one from the fixture.
class FieldOutOfReachTest : public ScriptedUserTest, public ::testing::WithParamInterface<OutOfReach> {};

TEST_P(FieldOutOfReachTest, TakesNoTypingOrPastingThoughItKeptTheFocus) {
  CFStringRef initial = CFStringCreateWithCString(nullptr, "12", kCFStringEncodingUTF8);
  ControlRef field =
      Add([&](ControlRef* c) { return CreateEditTextControl(window, &r, initial, false, false, nullptr, c); });
  CFRelease(initial);
  // Gives the field the focus while it can still be reached and makes its text 123.
  ASSERT_EQ(noErr, ScriptedUser::Type(field, "3"));
  // Has to come after the typing, since a field already out of reach would not take the focus.
  GetParam().put(field, pane);
  ControlRef focus = nullptr;
  GetKeyboardFocus(window, &focus);
  // A precondition more than a result: had the focus moved, the refusals below would prove nothing
  // about a focused field.
  ASSERT_EQ(field, focus);
  EXPECT_EQ(errControlHiddenOrDisabled, ScriptedUser::Type(field, "4"));
  EXPECT_EQ(errControlHiddenOrDisabled, ScriptedUser::Paste(field, "5"));
  EXPECT_EQ("123", FieldText(field));
}

// Each entry becomes a test of its own with a fresh window. The pane case leaves the field itself
// untouched, so it shows that a hidden parent is enough.
INSTANTIATE_TEST_SUITE_P(
    Ways, FieldOutOfReachTest,
    ::testing::Values(OutOfReach{"Hidden", [](ControlRef field, ControlRef) { HideControl(field); }},
                      OutOfReach{"InAHiddenPane", [](ControlRef, ControlRef pane) { HideControl(pane); }},
                      OutOfReach{"Disabled", [](ControlRef field, ControlRef) { DisableControl(field); }}),
    [](const ::testing::TestParamInfo<OutOfReach>& info) { return std::string(info.param.name); });

TEST_F(ScriptedUserTest, ALockedFieldKeepsItsTextWhateverTheKey) {
  struct Case {
    // Equal start and end put the caret there, different ones select a range, so the deleting keys
    // are tried both ways.
    SInt16 start, end, key;
  } const cases[] = {
      {2, 2, 8}, {2, 2, 127}, {1, 3, 8}, {1, 3, 127}, {2, 2, 'x'}, {0, 4, '5'}, {2, 2, 28},
  };
  CFStringRef initial = CFStringCreateWithCString(nullptr, "1234", kCFStringEncodingUTF8);
  ControlRef field =
      Add([&](ControlRef* c) { return CreateEditTextControl(window, &r, initial, false, false, nullptr, c); });
  CFRelease(initial);
  // Gives the field the focus; PressKey below is told only the window and needs the focus to reach
  // the field.
  ScriptedUser::Click(field);
  const Boolean locked = true;
  // Locked only now, after the starting text is in and the field has been clicked.
  SetControlData(field, kControlEditTextPart, kControlEditTextLockedTag, sizeof(locked), &locked);
  for (const Case& c : cases) {
    ScriptedUser::SelectText(field, c.start, c.end);
    ScriptedUser::PressKey(window, c.key);
    // Compared after each key with the same text; the message names the key and selection, as the
    // loop goes on after a failure.
    EXPECT_EQ("1234", FieldText(field)) << "key " << c.key << " on " << c.start << ".." << c.end;
  }
}

struct PasteCatcher {
  int pastes = 0;
  static OSStatus Handle(EventHandlerCallRef, EventRef event, void* data) {
    HICommand command = {};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    // Other commands pass on unhandled, so only pasting is taken from the field.
    if (command.commandID != kHICommandPaste) return eventNotHandledErr;
    ++static_cast<PasteCatcher*>(data)->pastes;
    return noErr;
  }
};

TEST_F(ScriptedUserTest, PasteReplacesTheSelectionUnlessAHandlerTakesIt) {
  CFStringRef initial = CFStringCreateWithCString(nullptr, "1234", kCFStringEncodingUTF8);
  ControlRef field =
      Add([&](ControlRef* c) { return CreateEditTextControl(window, &r, initial, false, false, nullptr, c); });
  CFRelease(initial);
  ScriptedUser::Click(field);
  ScriptedUser::SelectText(field, 1, 3);
  ASSERT_EQ(noErr, ScriptedUser::Paste(field, "5"));
  // Offsets 1 to 3 of 1234 select 23, and the 5 takes their place.
  EXPECT_EQ("154", FieldText(field));
  ScrapRef scrap = nullptr;
  GetCurrentScrap(&scrap);
  Size size = 0;
  // Pasting goes through the scrap, which now holds the one byte of "5".
  EXPECT_EQ(noErr, GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size));
  EXPECT_EQ(1, size);

  PasteCatcher catcher;
  const EventTypeSpec command = {kEventClassCommand, kEventCommandProcess};
  InstallControlEventHandler(field, PasteCatcher::Handle, 1, &command, &catcher, nullptr);
  ScriptedUser::Paste(field, "99");
  // The handler got the paste command and took it, so the field's own pasting did not run and 99
  // stayed out.
  EXPECT_EQ(1, catcher.pastes);
  EXPECT_EQ("154", FieldText(field));
}

// A dialog that ends its modal loop on OK or Cancel; OK in the outer one first asks a nested question.
struct Dialog {
  // The window outlives each run, so a dialog can be run again and its field read afterwards.
  WindowRef window = nullptr;
  Dialog* nested = nullptr;
  UInt32 result = 0;
  ItemCount depthSeen = 0;

  // Treats OK and Cancel as the end of the dialog and passes other commands on. A nested dialog
  // runs to its end before this one records its result, so two loops are open at once meanwhile.
  static OSStatus Handle(EventHandlerCallRef, EventRef event, void* data) {
    auto* self = static_cast<Dialog*>(data);
    HICommand command = {};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    if (command.commandID != kHICommandOK && command.commandID != kHICommandCancel) return eventNotHandledErr;
    // Read before a nested dialog starts, so it is the depth of this dialog's own loop: 1 for an
    // outer one, 2 for one opened from it.
    self->depthSeen = HIInspectModalLoopDepth();
    if (command.commandID == kHICommandOK && self->nested) self->nested->Run();
    self->result = command.commandID;
    QuitAppModalLoopForWindow(self->window);
    return noErr;
  }

  // Puts in a line of text, a field and the two buttons. The handler is given `this`, so the
  // Dialog must not be moved or copied once built.
  void Build(const char* line) {
    const Rect bounds = {50, 50, 200, 350};
    CreateNewWindow(kMovableModalWindowClass, 0, &bounds, &window);
    CFStringRef text = CFStringCreateWithCString(nullptr, line, kCFStringEncodingUTF8);
    ControlRef label = nullptr, field = nullptr, ok = nullptr, cancel = nullptr;
    const Rect r1 = {10, 10, 30, 290}, r2 = {40, 10, 56, 290}, r3 = {100, 200, 120, 280}, r4 = {100, 100, 120, 180};
    CreateStaticTextControl(window, &r1, text, nullptr, &label);
    CFRelease(text);
    CreateEditTextControl(window, &r2, nullptr, false, false, nullptr, &field);
    const ControlID fieldID = {'paed', 0};
    SetControlID(field, &fieldID);
    CreatePushButtonControl(window, &r3, nullptr, &ok);
    SetControlCommandID(ok, kHICommandOK);
    CreatePushButtonControl(window, &r4, nullptr, &cancel);
    SetControlCommandID(cancel, kHICommandCancel);
    const EventTypeSpec command = {kEventClassCommand, kEventCommandProcess};
    InstallWindowEventHandler(window, Handle, 1, &command, this, nullptr);
  }

  // Returns when a handler ends the loop for this window or the loop gives up by itself. The
  // window is then hidden, not disposed.
  void Run() {
    ShowWindow(window);
    RunAppModalLoopForWindow(window);
    HideWindow(window);
  }

  std::string Field() {
    const ControlID fieldID = {'paed', 0};
    ControlRef field = nullptr;
    GetControlByID(window, &fieldID, &field);
    return FieldText(field);
  }
};

TEST_F(ScriptedUserTest, QueuedAnswersServeNestedModalLoopsInOrder) {
  Dialog outer, inner;
  outer.Build("Enter the address");
  inner.Build("Invalid address");
  outer.nested = &inner;
  // Answers are taken in the order in which dialogs open: this one types into the outer field and
  // presses OK, whose handler opens the inner dialog, and that one takes the Cancel.
  ScriptedUser::QueueDialogEntry({'paed', 0}, "printer-1.local", kHICommandOK);
  ScriptedUser::QueueDialogCommand(kHICommandCancel);

  // Events posted before the loop runs are delivered inside it, before the user acts.
  EventLog posted;
  Recorder recorder{"posted", noErr, &posted};
  const EventTypeSpec typeSpec = {'NVPI', 'NVTy'};
  InstallApplicationEventHandler(Recorder::Handle, 1, &typeSpec, &recorder, nullptr);
  EventRef event = nullptr;
  CreateEvent(nullptr, 'NVPI', 'NVTy', 0, 0, &event);
  PostEventToQueue(GetMainEventQueue(), event, kEventPriorityHigh);
  ReleaseEvent(event);

  outer.Run();
  EXPECT_EQ(1u, posted.entries.size());
  EXPECT_EQ(static_cast<UInt32>(kHICommandOK), outer.result);
  EXPECT_EQ(static_cast<UInt32>(kHICommandCancel), inner.result);
  // The inner handler ran with the outer loop still open beneath its own.
  EXPECT_EQ(2u, inner.depthSeen);
  EXPECT_EQ("printer-1.local", outer.Field());
  EXPECT_EQ(0u, ScriptedUser::PendingDialogAnswers());
  EXPECT_EQ(0u, HIInspectModalLoopDepth());

  const auto history = ScriptedUser::DialogHistory();
  // The entries follow the order of opening, so the outer dialog comes first although the inner
  // one ends before it.
  ASSERT_EQ(2u, history.size());
  EXPECT_EQ(std::vector<std::string>{"Enter the address"}, history[0].texts);
  EXPECT_EQ(std::vector<std::string>{"Invalid address"}, history[1].texts);
  EXPECT_TRUE(history[0].answered && history[1].answered);
  // The four-letter code of kHICommandCancel.
  EXPECT_EQ("not!", FourCC(history[1].command));

  // With no answer queued the fallback presses Cancel; the choice can be turned to OK.
  outer.nested = nullptr;
  outer.Run();
  EXPECT_EQ(static_cast<UInt32>(kHICommandCancel), outer.result);
  ScriptedUser::SetUnansweredPolicy(ScriptedUser::kPressDefaultButton);
  outer.Run();
  EXPECT_EQ(static_cast<UInt32>(kHICommandOK), outer.result);
  const auto later = ScriptedUser::DialogHistory();
  // Two from the nested run and one from each run without an answer. Entry 2 is the run before the
  // policy was changed, so it shows Cancel.
  ASSERT_EQ(4u, later.size());
  EXPECT_FALSE(later[2].answered);
  EXPECT_EQ("not!", FourCC(later[2].command));
}

TEST_F(ScriptedUserTest, AnAnswerChoosesARadioButtonByPositionOrTitle) {
  Dialog dialog;
  dialog.Build("Finish");
  ControlRef group = nullptr;
  const Rect groupBounds = {70, 10, 88, 290};
  CreateRadioGroupControl(dialog.window, &groupBounds, &group);
  const ControlID groupID = {'fini', 1};
  SetControlID(group, &groupID);
  for (const char* name : {"Matte", "Satin", "Glossy"}) {
    ControlRef button = nullptr;
    CFStringRef text = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    CreateRadioButtonControl(dialog.window, &groupBounds, text, 0, true, &button);
    CFRelease(text);
    EmbedControl(button, group);
  }
  SetControl32BitValue(group, 1);
  ScriptedUser::Action choose;
  // The same action kind serves popups and radio groups; the control found by its ID decides which
  // of the two it is.
  choose.kind = ScriptedUser::Action::kChoosePopupItem;
  choose.control = groupID;
  choose.text = "Glossy";
  ScriptedUser::Action ok;
  ok.command = kHICommandOK;
  // One answer with two steps, done in order. The choice has to come before OK, because OK ends
  // the loop.
  ScriptedUser::QueueDialogAnswer({{choose, ok}});
  dialog.Run();
  EXPECT_EQ(3, GetControlValue(group));
  // With no text the item number decides: position 2 is Satin, where the title had picked position
  // 3.
  choose.text.clear();
  choose.item = 2;
  ScriptedUser::QueueDialogAnswer({{choose, ok}});
  dialog.Run();
  EXPECT_EQ(2, GetControlValue(group));
  EXPECT_EQ(static_cast<UInt32>(kHICommandOK), dialog.result);
}

TEST_F(ScriptedUserTest, AModalLoopNobodyCanEndReturnsInsteadOfHanging) {
  const Rect bounds = {0, 0, 100, 100};
  WindowRef lonely = nullptr;
  CreateNewWindow(kMovableModalWindowClass, 0, &bounds, &lonely);
  ShowWindow(lonely);
  // The window has no button to press and no answer is queued, so the loop gives up with a timeout
  // status.
  EXPECT_EQ(eventLoopTimedOutErr, RunAppModalLoopForWindow(lonely));
  EXPECT_EQ(0u, HIInspectModalLoopDepth());
  // The loop is already over, so there is none left for this window to quit.
  EXPECT_EQ(paramErr, QuitAppModalLoopForWindow(lonely));
}

}  // namespace

namespace {

TEST_F(ScriptedUserTest, StandardAlertsAreRecordedAndAnswered) {
  AlertStdCFStringAlertParamRec param;
  // Fills in the whole record, so it has to come before the cancel text, which it would otherwise
  // overwrite.
  GetStandardAlertDefaultParams(&param, kStdCFStringAlertVersionOne);
  param.cancelText = CFStringCreateWithCString(nullptr, "Cancel", kCFStringEncodingUTF8);
  CFStringRef message = CFStringCreateWithCString(nullptr, "Image Shift:Value is out of range.", kCFStringEncodingUTF8);
  DialogRef alert = nullptr;
  ASSERT_EQ(noErr, CreateStandardAlert(kAlertCautionAlert, message, nullptr, &param, &alert));
  // Both strings can be released once the alert exists; the history below still shows the message.
  CFRelease(message);
  CFRelease(param.cancelText);
  ScriptedUser::QueueDialogCommand(kHICommandCancel);
  DialogItemIndex hit = 0;
  ASSERT_EQ(noErr, RunStandardAlert(alert, nullptr, &hit));
  EXPECT_EQ(kAlertStdAlertCancelButton, hit);

  // A Pascal string starts with its length, 5 for the characters of "Oops!". The escape ends after
  // 05 because O is no hex digit.
  const unsigned char pascal[] = "\x05Oops!";
  SInt16 item = 0;
  ASSERT_EQ(noErr, StandardAlert(kAlertCautionAlert, pascal, nullptr, nullptr, &item));  // unanswered: its only button
  EXPECT_EQ(kAlertStdAlertOKButton, item);
  const auto history = ScriptedUser::DialogHistory();
  ASSERT_EQ(2u, history.size());
  EXPECT_EQ(std::vector<std::string>{"Image Shift:Value is out of range."}, history[0].texts);
  EXPECT_EQ(std::vector<std::string>{"Oops!"}, history[1].texts);
  EXPECT_FALSE(history[1].answered);
}

// A hand-written tracking loop, as a pane writes one for hosts that deliver no hits: where it finds the
// mouse at each poll while the button is down (inside the control or not), and where it went up.
struct OwnTracking {
  bool releasedInside = false;
  std::vector<bool> insideWhileDown;
  static OSStatus Handle(EventHandlerCallRef, EventRef event, void* data) {
    auto* self = static_cast<OwnTracking*>(data);
    ControlRef control = nullptr;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr, &control);
    Rect bounds;
    GetControlBounds(control, &bounds);
    Point where;
    // Emptied for each click, so the counts in the test belong to the latest one.
    self->insideWhileDown.clear();
    // StillDown also ends this loop, so the clock and the scripted mouse have to move on while it
    // polls.
    while (StillDown()) {
      GetMouse(&where);
      self->insideWhileDown.push_back(PtInRect(where, &bounds));
    }
    // Read again after the loop, because the place of release may differ from the last poll.
    GetMouse(&where);
    self->releasedInside = PtInRect(where, &bounds);
    // Takes the click, so that the standard tracking does not follow on the one done here.
    return noErr;
  }
  long PollsInside() const { return std::count(insideWhileDown.begin(), insideWhileDown.end(), true); }
};

TEST_F(ScriptedUserTest, HandWrittenTrackingSeesThePressAndWhereItEnds) {
  ControlRef check = Add([&](ControlRef* c) { return CreateCheckBoxControl(window, &r, nullptr, 0, true, c); });
  OwnTracking tracking;
  const EventTypeSpec click = {kEventClassControl, kEventControlClick};
  InstallControlEventHandler(check, OwnTracking::Handle, 1, &click, &tracking, nullptr);
  ScriptedUser::Click(check, 0, 0.5, true);
  EXPECT_TRUE(tracking.releasedInside);
  // Half a second at 60 polls a second.
  EXPECT_EQ(30u, tracking.insideWhileDown.size());  // polled at display rate while held
  EXPECT_EQ(30, tracking.PollsInside());
  ScriptedUser::Click(check, 0, 0, false);
  EXPECT_FALSE(tracking.releasedInside);
  // The button is up again for code that asks after the click.
  EXPECT_FALSE(Button());

  // Released outside after a hold: dragged off halfway, and off it stays.
  HIUseManualClock(10);
  ScriptedUser::Click(check, 0, 0.5, false);
  ASSERT_EQ(30u, tracking.insideWhileDown.size());
  // Half of the 30 polls, with one to spare for the poll at the moment the mouse leaves.
  EXPECT_NEAR(15, tracking.PollsInside(), 1);
  EXPECT_TRUE(tracking.insideWhileDown.front());
  // Read backwards the values must be sorted, false before true, so read forwards the mouse is
  // first inside, then outside, and does not come back.
  EXPECT_TRUE(std::is_sorted(tracking.insideWhileDown.rbegin(), tracking.insideWhileDown.rend()));
  EXPECT_FALSE(tracking.releasedInside);
}

struct DrawProbe {
  // Static because the draw procedure gets only the control and a part, with no pointer to a
  // record of its own.
  static int draws;
  static bool portWasWindows;
  static WindowRef window;
  static void Draw(ControlRef, SInt16) {
    GrafPtr port = nullptr;
    GetPort(&port);
    // Asked while drawing, since the port is what the caller has set up for this one call.
    portWasWindows = port == GetWindowPort(window);
    ++draws;
  }
};
int DrawProbe::draws = 0;
bool DrawProbe::portWasWindows = false;
WindowRef DrawProbe::window = nullptr;

TEST_F(ScriptedUserTest, DrawingCallsUserPaneDrawProceduresInTheWindowsPort) {
  // Set before anything can draw, because Draw compares the current port with this window's.
  DrawProbe::window = window;
  ControlUserPaneDrawUPP draw = NewControlUserPaneDrawUPP(DrawProbe::Draw);
  ASSERT_EQ(noErr, SetControlData(pane, 0, kControlUserPaneDrawProcTag, sizeof(draw), &draw));
  // Reset after the procedure is installed, so that only the draws from here on count.
  DrawProbe::draws = 0;
  Draw1Control(pane);
  EXPECT_EQ(1, DrawProbe::draws);
  EXPECT_TRUE(DrawProbe::portWasWindows);
  HideControl(pane);
  Draw1Control(pane);  // hidden: nothing is drawn
  EXPECT_EQ(1, DrawProbe::draws);
  ShowControl(pane);  // showing redraws it
  EXPECT_EQ(2, DrawProbe::draws);
}

}  // namespace
