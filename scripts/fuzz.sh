#!/usr/bin/env bash
# Builds the fuzz harnesses with clang in build-fuzz and runs each for SECONDS (default 30)
# on its committed seed corpus, two at a time; new inputs go to build-fuzz/corpus/<name>,
# findings (crash-*, leak-*, timeout-*, oom-*) to build-fuzz/findings. Fails on any finding.
#   scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache (where installed) keys on paths relative to the checkout, so clones share it.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
seconds=${1:-30}
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then names=(grid_text cell_codec library_load rich_text selection_import frequency_list); fi

if [ ! -f build-fuzz/build.ninja ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELVORA_FUZZ=ON "${launcher[@]}"
fi
cmake --build build-fuzz -j "$(nproc)"

rm -rf build-fuzz/findings
mkdir -p build-fuzz/findings
run() {
  local name=$1
  mkdir -p "build-fuzz/corpus/$name"
  "build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name-" \
    "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1
}
status=0
pids=()
for name in "${names[@]}"; do
  run "$name" &
  pids+=($!)
  if [ ${#pids[@]} -ge 2 ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for name in "${names[@]}"; do
  echo "fuzz_$name: $(grep -E '^(Done|stat::number_of_executed_units)' "build-fuzz/$name.log" | tr '\n' ' ')"
  grep -E '^#[0-9]+ +DONE' "build-fuzz/$name.log" | tail -1 || true
done
if [ $status -ne 0 ] || ls build-fuzz/findings/* >/dev/null 2>&1; then
  echo "fuzz: findings in build-fuzz/findings (logs build-fuzz/*.log)" >&2
  exit 1
fi
