// Tests of the simulated print server behind k10 and knuv_color.
#include "DescribedServerTest.h"

#include <k10/k10.h>
#include <knuv_color/knuv_color.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The base fixture's TearDown expects no live connection, no live allocation and no invalid free.
// A test here therefore has to disconnect what it connects and free what it is given, or it fails
// at its end even when its own checks pass.
class Frameworks : public DescribedServerTest {
 protected:
  // Connects without a ticket, so the call has ended when this returns. A failure is only an
  // EXPECT: the test goes on with whatever handle it got, so a caller that dereferences the handle
  // asserts it first.
  KorvellServerHandle Connect(const char* host) {
    KorvellServerHandle handle = nullptr;
    EXPECT_EQ(INIT_connect(host, 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &handle, nullptr), 0) << host;
    return handle;
  }
};

TEST_F(Frameworks, DescriptionsNameTheReachableHosts) {
  // The count covers the fixture file's servers as well as the extra one: two from studio.plist
  // plus extra.example make three. The first three hosts below belong to those two, so one server
  // answers to more than one host.
  EXPECT_EQ(UseServers({ServerDict("extra.example", "")}), 3);
  for (const char* host : {"studio.example", "10.1.2.3", "bare.example", "extra.example"}) {
    KorvellServerHandle handle = Connect(host);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle->connectionID, 0u);
    EXPECT_EQ(INIT_handleIsValid(handle, 0), 0);
    EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
  }
  KorvellServerHandle handle = nullptr;
  EXPECT_EQ(INIT_connect("nowhere.example", 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &handle, nullptr),
            kKorvellHostUnreachableErr);
  EXPECT_EQ(handle, nullptr);
  // A description file that cannot be read gives -1 instead of a count.
  EXPECT_EQ(kcore_setDescriptionFiles("/nonexistent/servers.plist"), -1);
}

TEST_F(Frameworks, AsyncConnectCompletesOnAnotherThread) {
  // Held before the connect starts, so the ticket is still pending when it is checked. Without the
  // hold the connect could finish first and the checks for an unfinished call would depend on
  // timing.
  kcore_holdAsync(1);
  void* ticket = korvell_malloc(8);
  KorvellServerHandle handle = nullptr;
  ASSERT_EQ(INIT_connect("studio.example", 0, 0, 0, 0, "trpc", -1, -1, 10, 1, 1, &handle, ticket), 0);
  float percent = -1;
  int32_t word = 0;
  int16_t result = 1;
  EXPECT_EQ(NB_checkTicket(ticket, &percent, &word, &result), 0);
  EXPECT_LT(percent, 100.0f);
  // The handle is written when the connect completes, not when it is accepted: the 0 returned
  // above only means that it was started.
  EXPECT_EQ(handle, nullptr);
  kcore_holdAsync(0);
  // The hold has to be lifted before this wait, as the connect it waits for is the one being held.
  EXPECT_EQ(NB_block(ticket), 0);
  EXPECT_EQ(NB_checkTicket(ticket, &percent, &word, &result), 0);
  EXPECT_EQ(percent, 100.0f);
  EXPECT_EQ(result, 0);
  ASSERT_NE(handle, nullptr);
  // Destroying the ticket also gives back its eight bytes: nothing else in the test frees them,
  // and TearDown expects no live allocation.
  EXPECT_EQ(NB_destroy(ticket), 0);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
}

