// NUVJobTicket: a pane's job ticket (site, PostScript) pairs saved as a file for the print filter,
// and the PPD settings blob that keeps the pane's document in the print settings.
#include "NUVJobTicket.h"

#include <unistd.h>

#include <memory>
#include <string>

#include "CFDataStream.h"
#include "NewFileWriter.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PropertyListFile.h"
#include "Settings.h"

namespace {

// Each ticket file is this prefix plus a UUID: 15 characters and 36 more make 51, so with its
// terminator a path takes 52 bytes, well within kPathCapacity.
constexpr char kTicketFilePrefix[] = "/tmp/Telva.temp";
// A ticket is written whole under this name beside it first: the print filter never reads half of one.
constexpr char kTicketTemporaryStem[] = "/tmp/Telva.temp.writing-";
constexpr std::size_t kPathCapacity = 256;
// The print filter only reads the ticket: nobody else may change it.
constexpr mode_t kTicketFileMode = 0644;

}  // namespace

// The caller owns the returned string and must release it. A null return leaves `path` untouched,
// so the result has to be tested before the buffer is read.
CFStringRef CreateRandomFileName(char const* prefix, char* path) {
  auto uuid = CFRef<CFUUIDRef>::Adopt(CFUUIDCreate(kCFAllocatorDefault));
  if (!uuid) return nullptr;
  auto uuidText = CFRef<CFStringRef>::Adopt(CFUUIDCreateString(kCFAllocatorDefault, uuid.get()));
  if (!uuidText) return nullptr;
  CFStringRef name = nullptr;
  if (prefix == nullptr) {
    name = CFStringCreateCopy(kCFAllocatorDefault, uuidText.get());
  } else {
    name = CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%s%@"), prefix, uuidText.get());
  }
  if (name != nullptr && path != nullptr &&
      !CFStringGetCString(name, path, static_cast<CFIndex>(kPathCapacity), kCFStringEncodingUTF8)) {
    // A name that does not fit in 256 bytes still comes back as a string; the empty buffer is how
    // a caller learns that the C copy failed.
    path[0] = '\0';
  }
  return name;
}

// The cast is needed because a bare nullptr would match both base constructors. Items are written
// through mPrintSettingsTicket, not through the base's own ticket. mReady turns true only at the
// very end, so an early return for a null argument or a failed allocation leaves Valid() false.
NUVJobTicket::NUVJobTicket(PrintSettingsTicket* printSettings, CFStringRef psDataFileKey)
    : JobTicket(static_cast<PMPrintSession>(nullptr)),
      mPrintSettingsTicket(printSettings),
      mEntryCount(0),
      mStatus(noErr),
      mDirty(true),
      mReady(false) {
  if (printSettings == nullptr || psDataFileKey == nullptr) return;
  mPSDataFileKey.reset(CFStringCreateCopy(kCFAllocatorDefault, psDataFileKey));
  if (!mPSDataFileKey) {
    mStatus = memFullErr;
    return;
  }
  // A number found in the session under this key is never taken for an
  // array: the entries always start in a fresh array of this ticket's own.
  mPSEntries.reset(CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks));
  if (!mPSEntries) {
    mStatus = memFullErr;
    return;
  }
  mReady = true;
}

NUVJobTicket::~NUVJobTicket() = default;

// An empty or null fragment is no error: it adds no entry, leaves the dirty flag alone and returns
// true with mStatus at noErr.
bool NUVJobTicket::Add(PostScriptInjectionSite site, unsigned char const* bytes, long length) {
  int32_t siteValue = site;
  auto number = CFRef<CFNumberRef>::Adopt(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &siteValue));
  CFRef<CFDataRef> data;
  if (bytes != nullptr && length > 0) data.reset(CFDataCreate(kCFAllocatorDefault, bytes, length));
  mStatus = noErr;
  if (!mPSEntries || length <= 0 || bytes == nullptr) return true;
  if (!number || !data) {
    mStatus = memFullErr;
    return false;
  }
  mDirty = true;
  // The array is flat: site number, then data, in that order. Two fragments give four items while
  // mEntryCount is 2. Both objects are made before either is appended, so a failed allocation
  // cannot leave half a pair. The array retains them, which lets the local references go.
  CFArrayAppendValue(mPSEntries.get(), number.get());
  CFArrayAppendValue(mPSEntries.get(), data.get());
  ++mEntryCount;
  return true;
}

bool NUVJobTicket::Add(PostScriptInjectionSite site, char const* bytes, long length) {
  return Add(site, reinterpret_cast<unsigned char const*>(bytes), length);
}

bool NUVJobTicket::Add(PostScriptInjectionSite site, PPDXControl* control) {
  if (control == nullptr) return false;
  return !Failed(AddControlPostScript(site, control));
}

ControlPostScript NUVJobTicket::AddPostScript(PostScriptInjectionSite site, PostScriptWriter const& write) {
  ControlPostScript const outcome =
      FillPostScript(write, [this, site](unsigned char const* bytes, long length) { return Add(site, bytes, length); });
  // Add sets mStatus for the bytes it receives; this outcome is turned into a status here so that
  // Status() explains it too.
  if (outcome == ControlPostScript::kNoBuffer) mStatus = memFullErr;
  return outcome;
}

ControlPostScript NUVJobTicket::AddControlPostScript(PostScriptInjectionSite site, PPDXControl* control) {
  return AddPostScript(site, ControlWriter(control));
}

