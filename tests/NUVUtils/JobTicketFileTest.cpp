// The job ticket file and the PPD settings blob: what the print filter reads, and what survives a Sync.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FileProbes.h"
#include "FullDisk.h"
#include "CFDataStream.h"
#include "NewFileWriter.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "TestSupport.h"

namespace {

// A control whose PostScript is `size` bytes of 'x'.
class SizedControl : public PPDXControl {
 public:
  explicit SizedControl(long size) : mSize(size) {}
  // Can be asked twice: a null buffer only gets the size, and a real one is filled with that many
  // bytes. A size of 0 or below is returned as it is, which lets the size test cover controls with
  // nothing to write.
  long PostScript(unsigned char* buffer) override {
    if (buffer != nullptr) std::fill(buffer, buffer + mSize, 'x');
    return mSize;
  }
  void ResetToDefaultValue() override {}
  OSStatus Restore(Settings&, long const&) override { return noErr; }
  CFStringRef GetCurrentControlValueString() override { return nullptr; }
  void SetCurrentControlWithCFString(CFStringRef) override {}

 private:
  long mSize;
};

// Reads back the path that Save stored under the ticket's key, the same key the fixture gives to
// the ticket.
std::string TicketPath(PrintSettingsTicket& view) {
  CFStringRef path = nullptr;
  view.Get(CFSTR("NUV.PSData.com.test.pane"), path);
  return Text(path);
}

// What an independent reader makes of the file: "site:bytes" per pair.
std::string DecodeWithPlistlib(std::string const& path) {
  // The file is a property list array in which site numbers and data alternate, so the script
  // steps by two: -9, ImageShift, 81, abc gives "-9:ImageShift;81:abc". Decoding as latin-1 maps
  // each byte to one character and so can't fail on binary data. The path stands in single quotes
  // and must not contain one.
  std::string command =
      "python3 -c \"import plistlib,sys; a=plistlib.load(open(sys.argv[1],'rb')); "
      "print(';'.join(str(a[i])+':'+a[i+1].decode('latin-1') for i in range(0,len(a),2)))\" '" +
      path + "'";
  // pclose is the deleter, so the child process is waited for on each way out; a pipe that can't
  // be opened gives an empty text, which then fails the caller's comparison.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::array<char, 4096> buffer{};
  std::string out;
  while (fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) out += buffer.data();
  // Only the one newline that print adds is taken off; a newline that ends the PostScript itself,
  // as after %%EndFeature, stays in the result.
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The order of the members matters: the view is built on the session and the ticket on the view,
// and they are destroyed in reverse, so none outlives what it points to.
struct TicketFixture : ::testing::Test {
  TestSession session;
  PrintSettingsTicket view{session.get()};
  NUVJobTicket ticket{&view, CFSTR("NUV.PSData.com.test.pane")};
};

}  // namespace

TEST_F(TicketFixture, PairsInOrderReadByAnIndependentReader) {
  ASSERT_TRUE(ticket.Valid());
  EXPECT_TRUE(ticket.Add(kSuppressMainKeyword, "ImageShift", 10));
  // The length is passed explicitly and must match the text: 21 bytes for the first line and 13
  // for the second, newlines included, make 34.
  EXPECT_TRUE(ticket.Add(kFeatureSite, "%%BeginFeature: *A B\n%%EndFeature\n", 34));
  ASSERT_TRUE(ticket.Save(CFSTR("com.test.pane")));

  std::string path = TicketPath(view);
  ASSERT_EQ(path.rfind("/tmp/Telva.temp", 0), 0u) << path;
  EXPECT_EQ(path.size(), std::string("/tmp/Telva.temp").size() + 36);
  // The pairs come out in the order they were added, each with its site number before its bytes.
  EXPECT_EQ(DecodeWithPlistlib(path), "-9:ImageShift;81:%%BeginFeature: *A B\n%%EndFeature\n");

  struct stat info {};
  // lstat doesn't follow links, so a symbolic link under the ticket's name would fail the
  // regular-file check below.
  ASSERT_EQ(lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  CFStringRef client = nullptr;
  // The name passed to Save is also recorded as the client of the ticket item.
  PMTicketGetItemClient(view.Ticket(), CFSTR("NUV.PSData.com.test.pane"), &client, nullptr);
  EXPECT_EQ(Text(client), "com.test.pane");
  unlink(path.c_str());
}

TEST_F(TicketFixture, NothingAddedWritesNothingAndKeepsEarlierPath) {
  view.Set(CFSTR("com.test.pane"), CFSTR("NUV.PSData.com.test.pane"), CFSTR("/tmp/earlier"), false);
  // A length of 0 is accepted as success but adds no pair, even though the text isn't empty.
  EXPECT_TRUE(ticket.Add(kFeatureSite, "abc", 0));
  EXPECT_EQ(ticket.EntryCount(), 0u);
  // With no pairs there is nothing to write: Save reports success and leaves the path of an
  // earlier run in place.
  EXPECT_TRUE(ticket.Save(CFSTR("com.test.pane")));
  EXPECT_EQ(TicketPath(view), "/tmp/earlier");
}

TEST_F(TicketFixture, NullClientFailsThenAValidOneWrites) {
  ticket.Add(kFeatureSite, "abc", 3);
  EXPECT_FALSE(ticket.Save(nullptr));
  // A failed Save keeps the ticket dirty, so the pair isn't lost and the next call with a client
  // name writes it.
  EXPECT_TRUE(ticket.Dirty());
  ASSERT_TRUE(ticket.Save(CFSTR("com.test.pane")));
  std::string first = TicketPath(view);
  EXPECT_FALSE(ticket.Dirty());
  // Saved and nothing added since: no second file.
  EXPECT_TRUE(ticket.Save(CFSTR("com.test.pane")));
  EXPECT_EQ(TicketPath(view), first);

  ticket.Add(kFeatureSite, "def", 3);
  ASSERT_TRUE(ticket.Save(CFSTR("com.test.pane")));
  std::string second = TicketPath(view);
  // Each writing Save makes a file with a new name and points the ticket to it; the earlier file
  // stays on disk, which is why both are unlinked at the end.
  EXPECT_NE(first, second);
  // Pairs stay in the ticket after a Save, so the second file holds the old pair as well as the
  // new one.
  EXPECT_EQ(DecodeWithPlistlib(second), "81:abc;81:def");
  unlink(first.c_str());
  unlink(second.c_str());
}

TEST_F(TicketFixture, ControlPostScriptSizes) {
  struct Case {
    long size;
    uint32_t entries;
  };
  // Around the stack buffer's size, and nothing for a control with nothing to say.
  Case const cases[] = {{0, 0}, {-5, 0}, {1, 1}, {1024, 2}, {1025, 3}, {70000, 4}};
  // One ticket serves all the rows, so the expected counts are running totals: the sizes 0 and -5
  // leave the count at 0, and each later size adds exactly one pair, however large it is.
  for (Case const& c : cases) {
    SizedControl control(c.size);
    EXPECT_TRUE(ticket.Add(kFeatureSite, &control)) << c.size;
    EXPECT_EQ(ticket.EntryCount(), c.entries) << c.size;
  }
  // The cast gives the null the type of a control, so that the control form of Add is the one
  // tested; it fails instead of counting as an empty control.
  EXPECT_FALSE(ticket.Add(kFeatureSite, static_cast<PPDXControl*>(nullptr)));
}

TEST_F(TicketFixture, RestoreWithoutBlobReportsTheStatus) {
  EXPECT_EQ(ticket.RestorePPD(CFSTR("com.test.pane"), nullptr), nullptr);
  EXPECT_NE(ticket.Status(), noErr);
  EXPECT_EQ(ticket.RestorePPD(nullptr, nullptr), nullptr);
}

TEST_F(TicketFixture, RestoreRejectsBlobsThatAreNotDataOrNotServed) {
  // This is a valid property list, but its root is a string where the blob has to be data.
  auto notData = CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(nullptr, CFSTR("text")));
  view.Set(CFSTR("com.test.pane"), CFSTR("com.test.pane"), notData.get(), false);
  EXPECT_EQ(ticket.RestorePPD(CFSTR("com.test.pane"), nullptr), nullptr);

  // The text is cut off inside its closing tag and "!!!" isn't base64, so neither the list nor its
  // data can be read; sizeof also takes in the final NUL.
  char const garbage[] = "<plist><data>!!!</data";
  auto broken =
      CFRef<CFDataRef>::Adopt(CFDataCreate(nullptr, reinterpret_cast<UInt8 const*>(garbage), sizeof(garbage)));
  view.Set(CFSTR("com.test.pane"), CFSTR("com.test.pane"), broken.get(), false);
  EXPECT_EQ(ticket.RestorePPD(CFSTR("com.test.pane"), nullptr), nullptr);

  // A whole document, stored for its own PPD, comes back only for a bundle that serves its printer.
  std::string const path = NUV_FIXTURES_DIR "/glue/nuvglue.ppd";
  auto url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      nullptr, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
  // Wraps one name in an array; the type callbacks make the array retain the name, so the result
  // can outlive the lambda's parameter.
  auto namesOf = [](CFStringRef name) {
    return CFRef<CFArrayRef>::Adopt(
        CFArrayCreate(nullptr, reinterpret_cast<void const**>(&name), 1, &kCFTypeArrayCallBacks));
  };
  auto served = namesOf(CFSTR("NUVGLUE.PPD"));
  std::unique_ptr<NUVPPD> document(new NUVPPD(url.get(), kParseOrphans | kParseHidden, served.get()));
  // The blob is saved once and restored in each row below, so the rows also rely on a restore
  // leaving it in the ticket.
  ASSERT_TRUE(ticket.SavePPD(document.get(), CFSTR("com.test.pane"), url.get()));
  auto other = namesOf(CFSTR("OTHER.PPD"));
  struct Case {
    char const* bundle;
    // The list of names is all that differs between the rows; blob, key and PPD file are the same,
    // so the list alone decides the outcome, and a null list means refusal, not "serve
    // everything".
    CFArrayRef names;
    bool restored;
  } const cases[] = {{"serving it", served.get(), true},
                     {"serving another printer", other.get(), false},
                     {"without a printer list", nullptr, false}};
  for (Case const& c : cases) {
    // RestorePPD hands over a new document that the caller must delete, or null.
    std::unique_ptr<NUVPPD> restored(ticket.RestorePPD(CFSTR("com.test.pane"), url.get(), c.names));
    EXPECT_EQ(restored != nullptr, c.restored) << c.bundle;
  }
}

TEST(CFDataStreamTest, WritesThenReadsExactlyWhatItHolds) {
  CFDataStream out;
  ASSERT_TRUE(out.valid());
  char bytes[] = "abcdef";
  EXPECT_TRUE(out.out(bytes, 6));
  EXPECT_EQ(out.dataSize(), 6u);

  // The reader works on the data the writer collected, and has its own position that starts at the
  // first byte.
  CFDataStream in(out.getCFData());
  ASSERT_TRUE(in.valid());
  char buffer[8] = {};
  unsigned long read = 0;
  short error = 0;
  EXPECT_TRUE(in.in(buffer, 4, &read, &error));
  EXPECT_EQ(read, 4u);
  // Six bytes less the four just read leave two, so a request for four fails as a whole. It must
  // not use up the two: the next read still gets "ef".
  EXPECT_FALSE(in.in(buffer, 4, &read, &error));  // only two bytes left
  EXPECT_NE(error, 0);
  EXPECT_TRUE(in.in(buffer, 2, &read, &error));
  EXPECT_EQ(std::string(buffer, 2), "ef");
  EXPECT_FALSE(in.in(nullptr, 1, &read, &error));

  // The cast selects the constructor for reading; a null there gives an invalid stream, unlike the
  // default constructor, which starts an empty one for writing.
  CFDataStream empty(static_cast<CFDataRef>(nullptr));
  EXPECT_FALSE(empty.valid());
}

TEST(RandomFileName, PrefixAndBuffer) {
  char path[256];
  // The name is returned as a string the caller owns and is also written to the buffer as C text;
  // both must be the same.
  auto name = CFRef<CFStringRef>::Adopt(CreateRandomFileName("/tmp/x.", path));
  EXPECT_EQ(Text(name.get()), path);
  EXPECT_EQ(std::string(path).size(), 7u + 36u);
  // Prefix and buffer are both optional; without them just the 36 generated characters come back.
  auto bare = CFRef<CFStringRef>::Adopt(CreateRandomFileName(nullptr, nullptr));
  EXPECT_EQ(Text(bare.get()).size(), 36u);
}

namespace {

// Reads the whole file in binary; a file that can't be opened gives an empty string, so comparing
// with a non-empty text also proves that the file exists.
std::string Contents(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns the sorted names without "." and "..". Hidden files are kept, so a leftover ".writing-"
// temporary shows up here. A folder that can't be opened gives an empty list.
std::vector<std::string> Names(std::string const& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent const* entry = readdir(dir)) {
      std::string const name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  // readdir promises no order, and the tests compare the result with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(NewFileWriterTest, ATakenNameOrPlantedLinkIsPassedForAFreshName) {
  TempDir dir;
  std::string const taken = dir.Write("taken", "someone else's");
  std::string const victim = dir.Write("victim", "not the ticket's");
  std::string const link = dir.path() + "/link";
  // The link's name is taken, but its target is a real file: a writer that followed the link would
  // overwrite the victim.
  ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);

  for (std::string const& first : {taken, link}) {
    SCOPED_TRACE(first);
    std::string const fresh = dir.path() + "/fresh";
    int calls = 0;
    // The namer offers the occupied name on its first call and the free one after that, so a count
    // of exactly two means one refusal and one retry.
    NewFileNamer const namer = [&](std::string& path) {
      path = calls++ == 0 ? first : fresh;
      return true;
    };
    std::string path;
    EXPECT_EQ(WriteNewFileWhole("abc", 3, 0644, dir.path() + "/.writing-", namer, path), noErr);
    EXPECT_EQ(path, fresh);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Contents(fresh), "abc");
    // Removed so that the name is free again when the loop comes to the link.
    unlink(fresh.c_str());
  }
  EXPECT_EQ(Contents(taken), "someone else's");
  EXPECT_EQ(Contents(victim), "not the ticket's");

