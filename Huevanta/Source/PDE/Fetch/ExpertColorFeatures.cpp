// ExpertColorFeatures: the color pane's pane and expert item lists, the expert fetch, and the walks over both lists.
#include "ExpertColorFeatures.h"

#include <new>

#include "CFRef.h"
#include "ExpertColorFeaturesThread.h"
#include "HuevantaBIDIItemList.h"
#include "HuevantaErrors.h"
#include "HuevantaItemList.h"
#include "HuevantaProgressHandler.h"
#include "NUVPPD.h"
#include "PPDMenuUtils.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"

ExpertColorFeatures::ExpertColorFeatures(NUVPPD* document, bool twoWay, char const* serverName, bool refresh,
                                         bool async, HuevantaProgressHandler* handler)
    : mHandler(handler), mAsync(async) {
  if (document == nullptr) {
    mError = kHuevantaPPDInitErr;
    return;
  }
  const uint32_t code = verifyExpertColor(document);
  if (code != kHuevantaNoErr) {
    mError = code;
    return;
  }
  mPaneList = std::make_unique<HuevantaPaneItemList>(document);
  updateHuevantaSettings(document, twoWay, serverName, refresh);
}

ExpertColorFeatures::~ExpertColorFeatures() {
  // The worker reports to the handler this object was given: it ends before anything else goes.
  mWorker.reset();
}

uint32_t ExpertColorFeatures::verifyExpertColor(NUVPPD* document) {
  if (document == nullptr) return kHuevantaPPDInitErr;
  HuevantaPPDItemList probe(document, true, nullptr);
  if (probe.isValid()) return kHuevantaNoErr;
  const uint32_t code = probe.getHuevantaErr();
  return code != kHuevantaNoErr ? code : kHuevantaNotSupportedErr;
}

void ExpertColorFeatures::updateHuevantaSettings(NUVPPD* document, bool twoWay, char const* serverName, bool refresh) {
  if (document != nullptr) setPPD(document);
  setServerName(twoWay ? serverName : nullptr);
  if (!refresh) return;
  if (mAsync) {
    getExpertColorFeaturesAsync(nullptr);
  } else {
    refreshFeatures(nullptr);
  }
}

void ExpertColorFeatures::settingsChanged() {
  ++mGeneration;
  adoptExpertList(nullptr);
}

void ExpertColorFeatures::setPPD(NUVPPD* document) {
  mPPD = document;
  settingsChanged();
  mDeviceLinks = document != nullptr && document->GetControls() != nullptr &&
                 document->GetControls()->FindSpecialOption("*DeviceLink", true) != nullptr;
}

void ExpertColorFeatures::setServerName(char const* serverName) {
  if (serverName == nullptr) {
    // The list of the earlier server stays until the next fetch replaces it; a read of that server still
    // running is not taken.
    if (mServerName) ++mGeneration;
    mServerName.reset();
    return;
  }
  mServerName = serverName;
  settingsChanged();
}

std::unique_ptr<HuevantaItemList> ExpertColorFeatures::buildExpertList(std::unique_ptr<HuevantaBIDIItemList> read,
                                                                       uint32_t& error) {
  if (!mServerName) {
    // A PPD-only build that finds nothing leaves the pane without expert settings, not with an error.
    std::unique_ptr<HuevantaPPDItemList> list(new (std::nothrow) HuevantaPPDItemList(mPPD, true, nullptr));
    if (list && list->isValid()) return list;
    return nullptr;
  }
  if (!read) {
    if (error == kHuevantaNoErr) error = kHuevantaMemoryErr;
    return nullptr;
  }
  if (read->build(mPPD)) return read;
  // A two-way fetch that failed must say so.
  if (error == kHuevantaNoErr) error = read->getHuevantaErr();
  if (error == kHuevantaNoErr) error = kHuevantaNotSupportedErr;
  return nullptr;
}

HuevantaItemList* ExpertColorFeatures::refreshFeatures(HuevantaProgressHandler* handler) {
  waitForExpertColorFeatures();
  mError = kHuevantaNoErr;
  adoptExpertList(nullptr);
  uint32_t error = kHuevantaNoErr;
  std::unique_ptr<HuevantaBIDIItemList> read;
  if (mServerName) {
    read = HuevantaBIDIItemList::Fetch(mServerName->c_str(), handler, true);
    if (read) error = read->getHuevantaErr();
  }
  adoptExpertList(buildExpertList(std::move(read), error));
  if (error != kHuevantaNoErr) mError = error;
  return mExpertList.get();
}

