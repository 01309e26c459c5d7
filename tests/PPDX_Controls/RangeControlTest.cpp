// Range controls: clamping and stepping, injected PostScript, save, rebuild and restore.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "ControlTestSupport.h"
#include "PPDXFloatRangeControl.h"
#include "PPDXRangeControl.h"
#include "Settings.h"

using namespace ctltest;

namespace {

// In the default code, <*NVX> marks the place where the value is written. The code's length is
// passed apart from its bytes, and an empty string gives a control without code.
std::unique_ptr<PPDXRangeControl> MakeRange(long minimum, long maximum, long increment, long defaultValue,
                                            std::string const& code = "/X <*NVX> def\n") {
  Flags flags;
  return std::make_unique<PPDXRangeControl>("*NVX", nullptr, flags.list(), Code(code), static_cast<long>(code.size()),
                                            minimum, maximum, increment, defaultValue, true);
}

// Restore answers the store's status for a missing value item, and 0 with the value left for one of
// another size (the item under id is replaced by a 2-byte one).
template <typename Range>
void ExpectRestoreSkipsMissingAndOddItems(Range& range, Settings& store, long id, typename Range::Value kept) {
  // No caller saves anything under 9999, so the value item is missing for sure.
  EXPECT_EQ(Settings::kItemNotFound, range.Restore(store, 9999));
  // This overwrites the value saved under id, so a test has to finish its own restores from that
  // id before it calls this helper.
  ASSERT_EQ(noErr, store.Add('RCVl', id, "\1\2", 2));
  // SetValue clamps and steps, so kept has to lie in the range and on a step, or the comparison
  // below would fail for the wrong reason.
  range.SetValue(kept);
  EXPECT_EQ(noErr, range.Restore(store, id));
  EXPECT_EQ(kept, range.GetValue());
}

TEST(PPDXRangeControl, SetValueClampsAndSteps) {
  struct Case {
    // The value is clamped first and then cut towards zero to a multiple of the increment, counted
    // from 0 and not from the minimum: 52 by 5 gives 50, -47 by 10 gives -40, and 7 in 5..100 by
    // 10 gives 0, below the minimum. An increment of 0 or -1 leaves the value alone; INT_MIN
    // divided by -1 would not fit in 32 bits. With the bounds reversed, 10..0, the result is the
    // maximum, 0.
    long minimum, maximum, increment, input, expected;
  } const cases[] = {
      {0, 100, 5, 52, 50},
      {0, 100, 5, -3, 0},
      {0, 100, 5, 103, 100},
      {0, 100, 5, 100, 100},
      {-50, 50, 10, -47, -40},
      {5, 100, 10, 7, 0},
      {0, 100, 1, 37, 37},
      {10, 0, 1, 5, 0},
      {0, 100, 0, 37, 37},
      {LONG_MIN, LONG_MAX, -1, INT_MIN, INT_MIN},
      {INT_MIN, 0, 7, LONG_MIN, -2147483646},
      {INT_MIN, INT_MAX, 3, LONG_MAX, 2147483646},
  };
  for (auto const& c : cases) {
    auto range = MakeRange(c.minimum, c.maximum, c.increment, 0);
    range->SetValue(c.input);
    EXPECT_EQ(c.expected, range->GetValue())
        << c.minimum << ".." << c.maximum << " step " << c.increment << " input " << c.input;
  }
}

TEST(PPDXRangeControl, DefaultIsUncheckedUntilReset) {
  auto range = MakeRange(0, 100, 5, 7);
  EXPECT_EQ(kCntlRange, range->Type());
  EXPECT_EQ(7, range->GetValue());
  EXPECT_EQ(7, range->DefaultValue());
  // Construction takes the default 7 as it is, but a reset goes through the same stepping as
  // SetValue: 7 by 5 becomes 5.
  range->ResetToDefaultValue();
  EXPECT_EQ(5, range->GetValue());
}

TEST(PPDXRangeControl, PostScriptInjectsTheValue) {
  auto range = MakeRange(0, 100, 5, 25);
  // The value appears twice, as the option of the block and in place of the marker in the code.
  EXPECT_EQ(Block("*NVX", "25", "/X 25 def\n"), Emit(*range));
  range->SetValue(30);
  EXPECT_EQ(Block("*NVX", "30", "/X 30 def\n"), Emit(*range));
  // A value given as text is neither clamped nor stepped, so 250 stands although the maximum is
  // 100. The SetValue(-5) further down is clamped to 0 again.
  range->SetCurrentControlWithCFString(CF("250").get());
  EXPECT_EQ(250, range->GetValue());
  EXPECT_EQ(Block("*NVX", "250", "/X 250 def\n"), Emit(*range));
  range->SetValue(-5);
  EXPECT_EQ(Block("*NVX", "0", "/X 0 def\n"), Emit(*range));
  CFRef<CFStringRef> text = CFRef<CFStringRef>::Adopt(range->GetCurrentControlValueString());
  EXPECT_EQ("0", Text(text.get()));

  // Without code the block is still written around an empty body; without a keyword, as in the
  // control below, nothing is written at all.
  auto noCode = MakeRange(0, 100, 5, 25, "");
  EXPECT_EQ(Block("*NVX", "25", ""), Emit(*noCode));

  Flags flags;
  PPDXRangeControl noKeyword(nullptr, nullptr, flags.list(), Code("x\n"), 2, 0, 1, 1, 0, true);
  EXPECT_EQ("", Emit(noKeyword));
}

TEST(PPDXRangeControl, SaveRebuildAndRestore) {
  auto range = MakeRange(-10, 90, 5, 15);
  // 40 differs from the default 15, so the rebuilt control shows whether it took the stored value
  // or the default.
  range->SetValue(40);
  Settings store;
  ASSERT_EQ(noErr, range->Save(store, 5007));
  PPDXRangeControl rebuilt(store, 5007);
  EXPECT_EQ(40, rebuilt.GetValue());
  EXPECT_EQ(-10, rebuilt.MinVal());
  EXPECT_EQ(90, rebuilt.MaxVal());
  EXPECT_EQ(5, rebuilt.Increment());
  EXPECT_EQ(15, rebuilt.DefaultValue());
  EXPECT_EQ(Emit(*range), Emit(rebuilt));

  rebuilt.SetValue(0);
  EXPECT_EQ(noErr, rebuilt.Restore(store, 5007));
  EXPECT_EQ(40, rebuilt.GetValue());
  EXPECT_EQ(Block("*NVX", "40", "/X 40 def\n"), Emit(rebuilt));

  // Has to come last, because it replaces the value item that the checks above read. 10 lies in
  // -10..90 and on a step of 5.
  ExpectRestoreSkipsMissingAndOddItems(rebuilt, store, 5007, 10);
}

TEST(PPDXFloatRangeControl, SetValueSnapsOnlyNearMultiples) {
  struct Case {
    // An increment of 0 turns stepping off, so 1.26 stays. By 1, -2.5 goes towards zero to -2, and
    // 20 is clamped to the maximum, 10.
    long minimum, maximum, increment;
    float input, expected;
  } const cases[] = {
      {0, 10, 0, 1.26f, 1.26f}, {-10, 10, 1, -2.5f, -2.0f}, {0, 10, 1, 20.0f, 10.0f},
      {0, 10, 0, 3.0f, 3.0f},   {-10, 10, 0, -3.0f, -3.0f},
  };
  for (auto const& c : cases) {
    Flags flags;
    PPDXFloatRangeControl range("*F", nullptr, flags.list(), nullptr, 0, c.minimum, c.maximum, c.increment, 0, true);
    range.SetValue(c.input);
    EXPECT_FLOAT_EQ(c.expected, range.GetValue()) << c.input;
  }
}

TEST(PPDXFloatRangeControl, HalfStepsAndTruncatedPostScript) {
  Flags flags;
  PPDXFloatRangeControl range("*F", nullptr, flags.list(), Code("<*F> x\n"), 7, 0, 10, 1, 0, true);
  EXPECT_EQ(kCntlRange, range.Type());
  // Increment 0.5 is not reachable from the PPD's integers; the store carries it.
  Settings store;
  ASSERT_EQ(noErr, range.Save(store, 5001));
  float const half = 0.5f;
  int32_t raw = 0;
  // The store keeps a float as its 32 raw bits in an integer item. memcpy carries the bits over
  // unchanged, where a cast would turn 0.5 into 0.
  std::memcpy(&raw, &half, 4);
  ASSERT_EQ(noErr, store.AddInt32('RCIn', 5001, raw));
  PPDXFloatRangeControl stepped(store, 5001);
  // By 0.5, 1.26 is left as it is, though the PostScript gets only its whole part, 1. The value
  // 1.004, close to a multiple, is pulled to 1.0.
  stepped.SetValue(1.26f);
  EXPECT_FLOAT_EQ(1.26f, stepped.GetValue());
  EXPECT_EQ(Block("*F", "1", "1 x\n"), Emit(stepped));
  stepped.SetValue(1.004f);
  EXPECT_FLOAT_EQ(1.0f, stepped.GetValue());

  // 1e300 is beyond a float and beyond the range's maximum of 10. It is saturated instead of
  // clamped to 10, and the number written is the largest 32-bit integer.
  stepped.SetCurrentControlWithCFString(CF("1e300").get());
  EXPECT_EQ(Block("*F", "2147483647", "2147483647 x\n"), Emit(stepped));
  // Read from the first control and not from the one rebuilt with the changed increment; its value
  // is still the initial 0.
  CFRef<CFStringRef> text = CFRef<CFStringRef>::Adopt(range.GetCurrentControlValueString());
  EXPECT_EQ("0.000000", Text(text.get()));

  stepped.SetValue(3.0f);
  ASSERT_EQ(noErr, stepped.Save(store, 5002));
  PPDXFloatRangeControl again(store, 5002);
  EXPECT_FLOAT_EQ(3.0f, again.GetValue());
  again.SetValue(7.0f);
  EXPECT_EQ(noErr, again.Restore(store, 5002));
  EXPECT_FLOAT_EQ(3.0f, again.GetValue());

  ExpectRestoreSkipsMissingAndOddItems(again, store, 5002, 4.0f);
}

// A foreign store may hold any float bits: a value that is no finite number still goes into the
// PostScript as a whole number in 32 bits.
TEST(PPDXFloatRangeControl, RestoredNonFiniteValuesWriteWholeNumbers) {
  struct Case {
    char const* name;
    float stored;
    char const* number;
  } const cases[] = {
      {"NaN", NAN, "0"},
      {"infinity", INFINITY, "2147483647"},
      {"minus infinity", -INFINITY, "-2147483648"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Flags flags;
    PPDXFloatRangeControl range("*F", nullptr, flags.list(), Code("<*F> x\n"), 7, 0, 10, 1, 0, true);
    Settings store;
    int32_t raw = 0;
    std::memcpy(&raw, &c.stored, 4);
    // Only the value item is stored under 7001, and that is all Restore needs; the bounds and the
    // increment stay those of the control.
    ASSERT_EQ(noErr, store.AddInt32('RCVl', 7001, raw));
    ASSERT_EQ(noErr, range.Restore(store, 7001));
    // Restore doesn't clamp: infinity is not brought down to the maximum 10 but reaches the
    // PostScript as the 32-bit limit on its side, and NaN becomes 0.
    EXPECT_EQ(Block("*F", c.number, std::string(c.number) + " x\n"), Emit(range));
  }
}

// The two kinds share one base; what each does its own way: the PPD's integers saturate to 32 bits
// in the whole-number kind and become floats in the other; a text is read as its leading integer or
// as a floating-point value (saturated), shown with "%d" or "%f", and goes into the PostScript as a
// whole number.
TEST(PPDXRangeControls, EachKindConvertsParsesShowsAndWritesItsOwnWay) {
  Flags flags;
  PPDXRangeControl wide("*NVX", nullptr, flags.list(), nullptr, 0, LONG_MIN, LONG_MAX, 1, LONG_MAX, true);
  EXPECT_EQ(INT32_MIN, wide.MinVal());
  EXPECT_EQ(INT32_MAX, wide.MaxVal());
  EXPECT_EQ(INT32_MAX, wide.GetValue());
  PPDXFloatRangeControl wideFloat("*NVX", nullptr, flags.list(), nullptr, 0, LONG_MIN, LONG_MAX, 1, LONG_MAX, true);
  // The float kind keeps the size of the long bounds, rounded to the nearest float, where the
  // whole-number kind above stops at the 32-bit limits.
  EXPECT_FLOAT_EQ(static_cast<float>(LONG_MIN), wideFloat.MinVal());
  EXPECT_FLOAT_EQ(static_cast<float>(LONG_MAX), wideFloat.MaxVal());

  // For "1e3" the whole-number kind stops reading at the "e" and gives 1, while the float kind
  // gives 1000. A text without a leading number gives 0 in both. "-1e300" saturates to the lowest
  // finite float, shown in full by "%f", and then to the lowest 32-bit integer in the PostScript.
  struct Case {
    bool floating;
    char const* text;
    char const* shown;
    char const* number;
  } const cases[] = {
      {false, "2.5", "2", "2"},
      {true, "2.5", "2.500000", "2"},
      {false, "-12.7", "-12", "-12"},
      {true, "-12.7", "-12.700000", "-12"},
      {false, "1e3", "1", "1"},
      {true, "1e3", "1000.000000", "1000"},
      {false, "abc", "0", "0"},
      {true, "abc", "0.000000", "0"},
      {true, "-1e300", "-340282346638528859811704183484516925440.000000", "-2147483648"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.floating ? "float " : "int ") + c.text);
    // Held through the base class, so one set of calls checks both kinds.
    std::unique_ptr<PPDXControl> control;
    if (c.floating) {
      control = std::make_unique<PPDXFloatRangeControl>("*NVX", nullptr, flags.list(), Code("/X <*NVX> def\n"), 14, 0,
                                                        10, 1, 0, true);
    } else {
      control = MakeRange(0, 10, 1, 0);
    }
    // Both controls run from 0 to 10, yet -12 and 1000 are expected below, because a value set
    // from text is not clamped.
    control->SetCurrentControlWithCFString(CF(c.text).get());
    CFRef<CFStringRef> shown = CFRef<CFStringRef>::Adopt(control->GetCurrentControlValueString());
    EXPECT_EQ(c.shown, Text(shown.get()));
    EXPECT_EQ(Block("*NVX", c.number, std::string("/X ") + c.number + " def\n"), Emit(*control));
  }
}

}  // namespace