  // Every name taken: the write gives up after a few fresh tries and changes nothing.
  int calls = 0;
  std::string path;
  EXPECT_EQ(WriteNewFileWhole(
                "abc", 3, 0644, dir.path() + "/.writing-",
                [&](std::string& candidate) {
                  ++calls;
                  candidate = taken;
                  return true;
                },
                path),
            dupFNErr);
  // The namer never offers a free name, so the attempt limit is what ends the loop.
  EXPECT_EQ(calls, kNewFileAttempts);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(Contents(taken), "someone else's");
  // The exact listing also shows that no temporary was left behind by any of the writes above.
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"link", "taken", "victim"}));
}

TEST(NewFileWriterTest, ARealFailureIsReportedAndLeavesNothingBehind) {
  TempDir dir;
  std::string path;
  // No folder to write in.
  NewFileNamer const missing = [&](std::string& candidate) {
    // The folder "gone" doesn't exist, while the one for the temporary does, so the error must
    // reach the caller instead of being taken for an occupied name and retried.
    candidate = dir.path() + "/gone/ticket";
    return true;
  };
  EXPECT_EQ(WriteNewFileWhole("abc", 3, 0644, dir.path() + "/.writing-", missing, path), ioErr);
  // No name at all.
  EXPECT_EQ(WriteNewFileWhole(
                "abc", 3, 0644, dir.path() + "/.writing-", [](std::string&) { return false; }, path),
            memFullErr);

  // No room for a byte, as on a full disk: the partly made file is removed.
  NewFileNamer const inFolder = [&](std::string& candidate) {
    candidate = dir.path() + "/ticket";
    return true;
  };
  OSStatus status = noErr;
  {
    // The shortage lasts only for this block; the status is kept outside so that the checks run
    // after it is over.
    FullDisk full;
    ASSERT_TRUE(full.Active());
    status = WriteNewFileWhole("abc", 3, 0644, dir.path() + "/.writing-", inFolder, path);
  }
  EXPECT_EQ(status, dskFulErr);
  EXPECT_TRUE(path.empty());
  // The listing would show the ticket as well as a hidden temporary, so an empty one means that
  // neither was left.
  EXPECT_TRUE(Names(dir.path()).empty());
}

