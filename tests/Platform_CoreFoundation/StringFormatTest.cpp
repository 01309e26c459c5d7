// CFStringCreateWithFormat: conversions, flags, width and precision.
#include <gtest/gtest.h>

#include "CFText.h"

namespace {

// Checks the text that CFString's printf-style formatting produces. Format forwards its variadic
// arguments as a va_list, adopts the created string and returns its contents through Text. The
// conversions are therefore run while the table is being built, and the loop after it only
// compares finished strings. The second test formats onto the end of an existing mutable string
// instead.
std::string Format(CFStringRef format, ...) {
  va_list arguments;
  va_start(arguments, format);
  CFRef<CFStringRef> text =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithFormatAndArguments(nullptr, nullptr, format, arguments));
  va_end(arguments);
  return Text(text.get());
}

TEST(StringFormat, Conversions) {
  const int seven = 7;
  CFRef<CFNumberRef> number = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt32Type, &seven));
  // Fields without a NUL, read no further than the precision allows.
  const char unterminated[4] = {'A', 'B', 'C', 'D'};
  const UniChar unterminatedWide[2] = {'h', 'i'};
  // Too-wide arguments keep only their low bits: %hd of 70000 gives 70000 - 65536 = 4464, and %hhu
  // of 257 gives 1. 2.25 is an exact tie and rounds to the even 2.2, while 2.345 is stored
  // slightly above its decimal value and gives 2.35. The byte 0x8E passed to %s is é in Mac Roman.
  struct Case {
    std::string actual;
    std::string expected;
  } const cases[] = {
      {Format(CFSTR("%d copies"), 3), "3 copies"},
      {Format(CFSTR("%5d|%-5d|%05d"), 42, 42, -42), "   42|42   |-0042"},
      {Format(CFSTR("%ld %lu"), -5000000000L, 5000000000UL), "-5000000000 5000000000"},
      {Format(CFSTR("%u %x %X %o"), 4294967295u, 255, 255, 8), "4294967295 ff FF 10"},
      {Format(CFSTR("%hd %hhu"), 70000, 257), "4464 1"},
      {Format(CFSTR("%f %.2f %8.3f"), 1.5, 2.345, -3.14159), "1.500000 2.35   -3.142"},
      {Format(CFSTR("%g %e"), 0.0001, 12345.0), "0.0001 1.234500e+04"},
      {Format(CFSTR("%s|%10s|%-4s|%.3s"), "abc", "right", "l", "truncate"), "abc|     right|l   |tru"},
      {Format(CFSTR("%s"), "caf\x8E"), "café"},
      {Format(CFSTR("%@ = %@"), CFSTR("Größe"), number.get()), "Größe = 7"},
      {Format(CFSTR("[%8@][%-6@]"), CFSTR("A4"), CFSTR("B5")), "[      A4][B5    ]"},
      {Format(CFSTR("%*d|%.*f"), 4, 9, 1, 2.25), "   9|2.2"},
      {Format(CFSTR("%c%C"), 'x', 0x263A), "x☺"},
      {Format(CFSTR("100%% %@"), nullptr), "100% (null)"},
      {Format(CFSTR("%s"), static_cast<const char*>(nullptr)), "(null)"},
      {Format(CFSTR("trailing %")), "trailing %"},
      {Format(CFSTR("%@"), kCFBooleanTrue), "true"},
      {Format(CFSTR("%.4s|%.2S"), unterminated, unterminatedWide), "ABCD|hi"},
      {Format(CFSTR("%n")), "%n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(StringFormat, AppendFormat) {
  CFRef<CFMutableStringRef> text = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  // Appending must keep what is already there, so "1/" followed by "2" reads "1/2".
  CFStringAppendFormat(text.get(), nullptr, CFSTR("%d/"), 1);
  CFStringAppendFormat(text.get(), nullptr, CFSTR("%s"), "2");
  EXPECT_EQ(Text(text.get()), "1/2");
}

}  // namespace
