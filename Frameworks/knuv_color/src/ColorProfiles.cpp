// knuv_color color-profile sessions: profile mapping and device-link look-ups.
#include <knuv_color/knuv_color.h>

#include "ColorStatus.h"
#include "Engine.h"

#include <optional>
#include <string>

using kcore::Engine;
using kcore::SessionKind;
using kcore::Status;

// Answers two questions about a device's color profiles: which identifier belongs to a
// description, and whether a link leads from one profile to another. OpenColorSession, declared
// here and defined with the color-defaults calls, stores the device index in the session, so the
// two signatures must stay alike. Each look-up then runs through CallOnSession, finds the device
// by that index, converts the client's text to UTF-8 and scans the device's list in order. Names
// and identifiers go back as copies in the client's encoding.
KColorStatus OpenColorSession(const char* operation, SessionKind kind, KorvellServerHandle handle, const char* device,
                              KorvellSession* outSession, KorvellTicket ticket);

namespace {

// Null when the stored index lies beyond the server's devices, which both look-ups report as not
// found. Otherwise the pointer leads into the model and must not be freed.
const kcore::DeviceModel* DeviceOf(const kcore::Session& session) {
  const auto& devices = session.Server().devices;
  return session.device < devices.size() ? &devices[session.device] : nullptr;
}

}  // namespace

// The profile set, user, locale, client and password are accepted and ignored.
KColorStatus COLR_openSession(KorvellServerHandle handle, const char* device, const char*, const char*, const char*,
                              const char*, const char*, KorvellSession* outSession, KorvellTicket ticket) {
  return OpenColorSession("COLR_openSession", SessionKind::ColorProfiles, handle, device, outSession, ticket);
}

KColorStatus COLR_closeSession(KorvellSession* session, int32_t) {
  return Engine::Shared().CloseSession(session, SessionKind::ColorProfiles) ? kKorvellNoErr : kKorvellBadHandleErr;
}

KColorStatus ICCM_mapDescriptionToProfile(KorvellSession* session, const char* description, char** outProfileID,
                                          int32_t) {
  if (!description || !outProfileID) return kKorvellParamErr;
  *outProfileID = nullptr;
  return ToColorStatus(Engine::Shared().CallOnSession(
      "ICCM_mapDescriptionToProfile", session, SessionKind::ColorProfiles, nullptr, [&](const auto& open) -> Status {
        const kcore::DeviceModel* device = DeviceOf(*open);
        std::optional<std::string> wanted = open->connection->In(description);
        if (!device || !wanted) return kKorvellNotFoundErr;
        for (const auto& profile : device->profiles) {
          // The first profile with this description decides, even if it has no identifier: the
          // call then succeeds with a null *outProfileID, which differs from a description that is
          // not found.
          if (profile.description == *wanted) {
            if (profile.identifier)
              *outProfileID = Engine::Shared().CopyString(open->connection->Out(*profile.identifier));
            return kKorvellNoErr;
          }
        }
        return kKorvellNotFoundErr;
      }));
}

KColorStatus ICCM_doesDeviceLinkProfileExist(KorvellSession* session, const char* profileID1, const char* profileID2,
                                             int32_t maxNameLength, char** outName, int32_t) {
  if (!profileID1 || !profileID2 || !outName) return kKorvellParamErr;
  *outName = nullptr;
  return ToColorStatus(Engine::Shared().CallOnSession(
      "ICCM_doesDeviceLinkProfileExist", session, SessionKind::ColorProfiles, nullptr, [&](const auto& open) -> Status {
        const kcore::DeviceModel* device = DeviceOf(*open);
        const kcore::TextEncoding encoding = open->connection->Encoding();
        std::optional<std::string> from = encoding.In(profileID1);
        std::optional<std::string> to = encoding.In(profileID2);
        if (!device || !from || !to) return kKorvellNotFoundErr;
        for (const auto& link : device->deviceLinks) {
          // Direction counts: a link from A to B does not answer a question about B to A.
          if (link.from == *from && link.to == *to) {
            if (link.name) {
              // The limit is in bytes of the encoded name. Zero and negative lengths become 0 and
              // cut the name to an empty string; casting -1 directly would give a huge limit and
              // no cut at all.
              size_t limit = maxNameLength > 0 ? static_cast<size_t>(maxNameLength) : 0;
              *outName = Engine::Shared().CopyString(encoding.Cut(encoding.Out(*link.name), limit));
            }
            return kKorvellNoErr;
          }
        }
        return kKorvellNotFoundErr;
      }));
}
