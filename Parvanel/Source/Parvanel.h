// Parvanel: the connection to one print server and the owner of its sessions.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <k10/k10.h>

#include "ServerTextEncoding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ColrSession;
class HuevantaSession;
class Localization;
class ServerFeatures;
class ServerInfo;
class StopSignal;

class Parvanel {
 public:
  // An unconnected object for host with a per-call timeout in seconds (0: none).
  Parvanel(const char* host, int timeout);
  // An unconnected object without host and with timeout 0.
  Parvanel();
  ~Parvanel();
  Parvanel(const Parvanel&) = delete;
  Parvanel& operator=(const Parvanel&) = delete;

  // Replaces the host; neither disconnects nor reconnects.
  void SetTargetServer(const char* host);
  // Connects (async: starts connecting); the connected flag, or true for a started async connect.
  bool ConnectToServer(bool async, bool unused);
  // True when no asynchronous connect is pending any more.
  bool IsDone(float* percent);
  // Stores the timeout and applies it when connected; the framework's status.
  int16_t SetServerTimeout(int seconds);
  // The server handle (null before a connect).
  KorvellServerHandle GetServerHandle() const { return mServerHandle; }
  // True once a connect succeeded.
  bool IsConnected() const { return mConnected; }
  // The host, or null.
  const char* GetTargetServer() const { return mHost ? mHost->c_str() : nullptr; }
  // Once the signal is raised, every later call to the server by this object and its sessions fails at
  // once (kKorvellCancelledErr) instead of waiting for the server; closing sessions and disconnecting still
  // go through. The signal is not owned: it stays alive while set (null: never stops).
  void SetStopSignal(const StopSignal* signal) { mStop = signal; }
  // True once the stop signal is raised.
  bool Stopping() const;

  // The sessions, made on first request while connected; null when none was ever made.
  ServerFeatures* GetFeaturesObject();
  ServerInfo* GetServerInfoObject();
  Localization* GetLocalizationObject();
  HuevantaSession* GetHuevantaObject(const char* device);
  ColrSession* GetColrObject(const char* device);

  // The server's locales (encodings), fetched anew; owned by the localization session, or null.
  CFArrayRef GetLanguages();
  CFArrayRef GetEncodings();
  // Switches the localization session's locale (encoding); true when it reopened.
  bool SetLanguage(const char* locale);
  bool SetEncoding(const char* encoding);
  // The encoding the server's text comes in now and the client's text is read in: the one the last
  // localization session opened in, before that the server's default (UTF-8 when it names none).
  const ServerTextEncoding& TextEncoding() const { return mTextEncoding; }
  // The localization session tells what the connection speaks from now on.
  void SetTextEncoding(const ServerTextEncoding& encoding) { mTextEncoding = encoding; }

 private:
  // Cancels an asynchronous connect still pending; a handle it already made is kept to disconnect.
  void CancelPendingConnect();
  void ConnectToServerCompletion(int16_t result);
  void DisconnectHandle(KorvellServerHandle handle);

  std::optional<std::string> mHost;
  KorvellServerHandle mServerHandle = nullptr;
  std::vector<KorvellServerHandle> mEarlierHandles;  // replaced by a repeated connect
  bool mConnected = false;
  int32_t mTimeout = 0;
  std::unique_ptr<ServerFeatures> mFeatures;
  std::unique_ptr<ServerInfo> mServerInfo;
  std::unique_ptr<HuevantaSession> mHuevanta;
  std::unique_ptr<ColrSession> mColr;
  std::unique_ptr<Localization> mLocalization;
  uint64_t mConnectTicket = 0;
  int32_t mConnectState = -1;
  const StopSignal* mStop = nullptr;
  ServerTextEncoding mTextEncoding;

  static constexpr int32_t kConnectIdle = -1;
  static constexpr int32_t kConnectPending = 1;
};
