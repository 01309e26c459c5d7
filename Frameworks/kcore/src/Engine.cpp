// The simulated print server engine: servers, connections, sessions,
// asynchronous tickets and counted memory.
#include "Engine.h"

#include <kcore/SimulatedServer.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace kcore {
namespace {

// What the client's 8-byte ticket block holds between calls.
struct TicketBlock {
  // The key into pending_ while the ticket is pending; 0 once it has finished.
  uint32_t id;
  int16_t result;
  uint8_t state;
  uint8_t reserved;
};
// The helpers below move the block as one uint64_t, so a larger struct would no longer fit the
// client's field.
static_assert(sizeof(TicketBlock) == 8, "a ticket is an 8-byte block");

enum : uint8_t { kTicketUnused = 0, kTicketPending = 1, kTicketFinished = 2 };

// The block is read and written whole, atomically: its owner may check it or wait on it while another thread
// cancels it. A ticket is an 8-byte block, aligned as korvell_malloc's and a client's 8-byte field are.
uint64_t Encode(TicketBlock block) {
  uint64_t raw = 0;
  std::memcpy(&raw, &block, sizeof block);
  return raw;
}

TicketBlock ReadBlock(KorvellTicket ticket) {
  uint64_t const raw = __atomic_load_n(static_cast<uint64_t*>(ticket), __ATOMIC_ACQUIRE);
  TicketBlock block;
  std::memcpy(&block, &raw, sizeof block);
  // A state above 2 is never written here, so the field holds something else and is read as an
  // unused ticket.
  if (block.state > kTicketFinished) block = TicketBlock{0, 0, kTicketUnused, 0};
  return block;
}

void WriteBlock(KorvellTicket ticket, TicketBlock block) {
  __atomic_store_n(static_cast<uint64_t*>(ticket), Encode(block), __ATOMIC_RELEASE);
}

// Marks the pending ticket `id` finished with `result`; false when another thread finished it first.
bool FinishBlock(KorvellTicket ticket, uint32_t id, int16_t result) {
  // The compare covers all 8 bytes, id included, so a late finisher cannot end a ticket that has
  // been reused. Example: {5, 0, pending} becomes {0, -6, finished} after a cancel, and a second
  // attempt with id 5 returns false.
  uint64_t expected = Encode(TicketBlock{id, 0, kTicketPending, 0});
  return __atomic_compare_exchange_n(static_cast<uint64_t*>(ticket), &expected,
                                     Encode(TicketBlock{0, result, kTicketFinished, 0}), false, __ATOMIC_ACQ_REL,
                                     __ATOMIC_ACQUIRE);
}

std::vector<std::string> SplitPaths(const char* list) {
  std::vector<std::string> paths;
  std::stringstream stream(list ? list : "");
  std::string path;
  // Empty pieces are dropped: a::b gives a and b, and a null or empty list gives none.
  while (std::getline(stream, path, ':'))
    if (!path.empty()) paths.push_back(path);
  return paths;
}

}  // namespace

TextEncoding Connection::Encoding() {
  std::lock_guard<std::mutex> lock(textMutex_);
  return encoding_;
}

void Connection::SetEncoding(TextEncoding encoding) {
  std::lock_guard<std::mutex> lock(textMutex_);
  encoding_ = encoding;
}

const char* Connection::Keep(const std::string& text) {
  std::lock_guard<std::mutex> lock(textMutex_);
  // insert returns the entry already there when the text was kept before, so repeated look-ups of
  // one text get the same pointer and add no memory.
  return kept_.insert(text).first->c_str();
}

void Connection::Close() {
  {
    // Changed under the mutex that AwaitAnswer waits with, or a close between its test and its
    // sleep would go unnoticed until the wait ran out.
    std::lock_guard<std::mutex> lock(waitMutex_);
    closed_ = true;
  }
  waitChanged_.notify_all();
}

// Sleeps for the simulated answer time or until Close. Returns false when the connection is
// closed, even with a wait of 0.
bool Connection::AwaitAnswer(std::chrono::duration<double, std::milli> wait) {
  std::unique_lock<std::mutex> lock(waitMutex_);
  if (wait.count() > 0) waitChanged_.wait_for(lock, wait, [this] { return closed_.load(); });
  return !closed_.load();
}

