// NUVKorvellPrinterPList: the user's printer address list (name, address, two-way flag triples).
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <string>
#include <vector>

#include "CFRef.h"
#include "PropertyListFile.h"

class NUVKorvellPrinterPList : public PropertyListFile {
 public:
  // Reads the list from the user's preferences; empty when missing or not an array.
  NUVKorvellPrinterPList();
  ~NUVKorvellPrinterPList() override;

  // True when the working copy exists.
  bool Valid() const { return static_cast<bool>(mList); }
  // The address of the first printer of that name (any case), or null; not retained for the caller
  // (valid while the list lives, unless an Add replaces that address).
  CFStringRef Find(CFStringRef name) const;
  // Replaces the address and flag of a listed printer, or appends a new triple; false when a copy fails.
  bool Add(CFStringRef name, CFStringRef address, bool ipEnabled);
  // Replaces the address of a listed printer and keeps its two-way flag, or appends the printer with
  // two-way off; false when a copy fails.
  bool SetAddress(CFStringRef name, CFStringRef address);
  // Sets the two-way flag of a listed printer; false when none matches.
  bool setIPEnabled(CFStringRef name, bool ipEnabled);
  // The two-way flag of a listed printer; false when none matches or it is not a boolean.
  bool getIPEnabled(CFStringRef name) const;
  // Writes the list over the file, keeping what others saved meanwhile; true on success. Saves of any
  // number of processes take turns (a lock file beside the list), so none loses another's entries. A
  // file that holds bytes but no list is first kept beside it under a new name (TakeKeptCopyPath); a
  // file whose bytes cannot be read is left as it is and the save fails.
  bool Save();
  // Why the last Save failed: a CFURL error of the file, or the File Manager status of the kept copy.
  SInt32 SaveError() const { return Error(); }
  // The list file's path; empty when it has none.
  std::string FilePath() const;
  // The path of the copy that the last Save kept of a file holding no list, once; then empty.
  std::string TakeKeptCopyPath();
  // Why the file of the copy the last Save kept could not be read, in the platform's words; empty when
  // it was read but held no list.
  std::string const& KeptCopyReason() const { return mKeptCopyReason; }

 private:
  // One change of this list, replayed on the file's latest contents when saving.
  struct Change {
    CFRef<CFStringRef> name;
    CFRef<CFStringRef> address;  // null: only the flag changes
    bool ipEnabled;
    bool keepFlag = false;  // a listed printer keeps its flag; ipEnabled is only a new entry's
  };

  // Records an address change (keeping a listed printer's flag when asked); false when a copy fails.
  bool RecordAddress(CFStringRef name, CFStringRef address, bool ipEnabled, bool keepFlag);
  static CFIndex IndexOf(CFArrayRef list, CFStringRef name);
  static bool Apply(CFMutableArrayRef list, Change const& change);
  // Writes the bytes to a new file beside the list's, named for why; its path, or empty (mError says why).
  std::string KeepUnreadable(CFDataRef bytes);

  CFRef<CFMutableArrayRef> mList;
  std::vector<Change> mChanges;
  // Working copies replaced by a save, kept so their entries outlive it.
  std::vector<CFRef<CFMutableArrayRef>> mRetired;
  std::string mKeptCopyPath;
  std::string mKeptCopyReason;
};
