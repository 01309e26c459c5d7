// NUVKorvellPrinterPList: the user's printer address list (name, address, two-way flag triples).
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <memory>
#include <string>
#include <vector>

#include "CFRef.h"
#include "PropertyListFile.h"

class NUVKorvellPrinterPList : public PropertyListFile {
 public:
  // Why a save wrote nothing, besides the errors of the file itself: another dialog held the list longer
  // than a save waits for it, or the lock file beside the list cannot be used; and why a change was
  // refused: a name or address with a character the file cannot hold.
  enum : SInt32 { kBusyErr = fBsyErr, kLockFileErr = fLckdErr, kUnstorableTextErr = bdNamErr };
  // How long a save waits for another dialog's save to end: a dialog stopped while it saves holds no other.
  static constexpr double kLockWaitSeconds = 3;

  // Reads the list from the user's preferences; empty when missing or not an array.
  NUVKorvellPrinterPList();
  // Changes that a busy list kept out get one more save, waiting as a save does (a failure is logged).
  ~NUVKorvellPrinterPList() override;

  // The list read anew from the file in place of `earlier` (which may be null), keeping the changes that
  // `earlier` could not save for the next save; `earlier` itself when no new list can be made.
  static std::unique_ptr<NUVKorvellPrinterPList> Reread(std::unique_ptr<NUVKorvellPrinterPList> earlier);

  // True when the working copy exists.
  bool Valid() const { return static_cast<bool>(mList); }
  // The address of the first printer of that name (any case), or null; not retained for the caller
  // (valid while the list lives, unless an Add replaces that address).
  CFStringRef Find(CFStringRef name) const;
  // Replaces the address and flag of a listed printer, or appends a new triple; false when a copy fails,
  // or when the name or address holds a character the file cannot (SaveError() then kUnstorableTextErr).
  bool Add(CFStringRef name, CFStringRef address, bool ipEnabled);
  // Replaces the address of a listed printer and keeps its two-way flag, or appends the printer with
  // two-way off; false as Add.
  bool SetAddress(CFStringRef name, CFStringRef address);
  // Sets the two-way flag of a listed printer; false when none matches.
  bool setIPEnabled(CFStringRef name, bool ipEnabled);
  // The two-way flag of a listed printer; false when none matches or it is not a boolean.
  bool getIPEnabled(CFStringRef name) const;
  // Writes the list over the file, keeping what others saved meanwhile; true on success. Saves of any
  // number of processes take turns (a lock file beside the list), so none loses another's entries; a save
  // that cannot have its turn within kLockWaitSeconds, or no turn at all, writes nothing. A
  // file that holds bytes but no list is first kept beside it under a new name (TakeKeptCopyPath); a
  // file whose bytes cannot be read is left as it is and the save fails. The changes a failed save
  // leaves out stay for the next one.
  bool Save();
  // Why the last Save failed: a CFURL error of the file, the File Manager status of the kept copy or of
  // the lock file, kBusyErr or kLockFileErr; or kUnstorableTextErr after a refused change.
  SInt32 SaveError() const { return Error(); }
  // Whether the user is yet to hear of the last failed save: true once for saves that keep failing for
  // the same reason, until one succeeds.
  bool TellSaveFailure();
  // Writes to the log (standard error) what the last save kept and, when `saved` is false, its failure.
  void LogSave(bool saved) const;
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
  // Applies the unsaved changes of `earlier` to this list, which saves them from now on.
  void TakeUnsavedChanges(NUVKorvellPrinterPList& earlier);

  CFRef<CFMutableArrayRef> mList;
  std::vector<Change> mChanges;
  // Working copies replaced by a save, kept so their entries outlive it.
  std::vector<CFRef<CFMutableArrayRef>> mRetired;
  std::string mKeptCopyPath;
  std::string mKeptCopyReason;
  // A save found the list busy: the changes are owed to it.
  bool mSaveOwed = false;
  // The user heard of a failed save for this reason, and no save has succeeded since.
  bool mFailureTold = false;
  SInt32 mToldError = noErr;
};
