#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, the browser build in Chromium, then
# AddressSanitizer+UBSan over everything and ThreadSanitizer over the ads tests. `--quick`
# runs the normal build only.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1

bash scripts/setup.sh
jobs=$(nproc)
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

step() { printf '\n=== %s ===\n' "$*"; }

step "every #include points down the layer table in README.md"
python3 scripts/check_layers.py
step "every C++ file is laid out as .clang-format says"
bash scripts/format.sh --check
step "build (RelWithDebInfo, warnings are errors)"
cmake --preset default -DLE_WERROR=ON >/dev/null
cmake --build --preset default -j "$jobs"
step "tests"
ctest --preset default -j "$jobs"
step "the real window under Xvfb, played with real mouse events"
python3 scripts/window_test.py build/default/bin/loose-ends content/data build/default/window-test
step "install into a scratch prefix"
bash scripts/install_test.sh build/default

if [ "$quick" -eq 1 ]; then exit 0; fi

step "rope tests without the solver's AVX2 clones (the same state hashes)"
cmake --preset novec -DLE_WERROR=ON >/dev/null
cmake --build --preset novec -j "$jobs" --target test_rope
ctest --preset novec -L rope -j "$jobs"

step "the browser build, played in headless Chromium at a phone's size with touch"
LE_JOBS="$jobs" bash scripts/web.sh --build-only
node tests/web/browser_test.mjs build/web content/data build/web-test
node tests/web/page_messages.mjs build/web build/web-test

step "build with AddressSanitizer + UBSan"
cmake --preset asan -DLE_WERROR=ON >/dev/null
cmake --build --preset asan -j "$jobs"
step "tests under AddressSanitizer + UBSan"
# intercept_tls_get_addr=0: g++ 12's runtime now and then takes a thread-local block for a
# header of old glibc, and the leak check's tracer then crashes at exit, after a passing test.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs"

step "ads tests under ThreadSanitizer"
cmake --preset tsan -DLE_WERROR=ON >/dev/null
cmake --build --preset tsan -j "$jobs" --target test_ads test_adsdk test_analytics
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --preset tsan -L ads -j "$jobs"

step "fuzzing the data loaders and the save file (bounded)"
bash scripts/fuzz.sh "${LE_FUZZ_SECONDS:-30}"
