// NUVJobTicket: a pane's job ticket (site, PostScript) pairs saved as a file for the print filter,
// and the PPD settings blob that keeps the pane's document in the print settings.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>

#include "CFRef.h"
#include "JobTicket.h"
#include "PostScriptWriter.h"

class NUVPPD;
class PPDXControl;

// Where the print filter injects a PostScript fragment of the job ticket.
enum PostScriptInjectionSite : int32_t {
  kSuppressMainKeyword = -9,  // a PPD main keyword whose own PostScript is left out
  kFeatureSite = 81,          // the feature PostScript of one option
  kSeparationsSite = 11       // the color pane's separations option
};

class NUVJobTicket : public JobTicket {
 public:
  // Works through the caller's print settings view (which must outlive it) and the PostScript-data key.
  NUVJobTicket(PrintSettingsTicket* printSettings, CFStringRef psDataFileKey);
  ~NUVJobTicket() override;

  // Adds one (site, bytes) pair; false when the items cannot be made.
  bool Add(PostScriptInjectionSite site, unsigned char const* bytes, long length);
  bool Add(PostScriptInjectionSite site, char const* bytes, long length);
  // Adds the control's PostScript under the site (AddControlPostScript); false for a null control, no memory
  // for the bytes or an entry that cannot be made. A control with nothing to write adds nothing and is true.
  bool Add(PostScriptInjectionSite site, PPDXControl* control);
  // The one path from PostScript to an entry: the writer's bytes counted, filled and added under the site
  // (FillPostScript). Callers decide whether an outcome stops their loop.
  ControlPostScript AddPostScript(PostScriptInjectionSite site, PostScriptWriter const& write);
  // The same for the control's PostScript.
  ControlPostScript AddControlPostScript(PostScriptInjectionSite site, PPDXControl* control);
  // Writes the pairs to a new file in /tmp and records its path in the print settings.
  bool Save(CFStringRef clientID);
  // Stores the document as the settings blob under `key`; true when it is in the print settings.
  bool SavePPD(NUVPPD* document, CFStringRef key, CFURLRef ppdURL);
  // Rebuilds a document from the settings blob under `key`; a new document or null.
  NUVPPD* RestorePPD(CFStringRef key, CFURLRef ppdURL);
  // The same with the bundle's served names already read (null: nothing is rebuilt).
  NUVPPD* RestorePPD(CFStringRef key, CFURLRef ppdURL, CFArrayRef printerNames);
  // Removes the job ticket path from the print settings; always true.
  bool Invalidate(CFStringRef clientID);
  // Sets the print settings' copy count.
  bool EnforceCopiesLimit(CFStringRef clientID, long copies);

  bool Valid() const { return mReady; }
  OSStatus Status() const { return mStatus; }
  uint32_t EntryCount() const { return mEntryCount; }
  bool Dirty() const { return mDirty; }

 private:
  bool WriteTicketFile(CFDataRef xml, CFStringRef& path);

  PrintSettingsTicket* mPrintSettingsTicket;
  CFRef<CFStringRef> mPSDataFileKey;
  uint32_t mEntryCount;
  CFRef<CFMutableArrayRef> mPSEntries;
  OSStatus mStatus;
  bool mDirty;
  bool mReady;
};

// A new string: the prefix followed by a new UUID; also into `path` (256 bytes, UTF-8) when given.
CFStringRef CreateRandomFileName(char const* prefix, char* path);
