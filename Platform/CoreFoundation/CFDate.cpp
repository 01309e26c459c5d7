// CFDate: a point in time in seconds since 1 January 2001 GMT.
#include <CoreFoundation/CFDate.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

#include "CFDateParts.h"
#include "CFRuntime.h"

// Implements dates as a fixed count of seconds since the start of 2001, with the calendar helpers
// their text needs. The constant kCFAbsoluteTimeIntervalSince1970 links this scale to Unix time:
// it is added before splitting a time into calendar parts and subtracted when the clock is read.
struct __CFDate : cf::Object {
  explicit __CFDate(CFAbsoluteTime time) : cf::Object(cf::kTypeDate), time(time) {}
  bool Equals(const cf::Object& other) const override { return time == static_cast<const __CFDate&>(other).time; }
  CFHashCode Hash() const override {
    // Converting a double outside the int64_t range is undefined, so huge values, infinities and
    // NaN all hash to 0. The fraction is dropped, so 1.2 and 1.7 share a hash.
    return std::fabs(time) < 9.2e18 ? static_cast<CFHashCode>(static_cast<int64_t>(time)) : 0;
  }
  std::string Describe() const override {
    struct tm parts = cf::UtcPartsOf(time);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d +0000", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
  }
  const CFAbsoluteTime time;
};

const CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

struct tm cf::UtcPartsOf(CFAbsoluteTime time) {
  constexpr double kLimit = 1.0e15;  // some thirty million years either way
  // Rounding down keeps times before 1970 in the right second: -0.5 becomes -1, not 0.
  double seconds = std::floor(time + kCFAbsoluteTimeIntervalSince1970);
  // The negated test also catches NaN, which fails every comparison and could not be converted to
  // time_t.
  if (!(seconds > -kLimit)) seconds = -kLimit;
  if (seconds > kLimit) seconds = kLimit;
  time_t whole = static_cast<time_t>(seconds);
  struct tm parts {};
  gmtime_r(&whole, &parts);
  return parts;
}

int cf::DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // By this rule 2000 is a leap year and 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void) {
  struct timeval now {};
  gettimeofday(&now, nullptr);
  return now.tv_sec + now.tv_usec / 1e6 - kCFAbsoluteTimeIntervalSince1970;
}

CFTypeID CFDateGetTypeID(void) { return cf::kTypeDate; }

CFDateRef CFDateCreate(CFAllocatorRef, CFAbsoluteTime at) { return new __CFDate(at); }

CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef theDate) {
  const __CFDate* date = cf::Cast<__CFDate>(theDate, cf::kTypeDate);
  // Null or another type reads as 0.0, so CFDateCompare ranks it as the start of 2001.
  return date ? date->time : 0.0;
}

CFComparisonResult CFDateCompare(CFDateRef theDate, CFDateRef otherDate, void*) {
  CFAbsoluteTime a = CFDateGetAbsoluteTime(theDate), b = CFDateGetAbsoluteTime(otherDate);
  return a < b ? kCFCompareLessThan : (a > b ? kCFCompareGreaterThan : kCFCompareEqualTo);
}