OSStatus ExpertColorFeatures::getExpertColorFeaturesAsync(HuevantaProgressHandler* handler) {
  return startFetch(handler, false);
}

OSStatus ExpertColorFeatures::refreshExpertColorFeaturesAsync(HuevantaProgressHandler* handler) {
  return startFetch(handler, true);
}

OSStatus ExpertColorFeatures::startFetch(HuevantaProgressHandler* handler, bool inPlace) {
  if (handler != nullptr) mHandler = handler;
  ExpertFetchRequest request{mServerName, mGeneration};
  // A request while a fetch runs is served by one more read on that worker, which then completes once; what
  // it reads makes a new list.
  if (mWorker && mWorker->requestAgain(request, mHandler)) {
    mError = kHuevantaNoErr;
    mRefreshInPlace = false;
    return noErr;
  }
  // A finished fetch is taken before the error is cleared: its error belongs to it, not to this request.
  collectFinishedFetch();
  mError = kHuevantaNoErr;
  if (mHandler != nullptr) mHandler->reset();
  if (!mServerName) {
    // The PPD alone has nothing to wait for: the list is built now, so a commit that follows at once
    // has it, and the completion is posted as a worker would post it.
    uint32_t error = kHuevantaNoErr;
    adoptExpertList(buildExpertList(nullptr, error));
    if (mHandler != nullptr) mHandler->done();
    return noErr;
  }
  std::unique_ptr<ExpertColorFeaturesThread> worker(new (std::nothrow)
                                                        ExpertColorFeaturesThread(std::move(request), mHandler));
  if (!worker || !worker->isCreated()) return noErr;
  mWorker = std::move(worker);
  mRefreshInPlace = inPlace && dynamic_cast<HuevantaBIDIItemList*>(mExpertList.get()) != nullptr;
  mWorker->run();
  return noErr;
}

OSStatus ExpertColorFeatures::cancelExpertColorFeaturesAsync() {
  if (mWorker) mWorker->cancel();
  collectFinishedFetch();
  return noErr;
}

void ExpertColorFeatures::waitForExpertColorFeatures() {
  if (mWorker) mWorker->join(nullptr);
  collectFinishedFetch();
}

void ExpertColorFeatures::resetFeatures() {
  waitForExpertColorFeatures();
  adoptExpertList(nullptr);
}

bool ExpertColorFeatures::collectFinishedFetch() {
  if (!mWorker) return true;
  if (mWorker->isExpertThreadRunning()) return false;
  mWorker->join(nullptr);
  uint32_t error = mWorker->resultError();
  std::unique_ptr<HuevantaBIDIItemList> read = mWorker->takeResult();
  const bool current = mWorker->resultGeneration() == mGeneration;
  const bool inPlace = mRefreshInPlace;
  mRefreshInPlace = false;
  mWorker.reset();
  // Read for settings that have changed since: the next fetch asks again.
  if (!current) return true;
  auto* list = inPlace ? dynamic_cast<HuevantaBIDIItemList*>(mExpertList.get()) : nullptr;
  if (list != nullptr && read) {
    // The items stay, and with them whatever holds them (an expert dialog that is up, its snapshot).
    const uint32_t code = list->refreshParvanelData(*read);
    if (error == kHuevantaNoErr) error = code;
    mExpertCursor = nullptr;
  } else {
    adoptExpertList(buildExpertList(std::move(read), error));
  }
  if (error != kHuevantaNoErr) mError = error;
  return true;
}

void ExpertColorFeatures::adoptExpertList(std::unique_ptr<HuevantaItemList> list) {
  mExpertCursor = nullptr;
  mExpertList = std::move(list);
}

bool ExpertColorFeatures::isFetchRunning() const { return mWorker && mWorker->isExpertThreadRunning(); }

HuevantaItemList* ExpertColorFeatures::getExpertColorFeatures() {
  if (!collectFinishedFetch()) return nullptr;
  return mExpertList.get();
}