const char** Connection::KeepList(const std::vector<std::string>& texts) {
  std::lock_guard<std::mutex> lock(textMutex_);
  // The whole list of texts is the key, so asking again for the same names returns the same array.
  // A new entry is empty; once filled it holds at least the null pointer, even for no texts, and
  // is not changed again.
  std::vector<const char*>& list = keptLists_[texts];
  if (list.empty()) {
    // Inserts directly rather than through Keep, which would lock the same mutex again.
    for (const std::string& text : texts) list.push_back(kept_.insert(text).first->c_str());
    list.push_back(nullptr);
  }
  return list.data();
}

Engine& Engine::Shared() {
  // Never destroyed: clients may free blocks from their own static destructors.
  static Engine* engine = new Engine;
  return *engine;
}

int32_t Engine::SetDescriptionFiles(const char* pathList) {
  std::lock_guard<std::mutex> lock(mutex_);
  pathsFromCall_ = pathList != nullptr;
  paths_ = SplitPaths(pathList);
  loaded_ = false;
  // On -1 the servers that could be read are still loaded and in use.
  if (!LoadLocked()) return -1;
  return static_cast<int32_t>(servers_.size());
}

// Needs mutex_ held. Rebuilds servers_ from paths_, reading the environment variable again each
// time unless a call has set the paths. One bad file does not stop the others. Connections hold
// their own reference to a model, so clearing the list does not end them.
bool Engine::LoadLocked() {
  if (!pathsFromCall_) paths_ = SplitPaths(std::getenv(KORVELL_SERVER_DESCRIPTIONS_ENV));
  servers_.clear();
  bool allRead = true;
  for (const std::string& path : paths_) {
    std::vector<ServerModel> read;
    if (!ReadDescriptionFile(path, read)) allRead = false;
    for (ServerModel& model : read) {
      auto server = std::make_shared<ServerModel>(std::move(model));
      server->BuildLists();
      servers_.push_back(std::move(server));
    }
  }
  loaded_ = true;
  return allRead;
}

std::shared_ptr<const ServerModel> Engine::FindServer(const std::string& host) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!loaded_) LoadLocked();
  for (const auto& server : servers_)
    if (server->Answers(host)) return server;
  return nullptr;
}

void* Engine::Allocate(size_t size) {
  // Size 0 is raised to 1, so a null result means only that memory ran out.
  void* block = std::calloc(1, size ? size : 1);
  if (!block) return nullptr;
  std::lock_guard<std::mutex> lock(memoryMutex_);
  live_[block] = size;
  return block;
}

void Engine::Free(void* block) {
  if (!block) return;
  {
    std::lock_guard<std::mutex> lock(memoryMutex_);
    auto found = live_.find(block);
    if (found == live_.end()) {
      // Not ours or already freed: count it and leave the memory alone.
      ++invalidFrees_;
      return;
    }
    // The entry goes before the memory does: once freed, the address may be given to another
    // thread's Allocate, whose new entry would then be erased here.
    live_.erase(found);
  }
  std::free(block);
}

