// FileMac: one File Manager file, named by an FSSpec and a POSIX path, with its data and resource forks.
#pragma once

#include <CoreServices/CoreServices.h>
#include <cstdint>
#include <string>

class FileMac {
 public:
  // No file, not valid.
  FileMac();
  // The file `name` in directory `dirID` of volume `vRefNum`; valid for a non-empty name.
  FileMac(short vRefNum, long dirID, char* name);
  // The file an FSSpec names; valid.
  explicit FileMac(FSSpec const& fileSpec);
  // Closes the data fork when it is open.
  virtual ~FileMac();

  FileMac(FileMac const&) = delete;
  FileMac& operator=(FileMac const&) = delete;

  // True when the object names a file.
  bool valid() const { return mValid; }
  // The status of the last file operation.
  OSErr getError() const { return mLastError; }
  // The file's absolute POSIX path ("" when unknown): the file's identity.
  char const* getPath() const { return mPath.c_str(); }

  // Copies the FSSpec out.
  virtual void getFileInfo(FSSpec* fileSpec);
  // Volume, directory and the name as NUL-terminated text (`name` holds 256 bytes).
  virtual void getFileInfo(short* vRefNum, long* dirID, char* name);
  // The FSSpec.
  virtual FSSpec const* getFileInfo();
  // The FSSpec's name as NUL-terminated text (`name` holds 256 bytes).
  virtual void getFileName(char* name);
  // True when the file exists.
  virtual bool exists();
  // Opens the data fork; returns the status.
  virtual OSErr openDataFork(char permission);
  // Closes the data fork; -38 when it is not open.
  virtual OSErr closeDataFork();
  // Creates the file; returns the status.
  virtual OSErr createDataFork(unsigned long creator, unsigned long type);
  // The data fork's reference number, or -1 when it is not open.
  virtual short getDataForkRefNum();
  // True while the data fork is open.
  virtual bool dataForkOpen();
  // Writes `count` bytes; -38 when the fork is not open.
  virtual OSErr dataForkWrite(char* bytes, unsigned long count);
  // Reads up to *count bytes; *count becomes the number read; -38 when the fork is not open.
  virtual OSErr dataForkRead(char* buffer, unsigned long* count);

  // The data fork's length in bytes, 0 on any error.
  unsigned long dataForkSize();

  // Opens the file as a resource file; 0 or the Resource Manager's error.
  OSErr OpenResourceFork(char permission);
  // True while the resource fork is open.
  bool ResourceForkOpen() const { return mResourceForkOpen; }
  // The resource file's reference number, or -1.
  short GetResourceForkRefNum() const { return mResourceForkOpen ? mResourceRefNum : -1; }
  // Closes the resource fork; returns 0.
  OSErr CloseResourceFork();
  // Makes the open resource file current, remembering the previous one; false when none is open.
  bool Use();
  // Makes the remembered resource file current again; false when none was remembered.
  bool Restore();

 protected:
  void SetValid(bool valid) { mValid = valid; }
  void SetFile(FSSpec const& fileSpec, std::string const& path);

 private:
  void InitializeFields();

  OSErr mLastError;
  bool mValid;
  FSSpec mSpec;
  std::string mPath;
  bool mResourceForkOpen;
  int16_t mResourceRefNum;
  int16_t mSavedResFile;
  bool mDataForkOpen;
  int16_t mDataRefNum;
};
