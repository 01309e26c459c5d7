// CFNumber (integers and floating point) and the two CFBooleans.
#include <CoreFoundation/CFNumber.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "CFNumberWide.h"
#include "CFRuntime.h"

// Stores numbers and booleans as immutable objects and converts numbers between C types. A number
// keeps its reported type and both an integer and a double form; isFloat says which one counts,
// and beyondInt64 marks an integer whose unsigned bits sit in the signed field. CFNumberCreate
// first reduces the C type to a fixed-size one and then copies the caller's bytes in through
// MakeNumber. CFNumberGetValue goes the other way and reports loss in its result. Equality and
// ordering both rest on Compare, which compares an integer with a double without rounding the
// integer.
struct __CFNumber : cf::Object {
  __CFNumber(CFNumberType type, bool isFloat, int64_t integer, double real, bool beyondInt64 = false)
      : cf::Object(cf::kTypeNumber),
        type(type),
        isFloat(isFloat),
        beyondInt64(beyondInt64),
        integer(integer),
        real(real) {}
  bool Equals(const cf::Object& other) const override;
  CFHashCode Hash() const override {
    if (!isFloat) return static_cast<CFHashCode>(integer);
    // A whole real hashes as the integer it equals, so 5 and 5.0, which Equals treats as the same,
    // both hash to 5. The bound keeps the cast inside int64_t.
    if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 9.2e18) {
      return static_cast<CFHashCode>(static_cast<int64_t>(real));
    }
    CFHashCode bits = 0;
    std::memcpy(&bits, &real, sizeof bits);
    return bits;
  }
  std::string Describe() const override;

  const CFNumberType type;
  const bool isFloat;
  // An integer from 2^63 to 2^64-1, which property lists carry: `integer` holds its bits.
  const bool beyondInt64;
  // Zero when isFloat is set. Cast it to uint64_t before use when beyondInt64 is set, or it reads
  // as negative.
  const int64_t integer;
  // For an integer this is a converted copy that may be rounded above 2^53, so exact work uses the
  // integer field.
  const double real;
};

struct __CFBoolean : cf::Object {
  explicit __CFBoolean(bool value) : cf::Object(cf::kTypeBoolean), value(value) {}
  std::string Describe() const override { return value ? "true" : "false"; }
  const bool value;
};

namespace {

// The public constants kCFBooleanTrue and kCFBooleanFalse point at these two objects.
cf::Immortal<__CFBoolean> gTrue(true);
cf::Immortal<__CFBoolean> gFalse(false);

const __CFNumber* NumberOf(CFTypeRef ref) { return cf::Cast<__CFNumber>(ref, cf::kTypeNumber); }

bool IsFloatType(CFNumberType type) {
  return type == kCFNumberFloat32Type || type == kCFNumberFloat64Type || type == kCFNumberFloatType ||
         type == kCFNumberDoubleType || type == kCFNumberCGFloatType;
}

// The default covers double, CGFloat, long, long long, CFIndex and NSInteger, all taken as 8 bytes
// wide, as on 64-bit Apple platforms.
CFIndex ByteSize(CFNumberType type) {
  switch (type) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType:
      return 1;
    case kCFNumberSInt16Type:
    case kCFNumberShortType:
      return 2;
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
    case kCFNumberFloat32Type:
    case kCFNumberFloatType:
      return 4;
    default:
      return 8;
  }
}

// Compares an integer and a double exactly.
int CompareIntegerToReal(int64_t integer, double real) {
  if (std::isnan(real)) return -1;
  // This is 2^63, one past the largest int64_t. It is tested before the cast below, which is
  // undefined for a value out of range. -2^63 does fit, hence the strict comparison on the next
  // line.
  if (real >= 9223372036854775808.0) return -1;
  if (real < -9223372036854775808.0) return 1;
  double truncated = std::trunc(real);
  // Comparing as integers avoids rounding: 9007199254740993 against 9007199254740992.0 gives 1,
  // while turning the integer into a double would make them equal.
  int64_t whole = static_cast<int64_t>(truncated);
  if (integer != whole) return integer < whole ? -1 : 1;
  // With equal whole parts the fraction decides: 2 against 2.5 leaves 0.5 and gives -1, and -2
  // against -2.5 leaves -0.5 and gives 1.
  double fraction = real - truncated;
  return fraction > 0 ? -1 : (fraction < 0 ? 1 : 0);
}

