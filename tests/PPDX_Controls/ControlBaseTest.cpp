// The control base: feature framing, placeholder injection, flags, keyword checks, base items.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ControlStoreItems.h"
#include "ControlTestSupport.h"
#include "PPDXSpecialOption.h"
#include "Settings.h"

using namespace ctltest;

namespace {

// Tests what controls share, using PPDXSpecialOption as the concrete type: feature framing,
// placeholder replacement, the flag walk, keyword checks and the items kept in a Settings store.
// GeneratePSOutputData works in two passes: with a null buffer it returns the size, then the
// caller allocates and calls again with the same arguments to fill. A framing case holds the code
// length apart from the code, so the two can disagree. The store tests save a control, sometimes
// replace one item by hand, and rebuild from the same id to see how the bytes are read.
struct FramingCase {
  char const* keyword;
  char const* option;
  std::string code;
  long codeLength;
  bool framed;
  std::string expected;
};

TEST(PPDXControlBase, FeatureBlockFramingIsByteExactAndSizeMatchesFill) {
  std::string const duplex = "<< /Duplex true >> setpagedevice\n";
  // The table passes 33 as a literal length, so the text must really be that long.
  ASSERT_EQ(33u, duplex.size());
  // The length decides, not the text: 0 or -4 gives an empty body even with code present, and 3
  // cuts "code\n" to "cod". An empty body still yields one newline, framed or not. A null option
  // leaves its place blank after the keyword, while a null keyword suppresses all output.
  FramingCase const cases[] = {
      {"*Duplex", "DuplexNoTumble", duplex, 33, true,
       "%%BeginFeature: *Duplex DuplexNoTumble\n" + duplex + "%%EndFeature\n"},
      {"*Duplex", "DuplexNoTumble", "", 0, true, "%%BeginFeature: *Duplex DuplexNoTumble\n\n%%EndFeature\n"},
      {"*Duplex", "DuplexNoTumble", duplex, 0, true, "%%BeginFeature: *Duplex DuplexNoTumble\n\n%%EndFeature\n"},
      {"*Duplex", "DuplexNoTumble", duplex, -4, true, "%%BeginFeature: *Duplex DuplexNoTumble\n\n%%EndFeature\n"},
      {"*Duplex", "", "x\n", 2, true, "%%BeginFeature: *Duplex \nx\n%%EndFeature\n"},
      {"*Duplex", nullptr, "", 0, true, "%%BeginFeature: *Duplex \n\n%%EndFeature\n"},
      {"*Duplex", "A", "", 0, false, "\n"},
      {"*Duplex", "A", "code\n", 5, false, "code\n"},
      {"*Duplex", "A", "code\n", 3, false, "cod"},
      {nullptr, "A", "code\n", 5, true, ""},
  };
  for (auto const& c : cases) {
    Flags flags;
    PPDXSpecialOption control(c.keyword, nullptr, flags.list(), "", nullptr, 0, true);
    auto const* code = reinterpret_cast<unsigned char const*>(c.code.data());
    long const length = c.codeLength;
    long const size =
        control.GeneratePSOutputData(nullptr, c.code.empty() ? nullptr : code, length, c.option, c.framed);
    // Four spare bytes filled with 0xEE follow the reported size, so the byte just past the output
    // can be inspected within the buffer.
    std::vector<unsigned char> buffer(static_cast<size_t>(size) + 4, 0xEE);
    long const filled =
        control.GeneratePSOutputData(buffer.data(), c.code.empty() ? nullptr : code, length, c.option, c.framed);
    EXPECT_EQ(size, filled);
    EXPECT_EQ(c.expected, std::string(buffer.begin(), buffer.begin() + filled))
        << (c.keyword ? c.keyword : "<none>") << " framed=" << c.framed;
    // Still 0xEE only if the fill pass stopped at the size that the first pass reported.
    EXPECT_EQ(0xEE, buffer[static_cast<size_t>(size)]);
  }
}

TEST(PPDXControlBase, DuplexBlockIs85Bytes) {
  Flags flags;
  PPDXSpecialOption control("*Duplex", nullptr, flags.list(), "", nullptr, 0, true);
  std::string const code = "<< /Duplex true >> setpagedevice\n";
  // The header line takes 16 + 7 + 1 + 14 + 1 = 39 bytes, the code 33 and "%%EndFeature\n" 13,
  // which makes 85.
  EXPECT_EQ(85, control.GeneratePSOutputData(nullptr, reinterpret_cast<unsigned char const*>(code.data()), 33,
                                             "DuplexNoTumble", true));
  // Without code a single newline stands for the body: 39 + 1 + 13 = 53.
  EXPECT_EQ(53, control.GeneratePSOutputData(nullptr, nullptr, 0, "DuplexNoTumble", true));
}

struct InjectCase {
  char const* name;
  std::string code;
  char const* value;
  std::string expected;
};

TEST(PPDXControlBase, InjectReplacesEveryPlaceholderAndEscapes) {
  // A placeholder is the name in angle brackets, matched without regard to case. Backslashes and
  // parentheses in the value gain a backslash, because they would otherwise alter or end a
  // PostScript string: a(b)c becomes a\(b\)c. A null value acts as an empty one, and an unclosed
  // placeholder or a null name leaves the code unchanged. Bytes above 0x7F pass through as they
  // are.
  InjectCase const cases[] = {
      {"*Kw", "(<*kw>) show\n", "a\\b", "(a\\\\b) show\n"},
      {"*Kw", "<*Kw> <*KW>\n", "7", "7 7\n"},
      {"*Kw", "(<*Kw>) show\n", "a(b)c", "(a\\(b\\)c) show\n"},
      {"*Kw", "(<*Kw>) show\n", "", "() show\n"},
      {"*Kw", "(<*Kw>) show\n", nullptr, "() show\n"},
      {"*Kw", "no placeholder\n", "x", "no placeholder\n"},
      {"*Kw", "<*Kw", "x", "<*Kw"},
      {nullptr, "(<*Kw>)\n", "x", "(<*Kw>)\n"},
      {"*Kw", "\xC3\xA9<*Kw>\n", "\xE9", "\xC3\xA9\xE9\n"},
  };
  for (auto const& c : cases) {
    // Inject hands back a buffer even when nothing was replaced; the caller owns it and must
    // release it with std::free.
    unsigned char* result = nullptr;
    long const length = PPDXControl::Inject(c.name, reinterpret_cast<unsigned char const*>(c.code.data()),
                                            static_cast<long>(c.code.size()), c.value, result);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(c.expected, std::string(reinterpret_cast<char*>(result), static_cast<size_t>(length)));
    // A NUL follows the result but is not counted in the returned length.
    EXPECT_EQ('\0', result[length]);
    std::free(result);
  }
}

TEST(PPDXControlBase, FlagsWalkFindAndNamedQueries) {
  Flags flags({"Setup", "MacIS", "WithConvUnits"});
  PPDXSpecialOption control("*Opt", nullptr, flags.list(), "v", nullptr, 0, true);
  EXPECT_EQ(3, control.ControlFlagCount());
  // First starts the walk and each Next moves one flag on, so the calls depend on their order.
  EXPECT_STREQ("Setup", control.FirstControlFlag());
  EXPECT_STREQ("MacIS", control.NextControlFlag());
  EXPECT_STREQ("WithConvUnits", control.NextControlFlag());
  EXPECT_EQ(nullptr, control.NextControlFlag());
  // Asking again past the end stays null; the walk does not wrap round to the first flag.
  EXPECT_EQ(nullptr, control.NextControlFlag());
  EXPECT_TRUE(control.IsSetup());
  EXPECT_TRUE(control.IsMacImgShift());
  EXPECT_FALSE(control.IsCommand());
  EXPECT_FALSE(control.IsSpooler());
  EXPECT_FALSE(control.IsMacTJN());
  EXPECT_TRUE(control.FindControlFlag("WithConvUnits"));
  // Flags are compared with case: "setup" does not match "Setup".
  EXPECT_FALSE(control.FindControlFlag("setup"));
  EXPECT_FALSE(control.FindControlFlag(nullptr));

  Flags none;
  PPDXSpecialOption bare("*Opt", nullptr, none.list(), "v", nullptr, 0, true);
  EXPECT_EQ(nullptr, bare.FirstControlFlag());
  EXPECT_EQ(nullptr, bare.NextControlFlag());
}

TEST(PPDXControlBase, ValidKeywordComparesWholeTexts) {
  EXPECT_FALSE(PPDXControl::ValidKeyword(nullptr));
  EXPECT_FALSE(PPDXControl::ValidKeyword("*NV_PROP_WATERMARK"));
  EXPECT_FALSE(PPDXControl::ValidKeyword("*NVHuevanta"));
  EXPECT_FALSE(PPDXControl::ValidKeyword("*NV_PROP_LOCAL_NVLANDSCAPE"));
  // One letter more than a rejected keyword is enough to pass, so a prefix comparison would break
  // this.
  EXPECT_TRUE(PPDXControl::ValidKeyword("*NV_PROP_WATERMARKS"));
  EXPECT_TRUE(PPDXControl::ValidKeyword("*PageSize"));
}

TEST(PPDXControlBase, BaseItemsSaveAndRebuild) {
  Flags flags({"A", "B"});
  PPDXSpecialOption control("*Opt", nullptr, flags.list(), "v", Code("raw\n"), 4, true);
  Settings store;
  ASSERT_EQ(noErr, control.Save(store, 5001));
  long size = 0;
  ASSERT_EQ(noErr, store.ItemSize('CFlg', 5001, size));
  char text[16] = {};
  ASSERT_EQ(noErr, store.Get('CFlg', 5001, text, size, false));
  // Every flag is followed by a bar, the last one too, and no NUL is stored: two one-letter flags
  // take 4 bytes.
  EXPECT_EQ("A|B|", std::string(text, static_cast<size_t>(size)));

  PPDXSpecialOption rebuilt(store, 5001);
  EXPECT_STREQ("*Opt", rebuilt.Keyword());
  EXPECT_EQ(2, rebuilt.ControlFlagCount());
  EXPECT_EQ(0, rebuilt.Order());
  EXPECT_EQ("raw\n", Emit(rebuilt));  // the base writes its raw code

  Flags none;
  PPDXSpecialOption bare("*Bare", nullptr, none.list(), "v", nullptr, 0, true);
  ASSERT_EQ(noErr, bare.Save(store, 5002));
  // An empty flag list and absent code write no items at all, rather than empty ones.
  EXPECT_FALSE(store.Exists('CFlg', 5002));
  EXPECT_FALSE(store.Exists('PSDt', 5002));
}

TEST(PPDXControlBase, StoredFlagTextSkipsEmptyPieces) {
  Flags none;
  PPDXSpecialOption control("*Opt", nullptr, none.list(), "v", nullptr, 0, true);
  Settings store;
  ASSERT_EQ(noErr, control.Save(store, 5001));
  // The control was saved without flags, so this item is put in by hand beside the ones the
  // rebuild needs. The empty piece between the two bars must not count as a flag.
  ASSERT_EQ(noErr, store.Add('CFlg', 5001, "A||B|", 5));
  PPDXSpecialOption rebuilt(store, 5001);
  EXPECT_EQ(2, rebuilt.ControlFlagCount());
  EXPECT_STREQ("A", rebuilt.FirstControlFlag());
  EXPECT_STREQ("B", rebuilt.NextControlFlag());
}

// The store readers of the control kinds: an item's bytes, or nothing for a missing or empty item
// (or one of the wrong size for a float), with the store's status left as its look-up set it.
TEST(PPDXControlBase, StoreReadersGiveTheItemOrNothing) {
  Settings store;
  std::string const longText(300, 'x');
  // The length is given explicitly so that the NUL and the byte after it are stored too.
  store.Add('Text', 1, "ab\0c", 4);
  store.Add('Long', 1, longText.data(), static_cast<long>(longText.size()));
  store.Add('Empt', 1, "", 0);
  ControlStore::AddNumber(store, 'Flt ', 1, 2.5f);
  // Three bytes cannot be a float, so ReadNumber must refuse them.
  store.Add('Odd ', 1, "abc", 3);
  // Empty and missing items both read as nothing; only the store's status tells them apart, noErr
  // for the first and kItemNotFound for the second.
  struct Case {
    unsigned long tag;
    std::optional<std::string> bytes;
    OSStatus status;
  } const cases[] = {{'Text', std::string("ab\0c", 4), noErr},
                     {'Long', longText, noErr},
                     {'Empt', std::nullopt, noErr},
                     {'None', std::nullopt, Settings::kItemNotFound}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(reinterpret_cast<char const*>(&c.tag), 4));
    EXPECT_EQ(c.bytes, ControlStore::ReadText(store, c.tag, 1));
    // Checked straight after the read, because the ReadBytes call below does its own look-up and
    // sets the status again.
    EXPECT_EQ(c.status, store.LastError());
    auto const bytes = ControlStore::ReadBytes(store, c.tag, 1);
    EXPECT_EQ(c.bytes.has_value(), bytes.has_value());
    if (c.bytes && bytes) {
      EXPECT_EQ(*c.bytes, std::string(bytes->begin(), bytes->end()));
    }
    EXPECT_EQ(c.status, store.LastError());
  }
  float value = 0;
  EXPECT_TRUE(ControlStore::ReadNumber(store, 'Flt ', 1, value));
  EXPECT_EQ(2.5f, value);
  // A wrong size gives paramErr and a missing item kItemNotFound; neither touches value, which is
  // still 2.5 at the end.
  EXPECT_FALSE(ControlStore::ReadNumber(store, 'Odd ', 1, value));
  EXPECT_EQ(paramErr, store.LastError());
  EXPECT_FALSE(ControlStore::ReadNumber(store, 'None', 1, value));
  EXPECT_EQ(Settings::kItemNotFound, store.LastError());
  EXPECT_EQ(2.5f, value);
}

