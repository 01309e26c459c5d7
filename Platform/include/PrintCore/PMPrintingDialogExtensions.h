// Print dialog extensions: the types, identifiers and interface table of a pane plug-in.
#pragma once
#include <PrintCore/PMDefinitions.h>
#include <PrintCore/PMCore.h>

#ifdef __cplusplus
extern "C" {
#endif

// The user pane a print dialog extension embeds its controls in (HIToolbox).
typedef struct OpaqueControlRef* ControlRef;

// A pane's own object, handed back to every operation after Prologue.
typedef struct OpaquePMPDEContext* PMPDEContext;
// The print dialog's reference for one extension, given to Initialize.
typedef struct OpaquePMPDERef* PMPDERef;
// What a pane tells the dialog from Initialize.
typedef UInt32 PMPDEFlags;
enum { kPMPDENoFlags = 0, kPMPDENoSummary = 1u << 0 };

// Version of the extension interface a pane implements.
typedef struct PMPDEAPIVersion {
  UInt32 buildVersionMajor;
  UInt32 buildVersionMinor;
  UInt32 baseVersionMajor;
  UInt32 baseVersionMinor;
} PMPDEAPIVersion;

// A pane operation given a context it does not know.
enum { kPMInvalidPDEContext = -9530 };

// Plug-in type of the panes of the application's print dialog; a bundle
// names its factory for it under "CFPlugInTypes".
#define kAppPrintDialogTypeIDStr CFSTR("BCB07250-E57F-11D3-8CA6-0050E4603277")
// Plug-in type of the panes of the page setup dialog.
#define kAppPageSetupDialogTypeIDStr CFSTR("B9A0DA98-E57F-11D3-9E83-0050E4603277")
// Interface that the dialog asks a pane's IUnknown instance for.
#define kDialogExtensionIntfIDStr CFSTR("A996FD7E-B738-11D3-8519-0050E4603277")

// Names of the session data items that carry the session's tickets as
// numbers (the ticket reference as a 32-bit signed integer).
#define kPDE_PMPrintSettingsRef CFSTR("PMPrintSettingsTicket")
#define kPDE_PMPageFormatRef CFSTR("PMPageFormatTicket")
#define kPDE_PMPrinterInfoRef CFSTR("PMPrinterInfoTicket")

struct PlugInIntf;

// Reference counting and version of an interface object.
typedef struct PlugInIntfVTable {
  OSStatus (*Retain)(struct PlugInIntf* object);
  OSStatus (*Release)(struct PlugInIntf** objectPointer);
  OSStatus (*GetAPIVersion)(struct PlugInIntf* object, PMPDEAPIVersion* version);
} PlugInIntfVTable;

// An interface object: a pointer to its operation table.
typedef struct PlugInIntf {
  PlugInIntfVTable* vtable;
} PlugInIntf;

// The ten operations of a print dialog extension, in the order of its table.
typedef struct PrintDialogPDEPluginVTable {
  PlugInIntfVTable plugInHeader;
  OSStatus (*Prologue)(PMPDEContext* context, OSType* creator, CFStringRef* userOptionKind, CFStringRef* title,
                       UInt32* maxH, UInt32* maxV);
  OSStatus (*Initialize)(PMPDEContext context, PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane,
                         PMPrintSession printSession);
  OSStatus (*Sync)(PMPDEContext context, PMPrintSession printSession, Boolean reinitializePlugIn);
  OSStatus (*GetSummaryText)(PMPDEContext context, CFArrayRef* titleArray, CFArrayRef* summaryArray);
  OSStatus (*Open)(PMPDEContext context);
  OSStatus (*Close)(PMPDEContext context);
  OSStatus (*Terminate)(PMPDEContext context, OSStatus status);
} PrintDialogPDEPluginVTable;

// A print dialog extension interface object.
typedef struct PrintDialogPDEPlugin {
  PrintDialogPDEPluginVTable* vtable;
} PrintDialogPDEPlugin;

#ifdef __cplusplus
}
#endif
