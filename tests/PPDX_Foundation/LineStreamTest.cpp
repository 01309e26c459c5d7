// PPDStream and PPDFileStream: line ends, limits, and lines cut by 10,000-byte chunks.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ByteSet.h"
#include "PPDFile.h"
#include "PPDFileStream.h"
#include "PPDLineReader.h"
#include "PPDStream.h"
#include "PPDXFoundationTestSupport.h"

namespace {

struct Line {
  std::string text;
  bool complete;
};

// Every line GetLine returns until it returns false, the false one included.
template <typename Stream>
std::vector<Line> ReadLines(Stream& stream, size_t bufferSize) {
  std::vector<Line> lines;
  std::vector<char> buffer(bufferSize);
  for (int guard = 0; guard < 10000; ++guard) {
    bool complete = stream.GetLine(buffer.data());
    lines.push_back({buffer.data(), complete});
    if (!complete && stream.EndOfFile()) break;
    if (!complete && buffer[0] == '\0') break;
  }
  return lines;
}

// Short lines ended by `end` filling exactly `target` bytes; their expected reading goes to `lines`.
std::string Filler(size_t target, std::string const& end, std::vector<Line>& lines) {
  std::string out;
  const size_t lineBytes = 50 + end.size();
  while (target - out.size() > lineBytes + end.size()) {
    out += std::string(50, 'f') + end;
    lines.push_back({std::string(50, 'f'), true});
  }
  std::string last(target - out.size() - end.size(), 'g');
  out += last + end;
  lines.push_back({last, true});
  return out;
}

}  // namespace

TEST(PPDStream, ReadsLinesWithEveryLineEnd) {
  struct Case {
    std::string bytes;
    std::vector<Line> expected;
  } const cases[] = {
      {"a\nb\rc\r\nd", {{"a", true}, {"b", true}, {"c", true}, {"d", false}}},
      {"", {{"", false}}},
      {std::string(300, 'x') + "\n", {{std::string(255, 'x'), false}, {std::string(45, 'x'), true}, {"", false}}},
      {"ab\xFF"
       "cd\n",
       {{"ab", false}, {"cd", true}, {"", false}}},
  };
  for (Case const& c : cases) {
    PPDStream stream(c.bytes.data(), static_cast<long>(c.bytes.size()));
    std::vector<Line> lines;
    char buffer[kPPDLineBufferSize];
    for (size_t i = 0; i < c.expected.size(); ++i) {
      bool complete = stream.GetLine(buffer);
      EXPECT_EQ(c.expected[i].text, buffer) << "line " << i;
      EXPECT_EQ(c.expected[i].complete, complete) << "line " << i;
    }
  }
}

TEST(PPDStream, PeeksAndReportsTheEnd) {
  char const bytes[] = {'\xFF', 'a'};
  PPDStream stream(bytes, 2);
  EXPECT_EQ(-1, stream.PeekChar());
  char c;
  EXPECT_TRUE(stream.GetChar(c));
  EXPECT_TRUE(stream.GetChar(c));
  EXPECT_EQ(-1, stream.PeekChar());
  EXPECT_FALSE(stream.GetChar(c));
  EXPECT_TRUE(stream.EndOfFile());

  PPDStream empty("x", 0);
  EXPECT_TRUE(empty.Bad());
  EXPECT_FALSE(empty.GetChar(c));
  EXPECT_TRUE(empty.EndOfFile());

  PPDStream blanks(" \t x", 4);
  blanks.SkipWhiteSpace();
  EXPECT_EQ('x', blanks.PeekChar());
}

