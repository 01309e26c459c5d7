// HuevantaBIDIItemList: the two-way expert list, built from the print server's color settings through the PPD.
#include "HuevantaBIDIItemList.h"

#include <netinet/in.h>

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "ColrSession.h"
#include "HostLookup.h"
#include "HuevantaBIDIItem.h"
#include "HuevantaErrors.h"
#include "HuevantaSession.h"
#include "KeywordContainer.h"
#include "MenuItemsTriplet.h"
#include "Localization.h"
#include "PPDXControls.h"
#include "ProgressHandler.h"
#include "PPDXPopupControl.h"
#include "Parvanel.h"
#include "ServerTextEncoding.h"
#include "ServerFeatures.h"
#include "ServerInfo.h"
#include "StHuevantaToPPDManager.h"
#include "UTF8Text.h"

namespace {
// Room for "a.b.c.d" and more.
constexpr size_t kAddressBufferSize = 256;

// The server did not answer: a failure of the moment, which a later try may not meet.
bool NoAnswer(int status) { return status == kKorvellHostUnreachableErr || status == kKorvellTimeoutErr; }

// Closes a session on every way out of a scope.
template <typename Session>
class SessionCloser {
 public:
  // Borrows the session: the destructor closes it but does not delete it. A null session is
  // accepted and skipped.
  explicit SessionCloser(Session* session) : mSession(session) {}
  ~SessionCloser() {
    if (mSession) mSession->CloseSession();
  }
  SessionCloser(SessionCloser const&) = delete;
  SessionCloser& operator=(SessionCloser const&) = delete;

 private:
  Session* mSession;
};
}  // namespace

// Reads and builds in one call. Fetch() passes a null document and server name to get past this
// and then calls read() itself, leaving build() for when there is a document.
HuevantaBIDIItemList::HuevantaBIDIItemList(NUVPPD* document, char const* serverName, ProgressHandler* handler,
                                           bool deviceLinks)
    : HuevantaPPDItemList(document, false, handler), mDeviceLinks(deviceLinks) {
  if (document == nullptr || serverName == nullptr) return;
  if (read(serverName)) build(document);
}

HuevantaBIDIItemList::HuevantaBIDIItemList(NUVPPD* document) : HuevantaPPDItemList(document, false, nullptr) {}

HuevantaBIDIItemList::~HuevantaBIDIItemList() = default;

// Does the part that needs no document. A failed read still returns a list, with its error set, so
// the caller must look at that; null means only that the list could not be allocated.
std::unique_ptr<HuevantaBIDIItemList> HuevantaBIDIItemList::Fetch(char const* serverName, ProgressHandler* handler,
                                                                  bool deviceLinks, StopSignal const* stop) {
  std::unique_ptr<HuevantaBIDIItemList> list(new (std::nothrow)
                                                 HuevantaBIDIItemList(nullptr, nullptr, handler, deviceLinks));
  if (!list) return list;
  // Set before read(), because setParvanelServerName() hands the signal to the connection while
  // the read is starting.
  list->mStop = stop;
  list->read(serverName);
  // The signal is the worker's and goes with it; the list lives on, and its later reads are the main thread's.
  list->mStop = nullptr;
  if (list->mParvanel) list->mParvanel->SetStopSignal(nullptr);
  // A stop raised after the read's last look may have closed its connection: the list goes as a stopped read's.
  if (stop != nullptr && stop->Raised() && list->mRead) {
    // With mRead false, build() makes no items and refreshParvanelData() refuses the list.
    list->mRead = false;
    list->setHuevantaErr(kHuevantaUserCancelErr);
  }
  return list;
}

// Runs without touching the PPD. mRead records the outcome for build() and refreshParvanelData(),
// which may come much later.
bool HuevantaBIDIItemList::read(char const* serverName) {
  uint32_t code = setServerName(serverName);
  if (code == kHuevantaNoErr) code = readServer();
  // What a stopped read got is incomplete, whatever step noticed it first.
  if (mParvanel && mParvanel->Stopping()) code = kHuevantaUserCancelErr;
  mRead = code == kHuevantaNoErr;
  setHuevantaErr(code);
  return mRead;
}

