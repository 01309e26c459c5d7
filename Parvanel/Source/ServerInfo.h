// ServerInfo: the server's devices and their display names.
#pragma once

#include "SessionBasedClass.h"

#include <memory>
#include <vector>

class JobManagement;
class ServerDevice;

class ServerInfo : public SessionBasedClass {
 public:
  // Open at once; reads the device count.
  explicit ServerInfo(Parvanel* parvanel);
  ~ServerInfo() override;

  // Marks the session open: 0.
  int16_t OpenSession() override;
  // A ticket without a server call.
  AsyncTicket* OpenSessionAsync() override;
  // 0.
  int16_t CloseSession() override;
  // Marks the session open at the end of a requested open.
  void AsyncCompletion(AsyncTicket* ticket) override;

  // The device count (read once; -1 when it could not be read).
  int32_t GetNumberOfDevices();
  // The status of the device count's read: 0 once read.
  int16_t DeviceCountStatus() const { return mDeviceCountStatus; }
  // Starts fetching the display names (forgetting the earlier ones); the ticket (the caller
  // deletes it). The names count once the ticket is done.
  AsyncTicket* GetPrettyNamesAsync();
  // Fetches the display names and waits; true when they came. A failed fetch's status becomes the last
  // transaction error.
  bool GetPrettyNames();
  // The number of display names, -1 before a successful fetch.
  int32_t CountPrettyNames() const { return mNameCount; }
  // Display name i, or null outside 0 to count - 1.
  const char* GetPrettyNameIndex(int32_t i) const;
  // Device i with its data loaded, or null.
  ServerDevice* FetchDeviceInfo(int32_t i);
  // The server's job count through the job session (made on first use).
  int32_t GetNumberOfJobs();
  // Loads device 0's data into a temporary device.
  void CheckDeviceScopes();

  // More devices than this are not believed.
  static constexpr int32_t kMaxDevices = 64;

 private:
  int32_t mDeviceCount = -1;
  int16_t mDeviceCountStatus = 0;
  std::vector<std::unique_ptr<ServerDevice>> mDevices;
  const char** mNames = nullptr;
  int32_t mNameCount = -1;
  std::unique_ptr<JobManagement> mJobs;
};
