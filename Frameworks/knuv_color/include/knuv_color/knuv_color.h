/* The knuv_color print server client interface: color defaults, color
   profiles and profile mapping. */
#ifndef KNUV_COLOR_KNUV_COLOR_H
#define KNUV_COLOR_KNUV_COLOR_H

#include <stdint.h>
#include <kcore/KorvellTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int8_t KColorStatus;

/* Size of the buffer CLDF_getCurrentKey writes (at most one less characters). */
#define kCLDFKeyBufferSize 256

/* Opens the color-defaults session of a device (null: the first device). */
KColorStatus CLDF_openSession(KorvellServerHandle handle, const char* device, const char* user, const char* password,
                              const char* locale, const char* client, int32_t mode, KorvellSession* outSession,
                              KorvellTicket ticket);
/* Moves to the next color-defaults key; non-zero when there is none. */
KColorStatus CLDF_setNextKey(KorvellSession* session, int32_t reserved);
/* Makes a named key current, listed or not. */
KColorStatus CLDF_setCurrentKey(KorvellSession* session, const char* key, int32_t reserved);
/* Writes the current key's name into a kCLDFKeyBufferSize-byte buffer. */
KColorStatus CLDF_getCurrentKey(KorvellSession* session, char* keyBuffer, int32_t reserved);
/* The current key's default value (the caller's; null when it has none). */
KColorStatus CLDF_getDefaultValue(KorvellSession* session, char** outValue, int32_t reserved);
/* The current key's next allowed value (the caller's); non-zero when none is left. */
KColorStatus CLDF_getNextValue(KorvellSession* session, char** outValue, int32_t reserved);
/* Closes a color-defaults session. */
KColorStatus CLDF_closeSession(KorvellSession* session, int32_t reserved);

/* Opens the color-profile session of a device (null: the first device). */
KColorStatus COLR_openSession(KorvellServerHandle handle, const char* device, const char* profileSet, const char* user,
                              const char* locale, const char* client, const char* password, KorvellSession* outSession,
                              KorvellTicket ticket);
/* Closes a color-profile session. */
KColorStatus COLR_closeSession(KorvellSession* session, int32_t reserved);

/* The identifier of the profile with a description (the caller's; may be null on success). */
KColorStatus ICCM_mapDescriptionToProfile(KorvellSession* session, const char* description, char** outProfileID,
                                          int32_t reserved);
/* 0 and a name (the caller's) when a device link from profile 1 to profile 2 exists. */
KColorStatus ICCM_doesDeviceLinkProfileExist(KorvellSession* session, const char* profileID1, const char* profileID2,
                                             int32_t maxNameLength, char** outName, int32_t reserved);

#ifdef __cplusplus
}
#endif

#endif
