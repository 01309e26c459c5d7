// k10 connection operations: connect, timeout, validity and disconnect.
#include <k10/k10.h>

#include "Engine.h"

using kcore::Engine;
using kcore::Status;

// Makes, tunes, checks and ends connections. A connect looks up the host among the described
// servers and registers a connection only when the call body runs, at once or on the ticket's
// worker; the handle it stores is the key that the other operations look up. Parameter errors also
// go into the ticket, so a waiting client learns of them.
K10Status INIT_connect(const char* host, int32_t, int32_t, int32_t, int32_t, const char*, int32_t, int32_t,
                       int32_t timeoutSeconds, int32_t, int32_t, KorvellServerHandle* outHandle, KorvellTicket ticket) {
  Engine& engine = Engine::Shared();
  if (!host || !outHandle) return engine.FailTicket(ticket, kKorvellParamErr);
  std::shared_ptr<const kcore::ServerModel> server = engine.FindServer(host);
  // An unknown host answers nothing, as an unreachable server does.
  return engine.Call("INIT_connect", server, timeoutSeconds, nullptr, ticket, [server, outHandle]() -> Status {
    if (!server) return kKorvellHostUnreachableErr;
    *outHandle = Engine::Shared().AddConnection(server);
    return kKorvellNoErr;
  });
}

K10Status INIT_setTimeout(KorvellServerHandle handle, int32_t seconds, int32_t) {
  std::shared_ptr<kcore::Connection> connection = Engine::Shared().FindConnection(handle);
  if (!connection) return kKorvellBadHandleErr;
  if (seconds < 0) return kKorvellParamErr;
  // A call reads this value when it begins, so a change does not alter calls already waiting.
  connection->timeoutSeconds = seconds;
  return kKorvellNoErr;
}

K10Status INIT_handleIsValid(KorvellServerHandle handle, int32_t) {
  return Engine::Shared().FindConnection(handle) ? kKorvellNoErr : kKorvellBadHandleErr;
}

K10Status INIT_disconnectFromServer(KorvellServerHandle handle, int32_t) {
  return Engine::Shared().Disconnect(handle) ? kKorvellNoErr : kKorvellBadHandleErr;
}
