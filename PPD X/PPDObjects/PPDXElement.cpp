// PPDXElement: keyword, translation with its cached 8-bit name, visible flag and parent of a node.
#include "PPDXElement.h"

#include <cstring>
#include <new>
#include <vector>

#include "CString.h"
#include "Settings.h"
#include "SettingsStrings.h"
#include "TextConverter.h"

namespace {

// Holds what the nodes of a PPD document share and moves it to and from a store. The CFString
// translation is the master copy; the 8-bit name is derived from it by MakeCachedName on first
// need and dropped whenever the translation is replaced. A parent is stored by keyword only, so an
// element read from a store is an orphan with a pending parent keyword until SetParent links it.
constexpr size_t kTranslationErrorSize = sizeof "Translation Error";

// The translation in the system encoding, through one buffer sized for the widest characters
// and never too small for the failure text.
CString* MakeSystemText(CFStringRef text) {
  if (text == nullptr) return nullptr;
  // Four bytes for each UTF-16 unit and one for the NUL: 5 units give 21 bytes, while 3 units give
  // 13, which is raised to the 18 of the failure text.
  size_t size = static_cast<size_t>(CFStringGetLength(text)) * 4 + 1;
  if (size < kTranslationErrorSize) size = kTranslationErrorSize;
  // Zero-filled, so the buffer reads as "" if nothing is written to it.
  std::vector<char> buffer(size, '\0');
  TextConverter::CFStringToCstring(text, buffer.data(), static_cast<long>(buffer.size()));
  return new (std::nothrow) CString(buffer.data());
}

}  // namespace

CString* CFStringToCString(CFStringRef text) { return MakeSystemText(text); }

PPDXElement::PPDXElement() = default;

PPDXElement::PPDXElement(char const* keyword, CFStringRef translation, bool const& visible) : PPDXElement() {
  // An unassigned mKeyword has no buffer, so Keyword() returns null, which is what the comparisons
  // and Save test for.
  if (keyword != nullptr && *keyword != '\0') mKeyword = keyword;
  mTranslation = CFRef<CFStringRef>::Retain(translation);
  mVisible = visible ? 1 : 0;
}

PPDXElement::PPDXElement(Settings& store, long const& id) : PPDXElement() {
  ReadSettingsString(store, kElementKeywordTag, id, mKeyword);
  // Brings an empty stored keyword to the same "none" state as the constructor above.
  if (mKeyword.Empty()) mKeyword = static_cast<char const*>(nullptr);
  mTranslation = CFRef<CFStringRef>::Adopt(GetSettingsCFString(store, kElementTranslationTag, id));
  // Read in the order Save writes them, so that each is found next to the one before.
  int32_t visible = 0;
  // Without the item the flag stays 0, hence not visible.
  if (store.GetInt32(kElementVisibleTag, id, visible) == noErr) mVisible = visible;
  ReadSettingsString(store, kElementParentTag, id, mPendingParentKeyword);
}

PPDXElement::~PPDXElement() = default;

bool PPDXElement::OkayToDisplay(_DISPLAY_OPTIONS_ const& options) {
  switch (options) {
    case kDisplayVisibleWithParent:
      return IsVisible() && !IsOrphan();
    case kDisplayVisible:
      return IsVisible();
    case kDisplayWithParent:
      return !IsOrphan();
    default:
      return true;
  }
}

char const* PPDXElement::Keyword() const { return mKeyword; }

// Does nothing once a name is cached, so whoever replaces the translation must reset mCachedName
// first.
void PPDXElement::MakeCachedName() const {
  if (mCachedName == nullptr && mTranslation) mCachedName.reset(MakeSystemText(mTranslation.get()));
}

// The pointer leads into mCachedName and ends with it, at the next change of the translation.
char const* PPDXElement::UserName() const {
  if (!mTranslation) return nullptr;
  MakeCachedName();
  return mCachedName ? static_cast<char const*>(*mCachedName) : nullptr;
}

void PPDXElement::SetUserName(char const* text) {
  if (text == nullptr) return;
  MakeCachedName();
  // The comparison uses the 8-bit name, so handing UserName's own text back keeps a translation
  // whose characters the system encoding lacks.
  if (mCachedName != nullptr && *mCachedName == text) return;
  mTranslation =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text, CFStringGetSystemEncoding()));
  mCachedName.reset();
  MakeCachedName();
}

void PPDXElement::SetTranslation(CFStringRef translation) {
  mTranslation = CFRef<CFStringRef>::Retain(translation);
  mCachedName.reset();
  MakeCachedName();
}

char const* PPDXElement::PendingParentKeyword() const { return mPendingParentKeyword; }

CString* PPDXElement::TakePendingParentKeyword() {
  if (PendingParentKeyword() == nullptr) return nullptr;
  // Copied before the drop, which empties the member; a second call returns null.
  CString* keyword = new (std::nothrow) CString(mPendingParentKeyword);
  DropPendingParentKeyword();
  return keyword;
}

void PPDXElement::DropPendingParentKeyword() { mPendingParentKeyword = static_cast<char const*>(nullptr); }

// Elements without keyword equal nothing, not even themselves.
bool PPDXElement::operator==(PPDXElement const& other) const {
  return Keyword() != nullptr && other.Keyword() != nullptr && mKeyword == other.mKeyword;
}

bool PPDXElement::operator==(char const* keyword) const {
  return Keyword() != nullptr && keyword != nullptr && mKeyword == keyword;
}

bool PPDXElement::KeywordMatches(char const* keyword, bool exact) const {
  char const* const own = Keyword();
  if (own == nullptr || keyword == nullptr) return false;
  // The element's keyword is the one searched: "PageSize" is found in "*PageSize", but not the
  // other way round, and "" is found in any keyword.
  return exact ? std::strcmp(own, keyword) == 0 : std::strstr(own, keyword) != nullptr;
}

OSStatus PPDXElement::Save(Settings& store, long const& id) {
  OSStatus status = noErr;
  if (Keyword() != nullptr) {
    status = store.Add(kElementKeywordTag, id, Keyword(), mKeyword.Size());
    if (status != noErr) return status;
  }
  MakeCachedName();
  // The store constructor does not read this name back; it takes the translation and derives the
  // name anew.
  if (mCachedName != nullptr) {
    status = store.Add(kElementNameTag, id, static_cast<char const*>(*mCachedName), mCachedName->Size());
    if (status != noErr) return status;
  }
  if (mTranslation) {
    long length = 0;
    uint8_t* external = CFStringToExternal(mTranslation.get(), &length);
    if (external != nullptr) {
      status = store.Add(kElementTranslationTag, id, external, length);
      // Freed before the status is looked at, so the early return does not leak it.
      delete[] external;
      if (status != noErr) return status;
    }
  }
  status = store.AddInt32(kElementVisibleTag, id, mVisible);
  if (status != noErr) return status;
  // A parent not yet resolved is saved by the keyword it still waits for.
  char const* parentKeyword = mParent ? mParent->Keyword() : PendingParentKeyword();
  // Nothing is written without a parent or when the linked parent has no keyword; the result is
  // then the visible flag's status.
  if (parentKeyword != nullptr)
    status = store.Add(kElementParentTag, id, parentKeyword, static_cast<long>(std::strlen(parentKeyword)));
  return status;
}
