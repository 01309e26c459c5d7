// HuevantaErrors: the color pane's error codes, their keys in the "HuevantaErr" strings table, and error alerts.
#pragma once

#include <Carbon/Carbon.h>

#include <cstdint>

enum HuevantaErrCode : uint32_t {
  kHuevantaNoErr = 0,
  kHuevantaNoBundleErr = 1,
  kHuevantaPPDInitErr = 2,
  kHuevantaServerNameErr = 3,
  kHuevantaConnErr = 4,
  kHuevantaPrinterNameErr = 5,
  kHuevantaNotSupportedErr = 6,
  kHuevantaNIBErr = 7,
  kHuevantaWindowErr = 8,
  kHuevantaItemsListInitErr = 9,
  kHuevantaControlNotFoundErr = 10,
  kHuevantaParvanelInitErr = 11,
  kHuevantaDeviceErr = 12,
  kHuevantaKorvellFeaturesErr = 13,
  kHuevantaSesssionErr = 14,
  kHuevantaInvalidItemsListErr = 15,
  kHuevantaRolldownNotFoundErr = 16,
  kHuevantaNoControlsErr = 17,
  kHuevantaItemsNotInitialized = 18,
  kHuevantaPPDErr = 19,
  kHuevantaMemoryErr = 20,
  kHuevantaBidiPPDErr = 21,
  kHuevantaParamErr = 22,
  kHuevantaHostNotFoundErr = 23,
  kHuevantaServerErr = 24,
  kHuevantaUserCancelErr = 1001,
  kHuevantaGeneralErr = 1002,
  // The print server did not answer (a failure of the moment: trying again may succeed).
  kHuevantaNoAnswerErr = 1003,
  // No text encoding the print server offers can hold the name of its device.
  kHuevantaDeviceNameErr = 1004
};

class HuevantaErrors {
 public:
  // The key of a code ("kHuevantaConnErr" for 4), or null for a code without one.
  static char const* HuevantaErrorKey(uint32_t code);
  // A new string (caller releases) with the text of the code's key, or null for a code without a key.
  static CFStringRef HuevantaErrorString(uint32_t code);
  // A new string (caller releases) with the text of a key in "HuevantaErr", or null.
  static CFStringRef HuevantaErrorString(CFStringRef key);
  // Shows a one-line alert with an OK button for a code with a key; nothing for other codes.
  static void ReportHuevantaError(uint32_t code, WindowRef parent);
};
