// k10 job management: job sessions and the job count.
#include <k10/k10.h>

#include "Engine.h"

using kcore::Engine;
using kcore::SessionKind;
using kcore::Status;

// Opens and closes job sessions and reads the server's job count through one; the count comes from
// the server model after the engine's simulated wait.
K10Status JOBM_openSession(KorvellServerHandle handle, KorvellSession* outSession, KorvellTicket ticket) {
  return Engine::Shared().OpenSessionOn("JOBM_openSession", handle, ticket, SessionKind::Jobs, outSession, nullptr);
}

// A session of another kind is refused and stays open.
K10Status JOBM_closeSession(KorvellSession* session, int32_t) {
  return Engine::Shared().CloseSession(session, SessionKind::Jobs) ? kKorvellNoErr : kKorvellBadHandleErr;
}

K10Status JOBM_getNumJobs(KorvellSession* session, int32_t* outCount, int32_t) {
  if (!outCount) return kKorvellParamErr;
  return Engine::Shared().CallOnSession("JOBM_getNumJobs", session, SessionKind::Jobs, nullptr, [&](const auto& open) {
    *outCount = open->Server().jobs;
    return Status(kKorvellNoErr);
  });
}
