// SaveRestoreResFile: a scope guard that makes the saved current resource file current again.
#pragma once

#include <CoreServices/CoreServices.h>

class SaveRestoreResFile {
 public:
  SaveRestoreResFile() : mSaved(CurResFile()) {}
  ~SaveRestoreResFile() { UseResFile(mSaved); }
  SaveRestoreResFile(SaveRestoreResFile const&) = delete;
  SaveRestoreResFile& operator=(SaveRestoreResFile const&) = delete;

 private:
  SInt16 mSaved;
};
