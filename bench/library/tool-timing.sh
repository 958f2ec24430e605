#!/usr/bin/env bash
# Times the library tool on a synthetic library: zelvora-library encrypt of N programs of
# STEPS steps, then zelvora-library list of the result (wall time and peak memory).
#   bash bench/library/tool-timing.sh [BUILD_DIR] [N] [STEPS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
n=${2:-10000}
steps=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/zelvora-synth" "$work" "$n" "$steps"
sync # the generated sources on disk, so that encrypt does not pay for flushing them
report() { grep -E 'Elapsed \(wall clock\)|Maximum resident set size' "$1" | sed 's/^\s*/    /'; }

/usr/bin/time -v -o "$work/encrypt.time" "$build/zelvora-library" encrypt "$work"
echo "zelvora-library encrypt ($n programs of $steps steps):"
report "$work/encrypt.time"

/usr/bin/time -v -o "$work/list.time" "$build/zelvora-library" list "$work" > "$work/list.txt"
echo "zelvora-library list ($(wc -l < "$work/list.txt") programs):"
report "$work/list.time"
