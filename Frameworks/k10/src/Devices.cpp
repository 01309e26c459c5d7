// k10 device operations: device count, display names, tray records, messages.
#include <k10/k10.h>

#include "Engine.h"

#include <cstring>
#include <string>
#include <vector>

using kcore::Connection;
using kcore::Engine;
using kcore::Status;

namespace {

// Answers questions about devices on a connection handle: count, display names, tray records and
// status messages. Each operation runs its body through the engine's CallOn, which finds the
// connection and makes the simulated wait first. The display names stay in the connection's own
// store, while tray records and messages are copied into blocks the caller frees. Text is
// converted with the connection's Out before it leaves.
size_t Aligned(size_t bytes) { return (bytes + alignof(void*) - 1) / alignof(void*) * alignof(void*); }

// One block: the record pointers, the records, each record's name pointers, then the texts.
KorvellTrayRecord** PackTrayRecords(const std::vector<kcore::TrayRecordModel>& records) {
  size_t n = records.size();
  // With 8-byte pointers a tray record takes 32 bytes, so one record with the names A4 and A5
  // needs 16 for the list, 32 for the record, 24 for the name pointers and 3 + 3 for the texts: 78
  // in all.
  size_t total = Aligned((n + 1) * sizeof(KorvellTrayRecord*)) + n * sizeof(KorvellTrayRecord);
  for (const auto& record : records) {
    total += Aligned((record.mediaNames.size() + 1) * sizeof(char*));
    for (const std::string& name : record.mediaNames) total += name.size() + 1;
  }
  auto* block = static_cast<char*>(Engine::Shared().Allocate(total));
  if (!block) return nullptr;
  auto** list = reinterpret_cast<KorvellTrayRecord**>(block);
  auto* recordArea = reinterpret_cast<KorvellTrayRecord*>(block + Aligned((n + 1) * sizeof(KorvellTrayRecord*)));
  // The cursor passes over all the name pointer arrays first and only then over the texts, because
  // texts of odd length would leave later pointers misaligned.
  char* cursor = reinterpret_cast<char*>(recordArea + n);
  for (size_t i = 0; i < n; ++i) {
    const auto& names = records[i].mediaNames;
    KorvellTrayRecord& record = recordArea[i];
    // Trays are numbered from 1 by position; the reserved fields stay 0 because Allocate zeroes
    // the block.
    record.trayNumber = static_cast<int32_t>(i + 1);
    record.mediaNameCount = static_cast<int32_t>(names.size());
    record.mediaNames = reinterpret_cast<char**>(cursor);
    cursor += Aligned((names.size() + 1) * sizeof(char*));
    list[i] = &record;
  }
  for (size_t i = 0; i < n; ++i) {
    const auto& names = records[i].mediaNames;
    for (size_t k = 0; k < names.size(); ++k) {
      std::memcpy(cursor, names[k].c_str(), names[k].size() + 1);
      recordArea[i].mediaNames[k] = cursor;
      cursor += names[k].size() + 1;
    }
    // Ends the array even for a tray without names, whose array is just this null pointer.
    recordArea[i].mediaNames[names.size()] = nullptr;
  }
  list[n] = nullptr;
  return list;
}

// Null for an index below 0 or past the last device. The result points into the server model, so
// it is valid while the connection is held.
const kcore::DeviceModel* DeviceOf(const Connection& connection, int32_t device) {
  const auto& devices = connection.server->devices;
  if (device < 0 || static_cast<size_t>(device) >= devices.size()) return nullptr;
  return &devices[static_cast<size_t>(device)];
}

}  // namespace

K10Status DEV_getNumDevices(KorvellServerHandle handle, int32_t* outCount, int32_t) {
  if (!outCount) return kKorvellParamErr;
  return Engine::Shared().CallOn("DEV_getNumDevices", handle, nullptr, [&](const auto& connection) {
    *outCount = static_cast<int32_t>(connection->server->devices.size());
    return Status(kKorvellNoErr);
  });
}

K10Status DEV_getPrettyDeviceNameList(KorvellServerHandle handle, const char*** outNames, int32_t* outCount,
                                      KorvellTicket ticket) {
  Engine& engine = Engine::Shared();
  if (!outNames || !outCount) return engine.FailTicket(ticket, kKorvellParamErr);
  // The body may run on a worker after this function has returned, so it copies the output
  // pointers instead of referring to the parameters.
  return engine.CallOn("DEV_getPrettyDeviceNameList", handle, ticket, [outNames, outCount](const auto& connection) {
    std::vector<std::string> names;
    for (const kcore::DeviceModel& device : connection->server->devices)
      names.push_back(connection->Out(device.prettyName));
    *outNames = connection->KeepList(names);
    *outCount = static_cast<int32_t>(names.size());
    return Status(kKorvellNoErr);
  });
}

K10Status DEV_getTrayInfo(KorvellServerHandle handle, int32_t device, KorvellTrayRecord*** outRecords,
                          int32_t* outCount, int32_t) {
  if (!outRecords || !outCount) return kKorvellParamErr;
  *outRecords = nullptr;
  *outCount = 0;
  return Engine::Shared().CallOn("DEV_getTrayInfo", handle, nullptr, [&](const auto& connection) -> Status {
    const kcore::DeviceModel* model = DeviceOf(*connection, device);
    if (!model) return kKorvellNotFoundErr;
    // A copy, because the server model is shared and const while the names are converted in place.
    std::vector<kcore::TrayRecordModel> records = model->trayRecords;
    for (kcore::TrayRecordModel& record : records)
      for (std::string& name : record.mediaNames) name = connection->Out(name);
    *outRecords = PackTrayRecords(records);
    if (!*outRecords) return kKorvellMemoryErr;
    *outCount = static_cast<int32_t>(model->trayRecords.size());
    return kKorvellNoErr;
  });
}

K10Status DEV_getMessages(KorvellServerHandle handle, int32_t device, char** outMessage1, char** outMessage2, int32_t) {
  if (!outMessage1 || !outMessage2) return kKorvellParamErr;
  *outMessage1 = nullptr;
  *outMessage2 = nullptr;
  return Engine::Shared().CallOn("DEV_getMessages", handle, nullptr, [&](const auto& connection) -> Status {
    const kcore::DeviceModel* model = DeviceOf(*connection, device);
    if (!model) return kKorvellNotFoundErr;
    // A message the model lacks leaves its output null, and the call still succeeds.
    if (model->firstMessage) *outMessage1 = Engine::Shared().CopyString(connection->Out(*model->firstMessage));
    if (model->secondMessage) *outMessage2 = Engine::Shared().CopyString(connection->Out(*model->secondMessage));
    return kKorvellNoErr;
  });
}
