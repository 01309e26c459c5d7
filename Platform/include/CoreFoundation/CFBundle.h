// CFBundle: bundles as folders (<Name>.plugin/Contents/...) with their Info.plist,
// resources, localized strings and loadable executable.
#pragma once
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFDictionary.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

typedef struct __CFBundle* CFBundleRef;
// Reference number of a bundle's open resource file (-1 when none).
typedef SInt16 CFBundleRefNum;

// Keys of Info.plist.
#define kCFBundleIdentifierKey CFSTR("CFBundleIdentifier")
#define kCFBundleExecutableKey CFSTR("CFBundleExecutable")
#define kCFBundleNameKey CFSTR("CFBundleName")
#define kCFBundleVersionKey CFSTR("CFBundleVersion")
#define kCFBundleDevelopmentRegionKey CFSTR("CFBundleDevelopmentRegion")

CF_EXTERN_C_BEGIN

// Returns the type ID of CFBundle.
CF_EXPORT CFTypeID CFBundleGetTypeID(void);

// Returns the bundle of the running program (its executable's folder); not retained.
CF_EXPORT CFBundleRef CFBundleGetMainBundle(void);
// Returns the known bundle with this identifier, or null; not retained.
CF_EXPORT CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
// Returns the bundle of the folder at bundleURL and makes it known to the process
// (CFBundleGetBundleWithIdentifier, plug-in factories); the same object for the
// same folder. Null when the folder does not exist. The caller releases it.
CF_EXPORT CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
// Creates (and makes known) every bundle in a folder whose name ends in "." plus
// bundleType (every sub-folder when bundleType is null); a new array, possibly empty.
CF_EXPORT CFArrayRef CFBundleCreateBundlesFromDirectory(CFAllocatorRef allocator, CFURLRef directoryURL,
                                                        CFStringRef bundleType);

// Returns a new URL of the bundle's folder.
CF_EXPORT CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
// Returns the bundle's identifier, or null; not retained.
CF_EXPORT CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
// Returns the bundle's Info.plist dictionary (empty when it has none); not retained.
CF_EXPORT CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
// Returns one value of the bundle's Info.plist, or null; not retained.
CF_EXPORT CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);

// Returns a new URL of the bundle's Contents/Resources folder, or null when it has none.
CF_EXPORT CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
// Returns a new URL of resource name.type (type may be null) in subDirName (may be
// null), searched in the preferred localization folders first, then the
// development region's, then Base.lproj, then the Resources folder; null when absent.
CF_EXPORT CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName, CFStringRef resourceType,
                                           CFStringRef subDirName);
// Returns a new URL of the bundle's executable (Contents/MacOS/<CFBundleExecutable>,
// with or without ".so"), or null when there is none.
CF_EXPORT CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);

// Returns a new string: the key's text in the strings table tableName (null means
// "Localizable") of the preferred localization, falling back through the same
// folders as resources; when no table has the key, value when it is not empty,
// else the key itself.
CF_EXPORT CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                                  CFStringRef tableName);

// Loads the bundle's executable (dlopen, local symbols, all bound now); true when loaded.
CF_EXPORT Boolean CFBundleLoadExecutable(CFBundleRef bundle);
// Returns true when the bundle's executable is loaded.
CF_EXPORT Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
// Returns the address of an exported function of the executable (loading it first), or null.
CF_EXPORT void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);

// Opens the bundle's resource file (Resources/<CFBundleExecutable>.rsrc, localized
// folders first) through the Resource Manager and makes it current; -1 when it cannot.
CF_EXPORT CFBundleRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle);
// Closes a resource file opened by CFBundleOpenBundleResourceMap.
CF_EXPORT void CFBundleCloseBundleResourceMap(CFBundleRef bundle, CFBundleRefNum refNum);

// Stand-in addition: the languages the user prefers, most preferred first, as
// localization folder names without ".lproj" ("English", "fr", ...); null
// restores the default ("English", "en").
CF_EXPORT void CFBundleSetPreferredLanguages(CFArrayRef languages);

CF_EXTERN_C_END

// The localized-string shorthands of the platform.
#define CFCopyLocalizedString(key, comment) CFBundleCopyLocalizedString(CFBundleGetMainBundle(), (key), (key), NULL)
#define CFCopyLocalizedStringFromTable(key, tbl, comment) \
  CFBundleCopyLocalizedString(CFBundleGetMainBundle(), (key), (key), (tbl))
#define CFCopyLocalizedStringFromTableInBundle(key, tbl, bundle, comment) \
  CFBundleCopyLocalizedString((bundle), (key), (key), (tbl))
