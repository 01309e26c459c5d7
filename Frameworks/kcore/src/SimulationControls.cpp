// The C controls of the simulated print server (tests and the stand-in host).
#include <kcore/SimulatedServer.h>

#include "Engine.h"

using kcore::Engine;

// Exposes the simulated server's controls as plain C functions, each of which hands its arguments
// to the one shared Engine, so that every caller sets and reads the same state.
int32_t kcore_setDescriptionFiles(const char* pathList) { return Engine::Shared().SetDescriptionFiles(pathList); }

int64_t kcore_liveAllocations(void) { return Engine::Shared().LiveAllocations(); }

int64_t kcore_invalidFrees(void) { return Engine::Shared().InvalidFrees(); }

int32_t kcore_liveConnections(void) { return Engine::Shared().LiveConnections(); }

int32_t kcore_liveSessions(void) { return Engine::Shared().LiveSessions(); }

int64_t kcore_serverCalls(void) { return Engine::Shared().ServerCalls(); }

void kcore_observeCalls(kcore_CallObserver observer, void* context) {
  Engine::Shared().ObserveCalls(observer, context);
}

void kcore_resetInvalidFrees(void) { Engine::Shared().ResetInvalidFrees(); }

void kcore_setTimeScale(double scale) { Engine::Shared().SetTimeScale(scale); }

// Any non-zero value, such as 2 or -1, reaches the engine as true; only 0 arrives as false. The
// same holds for kcore_holdCalls.
void kcore_holdAsync(int32_t hold) { Engine::Shared().HoldAsync(hold != 0); }

void kcore_holdCalls(int32_t hold) { Engine::Shared().HoldCalls(hold != 0); }

void kcore_injectFailure(const char* operation, int32_t status) { Engine::Shared().InjectFailure(operation, status); }
