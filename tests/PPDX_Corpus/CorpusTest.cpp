// Every real PPD of the corpus parsed with parse options 3, checked against what libcups reads.
#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "CupsReference.h"
#include "NUVPPD.h"
#include "PPDXErrors.h"
#include "TempDir.h"

namespace {

// Each shard is its own CTest entry, so CTest runs them in parallel processes.
constexpr std::size_t kShards = 16;

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  if (DIR* dir = opendir(NUV_CORPUS_DIR)) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ppd") == 0)
        files.push_back(std::string(NUV_CORPUS_DIR) + "/" + name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Splits the files into kShards lists of about the same number of bytes, the largest file
// first onto the lightest shard, so no shard waits on a run of large files.
std::vector<std::vector<std::string>> Shards(std::vector<std::string> const& files) {
  std::vector<std::pair<std::uintmax_t, std::string>> sized;
  for (std::string const& file : files) {
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(file, error);
    sized.emplace_back(error ? 0 : size, file);
  }
  std::sort(sized.begin(), sized.end(),
            [](auto const& a, auto const& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  std::vector<std::vector<std::string>> shards(kShards);
  std::vector<std::uintmax_t> bytes(kShards, 0);
  for (auto const& [size, file] : sized) {
    std::size_t const lightest = std::min_element(bytes.begin(), bytes.end()) - bytes.begin();
    bytes[lightest] += size;
    shards[lightest].push_back(file);
  }
  for (auto& shard : shards) std::sort(shard.begin(), shard.end());
  return shards;
}

// libcups keeps a quoted value whole over several lines; the document keeps its
// first line only, cut to the 255 characters of its token buffer.
std::string AsDocumentReadsIt(std::string const& value) {
  std::string first = value.substr(0, value.find_first_of("\r\n"));
  return first.substr(0, 255);
}

std::string Text(char const* value) { return value ? value : ""; }

// libcups counts *NonUIConstraints lines with *UIConstraints in num_consts; the
// document stores *UIConstraints only, so those lines are counted here and taken off.
int NonUIConstraintLines(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  int count = 0;
  while (std::getline(in, line))
    if (line.compare(0, 17, "*NonUIConstraints") == 0) ++count;
  return count;
}

// What libcups reads from each file, from the cups_reference tool run over the list.
std::vector<CupsReading> ReadAllWithCups(std::vector<std::string> const& paths) {
  std::string names;
  for (std::string const& path : paths) names += path + '\n';
  TempFile const list("corpus-list", names);
  std::string const command = std::string(NUV_CUPS_REFERENCE) + " < '" + list.path() + "'";
  std::vector<CupsReading> readings;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string output;
    char buffer[65536];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    std::istringstream in(output);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      int opened = 0;
      std::size_t lengths[4];
      CupsReading r;
      if (!(in >> opened >> r.constraintCount >> lengths[0] >> lengths[1] >> lengths[2] >> lengths[3])) break;
      in.get();
      std::string* fields[] = {&r.pcFileName, &r.modelName, &r.languageVersion, &r.languageEncoding};
      for (int f = 0; f < 4; ++f) {
        fields[f]->resize(lengths[f]);
        in.read(&(*fields[f])[0], static_cast<std::streamsize>(lengths[f]));
      }
      in.get();
      r.opened = opened != 0;
      readings.push_back(r);
    }
  }
  return readings;
}

class CorpusShard : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CorpusShard, ParsesEveryFileAsLibcupsReadsIt) {
  std::vector<std::string> files = CorpusFiles();
  ASSERT_GT(files.size(), 6000u) << "corpus not unpacked in " << NUV_CORPUS_DIR;

  std::vector<std::string> const shard = Shards(files)[GetParam()];
  std::vector<CupsReading> const cupsReadings = ReadAllWithCups(shard);
  ASSERT_EQ(cupsReadings.size(), shard.size()) << "libcups reference tool failed";

  for (std::size_t i = 0; i < shard.size(); ++i) {
    std::string const& path = shard[i];
    SCOPED_TRACE(path);
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false);
    ASSERT_NE(url, nullptr);
    NUVPPD* doc = new NUVPPD(url, kParseOrphans | kParseHidden, nullptr);
    CFRelease(url);

    CupsReading const& cups = cupsReadings[i];
    if (cups.opened) {
      EXPECT_EQ(Text(doc->PCFileName()), AsDocumentReadsIt(cups.pcFileName));
      EXPECT_EQ(Text(doc->ModelName()), AsDocumentReadsIt(cups.modelName));
      EXPECT_EQ(Text(doc->LanguageVersion()), cups.languageVersion);
      EXPECT_EQ(Text(doc->LanguageEncoding()), cups.languageEncoding);
      EXPECT_EQ(doc->ConstraintEntryCount(false), cups.constraintCount - NonUIConstraintLines(path));
    }
    // Standard keywords give no page or control (errors 25, 27), which are not fatal.
    EXPECT_TRUE(doc->IsValidPPD());
    doc->Release();
    if (HasFailure()) break;  // one file's report is enough to act on
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusShard, ::testing::Range<std::size_t>(0, kShards),
                         [](::testing::TestParamInfo<std::size_t> const& info) {
                           return "Shard" + std::to_string(info.param);
                         });

}  // namespace
