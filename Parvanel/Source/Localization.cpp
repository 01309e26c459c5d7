// Localization: the server's localized strings, locales and encodings.
#include "Localization.h"

#include "AsyncTicket.h"
#include "BundleRefLookup.h"
#include "PDEBundle.h"
#include "Parvanel.h"
#include "ParvanelText.h"

#include <cstring>

namespace {

constexpr const char* kFallbackLocale = "en_US";
constexpr int16_t kLocaleUnavailable = -12;

}  // namespace

Localization::Localization(Parvanel* parvanel) : SessionBasedClass(parvanel) {
  CFStringRef key = CFSTR("ServerLanguage");
  CFRef<CFStringRef> language = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(key, GetBundleRef()));
  if (language && CFStringCompare(language.get(), key, CFStringCompareFlags(0)) != kCFCompareEqualTo) {
    if (!CFStringGetCString(language.get(), mLocale, sizeof mLocale, kCFStringEncodingASCII)) mLocale[0] = '\0';
  } else {
    CopyBounded(mLocale, sizeof mLocale, kFallbackLocale);
  }
}

Localization::~Localization() {
  // The session is never marked open, yet its framework session is still ours to close.
  if (mOpen || mSession != 0) LOCL_closeSession(&mSession, 0);
  mOpen = false;
}

int16_t Localization::OpenSession() { return -1; }

AsyncTicket* Localization::OpenSessionAsync() { return nullptr; }

int16_t Localization::OpenSession(int mode) { return WaitForOpen(OpenSessionAsync(mode)); }

AsyncTicket* Localization::OpenSessionAsync(int mode) {
  if (!mOpen && Stopping()) return nullptr;
  auto* ticket = new AsyncTicket(this);
  if (mOpen) return ticket;
  mMode = mode;
  // A reopen replaces the earlier framework session, which nothing uses any more.
  if (mSession != 0) {
    LOCL_closeSession(&mSession, 0);
    mSession = 0;
  }
  LOCL_openSession(ServerHandle(), mode, mLocale, mEncoding, &mSession, ticket->GetTicket());
  return ticket;
}

int16_t Localization::CloseSession() {
  if (!mOpen) return 0;
  int16_t status = LOCL_closeSession(&mSession, 0);
  mSession = 0;
  mOpen = false;
  return status;
}

void Localization::CacheStrings() {
  if (mOpen) mStringsCached = LOCL_cacheStrings(&mSession, 0) == 0;
}

int16_t Localization::LookUp(const char* context, const char* key, const char** text) {
  *text = nullptr;
  if (Stopping()) return kKorvellCancelledErr;
  return LOCL_getStringWithContext(&mSession, context, key, text, 0);
}

CFStringRef Localization::GetKeywordString(const char* key, const char* context) {
  if (!key) return nullptr;
  const char* text = nullptr;
  int16_t status = LookUp(context, key, &text);
  if (status == kLocaleUnavailable) {
    CopyBounded(mLocale, sizeof mLocale, kFallbackLocale);
    OpenSession(mMode);
    status = LookUp(context, key, &text);
  }
  if (status != 0) {
    if (!context) return nullptr;
    status = LookUp(nullptr, key, &text);
    if (status != 0) return nullptr;
  }
  return CreateStringFromServerText(text);
}

CFStringRef Localization::GetOptionString(const char* context, const char* key) {
  if (!key) return nullptr;
  const char* text = nullptr;
  if (LookUp(context, key, &text) != 0) return nullptr;
  return CreateStringFromServerText(text);
}

int16_t Localization::SetLocaleAndEncoding(const char* locale, const char* encoding) {
  bool changed = false;
  if (locale && std::strcmp(locale, mLocale) != 0) {
    CopyBounded(mLocale, sizeof mLocale, locale);
    changed = true;
  }
  if (encoding) {
    CopyBounded(mEncoding, sizeof mEncoding, encoding);
    changed = true;
  }
  if (!changed) return 0;
  CloseSession();
  int16_t status = OpenSession(mMode);
  if (status == 0 && mStringsCached) {
    mStringsCached = false;
    CacheStrings();
  }
  return status;
}

CFRef<CFMutableArrayRef> Localization::BuildList(bool locales) {
  KorvellServerHandle handle = ServerHandle();
  char* current = locales ? mLocale : mEncoding;
  CFRef<CFMutableArrayRef> list =
      CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks));
  if (!list) return list;
  auto append = [&](const char* name) {
    if (!name || CFArrayGetCount(list.get()) >= kMaxListEntries) return;
    CFRef<CFStringRef> entry = CFRef<CFStringRef>::Adopt(CreateMacRomanString(name));
    if (entry) CFArrayAppendValue(list.get(), entry.get());
  };

  if (Stopping()) return list;
  const char* defaultName = nullptr;
  int16_t status =
      locales ? LOCL_getDefaultLocale(handle, &defaultName, 0) : LOCL_getDefaultEncoding(handle, &defaultName, 0);
  if (status == 0 && defaultName) {
    if (current[0] == '\0') CopyBounded(current, kNameBufferSize, defaultName);
    append(defaultName);
  }

  const char** names = nullptr;
  int32_t count = 0;
  if (Stopping()) return list;
  status = locales ? LOCL_getLocales(handle, &names, &count, 0) : LOCL_getEncodings(handle, &names, &count, 0);
  if (status == 0 && names && count > 0) {
    int32_t usable = count < kMaxListEntries ? count : static_cast<int32_t>(kMaxListEntries);
    for (int32_t i = 0; i < usable; ++i) append(names[i]);
  }
  return list;
}

void Localization::FetchValidLocaleList() { mLocaleList = BuildList(true); }

CFArrayRef Localization::GetLocaleList() {
  if (!mLocaleList) FetchValidLocaleList();
  return mLocaleList.get();
}

void Localization::FetchEncodingList() { mEncodingList = BuildList(false); }

CFArrayRef Localization::GetEncodingList() {
  if (!mEncodingList) FetchEncodingList();
  return mEncodingList.get();
}
