// knuv_color color-defaults sessions: the walk over keys, defaults and allowed values.
#include <knuv_color/knuv_color.h>

#include "ColorStatus.h"
#include "Engine.h"

#include <cstring>
#include <optional>
#include <string>

using kcore::Engine;
using kcore::Session;
using kcore::SessionKind;
using kcore::Status;

namespace {

// The device a color session names: null for the first, else by display name.
long DeviceNamed(const kcore::ServerModel& server, const std::string* name) {
  // Tested before the null name, so that a server without devices gives -1 and not index 0, which
  // would point at nothing.
  if (server.devices.empty()) return -1;
  if (!name) return 0;
  // The match is exact, case included, and the first of several devices with the same display name
  // wins.
  for (size_t i = 0; i < server.devices.size(); ++i)
    if (server.devices[i].prettyName == *name) return static_cast<long>(i);
  return -1;
}

// Gives null while keyIndex is negative or past the last key, which is where CLDF_setNextKey
// leaves it when the walk ends. The result points into the server model and is not a copy; the
// calls below hold walkMutex while they look it up and use it.
const kcore::ColorKeyModel* CurrentKey(const Session& session) {
  const auto& devices = session.Server().devices;
  if (session.device >= devices.size()) return nullptr;
  const auto& keys = devices[session.device].colorKeys;
  if (session.keyIndex < 0 || static_cast<size_t>(session.keyIndex) >= keys.size()) return nullptr;
  return &keys[static_cast<size_t>(session.keyIndex)];
}

}  // namespace

// Opens a color session of a kind on the named device (shared with COLR_openSession).
KColorStatus OpenColorSession(const char* operation, SessionKind kind, KorvellServerHandle handle, const char* device,
                              KorvellSession* outSession, KorvellTicket ticket) {
  // The lambda owns a copy of the name, so it does not depend on the client's pointer staying
  // valid after this function returns.
  std::shared_ptr<std::string> deviceName = device ? std::make_shared<std::string>(device) : nullptr;
  // ToColorStatus clamps instead of casting: a status of -256 becomes -128, where a plain cast to
  // 8 bits would give 0, which reads as success.
  return ToColorStatus(Engine::Shared().OpenSessionOn(
      operation, handle, ticket, kind, outSession, [deviceName](Session& session) -> Status {
        // The client names the device as it was given the name.
        std::optional<std::string> name;
        // The conversion happens in here because the encoding belongs to the session's connection.
        // A name that is not valid text in that encoding counts as a device that is not found.
        if (deviceName) {
          name = session.connection->In(deviceName->c_str());
          if (!name) return kKorvellNotFoundErr;
        }
        long index = DeviceNamed(session.Server(), name ? &*name : nullptr);
        // The -1 must be caught before the cast below, which would turn it into a huge index.
        if (index < 0) return kKorvellNotFoundErr;
        session.device = static_cast<size_t>(index);
        return kKorvellNoErr;
      }));
}

// Only the handle, device, session and ticket have an effect; user, password, locale, client and
// mode are accepted and ignored.
KColorStatus CLDF_openSession(KorvellServerHandle handle, const char* device, const char*, const char*, const char*,
                              const char*, int32_t, KorvellSession* outSession, KorvellTicket ticket) {
  return OpenColorSession("CLDF_openSession", SessionKind::ColorDefaults, handle, device, outSession, ticket);
}

KColorStatus CLDF_setNextKey(KorvellSession* session, int32_t) {
  return ToColorStatus(Engine::Shared().CallOnSession(
      "CLDF_setNextKey", session, SessionKind::ColorDefaults, nullptr, [](const auto& open) -> Status {
        // keyIndex and valueIndex belong together, so every call that reads or moves them takes
        // this lock; otherwise a thread could pair one key with another key's value position.
        std::lock_guard<std::mutex> lock(open->walkMutex);
        const auto& devices = open->Server().devices;
        if (open->device >= devices.size()) return kKorvellNoMoreErr;
        const auto& keys = devices[open->device].colorKeys;
        // With keys A, hidden B and C, a walk standing on A (0) skips 1 and stops on C (2). The
        // next call finds nothing and sets the index to 3.
        for (long next = open->keyIndex + 1; static_cast<size_t>(next) < keys.size(); ++next) {
          if (!keys[static_cast<size_t>(next)].hidden) {
            open->keyIndex = next;
            // Each key's values are handed out from the first one, whatever was read of the key
            // before.
            open->valueIndex = 0;
            return kKorvellNoErr;
          }
        }
        // Standing one past the last key makes CurrentKey return null, so the last key is not
        // mistaken for the current one. Further calls end here again with the same status.
        open->keyIndex = static_cast<long>(keys.size());
        return kKorvellNoMoreErr;
      }));
}

