// Boolean and special-option controls: values, PostScript, save, rebuild and restore.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "PPDXBooleanControl.h"
#include "PPDXSpecialOption.h"
#include "Settings.h"

using namespace ctltest;

namespace {

// Takes the boolean and special-option controls through their life: build, set a value, emit
// PostScript, save to a Settings store, rebuild from it and restore. MakeBoolean builds the
// control for most boolean tests and turns a null code into empty text of length 0. Save, the
// rebuilding constructor and Restore meet through the id alone, so the same number must be passed
// to each. Comparing Emit of the original with Emit of its rebuilt copy shows whether the code
// survived the store.
std::unique_ptr<PPDXBooleanControl> MakeBoolean(char const* trueCode, char const* falseCode, bool defaultState,
                                                bool withTexts = true) {
  Flags flags;
  std::string const t = trueCode ? trueCode : "";
  std::string const f = falseCode ? falseCode : "";
  return std::make_unique<PPDXBooleanControl>("*NVImageFlag", nullptr, flags.list(), true,
                                              withTexts ? new CString("On") : nullptr, Code(t),
                                              static_cast<long>(t.size()), withTexts ? new CString("Off") : nullptr,
                                              Code(f), static_cast<long>(f.size()), defaultState);
}

TEST(PPDXBooleanControl, PostScriptPerState) {
  // Only the current state's code is written. A state without code still gets its feature block
  // with an empty body: with only a false code, the true state gives Block("*NVImageFlag", "True",
  // "").
  struct Case {
    char const* trueCode;
    char const* falseCode;
    bool state;
    std::string expected;
  } const cases[] = {
      {"/on true def\n", "/on false def\n", true, Block("*NVImageFlag", "True", "/on true def\n")},
      {"/on true def\n", "/on false def\n", false, Block("*NVImageFlag", "False", "/on false def\n")},
      {"/on true def\n", nullptr, false, Block("*NVImageFlag", "False", "")},
      {nullptr, nullptr, true, Block("*NVImageFlag", "True", "")},
      {nullptr, "/on false def\n", true, Block("*NVImageFlag", "True", "")},
      {nullptr, "/on false def\n", false, Block("*NVImageFlag", "False", "/on false def\n")},
  };
  for (auto const& c : cases) {
    // Starts in the opposite state, so the expected output can only come from SetValue.
    auto control = MakeBoolean(c.trueCode, c.falseCode, !c.state);
    control->SetValue(c.state);
    EXPECT_EQ(c.expected, Emit(*control));
  }
  Flags flags;
  // Without a keyword nothing is emitted, although the true state has two bytes of code.
  PPDXBooleanControl noKeyword(nullptr, nullptr, flags.list(), true, nullptr, Code("x\n"), 2, nullptr, nullptr, 0,
                               true);
  EXPECT_EQ("", Emit(noKeyword));
}

TEST(PPDXBooleanControl, ValuesFromTextAndReset) {
  auto control = MakeBoolean(nullptr, nullptr, true);
  EXPECT_EQ(kCntlBoolean, control->Type());
  EXPECT_TRUE(control->IsTrue());
  EXPECT_STREQ("On", control->TrueDisplayText());
  EXPECT_STREQ("Off", control->FalseDisplayText());
  // Text counts as true when its first four letters spell "true" in either case: "Truely" passes,
  // "Tru" is too short and "xTrue" starts wrongly.
  struct Case {
    char const* text;
    bool expected;
  } const cases[] = {{"tRuE", true}, {"TRUE", true},   {"Truely", true}, {"Tru", false},
                     {"", false},    {"False", false}, {"xTrue", false}};
  for (auto const& c : cases) {
    control->SetValue(!c.expected);
    control->SetCurrentControlWithCFString(CF(c.text).get());
    EXPECT_EQ(c.expected, control->IsTrue()) << c.text;
  }
  control->SetCurrentControlWithCFString(nullptr);
  EXPECT_FALSE(control->IsTrue());
  // The state is false here, so going back to the constructor's default of true is visible.
  control->ResetToDefaultValue();
  EXPECT_TRUE(control->IsTrue());
  // The returned string carries a reference that the caller must release; Adopt takes it over.
  CFRef<CFStringRef> value = CFRef<CFStringRef>::Adopt(control->GetCurrentControlValueString());
  EXPECT_EQ("True", Text(value.get()));
}

TEST(PPDXBooleanControl, SaveRebuildAndRestore) {
  auto control = MakeBoolean("/t\n", "/f\n", true);
  // The current value now differs from the default, so a rebuild is right only if both were stored
  // separately.
  control->SetValue(false);
  Settings store;
  ASSERT_EQ(noErr, control->Save(store, 5003));
  PPDXBooleanControl rebuilt(store, 5003);
  EXPECT_FALSE(rebuilt.IsTrue());
  EXPECT_TRUE(rebuilt.DefaultState());
  EXPECT_STREQ("On", rebuilt.TrueDisplayText());
  EXPECT_STREQ("Off", rebuilt.FalseDisplayText());
  EXPECT_EQ(Emit(*control), Emit(rebuilt));
  // Emit shows one state at a time; switching proves that the code of the state not selected at
  // save time was stored too.
  rebuilt.SetValue(true);
  EXPECT_EQ(Block("*NVImageFlag", "True", "/t\n"), Emit(rebuilt));

  rebuilt.SetValue(true);
  EXPECT_EQ(noErr, rebuilt.Restore(store, 5003));
  EXPECT_FALSE(rebuilt.IsTrue());

  // Missing item: the store's status, state kept. Wrong size: an error, state kept.
  EXPECT_EQ(Settings::kItemNotFound, rebuilt.Restore(store, 9999));
  EXPECT_FALSE(rebuilt.IsTrue());
  // Set to true first, since a false state could not show whether the failing Restore left it
  // alone.
  rebuilt.SetValue(true);
  ASSERT_EQ(noErr, store.Add('BCcV', 5003, "\0\0", 2));
  EXPECT_NE(noErr, rebuilt.Restore(store, 5003));
  EXPECT_TRUE(rebuilt.IsTrue());
}

TEST(PPDXBooleanControl, EachStateKeepsItsOwnCodeThroughARebuild) {
  struct Case {
    char const* trueCode;
    char const* falseCode;
  } const cases[] = {{"/t\n", nullptr}, {nullptr, "/f\n"}, {"/t\n", "/f\n"}, {nullptr, nullptr}};
  for (auto const& c : cases) {
    auto control = MakeBoolean(c.trueCode, c.falseCode, true);
    Settings store;
    ASSERT_EQ(noErr, control->Save(store, 5001));
    // Each state's code has its own item, and a state without code writes none, so a rebuild
    // cannot mix them up.
    EXPECT_EQ(c.trueCode != nullptr, store.Exists('BtPT', 5001));
    EXPECT_EQ(c.falseCode != nullptr, store.Exists('BfPT', 5001));
    PPDXBooleanControl rebuilt(store, 5001);
    for (bool const state : {true, false}) {
      control->SetValue(state);
      rebuilt.SetValue(state);
      EXPECT_EQ(Emit(*control), Emit(rebuilt));
    }
  }
}

TEST(PPDXBooleanControl, WithoutTextsWritesNoTextItems) {
  auto control = MakeBoolean(nullptr, nullptr, false, false);
  Settings store;
  ASSERT_EQ(noErr, control->Save(store, 5001));
  EXPECT_FALSE(store.Exists('BCtT', 5001));
  EXPECT_FALSE(store.Exists('BCfT', 5001));
  EXPECT_FALSE(store.Exists('BtPT', 5001));
  PPDXBooleanControl rebuilt(store, 5001);
  // A missing text item comes back as null, not as empty text.
  EXPECT_EQ(nullptr, rebuilt.TrueDisplayText());
  EXPECT_EQ(nullptr, rebuilt.FalseDisplayText());
}

TEST(PPDXSpecialOption, ValueResetSaveAndRebuild) {
  Flags flags;
  PPDXSpecialOption option("*Huevanta", nullptr, flags.list(), "KTV", nullptr, 0, false);
  EXPECT_EQ(kCntlSpecialOption, option.Type());
  EXPECT_STREQ("KTV", option.GetValue());
  EXPECT_EQ("", Emit(option));
  CFRef<CFStringRef> value = CFRef<CFStringRef>::Adopt(option.GetCurrentControlValueString());
  EXPECT_EQ("KTV", Text(value.get()));
  // This control ignores text set this way; its value stays "KTV".
  option.SetCurrentControlWithCFString(CF("Other").get());
  EXPECT_STREQ("KTV", option.GetValue());

  Settings store;
  ASSERT_EQ(noErr, option.Save(store, 5001));
  long size = 0;
  ASSERT_EQ(noErr, store.ItemSize('soVl', 5001, size));
  // The three letters are stored without a terminating NUL.
  EXPECT_EQ(3, size);

  // Reset empties the value; it does not go back to the "KTV" given to the constructor.
  option.ResetToDefaultValue();
  EXPECT_STREQ("", option.GetValue());
  ASSERT_EQ(noErr, option.Save(store, 5002));
  // An empty value still writes an item, of size 0, and the rebuild below must turn it into empty
  // text rather than null.
  ASSERT_EQ(noErr, store.ItemSize('soVl', 5002, size));
  EXPECT_EQ(0, size);
  PPDXSpecialOption rebuilt(store, 5002);
  ASSERT_NE(nullptr, static_cast<char const*>(rebuilt.GetValue()));
  EXPECT_STREQ("", rebuilt.GetValue());
  EXPECT_EQ(noErr, rebuilt.Save(store, 5003));

  EXPECT_EQ(noErr, rebuilt.Restore(store, 5001));
  EXPECT_STREQ("KTV", rebuilt.GetValue());
  // A missing item is no error here and empties the value, whereas the boolean control returns
  // kItemNotFound and keeps its state.
  EXPECT_EQ(noErr, rebuilt.Restore(store, 9999));
  EXPECT_STREQ("", rebuilt.GetValue());

  // A null value given to the constructor is read back as empty text.
  PPDXSpecialOption nullValue("*X", nullptr, flags.list(), nullptr, nullptr, 0, false);
  EXPECT_STREQ("", nullValue.GetValue());
}

}  // namespace
