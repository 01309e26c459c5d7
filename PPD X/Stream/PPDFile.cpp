// PPDFile: a FileMac for a PPD file, made from volume/directory/name or from a file URL.
#include "PPDFile.h"

#include <cstring>

PPDFile::PPDFile(short vRefNum, long dirID, char* name) : FileMac(vRefNum, dirID, name) { SetValid(false); }

PPDFile::PPDFile(unsigned char) : FileMac() { SetValid(false); }

PPDFile::PPDFile(__CFURL const* url) : FileMac() {
  FSSpec fileSpec;
  std::memset(&fileSpec, 0, sizeof fileSpec);
  FSRef ref;
  if (url != nullptr && CFURLGetFSRef(url, &ref) &&
      FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &fileSpec, nullptr) == noErr) {
    SetFile(fileSpec, ref.path);
  } else {
    FSMakeFSSpec(0, 0, reinterpret_cast<ConstStr255Param>("\0"), &fileSpec);
    SetFile(fileSpec, std::string());
  }
  // A PPDFile never answers valid: a restored document re-locates its file from the URL.
  SetValid(false);
}