TEST_F(Frameworks, CancelledTicketWritesNothing) {
  kcore_holdAsync(1);
  uint64_t ticket = 0;  // a client's own 8-byte field
  KorvellServerHandle handle = nullptr;
  ASSERT_EQ(INIT_connect("studio.example", 0, 0, 0, 0, "trpc", -1, -1, 10, 1, 1, &handle, &ticket), 0);
  // Cancelled while the connect is held, so it is certain to be pending. This ticket is a local
  // variable and not a korvell_malloc block, so the test ends without an NB_destroy.
  EXPECT_EQ(NB_cancel(&ticket), 0);
  // Lifting the hold after the cancel gives the connect its chance to go on. The checks below then
  // show that it neither fills in the handle nor leaves a connection behind.
  kcore_holdAsync(0);
  float percent = 0;
  int16_t result = 0;
  EXPECT_EQ(NB_checkTicket(&ticket, &percent, nullptr, &result), 0);
  // A cancelled ticket reads as 100 percent, just like a successful one. The result alone tells
  // them apart, so a client has to look at both.
  EXPECT_EQ(percent, 100.0f);
  EXPECT_EQ(result, kKorvellCancelledErr);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(kcore_liveConnections(), 0);
}

TEST_F(Frameworks, DisconnectCancelsWhatIsPendingOnTheConnection) {
  KorvellServerHandle handle = Connect("studio.example");
  // The hold comes after Connect, because just the session is meant to stay pending when the
  // connection goes away.
  kcore_holdAsync(1);
  void* ticket = korvell_malloc(8);
  KorvellSession session = 0;
  ASSERT_EQ(ATTR_openSession(handle, &session, ticket), 0);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
  kcore_holdAsync(0);
  float percent = 0;
  int16_t result = 0;
  EXPECT_EQ(NB_checkTicket(ticket, &percent, nullptr, &result), 0);  // still known, and over
  EXPECT_EQ(percent, 100.0f);
  EXPECT_EQ(result, kKorvellCancelledErr);
  // The session field keeps its initial 0, so there is no session for the test to close.
  EXPECT_EQ(session, 0u);
  NB_destroy(ticket);
}

TEST_F(Frameworks, CallsRefusedAtOnceReportThroughTheirTicket) {
  KorvellServer stale{12345, 0};  // never handed out
  KorvellSession session = 0;
  KorvellServerHandle handle = nullptr;
  const char** names = nullptr;
  int32_t count = 0;
  // Each row makes one call that is refused before it reaches a server, with the ticket left as
  // the parameter so that the loop can check them all alike. The casts bring the two calls
  // concerned to the common int16_t status.
  struct Case {
    const char* operation;
    std::function<int16_t(KorvellTicket)> call;
    int16_t status;
  } cases[] = {
      {"ATTR_openSession", [&](KorvellTicket t) { return ATTR_openSession(&stale, &session, t); },
       kKorvellBadHandleErr},
      {"JOBM_openSession", [&](KorvellTicket t) { return JOBM_openSession(&stale, &session, t); },
       kKorvellBadHandleErr},
      {"LOCL_openSession", [&](KorvellTicket t) { return LOCL_openSession(&stale, 0, "en_US", "", &session, t); },
       kKorvellBadHandleErr},
      {"CLDF_openSession",
       [&](KorvellTicket t) { return int16_t(CLDF_openSession(&stale, nullptr, "", "", "", "", 2, &session, t)); },
       kKorvellBadHandleErr},
      {"COLR_openSession",
       [&](KorvellTicket t) {
         return int16_t(COLR_openSession(&stale, nullptr, "CSET", "GUEST", "en_US", "MacParvanel", "", &session, t));
       },
       kKorvellBadHandleErr},
      {"DEV_getPrettyDeviceNameList",
       [&](KorvellTicket t) { return DEV_getPrettyDeviceNameList(&stale, &names, &count, t); }, kKorvellBadHandleErr},
      {"ATTR_openSession without a session field",
       [&](KorvellTicket t) { return ATTR_openSession(&stale, nullptr, t); }, kKorvellParamErr},
      {"INIT_connect without a host",
       [&](KorvellTicket t) { return INIT_connect(nullptr, 0, 0, 0, 0, "trpc", -1, -1, 10, 1, 1, &handle, t); },
       kKorvellParamErr},
  };
  for (const Case& c : cases) {
    // A new ticket for each case, so that the outcome read back cannot be left over from the case
    // before.
    void* ticket = korvell_malloc(8);
    EXPECT_EQ(c.call(ticket), c.status) << c.operation;
    float percent = 0;
    // Starts as 0, which means success: a refusal that failed to write its status into the ticket
    // would show up as a mismatch below.
    int16_t result = 0;
    EXPECT_EQ(NB_checkTicket(ticket, &percent, nullptr, &result), 0);
    EXPECT_EQ(percent, 100.0f) << c.operation;
    EXPECT_EQ(result, c.status) << c.operation;  // never a success
    NB_destroy(ticket);
  }
  EXPECT_EQ(kcore_liveSessions(), 0);
}

