// k10 localization: sessions, localized strings, locales and encodings.
#include <k10/k10.h>

#include "Engine.h"

#include <optional>
#include <string>

using kcore::Engine;
using kcore::Session;
using kcore::SessionKind;
using kcore::Status;

// Serves localized text and the server's locales and encodings. A session fixes a locale and an
// encoding when it opens; look-ups then go by locale, context and key through the server's string
// tables. Opening a session also switches the encoding of the whole connection, so it affects
// device and feature text read afterwards. The default and list getters need only a connection and
// point into the server model, so the caller must not free what they return.
K10Status LOCL_openSession(KorvellServerHandle handle, int32_t, const char* locale, const char* encoding,
                           KorvellSession* outSession, KorvellTicket ticket) {
  // Copies, because with a ticket the setup runs on a worker after this call has returned, when
  // the caller's buffers may be gone.
  std::string localeName = locale ? locale : "";
  std::string encodingName = encoding ? encoding : "";
  return Engine::Shared().OpenSessionOn("LOCL_openSession", handle, ticket, SessionKind::Localization, outSession,
                                        [localeName, encodingName](Session& session) -> Status {
                                          // No encoding named: the server's default.
                                          std::optional<kcore::TextEncoding> text =
                                              encodingName.empty() ? kcore::TextEncoding::DefaultOf(session.Server())
                                                                   : kcore::TextEncoding::Named(encodingName);
                                          // Failing here leaves the connection's encoding
                                          // unchanged and the session unregistered.
                                          if (!text) return kKorvellEncodingUnavailableErr;
                                          session.locale = localeName;
                                          session.encoding = encodingName;
                                          session.text = *text;
                                          // The connection's other text follows the encoding asked for.
                                          session.connection->SetEncoding(*text);
                                          return kKorvellNoErr;
                                        });
}

// The body does nothing, since look-ups read the server model directly; the call still checks the
// session and makes the simulated wait.
K10Status LOCL_cacheStrings(KorvellSession* session, int32_t) {
  return Engine::Shared().CallOnSession("LOCL_cacheStrings", session, SessionKind::Localization, nullptr,
                                        [](const auto&) { return Status(kKorvellNoErr); });
}

K10Status LOCL_closeSession(KorvellSession* session, int32_t) {
  return Engine::Shared().CloseSession(session, SessionKind::Localization) ? kKorvellNoErr : kKorvellBadHandleErr;
}

K10Status LOCL_getStringWithContext(KorvellSession* session, const char* context, const char* key, const char** outText,
                                    int32_t) {
  if (!key || !outText) return kKorvellParamErr;
  *outText = nullptr;
  return Engine::Shared().CallOnSession(
      "LOCL_getStringWithContext", session, SessionKind::Localization, nullptr, [&](const auto& open) -> Status {
        const kcore::ServerModel& server = open->Server();
        // A session opened without a locale uses the server's default; if that is missing too, the
        // look-up runs with an empty name.
        std::string locale = open->locale.empty() ? server.defaultLocale.value_or("") : open->locale;
        auto table = server.strings.find(locale);
        // A missing locale has its own status, unlike a missing context or key, so a client can
        // tell the two cases apart.
        if (table == server.strings.end()) return kKorvellLocaleUnavailableErr;
        // The client names the text in the session's encoding, as it was given it.
        std::optional<std::string> contextName = context ? open->text.In(context) : std::string();
        std::optional<std::string> keyName = open->text.In(key);
        // A null context was turned into an empty string above, which is looked up like any other
        // context name.
        if (!contextName || !keyName) return kKorvellNotFoundErr;
        auto texts = table->second.find(*contextName);
        if (texts == table->second.end()) return kKorvellNotFoundErr;
        auto text = texts->second.find(*keyName);
        if (text == texts->second.end()) return kKorvellNotFoundErr;
        *outText = open->connection->Keep(open->text.Out(text->second));
        return kKorvellNoErr;
      });
}

namespace {

// The boolean picks the field: true for the locale, false for the encoding. The text is not
// converted with Out.
K10Status DefaultOf(const char* operation, KorvellServerHandle handle, const char** out, bool locale) {
  if (!out) return kKorvellParamErr;
  *out = nullptr;
  return Engine::Shared().CallOn(operation, handle, nullptr, [&](const auto& connection) -> Status {
    const auto& value = locale ? connection->server->defaultLocale : connection->server->defaultEncoding;
    if (!value) return kKorvellNotFoundErr;
    *out = value->c_str();
    return kKorvellNoErr;
  });
}

K10Status ListOf(const char* operation, KorvellServerHandle handle, const char*** outList, int32_t* outCount,
                 bool locales) {
  if (!outList || !outCount) return kKorvellParamErr;
  *outList = nullptr;
  *outCount = 0;
  return Engine::Shared().CallOn(operation, handle, nullptr, [&](const auto& connection) {
    // The count leaves out the last entry, so a stored list of three entries reports 2. The stored
    // list must hold at least one entry, or size() - 1 would wrap.
    const auto& list = locales ? connection->server->localeList : connection->server->encodingList;
    *outList = const_cast<const char**>(list.data());
    *outCount = static_cast<int32_t>(list.size() - 1);
    return Status(kKorvellNoErr);
  });
}

}  // namespace

K10Status LOCL_getDefaultLocale(KorvellServerHandle handle, const char** outLocale, int32_t) {
  return DefaultOf("LOCL_getDefaultLocale", handle, outLocale, true);
}

K10Status LOCL_getDefaultEncoding(KorvellServerHandle handle, const char** outEncoding, int32_t) {
  return DefaultOf("LOCL_getDefaultEncoding", handle, outEncoding, false);
}

K10Status LOCL_getLocales(KorvellServerHandle handle, const char*** outLocales, int32_t* outCount, int32_t) {
  return ListOf("LOCL_getLocales", handle, outLocales, outCount, true);
}

K10Status LOCL_getEncodings(KorvellServerHandle handle, const char*** outEncodings, int32_t* outCount, int32_t) {
  return ListOf("LOCL_getEncodings", handle, outEncodings, outCount, false);
}
