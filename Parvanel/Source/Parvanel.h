// Parvanel: the connection to one print server and the owner of its sessions.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <k10/k10.h>

#include "ServerTextEncoding.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "StopSignal.h"

class ColrSession;
class HuevantaSession;
class Localization;
class ServerFeatures;
class ServerInfo;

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
  // go through. The raise also ends the call under way: it abandons a pending connect and closes every
  // connection, so the waiting call fails with kKorvellCancelledErr and the sessions on it are gone. The
  // signal is not owned: it stays alive while set (null: never stops). Set by the thread that uses the
  // object, which a synchronous connect then makes through the connect ticket.
  void SetStopSignal(const StopSignal* signal);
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
  // A synchronous connect that a stop can abandon; the connect's status.
  int16_t ConnectThroughTicket(const char* host);
  // On the raising thread: ends the connect or call under way.
  void StopRaised();
  // The connect state, as the stopping thread sees it; a pending connect stopped meanwhile is cancelled.
  void SetConnectState(int32_t state);
  // A connection made, for the stop to close, or the destructor to disconnect.
  void AddOpenHandle(KorvellServerHandle handle);

  std::optional<std::string> mHost;
  KorvellServerHandle mServerHandle = nullptr;
  bool mConnected = false;
  int32_t mTimeout = 0;
  std::unique_ptr<ServerFeatures> mFeatures;
  std::unique_ptr<ServerInfo> mServerInfo;
  std::unique_ptr<HuevantaSession> mHuevanta;
  std::unique_ptr<ColrSession> mColr;
  std::unique_ptr<Localization> mLocalization;
  uint64_t mConnectTicket = 0;
  const StopSignal* mStop = nullptr;
  ServerTextEncoding mTextEncoding;
  // What the stop signal tells.
  class StopListener final : public StopSignal::Listener {
   public:
    explicit StopListener(Parvanel& parvanel) : mParvanel(parvanel) {}
    void StopRaised() override { mParvanel.StopRaised(); }

   private:
    Parvanel& mParvanel;
  } mStopListener{*this};
  // What a stop on another thread acts on; the object's own thread writes them under the lock.
  std::mutex mStopLock;
  int32_t mConnectState = -1;
  // Every connection made (a repeated connect keeps the earlier one) and not yet disconnected.
  std::vector<KorvellServerHandle> mOpenHandles;

  static constexpr int32_t kConnectIdle = -1;
  static constexpr int32_t kConnectPending = 1;
};
