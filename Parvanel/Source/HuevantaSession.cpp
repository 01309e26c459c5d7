// HuevantaSession: a device's color-defaults session and the color settings read through it.
#include "HuevantaSession.h"

#include "AsyncTicket.h"
#include "CFRef.h"
#include "KeywordContainer.h"
#include "Localization.h"
#include "Parvanel.h"

#include <knuv_color/knuv_color.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

HuevantaSession::HuevantaSession(Parvanel* parvanel, const char* device) : SessionBasedClass(parvanel) {
  if (device) mDevice = device;
}

HuevantaSession::~HuevantaSession() {
  TakeOverPendingOpen();
  HuevantaSession::CloseSession();
  mSettings.clear();
}

int16_t HuevantaSession::OpenSession(const char* device) {
  if (device) mDevice = device;
  return OpenNow();
}

AsyncTicket* HuevantaSession::OpenSessionAsync(const char* device) {
  if (device) mDevice = device;
  return OpenLater();
}

int8_t HuevantaSession::OpenOnServer(KorvellTicket ticket) {
  if (Stopping()) return kKorvellCancelledErr;
  std::optional<std::string> device;
  if (GetDeviceName() && !(device = ServerForm(GetDeviceName()))) return kKorvellEncodingUnavailableErr;
  return CLDF_openSession(ServerHandle(), device ? device->c_str() : nullptr, "", "", "", "", 2, &mSession, ticket);
}

const ServerTextEncoding& HuevantaSession::ServerText() const {
  static const ServerTextEncoding kUnconnected;
  return mParvanel ? mParvanel->TextEncoding() : kUnconnected;
}

std::optional<std::string> HuevantaSession::ServerForm(const char* text) const { return ServerText().FromUTF8(text); }

void HuevantaSession::TakeOverPendingOpen() {
  if (CancelPendingOpen()) mOpen = true;
}

int16_t HuevantaSession::OpenNow() {
  // An open still running would write the session field behind this one's back, and the session field
  // is about to name a new framework session: the one it names now is closed first.
  TakeOverPendingOpen();
  if (mOpen) CloseSession();
  int16_t status = OpenOnServer(nullptr);
  if (status == 0) mOpen = true;
  return status;
}

AsyncTicket* HuevantaSession::OpenLater() {
  auto* ticket = new AsyncTicket(this);
  int8_t status = OpenOnServer(&mSessionTicket);
  if (status == 0)
    mAsyncState = kAsyncOpenRequested;
  else
    mLastTransactionError = status;  // what IsDone then reports
  return ticket;
}

int16_t HuevantaSession::CloseSession() {
  if (!mOpen) return 0;
  int16_t status = CLDF_closeSession(&mSession, 0);
  mOpen = false;
  return status;
}

void HuevantaSession::AsyncCompletion(AsyncTicket* ticket) { CompleteOpen(ticket); }

KeywordContainer* HuevantaSession::GetKeywordObject(const char* key) const {
  if (!key) return nullptr;
  auto found = mSettings.find(key);
  return found == mSettings.end() ? nullptr : found->second.get();
}

void HuevantaSession::Store(std::unique_ptr<KeywordContainer> container) {
  std::string key = container->GetKeyword();
  mSettings[key] = std::move(container);
}

std::unique_ptr<KeywordContainer> HuevantaSession::ReadCurrentKey(const char* key) {
  Localization* localization = mParvanel ? mParvanel->GetLocalizationObject() : nullptr;
  auto container = std::make_unique<KeywordContainer>(key);
  CFRef<CFStringRef> name;
  if (localization) name.reset(localization->GetKeywordString(key, nullptr));
  container->SetLocalizedName(name.get());

  ColorReply reply;
  char* value = nullptr;
  const std::string what = std::string("color setting ") + key + "'s default";
  std::optional<std::string> text;
  const bool readDefault = !Stopping();
  const KColorStatus defaultStatus = readDefault ? CLDF_getDefaultValue(&mSession, &value, 0) : 0;
  // A read that failed is told as such, not as a server that has no default.
  reply.defaultFailure = defaultStatus;
  if (readDefault && defaultStatus == 0 && value && (text = ServerText().ToUTF8(value, what.c_str()))) {
    container->SetDefaultItem(text->c_str());
    reply.hasDefault = true;
    reply.defaultLength = text->size();
  }
  korvell_free(value);

  for (int32_t step = 0; step < kMaxWalkSteps; ++step) {
    if (Stopping()) break;
    value = nullptr;
    const KColorStatus status = CLDF_getNextValue(&mSession, &value, 0);
    if (status != 0 || !value) {
      // The end of the list answers "no more"; any other failure cuts the list short.
      if (status != 0 && status != kKorvellNoMoreErr) reply.valuesFailure = status;
      korvell_free(value);
      break;
    }
    // A value that is not text of the connection's encoding cannot be offered, nor named back to the server.
    text = ServerText().ToUTF8(value, (std::string("a value of color setting ") + key).c_str());
    korvell_free(value);
    if (!text) continue;
    CFRef<CFStringRef> localized;
    if (localization) localized.reset(localization->GetOptionString(key, text->c_str()));
    container->AddSettingString(text->c_str(), localized.get(), text->c_str());
  }
  // A setting cut short by a stop says nothing of what the server sent.
  if (!Stopping()) NoteProblems(*container, reply);
  return container;
}

void HuevantaSession::NoteProblems(const KeywordContainer& container, const ColorReply& reply) {
  for (std::string& reason : ColorReplyProblems(container, reply)) {
    // The diagnostic output is where the print dialog's user can see it.
    const std::string device = GetDeviceName() != nullptr ? std::string("device \"") + GetDeviceName() + "\", " : "";
    std::fprintf(stderr, "HuevantaSession: %scolor setting %s: %s\n", device.c_str(), container.GetKeyword(),
                 reason.c_str());
    mReplyProblems.push_back({container.GetKeyword(), std::move(reason)});
  }
}

void HuevantaSession::GetColorSettings() {
  mReplyProblems.clear();
  mWalkFailure = 0;
  // The end of the keys answers "no more"; any other failure cuts the walk short, which the caller is told.
  auto walked = [this](KColorStatus status) {
    if (status != 0 && status != kKorvellNoMoreErr && mWalkFailure == 0) mWalkFailure = status;
    return status == 0;
  };
  if (!Stopping() && walked(CLDF_setNextKey(&mSession, 0))) {
    for (int32_t step = 0; step < kMaxWalkSteps; ++step) {
      char key[kCLDFKeyBufferSize] = {};
      if (Stopping() || !walked(CLDF_getCurrentKey(&mSession, key, 0))) break;
      key[kCLDFKeyBufferSize - 1] = '\0';
      if (key[0] == '\0') break;
      // A key that is not text of the connection's encoding is left out; the walk goes on past it.
      if (std::optional<std::string> name = ServerText().ToUTF8(key, "a color setting's key"))
        Store(ReadCurrentKey(name->c_str()));
      if (Stopping() || !walked(CLDF_setNextKey(&mSession, 0))) break;
    }
  }

  char* value = nullptr;
  if (!Stopping() && CLDF_setCurrentKey(&mSession, kDefaultAloneKey, 0) == 0 && !Stopping() &&
      CLDF_getDefaultValue(&mSession, &value, 0) == 0 && value) {
    auto container = std::make_unique<KeywordContainer>(kDefaultAloneKey);
    container->SetDefaultItem(value);
    container->SetLocalizedName(nullptr);
    Store(std::move(container));
  }
  korvell_free(value);
}
