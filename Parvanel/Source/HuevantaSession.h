// HuevantaSession: a device's color-defaults session and the color settings read through it.
#pragma once

#include "ColorReplyCheck.h"
#include "ServerTextEncoding.h"
#include "SessionBasedClass.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KeywordContainer;

class HuevantaSession : public SessionBasedClass {
 public:
  // Settings by key name, in byte order of the names.
  using KeywordMap = std::map<std::string, std::unique_ptr<KeywordContainer>>;

  // A closed session for device (null: none yet).
  HuevantaSession(Parvanel* parvanel, const char* device);
  // Closes an open session and deletes every setting.
  ~HuevantaSession() override;

  // The opens for the stored device name.
  int16_t OpenSession() override { return OpenSession(nullptr); }
  AsyncTicket* OpenSessionAsync() override { return OpenSessionAsync(nullptr); }
  // Opens for device (null: the stored name) and waits; the status.
  virtual int16_t OpenSession(const char* device);
  // Starts opening through the session ticket; a ticket the caller deletes.
  virtual AsyncTicket* OpenSessionAsync(const char* device);
  // Closes an open session; its status, else 0.
  int16_t CloseSession() override;
  // Marks the session open at the end of a requested open.
  void AsyncCompletion(AsyncTicket* ticket) override;

  // Reads every color setting of the open session (and "USEMIXEDMEDIA").
  void GetColorSettings();
  // Iteration over the settings in key order.
  KeywordMap::const_iterator KeywordObjectBegin() const { return mSettings.begin(); }
  KeywordMap::const_iterator KeywordObjectEnd() const { return mSettings.end(); }
  // The setting of key, or null.
  KeywordContainer* GetKeywordObject(const char* key) const;
  // The settings of the last fetch that came back unusable as sent, in the order read; each was also
  // written to the diagnostic output.
  const std::vector<ColorReplyProblem>& ReplyProblems() const { return mReplyProblems; }

  // The device name, or null.
  const char* GetDeviceName() const { return mDevice ? mDevice->c_str() : nullptr; }
  // The status that cut the last fetch's walk over the keys short; 0 when it ran to its end.
  int GetWalkFailure() const { return mWalkFailure; }

  // A walk stops after this many keys or values, whatever the server says.
  static constexpr int32_t kMaxWalkSteps = 1024;

 protected:
  // The framework's open of this kind of session for its device, through ticket when given.
  virtual int8_t OpenOnServer(KorvellTicket ticket);
  // Opens now (a pending open is cancelled first, and a session open already is closed); marks the session
  // open on success; the status.
  int16_t OpenNow();
  // Cancels a pending open; a framework session it already made counts as open, for the next close to end.
  void TakeOverPendingOpen();
  // Starts opening through the session ticket; a ticket the caller deletes.
  AsyncTicket* OpenLater();
  // Stores container under its key, replacing and deleting an earlier one.
  void Store(std::unique_ptr<KeywordContainer> container);
  // Reads the current key's default and values into a new container.
  std::unique_ptr<KeywordContainer> ReadCurrentKey(const char* key);
  // Records and writes out why a setting read as `reply` cannot be used as sent.
  void NoteProblems(const KeywordContainer& container, const ColorReply& reply);
  // The encoding the connection speaks now, and the server's form of the client's UTF-8 text in it (none when
  // it cannot hold the text).
  const ServerTextEncoding& ServerText() const;
  std::optional<std::string> ServerForm(const char* text) const;

  std::optional<std::string> mDevice;

 private:
  KeywordMap mSettings;
  std::vector<ColorReplyProblem> mReplyProblems;
  int mWalkFailure = 0;
};