char* Engine::CopyString(const std::string& text) {
  auto* copy = static_cast<char*>(Allocate(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

char** Engine::CopyStringList(const std::vector<std::string>& strings) {
  // One block: the pointers (null-terminated), then the texts they point to.
  size_t pointerBytes = (strings.size() + 1) * sizeof(char*);
  // Example with 8-byte pointers: for a and bc, 3 pointers take 24 bytes and the texts 2 + 3, so
  // 29 in all.
  size_t total = pointerBytes;
  for (const std::string& text : strings) total += text.size() + 1;
  auto* block = static_cast<char*>(Allocate(total));
  if (!block) return nullptr;
  auto** list = reinterpret_cast<char**>(block);
  char* text = block + pointerBytes;
  for (size_t i = 0; i < strings.size(); ++i) {
    std::memcpy(text, strings[i].c_str(), strings[i].size() + 1);
    list[i] = text;
    text += strings[i].size() + 1;
  }
  list[strings.size()] = nullptr;
  return list;
}

int64_t Engine::LiveAllocations() {
  std::lock_guard<std::mutex> lock(memoryMutex_);
  return static_cast<int64_t>(live_.size());
}

int64_t Engine::InvalidFrees() {
  std::lock_guard<std::mutex> lock(memoryMutex_);
  return invalidFrees_;
}

void Engine::ResetInvalidFrees() {
  std::lock_guard<std::mutex> lock(memoryMutex_);
  invalidFrees_ = 0;
}

KorvellServer* Engine::AddConnection(std::shared_ptr<const ServerModel> server) {
  static std::atomic<uint32_t> nextConnection{1};
  auto connection = std::make_shared<Connection>();
  connection->SetEncoding(TextEncoding::DefaultOf(*server));
  connection->server = std::move(server);
  connection->handle = new KorvellServer{nextConnection++, 0};
  // The counter has wrapped; 0 marks a disconnected handle, so the next number is taken.
  if (connection->handle->connectionID == 0) connection->handle->connectionID = nextConnection++;
  std::lock_guard<std::mutex> lock(mutex_);
  connections_[connection->handle] = connection;
  return connection->handle;
}

// The handle serves only as a key and is not dereferenced, so an old or unknown pointer just gives
// null. The shared pointer keeps the connection alive for a call still running while another
// thread disconnects.
std::shared_ptr<Connection> Engine::FindConnection(const KorvellServer* handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = connections_.find(handle);
  return found == connections_.end() ? nullptr : found->second;
}

// Works in three steps: under mutex_ the connection is removed with its sessions and marked
// closed, then held calls are woken, then its pending operations are abandoned. The last step
// joins workers whose bodies may need mutex_, so it must come after that lock is released.
bool Engine::Disconnect(const KorvellServer* handle) {
  std::vector<std::shared_ptr<Pending>> abandoned;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = connections_.find(handle);
    if (found == connections_.end()) return false;
    std::shared_ptr<Connection> connection = found->second;
    connections_.erase(found);
    for (auto it = sessions_.begin(); it != sessions_.end();)
      it = it->second->connection == connection ? sessions_.erase(it) : std::next(it);
    // Under this lock, so that no call starts waiting on it unnoticed (StartAsync, AddSession).
    connection->Close();
    // The tickets stay known, so that their owners read a cancelled operation.
    for (const auto& entry : pending_)
      if (entry.second->connection == connection.get()) abandoned.push_back(entry.second);
    // The client may still hold the handle (another of its threads closed the connection): the block stays.
    connection->handle->connectionID = 0;
    // While the old block is kept, a new connection cannot get the same address, so a stale handle
    // does not match a later connection.
    closedHandles_.emplace_back(connection->handle);
  }
  {
    // Calls held before they wait for the server end too.
    std::lock_guard<std::mutex> hold(holdMutex_);
    // Taking the mutex first means no waiter is between testing its condition and falling asleep,
    // where it would miss the notice.
    holdChanged_.notify_all();
  }
  for (const auto& pending : abandoned) Abandon(pending);
  return true;
}

int32_t Engine::LiveConnections() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int32_t>(connections_.size());
}

KorvellSession Engine::AddSession(std::shared_ptr<Session> session) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An open that ran while its connection was closed leaves nothing open.
  if (session->connection->Closed()) return 0;
  KorvellSession id = nextSession_++;
  sessions_[id] = std::move(session);
  return id;
}

std::shared_ptr<Session> Engine::FindSession(const KorvellSession* field, SessionKind kind) {
  if (!field) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = sessions_.find(*field);
  if (found == sessions_.end() || found->second->kind != kind) return nullptr;
  return found->second;
}

bool Engine::CloseSession(const KorvellSession* field, SessionKind kind) {
  if (!field) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = sessions_.find(*field);
  if (found == sessions_.end() || found->second->kind != kind) return false;
  sessions_.erase(found);
  return true;
}

int32_t Engine::LiveSessions() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int32_t>(sessions_.size());
}

void Engine::Unload() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Another live connection still relies on the loaded state.
  if (!connections_.empty()) return;
  // Pending tickets stay: a connect still running, or done and not yet checked,
  // belongs to another client that will ask for its result.
  servers_.clear();
  loaded_ = false;
}