TEST(PPDXControlBase, StoredFlagsAreSavedAgainByteForByte) {
  // A flag holding a NUL reads as its text before the NUL; a long one is kept whole.
  Flags none;
  PPDXSpecialOption control("*Opt", nullptr, none.list(), "v", nullptr, 0, true);
  Settings store;
  ASSERT_EQ(noErr, control.Save(store, 5001));
  // The explicit 10 covers "Setup|", the a, the NUL, the b and a bar; without it the string would
  // end at the NUL. With the long flag and its bar the item has 311 bytes.
  std::string const text = std::string("Setup|a\0b|", 10) + std::string(300, 'L') + "|";
  ASSERT_EQ(noErr, store.Add('CFlg', 5001, text.data(), static_cast<long>(text.size())));
  PPDXSpecialOption rebuilt(store, 5001);
  EXPECT_EQ(3, rebuilt.ControlFlagCount());
  EXPECT_TRUE(rebuilt.IsSetup());
  EXPECT_STREQ("Setup", rebuilt.FirstControlFlag());
  // The walk shows only the part before the NUL, yet the bytes after it must survive for the save
  // below.
  EXPECT_STREQ("a", rebuilt.NextControlFlag());
  EXPECT_EQ(std::string(300, 'L'), rebuilt.NextControlFlag());
  EXPECT_EQ(nullptr, rebuilt.NextControlFlag());
  Settings again;
  ASSERT_EQ(noErr, rebuilt.Save(again, 5001));
  std::string saved(text.size(), '\0');
  long size = static_cast<long>(saved.size());
  ASSERT_EQ(noErr, again.Get('CFlg', 5001, &saved[0], size, false));
  // Cut to the size the store returned, so a shorter item fails the comparison as well as a
  // changed one.
  EXPECT_EQ(text, saved.substr(0, static_cast<size_t>(size)));
}

}  // namespace
