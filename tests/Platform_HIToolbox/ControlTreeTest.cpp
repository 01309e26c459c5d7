// Controls: embedding (also across windows), visibility through embedders, values and radio groups, titles
// and tagged data, menus, keyboard focus and its events.
#include "HIToolboxTestSupport.h"

namespace {

class ControlTreeTest : public HIToolboxTest {
 protected:
  ControlRef Pane(WindowRef window, const Rect& bounds) {
    ControlRef pane = nullptr;
    // A function that returns a value cannot use ASSERT, so a failure is noted here and the caller
    // gets null.
    EXPECT_EQ(noErr, CreateUserPaneControl(window, &bounds, kControlSupportsEmbedding, &pane));
    return pane;
  }
};

TEST_F(ControlTreeTest, EmbeddingMovesControlsAcrossWindowsWithTheirSubControls) {
  WindowRef dialog = MakeWindow();
  ControlRef userPane = Pane(dialog, {0, 0, 200, 400});
  const Rect nibBounds = {0, 0, 100, 100};
  WindowRef nib = nullptr;
  ASSERT_EQ(noErr, CreateNewWindow(kPlainWindowClass, 0, &nibBounds, &nib));
  ControlRef box = nullptr, check = nullptr;
  const Rect boxBounds = {5, 5, 60, 90}, checkBounds = {10, 10, 28, 80};
  ASSERT_EQ(noErr, CreateGroupBoxControl(nib, &boxBounds, nullptr, true, &box));
  ASSERT_EQ(noErr, CreateCheckBoxControl(nib, &checkBounds, nullptr, 0, true, &check));
  // The check box goes into the group box while both are still in the nib window, so the later
  // move of the box alone has to bring it along.
  ASSERT_EQ(noErr, EmbedControl(check, box));
  // The ID is given before the move, which lets the lookups below show that it is found through
  // the new window and no longer through the old one.
  const ControlID checkID = {'Cntl', 303};
  SetControlID(check, &checkID);

  ASSERT_EQ(noErr, EmbedControl(box, userPane));
  EXPECT_EQ(dialog, GetControlOwner(box));
  EXPECT_EQ(dialog, GetControlOwner(check));
  EXPECT_EQ(GetWindowEventTarget(dialog), GetWindowEventTarget(GetControlOwner(check)));
  ControlRef found = nullptr;
  EXPECT_EQ(noErr, GetControlByID(dialog, &checkID, &found));
  EXPECT_EQ(check, found);
  // found still holds the check box from the lookup before, so the null below shows that a failed
  // lookup clears it.
  EXPECT_EQ(errUnknownControl, GetControlByID(nib, &checkID, &found));
  EXPECT_EQ(nullptr, found);
  Rect bounds;
  GetControlBounds(check, &bounds);  // embedding keeps window coordinates as they were
  EXPECT_EQ(10, bounds.top);
  // The box goes from left 5, top 5 to left 105, top 55, a shift of 100 and 50. The check box at
  // {10, 10, 28, 80} shifts alike to {60, 110, 78, 180}.
  MoveControl(box, 105, 55);  // what a control embeds travels with it
  GetControlBounds(check, &bounds);
  EXPECT_EQ((std::vector<short>{60, 110, 78, 180}),
            (std::vector<short>{bounds.top, bounds.left, bounds.bottom, bounds.right}));
  // Unlike a move, a new size leaves the embedded control where it was, even though it now lies
  // partly outside the box.
  SizeControl(box, 10, 10);
  GetControlBounds(check, &bounds);
  EXPECT_EQ(60, bounds.top);

  DisposeWindow(nib);  // the template goes; what moved out of it stays
  EXPECT_TRUE(IsValidControlHandle(check));
  UInt16 count = 0;
  CountSubControls(userPane, &count);
  // Only direct sub-controls count: the box is one, and the check box within it is not added.
  EXPECT_EQ(1, count);

  EXPECT_EQ(errControlIsNotEmbedder, EmbedControl(box, check));
  EXPECT_EQ(paramErr, EmbedControl(userPane, box));  // no control may hold its own embedder
}

TEST_F(ControlTreeTest, VisibilityAndEnablingFollowTheEmbedders) {
  WindowRef window = MakeWindow();
  // The chain is outer, inner, text. Each control keeps its own flags, and what the plain queries
  // report also depends on the embedders above it.
  ControlRef outer = Pane(window, {0, 0, 100, 100});
  ControlRef inner = Pane(window, {0, 0, 50, 50});
  ControlRef text = nullptr;
  const Rect r = {1, 1, 20, 40};
  CreateStaticTextControl(window, &r, nullptr, nullptr, &text);
  EmbedControl(inner, outer);
  EmbedControl(text, inner);

  HideControl(outer);
  // The two queries part here: the text is not visible because of outer, yet its own flag still
  // says shown.
  EXPECT_FALSE(IsControlVisible(text));
  EXPECT_TRUE(HIInspectIsControlShownItself(text));
  // Hiding a control that is already out of sight still records its own flag, which the next step
  // relies on.
  HideControl(text);
  ShowControl(outer);
  EXPECT_FALSE(IsControlVisible(text));  // its own flag still hides it
  SetControlVisibility(text, true, false);
  EXPECT_TRUE(IsControlVisible(text));

  // Enabling works in the same way: the text's own state is never touched, but it reads as
  // disabled while inner is.
  DisableControl(inner);
  EXPECT_FALSE(IsControlEnabled(text));
  EnableControl(inner);
  EXPECT_TRUE(IsControlEnabled(text));
}

TEST_F(ControlTreeTest, ValuesClampAndRadioGroupsFollowTheirButtons) {
  WindowRef window = MakeWindow();
  const Rect r = {0, 0, 20, 100};
  ControlRef group = nullptr, first = nullptr, second = nullptr, third = nullptr;
  CreateRadioGroupControl(window, &r, &group);
  CreateRadioButtonControl(window, &r, nullptr, 0, true, &first);
  CreateRadioButtonControl(window, &r, nullptr, 0, true, &second);
  CreateRadioButtonControl(window, &r, nullptr, 0, true, &third);
  for (ControlRef button : {first, second, third}) EmbedControl(button, group);
  // The group's maximum follows the number of buttons embedded in it. Its value is the chosen
  // button's place counted from 1, and 0 means none is chosen.
  EXPECT_EQ(3, GetControl32BitMaximum(group));

  SetControlValue(group, 2);
  EXPECT_EQ((std::vector<SInt32>{0, 1, 0}),
            (std::vector<SInt32>{GetControlValue(first), GetControlValue(second), GetControlValue(third)}));
  // The link runs in both directions: turning on the third button sets the group to 3 and turns
  // off the second.
  SetControlValue(third, 1);
  EXPECT_EQ(3, GetControlValue(group));
  EXPECT_EQ(0, GetControlValue(second));
  // Turning off the chosen button does not pick another one, so the group falls back to 0.
  SetControlValue(third, 0);
  EXPECT_EQ(0, GetControlValue(group));

  ControlRef arrows = nullptr;
  // Starts at 5 in a range of 0 to 10 with a step of 1.
  CreateLittleArrowsControl(window, &r, 5, 0, 10, 1, &arrows);
  SetControl32BitValue(arrows, 40);
  EXPECT_EQ(10, GetControl32BitValue(arrows));
  // A change of range corrects the value at once: 10 comes down to the new maximum of 4.
  SetControl32BitMaximum(arrows, 4);
  EXPECT_EQ(4, GetControl32BitValue(arrows));
  // The new minimum lies above the maximum of 4, and the value still follows it up to 6.
  SetControl32BitMinimum(arrows, 6);
  EXPECT_EQ(6, GetControl32BitValue(arrows));
}

TEST_F(ControlTreeTest, TextSelectionFontAndTagsByKind) {
  WindowRef window = MakeWindow();
  const Rect r = {0, 0, 20, 100};
  ControlRef field = nullptr, label = nullptr, button = nullptr;
  CFStringRef initial = CFStringCreateWithCString(nullptr, "1234", kCFStringEncodingUTF8);
  CreateEditUnicodeTextControl(window, &r, initial, false, nullptr, &field);
  CreateStaticTextControl(window, &r, initial, nullptr, &label);
  CreatePushButtonControl(window, &r, initial, &button);
  // The three controls were made from this one string, and the text is still read from them after
  // its release, so they must not rely on the test's reference.
  CFRelease(initial);

  CFStringRef text = nullptr;
  Size size = 0;
  ASSERT_EQ(noErr,
            GetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(text), &text, &size));
  EXPECT_EQ("1234", TakeString(text));
  // The size counts the text's bytes without a terminating NUL: 4 for "1234".
  ASSERT_EQ(noErr, GetControlDataSize(field, kControlEditTextPart, kControlEditTextTextTag, &size));
  EXPECT_EQ(4, size);

