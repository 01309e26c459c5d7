// PropertyListFile and PrinterListFile: property-list files bound to a URL; the bundle's served PPD names.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include "CFRef.h"

// A property-list file: read once at construction, written whole by Save.
class PropertyListFile {
 public:
  // The file at the URL (made absolute).
  PropertyListFile(CFURLRef url, CFOptionFlags mutability);
  // The file `name` in the directory at `directory`.
  PropertyListFile(CFURLRef directory, CFStringRef name, CFOptionFlags mutability);
  // The file at $HOME followed by `path` (`path` alone without HOME).
  PropertyListFile(char const* path, CFOptionFlags mutability);
  virtual ~PropertyListFile();

  PropertyListFile(PropertyListFile const&) = delete;
  PropertyListFile& operator=(PropertyListFile const&) = delete;

  // The parsed contents (not retained for the caller), or null.
  CFPropertyListRef Get() const { return mPropertyList.get(); }
  // The parsed contents when they are an array, else null.
  CFArrayRef GetAsArray() const;
  // The bytes read or last written (not retained for the caller), or null.
  CFDataRef Data() const { return mRawData.get(); }
  // True once the object has a file URL.
  bool Valid() const { return mValid; }
  // The last read or write error.
  SInt32 Error() const { return mError; }
  // Why the bytes read are no property list (not retained for the caller), or null.
  CFStringRef ParseError() const { return mParseError.get(); }
  // The file's URL (not retained for the caller).
  CFURLRef URL() const { return mFileURL.get(); }

  // Writes the array over the file as an XML property list; true on success.
  bool Save(CFArrayRef array);

 protected:
  // Reads and parses the file; a missing file leaves the data and the list null.
  void Read(CFOptionFlags mutability);

  CFRef<CFURLRef> mFileURL;
  CFRef<CFDataRef> mRawData;
  CFRef<CFPropertyListRef> mPropertyList;
  CFRef<CFStringRef> mParseError;
  SInt32 mError = 0;
  bool mValid = false;
};

// The bundle's "PrinterList.plist": the *PCFileName names of the PPDs it serves.
class PrinterListFile : public PropertyListFile {
 public:
  // Reads "PrinterList.plist" in the bundle's Contents folder.
  PrinterListFile(CFURLRef contentsURL, CFOptionFlags mutability);

  // The "PCFILENAME" array (owned by the file), or null.
  CFArrayRef Get() const { return mNames; }
  // True when the file was read, is a dictionary and has "PCFILENAME".
  bool Valid() const { return mListValid; }

 private:
  CFArrayRef mNames = nullptr;
  bool mListValid = false;
};
