// PPDXElement: what every node of a PPD document has: keyword, translation, visible flag, parent.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <cstdint>
#include <memory>

#include "CFRef.h"
#include "CString.h"
#include "NUVPPDOptions.h"

class Settings;

// Settings tags of an element.
enum : uint32_t {
  kElementKeywordTag = 'KyWd',
  kElementNameTag = 'LcNm',
  kElementTranslationTag = 'LcCF',
  kElementVisibleTag = 'isVs',
  kElementParentTag = 'PrNm'
};

class PPDXElement {
 public:
  // No keyword, no translation, not visible, no parent.
  PPDXElement();
  // A keyword (none for null or ""), a translation (retained) and the visible flag.
  PPDXElement(char const* keyword, __CFString const* translation, bool const& visible);
  // Keyword, translation, visible flag and the pending parent keyword from the store.
  PPDXElement(Settings& store, long const& id);
  virtual ~PPDXElement() = 0;

  PPDXElement(PPDXElement const&) = delete;
  PPDXElement& operator=(PPDXElement const&) = delete;

  // Whether the display filter admits the element.
  virtual bool OkayToDisplay(_DISPLAY_OPTIONS_ const& options);
  // Writes the element's items under `id`; the status of the last item written.
  virtual OSStatus Save(Settings& store, long const& id);

  // The keyword, or null.
  char const* Keyword() const;
  // The translation as text in the system encoding (made once), or null without translation.
  char const* UserName() const;
  // The translation (not retained for the caller), or null.
  __CFString const* CFStringUserName() const { return mTranslation.get(); }
  // Replaces the translation by `text` (system encoding) unless it already reads so; the cached
  // name follows. A text that cannot be made a CFString leaves neither.
  void SetUserName(char const* text);
  // Replaces the translation by a CFString (retained; null: none), which may hold characters the system
  // encoding lacks; the cached name follows.
  void SetTranslation(__CFString const* translation);
  // True when the visible flag is set.
  bool IsVisible() const { return mVisible != 0; }
  // True when there is no parent.
  bool IsOrphan() const { return mParent == nullptr; }
  // The parent, or null.
  PPDXElement* GetParent() const { return mParent; }
  // Sets the parent.
  void SetParent(PPDXElement* parent) { mParent = parent; }

  // The parent's keyword read from a store and not yet resolved, or null.
  char const* PendingParentKeyword() const;
  // Hands the pending parent keyword to the caller (who deletes it); null when there is none.
  CString* TakePendingParentKeyword();
  // Forgets the pending parent keyword once the parent is linked or known to be missing.
  void DropPendingParentKeyword();

  // True when both have keywords and they are byte-equal.
  bool operator==(PPDXElement const& other) const;
  // True when the element has a keyword equal to `keyword`.
  bool operator==(char const* keyword) const;
  // True when the element's keyword equals `keyword` (exact) or contains it; never without keyword.
  bool KeywordMatches(char const* keyword, bool exact) const;

 private:
  void MakeCachedName() const;

  // Held in the element: a keyword is short, so it needs no allocation of its own. A CString
  // without buffer stands for none.
  CString mKeyword;
  mutable std::unique_ptr<CString> mCachedName;
  CFRef<CFStringRef> mTranslation;
  int32_t mVisible = 0;
  PPDXElement* mParent = nullptr;
  CString mPendingParentKeyword;
};

// A new CString (the caller deletes it) with the CFString in the system encoding, as UserName makes it.
CString* CFStringToCString(__CFString const* text);