  ControlEditTextSelectionRec selection = {1, 3};
  ASSERT_EQ(noErr,
            SetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag, sizeof(selection), &selection));
  selection = {-5, 99};  // an outside selection is kept within the text
  SetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag, sizeof(selection), &selection);
  // The kept range is read back, not taken from the call's status: -5 is raised to 0 and 99
  // lowered to 4, the length of "1234".
  GetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag, sizeof(selection), &selection, nullptr);
  EXPECT_EQ(0, selection.selStart);
  EXPECT_EQ(4, selection.selEnd);

  // A new field's caret sits at the end of its text, or as far as a 16-bit offset reaches.
  CFStringRef longText = CFStringCreateWithCString(nullptr, std::string(40000, 'x').c_str(), kCFStringEncodingUTF8);
  ControlRef longField = nullptr;
  CreateEditTextControl(window, &r, longText, false, false, nullptr, &longField);
  CFRelease(longText);
  GetControlData(longField, kControlEditTextPart, kControlEditTextSelectionTag, sizeof(selection), &selection, nullptr);
  EXPECT_EQ(INT16_MAX, selection.selStart);
  EXPECT_EQ(INT16_MAX, selection.selEnd);

  const char bytes[] = "5,6";
  // The length is given as 3, so the array's NUL stays out. Text set as bytes under one tag comes
  // back as a string under the other, so both tags reach the same text.
  ASSERT_EQ(noErr, SetControlData(label, 0, kControlStaticTextTextTag, 3, bytes));
  GetControlData(label, 0, kControlStaticTextCFStringTag, sizeof(text), &text, nullptr);
  EXPECT_EQ("5,6", TakeString(text));
  // Tags belong to a kind of control: the button refuses the static text tag although it has a
  // title, and the title check below shows it unchanged.
  EXPECT_EQ(errDataNotSupported, SetControlData(button, 0, kControlStaticTextTextTag, 3, bytes));
  EXPECT_EQ(errDataNotSupported, SetControlData(label, 0, kControlEditTextSelectionTag, sizeof(selection), &selection));
  // One byte is too little for a selection record, so the size is refused although the tag suits
  // the field.
  EXPECT_EQ(paramErr, SetControlData(field, 0, kControlEditTextSelectionTag, 1, &selection));
  // The lambda turns the out parameter into a value that can be compared in one expression.
  EXPECT_EQ("1234", TakeString([&] {
              CFStringRef t = nullptr;
              CopyControlTitleAsCFString(button, &t);
              return t;
            }()));

  ControlFontStyleRec style = {};
  // The flags say which members of the record count; only the size is set, and reading back must
  // return no other flag.
  style.flags = kControlUseSizeMask;
  style.size = 10;
  ASSERT_EQ(noErr, SetControlFontStyle(label, &style));
  ControlFontStyleRec read = {};
  GetControlData(label, 0, kControlFontStyleTag, sizeof(read), &read, nullptr);
  EXPECT_EQ(kControlUseSizeMask, read.flags);
  EXPECT_EQ(10, read.size);
}

