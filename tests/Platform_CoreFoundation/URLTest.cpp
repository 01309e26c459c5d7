// CFURL: file-system paths, components, schemes and file contents.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "CFText.h"
#include "FileProbes.h"
#include "FullDisk.h"
#include "TempDir.h"

namespace {

// Tests CFURL as a path converter, a URL parser and a way to read and write files. PathURL builds
// a file URL from a POSIX path and PathOf converts one back, so most path checks are round trips
// between the two. The middle tests add and remove components and resolve a relative string
// against a base. The file tests work inside a TempDir and check the error code along with the
// result, including what remains on disk after a failed write.
CFRef<CFURLRef> PathURL(const char* path, bool isDirectory) {
  return CFRef<CFURLRef>::Adopt(
      CFURLCreateWithFileSystemPath(nullptr, Str(path).get(), kCFURLPOSIXPathStyle, isDirectory));
}

// The adopted copy is a temporary that lives until the end of the return statement, long enough
// for Text to read it.
std::string PathOf(CFURLRef url) {
  return Text(CFRef<CFStringRef>::Adopt(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle)).get());
}

TEST(URL, FileSystemPathsAndComponents) {
  // The URL string and the file-system path differ on purpose. The string is percent-escaped
  // UTF-8, so ö becomes %C3%B6, and a directory ends in a slash; the path is unescaped and has no
  // trailing slash except for the root. Dot segments are already resolved in both:
  // "/tmp/a/../b/./Größe" becomes "/tmp/b/Größe".
  struct Case {
    const char* path;
    bool isDirectory;
    const char* string;
    const char* fileSystemPath;
    const char* last;
  } const cases[] = {
      {"/Library/Printers/PPDs", true, "file:///Library/Printers/PPDs/", "/Library/Printers/PPDs", "PPDs"},
      {"/tmp/My Printer.ppd", false, "file:///tmp/My%20Printer.ppd", "/tmp/My Printer.ppd", "My Printer.ppd"},
      {"/tmp/a/../b/./Größe", false, "file:///tmp/b/Gr%C3%B6%C3%9Fe", "/tmp/b/Größe", "Größe"},
      {"/", true, "file:///", "/", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CFRef<CFURLRef> url = PathURL(c.path, c.isDirectory);
    ASSERT_TRUE(url);
    EXPECT_EQ(Text(CFURLGetString(url.get())), c.string);
    EXPECT_EQ(PathOf(url.get()), c.fileSystemPath);
    EXPECT_EQ(Text(CFRef<CFStringRef>::Adopt(CFURLCopyLastPathComponent(url.get())).get()), c.last);
    EXPECT_EQ(CFURLHasDirectoryPath(url.get()), c.isDirectory);
    EXPECT_EQ(Text(CFRef<CFStringRef>::Adopt(CFURLCopyScheme(url.get())).get()), "file");
    UInt8 buffer[256];
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(url.get(), true, buffer, sizeof buffer));
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), c.fileSystemPath);
    // A buffer of exactly strlen bytes has no room for the terminating NUL, so the call must fail.
    // "/tmp/b/Größe" takes 14 bytes in UTF-8 and needs 15.
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(url.get(), true, buffer, std::strlen(c.fileSystemPath)));
  }
}

TEST(URL, RelativePathsStartAtTheWorkingDirectory) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  CFRef<CFURLRef> url = PathURL("Contents/Info.plist", false);
  // When the working directory is "/", it is replaced by nothing, since the expected path would
  // otherwise start with two slashes.
  EXPECT_EQ(PathOf(url.get()), std::string(cwd == std::string("/") ? "" : cwd) + "/Contents/Info.plist");
}

