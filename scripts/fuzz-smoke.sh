#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build directory and runs each one for a
# short, bounded time over its seeds and kept regression inputs. FUZZ_SECONDS sets the time.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-20}
dir=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DNUV_FUZZ=ON -DNUV_TESTS=OFF -DNUV_BENCH=OFF
cmake --build "$dir" --target fuzz_ppd_parse fuzz_settings_rebuild -j "$(nproc)"

# Seeds: the vendor-form fixtures, a few small real PPDs when the corpus is unpacked, and a
# saved document for the store target.
seeds="$dir/seeds"
rm -rf "$seeds" "$dir/work"
mkdir -p "$seeds/fuzz_ppd_parse" "$seeds/fuzz_settings_rebuild"
cp tests/fixtures/ppd/*.ppd "$seeds/fuzz_ppd_parse/"
for corpus in build/normal/corpus build/asan/corpus; do
  if [ -d "$corpus" ]; then
    find "$corpus" -name '*.ppd' -size -24k | sort | head -n 12 |
      while read -r f; do cp "$f" "$seeds/fuzz_ppd_parse/"; done
    break
  fi
done
cp fuzz/seeds/fuzz_settings_rebuild/* "$seeds/fuzz_settings_rebuild/"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in fuzz_ppd_parse fuzz_settings_rebuild; do
  work="$dir/work/$target"
  mkdir -p "$work" "fuzz/regressions/$target"
  echo "== fuzz smoke: $target (${seconds}s)"
  "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/" \
    "$work" "$seeds/$target" "fuzz/regressions/$target"
done
