// Localization: the server's localized strings, locales and encodings.
#pragma once

#include "CFRef.h"
#include "ServerTextEncoding.h"
#include "SessionBasedClass.h"

#include <CoreFoundation/CoreFoundation.h>

#include <string>
#include <vector>

class Localization : public SessionBasedClass {
 public:
  // Takes the locale from the bundle's "ServerLanguage" string ("en_US" without one).
  explicit Localization(Parvanel* parvanel);
  ~Localization() override;

  // Does nothing: -1.
  int16_t OpenSession() override;
  // Does nothing: null.
  AsyncTicket* OpenSessionAsync() override;
  // Opens for the current locale and encoding and waits; the status. An encoding the server refuses gives
  // way to the server's default. Once open, the connection's text is read in the session's encoding.
  virtual int16_t OpenSession(int mode);
  // Starts opening for the current locale and encoding (chosen first when there is none); the ticket (the
  // caller deletes it).
  virtual AsyncTicket* OpenSessionAsync(int mode);
  // Closes an open session; its status, else 0.
  int16_t CloseSession() override;

  // Asks an open session to cache its strings.
  void CacheStrings();
  // A new CFString of key's text in context (null: none), with the "en_US" and
  // context-free retries; null when the server has none. Key and context are UTF-8, as the client keeps
  // every server text.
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
  // Rebuilds the encoding list the same way. Without an encoding of its own the session then takes one
  // the server offers that holds every character (UTF-8), else the server's default.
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
  // The encoding the session asks for when it has none of its own: UTF-8 where the server offers it.
  void ChooseEncoding();
  // What the connection speaks after an open in the current encoding ("": the server's default).
  ServerTextEncoding OpenedEncoding() const;

  CFRef<CFMutableArrayRef> mLocaleList;
  CFRef<CFMutableArrayRef> mEncodingList;
  bool mStringsCached = true;
  int32_t mMode = 0;
  char mLocale[kNameBufferSize] = {};
  char mEncoding[kNameBufferSize] = {};
  // The server's default encoding and the list it offers, as last fetched.
  std::string mDefaultEncoding;
  std::vector<std::string> mOfferedEncodings;
  bool mEncodingsFetched = false;
  // The encoding was the session's own choice, not the caller's.
  bool mEncodingChosen = false;
  // The encoding the open session's translations come in.
  ServerTextEncoding mSessionText;
};
