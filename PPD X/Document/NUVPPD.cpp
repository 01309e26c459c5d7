// NUVPPD construction, build, destruction and queries.
#include "NUVPPD.h"

#include <cstring>

#include "CStringSoup.h"
#include "CString.h"
#include "ConstraintForest.h"
#include "DisplayOptionsScope.h"
#include "GroupName.h"
#include "ItemConstraintList.h"
#include "KeywordTo_PPDControl.h"
#include "NUVPPDElementLists.h"
#include "PPDFile.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "PPDXErrors.h"
#include "PPDXGroup.h"
#include "PPDXGroups.h"
#include "PPDXProperties.h"
#include "PPDXProperty.h"
#include "PPDXShortcuts.h"
#include "TextConverter.h"

// Builds a document from its file, answers queries on it and frees what it owns. Each constructor
// here runs Initialize before it stores the parse options, because Initialize clears them, and
// Build makes the collections before parsing. The constructors that take a location skip Build
// when the printer name is not valid, so the collections can stay null and the queries test for
// that. Both forests hold indices into one soup and can only be read together with it.
NUVPPD::NUVPPD(__CFURL const* url, _PARSE_OPTIONS_ const& options, __CFArray const* names) : PPDX(url, names) {
  Initialize();
  mParseOptions = options;
  if (IsValidPrinterName()) Build();
}

NUVPPD::NUVPPD(FSSpec const& location, _PARSE_OPTIONS_ const& options, __CFArray const* names) : PPDX(location, names) {
  Initialize();
  mParseOptions = options;
  if (IsValidPrinterName()) Build();
}

NUVPPD::NUVPPD(_PARSE_OPTIONS_ const& options) : PPDX() {
  Initialize();
  mParseOptions = options;
  Build();
}

void NUVPPD::Initialize() {
  // The plain pointer members have no initial values of their own; nulling them here lets the
  // destructor run on a document that was never built.
  mParseOptions = 0;
  mProperties = nullptr;
  mGroups = nullptr;
  mControls = nullptr;
  mShortcuts = nullptr;
  mInstallableOptions = false;
  mInstallableRollDown = nullptr;
  mNVFileVersion = nullptr;
  mNVVersion = nullptr;
  mKeywordMap = nullptr;
  mConstraints = nullptr;
  mRequires = nullptr;
  mConstraintSoup = nullptr;
  mRebuilt = false;
}

void NUVPPD::Build() {
  mProperties = new PPDXProperties;
  mGroups = new PPDXGroups;
  mControls = new PPDXControls;
  mConstraintSoup = new CStringSoup;
  mKeywordMap = new KeywordTo_PPDControl;
  mConstraints = new ConstraintForest;
  mRequires = new ConstraintForest;
  // A document without file keeps its empty collections and records none of the errors below.
  if (!mPPDFile) return;

  Parse();

  if (mProperties->Empty()) RecordError(new PPDXErrorObj(kPPDXErrNoPages, false));
  if (mGroups->Empty()) RecordError(new PPDXErrorObj(kPPDXErrNoGroups, false));
  // The options are process-wide, so the search for a first control is made independent of what
  // the caller had set.
  DisplayOptionsScope all(kDisplayAll);
  CNTL_TYPE type;
  if (!mControls->First(type)) RecordError(new PPDXErrorObj(kPPDXErrNoControls, false));
}

NUVPPD::~NUVPPD() {
  delete mConstraints;
  delete mConstraintSoup;
  delete mKeywordMap;
  delete mRequires;
  {
    // The elements are reached by walking the collections, so the walks run under kDisplayAll and
    // not under whatever options are set at this moment.
    DisplayOptionsScope all(kDisplayAll);
    if (mProperties) {
      for (PPDXProperty* page : AllPages(*mProperties)) delete page;
      delete mProperties;
    }
    if (mGroups) {
      for (PPDXGroup* group : AllGroups(*mGroups)) delete group;
      delete mGroups;
    }
    if (mControls) {
      for (PPDXControl* control : AllControls(*mControls)) delete control;
      delete mControls;
    }
    delete mNVFileVersion;
    delete mNVVersion;
    delete mShortcuts;
  }
  DeletePendingLists();
}

void NUVPPD::DeletePendingLists() {
  // The cast names the type to destroy, so this list may hold only CString objects and mGroupNames
  // only GroupName objects.
  for (PointerListItr it = mShortcutKeywords.Begin(); it != mShortcutKeywords.End(); ++it)
    delete static_cast<CString*>(*it);
  // Emptying drops the deleted pointers, so the destructor's call deletes nothing twice after an
  // earlier one.
  mShortcutKeywords.MakeEmpty();
  for (PointerListItr it = mGroupNames.Begin(); it != mGroupNames.End(); ++it) delete static_cast<GroupName*>(*it);
  mGroupNames.MakeEmpty();
}

void NUVPPD::Record(PPDXErrorObj* error) {
  if (error) RecordError(error);
}

bool NUVPPD::operator==(NUVPPD const& other) const {
  // A document without file equals no other, not even itself.
  if (!mPPDFile || !other.mPPDFile) return false;
  if (std::strcmp(mPPDFile->getPath(), other.mPPDFile->getPath()) != 0) return false;
  char const* mine = PCFileName();
  char const* theirs = other.PCFileName();
  // With a name missing, the documents are equal only if both lack it.
  if (!mine || !theirs) return mine == theirs;
  return std::strcmp(mine, theirs) == 0;
}

bool NUVPPD::GetFileSpec(FSSpec& location) {
  if (!mPPDFile) return false;
  mPPDFile->getFileInfo(&location);
  return true;
}

char const* NUVPPD::NVFileVersion() const {
  return mNVFileVersion ? static_cast<char const*>(*mNVFileVersion) : nullptr;
}

char const* NUVPPD::NVVersion() const { return mNVVersion ? static_cast<char const*>(*mNVVersion) : nullptr; }

int32_t NUVPPD::ConstraintEntryCount(bool requires) const {
  ConstraintForest const* forest = requires ? mRequires : mConstraints;
  if (!forest || !mConstraintSoup) return 0;
  int32_t count = 0;
  // Forest keys are soup indices, so each index is tried as a first keyword, with -1 to take in
  // all its options. A soup of 5 texts makes 5 queries, and those without a tree give null.
  for (std::size_t key = 0; key < mConstraintSoup->size(); ++key) {
    ItemConstraintList* entries = forest->GetConstraintList(static_cast<long>(key), -1);
    if (entries) count += static_cast<int32_t>(entries->size());
    delete entries;
  }
  return count;
}

PPDXGroup* NUVPPD::FindGroupElement(char const* keyword) const {
  return mGroups ? mGroups->Find(keyword, true) : nullptr;
}

GroupName* NUVPPD::FindGroupName(char const* keyword) const {
  for (ConstPointerListItr it = mGroupNames.Begin(); it != mGroupNames.End(); ++it) {
    GroupName const* name = static_cast<GroupName const*>(*it);
    if (name->Keyword() && keyword && std::strcmp(name->Keyword(), keyword) == 0) return const_cast<GroupName*>(name);
  }
  return nullptr;
}

CFRef<CFStringRef> NUVPPD::Translate(char const* text) const {
  if (!mTextConverter || !text) return CFRef<CFStringRef>();
  return CFRef<CFStringRef>::Adopt(mTextConverter->ConvertToCFString(text, static_cast<long>(std::strlen(text))));
}
