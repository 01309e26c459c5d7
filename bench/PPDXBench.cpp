// Benchmarks of the PPD library: parsing real PPDs in their own and in the vendor's form beside
// libcups' ppdOpenFile on the same files, and saving and rebuilding generated vendor documents of
// three sizes through the settings store.
#include <benchmark/benchmark.h>

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CFRef.h"
#include "CorpusFiles.h"
#include "CupsReference.h"
#include "LargeVendorPPD.h"
#include "NUVPPD.h"
#include "PPDXFoundationTestSupport.h"
#include "Settings.h"
#include "VendorForm.h"

namespace {

// Every n-th corpus file (by name) is rewritten into the vendor form for the corpus benchmark.
constexpr std::size_t kVendorSampleStep = 20;

// The folder of the files this run writes, removed with them when the run ends.
TempDir& Scratch() {
  static TempDir folder;
  return folder;
}

// The corpus sample rewritten into the vendor form.
std::vector<std::string> const& VendorCorpus() {
  static std::vector<std::string> const files = [] {
    std::vector<std::string> written;
    std::vector<std::string> const corpus = PPDFilesIn(NUV_CORPUS_DIR);
    for (std::size_t i = 0; i < corpus.size(); i += kVendorSampleStep) {
      std::string text;
      if (!ReadWholeFile(corpus[i], text)) continue;
      std::string const path = Scratch().Write(BaseName(corpus[i]), ToVendorForm(text));
      if (!path.empty()) written.push_back(path);
    }
    return written;
  }();
  return files;
}

// The sizes of the generated documents, in controls.
long const kGeneratedSizes[] = {400, 1600, 6400};

// The generated vendor document with about `controls` controls (a square of roll-downs and options).
// The three files are written together, and the first call waits until they are old enough for
// the process to keep their digests (a file's times are only as fine as the file system's tick),
// so that the plain save and rebuild runs measure a document whose PPD file has been seen before.
std::string const& GeneratedFile(long controls) {
  static std::map<long, std::string> const files = [] {
    std::map<long, std::string> written;
    for (long size : kGeneratedSizes) {
      int const side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(size))));
      written[size] = Scratch().Write("generated-" + std::to_string(size) + ".ppd", LargeVendorPPD(side, side));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    return written;
  }();
  return files.at(controls);
}

// Changes the file's change time (and modification time), as an edit would, so that its next
// digest is read and hashed afresh.
void Touch(std::string const& path) { utimensat(AT_FDCWD, path.c_str(), nullptr, 0); }

NUVPPD* ParseDocument(std::string const& path) {
  CFRef<CFURLRef> url = CFRef<CFURLRef>::Adopt(FileURL(path));
  return new NUVPPD(url.get(), kParseOrphans | kParseHidden, nullptr);
}

long TotalSize(std::vector<std::string> const& paths) {
  long total = 0;
  for (std::string const& path : paths) total += FileSize(path);
  return total;
}

void ParseWithDocument(benchmark::State& state, std::vector<std::string> const& paths) {
  for (auto _ : state) {
    for (std::string const& path : paths) {
      NUVPPD* doc = ParseDocument(path);
      benchmark::DoNotOptimize(doc->IsValidPPD());
      doc->Release();
    }
  }
  state.SetBytesProcessed(state.iterations() * TotalSize(paths));
}

void ParseWithCups(benchmark::State& state, std::vector<std::string> const& paths) {
  for (auto _ : state)
    for (std::string const& path : paths) benchmark::DoNotOptimize(OpenAndCloseWithCups(path.c_str()));
  state.SetBytesProcessed(state.iterations() * TotalSize(paths));
}

void BM_ParseGenerated(benchmark::State& state) { ParseWithDocument(state, {GeneratedFile(state.range(0))}); }

// Saves of a document whose PPD file is unchanged since an earlier save (`firstOfFile` false), or
// was just changed, so that its digest is read and hashed again (true).
void SaveGenerated(benchmark::State& state, bool firstOfFile) {
  std::string const& path = GeneratedFile(state.range(0));
  NUVPPD* doc = ParseDocument(path);
  for (auto _ : state) {
    if (firstOfFile) {
      state.PauseTiming();
      Touch(path);
      state.ResumeTiming();
    }
    Settings store;
    benchmark::DoNotOptimize(doc->Save(store));
  }
  doc->Release();
}

