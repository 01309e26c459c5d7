// Narrowing of engine statuses to the 8-bit statuses of knuv_color.
#pragma once

#include <knuv_color/knuv_color.h>

#include <cstdint>

// An engine status as an 8-bit status; a failure never narrows to success.
inline KColorStatus ToColorStatus(int16_t status) {
  if (status > INT8_MAX) return INT8_MAX;
  if (status < INT8_MIN) return INT8_MIN;
  return static_cast<KColorStatus>(status);
}
