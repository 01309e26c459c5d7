// The lock that saves of the printer address list take turns on: lock files the user may only read, lock
// files no lock can be had on, a holder that keeps it past the wait, and the user told once per cause.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "AddressListHome.h"
#include "FileLock.h"
#include "FileProbes.h"
#include "FullDisk.h"
#include "HeldLockFile.h"
#include "NUVKorvellPrinterPList.h"
#include "TestSupport.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class UsableLockFileTest : public HomeFixture, public ::testing::WithParamInterface<LockFileState> {};

TEST_P(UsableLockFileTest, IsLockedAndWaitedFor) {
  MakePreferencesFolder();
  std::string const lockPath = home.AddressList() + ".lock";
  GetParam().make(lockPath);
  {
    FileLock free(home.AddressList(), 0);
    EXPECT_TRUE(free.Held()) << std::strerror(free.Error());
  }
  HeldLockFile other(lockPath);
  ASSERT_TRUE(other.Held());
  {
    // A lock taken on it is a real one: another holder keeps it.
    FileLock busy(home.AddressList(), 0.2);
    EXPECT_FALSE(busy.Held());
    EXPECT_EQ(busy.Error(), EWOULDBLOCK);
  }
  other.Release();
  FileLock again(home.AddressList(), 0.2);
  EXPECT_TRUE(again.Held()) << std::strerror(again.Error());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UsableLockFileTest, ::testing::ValuesIn(UsableLockFiles()), LockFileStateName);

// Something in the lock file's place on which no lock can be had.
class UnusableLockFileTest : public HomeFixture, public ::testing::WithParamInterface<LockFileState> {};

TEST_P(UnusableLockFileTest, FailsTheSaveAtOnceAndKeepsTheChange) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><true/></array>");
  std::string const before = FileBytes(home.AddressList());
  std::string const lockPath = home.AddressList() + ".lock";
  GetParam().make(lockPath);
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
  auto const start = std::chrono::steady_clock::now();
  EXPECT_FALSE(list.Save());
  EXPECT_LT(SecondsSince(start), NUVKorvellPrinterPList::kLockWaitSeconds);
  EXPECT_EQ(list.SaveError(), NUVKorvellPrinterPList::kLockFileErr);
  // Nothing was written unlocked.
  EXPECT_EQ(FileBytes(home.AddressList()), before);
  EXPECT_EQ(Text(list.Find(CFSTR("Lab"))), "10.0.0.2");

  // The user removes it, as told: the next save writes the change.
  ASSERT_EQ(unlink(lockPath.c_str()), 0);
  ASSERT_TRUE(list.Save()) << list.SaveError();
  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Lab"))), "10.0.0.2");
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.1");
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableLockFileTest,
                         ::testing::Values(
                             // Never followed: the lock could land on any file the link names.
                             LockFileState{"ALink",
                                           [](std::string const& lockPath) {
                                             WriteBytes(lockPath + "-target", "");
                                             ASSERT_EQ(symlink((lockPath + "-target").c_str(), lockPath.c_str()), 0);
                                           }},
                             LockFileState{"ASocket",
                                           [](std::string const& lockPath) {
                                             sockaddr_un address{};
                                             address.sun_family = AF_UNIX;
                                             ASSERT_LT(lockPath.size(), sizeof(address.sun_path));
                                             std::strcpy(address.sun_path, lockPath.c_str());
                                             int const fd = socket(AF_UNIX, SOCK_STREAM, 0);
                                             ASSERT_GE(fd, 0);
                                             EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)),
                                                       0);
                                             close(fd);
                                           }}),
                         LockFileStateName);

TEST_F(HomeFixture, ASaveWaitsABoundedTimeForABusyListAndKeepsItsChangeForTheNextSave) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><true/></array>");
  std::string const before = FileBytes(home.AddressList());
  HeldLockFile other(home.AddressList() + ".lock");
  ASSERT_TRUE(other.Held());
  auto list = std::make_unique<NUVKorvellPrinterPList>();
  ASSERT_TRUE(list->Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
  auto const start = std::chrono::steady_clock::now();
  EXPECT_FALSE(list->Save());
  double const waited = SecondsSince(start);
  EXPECT_EQ(list->SaveError(), NUVKorvellPrinterPList::kBusyErr);
  EXPECT_GE(waited, NUVKorvellPrinterPList::kLockWaitSeconds * 0.9);
  EXPECT_LT(waited, NUVKorvellPrinterPList::kLockWaitSeconds + 5);
  EXPECT_EQ(FileBytes(home.AddressList()), before);

  // Read anew (the pane shown again), the list keeps the change on what the file holds now.
  WriteList(
      "<array><string>Office</string><string>10.0.0.1</string><true/>"
      "<string>Hall</string><string>10.0.0.3</string><false/></array>");
  list = NUVKorvellPrinterPList::Reread(std::move(list));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Text(list->Find(CFSTR("Lab"))), "10.0.0.2");
  EXPECT_EQ(Text(list->Find(CFSTR("Hall"))), "10.0.0.3");

  // Once the other dialog is done, the list going (the dialog closes) saves it.
  other.Release();
  list.reset();
  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Lab"))), "10.0.0.2");
  EXPECT_EQ(Text(reread.Find(CFSTR("Hall"))), "10.0.0.3");
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.1");
}

TEST_F(HomeFixture, AFailingSaveIsToldOncePerCauseUntilASaveSucceeds) {
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
  // No Preferences folder.
  EXPECT_FALSE(list.Save());
  EXPECT_TRUE(list.TellSaveFailure());
  ASSERT_TRUE(list.setIPEnabled(CFSTR("Lab"), true));
  EXPECT_FALSE(list.Save());
  EXPECT_FALSE(list.TellSaveFailure());
  MakePreferencesFolder();
  {
    FullDisk full;
    ASSERT_TRUE(full.Active());
    EXPECT_FALSE(list.Save());
    EXPECT_NE(list.SaveError(), kCFURLResourceNotFoundError);
    EXPECT_TRUE(list.TellSaveFailure());
  }
  ASSERT_TRUE(list.Save());
  FullDisk full;
  ASSERT_TRUE(full.Active());
  ASSERT_TRUE(list.setIPEnabled(CFSTR("Lab"), false));
  EXPECT_FALSE(list.Save());
  EXPECT_TRUE(list.TellSaveFailure());
}

}  // namespace
