// The simulated print server engine that k10 and knuv_color call into:
// servers, connections, sessions, tickets and counted memory.
#pragma once

#include "ServerModel.h"
#include "ServerText.h"

#include <kcore/KorvellTypes.h>
#include <kcore/SimulatedServer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kcore {

using Status = int16_t;

struct Connection {
  KorvellServer* handle = nullptr;
  std::shared_ptr<const ServerModel> server;
  std::atomic<int32_t> timeoutSeconds{0};

  // The encoding the connection's text goes out in: the last one a localization session on it asked
  // for, the server's default before.
  TextEncoding Encoding();
  void SetEncoding(TextEncoding encoding);
  // Description text in the connection's encoding.
  std::string Out(const std::string& text) { return Encoding().Out(text); }
  // A client's text in the connection's encoding as description text; none when it cannot be.
  std::optional<std::string> In(const char* text) { return Encoding().In(text); }
  // Text handed out that stays with the framework: kept as long as the connection, the same text
  // at the same address.
  const char* Keep(const std::string& text);
  // A null-terminated list of kept texts, itself kept.
  const char** KeepList(const std::vector<std::string>& texts);

  // Ends every wait for an answer on the connection, now and later: its socket is shut.
  void Close();
  bool Closed() const { return closed_.load(); }
  // Waits `wait` for the server's answer; false (at once) when the connection is or gets closed.
  bool AwaitAnswer(std::chrono::duration<double, std::milli> wait);

 private:
  std::mutex waitMutex_;
  std::condition_variable waitChanged_;
  std::atomic<bool> closed_{false};
  std::mutex textMutex_;
  TextEncoding encoding_;
  std::set<std::string> kept_;
  std::map<std::vector<std::string>, std::vector<const char*>> keptLists_;
};

enum class SessionKind { Attributes, Localization, Jobs, ColorDefaults, ColorProfiles };

struct Session {
  SessionKind kind = SessionKind::Attributes;
  std::shared_ptr<Connection> connection;
  size_t device = 0;
  std::string locale;
  std::string encoding;
  TextEncoding text;     // a localization session's texts go out in the encoding it asked for
  std::mutex walkMutex;  // guards the color-defaults walk below
  long keyIndex = -1;
  size_t valueIndex = 0;

  const ServerModel& Server() const { return *connection->server; }
};

// What a call does once its delay has passed; it writes the caller's outputs.
using CallBody = std::function<Status()>;
// Fills in a session about to be opened; a non-zero status refuses the open.
using SessionSetup = std::function<Status(Session&)>;

class Engine {
 public:
  // The one engine of the process.
  static Engine& Shared();

  // Description files: ':'-separated paths, null for the environment variable.
  int32_t SetDescriptionFiles(const char* pathList);
  // The server answering to host, reading the descriptions when needed.
  std::shared_ptr<const ServerModel> FindServer(const std::string& host);

  // Counted memory.
  void* Allocate(size_t size);
  void Free(void* block);
  char* CopyString(const std::string& text);
  char** CopyStringList(const std::vector<std::string>& strings);
  int64_t LiveAllocations();
  int64_t InvalidFrees();
  void ResetInvalidFrees();

  // Connections and sessions.
  KorvellServer* AddConnection(std::shared_ptr<const ServerModel> server);
  std::shared_ptr<Connection> FindConnection(const KorvellServer* handle);
  // Closes the connection (from any thread: every call waiting on it ends with kKorvellCancelledErr) and its
  // sessions. The handle's block stays, its first word 0, so that it is never handed out again.
  bool Disconnect(const KorvellServer* handle);
  int32_t LiveConnections();
  // The session's id, or 0 (nothing added) when its connection is closed.
  KorvellSession AddSession(std::shared_ptr<Session> session);
  std::shared_ptr<Session> FindSession(const KorvellSession* field, SessionKind kind);
  bool CloseSession(const KorvellSession* field, SessionKind kind);
  int32_t LiveSessions();
  void Unload();
  // The calls that reached a server (through Call), and who is told as each begins.
  int64_t ServerCalls() const { return serverCalls_.load(); }
  void ObserveCalls(kcore_CallObserver observer, void* context);

