#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (unit, widget
# and end-to-end tests), then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the thread tests under ThreadSanitizer, then a short run
# of each fuzz harness of the file readers.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache (where installed) keys on paths relative to the checkout, so clones share it.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
bash scripts/setup.sh

# Formatting of the C++ tree (.clang-format).
bash scripts/format_check.sh

bash scripts/build.sh build
# Label "measure": the machine-dependent sound measurements, run by hand (docs/sound.md).
(cd build && ctest --output-on-failure --timeout 600 -LE measure)

bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZELVORA_SANITIZE=address,undefined -DZELVORA_BENCH=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --timeout 600 -LE 'e2e|tsan')

# The thread tests (label tsan) are built on their own under ThreadSanitizer.
if grep -rqs 'test_tsan' tests --include=CMakeLists.txt; then
  if [ ! -f build-tsan/build.ninja ]; then
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
      launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVORA_SANITIZE=thread \
      -DZELVORA_BENCH=OFF -DZELVORA_UI=OFF "${launcher[@]}"
  fi
  cmake --build build-tsan --target test_tsan -j "$(nproc)"
  (cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure --timeout 600 -L tsan)
fi

# The fuzz harnesses of the file readers (clang, libFuzzer): 30 seconds each.
bash scripts/fuzz.sh 30
