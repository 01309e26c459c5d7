// PPDFile: the FileMac that names a PPD file.
#pragma once

#include "FileMac.h"

class PPDFile : public FileMac {
 public:
  // The file `name` in directory `dirID` of volume `vRefNum`.
  PPDFile(short vRefNum, long dirID, char* name);
  // An empty PPDFile (the argument is not used).
  explicit PPDFile(unsigned char unused);
  // The file at a file URL; a file that cannot be opened when the URL names none.
  explicit PPDFile(__CFURL const* url);
};
