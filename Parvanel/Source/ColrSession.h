// ColrSession: a device's color-profile session, mapping profiles and finding device links.
#pragma once

#include "HuevantaSession.h"

#include <CoreFoundation/CoreFoundation.h>

class ColrSession : public HuevantaSession {
 public:
  // A closed session; device stays with the base, the own name starts null.
  ColrSession(Parvanel* parvanel, const char* device);
  // Closes an open session.
  ~ColrSession() override;

  // Opens for device (null: the own name, else the base's) and waits; the status.
  int16_t OpenSession(const char* device) override;
  // Starts opening through the session ticket; a ticket the caller deletes.
  AsyncTicket* OpenSessionAsync(const char* device) override;
  // Closes an open session; its status, else 0.
  int16_t CloseSession() override;

  // Maps a profile description into id (a 256-byte buffer); true when mapped
  // (an empty id when the server gave none).
  bool DescriptionToProfileID(const char* description, char* id);
  // Looks for a device link between the profiles of two descriptions; its name
  // goes into name (256 bytes) and a new localized name (may be null) into localizedName.
  bool GetDeviceLinkNameByKeywords(const char* first, const char* second, char* name, CFStringRef* localizedName);
  // As above for profile identifiers already mapped.
  bool GetDeviceLinkNameByProfileID(const char* id1, const char* id2, char* name, CFStringRef* localizedName);

  static constexpr size_t kNameBufferSize = 256;

 protected:
  // COLR_openSession for the own device name (else the base's), through ticket when given.
  int8_t OpenOnServer(KorvellTicket ticket) override;

 private:
  // The own device name, else the base's (null for none).
  const char* SessionDeviceName() const;

  std::optional<std::string> mColrDevice;
};