TEST(PPDFileStream, JoinsLinesCutByChunkBoundaries) {
  TempDir folder;
  const size_t chunk = PPDFileStream::kChunkSize;
  struct Case {
    char const* name;
    std::string bytes;
    std::vector<Line> expected;
  };
  std::string straddling(100, 's');
  std::vector<Case> cases;
  // A 100-character line that straddles the boundary comes back whole, whatever its line end.
  for (std::string end : {"\n", "\r\n", "\r"}) {
    Case c{"straddle", "", {}};
    c.bytes = Filler(chunk - 50, end, c.expected) + straddling + end + "end" + end;
    c.expected.insert(c.expected.end(), {{straddling, true}, {"end", true}, {"", false}});
    cases.push_back(c);
  }
  // Later chunks come several to a read: a line cut where a chunk ends inside one read and one
  // cut where a read ends come back whole alike.
  for (size_t boundary : {3 * chunk, 5 * chunk}) {
    Case c{"straddle-later", "", {}};
    c.bytes = Filler(boundary - 50, "\n", c.expected) + straddling + "\nend\n";
    c.expected.insert(c.expected.end(), {{straddling, true}, {"end", true}, {"", false}});
    cases.push_back(c);
  }
  // CR ends the first chunk and LF starts the next: the line, then one empty line.
  Case crAtBoundary{"cr-at-boundary", "", {}};
  crAtBoundary.bytes = Filler(chunk - 1, "\n", crAtBoundary.expected);
  crAtBoundary.bytes.back() = 'h';
  crAtBoundary.expected.back().text += 'h';
  crAtBoundary.bytes += "\r\nnext\n";
  crAtBoundary.expected.insert(crAtBoundary.expected.end(), {{"", true}, {"next", true}, {"", false}});
  cases.push_back(crAtBoundary);
  cases.push_back({"last-line-open", "one\ntwo", {{"one", true}, {"two", false}}});
  cases.push_back({"empty", "", {{"", false}}});
  int fileNumber = 0;
  for (Case const& c : cases) {
    std::string path = folder.Write(std::string(c.name) + std::to_string(fileNumber++), c.bytes);
    CFURLRef url = FileURL(path);
    PPDFile file(url);
    CFRelease(url);
    PPDFileStream stream(&file, true);
    std::vector<Line> lines = ReadLines(stream, kPPDJoinedLineBufferSize);
    ASSERT_GE(lines.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(c.expected[i].text, lines[i].text) << c.name << " line " << i;
      EXPECT_EQ(c.expected[i].complete, lines[i].complete) << c.name << " line " << i;
    }
  }
}

TEST(PPDFileStream, ReadsSmallFilesWhole) {
  TempDir folder;
  for (std::string bytes : {std::string("*PPD-Adobe: \"4.3\"\n"), std::string(256, 'x') + "\n", std::string("x")}) {
    std::string path = folder.Write("small" + std::to_string(bytes.size()), bytes);
    CFURLRef url = FileURL(path);
    PPDFile file(url);
    CFRelease(url);
    PPDFileStream stream(&file, false);
    char buffer[kPPDJoinedLineBufferSize];
    stream.GetLine(buffer);
    EXPECT_EQ(bytes.substr(0, std::min<size_t>(255, bytes.find('\n'))), buffer) << bytes.size() << " bytes";
  }
  PPDFileStream none(nullptr, true);
  EXPECT_TRUE(none.Bad());
  char buffer[kPPDJoinedLineBufferSize];
  EXPECT_FALSE(none.GetLine(buffer));
}

namespace {

// The line rule taken one character at a time through GetChar and PeekChar: the reference that
// the scanning GetLine must match call for call.
bool ReferenceLine(PPDStream& stream, std::string& text) {
  text.clear();
  char c;
  while (text.size() < kPPDLineBufferSize - 1 && stream.GetChar(c)) {
    if (c == static_cast<char>(0xFF)) return false;
    if (c == '\n') return true;
    if (c == '\r') {
      if (stream.PeekChar() == '\n') stream.GetChar(c);
      return true;
    }
    text.push_back(c);
  }
  return false;
}

}  // namespace

TEST(PPDStream, ScanningReaderMatchesTheCharacterRule) {
  std::mt19937 random(20261217);
  for (int round = 0; round < 400; ++round) {
    std::string const bytes = RandomLines(random, random() % 3000);
    PPDStream scanned(bytes.data(), static_cast<long>(bytes.size()));
    PPDStream reference(bytes.data(), static_cast<long>(bytes.size()));
    for (int call = 0; call < 5000; ++call) {
      char buffer[kPPDLineBufferSize];
      std::string expected;
      bool const complete = scanned.GetLine(buffer);
      bool const expectedComplete = ReferenceLine(reference, expected);
      // Compared byte for byte: a NUL inside a line is stored like any other byte.
      ASSERT_EQ(expected, std::string(buffer, expected.size())) << "round " << round << " call " << call;
      ASSERT_EQ('\0', buffer[expected.size()]) << "round " << round << " call " << call;
      ASSERT_EQ(expectedComplete, complete) << "round " << round << " call " << call;
      ASSERT_EQ(reference.Status(), scanned.Status()) << "round " << round << " call " << call;
      ASSERT_EQ(reference.PeekChar(), scanned.PeekChar()) << "round " << round << " call " << call;
      if (reference.EndOfFile()) break;
    }
  }
}

