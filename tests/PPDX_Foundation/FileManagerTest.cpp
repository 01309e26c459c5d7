// FileMac and PPDFile over the File Manager and Resource Manager stand-ins.
#include <gtest/gtest.h>

#include <CoreServices/CoreServices.h>

#include <cstring>
#include <string>

#include "FileMac.h"
#include "PPDFile.h"
#include "PPDXFoundationTestSupport.h"

// Runs file objects through opening, reading, writing and closing on files in a temporary folder,
// and checks the Mac error code of each failure. Files are reached by URL, by FSSpec, or by
// volume, directory and name, and the different ways must lead to the same path even when the name
// is too long for an FSSpec. A fork has to be opened before it is read and can be closed once;
// opening a resource fork also involves the current resource file, which must be the old one again
// at the end.
TEST(FileMac, ReadsPartiallyThenReportsEndOfFile) {
  TempDir folder;
  std::string path = folder.Write("data.ppd", "0123456789");
  CFURLRef url = FileURL(path);
  PPDFile file(url);
  CFRelease(url);
  EXPECT_FALSE(file.valid());  // a PPDFile never answers valid
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(path, file.getPath());
  EXPECT_EQ(10u, file.dataForkSize());

  char buffer[16];
  // Goes in as the room in the buffer and comes back as the number of bytes read, so it has to be
  // set again before each read.
  unsigned long count = sizeof buffer;
  EXPECT_EQ(fnOpnErr, file.dataForkRead(buffer, &count));
  EXPECT_EQ(fnOpnErr, file.closeDataFork());
  ASSERT_EQ(noErr, file.openDataFork(fsRdPerm));
  count = 4;
  EXPECT_EQ(noErr, file.dataForkRead(buffer, &count));
  EXPECT_EQ(4u, count);
  // Asks for 16 bytes when 4 of the 10 are already read. The remaining 6 are delivered together
  // with eofErr, so the error does not mean that the buffer is empty.
  count = sizeof buffer;
  EXPECT_EQ(eofErr, file.dataForkRead(buffer, &count));
  EXPECT_EQ(6u, count);
  EXPECT_EQ(noErr, file.closeDataFork());
  EXPECT_EQ(-1, file.getDataForkRefNum());
}

TEST(FileMac, KeepsNamesLongerThanAnFSSpecHolds) {
  TempDir folder;
  std::string longName(120, 'n');
  longName += ".ppd";
  std::string path = folder.Write(longName, "*PPD-Adobe: \"4.3\"\n");
  CFURLRef url = FileURL(path);
  PPDFile fromURL(url);
  CFRelease(url);
  EXPECT_EQ(path, fromURL.getPath());
  EXPECT_TRUE(fromURL.exists());
  char specName[256];
  fromURL.getFileName(specName);
  // The real name has 124 characters and an FSSpec takes 63, so a shorter name has to be answered
  // here.
  EXPECT_LE(std::strlen(specName), 63u);

  // The short stand-in name leads back to the same file.
  short volume;
  long directory;
  fromURL.getFileInfo(&volume, &directory, specName);
  PPDFile again(volume, directory, specName);
  EXPECT_TRUE(again.exists());
  EXPECT_EQ(path, again.getPath());

  // A long name handed to the constructor is not cut into another file's name.
  PPDFile direct(volume, directory, const_cast<char*>(longName.c_str()));
  EXPECT_TRUE(direct.exists());
  EXPECT_EQ(path, direct.getPath());
}

