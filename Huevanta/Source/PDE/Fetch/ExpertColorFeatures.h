// ExpertColorFeatures: the color pane's pane and expert item lists, the expert fetch, and the walks over both lists.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "PostScriptWriter.h"

class ExpertColorFeaturesThread;
class HuevantaBIDIItemList;
class HuevantaItem;
class HuevantaItemList;
class HuevantaPaneItemList;
class HuevantaProgressHandler;
class NUVPPD;
class PPDXPopupControl;

class ExpertColorFeatures {
 public:
  // Checks the document's expert options; when there are some, builds the pane list and starts the first fetch.
  ExpertColorFeatures(NUVPPD* document, bool twoWay, char const* serverName, bool refresh, bool async,
                      HuevantaProgressHandler* handler);
  // Cancels a running fetch (it stops at once, in the server call under way) and waits for it.
  ~ExpertColorFeatures();
  ExpertColorFeatures(ExpertColorFeatures const&) = delete;
  ExpertColorFeatures& operator=(ExpertColorFeatures const&) = delete;

  // 0 when the document's color group has expert options, else the list's error (2 without document).
  uint32_t verifyExpertColor(NUVPPD* document);
  // Takes the new document and server name, and fetches again when asked. A running fetch is not
  // waited for: what it reads for the earlier settings is dropped when it ends.
  void updateHuevantaSettings(NUVPPD* document, bool twoWay, char const* serverName, bool refresh);
  // Keeps the document and drops the expert list.
  void setPPD(NUVPPD* document);
  // A name replaces the kept one and drops the expert list; null forgets it.
  void setServerName(char const* serverName);
  // True when the document has the special option "*DeviceLink".
  bool getDeviceLinkInfo() const { return mDeviceLinks; }
  // Builds a new expert list on this thread, server read included (after any running fetch); the list,
  // or null when not valid.
  HuevantaItemList* refreshFeatures(HuevantaProgressHandler* handler);
  // Starts a fetch on the worker (one more read by the running worker when a fetch runs); 0. The worker
  // reads the server; the list is built over the document when the main thread takes the result. With
  // no server and no fetch running, the list is built at once and the completion posted.
  OSStatus getExpertColorFeaturesAsync(HuevantaProgressHandler* handler);
  // The same, but a server-backed expert list is brought up to date from what the worker reads instead of
  // being replaced: its items stay, the document's server-backed popups are reconciled with the server's
  // settings when the result is taken (a failed read leaves the list as it was, its error set). Without such
  // a list, or while a fetch runs, it is an ordinary fetch.
  OSStatus refreshExpertColorFeaturesAsync(HuevantaProgressHandler* handler);
  // Stops a running fetch at once (and tells its handler), waits for it and takes what it
  // left; 0.
  OSStatus cancelExpertColorFeaturesAsync();
  // Waits for a running fetch (without cancelling) and takes its result.
  void waitForExpertColorFeatures();
  // Waits for a running fetch and drops the expert list.
  void resetFeatures();

  // The expert list; null while a fetch runs, never waiting for it (a finished fetch's result is taken,
  // and its list built, first).
  HuevantaItemList* getExpertColorFeatures();
  HuevantaPaneItemList* getHuevantaPaneItemList() const { return mPaneList.get(); }
  NUVPPD* getPDD() const { return mPPD; }
  // The own error when set, else the expert list's (0 while a fetch runs).
  uint32_t getHuevantaErr();
  void setHuevantaErr(uint32_t code) { mError = code; }
  // False without an expert list or while an asynchronous fetch runs, else the list's validity.
  bool isValid();
  bool isAsyncMode() const { return mAsync; }
  void setAsyncMode(bool async) { mAsync = async; }
  void setProgressHandler(HuevantaProgressHandler* handler) { mHandler = handler; }
  bool DeviceLinkIsAvailable() const { return mDeviceLinks; }
  // True when there is an expert list; changes nothing.
  bool setFeaturesToDefaults();
  // True while the worker builds.
  bool isFetchRunning() const;