TEST_F(ControlTreeTest, MenusKeepItemsTextsAndEnabledStates) {
  WindowRef window = MakeWindow();
  const Rect r = {0, 0, 20, 150};
  ControlRef popup = nullptr;
  CreatePopupButtonControl(window, &r, nullptr, 0, false, -1, 0, 0, &popup);
  MenuRef menu = GetControlPopupMenuHandle(popup);
  // The steps below all need this menu, so the test stops here without it.
  ASSERT_NE(nullptr, menu);
  for (const char* name : {"MM", "Inches", "Points"}) {
    CFStringRef text = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    EXPECT_EQ(noErr, AppendMenuItemTextWithCFString(menu, text, 0, 0, nullptr));
    CFRelease(text);
  }
  EXPECT_EQ(3, CountMenuItems(menu));
  DisableAllMenuItems(menu);
  // Menu items are numbered from 1, so this is "Inches".
  EnableMenuItem(menu, 2);
  EXPECT_EQ(
      (std::vector<bool>{false, true, false}),
      (std::vector<bool>{!!IsMenuItemEnabled(menu, 1), !!IsMenuItemEnabled(menu, 2), !!IsMenuItemEnabled(menu, 3)}));
  // The items after a deleted one move up by one: "Inches" becomes item 1 and stays enabled, and
  // item 3 no longer exists.
  DeleteMenuItem(menu, 1);
  CFStringRef text = nullptr;
  CopyMenuItemTextAsCFString(menu, 1, &text);
  EXPECT_EQ("Inches", TakeString(text));
  EXPECT_EQ(menuItemNotFoundErr, CopyMenuItemTextAsCFString(menu, 3, &text));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));

  // The width is not kept up to date as items are added; it stays 0 until CalcMenuSize works it
  // out.
  EXPECT_EQ(0, GetMenuWidth(menu));
  CalcMenuSize(menu);
  EXPECT_GT(GetMenuWidth(menu), 0);
  DeleteMenuItem(menu, 7);  // nothing there: nothing happens
  EXPECT_EQ(2, CountMenuItems(menu));

  MenuRef replacement = nullptr;
  CreateNewMenu(200, 0, &replacement);
  SetControlPopupMenuHandle(popup, replacement);  // the popup takes it over and frees it with itself
  EXPECT_EQ(replacement, GetControlPopupMenuHandle(popup));
}

