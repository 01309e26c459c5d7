#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build directory, replays every kept
# regression input, runs each target for a short, bounded time over its seeds, and checks that
# plistlib reads what our property-list writer wrote. FUZZ_SECONDS sets the time per target;
# FUZZ_TARGETS (space-separated) runs only some; FUZZ_JOBS runs that many targets at once;
# FUZZ_BUILD_DIR names a build configured with -DNUV_FUZZ=ON already (scripts/test.sh passes
# its sanitizer build), used as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-10}
dir=${FUZZ_BUILD_DIR:-build/fuzz}

# target, maximum input length, dictionary (fuzz/dict/<name>.dict, or none), further options.
# Bundles stay known for the life of the process, so the Info.plist target keeps memory on
# every input by design: libFuzzer's check after each such input is off there (leaks are still
# reported when the run ends).
table="
fuzz_ppd_parse          16384 ppd
fuzz_ppd_vendor         8192  ppd
fuzz_settings_rebuild   16384 none
fuzz_restore_ppd        16384 plist
fuzz_plist              4096  plist
fuzz_print_settings     4096  plist
fuzz_job_ticket         4096  plist
fuzz_strings            2048  strings
fuzz_nib                8192  plist
fuzz_resource_file      2048  plist
fuzz_server_description 8192  plist
fuzz_server_client      6144  plist
fuzz_info_plist         2048  plist   -detect_leaks=0
fuzz_printer_list       2048  plist
"
all=$(awk 'NF { print $1 }' <<<"$table")
targets=${FUZZ_TARGETS:-$all}

if [ -z "${FUZZ_BUILD_DIR:-}" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DNUV_FUZZ=ON -DNUV_TESTS=OFF -DNUV_BENCH=OFF
fi
# shellcheck disable=SC2086
cmake --build "$dir" --target $targets -j "${FUZZ_BUILD_JOBS:-$(nproc)}"

# Seeds: the kept ones, plus for the PPD parser the vendor-form fixtures and a few small real
# PPDs when the test suites have unpacked the corpus.
seeds="$dir/seeds"
rm -rf "$seeds" "$dir/work"
for target in $targets; do
  mkdir -p "$seeds/$target"
  if [ -d "fuzz/seeds/$target" ]; then cp fuzz/seeds/"$target"/* "$seeds/$target/"; fi
done
if [ -d "$seeds/fuzz_ppd_parse" ]; then
  cp tests/fixtures/ppd/*.ppd fuzz/seeds/fuzz_ppd_vendor/*.ppd "$seeds/fuzz_ppd_parse/"
  for corpus in build/normal/corpus build/asan/corpus; do
    if [ -d "$corpus" ]; then
      find "$corpus" -name '*.ppd' -size -16k | sort | head -n 12 |
        while read -r f; do cp "$f" "$seeds/fuzz_ppd_parse/"; done
      break
    fi
  done
fi

# Scratch files of targets that were stopped by a signal (a finding, or an interrupted long run).
for stale in /tmp/nuvfuzz-*; do
  [ -e "$stale" ] || continue
  pid=${stale#/tmp/nuvfuzz-}
  pid=${pid%%[!0-9]*}
  if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then rm -rf "$stale"; fi
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fuzz_target() {
  local target=$1 max_len dict extra work options kept
  read -r _ max_len dict extra < <(awk -v t="$target" '$1 == t' <<<"$table")
  work="$dir/work/$target"
  mkdir -p "$work" "fuzz/regressions/$target"
  options=(-timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -artifact_prefix="$work/")
  if [ "$dict" != none ]; then options+=(-dict="fuzz/dict/$dict.dict"); fi
  if [ -n "${extra:-}" ]; then options+=("$extra"); fi

  # Every input that once found a fault, each run once.
  mapfile -t kept < <(find "fuzz/regressions/$target" -type f | sort)
  if [ "${#kept[@]}" -gt 0 ]; then
    echo "== fuzz regressions: $target (${#kept[@]} inputs)"
    "$dir/fuzz/$target" "${options[@]}" "${kept[@]}" >"$work/replay.log" 2>&1 || {
      cat "$work/replay.log"
      return 1
    }
  fi
  echo "== fuzz smoke: $target (${seconds}s)"
  "$dir/fuzz/$target" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    "$work" "$seeds/$target" "fuzz/regressions/$target"
}

# FUZZ_JOBS targets at once (scripts/test.sh runs one per core), each one's output shown when it ends.
mkdir -p "$dir/work"
declare -A target_of=()
failed=()
reap() {
  local pid status=0
  wait -n -p pid || status=$?
  cat "$dir/work/${target_of[$pid]}.log"
  if [ "$status" -ne 0 ]; then failed+=("${target_of[$pid]}"); fi
  unset "target_of[$pid]"
}
for target in $targets; do
  if [ "${#target_of[@]}" -ge "${FUZZ_JOBS:-1}" ]; then reap; fi
  fuzz_target "$target" >"$dir/work/$target.log" 2>&1 &
  target_of[$!]=$target
done
while [ "${#target_of[@]}" -gt 0 ]; do reap; done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz smoke: a finding or failure in ${failed[*]}"
  exit 1
fi

# What our writer wrote for every kept property list and what the run found, read by plistlib.
if grep -qw fuzz_plist <<<"$targets"; then
  agree="$dir/plist-agree"
  rm -rf "$agree"
  mkdir -p "$agree"
  echo "== plistlib reads what our writer wrote"
  NUV_FUZZ_PLIST_DUMP="$agree" "$dir/fuzz/fuzz_plist" -runs=0 \
    "$seeds/fuzz_plist" "fuzz/regressions/fuzz_plist" "$dir/work/fuzz_plist" >"$agree.log" 2>&1 || {
    cat "$agree.log"
    exit 1
  }
  python3 scripts/plist-agree.py "$agree"
  rm -rf "$agree"
fi