  // Walks over the expert list with the object's cursor.
  HuevantaItem* FirstExpertColorItem();
  HuevantaItem* NextExpertColorItem();
  HuevantaItem* PrevItem();
  HuevantaItem* CurrentExpertColorItem() const { return mExpertCursor; }
  // The next item, starting again at the first after the end.
  HuevantaItem* getCurrentExpertColorItem();
  // The same over the pane list with its own cursor.
  HuevantaItem* FirstHuevantaItem();
  HuevantaItem* NextHuevantaItem();
  HuevantaItem* CurrentHuevantaItem() const { return mPaneCursor; }
  HuevantaItem* getCurrentHuevantaItem();
  // Puts both cursors before the first item, so the next walk starts there.
  void restartWalks();

  // The next expert item's summary title and value into the caller's strings; false when none.
  bool getExpertColorFeatureInfo(CFMutableStringRef title, CFMutableStringRef value, bool& enabled);
  // The same for the next pane item.
  bool getHuevantaPaneFeatureInfo(CFMutableStringRef title, CFMutableStringRef value, bool& enabled);
  // The job ticket's PostScript of one expert item: a server-backed option that is not special prints the
  // PPD's own option the server's value names, and a printer-side output-profile choice prints the PPD's
  // own popup; a server-backed option without a chosen value prints its stand-in; any other item prints
  // its own PostScript.
  PostScriptWriter expertPostScript(HuevantaItem* item);

  // The device-link profile's name between the two items' current options (UTF-8),
  // valid until the next call of the same operation; null when there is none.
  char const* RGBSeparationDeviceLinkExists(HuevantaItem* rgbItem, HuevantaItem* profileItem);
  char const* CYMKSimulationDeviceLinkExists(HuevantaItem* simulationItem, HuevantaItem* profileItem);

  // The expert list over the kept document from what a fetch read of the kept server (the PPD alone without
  // one). The list, or null when not valid; a two-way failure's error through `error`.
  std::unique_ptr<HuevantaItemList> buildExpertList(std::unique_ptr<HuevantaBIDIItemList> read, uint32_t& error);

 private:
  // Starts a fetch; `inPlace` asks for the expert list to be brought up to date rather than replaced.
  OSStatus startFetch(HuevantaProgressHandler* handler, bool inPlace);
  // Takes a finished worker's result when its fetch has ended and builds the list from it (or brings the
  // list up to date), unless the settings changed since it was asked for; true when no fetch runs.
  bool collectFinishedFetch();
  // The settings changed: the expert list goes, and a running fetch's result will not be taken.
  void settingsChanged();
  // Makes `list` the expert list and restarts the expert walk.
  void adoptExpertList(std::unique_ptr<HuevantaItemList> list);
  // The document's output profile popup when the item is the server's output profile and the popup's printer-side
  // option (media-defined or the server's default) is chosen, which then prints in the item's place; else null.
  PPDXPopupControl* printerSideOutProfile(HuevantaItem* item) const;

  std::unique_ptr<HuevantaItemList> mExpertList;
  std::unique_ptr<HuevantaPaneItemList> mPaneList;
  std::optional<std::string> mServerName;
  NUVPPD* mPPD = nullptr;
  HuevantaItem* mExpertCursor = nullptr;
  HuevantaItem* mPaneCursor = nullptr;
  std::unique_ptr<ExpertColorFeaturesThread> mWorker;
  // The version of the document and server name, raised by every change of either.
  uint32_t mGeneration = 0;
  // The running worker's result brings the expert list up to date instead of replacing it.
  bool mRefreshInPlace = false;
  HuevantaProgressHandler* mHandler = nullptr;
  uint32_t mError = 0;  // main thread only: a worker keeps its own result error
  bool mAsync = false;
  bool mDeviceLinks = false;
  std::string mRGBLinkName;
  std::string mCMYKLinkName;
};
