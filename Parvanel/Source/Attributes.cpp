// Attributes: the per-device attribute session through which device values are read.
#include "Attributes.h"

#include "AsyncTicket.h"
#include "CFRef.h"
#include "Localization.h"
#include "Parvanel.h"
#include "ParvanelText.h"
#include "UTF8Text.h"

#include <optional>
#include <string>

// Reads a device's attributes over one server session. The typed getters and CheckScopes go
// through FirstValue, which asks the server for a key's values, copies the first and frees the
// returned arrays. The blocking open is the asynchronous one followed by a wait, and reads are
// skipped once the connection is stopping.
Attributes::Attributes(Parvanel* parvanel) : SessionBasedClass(parvanel) {}

Attributes::~Attributes() {
  if (mOpen) CloseSession();
}

int16_t Attributes::OpenSession() { return WaitForOpen(OpenSessionAsync()); }

AsyncTicket* Attributes::OpenSessionAsync() {
  // During a stop no ticket is made, so callers, OpenSession included, get null here.
  if (Stopping()) return nullptr;
  auto* ticket = new AsyncTicket(this);
  ATTR_openSession(ServerHandle(), &mSession, ticket->GetTicket());
  mAsyncState = kAsyncOpenRequested;
  return ticket;
}

int16_t Attributes::CloseSession() {
  int16_t status = ATTR_closeSession(&mSession, 0);
  // Cleared whatever the status, so the destructor does not close the session a second time.
  mOpen = false;
  return status;
}

void Attributes::AsyncCompletion(AsyncTicket* ticket) { CompleteOpen(ticket); }

bool Attributes::FirstValue(const char* key, int32_t device, std::string& value) {
  char** values = nullptr;
  int32_t* kinds = nullptr;
  int32_t count = 0;
  if (Stopping()) return false;
  int16_t status = ATTR_getAttributeValues(&mSession, device, key, &values, &kinds, &count, 0);
  // Only the first failure is kept. A missing key is an ordinary answer, and Stopping is asked
  // again because a stop may have come during the call.
  if (status != 0 && status != kKorvellNotFoundErr && !mReadFailure && !Stopping())
    mReadFailure = ServerReadFailure{"ATTR_getAttributeValues", key, status};
  bool found = status == 0 && values && count > 0 && values[0];
  if (found) value = values[0];
  korvell_free(values);
  korvell_free(kinds);
  return found;
}

int32_t Attributes::GetAttributeSingleAsInt(const char* key, int32_t device) {
  std::string value;
  // An absent key and a stored 0 give the same result.
  if (!FirstValue(key, device, value)) return 0;
  return ReadDecimalInteger(value.c_str());
}

CFStringRef Attributes::GetAttributeSingleAsCFString(const char* key, int32_t device, bool localize) {
  std::string value;
  if (!FirstValue(key, device, value) || !mParvanel) return nullptr;
  // The value is read in the connection's encoding, and looked up as the client keeps text.
  std::optional<std::string> text = mParvanel->TextEncoding().ToUTF8(value.c_str(), key);
  if (!text) return nullptr;
  // Without a localization object or a localized string, the plain text is returned instead.
  if (localize) {
    if (Localization* localization = mParvanel->GetLocalizationObject())
      if (CFStringRef localized = localization->GetKeywordString(text->c_str(), key)) return localized;
  }
  return CFStringOfUTF8(*text).release();
}

int32_t Attributes::GetTrayCount(int32_t device) { return GetAttributeSingleAsInt("vidInputNumOfTrays", device); }

void Attributes::CheckScopes(int32_t device) {
  if (Stopping()) return;
  char** scopes = nullptr;
  int32_t scopeCount = 0;
  ATTR_getScopes(&mSession, device, &scopes, &scopeCount, 0);
  korvell_free(scopes);

  char** keys = nullptr;
  int32_t keyCount = 0;
  if (Stopping()) return;
  if (ATTR_getAttributeKeys(&mSession, device, &keys, &keyCount, 0) == 0 && keys) {
    for (int32_t i = 0; i < keyCount && keys[i]; ++i) {
      // Declared inside the loop so that a key without a value prints an empty one, not the
      // previous key's.
      std::string value;
      FirstValue(keys[i], device, value);
      CFRef<CFStringRef> line = CFRef<CFStringRef>::Adopt(
          CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%s\t\t%s"), keys[i], value.c_str()));
      if (line) CFShow(line.get());
    }
  }
  korvell_free(keys);
}