// Notes which control and part a focus event names, in the order of arrival. The log itself is
// handed over as the handler's user data, because a plain callback has no object of its own.
struct FocusLog {
  std::vector<std::pair<ControlRef, ControlPartCode>> events;
  static OSStatus Handle(EventHandlerCallRef, EventRef event, void* data) {
    ControlRef control = nullptr;
    // Starts at a value the tests do not expect, so an event without a part parameter would show
    // up in the log.
    ControlPartCode part = 99;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr, &control);
    GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof(part), nullptr, &part);
    static_cast<FocusLog*>(data)->events.push_back({control, part});
    // Declining the event lets it pass on, so that watching does not change how the focus behaves.
    return eventNotHandledErr;
  }
};

TEST_F(ControlTreeTest, FocusChangesSendLoseThenGainEvents) {
  WindowRef window = MakeWindow();
  const Rect r = {0, 0, 20, 100};
  ControlRef a = nullptr, b = nullptr, label = nullptr;
  CreateEditTextControl(window, &r, nullptr, false, false, nullptr, &a);
  CreateEditTextControl(window, &r, nullptr, false, false, nullptr, &b);
  CreateStaticTextControl(window, &r, nullptr, nullptr, &label);
  FocusLog log;
  const EventTypeSpec focus = {kEventClassControl, kEventControlSetFocusPart};
  // The handler sits on the window and still hears its controls' events, because an event that a
  // control does not handle passes outward.
  InstallWindowEventHandler(window, FocusLog::Handle, 1, &focus, &log, nullptr);

  // "Next part" on a field that has no focus yet comes to its text part, as the first logged event
  // shows.
  EXPECT_EQ(noErr, SetKeyboardFocus(window, a, kControlFocusNextPart));
  EXPECT_EQ(noErr, SetKeyboardFocus(window, a, kControlFocusNextPart));  // keeping it sends nothing
  EXPECT_EQ(noErr, SetKeyboardFocus(window, b, kControlEditTextPart));
  // A refused request leaves the focus where it was: no event is logged for it, and b still has a
  // focus to lose in the next step.
  EXPECT_EQ(errCouldntSetFocus, SetKeyboardFocus(window, label, kControlFocusNextPart));
  // The order is a, b, label. From b the search passes the label, which takes no focus, and wraps
  // round to a.
  EXPECT_EQ(noErr, AdvanceKeyboardFocus(window));
  EXPECT_EQ(noErr, SetKeyboardFocus(window, a, kControlFocusNoPart));

  using Event = std::pair<ControlRef, ControlPartCode>;
  // By step: the first call gives one event, the second none, the move to b two, the refusal none,
  // the advance two and the removal one, six in all.
  EXPECT_EQ((std::vector<Event>{{a, kControlEditTextPart},
                                {a, kControlFocusNoPart},
                                {b, kControlEditTextPart},
                                {b, kControlFocusNoPart},
                                {a, kControlEditTextPart},
                                {a, kControlFocusNoPart}}),
            log.events);
  // Starts non-null, so a null afterwards must have been written by the call.
  ControlRef focused = label;
  GetKeyboardFocus(window, &focused);
  EXPECT_EQ(nullptr, focused);

  SetKeyboardFocus(window, b, kControlFocusNextPart);
  DisposeControl(b);  // a disposed focus leaves none behind
  GetKeyboardFocus(window, &focused);
  EXPECT_EQ(nullptr, focused);
}

