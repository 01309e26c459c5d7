// Benchmarks of the PPD library: parsing real and vendor-form PPDs, saving and rebuilding a
// document through the settings store; each parse beside libcups' ppdOpenFile on the same file.
#include <benchmark/benchmark.h>

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CupsReference.h"
#include "LargeVendorPPD.h"
#include "NUVPPD.h"
#include "Settings.h"

namespace {

std::vector<std::string> LargestCorpusFiles(std::size_t count) {
  std::vector<std::pair<off_t, std::string>> files;
  if (DIR* dir = opendir(NUV_CORPUS_DIR)) {
    while (dirent* entry = readdir(dir)) {
      std::string path = std::string(NUV_CORPUS_DIR) + "/" + entry->d_name;
      struct stat info;
      if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ppd") == 0 && stat(path.c_str(), &info) == 0)
        files.emplace_back(info.st_size, path);
    }
    closedir(dir);
  }
  std::sort(files.rbegin(), files.rend());
  std::vector<std::string> largest;
  for (std::size_t i = 0; i < files.size() && i < count; ++i) largest.push_back(files[i].second);
  return largest;
}

std::string const& VendorFile() {
  static std::string const path = [] {
    std::string p = "/tmp/nuvppd-bench-large-" + std::to_string(getpid()) + ".ppd";
    std::ofstream(p, std::ios::binary) << LargeVendorPPD(40, 40);
    return p;
  }();
  return path;
}

NUVPPD* ParseDocument(std::string const& path) {
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false);
  NUVPPD* doc = new NUVPPD(url, kParseOrphans | kParseHidden, nullptr);
  CFRelease(url);
  return doc;
}

long FileSize(std::string const& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

void ParseWithDocument(benchmark::State& state, std::string const& path) {
  for (auto _ : state) {
    NUVPPD* doc = ParseDocument(path);
    benchmark::DoNotOptimize(doc->IsValidPPD());
    doc->Release();
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void ParseWithCups(benchmark::State& state, std::string const& path) {
  for (auto _ : state) benchmark::DoNotOptimize(OpenAndCloseWithCups(path.c_str()));
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void BM_SaveLargeDocument(benchmark::State& state) {
  NUVPPD* doc = ParseDocument(VendorFile());
  for (auto _ : state) {
    Settings store;
    benchmark::DoNotOptimize(doc->Save(store));
  }
  doc->Release();
}

void BM_RebuildLargeDocument(benchmark::State& state) {
  NUVPPD* doc = ParseDocument(VendorFile());
  Settings store;
  doc->Save(store);
  doc->Release();
  char** flattened = nullptr;
  store.GetSettingsHandle(&flattened);
  CFURLRef url =
      CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(VendorFile().c_str()),
                                              static_cast<CFIndex>(VendorFile().size()), false);
  for (auto _ : state) {
    Settings carried(flattened);
    NUVPPD* rebuilt = new NUVPPD(carried, url, nullptr);
    benchmark::DoNotOptimize(rebuilt->IsRebuilt());
    rebuilt->Release();
  }
  CFRelease(url);
  DisposeHandle(flattened);
}

void RegisterAll() {
  std::vector<std::string> largest = LargestCorpusFiles(3);
  if (largest.empty()) std::fprintf(stderr, "corpus not unpacked in %s: corpus benchmarks skipped\n", NUV_CORPUS_DIR);
  for (std::string const& path : largest) {
    std::string name = path.substr(path.rfind('/') + 1);
    benchmark::RegisterBenchmark(("ParseCorpus/NUVPPD/" + name).c_str(), ParseWithDocument, path)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ParseCorpus/libcups/" + name).c_str(), ParseWithCups, path)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("ParseVendorLarge/NUVPPD", ParseWithDocument, VendorFile())
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ParseVendorLarge/libcups", ParseWithCups, VendorFile())->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SaveLargeDocument", BM_SaveLargeDocument)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("RebuildLargeDocument", BM_RebuildLargeDocument)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(VendorFile().c_str());
  return 0;
}
