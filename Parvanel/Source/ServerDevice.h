// ServerDevice: one device of the print server with its trays, colorants and messages.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <k10/k10.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ServerReadFailure.h"

class Attributes;
class DeviceColorInfo;
class Parvanel;
class TrayInfo;

class ServerDevice {
 public:
  using TrayList = std::vector<std::unique_ptr<TrayInfo>>;
  using ColorList = std::vector<std::unique_ptr<DeviceColorInfo>>;

  // Device index (from 0) of the connection; opens its attribute session at once.
  ServerDevice(Parvanel* parvanel, int32_t index);
  virtual ~ServerDevice();
  ServerDevice(const ServerDevice&) = delete;
  ServerDevice& operator=(const ServerDevice&) = delete;

  // The loaded flag (no operation sets it).
  bool IsLoaded() const { return mLoaded; }
  // Copies the two status messages, in the connection's encoding and cut between characters, into 256-byte
  // buffers; the framework's status.
  int16_t GetMessages(char* message1, char* message2);

  // Iteration over the trays and colorants, and their numbers.
  TrayList::const_iterator TrayInfoBegin() const { return mTrays.begin(); }
  TrayList::const_iterator TrayInfoEnd() const { return mTrays.end(); }
  ColorList::const_iterator ColorInfoBegin() const { return mColors.begin(); }
  ColorList::const_iterator ColorInfoEnd() const { return mColors.end(); }
  int32_t GetTrayCount() const { return static_cast<int32_t>(mTrays.size()); }
  int32_t GetColorCount() const { return static_cast<int32_t>(mColors.size()); }
  // Record i, or null outside 0 to count - 1.
  TrayInfo* GetTrayInfo(int32_t i) const;
  DeviceColorInfo* GetColorInfo(int32_t i) const;

  // Reads the trays once (at most kMaxTrays).
  void FetchTrayInfo();
  // Reads the colorants once (at most kMaxColorants).
  void FetchColorInfo();
  // Reads trays and colorants when not yet read, then every level anew.
  void UpdateDeviceInfo();
  // FetchColorInfo, then UpdateDeviceInfo.
  void GetAllDeviceInfo();
  // Dumps device 0's attributes to the diagnostic output.
  void CheckAllScopes();
  // The first of the device's reads that got no answer: the opening of its attribute session, or a value.
  ServerReadFailure ReadFailure() const;

  static constexpr int32_t kMaxTrays = 10;
  static constexpr int32_t kMaxColorants = 64;
  static constexpr size_t kMessageBufferSize = 256;

 private:
  // The media name of tray record i, or null.
  CFStringRef CreateRecordMediaName(KorvellTrayRecord** records, int32_t count, int32_t i) const;

  int32_t mIndex;
  TrayList mTrays;
  ColorList mColors;
  std::unique_ptr<Attributes> mAttributes;
  Parvanel* mParvanel;
  int16_t mOpenStatus = 0;
  bool mLoaded = false;
  bool mTraysFetched = false;
  bool mColorsFetched = false;
};