TEST_F(TicketFixture, AFullDiskFailsTheSaveAndRecordsNoPath) {
  view.Set(CFSTR("com.test.pane"), CFSTR("NUV.PSData.com.test.pane"), CFSTR("/tmp/earlier"), false);
  ASSERT_TRUE(ticket.Add(kFeatureSite, "abc", 3));
  // Starts as true, so the false expected below must come from Save.
  bool written = true;
  {
    FullDisk full;
    ASSERT_TRUE(full.Active());
    written = ticket.Save(CFSTR("com.test.pane"));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ticket.Status(), dskFulErr);
  // The path is recorded only after the file is complete; a failed Save must not replace the
  // earlier path with one that leads nowhere.
  EXPECT_EQ(TicketPath(view), "/tmp/earlier");
}

namespace {

// The names in /tmp that start as a job ticket's, with their sizes.
std::map<std::string, off_t> TicketLikeNames() {
  std::map<std::string, off_t> names;
  for (std::string const& name : Names("/tmp")) {
    struct stat info {};
    // Other processes can remove a file between the listing and lstat; such a name is skipped, not
    // reported with a false size.
    if (name.rfind("Telva.temp", 0) == 0 && lstat(("/tmp/" + name).c_str(), &info) == 0) names[name] = info.st_size;
  }
  return names;
}

constexpr rlim_t kTicketBytesBeforeTheKill = 4096;

// The files of this size that were not there before: what a killed writer left (other tests write whole
// tickets meanwhile, never of exactly that size).
std::vector<std::string> LeftByTheKill(std::map<std::string, off_t> const& before) {
  std::vector<std::string> left;
  // Both conditions are needed: the earlier snapshot rules out old files, and the exact size of
  // 4096 rules out whole tickets that other tests write at the same time.
  for (auto const& [name, size] : TicketLikeNames())
    if (before.count(name) == 0 && size == static_cast<off_t>(kTicketBytesBeforeTheKill)) left.push_back(name);
  return left;
}

}  // namespace

