// PropertyListFile and PrinterListFile: property-list files bound to a URL; the bundle's served PPD names.
#include "PropertyListFile.h"

#include <cstdlib>
#include <string>

namespace {
// Error() gives this when Save cannot turn the array into XML.
constexpr SInt32 kMemFull = -108;
}

PropertyListFile::PropertyListFile(CFURLRef url, CFOptionFlags mutability) {
  if (url == nullptr) return;
  mFileURL.reset(CFURLCopyAbsoluteURL(url));
  Read(mutability);
  // Validity follows the URL, not the read: a missing or malformed file still gives a valid
  // object, with the reason in Error() or ParseError().
  mValid = static_cast<bool>(mFileURL);
}

PropertyListFile::PropertyListFile(CFURLRef directory, CFStringRef name, CFOptionFlags mutability) {
  if (directory == nullptr || name == nullptr) return;
  mFileURL.reset(CFURLCreateCopyAppendingPathComponent(kCFAllocatorDefault, directory, name, false));
  if (!mFileURL) return;
  Read(mutability);
  mValid = true;
}

PropertyListFile::PropertyListFile(char const* path, CFOptionFlags mutability) {
  // File-system paths are UTF-8 here, whatever the application encoding.
  std::string full;
  // The two parts are joined without a separator, so `path` has to bring its own slash: HOME
  // "/Users/me" and "/Library/a.plist" give "/Users/me/Library/a.plist".
  if (char const* home = std::getenv("HOME")) full = home;
  if (path != nullptr) full += path;
  auto text =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, full.c_str(), kCFStringEncodingUTF8));
  if (text) {
    mFileURL.reset(CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text.get(), kCFURLPOSIXPathStyle, false));
    if (mFileURL) Read(mutability);
  }
  mValid = true;
}

PropertyListFile::~PropertyListFile() = default;

void PropertyListFile::Read(CFOptionFlags mutability) {
  mRawData.reset();
  mPropertyList.reset();
  mParseError.reset();
  CFDataRef data = nullptr;
  SInt32 error = 0;
  if (!CFURLCreateDataAndPropertiesFromResource(kCFAllocatorDefault, mFileURL.get(), &data, nullptr, nullptr, &error)) {
    mError = error;
    // A failed read may still have handed over data, which would leak here.
    if (data != nullptr) CFRelease(data);
    return;
  }
  mError = 0;
  mRawData.reset(data);
  if (mRawData) {
    CFStringRef parseError = nullptr;
    // Malformed bytes leave the list null and set the parse error, while Error() stays 0 because
    // the read itself succeeded.
    mPropertyList.reset(CFPropertyListCreateFromXMLData(kCFAllocatorDefault, mRawData.get(), mutability, &parseError));
    mParseError.reset(parseError);
  }
}

CFArrayRef PropertyListFile::GetAsArray() const {
  CFPropertyListRef list = mPropertyList.get();
  return list != nullptr && CFGetTypeID(list) == CFArrayGetTypeID() ? static_cast<CFArrayRef>(list) : nullptr;
}

bool PropertyListFile::Save(CFArrayRef array) {
  mError = 0;
  if (!mFileURL || array == nullptr) return false;
  // The XML is complete in memory before the file is touched, so a failed conversion leaves the
  // old file as it was.
  auto xml = CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(kCFAllocatorDefault, array));
  if (!xml) {
    mError = kMemFull;
    return false;
  }
  SInt32 error = 0;
  if (!CFURLWriteDataAndPropertiesToResource(mFileURL.get(), xml.get(), nullptr, &error)) {
    // A failure reported without a code becomes -1, so Error() is not 0 after a failed write.
    mError = error != 0 ? error : -1;
    return false;
  }
  // Data() now answers the written bytes; Get() and GetAsArray() still answer the list parsed at
  // construction.
  mRawData = std::move(xml);
  return true;
}

PrinterListFile::PrinterListFile(CFURLRef contentsURL, CFOptionFlags mutability)
    : PropertyListFile(contentsURL, CFSTR("PrinterList.plist"), mutability) {
  // The qualified call is needed: this class's own Get() answers mNames, still null here.
  CFPropertyListRef root = PropertyListFile::Get();
  if (root == nullptr || CFGetTypeID(root) != CFDictionaryGetTypeID()) return;
  CFTypeRef names = CFDictionaryGetValue(static_cast<CFDictionaryRef>(root), CFSTR("PCFILENAME"));
  if (names == nullptr || CFGetTypeID(names) != CFArrayGetTypeID()) return;
  // Borrowed from mPropertyList, so it must not outlive that list.
  mNames = static_cast<CFArrayRef>(names);
  mListValid = true;
}
