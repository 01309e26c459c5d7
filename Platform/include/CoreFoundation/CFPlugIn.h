// CFPlugIn: plug-in bundles, the factories and types their Info.plist declares,
// and the count of live instances per factory.
#pragma once
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFUUID.h>

// A plug-in is its bundle.
typedef struct __CFBundle* CFPlugInRef;

// A factory: makes an instance for a type and returns its IUnknown interface.
typedef void* (*CFPlugInFactoryFunction)(CFAllocatorRef allocator, CFUUIDRef typeUUID);

// Info.plist tables: factory UUID -> function name; type UUID -> array of factory UUIDs.
#define kCFPlugInFactoriesKey CFSTR("CFPlugInFactories")
#define kCFPlugInTypesKey CFSTR("CFPlugInTypes")

CF_EXTERN_C_BEGIN

// Returns the type ID of CFPlugIn (that of CFBundle).
CF_EXPORT CFTypeID CFPlugInGetTypeID(void);
// Returns the plug-in of the bundle folder at plugInURL (CFBundleCreate); the caller releases it.
CF_EXPORT CFPlugInRef CFPlugInCreate(CFAllocatorRef allocator, CFURLRef plugInURL);
// Returns the plug-in's bundle; not retained.
CF_EXPORT CFBundleRef CFPlugInGetBundle(CFPlugInRef plugIn);

// Returns a new array of the UUIDs of every known factory for a type.
CF_EXPORT CFArrayRef CFPlugInFindFactoriesForPlugInType(CFUUIDRef typeUUID);
// Returns a new array of the UUIDs of the plug-in's factories for a type.
CF_EXPORT CFArrayRef CFPlugInFindFactoriesForPlugInTypeInPlugIn(CFUUIDRef typeUUID, CFPlugInRef plugIn);
// Loads the factory's plug-in, calls the factory for the type and returns what it
// returns (an IUnknown interface), or null when the factory is unknown or cannot be loaded.
CF_EXPORT void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryUUID, CFUUIDRef typeUUID);

// Counts one more live instance of a factory (called by the factory).
CF_EXPORT void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID);
// Counts one instance fewer (called by the instance's last Release); never below zero.
CF_EXPORT void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID);
// Stand-in addition: the number of live instances of a factory.
CF_EXPORT CFIndex CFPlugInGetInstanceCountForFactory(CFUUIDRef factoryID);

CF_EXTERN_C_END
