// ColrSession: a device's color-profile session, mapping profiles and finding device links.
#include "ColrSession.h"

#include "AsyncTicket.h"
#include "Localization.h"
#include "Parvanel.h"
#include "ParvanelText.h"

#include <knuv_color/knuv_color.h>

#include <optional>
#include <string>

// Maps profile descriptions to identifiers and asks the server for the device link between two of
// them. Opening runs through the base's OpenNow or OpenLater, which call back into OpenOnServer
// here. Text is turned into the server's encoding before each look-up, and replies are turned back
// to UTF-8 before being copied into the caller's buffers.
ColrSession::ColrSession(Parvanel* parvanel, const char* device) : HuevantaSession(parvanel, device) {}

ColrSession::~ColrSession() {
  // A pending open is settled first, so that CloseSession sees mOpen set if it succeeded. Closing
  // here also clears mOpen, which keeps the base destructor from closing the same session with
  // CLDF_closeSession.
  TakeOverPendingOpen();
  ColrSession::CloseSession();
}

const char* ColrSession::SessionDeviceName() const {
  // Without a name of its own the session uses the one it was made with.
  return mColrDevice ? mColrDevice->c_str() : GetDeviceName();
}

int16_t ColrSession::OpenSession(const char* device) {
  // A null device keeps the name from an earlier open.
  if (device) mColrDevice = device;
  // OpenOnServer's status is already an int8_t, so the cast loses nothing.
  return static_cast<int8_t>(OpenNow());
}

AsyncTicket* ColrSession::OpenSessionAsync(const char* device) {
  if (device) mColrDevice = device;
  return OpenLater();
}

int8_t ColrSession::OpenOnServer(KorvellTicket ticket) {
  if (Stopping()) return kKorvellCancelledErr;
  Localization* localization = mParvanel ? mParvanel->GetLocalizationObject() : nullptr;
  const char* locale = localization ? localization->GetCurrentLocale() : "";
  std::optional<std::string> device;
  // A missing name goes to the server as null, but a name that cannot be encoded ends the open
  // before any server call.
  if (SessionDeviceName() && !(device = ServerForm(SessionDeviceName()))) return kKorvellEncodingUnavailableErr;
  return COLR_openSession(ServerHandle(), device ? device->c_str() : nullptr, "CSET", "GUEST", locale, "MacParvanel",
                          "", &mSession, ticket);
}

int16_t ColrSession::CloseSession() {
  // Makes a repeated close harmless: the second returns 0 without calling the server.
  if (!mOpen) return 0;
  int16_t status = COLR_closeSession(&mSession, 0);
  mOpen = false;
  return status;
}

bool ColrSession::DescriptionToProfileID(const char* description, char* id) {
  if (!id) return false;
  // Emptied before any check can fail, so id is a valid string on each later return.
  id[0] = '\0';
  if (!description) return false;
  // Descriptions and identifiers go to the server in its encoding and are kept in UTF-8.
  std::optional<std::string> serverDescription = ServerForm(description);
  if (!serverDescription) return false;
  char* profile = nullptr;
  if (Stopping()) return false;
  KColorStatus status = ICCM_mapDescriptionToProfile(&mSession, serverDescription->c_str(), &profile, 0);
  if (status == 0 && profile) {
    std::optional<std::string> text = ServerText().ToUTF8(profile, "a profile identifier");
    korvell_free(profile);
    if (!text) return false;
    CopyBoundedText(id, kNameBufferSize, text->c_str(), ServerTextEncoding());
    return true;
  }
  korvell_free(profile);
  // Reached with status 0 when the server gave no profile: the result is true with an empty id, so
  // callers that need an identifier must test id too.
  return status == 0;
}

bool ColrSession::GetDeviceLinkNameByKeywords(const char* first, const char* second, char* name,
                                              CFStringRef* localizedName) {
  // Set before the early returns, so the caller never finds a stale reference after a failure.
  if (localizedName) *localizedName = nullptr;
  char id1[kNameBufferSize];
  char id2[kNameBufferSize];
  if (!DescriptionToProfileID(first, id1) || !DescriptionToProfileID(second, id2)) return false;
  return GetDeviceLinkNameByProfileID(id1, id2, name, localizedName);
}

bool ColrSession::GetDeviceLinkNameByProfileID(const char* id1, const char* id2, char* name,
                                               CFStringRef* localizedName) {
  if (localizedName) *localizedName = nullptr;
  if (!id1 || !id2 || !name) return false;
  std::optional<std::string> serverId1 = ServerForm(id1);
  std::optional<std::string> serverId2 = ServerForm(id2);
  if (!serverId1 || !serverId2) return false;
  char* link = nullptr;
  if (Stopping()) return false;
  KColorStatus status =
      ICCM_doesDeviceLinkProfileExist(&mSession, serverId1->c_str(), serverId2->c_str(), 0x7fffffff, &link, 0);
  if (status != 0 || !link) {
    korvell_free(link);
    return false;
  }
  std::optional<std::string> text = ServerText().ToUTF8(link, "a device link's name");
  korvell_free(link);
  if (!text) return false;
  CopyBoundedText(name, kNameBufferSize, text->c_str(), ServerTextEncoding());
  Localization* localization = mParvanel ? mParvanel->GetLocalizationObject() : nullptr;
  // The link counts as found even if this gives null.
  if (localization && localizedName) *localizedName = localization->GetKeywordString(name, nullptr);
  return true;
}
