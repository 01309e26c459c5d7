// Localization: the server's localized strings, locales and encodings.
#include "Localization.h"

#include "AsyncTicket.h"
#include "BundleRefLookup.h"
#include "PDEBundle.h"
#include "Parvanel.h"
#include "ParvanelText.h"

#include <cstring>
#include <optional>
#include <string>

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

int16_t Localization::OpenSession(int mode) {
  int16_t status = WaitForOpen(OpenSessionAsync(mode));
  if (status == kKorvellEncodingUnavailableErr && mEncodingChosen && mEncoding[0] != '\0') {
    // The server's own default is always there to fall back on; an encoding the caller named is not swapped.
    mEncoding[0] = '\0';
    status = WaitForOpen(OpenSessionAsync(mode));
  }
  if (status == 0) {
    mSessionText = OpenedEncoding();
    if (mParvanel) mParvanel->SetTextEncoding(mSessionText);
  }
  return status;
}

AsyncTicket* Localization::OpenSessionAsync(int mode) {
  if (!mOpen && Stopping()) return nullptr;
  // The session's texts are read in the encoding it asks for, so it asks for a known one.
  if (!mOpen && mEncoding[0] == '\0' && !mEncodingsFetched) FetchEncodingList();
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
  // The server reads the names in the session's encoding; one it cannot hold names nothing there.
  std::optional<std::string> serverKey = mSessionText.FromUTF8(key);
  std::optional<std::string> serverContext = context ? mSessionText.FromUTF8(context) : std::string();
  if (!serverKey || !serverContext) return kKorvellNotFoundErr;
  return LOCL_getStringWithContext(&mSession, context ? serverContext->c_str() : nullptr, serverKey->c_str(), text, 0);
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
  return mSessionText.CreateString(text, "a translation");
}

CFStringRef Localization::GetOptionString(const char* context, const char* key) {
  if (!key) return nullptr;
  const char* text = nullptr;
  if (LookUp(context, key, &text) != 0) return nullptr;
  return mSessionText.CreateString(text, "a translation");
}

int16_t Localization::SetLocaleAndEncoding(const char* locale, const char* encoding) {
  bool changed = false;
  if (locale && std::strcmp(locale, mLocale) != 0) {
    CopyBounded(mLocale, sizeof mLocale, locale);
    changed = true;
  }
  if (encoding) {
    CopyBounded(mEncoding, sizeof mEncoding, encoding);
    mEncodingChosen = false;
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
    // The encoding is chosen once the whole list is known.
    if (current[0] == '\0' && locales) CopyBounded(current, kNameBufferSize, defaultName);
    append(defaultName);
  }
  if (!locales) {
    mDefaultEncoding = status == 0 && defaultName ? defaultName : "";
    mOfferedEncodings.clear();
    mEncodingsFetched = true;
  }

  const char** names = nullptr;
  int32_t count = 0;
  if (Stopping()) return list;
  status = locales ? LOCL_getLocales(handle, &names, &count, 0) : LOCL_getEncodings(handle, &names, &count, 0);
  if (status == 0 && names && count > 0) {
    int32_t usable = count < kMaxListEntries ? count : static_cast<int32_t>(kMaxListEntries);
    for (int32_t i = 0; i < usable; ++i) {
      append(names[i]);
      if (!locales && names[i]) mOfferedEncodings.emplace_back(names[i]);
    }
  }
  if (!locales) ChooseEncoding();
  return list;
}

void Localization::ChooseEncoding() {
  // Until a session opens, the connection speaks the server's default.
  if (mSession == 0 && mParvanel) {
    if (std::optional<ServerTextEncoding> spoken = ServerTextEncoding::Named(mDefaultEncoding.c_str()))
      mParvanel->SetTextEncoding(*spoken);
  }
  if (mEncoding[0] != '\0') return;
  std::vector<const std::string*> offered = {&mDefaultEncoding};
  for (const std::string& name : mOfferedEncodings) offered.push_back(&name);
  // One that holds every character, so that no text of the server comes with a character lost.
  for (const std::string* name : offered) {
    std::optional<ServerTextEncoding> encoding = ServerTextEncoding::Named(name->c_str());
    if (encoding && encoding->HoldsEveryCharacter()) {
      CopyBounded(mEncoding, sizeof mEncoding, name->c_str());
      mEncodingChosen = true;
      return;
    }
  }
  // Else the default, unless the client cannot read it and the server offers one it can.
  if (!ServerTextEncoding::Named(mDefaultEncoding.c_str())) {
    for (const std::string* name : offered) {
      if (ServerTextEncoding::Named(name->c_str())) {
        CopyBounded(mEncoding, sizeof mEncoding, name->c_str());
        mEncodingChosen = true;
        return;
      }
    }
  }
  CopyBounded(mEncoding, sizeof mEncoding, mDefaultEncoding.c_str());
  mEncodingChosen = true;
}

ServerTextEncoding Localization::OpenedEncoding() const {
  if (std::optional<ServerTextEncoding> asked = ServerTextEncoding::Named(mEncoding)) return *asked;
  // No encoding asked for, or one the client does not know that the server took: the server's default,
  // and without one the UTF-8 that a server without a default speaks.
  if (std::optional<ServerTextEncoding> spoken = ServerTextEncoding::Named(mDefaultEncoding.c_str())) return *spoken;
  return ServerTextEncoding();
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
