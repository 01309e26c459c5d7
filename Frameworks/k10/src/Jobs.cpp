// k10 job management: job sessions and the job count.
#include <k10/k10.h>

#include "Engine.h"

using kcore::Engine;
using kcore::Session;
using kcore::SessionKind;
using kcore::Status;

K10Status JOBM_openSession(KorvellServerHandle handle, KorvellSession* outSession, KorvellTicket ticket)
{
    if (!outSession)
        return kKorvellParamErr;
    return Engine::Shared().CallOn("JOBM_openSession", handle, ticket, [outSession](const auto& connection) {
        auto session = std::make_shared<Session>();
        session->kind = SessionKind::Jobs;
        session->connection = connection;
        *outSession = Engine::Shared().AddSession(session);
        return Status(kKorvellNoErr);
    });
}

K10Status JOBM_closeSession(KorvellSession* session, int32_t)
{
    return Engine::Shared().CloseSession(session, SessionKind::Jobs) ? kKorvellNoErr : kKorvellBadHandleErr;
}

K10Status JOBM_getNumJobs(KorvellSession* session, int32_t* outCount, int32_t)
{
    if (!outCount)
        return kKorvellParamErr;
    return Engine::Shared().CallOnSession("JOBM_getNumJobs", session, SessionKind::Jobs, nullptr,
                                          [&](const auto& open) {
                                              *outCount = open->Server().jobs;
                                              return Status(kKorvellNoErr);
                                          });
}
