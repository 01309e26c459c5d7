// FileMac: File Manager and Resource Manager calls on one file, with the last status kept.
#include "FileMac.h"

#include <cstring>

#include "PPDStringUtils.h"

// Wraps File Manager and Resource Manager calls around one FSSpec. Both filling constructors start
// from the same empty state, then set mSpec and, when an FSRef can be made from it, the path. The
// data fork methods leave their status in mLastError, and reading, writing and closing answer
// fnOpnErr until openDataFork has succeeded. The resource fork has its own open flag and reference
// number; Use needs that fork open, and Restore goes back to the resource file that Use
// remembered.
FileMac::FileMac() { InitializeFields(); }

FileMac::FileMac(short vRefNum, long dirID, char* name) {
  InitializeFields();
  // A null or empty name leaves the zeroed FSSpec and an object that is not valid.
  if (name == nullptr || *name == '\0') return;
  Str255 pascalName;
  ctoPStr(name, pascalName);
  if (std::strlen(name) <= 63) {
    mSpec.vRefNum = vRefNum;
    mSpec.parID = static_cast<SInt32>(dirID);
    // The Pascal string's length byte is copied along with its characters: for "A.ppd"
    // pascalName[0] is 5, so 6 bytes move.
    std::memcpy(mSpec.name, pascalName, pascalName[0] + 1u);
  } else {
    // A name longer than an FSSpec holds gets the File Manager's short stand-in name.
    FSMakeFSSpec(vRefNum, static_cast<SInt32>(dirID), pascalName, &mSpec);
  }
  FSRef ref;
  // When no FSRef can be made the path stays empty, yet the object still becomes valid, so valid()
  // does not promise that the file exists.
  if (FSpMakeFSRef(&mSpec, &ref) == noErr) mPath = ref.path;
  mValid = true;
}

FileMac::FileMac(FSSpec const& fileSpec) {
  InitializeFields();
  mSpec = fileSpec;
  FSRef ref;
  if (FSpMakeFSRef(&mSpec, &ref) == noErr) mPath = ref.path;
  mValid = true;
}

FileMac::~FileMac() {
  if (mDataForkOpen) closeDataFork();
}

void FileMac::InitializeFields() {
  mLastError = noErr;
  mValid = false;
  std::memset(&mSpec, 0, sizeof mSpec);
  mPath.clear();
  mResourceForkOpen = false;
  mResourceRefNum = -1;
  mSavedResFile = -1;
  mDataForkOpen = false;
  mDataRefNum = -1;
}

// Leaves mValid alone; a subclass sets that separately through SetValid.
void FileMac::SetFile(FSSpec const& fileSpec, std::string const& path) {
  mSpec = fileSpec;
  mPath = path;
}

void FileMac::getFileInfo(FSSpec* fileSpec) {
  if (fileSpec) *fileSpec = mSpec;
}

void FileMac::getFileInfo(short* vRefNum, long* dirID, char* name) {
  if (vRefNum) *vRefNum = mSpec.vRefNum;
  if (dirID) *dirID = mSpec.parID;
  if (name) ptoCStr(mSpec.name, name);
}

FSSpec const* FileMac::getFileInfo() { return &mSpec; }

void FileMac::getFileName(char* name) {
  if (name) ptoCStr(mSpec.name, name);
}

bool FileMac::exists() {
  FInfo info;
  return FSpGetFInfo(&mSpec, &info) == noErr;
}

OSErr FileMac::openDataFork(char permission) {
  SInt16 refNum = -1;
  mLastError = FSpOpenDF(&mSpec, permission, &refNum);
  if (mLastError == noErr) {
    mDataForkOpen = true;
    mDataRefNum = refNum;
  }
  return mLastError;
}

OSErr FileMac::closeDataFork() {
  if (!mDataForkOpen) return mLastError = fnOpnErr;
  mLastError = FSClose(mDataRefNum);
  // The fork counts as closed even when FSClose reports an error, so the destructor does not close
  // it a second time.
  mDataForkOpen = false;
  mDataRefNum = 0;
  return mLastError;
}

OSErr FileMac::createDataFork(unsigned long creator, unsigned long type) {
  return mLastError =
             HCreate(mSpec.vRefNum, mSpec.parID, mSpec.name, static_cast<OSType>(creator), static_cast<OSType>(type));
}

short FileMac::getDataForkRefNum() { return mDataForkOpen ? mDataRefNum : -1; }

bool FileMac::dataForkOpen() { return mDataForkOpen; }

unsigned long FileMac::dataForkSize() {
  HParamBlockRec block;
  // The zeroed ioFDirIndex makes the call look the file up by name instead of by its index in the
  // directory.
  std::memset(&block, 0, sizeof block);
  block.fileParam.ioVRefNum = mSpec.vRefNum;
  block.fileParam.ioDirID = mSpec.parID;
  block.fileParam.ioNamePtr = mSpec.name;
  mLastError = PBHGetFInfoSync(&block);
  if (mLastError != noErr || block.fileParam.ioFlLgLen < 0) return 0;
  return static_cast<unsigned long>(block.fileParam.ioFlLgLen);
}

OSErr FileMac::dataForkRead(char* buffer, unsigned long* count) {
  if (!mDataForkOpen) return mLastError = fnOpnErr;
  if (count == nullptr) return mLastError = paramErr;
  // The File Manager counts in signed 32 bits, so a request for 3,000,000,000 bytes is lowered to
  // 2,147,483,647.
  SInt32 wanted = *count > INT32_MAX ? INT32_MAX : static_cast<SInt32>(*count);
  // FSRead replaces the wanted count with the number of bytes read, and gives eofErr for a short
  // read at the file's end; PPDFileStream::Read accepts that status.
  mLastError = FSRead(mDataRefNum, &wanted, buffer);
  *count = static_cast<unsigned long>(wanted < 0 ? 0 : wanted);
  return mLastError;
}

OSErr FileMac::dataForkWrite(char* bytes, unsigned long count) {
  if (!mDataForkOpen) return mLastError = fnOpnErr;
  SInt32 wanted = count > INT32_MAX ? INT32_MAX : static_cast<SInt32>(count);
  return mLastError = FSWrite(mDataRefNum, &wanted, bytes);
}

OSErr FileMac::OpenResourceFork(char permission) {
  ResFileRefNum refNum = FSpOpenResFile(&mSpec, permission);
  if (refNum == -1) {
    mLastError = ResError();
    return mLastError;
  }
  mResourceForkOpen = true;
  mResourceRefNum = refNum;
  return noErr;
}

OSErr FileMac::CloseResourceFork() {
  if (mResourceForkOpen) {
    CloseResFile(mResourceRefNum);
    mResourceForkOpen = false;
    mResourceRefNum = -1;
  }
  return noErr;
}

bool FileMac::Use() {
  if (!mResourceForkOpen) return false;
  // The current file has to be noted before UseResFile changes it. There is one slot, so each Use
  // should be paired with a Restore before the next.
  mSavedResFile = CurResFile();
  UseResFile(mResourceRefNum);
  return true;
}

bool FileMac::Restore() {
  if (mSavedResFile == -1) return false;
  UseResFile(mSavedResFile);
  // Clearing the slot makes a second Restore return false instead of switching again.
  mSavedResFile = -1;
  return true;
}
