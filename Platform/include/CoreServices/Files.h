// File Manager: FSSpec and FSRef file names, data fork access and catalog queries.
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreServices/MacErrors.h>
#include <CoreFoundation/CFURL.h>  // CFURLGetFSRef, CFURLCreateFromFSRef: defined with the File Manager

#ifdef __cplusplus
extern "C" {
#endif

enum { fsCurPerm = 0, fsRdPerm = 1, fsWrPerm = 2, fsRdWrPerm = 3 };

// The one volume of this file system and its root directory.
enum { kFSDefaultVolume = -100, fsRtParID = 1, fsRtDirID = 2 };

// A file named by volume, parent directory ID and a name of at most 63 bytes.
// Longer names are given a short stand-in name that the File Manager resolves.
struct FSSpec {
  SInt16 vRefNum;
  SInt32 parID;
  Str63 name;
};
typedef struct FSSpec FSSpec;
typedef FSSpec* FSSpecPtr;

// A file or directory named by its absolute POSIX path.
struct FSRef {
  char path[1024];
};
typedef struct FSRef FSRef;
typedef FSRef* FSRefPtr;

// Finder information of a file.
struct FInfo {
  OSType fdType;
  OSType fdCreator;
  UInt16 fdFlags;
  Point fdLocation;
  SInt16 fdFldr;
};
typedef struct FInfo FInfo;

// The parameter block of PBHGetFInfoSync (file fields only).
struct HFileParam {
  OSErr ioResult;
  StringPtr ioNamePtr;
  SInt16 ioVRefNum;
  SInt16 ioFRefNum;
  SInt16 ioFDirIndex;
  FInfo ioFlFndrInfo;
  SInt32 ioDirID;
  SInt32 ioFlLgLen;
  SInt32 ioFlPyLen;
  SInt32 ioFlRLgLen;
  SInt32 ioFlRPyLen;
  UInt32 ioFlCrDat;
  UInt32 ioFlMdDat;
};
typedef struct HFileParam HFileParam;
union HParamBlockRec {
  HFileParam fileParam;
};
typedef union HParamBlockRec HParamBlockRec;
typedef HParamBlockRec* HParmBlkPtr;

typedef UInt32 FSCatalogInfoBitmap;
enum {
  kFSCatInfoNone = 0x00000000,
  kFSCatInfoVolume = 0x00000008,
  kFSCatInfoParentDirID = 0x00000010,
  kFSCatInfoNodeID = 0x00000020,
  kFSCatInfoNodeFlags = 0x00000002,
  kFSCatInfoDataSizes = 0x00004000,
  kFSCatInfoGettableInfo = 0x0003FFFF
};
enum { kFSNodeIsDirectoryMask = 0x0010 };

// What FSGetCatalogInfo reports about a file or directory.
struct FSCatalogInfo {
  UInt16 nodeFlags;
  SInt16 volume;
  UInt32 parentDirID;
  UInt32 nodeID;
  UInt64 dataLogicalSize;
};
typedef struct FSCatalogInfo FSCatalogInfo;

// Fills an FSSpec for a name in a directory; fnfErr when the file does not exist (the FSSpec is still made).
OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* fileSpec);
// The Finder information of a file; fnfErr when it does not exist.
OSErr FSpGetFInfo(const FSSpec* fileSpec, FInfo* info);
// Opens a file's data fork; its reference number through refNum.
OSErr FSpOpenDF(const FSSpec* fileSpec, SInt8 permission, SInt16* refNum);
// Reads up to *count bytes; *count becomes the number read, eofErr when fewer were left.
OSErr FSRead(SInt16 refNum, SInt32* count, void* buffer);
// Writes *count bytes; *count becomes the number written.
OSErr FSWrite(SInt16 refNum, SInt32* count, const void* buffer);
// Closes an open fork.
OSErr FSClose(SInt16 refNum);
// Creates an empty file; dupFNErr when it exists.
OSErr HCreate(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, OSType creator, OSType fileType);
// Deletes a file.
OSErr FSpDelete(const FSSpec* fileSpec);
// File information (sizes, Finder information) of the file named by ioVRefNum, ioDirID and ioNamePtr.
OSErr PBHGetFInfoSync(HParmBlkPtr block);
// The FSRef of the file an FSSpec names; fnfErr when it does not exist.
OSErr FSpMakeFSRef(const FSSpec* fileSpec, FSRef* ref);
// Catalog information, name, FSSpec and parent of the object an FSRef names; each output may be null.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo, void* outName,
                       FSSpec* fsSpec, FSRef* parentRef);

#ifdef __cplusplus
}
#endif