// The second half, which changes the document's popups and makes the items. It needs a successful
// read: otherwise initialize() is not run and the list is invalid. The progress handler is
// released in either case.
bool HuevantaBIDIItemList::build(NUVPPD* document) {
  mPPD = document;
  ExpertColorKeywords::initializeHuevanta();
  mValid = mRead && document != nullptr && initialize();
  releaseProgressHandler();
  return mValid;
}

// Takes a keyword with or without the "Bidi" suffix, since the server-backed items answer with
// their base keyword.
HuevantaItem* HuevantaBIDIItemList::findByKeyword(char const* keyword) {
  if (keyword == nullptr) return nullptr;
  const std::string base = Keyword(keyword);
  return HuevantaPPDItemList::findByKeyword(base.c_str());
}

std::string HuevantaBIDIItemList::Keyword(char const* keyword) { return BidiBaseKeyword(keyword); }

// Success is ignored, so a later step that goes well cannot wipe out an error recorded earlier. To
// clear the error, initialize() calls the base class's method directly.
void HuevantaBIDIItemList::setHuevantaErr(uint32_t code) {
  if (code == kHuevantaNoErr) return;
  HuevantaPPDItemList::setHuevantaErr(code);
  // The color code goes as the handler's error, so the fetch's end reports it.
  reportError(0, code, nullptr);
}

uint32_t HuevantaBIDIItemList::setServerName(char const* name) {
  if (name == nullptr) {
    mServerName.reset();
  } else {
    mServerName = name;
  }
  return setParvanelServerName();
}

uint32_t HuevantaBIDIItemList::setParvanelServerName() {
  if (!mServerName) return kHuevantaServerNameErr;
  std::string address = *mServerName;
  // A dotted address is used as it stands and anything else is looked up. When the lookup fails,
  // the name itself goes to the connection object.
  if (InetToAddr(address.c_str()) == INADDR_NONE) {
    char resolved[kAddressBufferSize] = {};
    if (ResolveHostToAddrString(address.c_str(), resolved)) address = resolved;
  }
  // An existing connection object is pointed at the new server instead of being replaced.
  if (mParvanel) {
    mParvanel->SetTargetServer(address.c_str());
  } else {
    mParvanel.reset(new (std::nothrow) Parvanel(address.c_str(), 0));
  }
  // Done for a new and a reused object alike, so that the object follows this read's signal and
  // not an earlier one.
  if (mParvanel) mParvanel->SetStopSignal(mStop);
  return mParvanel ? kHuevantaNoErr : kHuevantaParvanelInitErr;
}

uint32_t HuevantaBIDIItemList::progressStep(uint32_t code) {
  // Any answer but success is the user's cancel.
  return updateProgress(code, nullptr) != noErr ? kHuevantaUserCancelErr : kHuevantaNoErr;
}

// Expects setParvanelServerName() to have run. Settings come first, because the device links are
// looked up between the keywords that the settings hold, under the device name found on the way.
uint32_t HuevantaBIDIItemList::readServer() {
  if (initializeProgress() != noErr || startProgress(kProgressProcessingData, "Initalizing... ") != noErr) {
    return kHuevantaUserCancelErr;
  }
  uint32_t code = getParvanelData();
  if (code == kHuevantaNoErr) code = progressStep(kProgressProcessingData);
  if (code != kHuevantaNoErr) return code;
  if (mDeviceLinks) {
    if (ColrSession* session = mParvanel->GetColrObject(mDeviceName.c_str())) {
      session->OpenSession(mDeviceName.c_str());
      SessionCloser<ColrSession> closeProfiles(session);
      // Notes that links were asked for, even if none turns up. InitializeDeviceLinks() makes no
      // list without it.
      mProfileSession = true;
      // Only keywords and names are collected here. Positions must wait until the document's
      // popups hold the options.
      readDeviceLinks(session, kNVRGBOverrideIdx, kRGBDeviceLink);
      readDeviceLinks(session, kNVSimulationIdx, kCMYKDeviceLink);
    }
  }
  if (endProgress(5, "Done ") != noErr) return kHuevantaUserCancelErr;
  return kHuevantaNoErr;
}