TEST(URL, AppendingAndDeletingComponents) {
  CFRef<CFURLRef> bundle = PathURL("/Library/Printers/Pane.plugin", true);
  CFRef<CFURLRef> contents =
      CFRef<CFURLRef>::Adopt(CFURLCreateCopyAppendingPathComponent(nullptr, bundle.get(), CFSTR("Contents"), true));
  EXPECT_EQ(Text(CFURLGetString(contents.get())), "file:///Library/Printers/Pane.plugin/Contents/");
  CFRef<CFURLRef> file = CFRef<CFURLRef>::Adopt(
      CFURLCreateCopyAppendingPathComponent(nullptr, contents.get(), CFSTR("Printer List.plist"), false));
  EXPECT_EQ(PathOf(file.get()), "/Library/Printers/Pane.plugin/Contents/Printer List.plist");
  EXPECT_EQ(Text(CFRef<CFStringRef>::Adopt(CFURLCopyPathExtension(file.get())).get()), "plist");
  // Deleting the file name leaves the directory's trailing slash in place, which is why the result
  // equals the URL that was built with isDirectory set to true.
  CFRef<CFURLRef> parent = CFRef<CFURLRef>::Adopt(CFURLCreateCopyDeletingLastPathComponent(nullptr, file.get()));
  EXPECT_TRUE(CFEqual(parent.get(), contents.get()));
  // The dot goes together with the extension, and the append below puts a new one in.
  CFRef<CFURLRef> bare = CFRef<CFURLRef>::Adopt(CFURLCreateCopyDeletingPathExtension(nullptr, file.get()));
  EXPECT_EQ(PathOf(bare.get()), "/Library/Printers/Pane.plugin/Contents/Printer List");
  CFRef<CFURLRef> withExtension =
      CFRef<CFURLRef>::Adopt(CFURLCreateCopyAppendingPathExtension(nullptr, bare.get(), CFSTR("strings")));
  EXPECT_EQ(PathOf(withExtension.get()), "/Library/Printers/Pane.plugin/Contents/Printer List.strings");
}

TEST(URL, StringsWithSchemesHostsAndBases) {
  CFRef<CFURLRef> device = CFRef<CFURLRef>::Adopt(
      CFURLCreateWithString(nullptr, CFSTR("ipp://printer.example:631/printers/queue"), nullptr));
  ASSERT_TRUE(device);
  EXPECT_EQ(Text(CFRef<CFStringRef>::Adopt(CFURLCopyScheme(device.get())).get()), "ipp");
  EXPECT_EQ(Text(CFRef<CFStringRef>::Adopt(CFURLCopyHostName(device.get())).get()), "printer.example");
  EXPECT_EQ(CFURLGetPortNumber(device.get()), 631);
  EXPECT_EQ(Text(CFRef<CFStringRef>::Adopt(CFURLCopyPath(device.get())).get()), "/printers/queue");

  // Resolving drops the base's last segment, leaving "/printers/"; the ".." then steps up to "/",
  // and "jobs?id=3" is added. Host and port come from the base.
  CFRef<CFURLRef> relative =
      CFRef<CFURLRef>::Adopt(CFURLCreateWithString(nullptr, CFSTR("../jobs?id=3"), device.get()));
  CFRef<CFURLRef> absolute = CFRef<CFURLRef>::Adopt(CFURLCopyAbsoluteURL(relative.get()));
  EXPECT_EQ(Text(CFURLGetString(absolute.get())), "ipp://printer.example:631/jobs?id=3");
  EXPECT_EQ(CFURLGetBaseURL(relative.get()), device.get());

  CFRef<CFURLRef> noScheme = CFRef<CFURLRef>::Adopt(CFURLCreateWithString(nullptr, CFSTR("queue"), nullptr));
  EXPECT_EQ(CFURLCopyScheme(noScheme.get()), nullptr);
  // The string is a valid URL, but %00 decodes to a NUL that would end a C path early at
  // "/etc/passwd". Only the conversion to a path is refused.
  CFRef<CFURLRef> hiddenNul =
      CFRef<CFURLRef>::Adopt(CFURLCreateWithString(nullptr, CFSTR("file:///etc/passwd%00.ppd"), nullptr));
  EXPECT_EQ(CFURLCopyFileSystemPath(hiddenNul.get(), kCFURLPOSIXPathStyle), nullptr);
  // The rejected forms are an unescaped space, a percent sign without two hex digits, a character
  // not allowed in URLs, and a second '#'.
  for (const char* bad : {"has space", "bad%zz", "a<b", "two#frag#ments"}) {
    EXPECT_EQ(CFURLCreateWithString(nullptr, Str(bad).get(), nullptr), nullptr) << bad;
  }
}

