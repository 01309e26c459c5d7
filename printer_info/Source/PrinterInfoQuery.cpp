// The printer info pane's server query: one connection, read into a status of its own.
#include "PrinterInfoQuery.h"

#include <memory>

#include "DeviceColorInfo.h"
#include "Localization.h"
#include "Parvanel.h"
#include "ProgressHandler.h"
#include "ServerDevice.h"
#include "ServerInfo.h"
#include "StatusRules.h"
#include "UTF8Text.h"
#include "TrayInfo.h"

namespace {

// The UTF-8 form of a status message the server gave in the connection's encoding.
std::string MessageText(char const* message, ServerTextEncoding const& encoding) {
  return encoding.ToUTF8(message, "a status message").value_or("");
}

void ReadDevice(ServerDevice& device, ServerTextEncoding const& encoding, PrinterStatus& status) {
  char first[ServerDevice::kMessageBufferSize] = {};
  char second[ServerDevice::kMessageBufferSize] = {};
  if (device.GetMessages(first, second) == 0) {
    status.firstMessage = MessageText(first, encoding);
    status.secondMessage = MessageText(second, encoding);
  }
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
}

}  // namespace

PrinterStatus QueryParvanel(std::string const& address, ProgressHandler* progress, StopSignal const* stop) {
  PrinterStatus status;
  auto server = std::make_unique<Parvanel>(address.c_str(), 0);
  server->SetStopSignal(stop);
  if (!server->ConnectToServer(false, false)) return status;
  status.online = true;
  if (progress != nullptr) progress->updateProgress(kProgressProcessingStatus, nullptr, 0);

  server->GetLanguages();
  server->GetEncodings();
  ServerInfo* info = server->GetServerInfoObject();
  if (info == nullptr || !info->GetPrettyNames() || info->CountPrettyNames() <= 0) return status;
  if (Localization* localization = server->GetLocalizationObject()) {
    localization->OpenSession(0);
    localization->CacheStrings();
  }
  ServerDevice* device = info->FetchDeviceInfo(0);
  if (device != nullptr) ReadDevice(*device, server->TextEncoding(), status);
  return status;
}
