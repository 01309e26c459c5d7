// knuv_color color-profile sessions: profile mapping and device-link look-ups.
#include <knuv_color/knuv_color.h>

#include "ColorStatus.h"
#include "Engine.h"

using kcore::Engine;
using kcore::SessionKind;
using kcore::Status;

KColorStatus OpenColorSession(const char* operation, SessionKind kind, KorvellServerHandle handle, const char* device,
                              KorvellSession* outSession, KorvellTicket ticket);

namespace {

const kcore::DeviceModel* DeviceOf(const kcore::Session& session) {
  const auto& devices = session.Server().devices;
  return session.device < devices.size() ? &devices[session.device] : nullptr;
}

}  // namespace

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
  std::string wanted(description);
  return ToColorStatus(Engine::Shared().CallOnSession(
      "ICCM_mapDescriptionToProfile", session, SessionKind::ColorProfiles, nullptr, [&](const auto& open) -> Status {
        const kcore::DeviceModel* device = DeviceOf(*open);
        if (!device) return kKorvellNotFoundErr;
        for (const auto& profile : device->profiles) {
          if (profile.description == wanted) {
            if (profile.identifier) *outProfileID = Engine::Shared().CopyString(*profile.identifier);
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
  std::string from(profileID1);
  std::string to(profileID2);
  return ToColorStatus(Engine::Shared().CallOnSession(
      "ICCM_doesDeviceLinkProfileExist", session, SessionKind::ColorProfiles, nullptr, [&](const auto& open) -> Status {
        const kcore::DeviceModel* device = DeviceOf(*open);
        if (!device) return kKorvellNotFoundErr;
        for (const auto& link : device->deviceLinks) {
          if (link.from == from && link.to == to) {
            if (link.name) {
              size_t limit = maxNameLength > 0 ? static_cast<size_t>(maxNameLength) : 0;
              *outName = Engine::Shared().CopyString(link.name->substr(0, limit));
            }
            return kKorvellNoErr;
          }
        }
        return kKorvellNotFoundErr;
      }));
}
