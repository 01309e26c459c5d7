// Parvanel: the connection to one print server and the owner of its sessions.
#include "Parvanel.h"

#include "AsyncTicket.h"
#include "ColrSession.h"
#include "HuevantaSession.h"
#include "Localization.h"
#include "ServerFeatures.h"
#include "ServerInfo.h"

Parvanel::Parvanel(const char* host, int timeout) : mTimeout(timeout) {
  if (host) mHost = host;
}

Parvanel::Parvanel() = default;

Parvanel::~Parvanel() {
  // No stop acts on the object from here on.
  SetStopSignal(nullptr);
  CancelPendingConnect();
  mHuevanta.reset();
  mColr.reset();
  mLocalization.reset();
  mServerInfo.reset();
  mFeatures.reset();
  for (KorvellServerHandle handle : mOpenHandles)
    if (handle->connectionID != 0) INIT_disconnectFromServer(handle, 0);
  mOpenHandles.clear();
  mServerHandle = nullptr;
  mHost.reset();
  // Only releases shared framework state when no other connection lives.
  korvell_unload();
}

void Parvanel::CancelPendingConnect() {
  if (mConnectState == kConnectIdle) return;
  // After the cancel nothing writes the handle any more; one the connect made before it is kept to disconnect.
  NB_cancel(&mConnectTicket);
  SetConnectState(kConnectIdle);
  if (mServerHandle) AddOpenHandle(mServerHandle);
}

bool Parvanel::Stopping() const { return mStop != nullptr && mStop->Raised(); }

void Parvanel::SetStopSignal(const StopSignal* signal) {
  if (mStop) mStop->StopListening(&mStopListener);
  mStop = signal;
  if (mStop) mStop->Listen(&mStopListener);
}

void Parvanel::StopRaised() {
  std::lock_guard<std::mutex> lock(mStopLock);
  // As a client closes its sockets from another thread: the call waiting on one ends, answered by nothing.
  if (mConnectState == kConnectPending) NB_cancel(&mConnectTicket);
  for (KorvellServerHandle handle : mOpenHandles) INIT_disconnectFromServer(handle, 0);
  mOpenHandles.clear();
}

void Parvanel::SetConnectState(int32_t state) {
  std::lock_guard<std::mutex> lock(mStopLock);
  mConnectState = state;
  // A stop that came before the connect was noted as pending cancels it here.
  if (state == kConnectPending && Stopping()) NB_cancel(&mConnectTicket);
}

void Parvanel::AddOpenHandle(KorvellServerHandle handle) {
  std::lock_guard<std::mutex> lock(mStopLock);
  mOpenHandles.push_back(handle);
}

void Parvanel::SetTargetServer(const char* host) {
  if (host)
    mHost = host;
  else
    mHost.reset();
}

bool Parvanel::ConnectToServer(bool async, bool) {
  if (Stopping()) return mConnected;
  // A connect still running would write the handle behind this one's back.
  CancelPendingConnect();
  // A repeated connect keeps the earlier connection (in the open handles), which the sessions made before may use.
  mServerHandle = nullptr;
  const char* host = GetTargetServer();
  if (async) {
    int16_t status = INIT_connect(host, 0, 0, 0, 0, "trpc", -1, -1, 10, 1, 1, &mServerHandle, &mConnectTicket);
    if (status != 0) return mConnected;
    SetConnectState(kConnectPending);
    return true;
  }
  int16_t status = mStop ? ConnectThroughTicket(host)
                         : INIT_connect(host, 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &mServerHandle, nullptr);
  if (status == 0 && mServerHandle) {
    AddOpenHandle(mServerHandle);
    mConnected = true;
    if (mTimeout > 0) SetServerTimeout(mTimeout);
    INIT_handleIsValid(mServerHandle, 0);
  } else {
    mServerHandle = nullptr;
  }
  return mConnected;
}

int16_t Parvanel::ConnectThroughTicket(const char* host) {
  int16_t status = INIT_connect(host, 0, 0, 0, 0, nullptr, -1, -1, 5, 1, 0, &mServerHandle, &mConnectTicket);
  if (status != 0) return status;
  SetConnectState(kConnectPending);
  NB_block(&mConnectTicket);
  TicketProgress progress = CheckTicketProgress(&mConnectTicket);
  SetConnectState(kConnectIdle);
  if (progress.status != 0) return progress.status;
  return progress.percent >= 100.0f ? progress.result : static_cast<int16_t>(kKorvellCancelledErr);
}

bool Parvanel::IsDone(float* percent) {
  if (mConnectState == kConnectIdle) return true;
  if (mConnectState != kConnectPending) return false;
  TicketProgress progress = CheckTicketProgress(&mConnectTicket);
  // A ticket the framework no longer knows ends the connect instead of pending for ever.
  if (progress.status != 0) {
    progress.percent = 100.0f;
    progress.result = progress.status;
  }
  if (percent) *percent = progress.percent;
  if (progress.percent < 100.0f) return false;
  SetConnectState(kConnectIdle);
  ConnectToServerCompletion(progress.result);
  return true;
}

void Parvanel::ConnectToServerCompletion(int16_t result) {
  // A connect that ended in failure leaves the object unconnected.
  if (result != 0 || !mServerHandle) {
    mServerHandle = nullptr;
    return;
  }
  AddOpenHandle(mServerHandle);
  mConnected = true;
  if (mTimeout > 0) SetServerTimeout(mTimeout);
}

int16_t Parvanel::SetServerTimeout(int seconds) {
  mTimeout = seconds;
  if (!mConnected) return 0;
  return INIT_setTimeout(mServerHandle, seconds, 0);
}

ServerFeatures* Parvanel::GetFeaturesObject() {
  if (mConnected && !mFeatures) mFeatures = std::make_unique<ServerFeatures>(this);
  return mFeatures.get();
}

ServerInfo* Parvanel::GetServerInfoObject() {
  if (mConnected && !mServerInfo) mServerInfo = std::make_unique<ServerInfo>(this);
  return mServerInfo.get();
}

Localization* Parvanel::GetLocalizationObject() {
  if (mConnected && !mLocalization) mLocalization = std::make_unique<Localization>(this);
  return mLocalization.get();
}

HuevantaSession* Parvanel::GetHuevantaObject(const char* device) {
  if (mConnected && !mHuevanta) mHuevanta = std::make_unique<HuevantaSession>(this, device);
  return mHuevanta.get();
}

ColrSession* Parvanel::GetColrObject(const char* device) {
  if (mConnected && !mColr) mColr = std::make_unique<ColrSession>(this, device);
  return mColr.get();
}

CFArrayRef Parvanel::GetLanguages() {
  Localization* localization = GetLocalizationObject();
  if (!localization) return nullptr;
  localization->FetchValidLocaleList();
  return localization->GetLocaleList();
}

CFArrayRef Parvanel::GetEncodings() {
  Localization* localization = GetLocalizationObject();
  if (!localization) return nullptr;
  localization->FetchEncodingList();
  return localization->GetEncodingList();
}

bool Parvanel::SetLanguage(const char* locale) {
  Localization* localization = GetLocalizationObject();
  return localization && localization->SetLocaleAndEncoding(locale, nullptr) == 0;
}

bool Parvanel::SetEncoding(const char* encoding) {
  Localization* localization = GetLocalizationObject();
  return localization && localization->SetLocaleAndEncoding(nullptr, encoding) == 0;
}