bool HuevantaBIDIItemList::initialize() {
  // The recorded popups and link positions belong to the state before the sync, so they are
  // dropped before the PPD's popups change.
  mControls.fill(nullptr);
  mDeviceLinkList.reset();
  // Must come before the walk below, which makes server-backed items only for the "Bidi" popups it
  // finds in the PPD.
  syncBidiPopups();
  PPDXControls* controls = getPPDControlList();
  bool made = false;
  for (PPDXPopupControl* popup = controls ? controls->FirstPopupControl() : nullptr; popup != nullptr;
       popup = controls->NextPopupControl()) {
    char const* keyword = popup->Keyword();
    const int index = ExpertColorKeywords::findHuevantaKeywordIdx(Keyword(keyword).c_str());
    if (index < 1) continue;
    HuevantaItem* item = nullptr;
    if (isBidiKeyword(keyword)) {
      item = new (std::nothrow) HuevantaBIDIItem(popup);
    } else {
      mControls[index] = popup;
      // The custom RGB settings have no server counterpart: the PPD's own popups stand in.
      if (index != kNVRGBOtherGammaIdx && index != kNVRGBOtherWtPtIdx && index != kNVRGBOtherPhosIdx) continue;
      item = new (std::nothrow) HuevantaPPDItem(popup);
    }
    if (!appendItem(item, index)) return false;
    made = true;
  }
  // A server setting without a chosen option is stood in for by the PPD's own popup, whose option the job prints.
  for (HuevantaItem* item = firstItem(); item != nullptr; item = nextItem(item))
    if (auto* bidi = dynamic_cast<HuevantaBIDIItem*>(item)) bidi->setStandIn(mControls[bidi->getIndex()]);
  // Link positions count the options of the items just appended, so this has to follow the walk.
  if (mDeviceLinks) InitializeDeviceLinks();
  mHasFeatures = made;
  if (made) {
    // The base class is called directly because this class's own setHuevantaErr() ignores success
    // and would leave an old error standing.
    HuevantaPPDItemList::setHuevantaErr(kHuevantaNoErr);
  } else {
    setHuevantaErr(kHuevantaNotSupportedErr);
  }
  return made;
}

// Runs the connection steps in a fixed order and returns the first code that is not success. Each
// progress step is also a point where the user's cancel ends the read.
uint32_t HuevantaBIDIItemList::getParvanelData() {
  uint32_t code = progressStep(kProgressConnecting);
  if (code != kHuevantaNoErr) return code;
  if (!mParvanel) return kHuevantaParvanelInitErr;
  if (!mParvanel->ConnectToServer(false, false)) return kHuevantaConnErr;

  if ((code = progressStep(kProgressInitializing)) != kHuevantaNoErr) return code;
  // Asked before the languages, the device and the settings, so that a server without the color
  // features is given up early.
  if ((code = initHuevantaFeatures()) != kHuevantaNoErr) return code;
  // The localization session opens first: the device's name is then read, and named back, in the encoding it
  // chose, which holds every character where the server offers one that does.
  if ((code = setHuevantaEncoding()) != kHuevantaNoErr) return code;
  if ((code = setHuevantaLang()) != kHuevantaNoErr) return code;
  // This session is left open for the steps that follow; getHuevantaData() closes it once the
  // settings are read.
  if (Localization* localization = mParvanel->GetLocalizationObject()) {
    localization->OpenSession(0);
    localization->CacheStrings();
  }
  if ((code = setDeviceName()) != kHuevantaNoErr) return code;

  if ((code = progressStep(kProgressGettingFeatures)) != kHuevantaNoErr) return code;
  if ((code = getHuevantaData()) != kHuevantaNoErr) return code;

  return progressStep(kProgressProcessingData);
}

uint32_t HuevantaBIDIItemList::initHuevantaFeatures() {
  // A missing features object passes as well. Only a list with at least one entry and without the
  // color feature is refused.
  ServerFeatures* features = mParvanel ? mParvanel->GetFeaturesObject() : nullptr;
  // A server that lists no features at all is taken to have every one.
  if (features != nullptr && features->GetFeatureCount() > 0 && !features->SupportsHuevanta()) {
    return kHuevantaNotSupportedErr;
  }
  return kHuevantaNoErr;
}

