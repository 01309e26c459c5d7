// The toolkit's item: the text copy every kind uses, and the look-ups and summary built on options by position.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CFRef.h"
#include "CFText.h"
#include "NUVItem.h"

namespace {

// A kind over a fixed row of (keyword, name) options; its walks count how often they are used.
class TableItem : public NUVItem {
 public:
  TableItem(char const* name, std::vector<std::pair<char const*, char const*>> options)
      : mName(name), mOptions(std::move(options)) {}

  // Starts at 0, which is no option's position, so a new item has no current option until setValue
  // is called.
  long getValue() override { return mValue; }
  long getDefaultValue() override { return 1; }
  char const* getFeatureDisplayName() override { return mName; }
  char const* getFeatureKeyword() override { return "*Table"; }
  void setValue(long value) override { mValue = value; }
  PostScriptWriter postScriptWriter() override { return ControlWriter(nullptr); }
  // The comma expression counts the call and then returns null, so code that went through the
  // walks would both raise the count and find no options at all.
  char const* getFirstItem() override { return ++walks, nullptr; }
  char const* getNextItem() override { return ++walks, nullptr; }
  PPDXControl* getPPDXControl() override { return nullptr; }
  char const* getFirstKeyword(char*, size_t, char*, size_t) override { return ++walks, nullptr; }
  char const* getNextKeyword(char*, size_t, char*, size_t) override { return ++walks, nullptr; }

  using NUVItem::keywordPosition;
  // Shared by the four walk methods above; a test that ends with 0 here has shown that its
  // look-ups went by position.
  int walks = 0;

 protected:
  // Positions are 1-based while the row is 0-based: position 2 reads index 1, and its name is the
  // pair's second half.
  char const* optionName(long n) override { return InRange(n) ? mOptions[n - 1].second : nullptr; }
  char const* optionKeyword(long n) override { return InRange(n) ? mOptions[n - 1].first : nullptr; }

 private:
  // With three options, 1 to 3 pass, while 0 and 4 are refused and make the look-ups return null
  // instead of reading outside the row.
  bool InRange(long n) const { return n >= 1 && n <= static_cast<long>(mOptions.size()); }

  char const* mName;
  // The keyword comes first in each pair and the display name second; swapping them would swap
  // what optionKeyword and optionName return.
  std::vector<std::pair<char const*, char const*>> mOptions;
  long mValue = 0;
};

}  // namespace