// On success `path` holds a new string that the caller must release; on failure it is null and
// mStatus tells why.
bool NUVJobTicket::WriteTicketFile(CFDataRef xml, CFStringRef& path) {
  path = nullptr;
  // Each attempt a name of its own: a taken one is replaced by a fresh UUID.
  NewFileNamer const fresh = [](std::string& candidate) {
    char name[kPathCapacity];
    auto made = CFRef<CFStringRef>::Adopt(CreateRandomFileName(kTicketFilePrefix, name));
    // The null test comes first because the buffer is not filled when no name was made.
    if (!made || name[0] == '\0') return false;
    candidate = name;
    return true;
  };
  std::string written;
  mStatus = WriteNewFileWhole(CFDataGetBytePtr(xml), static_cast<std::size_t>(CFDataGetLength(xml)), kTicketFileMode,
                              kTicketTemporaryStem, fresh, written);
  if (mStatus != noErr) return false;
  path = CFStringCreateWithCString(kCFAllocatorDefault, written.c_str(), kCFStringEncodingUTF8);
  // Without the string the path could not be recorded and nobody would find the file, so it is
  // removed again.
  if (path == nullptr) {
    ::unlink(written.c_str());
    mStatus = memFullErr;
    return false;
  }
  return true;
}

// With nothing added yet this is a success that writes no file and leaves the ticket dirty.
// Otherwise every pair added so far is written, not just the new ones: two pairs saved, then a
// third added, makes a second file with three, and the key is set to that file's path.
bool NUVJobTicket::Save(CFStringRef clientID) {
  if (mPrintSettingsTicket == nullptr) return false;
  if (!mDirty) return true;
  if (clientID == nullptr) return false;
  if (mEntryCount == 0 || !mPSEntries) return true;

  bool recorded = false;
  auto xml = CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(kCFAllocatorDefault, mPSEntries.get()));
  if (!xml) {
    mStatus = memFullErr;
  } else {
    CFStringRef rawPath = nullptr;
    bool written = WriteTicketFile(xml.get(), rawPath);
    auto path = CFRef<CFStringRef>::Adopt(rawPath);
    if (written) {
      mStatus = mPrintSettingsTicket->Set(clientID, mPSDataFileKey.get(), path.get(), false);
      recorded = mStatus == noErr;
    }
  }
  mDirty = false;
  return recorded;
}

// The document goes into Settings, then into a byte stream, then into an XML property list whose
// root is a single data object. The key serves as both client identifier and item name. RestorePPD
// undoes these steps in reverse.
bool NUVJobTicket::SavePPD(NUVPPD* document, CFStringRef key, CFURLRef) {
  mStatus = noErr;
  if (key == nullptr || document == nullptr || mPrintSettingsTicket == nullptr) return false;
  Settings store;
  CFDataStream stream;
  if (!document->Save(store)) return false;
  mStatus = store.Save(&stream);
  if (mStatus != noErr) return false;
  if (stream.getCFData() == nullptr) return false;
  auto xml = CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(kCFAllocatorDefault, stream.getCFData()));
  if (!xml) return false;
  mStatus = mPrintSettingsTicket->Set(key, key, xml.get(), false);
  return mStatus == noErr;
}

NUVPPD* NUVJobTicket::RestorePPD(CFStringRef key, CFURLRef ppdURL) {
  if (key == nullptr) return nullptr;
  auto contents = CFRef<CFURLRef>::Adopt(CreatePDEContentsURL(key));
  // The file object stays alive until the call below returns, since the names array comes from it.
  std::unique_ptr<PrinterListFile> printers;
  if (contents) printers.reset(new PrinterListFile(contents.get(), kCFPropertyListImmutable));
  return RestorePPD(key, ppdURL, printers && printers->Valid() ? printers->Get() : nullptr);
}

// The caller owns the returned document. Null can come with mStatus at noErr, for instance when
// the blob is not a property list of data, so test the pointer and not Status().
NUVPPD* NUVJobTicket::RestorePPD(CFStringRef key, CFURLRef ppdURL, CFArrayRef printerNames) {
  if (key == nullptr || mPrintSettingsTicket == nullptr) return nullptr;
  CFDataRef blob = nullptr;
  mStatus = mPrintSettingsTicket->Get(key, blob);
  if (mStatus != noErr || blob == nullptr) return nullptr;
  auto root = CFRef<CFPropertyListRef>::Adopt(
      CFPropertyListCreateFromXMLData(kCFAllocatorDefault, blob, kCFPropertyListImmutable, nullptr));
  if (!root || CFGetTypeID(root.get()) != CFDataGetTypeID()) return nullptr;
  CFDataStream stream(static_cast<CFDataRef>(root.get()));
  // Without the served names the rebuilt document could not be judged.
  if (printerNames == nullptr) return nullptr;
  Settings store;
  mStatus = store.Read(&stream, 0);
  if (mStatus != noErr) return nullptr;
  std::unique_ptr<NUVPPD> document(new NUVPPD(store, ppdURL, printerNames));
  // Until all three checks pass the unique_ptr owns the document, so a rejected one is deleted
  // here.
  if (!document->IsRebuilt() || !document->IsValidPrinterName() || !document->IsValidPPD()) return nullptr;
  return document.release();
}

// Only the recorded path goes; the pairs and the written file stay. A failed removal shows in
// Status(), not in the result.
bool NUVJobTicket::Invalidate(CFStringRef) {
  if (mPSDataFileKey && mPrintSettingsTicket != nullptr) {
    mStatus = mPrintSettingsTicket->Release(mPSDataFileKey.get());
  }
  return true;
}

bool NUVJobTicket::EnforceCopiesLimit(CFStringRef clientID, long copies) {
  if (mPrintSettingsTicket == nullptr) return false;
  mStatus = mPrintSettingsTicket->Set(clientID, kPMCopiesKey, copies, false);
  return mStatus == noErr;
}