  // Runs body now, or through ticket on a worker thread, after the server's
  // delay and any injected failure; timeoutSeconds > 0 limits the wait. A call on a connection
  // (null for a connect) that is closed while it waits ends with kKorvellCancelledErr, its body not run.
  Status Call(const char* operation, const std::shared_ptr<const ServerModel>& server, int32_t timeoutSeconds,
              const std::shared_ptr<Connection>& connection, KorvellTicket ticket, CallBody body);
  // As Call, on the connection of a live handle; kKorvellBadHandleErr otherwise.
  Status CallOn(const char* operation, const KorvellServer* handle, KorvellTicket ticket,
                const std::function<Status(const std::shared_ptr<Connection>&)>& body);
  // As Call, on a live session of a kind.
  Status CallOnSession(const char* operation, const KorvellSession* field, SessionKind kind, KorvellTicket ticket,
                       const std::function<Status(const std::shared_ptr<Session>&)>& body);
  // Opens a session of a kind on the connection of handle, set up by setup (may be empty),
  // and writes its id into outSession.
  Status OpenSessionOn(const char* operation, const KorvellServer* handle, KorvellTicket ticket, SessionKind kind,
                       KorvellSession* outSession, SessionSetup setup);
  // A call that fails before it starts: with a ticket, the ticket reports status too. Returns status.
  Status FailTicket(KorvellTicket ticket, Status status);

  // Tickets.
  Status CheckTicket(KorvellTicket ticket, float* percent, int16_t* result);
  Status BlockTicket(KorvellTicket ticket);
  Status CancelTicket(KorvellTicket ticket);

  // Simulation controls.
  void SetTimeScale(double scale);
  void HoldAsync(bool hold);
  void HoldCalls(bool hold);
  void InjectFailure(const char* operation, int32_t status);

 private:
  struct Pending {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> cancelled{false};
    bool done = false;
    Status result = 0;
    const Connection* connection = nullptr;
    std::thread worker;
  };

  Engine() = default;
  bool LoadLocked();
  int32_t FailureFor(const char* operation, const ServerModel* server);
  void SleepScaled(int64_t milliseconds);
  void StartAsync(KorvellTicket ticket, const std::shared_ptr<Connection>& connection, int64_t waitMilliseconds,
                  Status outcome, CallBody body);
  void RunPending(const std::shared_ptr<Pending>& pending, int64_t waitMilliseconds, Status outcome,
                  const CallBody& body);
  std::shared_ptr<Pending> TakePending(uint32_t id);
  std::shared_ptr<Pending> FindPending(uint32_t id);
  static void Abandon(const std::shared_ptr<Pending>& pending);

  std::mutex mutex_;
  std::vector<std::string> paths_;
  bool pathsFromCall_ = false;
  bool loaded_ = false;
  std::vector<std::shared_ptr<const ServerModel>> servers_;
  std::map<const KorvellServer*, std::shared_ptr<Connection>> connections_;
  // The blocks of closed connections' handles: a client may still hold one, so none is handed out twice.
  std::vector<std::unique_ptr<KorvellServer>> closedHandles_;
  std::map<KorvellSession, std::shared_ptr<Session>> sessions_;
  KorvellSession nextSession_ = 1;
  std::map<uint32_t, std::shared_ptr<Pending>> pending_;
  uint32_t nextTicket_ = 1;
  std::map<std::string, int32_t> injected_;

  std::mutex memoryMutex_;
  std::map<void*, size_t> live_;
  int64_t invalidFrees_ = 0;

  std::atomic<int64_t> serverCalls_{0};
  std::mutex observerMutex_;
  kcore_CallObserver observer_ = nullptr;
  void* observerContext_ = nullptr;
  std::atomic<double> timeScale_{1.0};
  std::mutex holdMutex_;
  std::condition_variable holdChanged_;
  bool hold_ = false;       // asynchronous calls wait
  bool holdCalls_ = false;  // every call waits
};

}  // namespace kcore