TEST(NUVItemTest, CopyItemTextCutsToTheBufferAndAlwaysTerminates) {
  struct Case {
    char const* name;
    char const* text;
    size_t size;
    std::string expected;  // what the 8-byte buffer, filled with 'x', holds up to its first NUL
  } const cases[] = {
      {"fits", "Tray", 8, "Tray"},
      {"exactly one short", "Tray123", 8, "Tray123"},
      {"cut", "Upper Tray", 6, "Upper"},
      {"one byte: empty", "Tray", 1, ""},
      {"size 0: untouched", "Tray", 0, "xxxxxxxx"},
      {"null text: untouched", nullptr, 8, "xxxxxxxx"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Nine bytes, so the last one stays NUL whatever the copy does: an untouched buffer still
    // reads back as a terminated string of eight 'x'.
    char buffer[9];
    std::memset(buffer, 'x', 8);
    buffer[8] = '\0';
    CopyItemText(buffer, c.size, c.text);
    EXPECT_EQ(std::string(buffer), c.expected);
  }
  CopyItemText(nullptr, 8, "Tray");  // a null buffer is passed over
}

TEST(NUVItemTest, LookUpsGoByPositionWithoutTheWalks) {
  // The keyword "Upper" appears at positions 1 and 3 with different names, so a search by keyword
  // has to show which of the two it picks.
  TableItem item("Tray", {{"Upper", "Upper Tray"}, {"Lower", "Lower Tray"}, {"Upper", "Upper again"}});
  EXPECT_STREQ(item.getNthItemName(2), "Lower Tray");
  EXPECT_EQ(item.getNthItemName(0), nullptr);
  EXPECT_EQ(item.getNthItemName(4), nullptr);
  EXPECT_STREQ(item.getNthKeyword(3), "Upper");
  EXPECT_EQ(item.keywordPosition("Upper"), 1);  // the first of two
  EXPECT_EQ(item.keywordPosition("Lower"), 2);
  EXPECT_EQ(item.keywordPosition("Upper Tray"), 0);  // names are not keywords
  EXPECT_EQ(item.keywordPosition(nullptr), 0);
  EXPECT_EQ(item.getValueKeyword(), nullptr);  // value 0: no option
  item.setValue(2);
  EXPECT_STREQ(item.getValueKeyword(), "Lower");
  // The string comes back as a reference the caller owns, so it is adopted here to be released at
  // the end of the scope.
  auto keyword = CFRef<CFStringRef>::Adopt(item.getValueKeywordCFString());
  EXPECT_EQ(Text(keyword.get()), "Lower");
  // Checked last, so it covers each look-up above, the CFString one included.
  EXPECT_EQ(item.walks, 0);
}

TEST(NUVItemTest, SummaryNeedsANameAndACurrentOption) {
  TableItem item("Tray", {{"Upper", "Upper Tray"}});
  char title[16];
  char value[16];
  std::strcpy(title, "old");
  std::strcpy(value, "old");
  bool enabled = false;
  // No current option: the title is already copied, the value stays, and the flag is not reported.
  EXPECT_FALSE(item.getFeatureSummaryInfo(title, sizeof(title), value, sizeof(value), enabled));
  EXPECT_STREQ(title, "Tray");
  EXPECT_STREQ(value, "old");
  EXPECT_FALSE(enabled);
  // A junk non-null pointer, never dereferenced: it shows that the failing call itself sets both
  // outputs to null, so a caller can't mistake leftovers for strings.
  CFStringRef cfTitle = reinterpret_cast<CFStringRef>(1);
  CFStringRef cfValue = reinterpret_cast<CFStringRef>(1);
  EXPECT_FALSE(item.getFeatureSummaryInfo(cfTitle, cfValue, enabled));
  EXPECT_EQ(cfTitle, nullptr);
  EXPECT_EQ(cfValue, nullptr);

  item.setValue(1);
  item.setFeatureDisabled();
  // Set to true beforehand, so the false expected below can only come from the call reporting the
  // disabled feature.
  enabled = true;
  EXPECT_TRUE(item.getFeatureSummaryInfo(title, sizeof(title), value, sizeof(value), enabled));
  EXPECT_STREQ(value, "Upper Tray");
  EXPECT_FALSE(enabled);
  item.setFeatureEnabled();
  ASSERT_TRUE(item.getFeatureSummaryInfo(cfTitle, cfValue, enabled));
  // On success both strings belong to the caller; adopting them releases them after the
  // comparisons.
  auto ownedTitle = CFRef<CFStringRef>::Adopt(cfTitle);
  auto ownedValue = CFRef<CFStringRef>::Adopt(cfValue);
  EXPECT_EQ(Text(cfTitle), "Tray");
  EXPECT_EQ(Text(cfValue), "Upper Tray");
  EXPECT_TRUE(enabled);

  TableItem unnamed(nullptr, {{"Upper", "Upper Tray"}});
  // A valid current option is set, so the missing name is the one thing that can make the summary
  // fail; the title buffer is then left as it was.
  unnamed.setValue(1);
  std::strcpy(title, "old");
  EXPECT_FALSE(unnamed.getFeatureSummaryInfo(title, sizeof(title), value, sizeof(value), enabled));
  EXPECT_STREQ(title, "old");
  CFStringRef name = nullptr;
  EXPECT_FALSE(unnamed.getFeatureDisplayNameCFString(name));
  EXPECT_EQ(name, nullptr);
}
