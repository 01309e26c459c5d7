// Constraint lines of every shape, interning, the constraint stores and the keyword map.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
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

std::string const kWord255String(255, 'w');
char const* const kWord255 = kWord255String.c_str();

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
      // A lone CR parts words like a blank; a CR LF ends the line.
      {" *PageSize A4\r*Duplex Tumble", 0, "*PageSize", "A4", "*Duplex/Tumble "},
      {" *PageSize A4 *Duplex On\r\n", 0, "*PageSize", "A4", "*Duplex/On "},
      {" *PageSize A4\r\n", 36, "*PageSize", nullptr, "<none>"},
      // A word ends at its first NUL; a word of 255 bytes is kept whole, a longer one cut to 255.
      {std::string(" *PageSize A\0B *Duplex On", 25), 0, "*PageSize", "A", "*Duplex/On "},
      {" *PageSize " + std::string(255, 'w') + " *Duplex On", 0, "*PageSize", kWord255, "*Duplex/On "},
      {" *PageSize " + std::string(300, 'w') + " *Duplex On", 0, "*PageSize", kWord255, "*Duplex/On "},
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

TEST(PPDXConstraintLine, SoupKeepsEveryTextAndItsPlaceAsItGrows) {
  CStringSoup soup;
  // Texts of every short length that differ in one byte only, so that equal hashes are never
  // taken for equal texts, and enough of them to make the index grow several times.
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {
    std::string text(static_cast<std::size_t>(i % 19), 'k');
    if (!text.empty()) text[static_cast<std::size_t>(i) % text.size()] = static_cast<char>('a' + i / 19 % 26);
    text += std::to_string(i / (19 * 26));
    texts.push_back(text);
  }
  std::vector<long> indices;
  std::vector<char const*> places;
  for (std::string const& text : texts) {
    long const found = soup.Find(text.c_str());
    long const index = soup.Insert(text.c_str());
    ASSERT_GE(index, 0) << text;
    if (found >= 0) {
      EXPECT_EQ(found, index) << text;
    } else {
      EXPECT_EQ(static_cast<long>(soup.size()) - 1, index) << text;
    }
    indices.push_back(index);
    places.push_back(soup.Find(index));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(indices[i], soup.Find(texts[i].c_str())) << texts[i];
    EXPECT_EQ(places[i], soup.Find(indices[i])) << texts[i];  // the text has not moved
    EXPECT_STREQ(texts[i].c_str(), soup.Find(indices[i]));
  }
  EXPECT_EQ(-1, soup.Find("absent"));
  EXPECT_EQ(-1, soup.Find(static_cast<char const*>(nullptr)));
  EXPECT_EQ(-1, soup.Insert(static_cast<char const*>(nullptr)));
  EXPECT_EQ(nullptr, soup.Find(static_cast<long>(soup.size())));
  soup.Clear();
  EXPECT_EQ(0u, soup.size());
  EXPECT_EQ(-1, soup.Find(texts[0].c_str()));
  EXPECT_EQ(0, soup.Insert(texts[1].c_str()));
}

TEST(PPDXConstraintStores, AlternatingKeywordsKeepTheirOwnLists) {
  // Runs for one keyword and option alternate with others: each pair still lands in its list.
  ConstraintForest forest;
  forest.insert(1, 10, 2, 20);
  forest.insert(2, 20, 1, 10);
  forest.insert(1, 10, 3, 30);
  forest.insert(1, 11, 3, 31);
  forest.insert(2, 20, 3, 32);
  forest.insert(1, 10, 4, 40);
  std::unique_ptr<ItemConstraintList> first(forest.GetConstraintList(1, 10));
  ASSERT_EQ(3u, first->size());
  EXPECT_EQ(ConstraintPair(2, 20), (*first)[0]);
  EXPECT_EQ(ConstraintPair(3, 30), (*first)[1]);
  EXPECT_EQ(ConstraintPair(4, 40), (*first)[2]);
  std::unique_ptr<ItemConstraintList> second(forest.GetConstraintList(2, -1));
  ASSERT_EQ(2u, second->size());
  EXPECT_EQ(ConstraintPair(1, 10), (*second)[0]);
  EXPECT_EQ(ConstraintPair(3, 32), (*second)[1]);
  std::unique_ptr<ItemConstraintList> other(forest.GetConstraintList(1, 11));
  ASSERT_EQ(1u, other->size());
  EXPECT_EQ(ConstraintPair(3, 31), (*other)[0]);
}

TEST(PPDXConstraintStores, ManyListsAnswerAsAnOrderedModel) {
  // More first keywords and options than the stores keep at hand, met in a scattered order and
  // in mirrored pairs as constraint lines come: every list holds its pairs in the order given,
  // and a keyword's lists come in rising option order.
  std::mt19937 random(25);
  ConstraintForest forest;
  std::map<int32_t, std::map<int32_t, std::vector<ConstraintPair>>> model;
  for (int entry = 0; entry < 6000; ++entry) {
    int32_t const key1 = static_cast<int32_t>(random() % 150);
    int32_t const option1 = static_cast<int32_t>(random() % 12);
    ConstraintPair const pair(static_cast<int32_t>(random() % 150), static_cast<int32_t>(random() % 12));
    forest.insert(key1, option1, pair);
    model[key1][option1].push_back(pair);
    forest.insert(pair.first, pair.second, ConstraintPair(key1, option1));
    model[pair.first][pair.second].push_back(ConstraintPair(key1, option1));
  }
  auto const listed = [](ItemConstraintList const* list) {
    std::vector<ConstraintPair> pairs;
    for (unsigned long i = 0; list != nullptr && i < list->size(); ++i) pairs.push_back((*list)[i]);
    return pairs;
  };
  for (int32_t key1 = 0; key1 < 151; ++key1) {
    std::unique_ptr<ItemConstraintList> all(forest.GetConstraintList(key1, -1));
    auto const found = model.find(key1);
    if (found == model.end()) {
      EXPECT_EQ(nullptr, all) << key1;
      continue;
    }
    std::vector<ConstraintPair> expectedAll;
    for (int32_t option1 = 0; option1 < 13; ++option1) {
      auto const options = found->second.find(option1);
      std::vector<ConstraintPair> const expected =
          options == found->second.end() ? std::vector<ConstraintPair>() : options->second;
      expectedAll.insert(expectedAll.end(), expected.begin(), expected.end());
      std::unique_ptr<ItemConstraintList> one(forest.GetConstraintList(key1, option1));
      EXPECT_EQ(expected, listed(one.get())) << key1 << " " << option1;
    }
    EXPECT_EQ(expectedAll, listed(all.get())) << key1;
  }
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
