// HuevantaBIDIItemList: the two-way expert list, built from the print server's color settings through the PPD.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "DeviceLinkList.h"
#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"

class ColrSession;
class Parvanel;
class PPDXPopupControl;
class StopSignal;

// The list is made in two steps: read() asks the print server and touches no document, so the fetch
// worker can do it while the main thread goes on with the document; build() then brings the document's
// "Bidi" popups up to date and makes the items over them, on the thread that owns the document.
class HuevantaBIDIItemList : public HuevantaPPDItemList {
 public:
  // Reads the server and builds the list over the document, both on the calling thread; device links
  // when asked. Without a document or a server name the list stays empty and not valid.
  HuevantaBIDIItemList(NUVPPD* document, char const* serverName, ProgressHandler* handler, bool deviceLinks);
  // No server: stays empty and not valid.
  explicit HuevantaBIDIItemList(NUVPPD* document);
  ~HuevantaBIDIItemList() override;

  // A list that has read the server (or failed to, with its error set) and has no document yet: the
  // fetch worker's part. Once `stop` is raised no further server call of the read is made and it fails as
  // cancelled (1001); the list's later reads do not look at it. Null when it cannot be made.
  static std::unique_ptr<HuevantaBIDIItemList> Fetch(char const* serverName, ProgressHandler* handler, bool deviceLinks,
                                                     StopSignal const* stop = nullptr);
  // Takes the document and builds the list from what was read; the valid flag (false when the read
  // failed). The progress handler is let go afterwards: it serves one fetch.
  bool build(NUVPPD* document);

  // The base class's search on base keywords (a "Bidi" keyword is mapped first).
  HuevantaItem* findByKeyword(char const* keyword) override;
  // The keyword without a trailing "Bidi"; "" for fewer than 5 characters.
  std::string Keyword(char const* keyword) override;
  // Reconciles the document's "Bidi" popups with what was read and builds the items and the device-link
  // list; the has-features flag.
  bool initialize() override;
  // Stores a non-zero code and reports it to the progress handler as its error.
  void setHuevantaErr(uint32_t code) override;

  // Each returns a color error code, 0 on success.
  uint32_t setServerName(char const* name);
  uint32_t setParvanelServerName();
  uint32_t initHuevantaFeatures();
  uint32_t setDeviceName();
  uint32_t setHuevantaEncoding();
  uint32_t setHuevantaLang();
  uint32_t getHuevantaData();
  // Connects and reads the device and its color settings (no document is touched).
  uint32_t getParvanelData();
  // Takes what a later read of the server found (`read`, from Fetch, on the fetch worker) and reconciles the
  // document's "Bidi" popups with it; the items stay and their device links are made afresh. The read's error
  // when it failed, the list then left as it was; 0 on success. Never asks the server itself.
  uint32_t refreshParvanelData(HuevantaBIDIItemList& read);
  uint32_t compareBidiWithPPD();
  // Over the list's color group: whether it has expert or "Bidi" popups, and "Bidi" popups.
  void verifyHuevantaKeywords(NUVPPD* document, bool& hasExpert, bool& hasBidi);

  // The server's first device display name ("" before it is read).
  char const* GetDeviceName() const { return mDeviceName.c_str(); }
  // The PPD's own popup for expert index 0 to 18, or null.
  PPDXPopupControl* getIndexPPDControl(int index) const;
  bool isDeviceLinkEnabled() const { return mDeviceLinks; }
  // True when findByKeyword(Keyword(keyword)) finds an item.
  bool itemIsAvailable(char const* keyword);
  // The server name, or null.
  char const* getServerName() const { return mServerName ? mServerName->c_str() : nullptr; }
  // The connection, or null.
  Parvanel* getParvanel() const { return mParvanel.get(); }

  // The device-link list of the RGB-override and simulation items towards the output profile, from the
  // links read; none without a profile session or without the RGB-override or output-profile item.
  void InitializeDeviceLinks();
  // Appends a link for every pair of the items' options that the server named one for; 22 for missing
  // items or no device-link list, 20 out of memory, else 0.
  uint32_t GetRGBProfileDeviceLinks(HuevantaItem* rgbItem, HuevantaItem* profileItem);
  uint32_t GetCMYKSimulationDeviceLinks(HuevantaItem* simulationItem, HuevantaItem* profileItem);
  // The name (not retained) of the device link between the two items' current options, or null.
  CFStringRef RGBDeviceLinkExists(HuevantaItem* rgbItem, HuevantaItem* profileItem);
  CFStringRef CMYKDeviceLinkExists(HuevantaItem* simulationItem, HuevantaItem* profileItem);
  // The device-link list, or null.
  DeviceLinkList* getDeviceLinkList() const { return mDeviceLinkList.get(); }

 private:
  // Sets the server name and reads the server with progress; false (and the error set) on failure.
  bool read(char const* serverName);
  // The read's steps after the server name: progress, the server's data, the device links; a color code.
  uint32_t readServer();
  // One progress report; a non-zero answer (cancel) becomes 1001.
  uint32_t progressStep(uint32_t code);
  // The add-or-reconcile step of the PPD's "Bidi" popups.
  void syncBidiPopups();
  // The color code of a device list or color session that failed at `step` with the server's status, said on the
  // diagnostic output: no answer, a device name the server's encoding cannot hold, or a failed session; a call
  // the dialog stopped is told as a cancel, and not said.
  uint32_t colorSessionFailure(char const* step, int status);
  // Asks the profile session for the device link between every pair of the server's values of the input
  // setting and the output profile.
  void readDeviceLinks(ColrSession* session, int inputIndex, int type);
  uint32_t GetProfileDeviceLinks(HuevantaItem* first, HuevantaItem* second, int type);

  std::optional<std::string> mServerName;
  std::unique_ptr<Parvanel> mParvanel;
  // Given to the connection while Fetch reads: once it is raised the read gives up, the call under way too.
  StopSignal const* mStop = nullptr;
  std::string mDeviceName;
  std::array<PPDXPopupControl*, kLastExpertKeywordIdx + 1> mControls{};
  bool mDeviceLinks = false;
  // The server was read without error.
  bool mRead = false;
  // The device links the read found (the profile session opened), by option keywords.
  bool mProfileSession = false;
  DeviceLinkNames mLinkNames;
  std::unique_ptr<DeviceLinkList> mDeviceLinkList;
};