uint32_t HuevantaBIDIItemList::setDeviceName() {
  ServerInfo* info = mParvanel ? mParvanel->GetServerInfoObject() : nullptr;
  if (info == nullptr) return kHuevantaKorvellFeaturesErr;
  // Three outcomes are kept apart: a failed listing goes to colorSessionFailure() with its status,
  // while a listing without status or without entries gives the device error.
  if (!info->GetPrettyNames()) {
    // A list that could not be read is no answer that the server has no device.
    const int status = info->GetLastError();
    return status != 0 ? colorSessionFailure("listing its devices", status) : kHuevantaDeviceErr;
  }
  if (info->CountPrettyNames() < 1) return kHuevantaDeviceErr;
  // The first device listed is used, however many the server has.
  char const* name = info->GetPrettyNameIndex(0);
  if (name == nullptr) return kHuevantaDeviceErr;
  std::optional<std::string> text = mParvanel->TextEncoding().ToUTF8(name, "the device's name");
  if (!text) return kHuevantaDeviceErr;
  // Kept as UTF-8. The settings and profile sessions are looked up and opened by this name, so it
  // must be set before getHuevantaData().
  mDeviceName = *text;
  return kHuevantaNoErr;
}

// What the call answers is not looked at, so this step cannot end the read; setHuevantaLang()
// works the same way.
uint32_t HuevantaBIDIItemList::setHuevantaEncoding() {
  if (mParvanel) mParvanel->GetEncodings();
  return kHuevantaNoErr;
}

uint32_t HuevantaBIDIItemList::setHuevantaLang() {
  if (mParvanel) mParvanel->GetLanguages();
  return kHuevantaNoErr;
}

uint32_t HuevantaBIDIItemList::getHuevantaData() {
  HuevantaSession* session = mParvanel ? mParvanel->GetHuevantaObject(mDeviceName.c_str()) : nullptr;
  if (session == nullptr) return kHuevantaSesssionErr;
  const int16_t opened = session->OpenSession(mDeviceName.c_str());
  // Set up before the result is checked, so the session is also closed when opening it failed.
  SessionCloser<HuevantaSession> closeColor(session);
  if (opened != 0) return colorSessionFailure("opening the color settings", opened);
  session->GetColorSettings();
  if (Localization* localization = mParvanel->GetLocalizationObject()) localization->CloseSession();
  // Keys read up to a failure are no answer to rely on: the user is told, and tries again.
  if (session->GetWalkFailure() != 0)
    return colorSessionFailure("reading the color settings", session->GetWalkFailure());
  return kHuevantaNoErr;
}

// Picks the error the user is told, from the most specific cause to the least: the user's own
// stop, no answer, a device name the encoding cannot carry, then a general session error. Callers
// must have a connection object, which is used here unchecked.
uint32_t HuevantaBIDIItemList::colorSessionFailure(char const* step, int status) {
  // A call the dialog stopped (Print, Cancel) is the user's own doing, not the server's: nothing to tell.
  if (mParvanel->Stopping()) return kHuevantaUserCancelErr;
  // Where the print dialog's user can see it, beside the alert.
  ServerTextEncoding const& encoding = mParvanel->TextEncoding();
  if (NoAnswer(status)) {
    std::fprintf(stderr, "Color pane: the print server did not answer while %s (status %d)\n", step, status);
    return kHuevantaNoAnswerErr;
  }
  // A character the connection's encoding cannot hold came out as '?', and such a name finds no device.
  const bool nameCut =
      status == kKorvellEncodingUnavailableErr ||
      (status == kKorvellNotFoundErr && !encoding.HoldsEveryCharacter() && mDeviceName.find('?') != std::string::npos);
  // A "not found" counts as a cut name only if the encoding loses characters and the name holds a
  // '?', as in "B?ro". With just one of the two it is reported as a general failure.
  if (nameCut) {
    std::fprintf(stderr,
                 "Color pane: the device \"%s\" cannot be named to the print server, whose text encoding (%s) "
                 "cannot hold its name (status %d)\n",
                 mDeviceName.c_str(), encoding.Name(), status);
    return kHuevantaDeviceNameErr;
  }
  std::fprintf(stderr, "Color pane: the print server failed while %s (status %d)\n", step, status);
  return kHuevantaSesssionErr;
}

// Brings the PPD's popups in line with the session's settings. A PPD that already has a "Bidi"
// popup gets the resync manager, any other the adding one. Each manager lives only within its
// branch, so its work is over when this returns.
void HuevantaBIDIItemList::syncBidiPopups() {
  HuevantaSession* session = mParvanel ? mParvanel->GetHuevantaObject(mDeviceName.c_str()) : nullptr;
  // Both start false because verifyHuevantaKeywords() leaves them untouched when there is no
  // control list.
  bool hasExpert = false;
  bool hasBidi = false;
  verifyHuevantaKeywords(getPPD(), hasExpert, hasBidi);
  if (hasBidi) {
    StResyncHuevantaToPPDManager resync(session, getPPD());
  } else {
    StHuevantaToPPDManager add(session, getPPD());
  }
}