TEST_F(Frameworks, UnloadSparesWhatALiveConnectionUses) {
  KorvellServerHandle first = Connect("studio.example");
  KorvellServerHandle second = Connect("10.1.2.3");
  KorvellSession session = 0;
  ASSERT_EQ(ATTR_openSession(first, &session, nullptr), 0);
  EXPECT_EQ(INIT_disconnectFromServer(second, 0), 0);
  // Unloads while the first connection and its session are open and the second is already gone.
  // The device count and the attribute read below show that both the connection and the session
  // still work.
  korvell_unload();
  int32_t devices = 0;
  EXPECT_EQ(DEV_getNumDevices(first, &devices, 0), 0);
  EXPECT_EQ(devices, 2);
  char** values = nullptr;
  int32_t* kinds = nullptr;
  int32_t count = 0;
  EXPECT_EQ(ATTR_getAttributeValues(&session, 0, "vidInputNumOfTrays", &values, &kinds, &count, 0), 0);
  // Asserted, not just expected, because values[0] is read next.
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(values[0], "4");
  // One free for each array is enough. The strings go with the values array, or TearDown would
  // still count them as live.
  korvell_free(values);
  korvell_free(kinds);
  EXPECT_EQ(INIT_disconnectFromServer(first, 0), 0);
  EXPECT_EQ(ATTR_closeSession(&session, 0), kKorvellBadHandleErr);  // went with its connection
  EXPECT_EQ(kcore_liveSessions(), 0);
  korvell_unload();
}

TEST_F(Frameworks, FailuresComeFromDescriptionsAndInjection) {
  // -23 fits a 16-bit status and comes back unchanged. 70000 does not fit, and the check on it
  // asks only that the status is not 0.
  UseServers({ServerDict("failing.example",
                         "<key>Failures</key><dict><key>DEV_getMessages</key><integer>-23</integer>"
                         "<key>FEAT_getFeatureList</key><integer>70000</integer></dict>" +
                             OneDevice("Failing", ""))});
  KorvellServerHandle handle = Connect("failing.example");
  // Starts as a non-null value that is never dereferenced, so that finding null afterwards proves
  // the failing call wrote to it.
  char* first = reinterpret_cast<char*>(1);
  char* second = reinterpret_cast<char*>(1);
  EXPECT_EQ(DEV_getMessages(handle, 0, &first, &second, 0), -23);
  EXPECT_EQ(first, nullptr);  // out-values are cleared before the call
  EXPECT_EQ(second, nullptr);
  char** names = nullptr;
  char** values = nullptr;
  int32_t count = 0;
  EXPECT_NE(FEAT_getFeatureList(handle, &names, &values, &count, 0), 0);  // a 16-bit failure, never 0
  kcore_injectFailure("DEV_getNumDevices", -5);
  int32_t devices = 0;
  EXPECT_EQ(DEV_getNumDevices(handle, &devices, 0), -5);
  // A code of 0 takes the injected failure off this call, and the next one on the same connection
  // succeeds.
  kcore_injectFailure("DEV_getNumDevices", 0);
  EXPECT_EQ(DEV_getNumDevices(handle, &devices, 0), 0);
  // 256 is 0x100, whose low eight bits are all 0: plain truncation would report success.
  kcore_injectFailure("CLDF_openSession", 256);  // narrows to 8 bits without becoming success
  KorvellSession session = 0;
  EXPECT_NE(CLDF_openSession(handle, nullptr, "", "", "", "", 2, &session, nullptr), 0);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
}