TEST_F(ControlTreeTest, TabFromTheOnlyFocusableControlLeavesItAndComesBack) {
  WindowRef window = MakeWindow();
  const Rect r = {0, 0, 20, 100};
  ControlRef only = nullptr, label = nullptr;
  CreateEditTextControl(window, &r, nullptr, false, false, nullptr, &only);
  CreateStaticTextControl(window, &r, nullptr, nullptr, &label);
  FocusLog log;
  const EventTypeSpec focus = {kEventClassControl, kEventControlSetFocusPart};
  InstallWindowEventHandler(window, FocusLog::Handle, 1, &focus, &log, nullptr);

  // The first advance only gives the focus. The second one and the reverse find no other control,
  // so they take it away and give it back: 1 + 2 + 2 events.
  EXPECT_EQ(noErr, AdvanceKeyboardFocus(window));
  EXPECT_EQ(noErr, AdvanceKeyboardFocus(window));
  EXPECT_EQ(noErr, ReverseKeyboardFocus(window));

  using Event = std::pair<ControlRef, ControlPartCode>;
  EXPECT_EQ((std::vector<Event>{{only, kControlEditTextPart},
                                {only, kControlFocusNoPart},
                                {only, kControlEditTextPart},
                                {only, kControlFocusNoPart},
                                {only, kControlEditTextPart}}),
            log.events);
  ControlRef focused = nullptr;
  GetKeyboardFocus(window, &focused);
  EXPECT_EQ(only, focused);
}

TEST_F(ControlTreeTest, SheetsHaveParentsOtherWindowsDoNot) {
  WindowRef dialog = MakeWindow();
  const Rect r = {0, 0, 100, 200};
  WindowRef sheet = nullptr;
  CreateNewWindow(kSheetWindowClass, 0, &r, &sheet);
  // Preset to a real window, so the null below shows that a failed query clears its result.
  WindowRef parent = dialog;
  EXPECT_EQ(errInvalidWindowRef, GetSheetWindowParent(dialog, &parent));
  EXPECT_EQ(nullptr, parent);
  // The arguments are swapped: the dialog is not of the sheet class, so it cannot be shown as one.
  EXPECT_EQ(errInvalidWindowRef, ShowSheetWindow(dialog, sheet));
  ASSERT_EQ(noErr, ShowSheetWindow(sheet, dialog));
  EXPECT_EQ(noErr, GetSheetWindowParent(sheet, &parent));
  EXPECT_EQ(dialog, parent);
  EXPECT_TRUE(IsWindowActive(sheet));
  // Hiding the sheet also gives the active state back to its parent, as the checks below show.
  EXPECT_EQ(noErr, HideSheetWindow(sheet));
  EXPECT_FALSE(IsWindowVisible(sheet));
  EXPECT_TRUE(IsWindowActive(dialog));

  Rect content;
  // Left comes first here, then top, while the Rect below starts with top. The size is unchanged,
  // 300 high and 400 wide, so the bottom is 361 and the right 410.
  MoveWindow(dialog, 10, 61, false);
  GetWindowBounds(dialog, kWindowContentRgn, &content);
  EXPECT_EQ((std::vector<short>{61, 10, 361, 410}),
            (std::vector<short>{content.top, content.left, content.bottom, content.right}));
  GetWindowBounds(dialog, kWindowStructureRgn, &content);
  // The structure region takes in the title bar, which starts 22 above the content, at 39.
  EXPECT_EQ(61 - 22, content.top);
  EXPECT_EQ(dialog, GetWindowFromPort(GetWindowPort(dialog)));
}

}  // namespace
