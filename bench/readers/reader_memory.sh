#!/usr/bin/env bash
# The memory each reader of outside files takes for a file, against the file's size: a
# text page and a table at sizes up to their limits, the shipped sample files, and files
# absurd for their use (refused). The readers keep to about 20 times the file's size.
#   bench/readers/reader_memory.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
probe=$build/bench/readers/reader_memory
[ -x "$probe" ] || { echo "build $probe first (ZELVORA_BENCH=ON)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
para = (r"\pard\sa120\fs22 An ordinary paragraph of the training text, with \b bold\b0 and "
        r"\i italic\i0  words, as a word processor writes it.\par" + "\n")
def rtf(name, size):
    body = para * (size // len(para))
    open(f"{work}/{name}", "w").write(r"{\rtf1\ansi\deff0{\fonttbl{\f0 Tahoma;}}" + body + "}")
rtf("text-100k.rtf", 100 << 10)
rtf("text-1m.rtf", (1 << 20) - 4096)
rtf("text-20m.rtf", 20 << 20)
row = '"12345","A program name of a usual length","Its description, a sentence or two",3,10.5,"1"\r\n'
def table(name, size):
    text = row * (size // len(row))
    open(f"{work}/{name}", "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
table("table-1m.zvd", 1 << 20)
table("table-4m.zvd", (4 << 20) - 4096)
PY
convert -size 6000x6000 xc:white -quality 50 "$work/picture-huge.jpg" 2>/dev/null || true

for f in "$work"/text-*.rtf data/ZVdat/AAZV5t.zvd; do "$probe" text "$f"; done
for f in "$work"/table-*.zvd data/ZVdat/AAZV5r.zvd; do "$probe" table "$f"; done
for f in "$build"/runtime/ZVPh/imp1.jpg "$work"/picture-huge.jpg; do [ -f "$f" ] && "$probe" picture "$f"; done
