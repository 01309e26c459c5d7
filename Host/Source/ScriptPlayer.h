// Playing a user's script in the dialog window through the scripted user.
#pragma once
#include "UserScript.h"

#include <functional>
#include <string>

namespace pdehost {

// What a script acts on: the dialog window, the dialog's Sync for "sync" lines, its Close and Open of
// the pane for "reopen" lines, and the number of threads the process ran before the pane started
// ("settle" waits until it is back).
struct ScriptTarget {
  WindowRef window = nullptr;
  std::function<OSStatus(bool reinitialize)> sync;
  std::function<OSStatus()> reopen;
  int baselineThreads = 1;
};

// Plays one step and pumps the main event queue; false with *error naming the line.
bool PlayStep(const ScriptStep& step, const ScriptTarget& target, std::string* error);

}  // namespace pdehost
