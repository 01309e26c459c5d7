// CFURL: URLs, chiefly file-system locations in POSIX form.
#pragma once
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFData.h>
#include <CoreFoundation/CFDictionary.h>

typedef const struct __CFURL* CFURLRef;

typedef enum { kCFURLPOSIXPathStyle = 0, kCFURLHFSPathStyle = 1, kCFURLWindowsPathStyle = 2 } CFURLPathStyle;

// Error codes of the resource access functions.
typedef enum {
  kCFURLUnknownError = -10,
  kCFURLUnknownSchemeError = -11,
  kCFURLResourceNotFoundError = -12,
  kCFURLResourceAccessViolationError = -13,
  kCFURLRemoteHostUnavailableError = -14,
  kCFURLImproperArgumentsError = -15,
  kCFURLUnknownPropertyKeyError = -16,
  kCFURLPropertyKeyUnavailableError = -17,
  kCFURLTimeoutError = -18
} CFURLError;

struct FSRef;

CF_EXTERN_C_BEGIN

// Returns the type ID of CFURL.
CF_EXPORT CFTypeID CFURLGetTypeID(void);
// Makes a URL from its string form, relative to baseURL when given; null when malformed.
CF_EXPORT CFURLRef CFURLCreateWithString(CFAllocatorRef allocator, CFStringRef URLString, CFURLRef baseURL);
// Makes a file URL from a path; a relative path is taken from the working directory.
CF_EXPORT CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                                 CFURLPathStyle pathStyle, Boolean isDirectory);
// Makes a file URL from a path in the file system's bytes (UTF-8).
CF_EXPORT CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator, const UInt8* buffer,
                                                           CFIndex bufLen, Boolean isDirectory);
// Returns the URL's string (not retained for the caller).
CF_EXPORT CFStringRef CFURLGetString(CFURLRef anURL);
// Returns the base URL, null when the URL is absolute.
CF_EXPORT CFURLRef CFURLGetBaseURL(CFURLRef anURL);
// Makes the absolute form of the URL.
CF_EXPORT CFURLRef CFURLCopyAbsoluteURL(CFURLRef relativeURL);
// Returns the URL's scheme ("file", "ipp", ...), null when it has none.
CF_EXPORT CFStringRef CFURLCopyScheme(CFURLRef anURL);
// Returns the host name, null when there is none.
CF_EXPORT CFStringRef CFURLCopyHostName(CFURLRef anURL);
// Returns the port, -1 when there is none.
CF_EXPORT SInt32 CFURLGetPortNumber(CFURLRef anURL);
// Returns the path as written in the URL (percent escapes kept).
CF_EXPORT CFStringRef CFURLCopyPath(CFURLRef anURL);
// Returns the file-system path (escapes decoded, no trailing slash but for "/").
CF_EXPORT CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle);
// Writes the file-system path NUL-terminated into the buffer; false when it does not fit.
CF_EXPORT Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                                   CFIndex maxBufLen);
// Returns the last path component (decoded), or "/" for the root.
CF_EXPORT CFStringRef CFURLCopyLastPathComponent(CFURLRef url);
// Returns the extension of the last component, null when there is none.
CF_EXPORT CFStringRef CFURLCopyPathExtension(CFURLRef url);
// Returns true when the path ends with a slash.
CF_EXPORT Boolean CFURLHasDirectoryPath(CFURLRef anURL);
// Makes a URL with a path component added.
CF_EXPORT CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef allocator, CFURLRef url,
                                                         CFStringRef pathComponent, Boolean isDirectory);
// Makes the URL of the containing directory.
CF_EXPORT CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef allocator, CFURLRef url);
// Makes a URL with ".extension" added to the last component.
CF_EXPORT CFURLRef CFURLCreateCopyAppendingPathExtension(CFAllocatorRef allocator, CFURLRef url, CFStringRef extension);
// Makes a URL without the extension of the last component.
CF_EXPORT CFURLRef CFURLCreateCopyDeletingPathExtension(CFAllocatorRef allocator, CFURLRef url);
// Reads a file URL's contents into *resourceData; false and *errorCode on failure.
// Properties are not supported: *properties, when asked for, is set to null.
CF_EXPORT Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef alloc, CFURLRef url, CFDataRef* resourceData,
                                                           CFDictionaryRef* properties, CFArrayRef desiredProperties,
                                                           SInt32* errorCode);
// Writes data to a file URL (replacing it); false and *errorCode on failure.
CF_EXPORT Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef dataToWrite,
                                                        CFDictionaryRef propertiesToWrite, SInt32* errorCode);
// Deletes the file a URL names; false and *errorCode on failure.
CF_EXPORT Boolean CFURLDestroyResource(CFURLRef url, SInt32* errorCode);
// Fills an FSRef for the file the URL names (provided by the File Manager).
CF_EXPORT Boolean CFURLGetFSRef(CFURLRef url, struct FSRef* fsRef);
// Makes a file URL from an FSRef (provided by the File Manager).
CF_EXPORT CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const struct FSRef* fsRef);

CF_EXTERN_C_END
