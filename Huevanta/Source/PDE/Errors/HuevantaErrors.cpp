// HuevantaErrors: the color error codes' keys, their texts from "HuevantaErr", and error alerts.
#include "HuevantaErrors.h"

#include "CFRef.h"
#include "PDEBundle.h"
#include "UI_NUVAlert.h"

namespace {
// Keys of codes 0 to 24, as the strings table spells them.
char const* const kErrorKeys[] = {"kHuevantaNoErr",
                                  "kHuevantaNoBundleErr",
                                  "kHuevantaPPDInitErr",
                                  "kHuevantaServerNameErr",
                                  "kHuevantaConnErr",
                                  "kHuevantaPrinterNameErr",
                                  "kHuevantaNotSupportedErr",
                                  "kHuevantaNIBErr",
                                  "kHuevantaWindowErr",
                                  "kHuevantaItemsListInitErr",
                                  "kHuevantaControlNotFoundErr",
                                  "kHuevantaParvanelInitErr",
                                  "kHuevantaDeviceErr",
                                  "kHuevantaKorvellFeaturesErr",
                                  "kHuevantaSesssionErr",
                                  "kHuevantaInvalidItemsListErr",
                                  "kHuevantaRolldownNotFoundErr",
                                  "kHuevantaNoControlsErr",
                                  "kHuevantaItemsNotInitialized",
                                  "kHuevantaPPDErr",
                                  "kHuevantaMemoryErr",
                                  "kHuevantaBidiPPDErr",
                                  "kHuevantaParamErr",
                                  "kHuevantaHostNotFoundErr",
                                  "kHuevantaServerErr"};
}  // namespace

// The table is indexed by the code itself, so the order of its entries must match the codes: 4
// gives "kHuevantaConnErr" and 24, the last, gives "kHuevantaServerErr". Codes past the table are
// compared one by one, and an unknown code gives null. The returned text is a constant that
// callers must not free.
char const* HuevantaErrors::HuevantaErrorKey(uint32_t code) {
  if (code < sizeof(kErrorKeys) / sizeof(kErrorKeys[0])) return kErrorKeys[code];
  if (code == kHuevantaUserCancelErr) return "kHuevantaUserCancelErr";
  if (code == kHuevantaGeneralErr) return "kHuevantaGeneralErr";
  if (code == kHuevantaNoAnswerErr) return "kHuevantaNoAnswerErr";
  if (code == kHuevantaDeviceNameErr) return "kHuevantaDeviceNameErr";
  return nullptr;
}

// Goes from code to key to localized text, with null passed along when the code has no key. The
// caller owns the returned string, as ReportHuevantaError shows by handing it to the alert for
// release.
CFStringRef HuevantaErrors::HuevantaErrorString(uint32_t code) {
  char const* key = HuevantaErrorKey(code);
  if (key == nullptr) return nullptr;
  auto keyString =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, key, kCFStringEncodingASCII));
  // The key string is released when this function returns, after the lookup has used it. If it
  // could not be created, the overload receives null and returns null.
  return HuevantaErrorString(keyString.get());
}

CFStringRef HuevantaErrors::HuevantaErrorString(CFStringRef key) {
  if (key == nullptr) return nullptr;
  return PDEBundle::GetLocalizedCFStringFromFile(key, CFSTR("HuevantaErr"));
}

// Shows the code's text in an alert on the parent window. Code 0 has a key like the others and is
// not filtered out here, so callers decide whether there is an error to report.
void HuevantaErrors::ReportHuevantaError(uint32_t code, WindowRef parent) {
  // A code without a key has no text to show, so no alert is shown for it.
  CFStringRef text = HuevantaErrorString(code);
  if (text == nullptr) return;
  // The alert takes the text over and releases it.
  UI_NUVAlert::TellUser(text, 1, parent, nullptr);
}
