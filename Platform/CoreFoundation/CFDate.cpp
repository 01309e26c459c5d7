// CFDate: a point in time in seconds since 1 January 2001 GMT.
#include <CoreFoundation/CFDate.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

#include "CFRuntime.h"

struct __CFDate : cf::Object {
  explicit __CFDate(CFAbsoluteTime time) : cf::Object(cf::kTypeDate), time(time) {}
  bool Equals(const cf::Object& other) const override {
    return time == static_cast<const __CFDate&>(other).time;
  }
  CFHashCode Hash() const override { return static_cast<CFHashCode>(static_cast<int64_t>(time)); }
  std::string Describe() const override {
    time_t seconds = static_cast<time_t>(std::floor(time + kCFAbsoluteTimeIntervalSince1970));
    struct tm parts {};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d +0000", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
  }
  const CFAbsoluteTime time;
};

const CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void) {
  struct timeval now {};
  gettimeofday(&now, nullptr);
  return now.tv_sec + now.tv_usec / 1e6 - kCFAbsoluteTimeIntervalSince1970;
}

CFTypeID CFDateGetTypeID(void) { return cf::kTypeDate; }

CFDateRef CFDateCreate(CFAllocatorRef, CFAbsoluteTime at) { return new __CFDate(at); }

CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef theDate) {
  const __CFDate* date = cf::Cast<__CFDate>(theDate, cf::kTypeDate);
  return date ? date->time : 0.0;
}

CFComparisonResult CFDateCompare(CFDateRef theDate, CFDateRef otherDate, void*) {
  CFAbsoluteTime a = CFDateGetAbsoluteTime(theDate), b = CFDateGetAbsoluteTime(otherDate);
  return a < b ? kCFCompareLessThan : (a > b ? kCFCompareGreaterThan : kCFCompareEqualTo);
}
