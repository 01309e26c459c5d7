// The plug-in glue: the factory, the IUnknown instance and the print dialog extension interface of a pane bundle.
#include "PDEPluginGlue.h"

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include <cstdlib>
#include <cstring>

#include "CFRef.h"
#include "PDEBundle.h"
#include "PDEIdentity.h"
#include "PDEPaneObject.h"
#include "PPDXFlat.h"

// Every bundle exports the PPD model's flat functions, whether or not it calls them.
PPDX_KEEP_FLAT_FUNCTIONS();

namespace {

// COM's out-of-memory result.
constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000E);

// The IUnknown instance: its table pointer points at the table it carries.
struct PDEInstance {
  // COM callers reach the functions through the first pointer of the object, so this field has to
  // stay first.
  IUnknownVTbl* table;
  // The table lives inside the instance, so a single free releases both.
  IUnknownVTbl ownTable;
  // A reference the instance owns from the factory on; PDEIUnknownRelease gives it back.
  CFUUIDRef factoryID;
  UInt32 refCount;
};

// The print dialog extension interface object.
struct PDEInterface {
  // This must be the first field as well, but here the table is a separate allocation that
  // PDERelease frees on its own.
  PrintDialogPDEPluginVTable* table;
  UInt32 refCount;
};

// Shared by all interface objects of the bundle: PDERetain loads it when it is null, and
// PDERelease disposes of it when an object's count reaches 0.
IBNibRef gPluginNIB = nullptr;

HRESULT PDEQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv);
ULONG PDEIUnknownAddRef(void* thisPointer);
ULONG PDEIUnknownRelease(void* thisPointer);

// The context is the pane pointer itself, as PDEPrologue handed it out, so it is good only until
// PDETerminate deletes the pane.
PDEPaneObject* Pane(PMPDEContext context) { return reinterpret_cast<PDEPaneObject*>(context); }

// The NIB is loaded on the first call and kept, so later calls only raise the count. A null object
// still gets the NIB loaded.
OSStatus PDERetain(PlugInIntf* object) {
  if (object != nullptr) ++reinterpret_cast<PDEInterface*>(object)->refCount;
  if (gPluginNIB != nullptr) return noErr;
  auto name = CFRef<CFStringRef>::Adopt(CreateNIBFileName());
  if (!name) return memFullErr;
  return CreateNibReferenceWithCFBundle(MyGetBundle(GetBundleID()), name.get(), &gPluginNIB);
}

// Clears the caller's pointer even when other references remain. An object starts at 1 in
// CreateInterface; one PDERetain makes it 2, so it takes two releases to free it.
OSStatus PDERelease(PlugInIntf** objectPointer) {
  if (objectPointer == nullptr || *objectPointer == nullptr) return noErr;
  auto* object = reinterpret_cast<PDEInterface*>(*objectPointer);
  *objectPointer = nullptr;
  // The count is unsigned, so lowering it at 0 would wrap to a huge value.
  if (object->refCount > 0) --object->refCount;
  if (object->refCount == 0) {
    if (gPluginNIB != nullptr) {
      DisposeNibReference(gPluginNIB);
      gPluginNIB = nullptr;
    }
    // The table goes first, because its pointer is read from the object.
    std::free(object->table);
    std::free(object);
  }
  return noErr;
}

OSStatus PDEGetAPIVersion(PlugInIntf*, PMPDEAPIVersion* version) {
  if (version == nullptr) return paramErr;
  version->buildVersionMajor = 1;
  version->buildVersionMinor = 0;
  version->baseVersionMajor = 1;
  version->baseVersionMinor = 0;
  return noErr;
}