TEST(PPDStream, AppendsUpToTheLineEndAsCharacterReadsWould) {
  std::mt19937 random(1712);
  for (int round = 0; round < 400; ++round) {
    std::string const bytes = RandomLines(random, random() % 3000);
    PPDStream scanned(bytes.data(), static_cast<long>(bytes.size()));
    PPDStream reference(bytes.data(), static_cast<long>(bytes.size()));
    for (int call = 0; call < 5000; ++call) {
      std::string line = "kept";
      bool const more = scanned.AppendUntilLineEnd(line);
      std::string expected = "kept";
      int next;
      char c;
      while ((next = reference.PeekChar()) != '\n' && next != '\r' && reference.GetChar(c)) expected.push_back(c);
      if (next != '\n' && next != '\r') reference.GetChar(c);  // runs into the end, as a reader would
      ASSERT_EQ(expected, line) << "round " << round << " call " << call;
      ASSERT_EQ(next == '\n' || next == '\r', more) << "round " << round << " call " << call;
      ASSERT_EQ(reference.Status(), scanned.Status()) << "round " << round << " call " << call;
      if (!more) break;
      // Step over the line end the way the caller does.
      ASSERT_TRUE(scanned.GetChar(c));
      ASSERT_TRUE(reference.GetChar(c));
    }
  }
}

TEST(PPDStream, TakesBytesUpToAStopAsCharacterReadsWould) {
  std::mt19937 random(1217);
  char const* const stopSets[] = {" \t:", "/:", ":", ";()", ""};
  for (int round = 0; round < 400; ++round) {
    std::string const bytes = RandomLines(random, random() % 2000);
    char const* const stops = stopSets[round % 5];
    bool const consumeAll = round % 2 == 0;
    size_t const capacity = random() % 300;
    PPDStream scanned(bytes.data(), static_cast<long>(bytes.size()));
    PPDStream reference(bytes.data(), static_cast<long>(bytes.size()));
    size_t position = 0;
    for (int call = 0; call < 3000; ++call) {
      std::vector<char> out(capacity + 1, '#');
      size_t const taken = scanned.TakeUntil(ByteSet(stops), out.data(), capacity, consumeAll);
      // The reference takes the same bytes one GetChar at a time.
      size_t expectedTaken = 0;
      char c;
      while (position + expectedTaken < bytes.size() && (consumeAll || expectedTaken < capacity)) {
        char const next = bytes[position + expectedTaken];
        if (next != '\0' && std::strchr(stops, next) != nullptr) break;
        ASSERT_TRUE(reference.GetChar(c));
        ++expectedTaken;
      }
      ASSERT_EQ(expectedTaken, taken) << "round " << round << " call " << call;
      size_t const copied = std::min(taken, capacity);
      ASSERT_EQ(bytes.substr(position, copied), std::string(out.data(), copied)) << "round " << round;
      ASSERT_EQ('#', out[copied]) << "round " << round << " call " << call;
      ASSERT_EQ(reference.Status(), scanned.Status()) << "round " << round << " call " << call;
      position += taken;
      // Step over the stop byte, or find the end, as a tokenizer does.
      bool const more = reference.GetChar(c);
      ASSERT_EQ(more, scanned.GetChar(c)) << "round " << round << " call " << call;
      if (!more) break;
      ++position;
    }
  }
}

TEST(ByteSet, FindsTheFirstMemberAsAByteByByteScanWould) {
  // Bytes next to the ones eight-at-a-time tests turn on (the blank, 0x7F/0x80, the high member's
  // neighbours, 0xFF) are drawn often, at every offset and length, so a flag taken for a member or
  // a member passed over shows.
  std::mt19937 random(1218);
  struct Set {
    char const* bytes;
    bool withNul;
  };
  Set const sets[] = {{" \t\n\r", true}, {" \t:", false}, {":", false}, {"\x01", false}, {"\x80", false},
                      {"\xFF", true},    {"/:", false},   {"", false},  {"!", false},    {"\x1F\x20\x21", false},
                      {"\n\r:", true},   {"\x0D", false}, {"\t/", true}};
  unsigned char const likely[] = {0x00, 0x01, 0x09, 0x0A, 0x0D, 0x1F, 0x20, 0x21, 0x2E, 0x2F,
                                  0x3A, 0x3B, 0x7E, 0x7F, 0x80, 0x81, 0xA0, 0xFE, 0xFF};
  for (Set const& set : sets) {
    ByteSet members(set.bytes);
    if (set.withNul) members.Add('\0');
    for (int round = 0; round < 300; ++round) {
      std::string bytes(random() % 40, 'a');
      for (char& byte : bytes) {
        byte = static_cast<char>(random() % 3 == 0 ? likely[random() % sizeof likely] : 'A' + random() % 26);
      }
      for (std::size_t start = 0; start <= bytes.size(); ++start) {
        char const* const begin = bytes.data() + start;
        char const* const end = bytes.data() + bytes.size();
        char const* expected = begin;
        while (expected < end && !members.Contains(*expected)) ++expected;
        ASSERT_EQ(expected - begin, members.Find(begin, end) - begin) << "set " << set.bytes << " round " << round;
      }
    }
  }
}

