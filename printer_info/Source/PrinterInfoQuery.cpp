// The printer info pane's server query: one connection, read into a status of its own.
#include "PrinterInfoQuery.h"

#include <cstdio>
#include <memory>

#include "DeviceColorInfo.h"
#include "Localization.h"
#include "Parvanel.h"
#include "ProgressHandler.h"
#include "ServerDevice.h"
#include "ServerInfo.h"
#include "ServerReadFailure.h"
#include "StatusRules.h"
#include "UTF8Text.h"
#include "TrayInfo.h"

namespace {

// The UTF-8 form of a status message the server gave in the connection's encoding.
std::string MessageText(char const* message, ServerTextEncoding const& encoding) {
  return encoding.ToUTF8(message, "a status message").value_or("");
}

// What a query shows when the server did not answer a read: nothing of it, as for a server not reached, so that
// no one takes a part for the whole. Said on standard error, unless the query was stopped (and is dropped).
PrinterStatus Unanswered(std::string const& address, ServerReadFailure const& failure, Parvanel const& server) {
  if (!server.Stopping()) {
    std::string const key = failure.key.empty() ? "" : " of \"" + failure.key + "\"";
    std::fprintf(stderr, "PrinterInfo: print server %s: %s%s failed (%d), so its status is shown as not reached\n",
                 address.c_str(), failure.operation.c_str(), key.c_str(), failure.status);
  }
  PrinterStatus status;
  status.failure = QueryFailure::kReadFailed;
  return status;
}

// Reads the device's messages, trays and colorants into status; the first read that got no answer, if any.
ServerReadFailure ReadDevice(ServerDevice& device, ServerTextEncoding const& encoding, PrinterStatus& status) {
  char first[ServerDevice::kMessageBufferSize] = {};
  char second[ServerDevice::kMessageBufferSize] = {};
  int16_t const messages = device.GetMessages(first, second);
  if (messages != 0) return ServerReadFailure{"DEV_getMessages", "", messages};
  status.firstMessage = MessageText(first, encoding);
  status.secondMessage = MessageText(second, encoding);
  if (ServerReadFailure failure = device.ReadFailure()) return failure;
  int32_t number = 0;
  for (auto tray = device.TrayInfoBegin(); tray != device.TrayInfoEnd(); ++tray) {
    TrayInfo const& info = **tray;
    ++number;
    if (!status.AddTray(PDE_TrayInfo(GetTrayPercentage(info.GetCurrentLevel(), info.GetMaxLevel()), number,
                                     UTF8Of(info.GetTrayName()), UTF8Of(info.GetMediaName())))) {
      break;
    }
  }
  // Colorants beyond the seventh have no bar.
  for (auto color = device.ColorInfoBegin(); color != device.ColorInfoEnd(); ++color) {
    DeviceColorInfo const& info = **color;
    std::string const key = UTF8Of(info.GetColorName());
    char const* keyText = info.GetColorName() != nullptr ? key.c_str() : nullptr;
    if (!status.AddToner(PDE_TonerInfo(GetTonerLevel(info.GetCurrentLevel(), info.GetMaxCapacity()),
                                       GetColorIntensity(keyText), GetLocalizedColorName(keyText)))) {
      break;
    }
  }
  return ServerReadFailure();
}

}  // namespace

PrinterStatus QueryParvanel(std::string const& address, ProgressHandler* progress, StopSignal const* stop) {
  PrinterStatus status;
  auto server = std::make_unique<Parvanel>(address.c_str(), 0);
  server->SetStopSignal(stop);
  if (!server->ConnectToServer(false, false)) {
    status.failure = QueryFailure::kNotReached;
    return status;
  }
  status.online = true;
  if (progress != nullptr) progress->updateProgress(kProgressProcessingStatus, nullptr, 0);

  server->GetLanguages();
  server->GetEncodings();
  ServerInfo* info = server->GetServerInfoObject();
  if (info == nullptr) return status;
  if (!info->GetPrettyNames())
    return Unanswered(address, ServerReadFailure{"DEV_getPrettyDeviceNameList", "", info->GetLastError()}, *server);
  if (info->CountPrettyNames() <= 0) return status;
  if (Localization* localization = server->GetLocalizationObject()) {
    localization->OpenSession(0);
    localization->CacheStrings();
  }
  ServerDevice* device = info->FetchDeviceInfo(0);
  if (device == nullptr && info->DeviceCountStatus() != 0)
    return Unanswered(address, ServerReadFailure{"DEV_getNumDevices", "", info->DeviceCountStatus()}, *server);
  if (device != nullptr) {
    if (ServerReadFailure const failure = ReadDevice(*device, server->TextEncoding(), status))
      return Unanswered(address, failure, *server);
  }
  return status;
}
