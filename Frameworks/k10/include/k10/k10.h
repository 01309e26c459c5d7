/* The k10 print server client interface: connection, tickets, attributes,
   devices, features, localization, jobs and memory. */
#ifndef K10_K10_H
#define K10_K10_H

#include <stddef.h>
#include <stdint.h>
#include <kcore/KorvellTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int16_t K10Status;

/* Connects to host; with a ticket the connect completes through it. */
K10Status INIT_connect(const char* host, int32_t port, int32_t options, int32_t userID, int32_t credentials,
                       const char* transport, int32_t sendBufferSize, int32_t receiveBufferSize, int32_t timeoutSeconds,
                       int32_t retries, int32_t nonBlocking, KorvellServerHandle* outHandle, KorvellTicket ticket);
/* Sets the per-call timeout of a connection in seconds (0: none). */
K10Status INIT_setTimeout(KorvellServerHandle handle, int32_t seconds, int32_t reserved);
/* 0 when the handle is a live connection. */
K10Status INIT_handleIsValid(KorvellServerHandle handle, int32_t reserved);
/* Ends a connection and frees its handle and sessions. */
K10Status INIT_disconnectFromServer(KorvellServerHandle handle, int32_t reserved);

/* Progress of a ticket: percent 100 or more means done and result holds its status. */
K10Status NB_checkTicket(KorvellTicket ticket, float* percent, int32_t* word, int16_t* result);
/* Waits until the ticket's operation has ended. */
K10Status NB_block(KorvellTicket ticket);
/* Abandons the ticket's pending operation; nothing is written afterwards. */
K10Status NB_cancel(KorvellTicket ticket);
/* Abandons what is pending and frees a ticket block from korvell_malloc. */
K10Status NB_destroy(KorvellTicket ticket);

/* Releases the framework's shared state when no connection is live. */
void korvell_unload(void);
/* A zeroed, counted block. */
void* korvell_malloc(size_t size);
/* Frees a block, list or string handed out by the frameworks. */
void korvell_free(void* block);

/* Opens the attribute session of a connection. */
K10Status ATTR_openSession(KorvellServerHandle handle, KorvellSession* outSession, KorvellTicket ticket);
/* Closes an attribute session. */
K10Status ATTR_closeSession(KorvellSession* session, int32_t reserved);
/* The values of a device attribute: a string list and a value-kind block, both the caller's. */
K10Status ATTR_getAttributeValues(KorvellSession* session, int32_t device, const char* key, char*** outValues,
                                  int32_t** outKinds, int32_t* outCount, int32_t reserved);
/* The attribute scopes of a device (list the caller's). */
K10Status ATTR_getScopes(KorvellSession* session, int32_t device, char*** outScopes, int32_t* outCount,
                         int32_t reserved);
/* The attribute keys of a device (list the caller's). */
K10Status ATTR_getAttributeKeys(KorvellSession* session, int32_t device, char*** outKeys, int32_t* outCount,
                                int32_t reserved);

/* Number of devices of the server. */
K10Status DEV_getNumDevices(KorvellServerHandle handle, int32_t* outCount, int32_t reserved);
/* Display names of the devices; the list stays with the framework. */
K10Status DEV_getPrettyDeviceNameList(KorvellServerHandle handle, const char*** outNames, int32_t* outCount,
                                      KorvellTicket ticket);
/* Tray records of a device in one block the caller frees. */
K10Status DEV_getTrayInfo(KorvellServerHandle handle, int32_t device, KorvellTrayRecord*** outRecords,
                          int32_t* outCount, int32_t reserved);
/* The device's two status messages (each the caller's, either may be null). */
K10Status DEV_getMessages(KorvellServerHandle handle, int32_t device, char** outMessage1, char** outMessage2,
                          int32_t reserved);

/* The server's feature names and values, two parallel lists the caller frees. */
K10Status FEAT_getFeatureList(KorvellServerHandle handle, char*** outNames, char*** outValues, int32_t* outCount,
                              int32_t reserved);

/* Opens a localization session for a locale and encoding. */
K10Status LOCL_openSession(KorvellServerHandle handle, int32_t mode, const char* locale, const char* encoding,
                           KorvellSession* outSession, KorvellTicket ticket);
/* Loads the session's strings ahead of look-ups. */
K10Status LOCL_cacheStrings(KorvellSession* session, int32_t reserved);
/* Closes a localization session. */
K10Status LOCL_closeSession(KorvellSession* session, int32_t reserved);
/* The localized text of key in a context (null: none); the text stays with the framework. */
K10Status LOCL_getStringWithContext(KorvellSession* session, const char* context, const char* key, const char** outText,
                                    int32_t reserved);
/* The server's default locale; stays with the framework. */
K10Status LOCL_getDefaultLocale(KorvellServerHandle handle, const char** outLocale, int32_t reserved);
/* The server's default encoding; stays with the framework. */
K10Status LOCL_getDefaultEncoding(KorvellServerHandle handle, const char** outEncoding, int32_t reserved);
/* The server's locales; the list stays with the framework. */
K10Status LOCL_getLocales(KorvellServerHandle handle, const char*** outLocales, int32_t* outCount, int32_t reserved);
/* The server's encodings; the list stays with the framework. */
K10Status LOCL_getEncodings(KorvellServerHandle handle, const char*** outEncodings, int32_t* outCount,
                            int32_t reserved);

/* Opens a job session. */
K10Status JOBM_openSession(KorvellServerHandle handle, KorvellSession* outSession, KorvellTicket ticket);
/* Closes a job session. */
K10Status JOBM_closeSession(KorvellSession* session, int32_t reserved);
/* Number of jobs on the server. */
K10Status JOBM_getNumJobs(KorvellSession* session, int32_t* outCount, int32_t reserved);

#ifdef __cplusplus
}
#endif

#endif