// Makes the pane that the other calls receive as their context. Every output but the context may
// be null and is then skipped.
OSStatus PDEPrologue(PMPDEContext* context, OSType* creator, CFStringRef* userOptionKind, CFStringRef* title,
                     UInt32* maxH, UInt32* maxV) {
  if (context == nullptr) return kPMInvalidPDEContext;
  PDEPaneObject* pane = CreatePDEPaneObject();
  // A pane whose constructor failed is deleted here, so the caller never gets a context it would
  // have to terminate; deleting null does nothing.
  if (pane == nullptr || !pane->Valid()) {
    delete pane;
    *context = nullptr;
    return kPMInvalidPDEContext;
  }
  *context = reinterpret_cast<PMPDEContext>(pane);
  UInt32 width = 0, height = 0;
  pane->PaneSize(width, height);
  if (maxH != nullptr) *maxH = width;
  if (maxV != nullptr) *maxV = height;
  // The title stays the pane's own string, whereas the option kind below is a new copy that passes
  // to the caller.
  if (title != nullptr) *title = pane->GetTitle();
  if (userOptionKind != nullptr) *userOptionKind = CFStringCreateCopy(kCFAllocatorDefault, GetBundleID());
  // GetCreatorID writes an unsigned long, which can be wider than OSType, so the code goes through
  // a local and is narrowed afterwards.
  if (creator != nullptr) {
    unsigned long code = 0;
    GetCreatorID(code);
    *creator = static_cast<OSType>(code);
  }
  return noErr;
}

OSStatus PDEInitialize(PMPDEContext context, PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane,
                       PMPrintSession session) {
  if (context == nullptr || !Pane(context)->Valid()) return kPMInvalidPDEContext;
  return Pane(context)->Initialize(flags, ref, parentUserPane, session);
}

OSStatus PDESync(PMPDEContext context, PMPrintSession session, Boolean reinitialize) {
  if (context == nullptr) return kPMInvalidPDEContext;
  return Pane(context)->Sync(session, reinitialize);
}

OSStatus PDEGetSummaryText(PMPDEContext context, CFArrayRef* titles, CFArrayRef* values) {
  if (context == nullptr) return kPMInvalidPDEContext;
  return Pane(context)->GetSummaryText(titles, values);
}

OSStatus PDEOpen(PMPDEContext context) {
  if (context == nullptr) return kPMInvalidPDEContext;
  return Pane(context)->Open();
}

OSStatus PDEClose(PMPDEContext context) {
  if (context == nullptr) return kPMInvalidPDEContext;
  return Pane(context)->Close();
}

// Ends the life of the pane made in PDEPrologue; the context must not be used afterwards. The
// status passed in is ignored.
OSStatus PDETerminate(PMPDEContext context, OSStatus) {
  if (context == nullptr) return kPMInvalidPDEContext;
  delete Pane(context);
  return noErr;
}

// Zeroed memory leaves any table entry not set below at null. The starting count of 1 belongs to
// the caller.
PDEInterface* CreateInterface() {
  auto* object = static_cast<PDEInterface*>(std::calloc(1, sizeof(PDEInterface)));
  auto* table = static_cast<PrintDialogPDEPluginVTable*>(std::calloc(1, sizeof(PrintDialogPDEPluginVTable)));
  // Either allocation may have succeeded alone; free accepts null, so both are passed to it.
  if (object == nullptr || table == nullptr) {
    std::free(object);
    std::free(table);
    return nullptr;
  }
  table->plugInHeader.Retain = PDERetain;
  table->plugInHeader.Release = PDERelease;
  table->plugInHeader.GetAPIVersion = PDEGetAPIVersion;
  table->Prologue = PDEPrologue;
  table->Initialize = PDEInitialize;
  table->Sync = PDESync;
  table->GetSummaryText = PDEGetSummaryText;
  table->Open = PDEOpen;
  table->Close = PDEClose;
  table->Terminate = PDETerminate;
  object->table = table;
  object->refCount = 1;
  return object;
}

