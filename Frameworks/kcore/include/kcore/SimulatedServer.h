/* Controls of the simulated print server, for tests and the stand-in host. */
#ifndef KCORE_SIMULATED_SERVER_H
#define KCORE_SIMULATED_SERVER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Environment variable naming the description files, separated by ':'. */
#define KORVELL_SERVER_DESCRIPTIONS_ENV "KORVELL_SERVER_DESCRIPTIONS"

/* Reads the servers of the ':'-separated description files, replacing those
   known before (null: go back to the environment variable). Returns the
   number of servers read, or -1 when a file could not be read or parsed. */
int32_t kcore_setDescriptionFiles(const char* pathList);

/* Number of blocks handed out by korvell_malloc or a list/string call and not freed. */
int64_t kcore_liveAllocations(void);

/* Number of korvell_free calls on a block that was not live (double or foreign frees). */
int64_t kcore_invalidFrees(void);

/* Number of connections made and not yet disconnected. */
int32_t kcore_liveConnections(void);

/* Number of sessions open on live connections. */
int32_t kcore_liveSessions(void);

/* Number of calls made to the servers since the process started: every call
   that waits for an answer (connects, opens, reads), synchronous or given a
   ticket, whatever it answers. Closing, disconnecting, the ticket operations
   and calls refused at once (an unknown handle or session) are not counted. */
int64_t kcore_serverCalls(void);

/* Called with the operation's name as each counted call begins, on the thread
   that makes the call, before the call waits for the server. */
typedef void (*kcore_CallObserver)(const char* operation, void* context);

/* Installs the observer (null removes it). */
void kcore_observeCalls(kcore_CallObserver observer, void* context);

/* Zeroes the invalid-free counter. */
void kcore_resetInvalidFrees(void);

/* Scales every simulated delay and timeout (1.0 real time, 0.001 a thousand times faster). */
void kcore_setTimeScale(double scale);

/* While held (non-zero), asynchronous operations wait before they run. */
void kcore_holdAsync(int32_t hold);

/* While held (non-zero), every call waits before it runs: synchronous ones in
   their caller's thread, so a test can keep a worker's calls in flight. */
void kcore_holdCalls(int32_t hold);

/* Makes every later call of the named operation fail with status (0 removes it;
   a null name removes every injected failure). */
void kcore_injectFailure(const char* operation, int32_t status);

#ifdef __cplusplus
}
#endif

#endif