// Compares an integer of 2^63 or more (as its bits) and a double exactly.
int CompareBeyondInt64ToReal(uint64_t integer, double real) {
  if (std::isnan(real) || real >= 18446744073709551616.0) return -1;
  // The integer here is at least 2^63, so it exceeds any smaller real. What remains lies from 2^63
  // to below 2^64 and fits uint64_t.
  if (real < 9223372036854775808.0) return 1;
  const uint64_t whole = static_cast<uint64_t>(real);  // doubles this large have no fraction
  return integer < whole ? -1 : (integer > whole ? 1 : 0);
}

// Orders two integers, either of which may lie beyond int64_t.
int CompareIntegers(const __CFNumber& a, const __CFNumber& b) {
  // When just one is flagged it is the larger, since the other fits int64_t.
  if (a.beyondInt64 != b.beyondInt64) return a.beyondInt64 ? 1 : -1;
  if (a.beyondInt64) {
    // As signed values these would be negative, so they are compared as unsigned.
    const uint64_t x = static_cast<uint64_t>(a.integer), y = static_cast<uint64_t>(b.integer);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
}

// Compares an integer number and a double exactly.
int CompareNumberToReal(const __CFNumber& integer, double real) {
  return integer.beyondInt64 ? CompareBeyondInt64ToReal(static_cast<uint64_t>(integer.integer), real)
                             : CompareIntegerToReal(integer.integer, real);
}

int Compare(const __CFNumber& a, const __CFNumber& b) {
  if (!a.isFloat && !b.isFloat) return CompareIntegers(a, b);
  if (a.isFloat && b.isFloat) {
    // Two NaNs count as equal here, unlike with ==, so a NaN number equals itself.
    if (a.real == b.real || (std::isnan(a.real) && std::isnan(b.real))) return 0;
    return a.real < b.real || std::isnan(a.real) ? -1 : 1;
  }
  if (!a.isFloat) return CompareNumberToReal(a, b.real);
  // The helper takes the integer first, so the operands are swapped and the sign of the result is
  // turned back.
  return -CompareNumberToReal(b, a.real);
}

template <typename T>
bool StoreInteger(int64_t value, void* valuePtr) {
  // The low bits are stored even when the value does not fit: 300 as int8_t stores 44 and returns
  // false.
  T stored = static_cast<T>(value);
  std::memcpy(valuePtr, &stored, sizeof stored);
  return value >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
         value <= static_cast<int64_t>(std::numeric_limits<T>::max());
}

template <typename T>
bool StoreIntegerFromReal(double value, void* valuePtr) {
  // The limit is 2^(bits-1), 128 for int8_t, and is exact as a double. INT64_MAX is not, so the
  // upper test is "below the limit" rather than "at most the maximum".
  const double limit = std::ldexp(1.0, static_cast<int>(sizeof(T) * 8 - 1));
  bool inRange = std::isfinite(value) && value >= -limit && value < limit;
  T stored = 0;
  if (inRange) {
    stored = static_cast<T>(value);
  } else if (!std::isnan(value)) {
    // Out-of-range reals are held to the nearest end: for int8_t, 300.0 stores 127 and -300.0
    // stores -128. NaN stores 0.
    stored = value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  }
  std::memcpy(valuePtr, &stored, sizeof stored);
  // True only when nothing was lost: 2.0 passes, while 2.5 stores 2 and returns false.
  return inRange && static_cast<double>(stored) == value;
}

// Makes a number of the given type from the bytes of a T.
template <typename T>
CFNumberRef MakeNumber(CFNumberType type, const void* valuePtr) {
  T value;
  // Copying bytes rather than dereferencing puts no alignment demand on the caller's pointer.
  std::memcpy(&value, valuePtr, sizeof value);
  if constexpr (std::is_floating_point_v<T>) {
    return new __CFNumber(type, true, 0, value);
  } else {
    return new __CFNumber(type, false, value, static_cast<double>(value));
  }
}

// The fixed-size type a C type is stored as, which CFNumberGetType reports.
CFNumberType CanonicalType(CFNumberType type) {
  switch (type) {
    case kCFNumberCharType:
      return kCFNumberSInt8Type;
    case kCFNumberShortType:
      return kCFNumberSInt16Type;
    case kCFNumberIntType:
      return kCFNumberSInt32Type;
    case kCFNumberLongType:
    case kCFNumberLongLongType:
    case kCFNumberCFIndexType:
    case kCFNumberNSIntegerType:
      return kCFNumberSInt64Type;
    case kCFNumberFloatType:
      return kCFNumberFloat32Type;
    case kCFNumberDoubleType:
    case kCFNumberCGFloatType:
      return kCFNumberFloat64Type;
    // Fixed-size types pass through, and so do unknown values, which CFNumberCreate then refuses.
    default:
      return type;
  }
}

}  // namespace