TEST_F(TicketFixture, AKillWhileTheTicketIsWrittenLeavesNoPartOfItUnderATicketsName) {
  // Sixteen times the limit is 65536 bytes, so the write has to pass the 4096 mark and can't
  // finish before the kill.
  std::string const postScript(16 * kTicketBytesBeforeTheKill, 'x');
  ASSERT_TRUE(ticket.Add(kFeatureSite, postScript.data(), static_cast<long>(postScript.size())));
  // Taken before the fork, so that whatever the child leaves counts as new.
  std::map<std::string, off_t> const before = TicketLikeNames();
  pid_t const child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Called in the child only, so the parent can still write files of any size.
    KillWhenAFileGrowsPast(kTicketBytesBeforeTheKill);
    ticket.Save(CFSTR("com.test.pane"));
    // Reached only if the kill didn't happen; _exit ends the child without running the test
    // framework's remaining work a second time, and the signal check in the parent then fails.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  // Only the temporary it was writing, never a ticket's name (the prefix and 36 characters). Another test
  // process writing a ticket meanwhile may already have taken the dead writer's temporary away.
  std::vector<std::string> const left = LeftByTheKill(before);
  ASSERT_LE(left.size(), 1u);
  for (std::string const& name : left) {
    EXPECT_EQ(name.rfind("Telva.temp.writing-", 0), 0u) << name;
    // The prefix alone doesn't tell them apart, since the temporary's name also begins with
    // "Telva.temp"; a ticket's name has exactly 36 characters after that, and the temporary's must
    // not.
    EXPECT_NE(name.size(), std::string("Telva.temp").size() + 36) << name;
  }

  // The next ticket written takes the dead writer's temporary away.
  ASSERT_TRUE(ticket.Save(CFSTR("com.test.pane")));
  // The parent's ticket was still unsaved, because the child's Save changed only its own copy of
  // the memory after the fork.
  std::string const path = TicketPath(view);
  // The property list wraps and encodes the PostScript, so a complete file is larger than the
  // 65536 bytes that went in.
  EXPECT_GT(FileBytes(path).size(), postScript.size());
  std::vector<std::string> const stillLeft = LeftByTheKill(before);
  EXPECT_EQ(stillLeft, std::vector<std::string>{});
  for (std::string const& name : stillLeft) unlink(("/tmp/" + name).c_str());
  unlink(path.c_str());
}
