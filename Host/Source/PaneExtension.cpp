// Loading a pane bundle as the print dialog does, and calling its extension interface.
#include "PaneExtension.h"

#include "HostFiles.h"

#include <CoreFoundation/CFPlugInCOM.h>
#include <vector>

namespace pdehost {
namespace {

// Opens a pane bundle as a plug-in and forwards the dialog's calls through the function table of
// the interface it gives. Load comes first, since the calls answer kPMInvalidPDEContext while
// interface_ is null. Prologue then obtains context_, which Initialize, Open, Sync, GetSummaryText
// and Close pass back to the pane until Terminate drops it. The object also counts the references
// it holds, so that ReleaseInterface can give back as many as were taken.
PlugInIntf* Header(PrintDialogPDEPlugin* plugin) { return reinterpret_cast<PlugInIntf*>(plugin); }

}  // namespace

std::string Utf8(CFStringRef string) {
  if (string == nullptr) return {};
  const CFIndex length = CFStringGetLength(string);
  // The size is the worst case for the encoding plus one byte for the terminator: 10 UTF-16 units
  // can need 30 bytes of UTF-8, so the buffer gets 31.
  std::vector<char> buffer(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8)) + 1);
  if (!CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8)) return {};
  return buffer.data();
}

CFRef<CFStringRef> NewCFString(const std::string& utf8) {
  return CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, utf8.c_str(), kCFStringEncodingUTF8));
}

// The context has to end before the interface is released, because Terminate is called through
// that interface. The flag keeps a context that was already terminated from being ended twice.
PaneExtension::~PaneExtension() {
  if (hasContext_) Terminate(noErr);
  ReleaseInterface();
}

bool PaneExtension::Load(const std::string& bundlePath, std::string* error) {
  // The path is checked before the plug-in is created, so that a wrong path, a plain file and a
  // folder without Info.plist each get their own message.
  if (!IsFolder(bundlePath)) {
    *error = (Exists(bundlePath) ? "not a bundle (a bundle is a folder): " : "no such bundle: ") + bundlePath;
    return false;
  }
  if (!IsFile(bundlePath + "/Contents/Info.plist")) {
    *error = "not a bundle (no Contents/Info.plist): " + bundlePath;
    return false;
  }
  auto url = CFRef<CFURLRef>::Adopt(
      CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bundlePath.c_str()),
                                              static_cast<CFIndex>(bundlePath.size()), true));
  plugIn_.reset(url ? CFPlugInCreate(kCFAllocatorDefault, url.get()) : nullptr);
  if (!plugIn_) {
    *error = "the bundle cannot be opened: " + bundlePath;
    return false;
  }
  bundleID_ = Utf8(CFBundleGetIdentifier(CFPlugInGetBundle(plugIn_.get())));

  auto type = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kAppPrintDialogTypeIDStr));
  auto interfaceID = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kDialogExtensionIntfIDStr));
  LPVOID found = nullptr;
  const HRESULT result = CFPlugInCreateInterfaceForType(plugIn_.get(), type.get(), interfaceID.get(), &found);
  if (result != S_OK || found == nullptr) {
    *error =
        "the bundle gives no print dialog extension (no factory for the print dialog's type, or its "
        "instance refused the extension interface): " +
        bundlePath;
    return false;
  }
  interface_ = static_cast<PrintDialogPDEPlugin*>(found);
  // The interface arrives with one reference already held for the caller, so the count starts at 1
  // and not 0.
  references_ = 1;
  return true;
}

OSStatus PaneExtension::Retain() {
  if (interface_ == nullptr) return kPMInvalidPDEContext;
  const OSStatus status = interface_->vtable->plugInHeader.Retain(Header(interface_));
  ++references_;
  return status;
}

OSStatus PaneExtension::GetAPIVersion(PMPDEAPIVersion* version) {
  if (interface_ == nullptr) return kPMInvalidPDEContext;
  return interface_->vtable->plugInHeader.GetAPIVersion(Header(interface_), version);
}

OSStatus PaneExtension::Prologue(PaneIdentity* identity) {
  if (interface_ == nullptr) return kPMInvalidPDEContext;
  // The user option kind is a new copy for the dialog; the title stays the pane's own.
  CFRef<CFStringRef> kind;
  CFStringRef title = nullptr;
  const OSStatus status = interface_->vtable->Prologue(&context_, &identity->creator, kind.OutPtr(), &title,
                                                       &identity->maxWidth, &identity->maxHeight);
  // Both conditions are needed: only a successful Prologue that also set a context leaves
  // something for the destructor to terminate.
  hasContext_ = status == noErr && context_ != nullptr;
  identity->userOptionKind = Utf8(kind.get());
  identity->title = Utf8(title);
  return status;
}

OSStatus PaneExtension::Initialize(ControlRef userPane, PMPrintSession session, PMPDEFlags* flags) {
  if (interface_ == nullptr) return kPMInvalidPDEContext;
  return interface_->vtable->Initialize(context_, flags, nullptr, userPane, session);
}

OSStatus PaneExtension::Open() {
  return interface_ != nullptr ? interface_->vtable->Open(context_) : kPMInvalidPDEContext;
}

OSStatus PaneExtension::Close() {
  return interface_ != nullptr ? interface_->vtable->Close(context_) : kPMInvalidPDEContext;
}

OSStatus PaneExtension::Sync(PMPrintSession session, bool reinitialize) {
  if (interface_ == nullptr) return kPMInvalidPDEContext;
  return interface_->vtable->Sync(context_, session, reinitialize);
}

OSStatus PaneExtension::GetSummaryText(CFArrayRef* titles, CFArrayRef* values) {
  *titles = nullptr;
  *values = nullptr;
  // The two results are nulled before this test, so the caller finds null and no stale pointers
  // when there is no interface.
  if (interface_ == nullptr) return kPMInvalidPDEContext;
  return interface_->vtable->GetSummaryText(context_, titles, values);
}

OSStatus PaneExtension::Terminate(OSStatus status) {
  if (interface_ == nullptr) return kPMInvalidPDEContext;
  // The context is forgotten whatever the pane answers, so a failed Terminate is not repeated by
  // the destructor; the caller still gets the pane's status.
  const OSStatus result = interface_->vtable->Terminate(context_, status);
  context_ = nullptr;
  hasContext_ = false;
  return result;
}

// Gives back the counted references one by one: after Load and one Retain the count is 2, so
// Release runs twice. A further call finds interface_ null and does nothing, which lets the
// destructor follow an explicit release.
void PaneExtension::ReleaseInterface() {
  // Release clears the copy of the pointer it is given; the last one frees the interface object.
  for (; interface_ != nullptr && references_ > 0; --references_) {
    PlugInIntf* header = Header(interface_);
    interface_->vtable->plugInHeader.Release(&header);
  }
  interface_ = nullptr;
}

}  // namespace pdehost