KColorStatus CLDF_setCurrentKey(KorvellSession* session, const char* key, int32_t) {
  if (!key) return kKorvellParamErr;
  return ToColorStatus(Engine::Shared().CallOnSession("CLDF_setCurrentKey", session, SessionKind::ColorDefaults,
                                                      nullptr, [&](const auto& open) -> Status {
                                                        std::lock_guard<std::mutex> lock(open->walkMutex);
                                                        const auto& devices = open->Server().devices;
                                                        if (open->device >= devices.size()) return kKorvellNotFoundErr;
                                                        // The client's key is in the connection's encoding
                                                        // while the model holds UTF-8, so it is converted
                                                        // before the comparison.
                                                        std::optional<std::string> name = open->connection->In(key);
                                                        if (!name) return kKorvellNotFoundErr;
                                                        const auto& keys = devices[open->device].colorKeys;
                                                        // The hidden flag is deliberately not looked at,
                                                        // since a name is the only way to such a key. If no
                                                        // name matches, the current key and its value
                                                        // position stay as they were.
                                                        for (size_t i = 0; i < keys.size(); ++i) {
                                                          if (keys[i].name == *name) {
                                                            // The walk goes on from the chosen key: after
                                                            // choosing index 1, CLDF_setNextKey starts looking
                                                            // at index 2.
                                                            open->keyIndex = static_cast<long>(i);
                                                            open->valueIndex = 0;
                                                            return kKorvellNoErr;
                                                          }
                                                        }
                                                        return kKorvellNotFoundErr;
                                                      }));
}

KColorStatus CLDF_getCurrentKey(KorvellSession* session, char* keyBuffer, int32_t) {
  if (!keyBuffer) return kKorvellParamErr;
  return ToColorStatus(Engine::Shared().CallOnSession(
      "CLDF_getCurrentKey", session, SessionKind::ColorDefaults, nullptr, [&](const auto& open) -> Status {
        std::lock_guard<std::mutex> lock(open->walkMutex);
        const kcore::ColorKeyModel* key = CurrentKey(*open);
        if (!key) return kKorvellNotFoundErr;
        const kcore::TextEncoding encoding = open->connection->Encoding();
        // The cut follows the conversion because the limit counts bytes in the client's encoding.
        // A 300-byte name is cut to 255 bytes, or slightly fewer in UTF-8 where the cut would
        // split a character.
        const std::string name = encoding.Cut(encoding.Out(key->name), kCLDFKeyBufferSize - 1);
        // The extra byte is the terminating zero, so at most 256 bytes are written, exactly the
        // size the buffer must have.
        std::memcpy(keyBuffer, name.c_str(), name.size() + 1);
        return kKorvellNoErr;
      }));
}

KColorStatus CLDF_getDefaultValue(KorvellSession* session, char** outValue, int32_t) {
  if (!outValue) return kKorvellParamErr;
  *outValue = nullptr;
  return ToColorStatus(Engine::Shared().CallOnSession(
      "CLDF_getDefaultValue", session, SessionKind::ColorDefaults, nullptr, [&](const auto& open) -> Status {
        std::lock_guard<std::mutex> lock(open->walkMutex);
        const kcore::ColorKeyModel* key = CurrentKey(*open);
        if (!key) return kKorvellNotFoundErr;
        // A key without a default still succeeds and leaves *outValue null, so callers have to
        // test the pointer as well as the status. Reading the default does not move the value
        // walk.
        if (key->defaultValue) *outValue = Engine::Shared().CopyString(open->connection->Out(*key->defaultValue));
        return kKorvellNoErr;
      }));
}

KColorStatus CLDF_getNextValue(KorvellSession* session, char** outValue, int32_t) {
  if (!outValue) return kKorvellParamErr;
  *outValue = nullptr;
  return ToColorStatus(Engine::Shared().CallOnSession(
      "CLDF_getNextValue", session, SessionKind::ColorDefaults, nullptr, [&](const auto& open) -> Status {
        std::lock_guard<std::mutex> lock(open->walkMutex);
        const kcore::ColorKeyModel* key = CurrentKey(*open);
        // A missing current key and a used-up list give the same status. With two values, the
        // third call and those after it end here until a key is made current again.
        if (!key || open->valueIndex >= key->values.size()) return kKorvellNoMoreErr;
        *outValue = Engine::Shared().CopyString(open->connection->Out(key->values[open->valueIndex++]));
        // A null copy becomes a memory error, so success here comes with a value.
        return *outValue ? kKorvellNoErr : kKorvellMemoryErr;
      }));
}

KColorStatus CLDF_closeSession(KorvellSession* session, int32_t) {
  return Engine::Shared().CloseSession(session, SessionKind::ColorDefaults) ? kKorvellNoErr : kKorvellBadHandleErr;
}