TEST_F(Frameworks, DescribedNumbersNeverWrap) {
  // Each number is too large for its destination. 4294967296 is 2^32, whose low 16 and 32 bits are
  // 0, so a cut-off value would read as success. The two twenty-digit numbers do not even fit 64
  // bits, and the job count is above the 32-bit maximum of 2147483647.
  UseServers({ServerDict("huge.example",
                         "<key>Jobs</key><integer>99999999999</integer>"
                         "<key>Failures</key><dict>"
                         "<key>DEV_getNumDevices</key><integer>4294967296</integer>"
                         "<key>DEV_getMessages</key><integer>-99999999999999999999</integer>"
                         "<key>FEAT_getFeatureList</key><integer>99999999999999999999</integer></dict>" +
                             OneDevice("Huge", ""))});
  KorvellServerHandle handle = Connect("huge.example");
  int32_t devices = 0;
  EXPECT_EQ(DEV_getNumDevices(handle, &devices, 0), INT16_MAX);  // 2^32 stays a failure
  char* first = nullptr;
  char* second = nullptr;
  // Limited at the negative end, so the sign of the described failure is kept.
  EXPECT_EQ(DEV_getMessages(handle, 0, &first, &second, 0), INT16_MIN);
  char** names = nullptr;
  char** values = nullptr;
  int32_t count = 0;
  EXPECT_EQ(FEAT_getFeatureList(handle, &names, &values, &count, 0), INT16_MAX);
  KorvellSession session = 0;
  ASSERT_EQ(JOBM_openSession(handle, &session, nullptr), 0);
  int32_t jobs = 0;
  EXPECT_EQ(JOBM_getNumJobs(&session, &jobs, 0), 0);
  // Counts are limited to the 32-bit range, where the statuses above are limited to 16 bits.
  EXPECT_EQ(jobs, INT32_MAX);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
}

TEST_F(Frameworks, SlowServersTimeOut) {
  // Timeouts are measured against the described delays, not the shortened real ones. Three seconds
  // is within the connect's timeout of five, sixty seconds is not, although at a scale of 0.001
  // they really last about 3 and 60 milliseconds.
  UseServers({ServerDict("slow.example", "<key>DelayMilliseconds</key><integer>3000</integer>" + OneDevice("Slow", "")),
              ServerDict("asleep.example", "<key>DelayMilliseconds</key><integer>60000</integer>")});
  KorvellServerHandle handle = nullptr;
  EXPECT_EQ(INIT_connect("asleep.example", 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &handle, nullptr), kKorvellTimeoutErr);
  EXPECT_EQ(handle, nullptr);
  handle = Connect("slow.example");
  int32_t devices = 0;
  EXPECT_EQ(DEV_getNumDevices(handle, &devices, 0), 0);
  // With the limit lowered from five seconds to one, the same three-second call that has just
  // succeeded times out.
  EXPECT_EQ(INIT_setTimeout(handle, 1, 0), 0);
  EXPECT_EQ(DEV_getNumDevices(handle, &devices, 0), kKorvellTimeoutErr);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
}

