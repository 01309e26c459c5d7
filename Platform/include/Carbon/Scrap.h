// Scrap Manager: the process-wide clipboard with typed flavors ('TEXT' among them).
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreServices/MacErrors.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueScrapRef* ScrapRef;
typedef FourCharCode ScrapFlavorType;
typedef UInt32 ScrapFlavorFlags;

enum { kScrapFlavorTypeText = 'TEXT', kScrapFlavorTypeUnicode = 'utxt' };
enum { kScrapFlavorMaskNone = 0 };
enum { noScrapErr = -100, noTypeErr = -102, internalScrapErr = -4988 };

// The current scrap.
OSStatus GetCurrentScrap(ScrapRef* scrap);
// Empties the current scrap.
OSStatus ClearCurrentScrap(void);
// Stores a flavor's bytes (a copy) in the scrap.
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flags, Size flavorSize,
                        const void* flavorData);
// The size of a flavor; noTypeErr when the scrap has none.
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount);
// Copies at most *byteCount bytes of a flavor and sets *byteCount to what was copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination);

#ifdef __cplusplus
}
#endif
