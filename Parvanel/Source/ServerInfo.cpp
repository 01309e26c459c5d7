// ServerInfo: the server's devices and their display names.
#include "ServerInfo.h"

#include "AsyncTicket.h"
#include "JobManagement.h"
#include "Parvanel.h"
#include "ServerDevice.h"

// Marked open without OpenSession, so display names can be requested at once. Reading the count
// also creates the devices, each of which opens its attribute session.
ServerInfo::ServerInfo(Parvanel* parvanel) : SessionBasedClass(parvanel) {
  mOpen = true;
  GetNumberOfDevices();
}

ServerInfo::~ServerInfo() {
  mDevices.clear();
  mJobs.reset();
}

int16_t ServerInfo::OpenSession() {
  mOpen = true;
  return 0;
}

AsyncTicket* ServerInfo::OpenSessionAsync() { return new AsyncTicket(this); }

int16_t ServerInfo::CloseSession() { return 0; }

void ServerInfo::AsyncCompletion(AsyncTicket* ticket) { CompleteOpen(ticket); }

// A stop or failed call leaves -1, so the next call asks again. Once read, the count is fixed and
// the devices are not created twice.
int32_t ServerInfo::GetNumberOfDevices() {
  if (mDeviceCount != -1) return mDeviceCount;
  int32_t count = 0;
  if (Stopping()) return mDeviceCount;
  mDeviceCountStatus = DEV_getNumDevices(ServerHandle(), &count, 0);
  if (mDeviceCountStatus != 0) return mDeviceCount;
  // The count is clamped to 0 through kMaxDevices before devices are made: -2 becomes 0 and 100
  // becomes 64.
  if (count < 0) count = 0;
  if (count > kMaxDevices) count = kMaxDevices;
  mDeviceCount = count;
  for (int32_t i = 0; i < count; ++i) mDevices.push_back(std::make_unique<ServerDevice>(mParvanel, i));
  return mDeviceCount;
}

// The server call gets the addresses of mNames and mNameCount, so this object has to outlive a
// pending fetch.
AsyncTicket* ServerInfo::GetPrettyNamesAsync() {
  auto* ticket = new AsyncTicket(this);
  // A failed fetch leaves no names behind, not even those of an earlier fetch.
  mNames = nullptr;
  mNameCount = -1;
  if (Stopping())
    mLastTransactionError = kKorvellCancelledErr;
  else if (mOpen)
    mLastTransactionError = DEV_getPrettyDeviceNameList(ServerHandle(), &mNames, &mNameCount, ticket->GetTicket());
  return ticket;
}

bool ServerInfo::GetPrettyNames() {
  AsyncTicket* ticket = GetPrettyNamesAsync();
  ticket->BlockUntilDone();
  // The fetch can fail when it is started or when it completes, so both statuses must be 0. The
  // ticket's result is read before the ticket is deleted.
  bool fetched = mLastTransactionError == 0 && ticket->GetLastResult() == 0;
  // The caller tells why the names are missing by the status the server gave.
  if (mLastTransactionError == 0) mLastTransactionError = ticket->GetLastResult();
  delete ticket;
  if (!fetched || !mNames || mNameCount < 0) {
    mNames = nullptr;
    mNameCount = -1;
    return false;
  }
  return true;
}

const char* ServerInfo::GetPrettyNameIndex(int32_t i) const {
  if (mNameCount < 1 || !mNames || i < 0 || i >= mNameCount) return nullptr;
  return mNames[i];
}

// Finds only devices GetNumberOfDevices has created; the returned one stays owned by this object.
ServerDevice* ServerInfo::FetchDeviceInfo(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= mDevices.size()) return nullptr;
  ServerDevice* device = mDevices[static_cast<size_t>(i)].get();
  if (!device->IsLoaded())
    device->GetAllDeviceInfo();
  else
    device->UpdateDeviceInfo();
  return device;
}

// The job session is kept and reused for later counts.
int32_t ServerInfo::GetNumberOfJobs() {
  if (!mJobs) {
    mJobs = std::make_unique<JobManagement>(mParvanel);
    mJobs->OpenSession();
  }
  return mJobs->GetJobCount();
}

// The temporary device has its own attribute session, closed on return; mDevices is not touched.
void ServerInfo::CheckDeviceScopes() {
  ServerDevice device(mParvanel, 0);
  device.GetAllDeviceInfo();
}
