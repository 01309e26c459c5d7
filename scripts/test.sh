#!/usr/bin/env bash
# Builds and runs the tests: the worker-thread tests under ThreadSanitizer, then every test twice,
# in a normal build and in a build with AddressSanitizer and UndefinedBehaviorSanitizer (leak
# checking on). That sanitizer build carries libFuzzer's instrumentation too: short runs of every
# fuzz target (and a replay of every kept finding) use it. Warnings are errors (NUV_STRICT); any
# failure or report fails it. Each stage prints its wall time at its end.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# The tests' print servers are simulated and named by host names that no DNS server knows. In a network
# namespace of its own each look-up fails at once; through the machine's DNS server one can take seconds
# under load, which made tests that wait for a fetch fail now and then. Where the machine allows it, the
# rest of this script runs there (it needs no network once the packages are in). A user who is not root
# makes one inside a user namespace of their own, keeping their user id (-c; -r, as root there, where
# unshare has no -c), so the tests see what that user may and may not do.
if [ -z "${NUV_TESTS_ISOLATED:-}" ]; then
  for isolate in "unshare -n" "unshare -cn" "unshare -rn"; do
    if $isolate true 2>/dev/null; then
      exec env NUV_TESTS_ISOLATED=1 $isolate bash scripts/test.sh "$@"
    fi
  done
  echo "test.sh: no network namespace can be made here (unshare -n, -cn and -rn are refused), so the tests run" \
    "without one: their look-ups of simulated servers' names go to the machine's DNS server and may be slow"
fi

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

started=$SECONDS
stage() {
  stage_name=$1
  stage_started=$SECONDS
  echo "== $stage_name"
}
stage_done() {
  echo "== $stage_name: $((SECONDS - stage_started)) s (total $((SECONDS - started)) s)"
}

configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUV_STRICT=ON "$@"
}
# The sanitizer builds use clang: it builds them in half the time gcc takes, and the fuzz targets need it.
clang=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)

run_tests() {
  ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 900 --no-tests=error
}

stage "thread sanitizer build"
configure build/tsan "${clang[@]}" -DNUV_TSAN=ON -DNUV_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target platform_corefoundation_tests platform_coreservices_tests \
  platform_hitoolbox_tests nuvutils_tests frameworks_tests parvanel_tests huevanta_tests \
  huevanta_pane_tests huevanta_dialog_tests huevanta_rules_tests printer_info_tests pane_life_tests
stage_done

stage "thread sanitizer: worker threads and cross-thread events"
# The platform's reference counts, run loops, memory errors and event queue are used from worker threads.
build/tsan/tests/Platform_CoreFoundation/platform_corefoundation_tests --gtest_brief=1 \
  --gtest_filter='RefCount*:RunLoop*'
build/tsan/tests/Platform_CoreServices/platform_coreservices_tests --gtest_brief=1 --gtest_filter='Memory*'
build/tsan/tests/Platform_HIToolbox/platform_hitoolbox_tests --gtest_brief=1 --gtest_filter='EventQueue*'
build/tsan/tests/NUVUtils/nuvutils_tests --gtest_brief=1 \
  --gtest_filter='NUVThread*:NUVMutex*:CustomCarbonEvent*:ProgressHandler*'
# The print server frameworks answer on worker threads in every test.
build/tsan/tests/Frameworks/frameworks_tests --gtest_brief=1
build/tsan/tests/Parvanel/parvanel_tests --gtest_brief=1
# The color pane's expert fetch runs on its worker while the main thread waits, reads and cancels.
build/tsan/tests/Huevanta/huevanta_tests --gtest_brief=1 --gtest_filter='HuevantaFetch*:HuevantaServer*'
# The printer info pane refreshes on a worker while the main thread draws and summarizes.
build/tsan/tests/PrinterInfo/printer_info_tests --gtest_brief=1
# The color pane's view takes the user's clicks while its fetch runs on the worker.
build/tsan/tests/HuevantaPane/huevanta_pane_tests --gtest_brief=1
build/tsan/tests/HuevantaPane/huevanta_dialog_tests --gtest_brief=1
# Every pane's life cycle and commit: the color and printer info panes' workers run while the dialog syncs.
build/tsan/tests/NUVUtils/pane_life_tests --gtest_brief=1
# The expert color rules in two-way mode read the simulated server, which answers on its own threads.
build/tsan/tests/HuevantaRules/huevanta_rules_tests --gtest_brief=1
stage_done

stage "normal build"
configure build/normal
cmake --build build/normal -j "$jobs"
stage_done

stage "normal build: tests"
run_tests build/normal
# A parameterised suite without a name generator names its rows by index alone, which says
# nothing when one fails.
if ctest --test-dir build/normal -N | grep -E '^ *Test +#[0-9]+: [^ ]*/[0-9]+( |$)'; then
  echo "these parameterised tests need a name generator (INSTANTIATE_TEST_SUITE_P's fourth argument)"
  exit 1
fi
stage_done

stage "sanitizer build (address, undefined; fuzz targets)"
configure build/asan "${clang[@]}" -DNUV_SANITIZE=ON -DNUV_FUZZ=ON -DNUV_BENCH=OFF
cmake --build build/asan -j "$jobs"
stage_done

stage "sanitizer build: tests and fuzz replays"
run_tests build/asan
stage_done

stage "fuzz smoke runs (libFuzzer) and plistlib"
FUZZ_BUILD_DIR=build/asan FUZZ_JOBS="$jobs" bash scripts/fuzz-smoke.sh
stage_done