// Rebuilds from the flattened store, as the print settings carry it; `firstOfFile` as above.
void RebuildGenerated(benchmark::State& state, bool firstOfFile) {
  std::string const& path = GeneratedFile(state.range(0));
  NUVPPD* doc = ParseDocument(path);
  Settings store;
  doc->Save(store);
  doc->Release();
  char** flattened = nullptr;
  store.GetSettingsHandle(&flattened);
  CFRef<CFURLRef> url = CFRef<CFURLRef>::Adopt(FileURL(path));
  for (auto _ : state) {
    if (firstOfFile) {
      state.PauseTiming();
      Touch(path);
      state.ResumeTiming();
    }
    Settings carried(flattened);
    NUVPPD* rebuilt = new NUVPPD(carried, url.get(), nullptr);
    benchmark::DoNotOptimize(rebuilt->IsRebuilt());
    rebuilt->Release();
  }
  DisposeHandle(flattened);
}

// The console report, then for each pair of "<name>/NUVPPD" and "<name>/libcups" runs the
// document's throughput over libcups'.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (Run const& run : runs) {
      auto const rate = run.counters.find("bytes_per_second");
      if (rate != run.counters.end()) mRates[run.benchmark_name()] = rate->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (auto const& entry : mRates) {
      std::string const& name = entry.first;
      std::size_t const at = name.find("/NUVPPD");
      if (at == std::string::npos) continue;
      std::string const cups = name.substr(0, at) + "/libcups" + name.substr(at + 7);
      auto const other = mRates.find(cups);
      if (other == mRates.end() || other->second <= 0) continue;
      std::string const pair = name.substr(0, at) + name.substr(at + 7);
      std::printf("%-70s NUVPPD %7.1f MB/s  libcups %7.1f MB/s  ratio %.2f\n", pair.c_str(), entry.second / 1e6,
                  other->second / 1e6, entry.second / other->second);
    }
  }

 private:
  std::map<std::string, double> mRates;
};

void RegisterAll() {
  std::vector<std::string> const corpus = PPDFilesIn(NUV_CORPUS_DIR);
  if (corpus.empty()) {
    std::fprintf(stderr, "corpus not unpacked in %s: corpus benchmarks skipped\n", NUV_CORPUS_DIR);
  } else {
    // The sample is rewritten when a benchmark first needs it, not for filtered-out runs.
    benchmark::RegisterBenchmark("ParseVendorCorpus/NUVPPD", [](benchmark::State& state) {
      ParseWithDocument(state, VendorCorpus());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ParseVendorCorpus/libcups", [](benchmark::State& state) {
      ParseWithCups(state, VendorCorpus());
    })->Unit(benchmark::kMillisecond);
    std::vector<std::pair<long, std::string>> bySize;
    for (std::string const& path : corpus) bySize.emplace_back(FileSize(path), path);
    std::sort(bySize.rbegin(), bySize.rend());
    bySize.resize(std::min<std::size_t>(bySize.size(), 3));
    for (auto const& entry : bySize) {
      std::string const name = BaseName(entry.second);
      std::vector<std::string> const one{entry.second};
      benchmark::RegisterBenchmark(("ParseCorpus/NUVPPD/" + name).c_str(), ParseWithDocument, one)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("ParseCorpus/libcups/" + name).c_str(), ParseWithCups, one)
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (auto* bench : {benchmark::RegisterBenchmark("GeneratedDocument/Parse", BM_ParseGenerated),
                      benchmark::RegisterBenchmark("GeneratedDocument/Save", SaveGenerated, false),
                      benchmark::RegisterBenchmark("GeneratedDocument/SaveFirst", SaveGenerated, true),
                      benchmark::RegisterBenchmark("GeneratedDocument/Rebuild", RebuildGenerated, false),
                      benchmark::RegisterBenchmark("GeneratedDocument/RebuildFirst", RebuildGenerated, true)}) {
    bench->ArgName("controls")->Unit(benchmark::kMillisecond);
    for (long size : kGeneratedSizes) bench->Arg(size);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
