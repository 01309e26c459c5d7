// A call waiting for the server is ended from another thread, as a client's other thread shuts the socket the
// call waits on: closing the connection ends every call waiting on it, cancelling a ticket ends its owner's wait
// for it. The call ends at once with kKorvellCancelledErr, and nothing of an answer is handed out.
#include "DescribedServerTest.h"

#include <k10/k10.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ServerCallWatch.h"

namespace {

using Seconds = std::chrono::duration<double>;

// Each call of asleep.example takes four seconds (within the connect's timeout of five): made a thousand times
// faster to connect, then fifteen times slower, a minute.
constexpr char kAsleep[] = "asleep.example";
constexpr double kFast = 0.001;
constexpr double kAMinute = 15.0;
// Far below what those waits take, far above what ending them takes: a bound the waits must keep, with room.
constexpr Seconds kPromptly{2.0};

// Runs `call` on a thread of its own and, once it is waiting for the server, `interrupt` on this one. The time
// from the interruption to the call's end.
Seconds Interrupted(std::function<void()> const& call, std::function<void()> const& readyToInterrupt,
                    std::function<void()> const& interrupt) {
  ServerCallWatch watch;
  std::thread caller(call);
  EXPECT_TRUE(watch.WaitForCalls(1));
  if (readyToInterrupt) readyToInterrupt();
  // Well into its wait (ending it before the wait began must work too, and is no test of the wait).
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  auto const from = std::chrono::steady_clock::now();
  interrupt();
  caller.join();
  return std::chrono::steady_clock::now() - from;
}

class CloseFromAnotherThread : public DescribedServerTest {
 protected:
  void SetUp() override {
    DescribedServerTest::SetUp();
    UseServers(
        {ServerDict(kAsleep, "<key>DelayMilliseconds</key><integer>4000</integer>" +
                                 OneDevice("Asleep", PlistEntry("vidInputNumOfTrays", "2"),
                                           "<key>Messages</key><dict>" + PlistEntry("First", "Ready") + "</dict>"))});
  }
};

TEST_F(CloseFromAnotherThread, ClosingAConnectionEndsTheCallWaitingOnIt) {
  struct Case {
    char const* name;
    bool held;  // held before it waits for the server (kcore_holdCalls)
    // Makes the call on the connection (its attribute session open); its status.
    std::function<int16_t(KorvellServerHandle, KorvellSession*)> call;
  };
  std::vector<Case> const cases = {
      {"a value read", false,
       [](KorvellServerHandle, KorvellSession* attributes) {
         char** values = nullptr;
         int32_t* kinds = nullptr;
         int32_t count = -1;
         int16_t const status =
             ATTR_getAttributeValues(attributes, 0, "vidInputNumOfTrays", &values, &kinds, &count, 0);
         EXPECT_EQ(values, nullptr);
         EXPECT_EQ(kinds, nullptr);
         return status;
       }},
      {"the device's messages", false,
       [](KorvellServerHandle handle, KorvellSession*) {
         char* first = nullptr;
         char* second = nullptr;
         int16_t const status = DEV_getMessages(handle, 0, &first, &second, 0);
         EXPECT_EQ(first, nullptr);
         EXPECT_EQ(second, nullptr);
         return status;
       }},
      {"a session opened through a ticket, waited for", false,
       [](KorvellServerHandle handle, KorvellSession*) {
         void* ticket = korvell_malloc(8);
         KorvellSession session = 0;
         EXPECT_EQ(ATTR_openSession(handle, &session, ticket), 0);
         EXPECT_EQ(NB_block(ticket), 0);
         float percent = 0;
         int16_t result = 0;
         EXPECT_EQ(NB_checkTicket(ticket, &percent, nullptr, &result), 0);
         EXPECT_EQ(percent, 100.0f);
         EXPECT_EQ(session, 0u);
         NB_destroy(ticket);
         return result;
       }},
      {"a call held before it waits", true,
       [](KorvellServerHandle handle, KorvellSession*) {
         int32_t devices = -1;
         int16_t const status = DEV_getNumDevices(handle, &devices, 0);
         EXPECT_EQ(devices, -1);
         return status;
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    KorvellServerHandle handle = nullptr;
    ASSERT_EQ(INIT_connect(kAsleep, 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &handle, nullptr), 0);
    KorvellSession attributes = 0;
    ASSERT_EQ(ATTR_openSession(handle, &attributes, nullptr), 0);
    kcore_setTimeScale(kAMinute);
    if (c.held) kcore_holdCalls(1);
    int16_t status = 0;
    Seconds const waited = Interrupted([&] { status = c.call(handle, &attributes); }, nullptr,
                                       [&] { EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0); });
    kcore_holdCalls(0);
    kcore_setTimeScale(kFast);
    EXPECT_EQ(status, kKorvellCancelledErr);
    EXPECT_LT(waited.count(), kPromptly.count());
    // The connection and its sessions are gone; the handle's owner may still look at it: closed, and refused.
    EXPECT_EQ(kcore_liveConnections(), 0);
    EXPECT_EQ(kcore_liveSessions(), 0);
    EXPECT_EQ(handle->connectionID, 0u);
    EXPECT_EQ(INIT_handleIsValid(handle, 0), kKorvellBadHandleErr);
    EXPECT_EQ(INIT_disconnectFromServer(handle, 0), kKorvellBadHandleErr);
    EXPECT_EQ(ATTR_closeSession(&attributes, 0), kKorvellBadHandleErr);
  }
}

TEST_F(CloseFromAnotherThread, CancellingAConnectEndsItsOwnersWaitOnTheTicket) {
  kcore_setTimeScale(kAMinute);
  uint64_t ticket = 0;  // the client's own field
  KorvellServerHandle handle = nullptr;
  float percent = 0;
  int16_t result = 0;
  Seconds const waited = Interrupted(
      [&] {
        EXPECT_EQ(INIT_connect(kAsleep, 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &handle, &ticket), 0);
        EXPECT_EQ(NB_block(&ticket), 0);
        EXPECT_EQ(NB_checkTicket(&ticket, &percent, nullptr, &result), 0);
      },
      [&] {
        // Cancelled once it is pending: a ticket not yet handed to the connect reads as done.
        float pending = 100.0f;
        for (int tries = 0; tries < 3000 && pending >= 100.0f; ++tries) {
          int16_t ignored = 0;
          NB_checkTicket(&ticket, &pending, nullptr, &ignored);
          if (pending >= 100.0f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_LT(pending, 100.0f);
      },
      [&] { EXPECT_EQ(NB_cancel(&ticket), 0); });
  kcore_setTimeScale(kFast);
  EXPECT_EQ(percent, 100.0f);
  EXPECT_EQ(result, kKorvellCancelledErr);
  EXPECT_EQ(handle, nullptr);
  EXPECT_LT(waited.count(), kPromptly.count());
  EXPECT_EQ(kcore_liveConnections(), 0);
}

}  // namespace