TEST(URL, WritesAndReadsFiles) {
  TempDir folder("cfurl-test");
  ASSERT_FALSE(folder.path().empty());
  std::string path = folder.path() + "/out file.bin";
  CFRef<CFURLRef> url = PathURL(path.c_str(), false);
  const UInt8 bytes[] = {0, 1, 2, 0xFF};
  CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(CFDataCreate(nullptr, bytes, 4));
  // Starting from 1 shows that a successful call really stores 0.
  SInt32 error = 1;
  ASSERT_TRUE(CFURLWriteDataAndPropertiesToResource(url.get(), data.get(), nullptr, &error));
  EXPECT_EQ(error, 0);
  CFDataRef read = nullptr;
  ASSERT_TRUE(CFURLCreateDataAndPropertiesFromResource(nullptr, url.get(), &read, nullptr, nullptr, &error));
  // The call hands over ownership of the data through its out parameter. The holder keeps that
  // reference, so the variable `read` can be passed again below without losing it.
  CFRef<CFDataRef> readHolder = CFRef<CFDataRef>::Adopt(read);
  EXPECT_TRUE(CFEqual(read, data.get()));
  ASSERT_TRUE(CFURLDestroyResource(url.get(), &error));

  // `read` still points to the earlier data here, so the null check proves that a failed read
  // clears it.
  EXPECT_FALSE(CFURLCreateDataAndPropertiesFromResource(nullptr, url.get(), &read, nullptr, nullptr, &error));
  EXPECT_EQ(read, nullptr);
  EXPECT_EQ(error, kCFURLResourceNotFoundError);
  CFRef<CFURLRef> web = CFRef<CFURLRef>::Adopt(CFURLCreateWithString(nullptr, CFSTR("http://host/x"), nullptr));
  EXPECT_FALSE(CFURLWriteDataAndPropertiesToResource(web.get(), data.get(), nullptr, &error));
  EXPECT_EQ(error, kCFURLUnknownSchemeError);
}

TEST(URL, ResourceWritesKeepTheModeAndAFailedOneLeavesNoTrace) {
  TempDir folder;
  const std::string path = folder / "list.plist";
  WriteBytes(path, "old");
  // The mode is deliberately not the usual one for a new file, so a write that replaced the file
  // without carrying its mode over would show up at the end.
  chmod(path.c_str(), 0640);
  CFRef<CFURLRef> url = PathURL(path.c_str(), false);
  const std::string text(4096, 'x');
  CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(
      CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size())));
  SInt32 error = 1;
  {
    // The data is 4096 bytes, more than the 1024 given here. The braces end the object's life
    // before the old contents are checked and the write is repeated, which then has to succeed.
    FullDisk full(1024);  // fails midway
    ASSERT_TRUE(full.Active());
    EXPECT_FALSE(CFURLWriteDataAndPropertiesToResource(url.get(), data.get(), nullptr, &error));
  }
  EXPECT_EQ(error, kCFURLUnknownError);
  EXPECT_EQ(FileBytes(path), "old");
  // The folder must list only the target, so a temporary file left behind by the failed write
  // would be caught.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.plist"});

  ASSERT_TRUE(CFURLWriteDataAndPropertiesToResource(url.get(), data.get(), nullptr, &error));
  EXPECT_EQ(FileBytes(path), text);
  EXPECT_EQ(FileMode(path), 0640);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.plist"});
}

TEST(URL, ReadingAFolderOrAHugeFileIsAnErrorNotAnAbort) {
  TempDir folder;
  // 64 << 20 is 67,108,864 bytes, or 64 MiB. Being sparse, the file has that length without its
  // contents being written out.
  ASSERT_TRUE(MakeSparseFile(folder / "huge", off_t{64} << 20));
  for (const std::string& path : {folder.path(), folder / "huge"}) {
    SCOPED_TRACE(path);
    CFDataRef read = nullptr;
    SInt32 error = 0;
    // The folder is also passed with isDirectory false, so its URL does not give it away and the
    // failure has to come from the read itself. The temporary URL lives until the call has
    // returned.
    EXPECT_FALSE(CFURLCreateDataAndPropertiesFromResource(nullptr, PathURL(path.c_str(), false).get(), &read, nullptr,
                                                          nullptr, &error));
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(error, kCFURLUnknownError);
  }
}

}  // namespace