uint32_t ExpertColorFeatures::getHuevantaErr() {
  if (!collectFinishedFetch()) return mError;
  if (mError != kHuevantaNoErr) return mError;
  return mExpertList ? mExpertList->getHuevantaErr() : kHuevantaNoErr;
}

bool ExpertColorFeatures::isValid() {
  HuevantaItemList* list = getExpertColorFeatures();
  return list != nullptr && list->isValid();
}

bool ExpertColorFeatures::setFeaturesToDefaults() { return getExpertColorFeatures() != nullptr; }

HuevantaItem* ExpertColorFeatures::FirstExpertColorItem() {
  HuevantaItemList* list = getExpertColorFeatures();
  mExpertCursor = list ? list->firstItem() : nullptr;
  return mExpertCursor;
}

HuevantaItem* ExpertColorFeatures::NextExpertColorItem() {
  mExpertCursor = HuevantaItemList::nextItem(mExpertCursor);
  return mExpertCursor;
}

HuevantaItem* ExpertColorFeatures::PrevItem() {
  mExpertCursor = mExpertCursor ? static_cast<HuevantaItem*>(mExpertCursor->prev()) : nullptr;
  return mExpertCursor;
}

HuevantaItem* ExpertColorFeatures::getCurrentExpertColorItem() {
  return mExpertCursor ? NextExpertColorItem() : FirstExpertColorItem();
}

HuevantaItem* ExpertColorFeatures::FirstHuevantaItem() {
  mPaneCursor = mPaneList ? mPaneList->firstItem() : nullptr;
  return mPaneCursor;
}

HuevantaItem* ExpertColorFeatures::NextHuevantaItem() {
  mPaneCursor = HuevantaItemList::nextItem(mPaneCursor);
  return mPaneCursor;
}

HuevantaItem* ExpertColorFeatures::getCurrentHuevantaItem() {
  return mPaneCursor ? NextHuevantaItem() : FirstHuevantaItem();
}

void ExpertColorFeatures::restartWalks() {
  mExpertCursor = nullptr;
  mPaneCursor = nullptr;
}

namespace {
// The item's summary line into the caller's strings; an item without a current option still gives its line.
void SummaryLine(HuevantaItem* item, CFMutableStringRef title, CFMutableStringRef value, bool& enabled) {
  CFStringRef itemTitle = nullptr;
  CFStringRef itemValue = nullptr;
  if (item->getFeatureSummaryInfo(itemTitle, itemValue, enabled)) {
    auto ownedTitle = CFRef<CFStringRef>::Adopt(itemTitle);
    auto ownedValue = CFRef<CFStringRef>::Adopt(itemValue);
    if (title) CFStringReplaceAll(title, ownedTitle.get());
    if (value) CFStringReplaceAll(value, ownedValue.get());
    return;
  }
  CFStringRef name = nullptr;
  auto ownedName = CFRef<CFStringRef>::Adopt(item->getFeatureDisplayName(name) ? name : nullptr);
  if (title) CFStringReplaceAll(title, ownedName ? ownedName.get() : CFSTR(""));
  if (value) CFStringReplaceAll(value, CFSTR(""));
  enabled = item->featureIsEnabled();
}
}  // namespace

bool ExpertColorFeatures::getExpertColorFeatureInfo(CFMutableStringRef title, CFMutableStringRef value, bool& enabled) {
  if (getExpertColorFeatures() == nullptr) return false;
  HuevantaItem* item = getCurrentExpertColorItem();
  if (item == nullptr) return false;
  // Where the server's option has no value the item answers with the PPD's own that stands in, as the job prints.
  SummaryLine(item, title, value, enabled);
  // A printer-side output profile prints in the server option's place: the line names it.
  if (PPDXPopupControl* printerSide = printerSideOutProfile(item); printerSide != nullptr && value != nullptr)
    GetPPDPopupItemDisplayNameAsCFString(printerSide, printerSide->GetValue(), value);
  return true;
}

bool ExpertColorFeatures::getHuevantaPaneFeatureInfo(CFMutableStringRef title, CFMutableStringRef value,
                                                     bool& enabled) {
  if (!mPaneList) return false;
  HuevantaItem* item = getCurrentHuevantaItem();
  if (item == nullptr) return false;
  SummaryLine(item, title, value, enabled);
  return true;
}