// An injected failure takes precedence over the one in the server's description; 0 means no
// failure. The clamp turns 65536 into 32767, where a plain cast would give 0, a success.
int32_t Engine::FailureFor(const char* operation, const ServerModel* server) {
  std::lock_guard<std::mutex> lock(mutex_);
  int32_t status = 0;
  auto injected = injected_.find(operation);
  if (injected != injected_.end()) {
    status = injected->second;
  } else if (server) {
    auto described = server->failures.find(operation);
    if (described != server->failures.end()) status = described->second;
  }
  // Statuses travel as 16-bit values: keep a failure a failure.
  if (status > INT16_MAX) return INT16_MAX;
  if (status < INT16_MIN) return INT16_MIN;
  return status;
}

void Engine::SleepScaled(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(milliseconds * timeScale_.load()));
}

// The outcome is settled first, from delay, timeout and failures. Then the call either waits in
// the caller's thread and runs the body, or hands both steps to a worker. With a non-zero outcome
// the body does not run, so the caller's outputs stay as they were.
Status Engine::Call(const char* operation, const std::shared_ptr<const ServerModel>& server, int32_t timeoutSeconds,
                    const std::shared_ptr<Connection>& connection, KorvellTicket ticket, CallBody body) {
  ++serverCalls_;
  kcore_CallObserver observer = nullptr;
  void* observerContext = nullptr;
  {
    std::lock_guard<std::mutex> lock(observerMutex_);
    observer = observer_;
    observerContext = observerContext_;
  }
  if (observer) observer(operation, observerContext);
  int64_t delay = server ? server->delayMilliseconds : 0;
  int64_t limit = timeoutSeconds > 0 ? int64_t(timeoutSeconds) * 1000 : -1;
  // With a timeout of 2 s and a delay of 5000 ms, limit is 2000, so the call waits 2000 ms and
  // gives kKorvellTimeoutErr. A delay equal to the limit does not time out, and a timeout of 0
  // gives limit -1, meaning none. A timeout hides a described or injected failure.
  bool timesOut = limit >= 0 && delay > limit;
  int64_t wait = timesOut ? limit : delay;
  Status outcome = timesOut ? Status(kKorvellTimeoutErr) : Status(FailureFor(operation, server.get()));
  if (!ticket) {
    {
      std::unique_lock<std::mutex> hold(holdMutex_);
      holdChanged_.wait(hold, [&] { return !holdCalls_ || (connection && connection->Closed()); });
    }
    // The wait on a connection is its socket's: closing the connection ends it, and the answer is never read.
    if (!connection) {
      SleepScaled(wait);
    } else if (!connection->AwaitAnswer(std::chrono::duration<double, std::milli>(wait * timeScale_.load()))) {
      return kKorvellCancelledErr;
    }
    return outcome != 0 ? outcome : body();
  }
  StartAsync(ticket, connection, wait, outcome, std::move(body));
  return kKorvellNoErr;
}

Status Engine::CallOn(const char* operation, const KorvellServer* handle, KorvellTicket ticket,
                      const std::function<Status(const std::shared_ptr<Connection>&)>& body) {
  std::shared_ptr<Connection> connection = FindConnection(handle);
  if (!connection) return FailTicket(ticket, kKorvellBadHandleErr);
  // The lambda owns the connection and a copy of the body, which keeps both alive on a worker
  // after this function returns.
  return Call(operation, connection->server, connection->timeoutSeconds.load(), connection, ticket,
              [connection, body] { return body(connection); });
}

Status Engine::CallOnSession(const char* operation, const KorvellSession* field, SessionKind kind, KorvellTicket ticket,
                             const std::function<Status(const std::shared_ptr<Session>&)>& body) {
  std::shared_ptr<Session> session = FindSession(field, kind);
  if (!session) return FailTicket(ticket, kKorvellBadHandleErr);
  const std::shared_ptr<Connection>& connection = session->connection;
  return Call(operation, connection->server, connection->timeoutSeconds.load(), connection, ticket,
              [session, body] { return body(session); });
}

Status Engine::OpenSessionOn(const char* operation, const KorvellServer* handle, KorvellTicket ticket, SessionKind kind,
                             KorvellSession* outSession, SessionSetup setup) {
  if (!outSession) return FailTicket(ticket, kKorvellParamErr);
  return CallOn(operation, handle, ticket, [kind, outSession, setup](const std::shared_ptr<Connection>& connection) {
    auto session = std::make_shared<Session>();
    session->kind = kind;
    session->connection = connection;
    if (setup) {
      // Setup works on a session that is not registered yet; if it fails, the session is dropped
      // and outSession stays as it was.
      Status status = setup(*session);
      if (status != kKorvellNoErr) return status;
    }
    KorvellSession id = Shared().AddSession(session);
    if (id == 0) return Status(kKorvellCancelledErr);
    *outSession = id;
    return Status(kKorvellNoErr);
  });
}

