// Attributes: the per-device attribute session through which device values are read.
#pragma once

#include "ServerReadFailure.h"
#include "SessionBasedClass.h"

#include <CoreFoundation/CoreFoundation.h>

#include <string>

class Attributes : public SessionBasedClass {
 public:
  // A closed attribute session of the connection.
  explicit Attributes(Parvanel* parvanel);
  // Closes the session when it is open.
  ~Attributes() override;

  // Opens and waits; the status.
  int16_t OpenSession() override;
  // Starts opening; the ticket (the caller deletes it).
  AsyncTicket* OpenSessionAsync() override;
  // Closes the session, open or not; the status.
  int16_t CloseSession() override;
  // Marks the session open when its open succeeded.
  void AsyncCompletion(AsyncTicket* ticket) override;

  // The key's first value as an optionally signed decimal integer; 0 when absent.
  int32_t GetAttributeSingleAsInt(const char* key, int32_t device);
  // A new CFString of the key's first value (localized with the key as context when asked); null when absent.
  CFStringRef GetAttributeSingleAsCFString(const char* key, int32_t device, bool localize);
  // The device's tray count attribute.
  int32_t GetTrayCount(int32_t device);
  // Writes every attribute key of the device with its value to the diagnostic output.
  void CheckScopes(int32_t device);
  // The first value read that failed (not a key the server lacks, nor a read a stop cut short).
  ServerReadFailure const& FirstReadFailure() const { return mReadFailure; }

 private:
  // The first value of key (a copy), false when there is none.
  bool FirstValue(const char* key, int32_t device, std::string& value);

  ServerReadFailure mReadFailure;
};
