// The user's script: every action's form, and clear errors naming the bad line.
#include "UserScript.h"

#include <gtest/gtest.h>

#include "../support/BadFiles.h"
#include "../support/FileProbes.h"
#include "TempDir.h"

namespace {

using pdehost::ScriptStep;

// Feeds script text to ParseUserScript and checks the steps it fills in, then feeds it malformed
// lines and checks the message it gives back. Steps are checked by position, kind and the fields
// their action uses; errors are checked by the line number and expected form they start with.
// LoadUserScript is tried on paths that give no script, where the error has to name the path. A
// test that indexes the steps first asserts the parse and the step count, since reading past the
// end of the vector is undefined.
TEST(UserScript, ParsesEveryAction) {
  const char* text =
      "# comment line\n"
      "\n"
      "click ImSh 4225\n"
      "click 'ok  '\n"
      "type ImSh 4203 \"1.5 \\\"in\\\"\"\n"
      "paste ImSh 4204 12\n"
      "choose BkMk 2 3\n"
      "key return\n"
      "key x\n"
      "hold ImSh 4207 up 0.5\n"
      "answer 'ok  '\n"
      "answer 'ok  ' BIDI 1 10.0.0.7\n"
      "wait 2\n"
      "sync\n"
      "sync reinit\n"
      "click 0 130\n";
  pdehost::UserScript script;
  std::string error;
  ASSERT_TRUE(pdehost::ParseUserScript(text, &script, &error)) << error;
  // The text has 16 lines; the comment and the blank line yield no step, which leaves 14. A new
  // line in the text shifts the indexes below.
  ASSERT_EQ(script.steps.size(), 14u);
  const auto& s = script.steps;
  EXPECT_EQ(s[0].kind, ScriptStep::kClick);
  EXPECT_EQ(s[0].control.signature, static_cast<OSType>('ImSh'));
  EXPECT_EQ(s[0].control.id, 4225);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[1].kind, ScriptStep::kClickCommand);
  EXPECT_EQ(s[1].command, static_cast<UInt32>('ok  '));
  // The outer quotes are dropped and each escaped quote inside becomes a plain one.
  EXPECT_EQ(s[2].text, "1.5 \"in\"");
  EXPECT_EQ(s[3].kind, ScriptStep::kPaste);
  // A bare number stays text here, because it is what goes into the field.
  EXPECT_EQ(s[3].text, "12");
  // In "choose BkMk 2 3" the 2 is the control's ID and the 3 is the item.
  EXPECT_EQ(s[4].item, 3);
  // A named key becomes its character code, 13 for return; a single character such as x stands for
  // itself.
  EXPECT_EQ(s[5].charCode, 13);
  EXPECT_EQ(s[6].charCode, 'x');
  // The direction word turns into a control part code, and the number after it into seconds.
  EXPECT_EQ(s[7].part, kControlUpButtonPart);
  EXPECT_DOUBLE_EQ(s[7].seconds, 0.5);
  // A bare answer has only its command; hasField tells it from the form that also fills in a
  // control first.
  EXPECT_FALSE(s[8].hasField);
  EXPECT_TRUE(s[9].hasField);
  EXPECT_EQ(s[9].text, "10.0.0.7");
  EXPECT_DOUBLE_EQ(s[10].seconds, 2);
  EXPECT_FALSE(s[11].reinitialize);
  EXPECT_TRUE(s[12].reinitialize);
  // The signature may also be the number 0, for controls that carry no four-character signature.
  EXPECT_EQ(s[13].control.signature, 0u);
  EXPECT_EQ(s[13].control.id, 130);
}

// Replace keeps its argument as text, while set turns it into a number that may only be 0 or 1;
// BadLinesAreNamed has the refused 2.
TEST(UserScript, ReplaceAndSetSayWhereAFieldOrSwitchEnds) {
  pdehost::UserScript script;
  std::string error;
  ASSERT_TRUE(pdehost::ParseUserScript("replace ImSh 4203 0.25\nset ImSh 4201 1\nset ImSh 4201 0\n", &script, &error))
      << error;
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].kind, ScriptStep::kReplace);
  EXPECT_EQ(script.steps[0].control.id, 4203);
  EXPECT_EQ(script.steps[0].text, "0.25");
  EXPECT_EQ(script.steps[1].kind, ScriptStep::kSet);
  EXPECT_EQ(script.steps[1].value, 1);
  EXPECT_EQ(script.steps[2].value, 0);
}

