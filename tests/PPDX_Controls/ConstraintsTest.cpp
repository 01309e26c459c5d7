// Constraint lines of every shape, interning, the constraint stores and the keyword map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CStringSoup.h"
#include "ConstraintForest.h"
#include "ConstraintLine.h"
#include "ControlTestSupport.h"
#include "KeywordTo_PPDControl.h"
#include "PPDStream.h"
#include "PPDX.h"
#include "PPDXErrors.h"
#include "PPDXSpecialOption.h"

using namespace ctltest;

namespace {

// A document that only lends its tokenizer.
class TokenizerDocument : public PPDX {
 public:
  void Parse() override {}
};

// Controls for the keyword map, owned by the test.
struct Owned {
  PPDXControl* Make(char const* keyword) {
    Flags flags;
    mControls.push_back(std::make_unique<PPDXSpecialOption>(keyword, nullptr, flags.list(), "", nullptr, 0, true));
    return mControls.back().get();
  }
  std::vector<std::unique_ptr<PPDXControl>> mControls;
};

struct Stores {
  TokenizerDocument document;
  CStringSoup soup;
  ConstraintForest forest;

  // Parses the rest of a line; the error code, or 0 for none.
  short Parse(std::string const& rest) {
    PPDStream line(rest.data(), static_cast<long>(rest.size()));
    std::unique_ptr<PPDXErrorObj> error(ParseConstraintLine(document, line, soup, forest));
    return error ? error->Code() : 0;
  }
  // The stored entries of a first keyword and option as "key2/option2 ..." texts.
  std::string Entries(char const* key1, char const* option1) {
    std::unique_ptr<ItemConstraintList> list(
        forest.GetConstraintList(soup.Find(key1), option1 ? soup.Find(option1) : -1));
    if (!list) return "<none>";
    std::string text;
    for (unsigned long i = 0; i < list->size(); ++i) {
      ConstraintPair const pair = (*list)[i];
      text += std::string(soup.Find(pair.first)) + "/" + soup.Find(pair.second) + " ";
    }
    return text;
  }
};

TEST(PPDXConstraintLine, EveryShape) {
  struct Case {
    std::string rest;
    short error;
    char const* key1;
    char const* option1;
    std::string entries;
  } const cases[] = {
      {" *PageSize A4 *Duplex DuplexNoTumble", 0, "*PageSize", "A4", "*Duplex/DuplexNoTumble "},
      {"\t*Duplex\t*InputSlot", 0, "*Duplex", "", "*InputSlot/ "},
      {" *PageSize A4 *Duplex  ", 0, "*PageSize", "A4", "*Duplex/ "},
      {" *Duplex *InputSlot Manual", 0, "*Duplex", "", "*InputSlot/Manual "},
      {" *PageSize", 36, "*PageSize", nullptr, "<none>"},
      {" *PageSize A4", 36, "*PageSize", nullptr, "<none>"},
      {"", 36, "*PageSize", nullptr, "<none>"},
      {"   ", 36, "*PageSize", nullptr, "<none>"},
  };
  for (auto const& c : cases) {
    Stores stores;
    EXPECT_EQ(c.error, stores.Parse(c.rest)) << c.rest;
    EXPECT_EQ(c.entries, stores.Entries(c.key1, c.option1)) << c.rest;
  }
}

TEST(PPDXConstraintLine, InterningAndAllOptions) {
  Stores stores;
  ASSERT_EQ(0, stores.Parse(" *PageSize A4 *Duplex DuplexNoTumble"));
  ASSERT_EQ(0, stores.Parse(" *PageSize Letter *Duplex DuplexTumble"));
  ASSERT_EQ(0, stores.Parse(" *Duplex *PageSize A4"));
  ASSERT_EQ(0, stores.Parse(" *PageSize A4 *Duplex DuplexNoTumble"));
  // *PageSize, A4, *Duplex, DuplexNoTumble, Letter, DuplexTumble, "" (the empty option).
  EXPECT_EQ(7u, stores.soup.size());
  EXPECT_EQ(stores.soup.Find("*PageSize"), stores.soup.Insert("*PageSize"));
  EXPECT_EQ(-1, stores.soup.Find("*pagesize"));
  EXPECT_EQ("*Duplex/DuplexNoTumble *Duplex/DuplexNoTumble ", stores.Entries("*PageSize", "A4"));
  // All options of a keyword come in ascending option index: A4 was interned before Letter.
  ASSERT_LT(stores.soup.Find("A4"), stores.soup.Find("Letter"));
  EXPECT_EQ("*Duplex/DuplexNoTumble *Duplex/DuplexNoTumble *Duplex/DuplexTumble ",
            stores.Entries("*PageSize", nullptr));
  EXPECT_EQ("*PageSize/A4 ", stores.Entries("*Duplex", ""));
}

TEST(PPDXConstraintStores, TreeListsInOptionOrderAndListOperators) {
  KeyConstraintTree tree(1);
  tree.insert(7, ConstraintPair(70, 71));
  tree.insert(3, ConstraintPair(30, 31));
  tree.insert(3, ConstraintPair(32, 33));
  std::unique_ptr<ItemConstraintList> all(tree.GetItemConstraintList(-1));
  ASSERT_EQ(3u, all->size());
  EXPECT_EQ(ConstraintPair(30, 31), (*all)[0]);
  EXPECT_EQ(ConstraintPair(32, 33), (*all)[1]);
  EXPECT_EQ(ConstraintPair(70, 71), (*all)[2]);
  EXPECT_EQ(ConstraintPair(-1, -1), (*all)[3]);
  std::unique_ptr<ItemConstraintList> none(tree.GetItemConstraintList(5));
  EXPECT_EQ(0u, none->size());

  ConstraintForest forest;
  EXPECT_EQ(nullptr, forest.GetConstraintList(1, -1));
  ItemConstraintList left(3), right(4);
  left.insert(1, 2);
  right.insert(ConstraintPair(3, 4));
  ItemConstraintList& sum = left + right;
  EXPECT_EQ(&left, &sum);
  EXPECT_EQ(2u, left.size());
  left += left;
  EXPECT_EQ(4u, left.size());
  ItemConstraintList copy(left);
  EXPECT_EQ(3, copy.Key());
  EXPECT_EQ(ConstraintPair(3, 4), copy[1]);
}

TEST(PPDXKeywordMap, SortedLookupDuplicatesAndUnsortedLookups) {
  Owned controls;
  KeywordTo_PPDControl map;
  EXPECT_TRUE(map.IsSorted());
  PPDXControl* duplex = controls.Make("*Duplex");
  PPDXControl* page = controls.Make("*PageSize");
  PPDXControl* other = controls.Make("*PageSize");
  PPDXControl* input = controls.Make("*InputSlot");
  map.insert("*PageSize", page);
  map.insert("*Duplex", duplex);
  map.insert("*PageSize", other);
  map.insert(nullptr, input);
  map.insert("*InputSlot", input);
  EXPECT_FALSE(map.IsSorted());
  // Before sorting, look-ups still find what is there.
  EXPECT_EQ(duplex, map.Lookup("*Duplex"));
  EXPECT_EQ(input, map["*InputSlot"]);
  map.EndInsertion();
  EXPECT_TRUE(map.IsSorted());
  EXPECT_EQ(duplex, map.Lookup("*Duplex"));
  EXPECT_EQ(input, map.Lookup("*InputSlot"));
  PPDXControl* found = map.Lookup("*PageSize");
  EXPECT_TRUE(found == page || found == other);
  EXPECT_EQ(nullptr, map.Lookup("*Forms"));
  EXPECT_EQ(nullptr, map.Lookup(static_cast<char const*>(nullptr)));
  EXPECT_STREQ("*Duplex", map.Lookup(duplex));
  EXPECT_EQ(nullptr, map.Lookup(static_cast<PPDXControl const*>(nullptr)));
  EXPECT_EQ(5u, map.size());
  EXPECT_STREQ("*Duplex", map[0ul].keyword);
  EXPECT_EQ(nullptr, map[4ul].keyword);
  EXPECT_EQ(nullptr, map[5ul].control);
  map.DeleteKeyVector();
  map.insert("*Duplex", duplex);
  EXPECT_EQ(0u, map.size());
  EXPECT_EQ(nullptr, map.Lookup("*Duplex"));
}

}  // namespace
