// The user's home as a session on the platform has it: a Library folder with a Preferences folder.
#pragma once

#include <string>

namespace pdehost {

// Makes $HOME/Library/Preferences, and Library, each with mode 0700, where they are missing; folders
// that exist are left as they are. True when the folder is there (or there is no HOME); else false
// with *reason.
bool EnsurePreferencesFolder(std::string* reason);

}  // namespace pdehost
