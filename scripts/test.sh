#!/usr/bin/env bash
# Builds and runs the tests: the worker-thread tests under ThreadSanitizer, then
# every test twice, a normal build and a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on), with short runs of every fuzz
# target (and a replay of every kept finding) in between. Any failure or report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUV_STRICT=ON "$@"
}

run_suite() {
  local dir=$1; shift
  configure "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 900
}

echo "== thread sanitizer: worker threads and cross-thread events"
configure build/tsan -DNUV_TSAN=ON -DNUV_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target nuvutils_tests frameworks_tests parvanel_tests huevanta_tests \
  huevanta_pane_tests huevanta_dialog_tests huevanta_rules_tests printer_info_tests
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
# The expert color rules in two-way mode read the simulated server, which answers on its own threads.
build/tsan/tests/HuevantaRules/huevanta_rules_tests --gtest_brief=1

echo "== normal build"
run_suite build/normal

echo "== fuzz smoke runs (libFuzzer, clang)"
bash scripts/fuzz-smoke.sh

echo "== sanitizer build (address, undefined)"
run_suite build/asan -DNUV_SANITIZE=ON -DNUV_BENCH=OFF
