// k10 attribute session: device attribute values, scopes and keys.
#include <k10/k10.h>

#include "Engine.h"

#include <optional>
#include <string>
#include <vector>

using kcore::Engine;
using kcore::Session;
using kcore::SessionKind;
using kcore::Status;

namespace {

// Reads device attributes through an attribute session: a caller opens one on a connection, passes
// its address to the getters and closes it at the end. Each getter clears its outputs, then runs a
// body through the engine, which finds the session and makes the simulated wait before the body
// picks the device by index. Scopes and keys share one helper that takes the list-making function
// as a parameter. Lists are copied into counted blocks that the caller frees.
const kcore::DeviceModel* DeviceOf(const Session& session, int32_t device) {
  const auto& devices = session.Server().devices;
  if (device < 0 || static_cast<size_t>(device) >= devices.size()) return nullptr;
  return &devices[static_cast<size_t>(device)];
}

// Hands out a string list and its count, in the encoding of the session's connection.
Status HandOut(const Session& session, std::vector<std::string> strings, char*** outList, int32_t* outCount) {
  // The vector came by value, so converting in place leaves the server model's own strings as they
  // are.
  for (std::string& text : strings) text = session.connection->Out(text);
  *outList = Engine::Shared().CopyStringList(strings);
  // An empty list is still a non-null block holding one null pointer, so null here means only that
  // memory ran out.
  if (!*outList) return kKorvellMemoryErr;
  *outCount = static_cast<int32_t>(strings.size());
  return kKorvellNoErr;
}

// Hands out a list that list makes from a device of the session.
Status HandOutDeviceList(const char* operation, KorvellSession* session, int32_t device, char*** outList,
                         int32_t* outCount, std::vector<std::string> (*list)(const kcore::DeviceModel&)) {
  if (!outList || !outCount) return kKorvellParamErr;
  *outList = nullptr;
  *outCount = 0;
  // The null ticket makes the call synchronous, so the body may capture the output pointers by
  // reference.
  return Engine::Shared().CallOnSession(operation, session, SessionKind::Attributes, nullptr,
                                        [&](const auto& open) -> Status {
                                          const kcore::DeviceModel* model = DeviceOf(*open, device);
                                          if (!model) return kKorvellNotFoundErr;
                                          return HandOut(*open, list(*model), outList, outCount);
                                        });
}

std::vector<std::string> ScopesOf(const kcore::DeviceModel& model) { return model.scopes; }

std::vector<std::string> KeysOf(const kcore::DeviceModel& model) {
  std::vector<std::string> keys;
  for (const auto& attribute : model.attributes) keys.push_back(attribute.key);
  return keys;
}

}  // namespace

K10Status ATTR_openSession(KorvellServerHandle handle, KorvellSession* outSession, KorvellTicket ticket) {
  return Engine::Shared().OpenSessionOn("ATTR_openSession", handle, ticket, SessionKind::Attributes, outSession,
                                        nullptr);
}

// A second close finds no entry any more and returns kKorvellBadHandleErr.
K10Status ATTR_closeSession(KorvellSession* session, int32_t) {
  return Engine::Shared().CloseSession(session, SessionKind::Attributes) ? kKorvellNoErr : kKorvellBadHandleErr;
}

K10Status ATTR_getAttributeValues(KorvellSession* session, int32_t device, const char* key, char*** outValues,
                                  int32_t** outKinds, int32_t* outCount, int32_t) {
  if (!outValues || !outKinds || !outCount || !key) return kKorvellParamErr;
  *outValues = nullptr;
  *outKinds = nullptr;
  *outCount = 0;
  return Engine::Shared().CallOnSession(
      "ATTR_getAttributeValues", session, SessionKind::Attributes, nullptr, [&](const auto& open) -> Status {
        const kcore::DeviceModel* model = DeviceOf(*open, device);
        // The key arrives in the connection's encoding; if In gives no value for it, the call ends
        // as not found, like an unknown device or attribute.
        std::optional<std::string> name = open->connection->In(key);
        const kcore::Attribute* attribute = model && name ? model->FindAttribute(*name) : nullptr;
        if (!attribute) return kKorvellNotFoundErr;
        size_t count = attribute->values.size();
        // An attribute without values still gets a block, because Allocate turns size 0 into one
        // byte; three values take 12 bytes.
        auto* kinds = static_cast<int32_t*>(Engine::Shared().Allocate(count * sizeof(int32_t)));
        if (!kinds) return kKorvellMemoryErr;
        for (size_t i = 0; i < count; ++i) kinds[i] = 1;  // text
        Status status = HandOut(*open, attribute->values, outValues, outCount);
        if (status != kKorvellNoErr) {
          // The caller gets both blocks or neither: HandOut has left the outputs at null and 0, so
          // this block would be lost if it were not freed here.
          Engine::Shared().Free(kinds);
          return status;
        }
        *outKinds = kinds;
        return kKorvellNoErr;
      });
}

K10Status ATTR_getScopes(KorvellSession* session, int32_t device, char*** outScopes, int32_t* outCount, int32_t) {
  return HandOutDeviceList("ATTR_getScopes", session, device, outScopes, outCount, ScopesOf);
}

K10Status ATTR_getAttributeKeys(KorvellSession* session, int32_t device, char*** outKeys, int32_t* outCount, int32_t) {
  return HandOutDeviceList("ATTR_getAttributeKeys", session, device, outKeys, outCount, KeysOf);
}
