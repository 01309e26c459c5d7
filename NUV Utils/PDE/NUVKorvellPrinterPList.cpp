// NUVKorvellPrinterPList: the user's printer address list (name, address, two-way flag triples).
#include "NUVKorvellPrinterPList.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "FileLock.h"
#include "NewFileWriter.h"

namespace {

constexpr char kPrinterListPath[] = "/Library/Preferences/NUV.KorvellPrinter.plist";
// A kept copy is named for why it was kept; later ones get a number.
constexpr char kUnreadableSuffix[] = ".unreadable";
// What follows the list's name in the name of a kept copy that is still being written.
constexpr char kKeepingSuffix[] = ".keeping-";
constexpr int kMostKeptCopies = 1000;
constexpr mode_t kKeptCopyMode = 0600;

std::string Utf8(CFStringRef text) {
  CFIndex const length = CFStringGetLength(text);
  std::string bytes(static_cast<std::size_t>(CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8)) + 1,
                    '\0');
  CFIndex used = 0;
  CFStringGetBytes(text, CFRangeMake(0, length), kCFStringEncodingUTF8, '?', false, reinterpret_cast<UInt8*>(&bytes[0]),
                   static_cast<CFIndex>(bytes.size()), &used);
  bytes.resize(static_cast<std::size_t>(used));
  return bytes;
}

bool IsString(CFTypeRef value) { return value != nullptr && CFGetTypeID(value) == CFStringGetTypeID(); }

// Whether the list file can hold the text: XML carries no control character but tab, line feed and return.
bool Storable(CFStringRef text) {
  void const* item = text;
  auto one = CFRef<CFArrayRef>::Adopt(CFArrayCreate(kCFAllocatorDefault, &item, 1, &kCFTypeArrayCallBacks));
  return one && CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(kCFAllocatorDefault, one.get()));
}

CFMutableArrayRef MutableCopyOfArray(CFPropertyListRef root) {
  if (root != nullptr && CFGetTypeID(root) == CFArrayGetTypeID()) {
    return CFArrayCreateMutableCopy(kCFAllocatorDefault, 0, static_cast<CFArrayRef>(root));
  }
  return CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
}

// Why a save could not have its turn at the list, as a save's status.
SInt32 StatusOfLock(FileLock const& lock) {
  int const error = lock.Error();
  if (error == EWOULDBLOCK) return NUVKorvellPrinterPList::kBusyErr;
  if (error == ENOENT || error == ENOTDIR) return kCFURLResourceNotFoundError;
  struct stat info;
  // There, but no lock can be had on it: the user can remove it.
  if (!lock.LockPath().empty() && lstat(lock.LockPath().c_str(), &info) == 0)
    return NUVKorvellPrinterPList::kLockFileErr;
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return kCFURLResourceAccessViolationError;
    case ENOSPC:
    case EDQUOT:
      return dskFulErr;
    default:
      return ioErr;
  }
}

}  // namespace

NUVKorvellPrinterPList::NUVKorvellPrinterPList()
    : PropertyListFile(kPrinterListPath, kCFPropertyListImmutable),
      mList(CFRef<CFMutableArrayRef>::Adopt(MutableCopyOfArray(Get()))) {}

NUVKorvellPrinterPList::~NUVKorvellPrinterPList() {
  if (mSaveOwed && !mChanges.empty()) LogSave(Save());
}

std::unique_ptr<NUVKorvellPrinterPList> NUVKorvellPrinterPList::Reread(
    std::unique_ptr<NUVKorvellPrinterPList> earlier) {
  std::unique_ptr<NUVKorvellPrinterPList> list(new (std::nothrow) NUVKorvellPrinterPList());
  if (!list) return earlier;
  if (earlier) list->TakeUnsavedChanges(*earlier);
  return list;
}

void NUVKorvellPrinterPList::TakeUnsavedChanges(NUVKorvellPrinterPList& earlier) {
  if (!mList) return;
  for (Change& change : earlier.mChanges) {
    Apply(mList.get(), change);
    mChanges.push_back(std::move(change));
  }
  earlier.mChanges.clear();
  mSaveOwed = earlier.mSaveOwed;
  mFailureTold = earlier.mFailureTold;
  mToldError = earlier.mToldError;
  earlier.mSaveOwed = false;
}

