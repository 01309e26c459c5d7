// The PPD file digest that a saved document carries, and the digests the process keeps per file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "PPDFile.h"
#include "PPDFileDigest.h"
#include "PPDTestFile.h"
#include "Settings.h"

namespace {

std::string FixtureText() {
  std::ifstream in(FixturePath("vendor_full.ppd"), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// FNV-1a over the bytes, most significant byte first: the stored form of the digest.
std::string ExpectedDigest(std::string const& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  std::string digest(kPPDFileDigestSize, '\0');
  for (long i = kPPDFileDigestSize - 1; i >= 0; --i, hash >>= 8) digest[i] = static_cast<char>(hash);
  return digest;
}

std::string StoredDigest(Settings& store) {
  uint8_t digest[kPPDFileDigestSize] = {};
  long size = kPPDFileDigestSize;
  EXPECT_EQ(store.Get(1000, 1009, digest, size, false), noErr);
  return std::string(reinterpret_cast<char const*>(digest), kPPDFileDigestSize);
}

// Takes the file's digest as of a clock well past its times, so the process keeps it.
void KeepDigest(std::string const& path) {
  CFURLRef url = MakeURL(path);
  PPDFile file(url);
  CFRelease(url);
  uint8_t digest[kPPDFileDigestSize];
  ASSERT_TRUE(PPDFileDigestAsOf(file, digest, std::time(nullptr) + 3600));
}

struct stat StatOf(std::string const& path) {
  struct stat info = {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info;
}

// Waits until the clock that stamps files has passed the file's change time, so that a write
// now gives it another one.
void WaitPastChangeTime(std::string const& path) {
  struct stat const info = StatOf(path);
  for (int i = 0; i < 300; ++i) {
    timespec now;
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (now.tv_sec > info.st_ctim.tv_sec || (now.tv_sec == info.st_ctim.tv_sec && now.tv_nsec > info.st_ctim.tv_nsec))
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void SetModificationTime(std::string const& path, timespec const& modified) {
  timespec const times[2] = {{0, UTIME_OMIT}, modified};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void WriteText(std::string const& path, std::string const& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A digest kept from an earlier save must not outlive the file it was taken of: a file changed
// behind the store's back, with its size and modification time as they were, is still refused.
TEST(FileDigest, KeptDigestIsNotTakenForAChangedFile) {
  std::string const text = FixtureText() + "*% served as edition A\n";
  std::string edited = text;
  edited[edited.size() - 2] = 'B';
  struct Case {
    char const* name;
    bool replace;  // a new file renamed over the old one (a new inode), else rewritten in place
  };
  for (Case const& c : {Case{"edited in place", false}, Case{"replaced by another file", true}}) {
    SCOPED_TRACE(c.name);
    TempPPD ppd(text);
    KeepDigest(ppd.Path());
    DocumentPtr parsed = ParseFile(ppd.Path(), kParseOrphans | kParseHidden);
    Settings store;
    ASSERT_TRUE(parsed->Save(store));
    EXPECT_EQ(StoredDigest(store), ExpectedDigest(text));
    EXPECT_TRUE(Rebuild(store, ppd.Path())->IsRebuilt());

    struct stat const before = StatOf(ppd.Path());
    WaitPastChangeTime(ppd.Path());
    if (c.replace) {
      std::string const next = ppd.Path() + ".new";
      WriteText(next, edited);
      SetModificationTime(next, before.st_mtim);
      ASSERT_EQ(std::rename(next.c_str(), ppd.Path().c_str()), 0);
    } else {
      WriteText(ppd.Path(), edited);
      SetModificationTime(ppd.Path(), before.st_mtim);
    }
    struct stat const after = StatOf(ppd.Path());
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    DocumentPtr refused = Rebuild(store, ppd.Path());
    EXPECT_FALSE(refused->IsRebuilt());
    EXPECT_FALSE(refused->IsValidPrinterName());
    // Saved again, the document names the file as it is now.
    DocumentPtr reparsed = ParseFile(ppd.Path(), kParseOrphans | kParseHidden);
    Settings again;
    ASSERT_TRUE(reparsed->Save(again));
    EXPECT_EQ(StoredDigest(again), ExpectedDigest(edited));
  }
}

// Writes `text` over the file behind the store's back, in place or as a new file renamed over it,
// with its size and modification time as they were.
void ChangeKeepingSizeAndTime(std::string const& path, std::string const& text, bool replace) {
  struct stat const before = StatOf(path);
  WaitPastChangeTime(path);
  if (replace) {
    std::string const next = path + ".new";
    WriteText(next, text);
    SetModificationTime(next, before.st_mtim);
    ASSERT_EQ(std::rename(next.c_str(), path.c_str()), 0);
  } else {
    WriteText(path, text);
    SetModificationTime(path, before.st_mtim);
  }
  struct stat const after = StatOf(path);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Waits until the file is old enough for the process to keep what it read of it.
void WaitUntilKept(std::string const& path) {
  struct stat const info = StatOf(path);
  time_t const latest = info.st_mtim.tv_sec > info.st_ctim.tv_sec ? info.st_mtim.tv_sec : info.st_ctim.tv_sec;
  while (std::time(nullptr) - latest <= 2) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// A store saved before stores named their file by digest is judged by the file's *PCFileName,
// which the process keeps per version of the file: a file given another name behind the store's
// back, with its size and modification time as they were, is still refused.
TEST(FileDigest, KeptPCFileNameIsNotTakenForAChangedFile) {
  std::string const text = FixtureText();
  std::string const from = "*PCFileName: \"NUVTEST.PPD\"";
  size_t const at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  std::string renamed = text;
  renamed.replace(at, from.size(), "*PCFileName: \"NUVTESX.PPD\"");
  struct Case {
    char const* name;
    bool replace;  // a new file renamed over the old one (a new inode), else rewritten in place
  };
  Case const cases[] = {{"edited in place", false}, {"replaced by another file", true}};
  // Both files are written first, so that one wait makes both old enough.
  TempPPD edited(text);
  TempPPD replaced(text);
  TempPPD const* const files[] = {&edited, &replaced};
  WaitUntilKept(edited.Path());
  WaitUntilKept(replaced.Path());
  for (size_t i = 0; i < 2; ++i) {
    Case const& c = cases[i];
    std::string const& path = files[i]->Path();
    SCOPED_TRACE(c.name);
    DocumentPtr parsed = ParseFile(path, kParseOrphans | kParseHidden);
    Settings store;
    ASSERT_TRUE(parsed->Save(store));
    ASSERT_EQ(store.Remove(1000, 1009), noErr);
    EXPECT_TRUE(Rebuild(store, path)->IsRebuilt());
    EXPECT_TRUE(Rebuild(store, path)->IsRebuilt());

    ChangeKeepingSizeAndTime(path, renamed, c.replace);
    if (HasFatalFailure()) return;

    DocumentPtr refused = Rebuild(store, path);
    EXPECT_FALSE(refused->IsRebuilt());
    EXPECT_FALSE(refused->IsValidPrinterName());
  }
}

}  // namespace