TEST(FileMac, CreatesWritesAndOpensResourceFiles) {
  TempDir folder;
  std::string path = folder.Write("made", "");
  // Leaves a path in an existing folder with no file at it, so that the create call below starts
  // from nothing.
  unlink(path.c_str());
  CFURLRef dirURL = FileURL(folder.path());
  FSRef dirRef;
  ASSERT_TRUE(CFURLGetFSRef(dirURL, &dirRef));
  CFRelease(dirURL);
  FSCatalogInfo info;
  // The folder's node ID serves as the directory ID that the next constructor expects.
  ASSERT_EQ(noErr, FSGetCatalogInfo(&dirRef, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr));
  FileMac file(kFSDefaultVolume, static_cast<long>(info.nodeID), const_cast<char*>("made"));
  // A location can be valid before there is a file: valid speaks of the place, exists of the file.
  EXPECT_TRUE(file.valid());
  EXPECT_FALSE(file.exists());
  EXPECT_EQ(noErr, file.createDataFork('NUV1', 'TEXT'));
  // Creating twice is refused and does not replace the existing file.
  EXPECT_EQ(dupFNErr, file.createDataFork('NUV1', 'TEXT'));
  ASSERT_EQ(noErr, file.openDataFork(fsRdWrPerm));
  char text[] = "abc";
  EXPECT_EQ(noErr, file.dataForkWrite(text, 3));
  file.closeDataFork();
  EXPECT_EQ(3u, file.dataForkSize());

  // Not a property list: the Resource Manager refuses it.
  EXPECT_EQ(mapReadErr, file.OpenResourceFork(fsRdPerm));
  EXPECT_FALSE(file.ResourceForkOpen());

  std::string resources = std::string(NUV_SOURCE_DIR) + "/PPD X/Resources/PPDErrors.rsrc";
  FSSpec fileSpec;
  Str255 name;
  // A Pascal string keeps its length in the first byte and the text after it, so the path may have
  // at most 255 bytes.
  name[0] = static_cast<unsigned char>(resources.size());
  std::memcpy(name + 1, resources.data(), resources.size());
  ASSERT_EQ(noErr, FSMakeFSSpec(0, 0, name, &fileSpec));
  FileMac errors(fileSpec);
  // Remembered to show that opening, using and closing the fork leave the current resource file as
  // it was.
  short before = CurResFile();
  ASSERT_EQ(noErr, errors.OpenResourceFork(fsRdPerm));
  EXPECT_TRUE(errors.Use());
  EXPECT_EQ(errors.GetResourceForkRefNum(), CurResFile());
  EXPECT_TRUE(errors.Restore());
  // One Use allows one Restore; the second has nothing to go back to.
  EXPECT_FALSE(errors.Restore());
  EXPECT_EQ(noErr, errors.CloseResourceFork());
  EXPECT_FALSE(errors.ResourceForkOpen());
  EXPECT_EQ(before, CurResFile());
  unlink(path.c_str());
}

// FSMakeFSSpec tells a missing file from a missing folder, and names a missing file in a folder
// that is there, as the File Manager does.
TEST(FileMac, MakeFSSpecTellsMissingFilesFromMissingFolders) {
  TempDir folder;
  folder.Write("present.ppd", "x");
  folder.Write("sub/inner.ppd", "y");
  struct Case {
    char const* name;  // below the folder
    OSErr status;
    bool named;  // the FSSpec made names the file, which is written afterwards when missing
  } const cases[] = {
      {"present.ppd", noErr, true},       {"sub", noErr, true},
      {"sub/inner.ppd", noErr, true},     {"missing.ppd", fnfErr, true},
      {"sub/missing.ppd", fnfErr, true},  {"nowhere/missing.ppd", dirNFErr, false},
      {"present.ppd/x", dirNFErr, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const path = folder / c.name;
    Str255 name;
    name[0] = static_cast<unsigned char>(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec location;
    // Cleared first, so that whatever the FSSpec names afterwards can only come from the call.
    std::memset(&location, 0, sizeof location);
    EXPECT_EQ(c.status, FSMakeFSSpec(0, 0, name, &location));
    // Where the folder is missing, or a file stands in its place, there is no location to build a
    // file object from.
    if (!c.named) continue;
    if (c.status == fnfErr) folder.Write(c.name, "");
    FileMac named(location);
    EXPECT_EQ(path, named.getPath());
  }
}

TEST(FileMac, MissingFilesFailCleanly) {
  CFURLRef url = FileURL("/nonexistent/dir/file.ppd");
  PPDFile missing(url);
  CFRelease(url);
  EXPECT_FALSE(missing.exists());
  EXPECT_EQ(fnfErr, missing.openDataFork(fsRdPerm));
  // The size of a missing file is 0, the same as for an empty one, so only exists tells the two
  // apart.
  EXPECT_EQ(0u, missing.dataForkSize());
  // The cast picks the constructor; a bare 0 could just as well be taken for a null URL.
  PPDFile empty(static_cast<unsigned char>(0));
  EXPECT_FALSE(empty.exists());
  // A null name is accepted and gives an object that is not valid.
  FileMac none(0, 0, nullptr);
  EXPECT_FALSE(none.valid());
}