CFIndex NUVKorvellPrinterPList::IndexOf(CFArrayRef list, CFStringRef name) {
  if (list == nullptr || name == nullptr) return -1;
  CFIndex count = CFArrayGetCount(list);
  // Only complete triples count; the file is the user's, so every entry is type-checked.
  for (CFIndex i = 0; i + 2 < count; i += 3) {
    CFTypeRef stored = CFArrayGetValueAtIndex(list, i);
    if (IsString(stored) &&
        CFStringCompare(static_cast<CFStringRef>(stored), name, kCFCompareCaseInsensitive) == kCFCompareEqualTo) {
      return i;
    }
  }
  return -1;
}

CFStringRef NUVKorvellPrinterPList::Find(CFStringRef name) const {
  CFIndex i = IndexOf(mList.get(), name);
  if (i < 0) return nullptr;
  CFTypeRef address = CFArrayGetValueAtIndex(mList.get(), i + 1);
  return IsString(address) ? static_cast<CFStringRef>(address) : nullptr;
}

bool NUVKorvellPrinterPList::getIPEnabled(CFStringRef name) const {
  CFIndex i = IndexOf(mList.get(), name);
  if (i < 0) return false;
  CFTypeRef flag = CFArrayGetValueAtIndex(mList.get(), i + 2);
  return flag != nullptr && CFGetTypeID(flag) == CFBooleanGetTypeID() &&
         CFBooleanGetValue(static_cast<CFBooleanRef>(flag));
}

bool NUVKorvellPrinterPList::Apply(CFMutableArrayRef list, Change const& change) {
  CFBooleanRef flag = change.ipEnabled ? kCFBooleanTrue : kCFBooleanFalse;
  CFIndex i = IndexOf(list, change.name.get());
  if (i >= 0) {
    if (change.address) CFArraySetValueAtIndex(list, i + 1, change.address.get());
    if (!change.keepFlag) CFArraySetValueAtIndex(list, i + 2, flag);
    return true;
  }
  if (!change.address) return false;
  // After the last complete triple: a stray item at the end stays there, and the new triple is found.
  CFIndex const end = CFArrayGetCount(list) - CFArrayGetCount(list) % 3;
  CFArrayInsertValueAtIndex(list, end, change.name.get());
  CFArrayInsertValueAtIndex(list, end + 1, change.address.get());
  CFArrayInsertValueAtIndex(list, end + 2, flag);
  return true;
}

bool NUVKorvellPrinterPList::RecordAddress(CFStringRef name, CFStringRef address, bool ipEnabled, bool keepFlag) {
  if (!mList || name == nullptr || address == nullptr) return false;
  Change change{CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, name)),
                CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, address)), ipEnabled, keepFlag};
  if (!change.name || !change.address) return false;
  // Refused now: kept, it would fail every later save of this list.
  if (!Storable(name) || !Storable(address)) {
    mError = kUnstorableTextErr;
    return false;
  }
  Apply(mList.get(), change);
  mChanges.push_back(std::move(change));
  return true;
}

bool NUVKorvellPrinterPList::Add(CFStringRef name, CFStringRef address, bool ipEnabled) {
  return RecordAddress(name, address, ipEnabled, false);
}

bool NUVKorvellPrinterPList::SetAddress(CFStringRef name, CFStringRef address) {
  return RecordAddress(name, address, false, true);
}

bool NUVKorvellPrinterPList::setIPEnabled(CFStringRef name, bool ipEnabled) {
  if (!mList || IndexOf(mList.get(), name) < 0) return false;
  Change change{CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, name)), CFRef<CFStringRef>(),
                ipEnabled};
  if (!change.name) return false;
  Apply(mList.get(), change);
  mChanges.push_back(std::move(change));
  return true;
}

std::string NUVKorvellPrinterPList::FilePath() const {
  char path[PATH_MAX] = {};
  if (!CFURLGetFileSystemRepresentation(URL(), true, reinterpret_cast<UInt8*>(path), sizeof(path))) return "";
  return path;
}

