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

class HuevantaBIDIItemList : public HuevantaPPDItemList {
 public:
  // Connects to the server and builds the list (on the fetch worker); device links when asked.
  HuevantaBIDIItemList(NUVPPD* document, char const* serverName, ProgressHandler* handler, bool deviceLinks);
  // No server: stays empty and not valid.
  explicit HuevantaBIDIItemList(NUVPPD* document);
  ~HuevantaBIDIItemList() override;

  // The base class's search on base keywords (a "Bidi" keyword is mapped first).
  HuevantaItem* findByKeyword(char const* keyword) override;
  // The keyword without a trailing "Bidi"; "" for fewer than 5 characters.
  std::string Keyword(char const* keyword) override;
  // Reads the server, reconciles the PPD's "Bidi" popups and builds the items; the has-features flag.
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
  uint32_t getParvanelData();
  uint32_t refreshParvanelData();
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

  // Collects the device links of the RGB-override and simulation options towards the output profile.
  void InitializeDeviceLinks();
  // Appends a link for every pair of options that has one; 22 for missing items, 20 out of memory, else 0.
  uint32_t GetRGBProfileDeviceLinks(HuevantaItem* rgbItem, HuevantaItem* profileItem, ColrSession* session);
  uint32_t GetCMYKSimulationDeviceLinks(HuevantaItem* simulationItem, HuevantaItem* profileItem, ColrSession* session);
  // The name (not retained) of the device link between the two items' current options, or null.
  CFStringRef RGBDeviceLinkExists(HuevantaItem* rgbItem, HuevantaItem* profileItem);
  CFStringRef CMYKDeviceLinkExists(HuevantaItem* simulationItem, HuevantaItem* profileItem);
  // The device-link list, or null.
  DeviceLinkList* getDeviceLinkList() const { return mDeviceLinkList.get(); }

 private:
  // One progress report; a non-zero answer (cancel) becomes 1001.
  uint32_t progressStep(uint32_t code);
  // The add-or-reconcile step of the PPD's "Bidi" popups.
  void syncBidiPopups();
  uint32_t GetProfileDeviceLinks(HuevantaItem* first, HuevantaItem* second, ColrSession* session, int type);

  std::optional<std::string> mServerName;
  std::unique_ptr<Parvanel> mParvanel;
  std::string mDeviceName;
  std::array<PPDXPopupControl*, kLastExpertKeywordIdx + 1> mControls{};
  bool mDeviceLinks = false;
  std::unique_ptr<DeviceLinkList> mDeviceLinkList;
};