// Asking for IUnknown returns this same instance with one more reference. Asking for the dialog
// extension makes a new interface object with its own count, which does not touch the instance's.
// On failure the output is null.
HRESULT PDEQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  auto requested = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, iid));
  auto extension = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kDialogExtensionIntfIDStr));
  if (!requested) return kOutOfMemory;
  if (CFEqual(requested.get(), IUnknownUUID)) {
    PDEIUnknownAddRef(thisPointer);
    *ppv = thisPointer;
    return S_OK;
  }
  // If the extension's UUID could not be made, the request counts as unsupported, while a failure
  // to make the requested UUID is reported as out of memory.
  if (extension && CFEqual(requested.get(), extension.get())) {
    PDEInterface* object = CreateInterface();
    if (object == nullptr) return kOutOfMemory;
    *ppv = object;
    return S_OK;
  }
  return E_NOINTERFACE;
}

ULONG PDEIUnknownAddRef(void* thisPointer) {
  if (thisPointer == nullptr) return 0;
  return ++static_cast<PDEInstance*>(thisPointer)->refCount;
}

// Returns the references left. A null instance or a count already at 0 gives 0 without lowering
// anything.
ULONG PDEIUnknownRelease(void* thisPointer) {
  auto* instance = static_cast<PDEInstance*>(thisPointer);
  if (instance == nullptr || instance->refCount == 0) return 0;
  ULONG count = --instance->refCount;
  if (count == 0) {
    // The factory is told before the ID is released, since the call still needs the ID.
    if (instance->factoryID != nullptr) {
      CFPlugInRemoveInstanceForFactory(instance->factoryID);
      CFRelease(instance->factoryID);
    }
    std::free(instance);
    MyFreeBundle(GetBundleID());
  }
  return count;
}

}  // namespace

// Looks the type up in the bundle's Info.plist, where CFPlugInTypes maps a type's UUID text to an
// array of factory UUID texts, and takes the first factory. Each value's CF type is checked before
// its cast, so a malformed property list yields null.
void* PDEPluginFactory(CFAllocatorRef allocator, CFUUIDRef typeID) {
  if (typeID == nullptr) return nullptr;
  CFBundleRef bundle = MyGetBundle(GetBundleID());
  if (bundle == nullptr) return nullptr;
  CFTypeRef types = CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFPlugInTypes"));
  if (types == nullptr || CFGetTypeID(types) != CFDictionaryGetTypeID()) return nullptr;
  auto typeText = CFRef<CFStringRef>::Adopt(CFUUIDCreateString(allocator, typeID));
  if (!typeText) return nullptr;
  CFTypeRef factories = CFDictionaryGetValue(static_cast<CFDictionaryRef>(types), typeText.get());
  if (factories == nullptr || CFGetTypeID(factories) != CFArrayGetTypeID() ||
      CFArrayGetCount(static_cast<CFArrayRef>(factories)) == 0) {
    return nullptr;
  }
  // Values read from the dictionary and array are borrowed and are not released here; typeText and
  // factoryID are created and must be.
  CFTypeRef first = CFArrayGetValueAtIndex(static_cast<CFArrayRef>(factories), 0);
  if (first == nullptr || CFGetTypeID(first) != CFStringGetTypeID()) return nullptr;
  CFUUIDRef factoryID = CFUUIDCreateFromString(allocator, static_cast<CFStringRef>(first));
  if (factoryID == nullptr) return nullptr;

  auto* instance = static_cast<PDEInstance*>(std::calloc(1, sizeof(PDEInstance)));
  // Until the instance holds the factory ID, this function must release it itself.
  if (instance == nullptr) {
    CFRelease(factoryID);
    return nullptr;
  }
  instance->table = &instance->ownTable;
  instance->ownTable._reserved = nullptr;
  instance->ownTable.QueryInterface = PDEQueryInterface;
  instance->ownTable.AddRef = PDEIUnknownAddRef;
  instance->ownTable.Release = PDEIUnknownRelease;
  instance->factoryID = factoryID;
  instance->refCount = 1;
  // Balanced by CFPlugInRemoveInstanceForFactory in PDEIUnknownRelease; the registration lets
  // CoreFoundation know that the plug-in is still in use.
  CFPlugInAddInstanceForFactory(factoryID);
  return instance;
}