TEST(UserScript, AnswerSequencesAndRenderedWindows) {
  pdehost::UserScript script;
  std::string error;
  // The spacing around the semicolons differs on purpose: none after "7;", a space on both sides
  // after "1.8".
  ASSERT_TRUE(
      pdehost::ParseUserScript("answer do choose RGBs 201 2; click RGBs 7;type RGBs 3 1.8 ; key return; click 'ok  '\n"
                               "render HuevantaUI build/expert.png\n",
                               &script, &error))
      << error;
  // The five actions after "answer do" nest inside one step, so two lines make two steps, not six.
  ASSERT_EQ(script.steps.size(), 2u);
  const ScriptStep& answer = script.steps[0];
  EXPECT_EQ(answer.kind, ScriptStep::kAnswerSteps);
  ASSERT_EQ(answer.answer.size(), 5u);
  EXPECT_EQ(answer.answer[0].kind, ScriptStep::kChoose);
  EXPECT_EQ(answer.answer[0].control.id, 201);
  EXPECT_EQ(answer.answer[0].item, 2);
  EXPECT_EQ(answer.answer[1].kind, ScriptStep::kClick);
  EXPECT_EQ(answer.answer[2].kind, ScriptStep::kType);
  // The space before the semicolon is not part of the typed text.
  EXPECT_EQ(answer.answer[2].text, "1.8");
  EXPECT_EQ(answer.answer[3].charCode, 13);
  EXPECT_EQ(answer.answer[4].kind, ScriptStep::kClickCommand);
  EXPECT_EQ(answer.answer[4].command, static_cast<UInt32>('ok  '));
  EXPECT_EQ(script.steps[1].kind, ScriptStep::kRender);
  // Render fills two strings: the window's name goes to window and the output path to text.
  EXPECT_EQ(script.steps[1].window, "HuevantaUI");
  EXPECT_EQ(script.steps[1].text, "build/expert.png");
}

TEST(UserScript, ChooseTakesAPositionOrATitle) {
  pdehost::UserScript script;
  std::string error;
  ASSERT_TRUE(
      pdehost::ParseUserScript("choose BIDI 205 2\n"
                               "choose BIDI 205 SEPSIM\n"
                               "choose HVNT 206 Full (Output GCR)\n"
                               "choose TeSt 6 \"3\"\n"
                               "answer do choose TeSt 6 Glossy; click 'ok  '\n",
                               &script, &error))
      << error;
  ASSERT_EQ(script.steps.size(), 5u);
  // A bare number sets item and leaves text empty; a title sets text and leaves item 0. Positions
  // start at 1 (BadLinesAreNamed refuses 0), so item 0 can mean "look at the title".
  EXPECT_EQ(script.steps[0].item, 2);
  EXPECT_TRUE(script.steps[0].text.empty());
  EXPECT_EQ(script.steps[1].item, 0);
  EXPECT_EQ(script.steps[1].text, "SEPSIM");
  // An unquoted title runs to the end of the line, spaces and parentheses included.
  EXPECT_EQ(script.steps[2].text, "Full (Output GCR)");
  // A title that is a number is quoted.
  EXPECT_EQ(script.steps[3].item, 0);
  EXPECT_EQ(script.steps[3].text, "3");
  ASSERT_EQ(script.steps[4].answer.size(), 2u);
  EXPECT_EQ(script.steps[4].answer[0].kind, ScriptStep::kChoose);
  // Within an answer sequence the title ends at the semicolon instead, or the click after it would
  // be swallowed.
  EXPECT_EQ(script.steps[4].answer[0].text, "Glossy");
}

