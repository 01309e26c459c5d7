// Localization: the server's localized strings, locales and encodings.
#pragma once

#include "CFRef.h"
#include "SessionBasedClass.h"

#include <CoreFoundation/CoreFoundation.h>

class Localization : public SessionBasedClass {
 public:
  // Takes the locale from the bundle's "ServerLanguage" string ("en_US" without one).
  explicit Localization(Parvanel* parvanel);
  ~Localization() override;

  // Does nothing: -1.
  int16_t OpenSession() override;
  // Does nothing: null.
  AsyncTicket* OpenSessionAsync() override;
  // Opens for the current locale and encoding and waits; the status.
  virtual int16_t OpenSession(int mode);
  // Starts opening for the current locale and encoding; the ticket (the caller deletes it).
  virtual AsyncTicket* OpenSessionAsync(int mode);
  // Closes an open session; its status, else 0.
  int16_t CloseSession() override;

  // Asks an open session to cache its strings.
  void CacheStrings();
  // A new CFString of key's text in context (null: none), with the "en_US" and
  // context-free retries; null when the server has none.
  CFStringRef GetKeywordString(const char* key, const char* context);
  // A new CFString of key's text in context; null on failure.
  CFStringRef GetOptionString(const char* context, const char* key);

  // The current locale and encoding.
  const char* GetCurrentLocale() const { return mLocale; }
  const char* GetCurrentEncoding() const { return mEncoding; }
  // Replaces the locale and encoding and reopens when either changed; the open's status, else 0.
  int16_t SetLocaleAndEncoding(const char* locale, const char* encoding);

  // Rebuilds the locale list: the server default, then its locales (256 at most).
  void FetchValidLocaleList();
  // The locale list, fetched when there is none (not retained for the caller).
  CFArrayRef GetLocaleList();
  // Rebuilds the encoding list the same way.
  void FetchEncodingList();
  // The encoding list, fetched when there is none (not retained for the caller).
  CFArrayRef GetEncodingList();

  static constexpr size_t kNameBufferSize = 64;
  static constexpr CFIndex kMaxListEntries = 256;

 private:
  // The look-up status of key in context, the text through text.
  int16_t LookUp(const char* context, const char* key, const char** text);
  // Builds a list from a default value and the server's list.
  CFRef<CFMutableArrayRef> BuildList(bool locales);

  CFRef<CFMutableArrayRef> mLocaleList;
  CFRef<CFMutableArrayRef> mEncodingList;
  bool mStringsCached = true;
  int32_t mMode = 0;
  char mLocale[kNameBufferSize] = {};
  char mEncoding[kNameBufferSize] = {};
};
