// Playing a user's script in the dialog window through the scripted user.
#pragma once
#include "UserScript.h"

#include <functional>
#include <string>

namespace pdehost {

// What a script acts on: the dialog window, and the dialog's Sync for "sync" lines.
struct ScriptTarget {
  WindowRef window = nullptr;
  std::function<OSStatus(bool reinitialize)> sync;
};

// Plays one step and pumps the main event queue; false with *error naming the line.
bool PlayStep(const ScriptStep& step, const ScriptTarget& target, std::string* error);

}  // namespace pdehost