Status Engine::FailTicket(KorvellTicket ticket, Status status) {
  // A ticket left untouched would read as a success to whoever checks it.
  if (ticket) {
    // An earlier operation on this ticket must end first, or its outputs could still be written
    // after the ticket shows this failure.
    if (ReadBlock(ticket).state == kTicketPending) CancelTicket(ticket);
    WriteBlock(ticket, TicketBlock{0, status, kTicketFinished, 0});
  }
  return status;
}

void Engine::StartAsync(KorvellTicket ticket, const std::shared_ptr<Connection>& connection, int64_t waitMilliseconds,
                        Status outcome, CallBody body) {
  TicketBlock block = ReadBlock(ticket);
  if (block.state == kTicketPending)
    if (std::shared_ptr<Pending> earlier = TakePending(block.id)) Abandon(earlier);
  auto pending = std::make_shared<Pending>();
  pending->connection = connection.get();
  uint32_t id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = nextTicket_++;
    // After the counter wraps, 0 is skipped, since finished blocks carry 0 as their id.
    if (id == 0) id = nextTicket_++;
    // Registered before the block says pending, so whoever reads the id from the block finds the
    // operation.
    pending_[id] = pending;
    // A connection closed before this call was noted as pending answers nothing.
    if (connection && connection->Closed()) pending->cancelled = true;
  }
  WriteBlock(ticket, TicketBlock{id, 0, kTicketPending, 0});
  // RunPending needs this mutex to finish, so the operation cannot be done before its thread is
  // stored in worker.
  std::lock_guard<std::mutex> lock(pending->mutex);
  pending->worker = std::thread([this, pending, waitMilliseconds, outcome, body = std::move(body)] {
    RunPending(pending, waitMilliseconds, outcome, body);
  });
}

// Runs on the worker thread: waits out any hold, then the simulated delay, then runs the body
// unless cancelled, and publishes the result through done.
void Engine::RunPending(const std::shared_ptr<Pending>& pending, int64_t waitMilliseconds, Status outcome,
                        const CallBody& body) {
  {
    std::unique_lock<std::mutex> hold(holdMutex_);
    holdChanged_.wait(hold, [&] { return (!hold_ && !holdCalls_) || pending->cancelled.load(); });
  }
  // Held while the body runs; only the timed wait releases it. Abandon needs the same mutex to
  // cancel, so it either comes before the body starts or waits until the body has finished
  // writing.
  std::unique_lock<std::mutex> lock(pending->mutex);
  if (waitMilliseconds > 0) {
    auto wait = std::chrono::duration<double, std::milli>(waitMilliseconds * timeScale_.load());
    pending->changed.wait_for(lock, wait, [&] { return pending->cancelled.load(); });
  }
  if (pending->cancelled.load())
    pending->result = kKorvellCancelledErr;
  else
    pending->result = outcome != 0 ? outcome : body();
  pending->done = true;
  pending->changed.notify_all();
}

// Finds and removes in one step, so of two threads ending the same ticket only one gets the
// operation.
std::shared_ptr<Engine::Pending> Engine::TakePending(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = pending_.find(id);
  if (found == pending_.end()) return nullptr;
  std::shared_ptr<Pending> pending = found->second;
  pending_.erase(found);
  return pending;
}

std::shared_ptr<Engine::Pending> Engine::FindPending(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = pending_.find(id);
  return found == pending_.end() ? nullptr : found->second;
}

// Cancels an operation and retires its worker; a result already reached is kept. Callers must not
// hold mutex_ or pending->mutex, because the worker may need them to finish.
void Engine::Abandon(const std::shared_ptr<Pending>& pending) {
  {
    std::lock_guard<std::mutex> lock(pending->mutex);
    pending->cancelled = true;
    pending->changed.notify_all();
  }
  Engine& engine = Shared();
  {
    std::lock_guard<std::mutex> hold(engine.holdMutex_);
    engine.holdChanged_.notify_all();
  }
  std::thread worker;
  {
    // Moved out under the lock, so when several threads abandon the same operation just one of
    // them joins.
    std::lock_guard<std::mutex> lock(pending->mutex);
    worker = std::move(pending->worker);
  }
  // A thread cannot join itself, so a worker that abandons its own operation is detached instead.
  if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
    worker.join();
  else if (worker.joinable())
    worker.detach();
}

