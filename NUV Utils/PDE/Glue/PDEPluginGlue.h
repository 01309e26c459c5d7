// The plug-in glue: the factory, the IUnknown instance and the print dialog extension interface of a pane bundle.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreFoundation/CFPlugInCOM.h>

// Marks the few symbols a bundle exports: its factory (and the PPD model's flat functions).
#define PDE_EXPORT extern "C" __attribute__((visibility("default")))

// The work of a bundle's factory: a new IUnknown instance for the type, or null.
void* PDEPluginFactory(CFAllocatorRef allocator, CFUUIDRef typeID);

// Defines a bundle's exported factory function under its Info.plist name.
#define PDE_DEFINE_PLUGIN_FACTORY(name)                              \
  PDE_EXPORT void* name(CFAllocatorRef allocator, CFUUIDRef typeID); \
  PDE_EXPORT void* name(CFAllocatorRef allocator, CFUUIDRef typeID) { return PDEPluginFactory(allocator, typeID); }