bool __CFNumber::Equals(const cf::Object& other) const {
  return Compare(*this, static_cast<const __CFNumber&>(other)) == 0;
}

std::string __CFNumber::Describe() const {
  char text[64];
  if (beyondInt64) {
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(integer));
  } else if (!isFloat) {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(integer));
  } else {
    // Fifteen digits keep 0.1 as "0.1". If reading the text back gives another double, 17 digits
    // are used, as for 0.1 + 0.2, which prints 0.30000000000000004 instead of 0.3.
    std::snprintf(text, sizeof text, "%.15g", real);
    if (std::strtod(text, nullptr) != real) std::snprintf(text, sizeof text, "%.17g", real);
  }
  return text;
}

// gTrue and gFalse are defined earlier in the same source, so they are constructed before these
// pointers are taken.
const CFBooleanRef kCFBooleanTrue = gTrue.get();
const CFBooleanRef kCFBooleanFalse = gFalse.get();

CFTypeID CFBooleanGetTypeID(void) { return cf::kTypeBoolean; }

Boolean CFBooleanGetValue(CFBooleanRef boolean) {
  const __CFBoolean* object = cf::Cast<__CFBoolean>(boolean, cf::kTypeBoolean);
  return object && object->value;
}

CFTypeID CFNumberGetTypeID(void) { return cf::kTypeNumber; }

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType theType, const void* valuePtr) {
  if (valuePtr == nullptr) return nullptr;
  // After this step the switch needs just the six fixed-size types. The object reports the reduced
  // type, so a number made as an int answers kCFNumberSInt32Type.
  theType = CanonicalType(theType);
  switch (theType) {
    case kCFNumberSInt8Type:
      return MakeNumber<int8_t>(theType, valuePtr);
    case kCFNumberSInt16Type:
      return MakeNumber<int16_t>(theType, valuePtr);
    case kCFNumberSInt32Type:
      return MakeNumber<int32_t>(theType, valuePtr);
    case kCFNumberSInt64Type:
      return MakeNumber<int64_t>(theType, valuePtr);
    case kCFNumberFloat32Type:
      return MakeNumber<float>(theType, valuePtr);
    case kCFNumberFloat64Type:
      return MakeNumber<double>(theType, valuePtr);
    default:
      return nullptr;
  }
}

CFNumberType CFNumberGetType(CFNumberRef number) {
  const __CFNumber* object = NumberOf(number);
  return object ? object->type : kCFNumberSInt32Type;
}

CFIndex CFNumberGetByteSize(CFNumberRef number) {
  const __CFNumber* object = NumberOf(number);
  return object ? ByteSize(object->type) : 0;
}

Boolean CFNumberIsFloatType(CFNumberRef number) {
  const __CFNumber* object = NumberOf(number);
  return object && object->isFloat;
}