TEST_F(Frameworks, EveryCallThatWaitsForTheServerIsCountedAndNothingElse) {
  std::vector<std::string> seen;
  // The observer is a plain function pointer, so the lambda captures nothing and gets the vector
  // through the context argument. The vector has to outlive the observer, which is removed before
  // the test ends.
  kcore_observeCalls([](const char* operation,
                        void* context) { static_cast<std::vector<std::string>*>(context)->push_back(operation); },
                     &seen);
  // SetUp does not reset this counter, so the test compares with the value found here and not with
  // fixed totals.
  int64_t const start = kcore_serverCalls();
  KorvellServerHandle handle = Connect("studio.example");
  EXPECT_EQ(kcore_serverCalls(), start + 1);
  // Counted whatever the answer: an injected failure, an unknown host, a call given a ticket.
  kcore_injectFailure("DEV_getNumDevices", kKorvellNotFoundErr);
  int32_t devices = 0;
  EXPECT_EQ(DEV_getNumDevices(handle, &devices, 0), kKorvellNotFoundErr);
  KorvellServerHandle nowhere = nullptr;
  EXPECT_EQ(INIT_connect("nowhere.example", 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &nowhere, nullptr),
            kKorvellHostUnreachableErr);
  void* ticket = korvell_malloc(8);
  KorvellSession session = 0;
  ASSERT_EQ(ATTR_openSession(handle, &session, ticket), 0);
  EXPECT_EQ(NB_block(ticket), 0);
  // The four are the connect, the device count with its injected failure, the connect to the
  // unknown host and the session opened through a ticket.
  EXPECT_EQ(kcore_serverCalls(), start + 4);
  // Ticket operations, closing, validity and disconnecting answer at once and are not counted.
  float percent = 0;
  int16_t result = 0;
  EXPECT_EQ(NB_checkTicket(ticket, &percent, nullptr, &result), 0);
  EXPECT_EQ(NB_destroy(ticket), 0);
  EXPECT_EQ(ATTR_closeSession(&session, 0), 0);
  EXPECT_EQ(INIT_handleIsValid(handle, 0), 0);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
  // A call refused before it reaches a server is not counted either.
  EXPECT_EQ(DEV_getNumDevices(handle, &devices, 0), kKorvellBadHandleErr);
  EXPECT_EQ(kcore_serverCalls(), start + 4);
  // The observer was told of each counted call as it began, and of nothing once removed.
  kcore_observeCalls(nullptr, nullptr);
  EXPECT_EQ(INIT_connect("nowhere.example", 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &nowhere, nullptr),
            kKorvellHostUnreachableErr);
  // The last connect is missing from the list because the observer had been removed by then.
  EXPECT_EQ(seen, (std::vector<std::string>{"INIT_connect", "DEV_getNumDevices", "INIT_connect", "ATTR_openSession"}));
}

TEST_F(Frameworks, FreesAreCountedOnce) {
  void* block = korvell_malloc(8);
  EXPECT_EQ(kcore_liveAllocations(), 1);
  korvell_free(block);
  // The second free of the same block and the free of a stack variable below are counted as
  // invalid, one each, and neither disturbs the count of live blocks.
  korvell_free(block);
  int probe = 0;
  korvell_free(&probe);
  EXPECT_EQ(kcore_liveAllocations(), 0);
  EXPECT_EQ(kcore_invalidFrees(), 2);
  // The two invalid frees were deliberate. They are cleared here because TearDown expects none.
  kcore_resetInvalidFrees();
}

TEST_F(Frameworks, TrayRecordsCarryTheirMediaNames) {
  KorvellServerHandle handle = Connect("studio.example");
  KorvellTrayRecord** records = nullptr;
  int32_t count = 0;
  ASSERT_EQ(DEV_getTrayInfo(handle, 0, &records, &count, 0), 0);
  // Asserted because the lines below index the records up to the closing entry.
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(records[0]->mediaNames[0], "Legal");
  EXPECT_EQ(records[2]->mediaNameCount, 2);
  EXPECT_STREQ(records[2]->mediaNames[1], "C5");
  // The array has one entry more than the count, a null that ends it: three trays at 0 to 2, null
  // at 3.
  EXPECT_EQ(records[3], nullptr);
  // This single free covers the records and their media names too, as TearDown's count of live
  // allocations confirms.
  korvell_free(records);
  // An index past the last device and a negative one are both answered as not found.
  EXPECT_EQ(DEV_getTrayInfo(handle, 7, &records, &count, 0), kKorvellNotFoundErr);
  EXPECT_EQ(DEV_getTrayInfo(handle, -1, &records, &count, 0), kKorvellNotFoundErr);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
}