// Moves a newer read into this list without making its items again: the connection, names and
// links change hands, then the popups are synced. `read` is left with this list's former
// connection and link names.
uint32_t HuevantaBIDIItemList::refreshParvanelData(HuevantaBIDIItemList& read) {
  if (!read.mRead) {
    const uint32_t code = read.getHuevantaErr();
    // A failed read that recorded no error answers with the connection error, so a failure is
    // never returned as success.
    return code != kHuevantaNoErr ? code : kHuevantaConnErr;
  }
  // The read's connection holds the settings it read; this list's older one goes with `read`.
  std::swap(mParvanel, read.mParvanel);
  mServerName = read.mServerName;
  // Must go along with the connection, since syncBidiPopups() looks the session up by this name.
  mDeviceName = read.mDeviceName;
  mProfileSession = read.mProfileSession;
  std::swap(mLinkNames, read.mLinkNames);
  syncBidiPopups();
  // Dropped here because InitializeDeviceLinks() returns early when the new read asked for no
  // links, which would leave the old positions in use.
  mDeviceLinkList.reset();
  // After the sync, since the options, and with them their positions, may have changed.
  if (mDeviceLinks) InitializeDeviceLinks();
  return kHuevantaNoErr;
}

uint32_t HuevantaBIDIItemList::compareBidiWithPPD() { return kHuevantaNoErr; }

// Reports which kinds of popup the PPD holds. A "Bidi" popup counts as an expert one too, so
// hasBidi implies hasExpert.
void HuevantaBIDIItemList::verifyHuevantaKeywords(NUVPPD*, bool& hasExpert, bool& hasBidi) {
  PPDXControls* controls = getPPDControlList();
  if (controls == nullptr) return;
  hasExpert = false;
  hasBidi = false;
  for (PPDXPopupControl* popup = controls->FirstPopupControl(); popup != nullptr;
       popup = controls->NextPopupControl()) {
    char const* keyword = popup->Keyword();
    if (isBidiKeyword(keyword)) {
      hasBidi = true;
      hasExpert = true;
    } else if (ExpertColorKeywords::isHuevantaKeyword(keyword)) {
      hasExpert = true;
    }
  }
}

// Answers for index 0 to the last expert index, with null where the PPD has no popup of its own.
// The entries are filled by initialize().
PPDXPopupControl* HuevantaBIDIItemList::getIndexPPDControl(int index) const {
  return index >= 0 && index <= kLastExpertKeywordIdx ? mControls[index] : nullptr;
}

bool HuevantaBIDIItemList::itemIsAvailable(char const* keyword) { return findByKeyword(keyword) != nullptr; }

// Tries every input setting against every output profile, so 4 inputs and 10 profiles mean 40
// lookups. Pairs without a link are passed over, and a missing keyword container on either side
// means there is nothing to pair.
void HuevantaBIDIItemList::readDeviceLinks(ColrSession* session, int inputIndex, int type) {
  HuevantaSession* settings = mParvanel->GetHuevantaObject(mDeviceName.c_str());
  // The color session was closed after the settings were read, so this relies on the keywords its
  // object still holds.
  KeywordContainer* input = settings ? settings->GetKeywordObject(gHuevantaKeywords[inputIndex]) : nullptr;
  KeywordContainer* output = settings ? settings->GetKeywordObject(gHuevantaKeywords[kNVOutProfileIdx]) : nullptr;
  if (input == nullptr || output == nullptr) return;
  for (auto in = input->FirstSetting(); in != input->EndSetting(); in = input->NextSetting(in)) {
    for (auto out = output->FirstSetting(); out != output->EndSetting(); out = output->NextSetting(out)) {
      char name[ColrSession::kNameBufferSize] = {};
      CFStringRef localized = nullptr;
      if (!session->GetDeviceLinkNameByKeywords((*in)->GetKeyword(), (*out)->GetKeyword(), name, &localized)) continue;
      // An untranslated link keeps its own name, which the server sends like all its text.
      if (localized == nullptr) localized = CFStringOfUTF8(name).release();
      // Hands over the reference to the name: mLinkNames adopts it, so it must not be released
      // here.
      mLinkNames.add(type, (*in)->GetKeyword(), (*out)->GetKeyword(), localized);
    }
  }
}

