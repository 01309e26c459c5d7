// PPDXShortcuts: the shortcut popups, their walk and look-ups, and their store items.
#include "PPDXShortcuts.h"

#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "PointerList.h"
#include "Settings.h"

#include "ControlStoreItems.h"

namespace {

// Keeps a list of control pointers and offers those that are popups, by walk or by keyword.
// WalkFrom does the searching for First and Next, and Find, the named look-ups and Save run on top
// of these two. They share one mCursor, so a look-up or a Save in the middle of a caller's walk
// moves that walk. The store holds keywords instead of pointers, so rebuilding needs a collection
// in which the controls can already be found.
constexpr unsigned long kShortcutTag = 'StCt';
constexpr long kCountId = 6000;
constexpr long kFirstKeywordId = 6001;

}  // namespace

PPDXShortcuts::PPDXShortcuts(PointerList& controls) {
  for (PointerListItr it = controls.Begin(); it != controls.End(); ++it) {
    mControls.push_back(static_cast<PPDXControl*>(*it));
  }
}

PPDXShortcuts::PPDXShortcuts(Settings& store, PPDXControls* controls) {
  if (controls == nullptr) return;
  long const count = store.StoredCount(kShortcutTag, kCountId);
  long id = kFirstKeywordId;
  for (long i = 0; i < count; ++i) {
    auto const keyword = ControlStore::ReadText(store, kShortcutTag, id);
    // Save counts all entries but writes only popups with a keyword, under consecutive ids. For a
    // popup, a null and another popup the count is 3 with keywords at 6001 and 6002, so the third
    // read finds nothing.
    if (!keyword) continue;
    ++id;
    CNTL_TYPE type = kCntlNone;
    mControls.push_back(controls->Find(keyword->c_str(), type, true));
  }
}

PPDXShortcuts::~PPDXShortcuts() = default;

PPDXPopupControl* PPDXShortcuts::WalkFrom(size_t index) {
  for (mCursor = index; mCursor < mControls.size(); ++mCursor) {
    // The cast gives null for a null entry as well as for another kind of control, so both are
    // passed over.
    if (auto* popup = dynamic_cast<PPDXPopupControl*>(mControls[mCursor])) return popup;
  }
  return nullptr;
}

PPDXPopupControl* PPDXShortcuts::First() { return WalkFrom(0); }

// After the last popup mCursor equals the size, and further calls keep returning null.
PPDXPopupControl* PPDXShortcuts::Next() { return mCursor < mControls.size() ? WalkFrom(mCursor + 1) : nullptr; }

PPDXPopupControl* PPDXShortcuts::Find(char const* keyword, bool const& exact) {
  if (keyword == nullptr) return nullptr;
  for (PPDXPopupControl* popup = First(); popup != nullptr; popup = Next()) {
    if (popup->KeywordMatches(keyword, exact)) return popup;
  }
  return nullptr;
}

PPDXPopupControl* PPDXShortcuts::PageSize() { return Find("*PageSize", true); }
PPDXPopupControl* PPDXShortcuts::InputSlot() { return Find("*InputSlot", true); }
PPDXPopupControl* PPDXShortcuts::Duplex() { return Find("*NVDuplex", true); }
PPDXPopupControl* PPDXShortcuts::Orientation() { return Find("*NV_PAPER_ORIENTATION", true); }
PPDXPopupControl* PPDXShortcuts::Huevanta() { return Find("Need Huevanta keyword... stay tuned", true); }
PPDXPopupControl* PPDXShortcuts::MediaSource() { return Find("Need media source keyword... stay tuned", true); }

OSStatus PPDXShortcuts::Save(Settings& store) {
  OSStatus status = store.AddInt32(kShortcutTag, kCountId, static_cast<int32_t>(mControls.size()));
  if (status != noErr) return status;
  long id = kFirstKeywordId;
  for (PPDXPopupControl* popup = First(); popup != nullptr; popup = Next()) {
    char const* const keyword = popup->Keyword();
    if (keyword == nullptr) continue;
    status = ControlStore::AddText(store, kShortcutTag, id++, keyword);
    if (status != noErr) break;
  }
  return status;
}
