/* Types and status codes shared by the k10 and knuv_color interfaces. */
#ifndef KCORE_KORVELL_TYPES_H
#define KCORE_KORVELL_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A connection to one print server; its first word is never 0 while live. */
typedef struct KorvellServer {
  uint32_t connectionID;
  uint32_t reserved;
} KorvellServer;
typedef KorvellServer* KorvellServerHandle;

/* The 8-byte session field that an open call fills; later calls take its address. */
typedef uint64_t KorvellSession;

/* An 8-byte block from korvell_malloc(8) (or a client field of that size). */
typedef void* KorvellTicket;

/* One input tray record of DEV_getTrayInfo; the strings stay with the list. */
typedef struct KorvellTrayRecord {
  int32_t trayNumber;
  int32_t mediaNameCount;
  int32_t reserved[3];
  char** mediaNames; /* mediaNameCount strings, then a null pointer */
} KorvellTrayRecord;

enum {
  kKorvellNoErr = 0,
  kKorvellNotFoundErr = -1,
  kKorvellParamErr = -2,
  kKorvellHostUnreachableErr = -3,
  kKorvellTimeoutErr = -4,
  kKorvellBadHandleErr = -5,
  kKorvellCancelledErr = -6,
  kKorvellNoMoreErr = -7,
  kKorvellMemoryErr = -8,
  kKorvellBadTicketErr = -9,
  kKorvellLocaleUnavailableErr = -12,
  kKorvellEncodingUnavailableErr = -13
};

#ifdef __cplusplus
}
#endif

#endif