// The value is written even when the conversion loses something and the result is false. Nothing
// is written when the number is not usable or valuePtr is null.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr) {
  const __CFNumber* object = NumberOf(number);
  if (!object || !valuePtr) return false;
  if (IsFloatType(theType)) {
    double value = object->isFloat ? object->real : static_cast<double>(object->integer);
    // The line above read the bits as signed, which is negative for such an integer, so the value
    // is taken again as unsigned.
    if (object->beyondInt64) value = static_cast<double>(static_cast<uint64_t>(object->integer));
    if (ByteSize(theType) == 4) {
      float stored = static_cast<float>(value);
      std::memcpy(valuePtr, &stored, sizeof stored);
      // A double that changes when narrowed, such as 0.1, is stored as the nearby float but gives
      // false. NaN never equals itself, so it is accepted separately.
      return static_cast<double>(stored) == value || std::isnan(value);
    }
    std::memcpy(valuePtr, &value, sizeof value);
    // 2^63 and beyond have no int64_t form, so they cannot be exact.
    if (object->beyondInt64)
      return value < 18446744073709551616.0 && static_cast<uint64_t>(value) == static_cast<uint64_t>(object->integer);
    // INT64_MAX becomes 2^63 as a double, so the bound is tested first to keep the cast back in
    // range; that case returns false.
    return object->isFloat || (value < 9223372036854775808.0 && static_cast<int64_t>(value) == object->integer);
  }
  if (object->beyondInt64) {
    // No signed type holds it: the caller gets its low bits (its exact value when read as unsigned) and false.
    std::memset(valuePtr, 0, static_cast<size_t>(ByteSize(theType)));
    std::memcpy(valuePtr, &object->integer, static_cast<size_t>(std::min<CFIndex>(ByteSize(theType), 8)));
    return false;
  }
  // Switching on size lets the C types share the code of the fixed-size type of the same width.
  // Floating-point targets have already returned.
  switch (ByteSize(theType)) {
    case 1:
      return object->isFloat ? StoreIntegerFromReal<int8_t>(object->real, valuePtr)
                             : StoreInteger<int8_t>(object->integer, valuePtr);
    case 2:
      return object->isFloat ? StoreIntegerFromReal<int16_t>(object->real, valuePtr)
                             : StoreInteger<int16_t>(object->integer, valuePtr);
    case 4:
      return object->isFloat ? StoreIntegerFromReal<int32_t>(object->real, valuePtr)
                             : StoreInteger<int32_t>(object->integer, valuePtr);
    default:
      return object->isFloat ? StoreIntegerFromReal<int64_t>(object->real, valuePtr)
                             : StoreInteger<int64_t>(object->integer, valuePtr);
  }
}

CFComparisonResult CFNumberCompare(CFNumberRef number, CFNumberRef otherNumber, void*) {
  const __CFNumber* a = NumberOf(number);
  const __CFNumber* b = NumberOf(otherNumber);
  // A missing number sorts before a present one, and two missing ones are equal.
  if (!a || !b) return a ? kCFCompareGreaterThan : (b ? kCFCompareLessThan : kCFCompareEqualTo);
  int order = Compare(*a, *b);
  return order < 0 ? kCFCompareLessThan : (order > 0 ? kCFCompareGreaterThan : kCFCompareEqualTo);
}

CFNumberRef cf::NewNumberFromUnsigned64(uint64_t value) {
  // Anything that fits int64_t becomes an ordinary number, so beyondInt64 is set just for values
  // of 2^63 and up. The comparisons above depend on that.
  if (value <= static_cast<uint64_t>(INT64_MAX)) {
    const int64_t small = static_cast<int64_t>(value);
    return CFNumberCreate(nullptr, kCFNumberSInt64Type, &small);
  }
  // Built directly because CFNumberCreate has no unsigned type to ask for. 2^63 is held with
  // INT64_MIN in the integer field.
  return new __CFNumber(kCFNumberSInt64Type, false, static_cast<int64_t>(value), static_cast<double>(value), true);
}

// On false *value is left untouched; on true the pointer must be valid, as it is written without a
// check.
bool cf::NumberBeyondInt64(CFNumberRef number, uint64_t* value) {
  const __CFNumber* object = NumberOf(number);
  if (object == nullptr || !object->beyondInt64) return false;
  *value = static_cast<uint64_t>(object->integer);
  return true;
}