TEST_F(Frameworks, ColorDefaultsWalkListedKeysAndBoundTheKeyBuffer) {
  // Longer than the key buffer can hold: the walk below is expected to return its first 255
  // characters.
  std::string longKey(300, 'K');
  UseServers({ServerDict(
      "keys.example", OneDevice("Keys", "",
                                "<key>ColorDefaults</key><array><dict>" + PlistEntry("Key", longKey) + "</dict><dict>" +
                                    PlistEntry("Key", "SECRET") + "<key>Hidden</key><true/></dict><dict>" +
                                    PlistEntry("Key", "B") + "</dict></array>"))});
  KorvellServerHandle handle = Connect("keys.example");
  KorvellSession session = 0;
  ASSERT_EQ(CLDF_openSession(handle, "Keys", "", "", "", "", 2, &session, nullptr), 0);
  std::vector<std::string> walked;
  // Eight bytes more than the callee may use, as a guard area that shows a write past the buffer.
  char key[kCLDFKeyBufferSize + 8];
  // The walk starts before the first key, so it has to advance once before anything is read. A
  // non-zero status marks the end of the list.
  while (CLDF_setNextKey(&session, 0) == 0) {
    // Refilled in every round, so that the guard byte and the terminator are checked afresh for
    // each key.
    std::memset(key, 'x', sizeof key);
    ASSERT_EQ(CLDF_getCurrentKey(&session, key, 0), 0);
    EXPECT_EQ(key[kCLDFKeyBufferSize], 'x');  // nothing written past the buffer
    walked.push_back(key);
  }
  EXPECT_EQ(walked, (std::vector<std::string>{std::string(255, 'K'), "B"}));
  // The walk skips a hidden key, but it can still be selected by name. A name that is not
  // described at all is refused.
  EXPECT_EQ(CLDF_setCurrentKey(&session, "SECRET", 0), 0);
  EXPECT_NE(CLDF_setCurrentKey(&session, "MISSING", 0), 0);
  KorvellSession other = 0;
  EXPECT_NE(CLDF_openSession(handle, "No Such Device", "", "", "", "", 2, &other, nullptr), 0);
  EXPECT_EQ(CLDF_closeSession(&session, 0), 0);
  EXPECT_EQ(INIT_disconnectFromServer(handle, 0), 0);
}

// Six threads make twenty rounds each, up to 120 connections. The threads check nothing
// themselves: the proof is in TearDown, whose counts come out right only if no connection or block
// was lost or freed twice.
TEST_F(Frameworks, ConcurrentClientsShareTheFrameworks) {
  std::vector<std::thread> clients;
  for (int i = 0; i < 6; ++i) {
    clients.emplace_back([] {
      for (int round = 0; round < 20; ++round) {
        KorvellServerHandle handle = nullptr;
        if (INIT_connect("studio.example", 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &handle, nullptr) != 0) continue;
        char** names = nullptr;
        char** values = nullptr;
        int32_t count = 0;
        // The two arrays are freed only after a success, when the call has handed them out.
        if (FEAT_getFeatureList(handle, &names, &values, &count, 0) == 0) {
          korvell_free(names);
          korvell_free(values);
        }
        void* ticket = korvell_malloc(8);
        KorvellSession session = 0;
        ATTR_openSession(handle, &session, ticket);
        // Waits for the session to be opened, so the ticket is destroyed when its call is over and
        // not while it is running.
        NB_block(ticket);
        NB_destroy(ticket);
        // The session is not closed separately, as it goes with its connection.
        INIT_disconnectFromServer(handle, 0);
        // Unloads while other threads may be in the middle of their own rounds, which must not
        // take away what they are using.
        korvell_unload();
      }
    });
  }
  // All threads are joined before TearDown counts what is left. Destroying a std::thread that is
  // still joinable would also end the program.
  for (std::thread& client : clients) client.join();
}

}  // namespace
