// HuevantaItemList and HuevantaPPDItemList: item look-ups, the snapshot, and the expert popups of the color group.
#include "HuevantaItemList.h"

#include <cstring>
#include <new>

#include "HuevantaErrors.h"
#include "HuevantaKeywords.h"
#include "HuevantaPPDItem.h"
#include "HuevantaSettings.h"
#include "NUVPPD.h"
#include "PPDXControls.h"
#include "PPDXGroups.h"
#include "PPDXPopupControl.h"
#include "PPDXRollDown.h"
#include "ProgressHandler.h"

namespace {
// The first item whose text (as `text` reads it) equals `wanted`.
template <typename Text>
HuevantaItem* FindItem(HuevantaItemList const& list, char const* wanted, Text text) {
  // A null name matches nothing, and leaving here keeps null away from strcmp.
  if (wanted == nullptr) return nullptr;
  for (HuevantaItem* item = list.firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
    char const* own = text(item);
    // Items without a text are skipped. With duplicates the one nearest the front of the list
    // wins.
    if (own != nullptr && std::strcmp(own, wanted) == 0) return item;
  }
  return nullptr;
}

// The text's bytes and length for a progress report; a report does not write them.
uint32_t TextLength(char const* text) { return text ? static_cast<uint32_t>(std::strlen(text)) : 0; }
void* TextData(char const* text) { return const_cast<char*>(text); }
}  // namespace

HuevantaItemList::HuevantaItemList() = default;

HuevantaItemList::~HuevantaItemList() = default;

HuevantaItem* HuevantaItemList::nextItem(HuevantaItem* item) {
  return item ? static_cast<HuevantaItem*>(item->next()) : nullptr;
}

HuevantaItem* HuevantaItemList::findByItemName(char const* name) {
  return FindItem(*this, name, [](HuevantaItem* item) { return item->getFeatureDisplayName(); });
}

HuevantaItem* HuevantaItemList::findByKeyword(char const* keyword) {
  return FindItem(*this, keyword, [](HuevantaItem* item) { return item->getFeatureKeyword(); });
}

bool HuevantaItemList::featureIsAvailable(char const* keyword) { return findByKeyword(keyword) != nullptr; }

bool HuevantaItemList::isValid() { return mValid; }

std::string HuevantaItemList::Keyword(char const* keyword) { return keyword ? std::string(keyword) : std::string(); }

bool HuevantaItemList::saveSettings() {
  // The old snapshot is dropped before the new one is built, so after a failed save
  // restoreSettings returns false instead of bringing back older values.
  mSettings.reset();
  auto snapshot = std::make_unique<HuevantaSettings>(this);
  if (!snapshot->isValid()) return false;
  mSettings = std::move(snapshot);
  return true;
}

bool HuevantaItemList::restoreSettings() { return mSettings ? mSettings->restore(this) : false; }

HuevantaPPDItemList::HuevantaPPDItemList(NUVPPD* document, bool initialize, ProgressHandler* handler)
    : mPPD(document), mProgress(handler) {
  if (mPPD == nullptr) return;
  ExpertColorKeywords::initializeHuevanta();
  // Called here, this is this class's own build, whatever a subclass adds.
  if (initialize) mValid = HuevantaPPDItemList::initialize();
}

HuevantaPPDItemList::~HuevantaPPDItemList() = default;

PPDXControls* HuevantaPPDItemList::getPPDControlList() {
  // The error is cleared on entry, so a caller that wants to record a failure must set it after
  // this call, as initialize does.
  mError = kHuevantaNoErr;
  if (mPPD == nullptr || mPPD->GetGroups() == nullptr) return nullptr;
  PPDXGroups* groups = mPPD->GetGroups();
  PPDXGroup* group = groups->Find("TPHuevanta", true);
  // The second group is a fallback only: when the first exists its controls are used, even if none
  // of them turns out to be an expert popup.
  if (group == nullptr) group = groups->Find("TPColor", true);
  // The cast yields null both for a missing group and for a group of another kind, so the single
  // check below covers both.
  auto* rollDown = dynamic_cast<PPDXRollDown*>(group);
  return rollDown ? rollDown->Controls() : nullptr;
}

