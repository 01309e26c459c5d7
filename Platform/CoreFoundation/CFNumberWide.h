// Integers from 2^63 to 2^64-1, which no CFNumberType holds but property lists carry.
#pragma once
#include <CoreFoundation/CFNumber.h>

#include <cstdint>

namespace cf {

// A number holding `value`, at any size up to 2^64-1.
CFNumberRef NewNumberFromUnsigned64(uint64_t value);
// True, with *value, when the number is an integer of 2^63 or more.
bool NumberBeyondInt64(CFNumberRef number, uint64_t* value);

}  // namespace cf
