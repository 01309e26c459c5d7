// A user's script of actions in the print dialog: parsed from text, one action a line.
#pragma once
#include <Carbon/Carbon.h>

#include <string>
#include <vector>

namespace pdehost {

// One line of a script.
struct ScriptStep {
  enum Kind {
    kClick,
    kClickCommand,
    kType,
    kReplace,
    kPaste,
    kChoose,
    kSet,
    kKey,
    kHold,
    kAnswer,
    kAnswerSteps,
    kWait,
    kSettle,
    kSync,
    kRender,
    kReopen
  };
  Kind kind = kClick;
  int line = 0;                    // 1-based line in the script
  ControlID control = {0, 0};      // kClick, kType, kReplace, kPaste, kChoose, kSet, kHold; kAnswer's field
  UInt32 command = 0;              // kClickCommand, kAnswer
  std::string text;                // kType, kReplace, kPaste; kAnswer's typed text; kChoose's title
  MenuItemIndex item = 0;          // kChoose: the position (0 when chosen by title)
  SInt32 value = 0;                // kSet: the value the control ends with
  SInt16 charCode = 0;             // kKey
  ControlPartCode part = 0;        // kHold
  double seconds = 0;              // kHold, kWait, kSettle (its time limit)
  bool hasField = false;           // kAnswer types into a field first
  bool reinitialize = false;       // kSync: Sync(true) instead of Sync(false)
  std::string window;              // kRender: the NIB window name or title
  std::vector<ScriptStep> answer;  // kAnswerSteps: the actions done in the next modal dialog
};

// A parsed script.
struct UserScript {
  std::vector<ScriptStep> steps;
};

// Parses script text; on a bad line returns false with *error naming the line and the fault.
bool ParseUserScript(const std::string& text, UserScript* script, std::string* error);
// Reads and parses a script file ("-" reads standard input); false with *error on failure.
bool LoadUserScript(const std::string& path, UserScript* script, std::string* error);
// A four-character code as text, quoted when it has blanks or odd characters.
std::string FourCharText(UInt32 code);

}  // namespace pdehost