bool HuevantaPPDItemList::initialize() {
  PPDXControls* controls = getPPDControlList();
  if (controls == nullptr) {
    setHuevantaErr(kHuevantaNotSupportedErr);
    return false;
  }
  // Progress is set up only once there are controls to walk; a document without the color group
  // returns before this.
  initializeProgress();
  bool made = false;
  for (PPDXPopupControl* popup = controls->FirstPopupControl(); popup != nullptr;
       popup = controls->NextPopupControl()) {
    const int index = ExpertColorKeywords::findHuevantaKeywordIdx(popup->Keyword());
    // The look-up stops at the expert keywords. A popup named "*NVSimulation" gives 3 and becomes
    // an item, while "*NVColorMode" sits at 19, beyond the limit of 18, gives -1 and is passed
    // over.
    if (index < 1) continue;
    // A failed allocation arrives in appendItem as null, which records the memory error. The build
    // stops there, and items appended before it stay in the list.
    if (!appendItem(new (std::nothrow) HuevantaPPDItem(popup), index)) return false;
    made = true;
  }
  mHasFeatures = made;
  // Controls without a single expert popup count as unsupported, the same error as having no color
  // group at all.
  mError = made ? kHuevantaNoErr : kHuevantaNotSupportedErr;
  return made;
}

bool HuevantaPPDItemList::appendItem(HuevantaItem* item, int index) {
  if (item == nullptr) {
    setHuevantaErr(kHuevantaMemoryErr);
    return false;
  }
  // The index is set before the item joins the list, so an item found by a walk already carries
  // it.
  item->setIndex(index);
  add(item);
  return true;
}

void HuevantaPPDItemList::setPPD(NUVPPD* document) {
  // The list is left empty after the change of document; rebuildFeatureList has to be called to
  // fill it from the new one.
  mPPD = document;
  resetFeatureList();
}

bool HuevantaPPDItemList::rebuildFeatureList() { return initialize(); }

void HuevantaPPDItemList::resetFeatureList() {
  // The cursor may point at an item about to be deleted, so it is cleared first; getNextFeature
  // then returns null rather than following it.
  mCursor = nullptr;
  deleteAll();
}

// Progress is optional: with no handler, this and the reports below succeed without doing
// anything.
OSStatus HuevantaPPDItemList::initializeProgress() { return mProgress ? mProgress->initProgress() : noErr; }

OSStatus HuevantaPPDItemList::updateProgress(uint32_t code, char const* text) {
  return mProgress ? mProgress->updateProgress(code, TextData(text), TextLength(text)) : noErr;
}

OSStatus HuevantaPPDItemList::startProgress(uint32_t code, char const* text) {
  return mProgress ? mProgress->startProgress(code, TextData(text), TextLength(text)) : noErr;
}

OSStatus HuevantaPPDItemList::endProgress(uint32_t code, char const* text) {
  return mProgress ? mProgress->endProgress(code, TextData(text), TextLength(text)) : noErr;
}

OSStatus HuevantaPPDItemList::reportError(uint32_t code, uint32_t error, char const* text) {
  // The handler takes the error first and the code second, the reverse of this method's own order.
  return mProgress ? mProgress->reportError(static_cast<OSStatus>(error), code, TextData(text), TextLength(text))
                   : noErr;
}

void HuevantaPPDItemList::setHuevantaErr(uint32_t code) { mError = code; }

uint32_t HuevantaPPDItemList::getHuevantaErr() { return mError.load(); }

bool HuevantaPPDItemList::setToDefaults() {
  // The walk uses firstItem and nextItem, not the feature cursor, so a getFirstFeature walk in
  // progress keeps its place.
  for (HuevantaItem* item = firstItem(); item != nullptr; item = nextItem(item))
    item->setValue(item->getDefaultValue());
  return true;
}

bool HuevantaPPDItemList::isValid() { return mValid; }

HuevantaItem* HuevantaPPDItemList::getFirstFeature() {
  mCursor = firstItem();
  return mCursor;
}

HuevantaItem* HuevantaPPDItemList::getNextFeature() {
  // nextItem returns null for null, so once the end is reached further calls stay there until
  // getFirstFeature is called.
  mCursor = nextItem(mCursor);
  return mCursor;
}
