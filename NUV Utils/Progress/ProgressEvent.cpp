// ProgressEvent: the event a worker posts to its pane's window to report progress, and how it is read.
#include "ProgressEvent.h"

#include "CustomCarbonEvent.h"

namespace {

uint32_t GetCode(EventRef event, EventParamName name) {
  UInt32 value = 0;
  if (GetEventParameter(event, name, kProgressParamType, nullptr, sizeof(value), nullptr, &value) != noErr) return 0;
  return value;
}

}  // namespace

void AddProgressCodes(CustomCarbonEvent& event, uint32_t code, uint32_t const* error) {
  UInt32 const codeValue = code;
  event.addParameter(kProgressCodeParam, &codeValue, sizeof(codeValue), kProgressParamType);
  if (error == nullptr) return;
  UInt32 const errorValue = *error;
  event.addParameter(kProgressErrorParam, &errorValue, sizeof(errorValue), kProgressParamType);
}

uint32_t GetProgressCode(EventRef event) { return GetCode(event, kProgressCodeParam); }

uint32_t GetProgressError(EventRef event) { return GetCode(event, kProgressErrorParam); }
