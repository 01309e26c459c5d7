// Google Benchmark measurements of the Appearance Manager stand-in's text truncation on long names.
#include <Carbon/Carbon.h>
#include <benchmark/benchmark.h>

#include <string>

#include "CFRef.h"

namespace {

// A tray name of `bytes` ASCII characters, as a hostile server might send, cut to a label's width.
void TruncateLongName(benchmark::State& state) {
  std::string const name(static_cast<size_t>(state.range(0)), 'W');
  auto const original = CFRef<CFStringRef>::Adopt(
      CFStringCreateWithBytes(nullptr, reinterpret_cast<UInt8 const*>(name.data()), static_cast<CFIndex>(name.size()),
                              kCFStringEncodingASCII, false));
  for (auto _ : state) {
    state.PauseTiming();
    auto text = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(nullptr, 0, original.get()));
    state.ResumeTiming();
    Boolean truncated = false;
    TruncateThemeText(text.get(), kThemeSmallSystemFont, kThemeStateActive, 256, truncEnd, &truncated);
    benchmark::DoNotOptimize(truncated);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(TruncateLongName)->Arg(200 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