TEST(UserScript, BadLinesAreNamed) {
  // The expected text is only the start of the message: the line number and the action whose form
  // was broken. An unknown action is quoted instead.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"click ImSh 4225\nfrobnicate 3\n", "script line 2: unknown action 'frobnicate'"},
      {"click abc\n", "script line 1: expected click"},
      {"click ImSh 4225 extra\n", "script line 1: expected click"},
      {"click ImSh twelve\n", "script line 1: expected click"},
      {"choose ImSh 1 0\n", "script line 1: expected choose"},
      {"choose ImSh 1 -2\n", "script line 1: expected choose"},
      {"choose ImSh 1\n", "script line 1: expected choose"},
      {"choose ImSh 1 \"\"\n", "script line 1: expected choose"},
      {"key f13\n", "script line 1: expected key"},
      {"hold ImSh 4207 sideways 1\n", "script line 1: expected hold"},
      {"wait -1\n", "script line 1: expected wait"},
      {"wait forever\n", "script line 1: expected wait"},
      {"type ImSh 4203 \"unclosed\n", "script line 1: expected type"},
      {"answer 'ok \n", "script line 1: expected answer"},
      {"sync now\n", "script line 1: expected sync"},
      {"set ImSh 4201 2\n", "script line 1: expected set"},
      {"set ImSh 4201\n", "script line 1: expected set"},
      {"replace ImSh\n", "script line 1: expected replace"},
      {"answer do\n", "script line 1: expected answer"},
      {"answer do wait 2\n", "script line 1: expected answer"},
      {"answer do choose RGBs 201\n", "script line 1: expected answer"},
      {"answer do render RGBCustomSetup\n", "script line 1: expected answer"},
      {"render HuevantaUI\n", "script line 1: expected render"},
      {"'' x\n", "script line 1: unknown action ''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pdehost::UserScript script;
    std::string error;
    EXPECT_FALSE(pdehost::ParseUserScript(c.text, &script, &error));
    // rfind with position 0 can match only at the very start, so this is a prefix test; what
    // follows in the message is left open.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

TEST(UserScript, ReopenLooksAtAnotherPaneAndBack) {
  pdehost::UserScript script;
  std::string error;
  ASSERT_TRUE(pdehost::ParseUserScript("click ImSh 4233\nreopen\n", &script, &error)) << error;
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[1].kind, ScriptStep::kReopen);
  // The line is the step's place in the text, not its index, which is 1 here.
  EXPECT_EQ(script.steps[1].line, 2);
  // It takes no words, and a modal dialog has no pane to leave.
  for (const char* text : {"reopen ImSh 4203\n", "reopen now\n"}) {
    // script and error still hold the earlier successful parse, so a failing call has to write a
    // new message itself.
    EXPECT_FALSE(pdehost::ParseUserScript(text, &script, &error)) << text;
    EXPECT_EQ(error.rfind("script line 1: expected reopen", 0), 0u) << error;
  }
  // The fault is reported against the outer action: the message asks for an answer, not for a
  // reopen.
  EXPECT_FALSE(pdehost::ParseUserScript("answer do reopen\n", &script, &error));
  EXPECT_EQ(error.rfind("script line 1: expected answer", 0), 0u) << error;
}

TEST(UserScript, MissingFileIsAnError) {
  pdehost::UserScript script;
  std::string error;
  EXPECT_FALSE(pdehost::LoadUserScript("/nonexistent/actions.script", &script, &error));
  // Only the path is looked for, as the rest of the message is not fixed here.
  EXPECT_NE(error.find("/nonexistent/actions.script"), std::string::npos);
}

TEST(UserScript, PathsThatAreNoReadableFileAreRefusedWithTheReason) {
  for (const BadFile& bad : BadFiles()) {
    if (bad.status == noErr) continue;  // files that are read; their lines are judged below
    SCOPED_TRACE(bad.name);
    const MadeBadFile file(bad);
    // A case that reports itself as skipped is passed over without failing the test.
    if (file.Skipped()) continue;
    pdehost::UserScript script;
    std::string error;
    EXPECT_FALSE(pdehost::LoadUserScript(file.Path(), &script, &error));
    // The path must be followed directly by a colon and a space, with the table's reason elsewhere
    // in the same message.
    EXPECT_NE(error.find(file.Path() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
  }
}

TEST(UserScript, BytesThatAreNotPrintableAreShownEscaped) {
  // Control bytes, invalid UTF-8, C1 controls and direction marks must come out as \xNN, while
  // printable UTF-8 such as the last case's letters stays as it is. Some literals are split
  // because a hex escape takes every hex digit after it: "\x9b31m" in one piece would read 9b31 as
  // a single value.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"click \x1b[2J\x1b]0;owned\x07 1\n", "click \\x1B[2J\\x1B]0;owned\\x07 1"},
      {"\x1b[31mred\n", "unknown action '\\x1B[31mred'"},
      {"key \xff\xfe\n", "key \\xFF\\xFE"},
      {"key \xc2\x9b"
       "31m\n",
       "key \\xC2\\x9B31m"},  // C1 control: a terminal escape too
      {"key a\xe2\x80\xae"
       "cba\n",
       "key a\\xE2\\x80\\xAEcba"},  // turns what follows around
      {"type ImSh 1 \"Gr\xc3\xb6\xc3\x9f"
       "e\" x\n",
       "type ImSh 1 \"Gr\xc3\xb6\xc3\x9f"
       "e\" x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    pdehost::UserScript script;
    std::string error;
    EXPECT_FALSE(pdehost::ParseUserScript(c.text, &script, &error));
    EXPECT_NE(error.find(c.shown), std::string::npos) << error;
    // The cast matters where char is signed: the bytes of a printable UTF-8 letter would be
    // negative and wrongly count as below 0x20. A line feed is below 0x20 too, so the message has
    // to stay on one line.
    for (char byte : error) EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) << error;
  }
}

}  // namespace
