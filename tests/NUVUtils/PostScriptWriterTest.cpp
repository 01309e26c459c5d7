// The one size-and-fill path: what the taker gets from a writer's count and fill, and the items' contract over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PostScriptWriter.h"
#include "WrittenPostScript.h"

namespace {

// A writer that counts `count` bytes and, given a buffer, writes `written` bytes of 'x' and answers `answer`.
struct FakeWriter {
  long count;
  long written;
  long answer;
  long capacity = -1;
  int fills = 0;

  PostScriptWriter Writer() {
    return [this](unsigned char* buffer, long size) {
      if (buffer == nullptr) return count;
      ++fills;
      capacity = size;
      std::fill(buffer, buffer + written, 'x');
      return answer;
    };
  }
};

struct FillCase {
  char const* name;
  long count;
  long written;
  long answer;
  ControlPostScript outcome;
  long taken;  // bytes handed to the taker, -1 when it is not called
};

void PrintTo(FillCase const& c, std::ostream* os) { *os << c.name; }

class FillPostScriptTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPostScriptTest, TakesOnlyBytesCountedAndWritten) {
  FillCase const& c = GetParam();
  FakeWriter fake{c.count, c.written, c.answer};
  long taken = -1;
  std::string bytes;
  ControlPostScript const outcome = FillPostScript(fake.Writer(), [&](unsigned char const* data, long length) {
    taken = length;
    bytes.assign(reinterpret_cast<char const*>(data), static_cast<size_t>(length));
    return true;
  });
  EXPECT_EQ(outcome, c.outcome);
  EXPECT_EQ(taken, c.taken);
  if (taken > 0) {
    EXPECT_EQ(bytes, std::string(static_cast<size_t>(taken), 'x'));
  }
  // A writer with nothing to say is never asked to fill; one with bytes gets room for all it counted.
  EXPECT_EQ(fake.fills, c.count > 0 ? 1 : 0);
  if (fake.fills > 0) {
    EXPECT_GE(fake.capacity, c.count);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FillPostScriptTest,
    ::testing::Values(FillCase{"Nothing", 0, 0, 0, ControlPostScript::kNone, -1},
                      FillCase{"NegativeCount", -5, 0, 0, ControlPostScript::kNone, -1},
                      FillCase{"OneByte", 1, 1, 1, ControlPostScript::kAdded, 1},
                      FillCase{"FillsTheStackBuffer", 1024, 1024, 1024, ControlPostScript::kAdded, 1024},
                      FillCase{"OneByteBeyondTheStack", 1025, 1025, 1025, ControlPostScript::kAdded, 1025},
                      FillCase{"Large", 70000, 70000, 70000, ControlPostScript::kAdded, 70000},
                      FillCase{"FillsLessThanCounted", 40, 30, 30, ControlPostScript::kAdded, 30},
                      FillCase{"AnswersMoreThanCounted", 40, 40, 90, ControlPostScript::kAdded, 40},
                      FillCase{"FillsNothing", 40, 0, 0, ControlPostScript::kNone, -1}),
    [](::testing::TestParamInfo<FillCase> const& info) { return std::string(info.param.name); });

TEST(FillPostScript, ARefusedTakeIsReported) {
  FakeWriter fake{12, 12, 12};
  EXPECT_EQ(FillPostScript(fake.Writer(), [](unsigned char const*, long) { return false; }),
            ControlPostScript::kNotAdded);
}

// The items' contract over the same writer: minus the length without a buffer, the length with one, and
// nothing written into a buffer too small.
// Writers are values: returned, copied and assigned, each keeps both pointers it captured.
TEST(PostScriptWriter, CopiesKeepWhatTheyCaptured) {
  long calls = 0;
  auto over = [&calls](std::string const& text) -> PostScriptWriter {
    std::string const* source = &text;
    long* counter = &calls;
    return [source, counter](unsigned char* buffer, long) {
      ++*counter;
      if (buffer != nullptr) std::copy(source->begin(), source->end(), buffer);
      return static_cast<long>(source->size());
    };
  };
  std::string const first = "first";
  std::string const second = "second";
  PostScriptWriter written = over(first);
  PostScriptWriter const copy = written;
  written = over(second);
  EXPECT_EQ(WrittenPostScript(copy), first);
  EXPECT_EQ(WrittenPostScript(written), second);
  EXPECT_EQ(calls, 4);  // each counted once and filled once
}

TEST(ItemPostScript, KeepsTheItemsContract) {
  FakeWriter fake{40, 40, 40};
  PostScriptWriter const write = fake.Writer();
  EXPECT_EQ(ItemPostScript(write, nullptr, 0), -40);
  EXPECT_EQ(ItemPostScript(write, nullptr, 4096), -40);
  std::vector<unsigned char> buffer(48, 0x5A);
  EXPECT_EQ(ItemPostScript(write, buffer.data(), 39), 40);
  EXPECT_EQ(fake.fills, 0);
  EXPECT_EQ(ItemPostScript(write, buffer.data(), 40), 40);
  EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 'x'), 40);
  EXPECT_EQ(ItemPostScript(ControlWriter(nullptr), buffer.data(), 40), 0);
  EXPECT_EQ(ItemPostScript(ControlWriter(nullptr), nullptr, 0), 0);
}

}  // namespace