namespace {

// Every line a PPDLineReader gives for the file, read chunk by chunk: as copies, or as views
// (where each view is copied before the next read).
std::vector<std::string> ReaderLines(std::string const& path, bool viewed = false) {
  CFURLRef url = FileURL(path);
  PPDFile file(url);
  CFRelease(url);
  PPDFileStream stream(&file, true);
  PPDLineReader reader(stream);
  std::vector<std::string> lines;
  std::string line;
  std::string_view view;
  while (viewed ? reader.Next(view) : reader.Next(line)) lines.push_back(viewed ? std::string(view) : line);
  return lines;
}

}  // namespace

TEST(PPDLineReader, SplitsFilesOfEveryLineEndAcrossChunks) {
  // Lines of random lengths with LF, CR and CR LF ends mixed, and files with one kind only, so
  // that the next CR or LF often lies chunks away from the line being read.
  TempDir folder;
  std::mt19937 random(2612);
  char const* const ends[] = {"\n", "\r", "\r\n"};
  for (int round = 0; round < 12; ++round) {
    std::string bytes;
    std::vector<std::string> expected;
    while (bytes.size() < 3 * PPDFileStream::kChunkSize) {
      // Never empty: an empty line after a CR-ended one would make a CR LF.
      std::string line(1 + random() % 400, 'x');
      for (char& c : line) c = "ab\xFF\t *"[random() % 6];
      bytes += line;
      bytes += ends[round < 3 ? round : random() % 3];
      expected.push_back(line);
    }
    if (round % 2 == 1) {
      expected.push_back("open");
      bytes += "open";
    }
    std::string const path = folder.Write("lines" + std::to_string(round), bytes);
    EXPECT_EQ(expected, ReaderLines(path)) << "round " << round;
    EXPECT_EQ(expected, ReaderLines(path, true)) << "round " << round;
  }
  // A CR that ends the first chunk and the LF that opens the second end one line.
  std::string const first(PPDFileStream::kChunkSize - 1, 'c');
  std::vector<std::string> const expected{first, "next", "last"};
  std::string const split = folder.Write("cr-lf-split", first + "\r\nnext\rlast\n");
  EXPECT_EQ(expected, ReaderLines(split));
  EXPECT_EQ(expected, ReaderLines(split, true));
}

TEST(PPDLineReader, ViewsAndCopiesShareOneOrderWithLinesHandedBack) {
  std::string const bytes = "one\ntwo\r\nthree\rfour";
  PPDStream stream(bytes.data(), static_cast<long>(bytes.size()));
  PPDLineReader reader(stream);
  std::string_view view;
  std::string line;
  ASSERT_TRUE(reader.Next(view));
  EXPECT_EQ("one", view);
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ("two", line);
  reader.PushBack(line);
  ASSERT_TRUE(reader.Next(view));  // the line handed back, then the file goes on
  EXPECT_EQ("two", view);
  ASSERT_TRUE(reader.Next(view));
  EXPECT_EQ("three", view);
  ASSERT_TRUE(reader.Next(view));  // no line end: gathered, not viewed in place
  EXPECT_EQ("four", view);
  EXPECT_FALSE(reader.Next(view));
  EXPECT_FALSE(reader.Next(line));
}

// The NUL a viewed line holds is told for lines in place, across chunk boundaries and handed back,
// whether the file has no NUL, a few or many.
TEST(PPDLineReader, TellsWhichViewedLinesHoldANUL) {
  TempDir folder;
  std::mt19937 random(2613);
  for (int round = 0; round < 6; ++round) {
    std::string bytes;
    while (bytes.size() < 3 * PPDFileStream::kChunkSize) {
      std::string line(1 + random() % 300, 'x');
      for (char& c : line)
        if (round > 0 && random() % (round * 200) == 0) c = '\0';
      bytes += line + (random() % 2 ? "\n" : "\r\n");
    }
    CFURLRef url = FileURL(folder.Write("nul" + std::to_string(round), bytes));
    PPDFile file(url);
    CFRelease(url);
    PPDFileStream stream(&file, true);
    PPDLineReader reader(stream);
    std::string_view view;
    bool holdsNUL = true;
    int count = 0;
    while (reader.Next(view, holdsNUL)) {
      bool const expected = view.find('\0') != std::string_view::npos;
      ASSERT_EQ(expected, holdsNUL) << "round " << round << " line " << count;
      if (++count % 7 == 0) {
        reader.PushBack(std::string(view));
        ASSERT_TRUE(reader.Next(view, holdsNUL));
        ASSERT_EQ(expected, holdsNUL) << "round " << round << " line handed back " << count;
      }
    }
    EXPECT_GT(count, 0);
  }
}