Status Engine::CheckTicket(KorvellTicket ticket, float* percent, int16_t* result) {
  // Goes round again only when the block changed between the read and FinishBlock; the next pass
  // reads what is there now.
  for (;;) {
    TicketBlock block = ReadBlock(ticket);
    if (block.state != kTicketPending) {
      *percent = 100.0f;
      *result = block.state == kTicketFinished ? block.result : 0;
      return kKorvellNoErr;
    }
    std::shared_ptr<Pending> pending = FindPending(block.id);
    if (!pending) {
      *percent = 0.0f;
      *result = kKorvellBadTicketErr;
      return kKorvellBadTicketErr;
    }
    Status outcome;
    {
      std::lock_guard<std::mutex> lock(pending->mutex);
      if (!pending->done) {
        *percent = 0.0f;
        *result = 0;
        return kKorvellNoErr;
      }
      outcome = pending->result;
    }
    // Done: the result moves into the block and the worker is retired, unless a cancel on another thread
    // finished the ticket first: then its result is read.
    if (!FinishBlock(ticket, block.id, outcome)) continue;
    if (TakePending(block.id)) Abandon(pending);
    *percent = 100.0f;
    *result = outcome;
    return kKorvellNoErr;
  }
}

// Waits for done but does not itself change the block; CheckTicket later moves the result into it.
// The shared pointer keeps the operation alive if another thread retires it meanwhile.
Status Engine::BlockTicket(KorvellTicket ticket) {
  TicketBlock block = ReadBlock(ticket);
  if (block.state != kTicketPending) return kKorvellNoErr;
  std::shared_ptr<Pending> pending = FindPending(block.id);
  if (!pending) return kKorvellBadTicketErr;
  std::unique_lock<std::mutex> lock(pending->mutex);
  pending->changed.wait(lock, [&] { return pending->done; });
  return kKorvellNoErr;
}

Status Engine::CancelTicket(KorvellTicket ticket) {
  TicketBlock block = ReadBlock(ticket);
  if (block.state != kTicketPending) return kKorvellNoErr;
  // Another thread may be waiting on the ticket (NB_block) or checking it: the pending call stays known until
  // the block says how it ended.
  std::shared_ptr<Pending> pending = FindPending(block.id);
  Status outcome = kKorvellCancelledErr;
  if (pending) {
    Abandon(pending);
    std::unique_lock<std::mutex> lock(pending->mutex);
    // Another thread may have taken the worker, in which case Abandon returns without joining;
    // this wait covers that.
    pending->changed.wait(lock, [&] { return pending->done; });
    // An operation that ended before the cancel reports its real result rather than
    // kKorvellCancelledErr.
    outcome = pending->result;
  }
  if (FinishBlock(ticket, block.id, outcome)) TakePending(block.id);
  return kKorvellNoErr;
}

void Engine::ObserveCalls(kcore_CallObserver observer, void* context) {
  std::lock_guard<std::mutex> lock(observerMutex_);
  observer_ = observer;
  observerContext_ = context;
}

// A scale of 0 or less removes the waits; 0.001 turns a 5000 ms delay into 5 ms.
void Engine::SetTimeScale(double scale) { timeScale_ = scale > 0 ? scale : 0.0; }

void Engine::HoldAsync(bool hold) {
  std::lock_guard<std::mutex> lock(holdMutex_);
  hold_ = hold;
  holdChanged_.notify_all();
}

void Engine::HoldCalls(bool hold) {
  std::lock_guard<std::mutex> lock(holdMutex_);
  holdCalls_ = hold;
  holdChanged_.notify_all();
}

void Engine::InjectFailure(const char* operation, int32_t status) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!operation)
    injected_.clear();
  else if (status == 0)
    injected_.erase(operation);
  else
    injected_[operation] = status;
}

}  // namespace kcore
