// PrinterStatus: what one query learned of the print server, as plain values the worker fills and hands over.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One input tray as the pane shows it.
class PDE_TrayInfo {
 public:
  PDE_TrayInfo() = default;
  PDE_TrayInfo(int32_t percentage, int32_t number, std::string trayName, std::string mediaName)
      : mLevel(percentage), mNumber(number), mTrayName(std::move(trayName)), mMediaName(std::move(mediaName)) {}

  // The fill percentage, 0 to 100.
  int32_t GetLevel() const { return mLevel; }
  // The tray's number, from 1.
  int32_t GetNumber() const { return mNumber; }
  // The tray's and its media's names (UTF-8).
  std::string const& GetTrayName() const { return mTrayName; }
  std::string const& GetMediaName() const { return mMediaName; }

 private:
  int32_t mLevel = 0;
  int32_t mNumber = 0;
  std::string mTrayName;
  std::string mMediaName;
};

// One colorant as the pane shows it.
class PDE_TonerInfo {
 public:
  PDE_TonerInfo() = default;
  PDE_TonerInfo(int32_t level, int32_t color, std::string name)
      : mLevel(level), mColor(color), mName(std::move(name)) {}

  // The level in percent, or -2 when the server cannot tell.
  int32_t GetLevel() const { return mLevel; }
  // The QuickDraw color code of the bar, -1 for an unknown colorant.
  int32_t GetColorIntensity() const { return mColor; }
  // The short, localized name (UTF-8).
  std::string const& GetTonerName() const { return mName; }

 private:
  int32_t mLevel = 0;
  int32_t mColor = -1;
  std::string mName;
};

// Why a query ends offline: the server did not answer at its address, or it answered and then left a read of
// the status unanswered. Carried as the error of the refresh's failure report.
enum class QueryFailure : int32_t { kNone = 0, kNotReached = 1, kReadFailed = 2 };

// The outcome of one status query.
struct PrinterStatus {
  static constexpr int32_t kMaxTrays = 10;
  static constexpr int32_t kMaxToners = 7;
  // Status messages are kept to what the server's 256-byte buffers hold.
  static constexpr std::size_t kMessageCapacity = 255;

  bool online = false;
  QueryFailure failure = QueryFailure::kNone;
  std::string firstMessage;
  std::string secondMessage;
  std::array<PDE_TrayInfo, kMaxTrays> trays;
  std::array<PDE_TonerInfo, kMaxToners> toners;
  int32_t trayCount = 0;
  int32_t tonerCount = 0;

  // Appends a tray; false (and nothing kept) once ten are held.
  bool AddTray(PDE_TrayInfo tray);
  // Appends a colorant; false (and nothing kept) once seven are held.
  bool AddToner(PDE_TonerInfo toner);
};