std::string NUVKorvellPrinterPList::KeepUnreadable(CFDataRef bytes) {
  std::string const listPath = FilePath();
  if (listPath.empty()) {
    mError = memFullErr;
    return "";
  }
  std::string const base = listPath + kUnreadableSuffix;
  int number = 0;
  // Names taken by earlier copies are passed over; one taken meanwhile makes WriteNewFileWhole ask again.
  NewFileNamer const nextName = [&](std::string& candidate) {
    struct stat info;
    do {
      ++number;
      candidate = number == 1 ? base : base + "-" + std::to_string(number);
    } while (number <= kMostKeptCopies && lstat(candidate.c_str(), &info) == 0);
    return number <= kMostKeptCopies;
  };
  std::string kept;
  // Under its name only once whole: a run killed meanwhile leaves no part of a copy there.
  OSStatus const status = WriteNewFileWhole(CFDataGetBytePtr(bytes), static_cast<std::size_t>(CFDataGetLength(bytes)),
                                            kKeptCopyMode, listPath + kKeepingSuffix, nextName, kept);
  if (status != noErr) mError = status;
  return kept;
}

bool NUVKorvellPrinterPList::Save() {
  mKeptCopyPath.clear();
  mKeptCopyReason.clear();
  if (!mList) return false;
  // Another pane may have saved since this list was read: replay this list's own changes on the
  // file's latest contents (the very file this list read, even should HOME have changed since).
  // Panes of other dialogs wait meanwhile, so none replaces the file with contents read before
  // another's change.
  FileLock const turn(FilePath(), kLockWaitSeconds);
  if (!turn.Held()) {
    // Unlocked, the file could be replaced by contents read before another's change.
    mError = StatusOfLock(turn);
    if (mError == kBusyErr) mSaveOwed = true;
    return false;
  }
  PropertyListFile current(URL(), kCFPropertyListImmutable);
  if (current.Error() != noErr && current.Error() != kCFURLResourceNotFoundError) {
    // Bytes that cannot be read cannot be kept either: the file stays as it is.
    mError = current.Error();
    return false;
  }
  auto latest = CFRef<CFMutableArrayRef>::Adopt(MutableCopyOfArray(current.Get()));
  if (!latest) {
    mError = memFullErr;
    return false;
  }
  // The user's bytes that hold no list go beside the file before it is replaced.
  std::string kept;
  CFDataRef const bytes = current.Data();
  if (current.GetAsArray() == nullptr && bytes != nullptr && CFDataGetLength(bytes) > 0) {
    kept = KeepUnreadable(bytes);
    if (kept.empty()) return false;
  }
  for (Change const& change : mChanges) Apply(latest.get(), change);
  if (!PropertyListFile::Save(latest.get())) {
    // The file is still there as it was: a copy of it would only be a second one.
    if (!kept.empty()) unlink(kept.c_str());
    return false;
  }
  mKeptCopyPath = std::move(kept);
  if (!mKeptCopyPath.empty() && current.ParseError() != nullptr) mKeptCopyReason = Utf8(current.ParseError());
  // Addresses handed out by Find stay alive for the list's life, though the working copy changes.
  mRetired.push_back(std::move(mList));
  mList = std::move(latest);
  mChanges.clear();
  mSaveOwed = false;
  mFailureTold = false;
  return true;
}

bool NUVKorvellPrinterPList::TellSaveFailure() {
  if (mFailureTold && mError == mToldError) return false;
  mFailureTold = true;
  mToldError = mError;
  return true;
}

void NUVKorvellPrinterPList::LogSave(bool saved) const {
  std::string const path = FilePath();
  if (!mKeptCopyPath.empty()) {
    if (mKeptCopyReason.empty()) {
      std::fprintf(stderr, "Printer address list %s held no list; it was kept as %s\n", path.c_str(),
                   mKeptCopyPath.c_str());
    } else {
      std::fprintf(stderr, "Printer address list %s could not be read (%s); it was kept as %s\n", path.c_str(),
                   mKeptCopyReason.c_str(), mKeptCopyPath.c_str());
    }
  }
  if (!saved) {
    std::fprintf(stderr, "Printer address list %s: the address could not be saved (error %d)\n", path.c_str(),
                 static_cast<int>(mError));
  }
}

std::string NUVKorvellPrinterPList::TakeKeptCopyPath() {
  std::string path;
  path.swap(mKeptCopyPath);
  return path;
}