void HuevantaBIDIItemList::InitializeDeviceLinks() {
  if (!mProfileSession) return;
  HuevantaItem* rgb = findByKeyword(gHuevantaKeywords[kNVRGBOverrideIdx]);
  HuevantaItem* simulation = findByKeyword(gHuevantaKeywords[kNVSimulationIdx]);
  HuevantaItem* profile = findByKeyword(gHuevantaKeywords[kNVOutProfileIdx]);
  // A missing simulation item does not stop the work: GetProfileDeviceLinks() refuses the null
  // item and the RGB links are still made.
  if (rgb == nullptr || profile == nullptr) return;
  mDeviceLinkList.reset(new (std::nothrow) DeviceLinkList());
  if (!mDeviceLinkList) return;
  GetRGBProfileDeviceLinks(rgb, profile);
  GetCMYKSimulationDeviceLinks(simulation, profile);
}

uint32_t HuevantaBIDIItemList::GetRGBProfileDeviceLinks(HuevantaItem* rgbItem, HuevantaItem* profileItem) {
  return GetProfileDeviceLinks(rgbItem, profileItem, kRGBDeviceLink);
}

uint32_t HuevantaBIDIItemList::GetCMYKSimulationDeviceLinks(HuevantaItem* simulationItem, HuevantaItem* profileItem) {
  return GetProfileDeviceLinks(simulationItem, profileItem, kCMYKDeviceLink);
}

// Turns keyword pairs into position pairs. A link from the second input option to the third
// profile is stored as (2, 3) and is found again when the items' values are 2 and 3.
uint32_t HuevantaBIDIItemList::GetProfileDeviceLinks(HuevantaItem* first, HuevantaItem* second, int type) {
  if (first == nullptr || second == nullptr || first->getPPDXControl() == nullptr ||
      second->getPPDXControl() == nullptr || first->getNthKeyword(1) == nullptr) {
    return kHuevantaParamErr;
  }
  if (!mDeviceLinkList) return kHuevantaParamErr;
  // Positions count from 1, like the items' values, and the first null keyword ends each loop.
  for (int i = 1; char const* input = first->getNthKeyword(i); ++i) {
    for (int j = 1; char const* output = second->getNthKeyword(j); ++j) {
      CFStringRef name = mLinkNames.find(type, input, output);
      if (name == nullptr) continue;
      // The new item adopts a reference while mLinkNames keeps its own, so one more is needed. If
      // the item cannot be allocated, that extra one is given back.
      CFRetain(name);
      auto* link = new (std::nothrow) DeviceLinkItem(i, j, type, name);
      if (link == nullptr) {
        CFRelease(name);
        // Links added before the failure stay in the list and can still be found.
        return kHuevantaMemoryErr;
      }
      mDeviceLinkList->add(link);
    }
  }
  return kHuevantaNoErr;
}

// Looks up the link for the options chosen now, so the answer holds only until either value
// changes. The name belongs to mDeviceLinkList and goes when that is reset; a caller that keeps it
// must retain it.
CFStringRef HuevantaBIDIItemList::RGBDeviceLinkExists(HuevantaItem* rgbItem, HuevantaItem* profileItem) {
  if (rgbItem == nullptr || profileItem == nullptr || !mDeviceLinkList) return nullptr;
  return mDeviceLinkList->getDeviceLink(static_cast<int>(rgbItem->getValue()),
                                        static_cast<int>(profileItem->getValue()), kRGBDeviceLink);
}

// The same lookup for the simulation item, with the same ownership, but it also requires both
// items to have a control.
CFStringRef HuevantaBIDIItemList::CMYKDeviceLinkExists(HuevantaItem* simulationItem, HuevantaItem* profileItem) {
  if (simulationItem == nullptr || profileItem == nullptr || simulationItem->getPPDXControl() == nullptr ||
      profileItem->getPPDXControl() == nullptr || !mDeviceLinkList) {
    return nullptr;
  }
  return mDeviceLinkList->getDeviceLink(static_cast<int>(simulationItem->getValue()),
                                        static_cast<int>(profileItem->getValue()), kCMYKDeviceLink);
}
