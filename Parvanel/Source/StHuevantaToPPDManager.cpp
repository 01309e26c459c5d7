// StHuevantaToPPDManager, StResyncHuevantaToPPDManager: turn the server's color
// settings into the PPD document's "Bidi" popups, or bring existing ones up to date.
#include "StHuevantaToPPDManager.h"

#include "CString.h"
#include "ColorReplyCheck.h"
#include "HuevantaSession.h"
#include "KeywordContainer.h"
#include "MenuItemsTriplet.h"
#include "NUVPPD.h"
#include "ParvanelText.h"
#include "PPDXControls.h"
#include "PPDXPopupItem.h"
#include "PointerList.h"

#include <cstring>

namespace {

constexpr const char* kHuevantaGroup = "TPHuevanta";
constexpr const char* kBidiSuffix = "Bidi";
constexpr size_t kTextBufferSize = 256;
constexpr size_t kMaxKeyPart = 251;

// The popup's title: the server's own name, as long as the 8-bit translation may be, never cut between the two
// halves of a character beyond 16 bits.
CFRef<CFStringRef> TitleOf(CFStringRef name) {
  if (!name || CFStringGetLength(name) <= static_cast<CFIndex>(kTextBufferSize - 1))
    return CFRef<CFStringRef>::Retain(name);
  CFIndex length = static_cast<CFIndex>(kTextBufferSize - 1);
  const UniChar last = CFStringGetCharacterAtIndex(name, length - 1);
  if (last >= 0xD800 && last <= 0xDBFF) --length;
  return CFRef<CFStringRef>::Adopt(CFStringCreateWithSubstring(kCFAllocatorDefault, name, CFRangeMake(0, length)));
}

// What one popup is made of; what the PPD model does not take is freed here.
class PopupParts {
 public:
  explicit PopupParts(const KeywordContainer& container) {
    size_t keyLength = strnlen(container.GetKeyword(), kMaxKeyPart);
    std::memcpy(mKeyword, container.GetKeyword(), keyLength);
    std::memcpy(mKeyword + keyLength, kBidiSuffix, std::strlen(kBidiSuffix) + 1);
    CopyStringCut(container.GetLocalizedName(), mTranslation, sizeof mTranslation);
    mDefault = new CString(container.GetDefaultItem());
    // A longer menu could not be saved with the document; the session has said so.
    size_t count = 0;
    for (auto it = container.FirstSetting(); it != container.EndSetting() && count < MenuValueCapacity();
         it = container.NextSetting(it), ++count)
      mItems.PushBack(new _PopupItem((*it)->GetKeyword(), (*it)->GetLocalizedName(), nullptr, 0));
  }

  ~PopupParts() {
    if (mTaken) return;
    for (auto it = mItems.Begin(); it != mItems.End(); ++it) delete static_cast<_PopupItem*>(*it);
    delete mDefault;
  }

  PopupParts(const PopupParts&) = delete;
  PopupParts& operator=(const PopupParts&) = delete;

  const char* Keyword() const { return mKeyword; }
  const char* Translation() const { return mTranslation; }
  PointerList& Items() { return mItems; }
  CString* Default() const { return mDefault; }
  // The document took over the items and the default.
  void Taken() { mTaken = true; }

 private:
  char mKeyword[kTextBufferSize] = {};
  char mTranslation[kTextBufferSize] = {};
  CString* mDefault = nullptr;
  PointerList mItems;
  bool mTaken = false;
};

}  // namespace

StHuevantaToPPDManager::StHuevantaToPPDManager(HuevantaSession* session, NUVPPD* document) {
  if (!session || !document) return;
  for (auto it = session->KeywordObjectBegin(); it != session->KeywordObjectEnd(); ++it) {
    PopupParts parts(*it->second);
    if (document->PPDCreatePopupMenu(kHuevantaGroup, parts.Keyword(), parts.Translation(), parts.Items(),
                                     parts.Default()))
      parts.Taken();
  }
  StResyncHuevantaToPPDManager resync(session, document);
}

StResyncHuevantaToPPDManager::StResyncHuevantaToPPDManager(HuevantaSession* session, NUVPPD* document) {
  if (!session || !document) return;
  for (auto it = session->KeywordObjectBegin(); it != session->KeywordObjectEnd(); ++it) {
    PopupParts parts(*it->second);
    if (!document->PPDReconcilePopupMenu(parts.Keyword(), parts.Translation(), parts.Items(), parts.Default()))
      continue;
    parts.Taken();
    // The 8-bit translation loses what the system encoding cannot hold; the popup keeps the server's own name.
    CNTL_TYPE type;
    if (PPDXControl* popup =
            document->GetControls() ? document->GetControls()->Find(parts.Keyword(), type, true) : nullptr)
      popup->SetTranslation(TitleOf(it->second->GetLocalizedName()).get());
  }
}
