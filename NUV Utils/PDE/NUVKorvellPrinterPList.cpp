// NUVKorvellPrinterPList: the user's printer address list (name, address, two-way flag triples).
#include "NUVKorvellPrinterPList.h"

namespace {

constexpr char kPrinterListPath[] = "/Library/Preferences/NUV.KorvellPrinter.plist";

bool IsString(CFTypeRef value) { return value != nullptr && CFGetTypeID(value) == CFStringGetTypeID(); }

CFMutableArrayRef MutableCopyOfArray(CFPropertyListRef root) {
  if (root != nullptr && CFGetTypeID(root) == CFArrayGetTypeID()) {
    return CFArrayCreateMutableCopy(kCFAllocatorDefault, 0, static_cast<CFArrayRef>(root));
  }
  return CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
}

}  // namespace

NUVKorvellPrinterPList::NUVKorvellPrinterPList()
    : PropertyListFile(kPrinterListPath, kCFPropertyListImmutable),
      mList(CFRef<CFMutableArrayRef>::Adopt(MutableCopyOfArray(Get()))) {}

NUVKorvellPrinterPList::~NUVKorvellPrinterPList() = default;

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
  CFArrayAppendValue(list, change.name.get());
  CFArrayAppendValue(list, change.address.get());
  CFArrayAppendValue(list, flag);
  return true;
}

bool NUVKorvellPrinterPList::RecordAddress(CFStringRef name, CFStringRef address, bool ipEnabled, bool keepFlag) {
  if (!mList || name == nullptr || address == nullptr) return false;
  Change change{CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, name)),
                CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, address)), ipEnabled, keepFlag};
  if (!change.name || !change.address) return false;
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

CFRef<CFMutableArrayRef> NUVKorvellPrinterPList::LoadCurrent() {
  // The very file this list writes, even should HOME have changed since it was read.
  PropertyListFile current(URL(), kCFPropertyListImmutable);
  return CFRef<CFMutableArrayRef>::Adopt(MutableCopyOfArray(current.Get()));
}

bool NUVKorvellPrinterPList::Save() {
  if (!mList) return false;
  // Another pane may have saved since this list was read: replay this list's
  // own changes on the file's latest contents instead of overwriting them.
  CFRef<CFMutableArrayRef> latest = LoadCurrent();
  if (!latest) return false;
  for (Change const& change : mChanges) Apply(latest.get(), change);
  if (!PropertyListFile::Save(latest.get())) return false;
  // Addresses handed out by Find stay alive for the list's life, though the working copy changes.
  mRetired.push_back(std::move(mList));
  mList = std::move(latest);
  mChanges.clear();
  return true;
}
