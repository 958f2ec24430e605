#!/usr/bin/env bash
# Exports a fixed set of the sample programs with zelvora-export and prints one line
# "sha256  name" per WAV file (of its samples), so that a change meant to leave the sound alone can be checked
# sample for sample:
#
#   bash scripts/export_hashes.sh [BUILD_DIR] > before.txt            # on the old code
#   bash scripts/export_hashes.sh [BUILD_DIR] --compare before.txt    # on the new code
#
# With --compare the script exits 1 when any file differs. The set covers the default queue
# on both channels and steps with swing, sweep, burst, square wave and beat (a channel that
# drives the idle other one). BUILD_DIR (default build) must hold zelvora-export and runtime/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
compare=
while [ $# -gt 0 ]; do
  case "$1" in
    --compare) compare=$2; shift 2 ;;
    *) build=$1; shift ;;
  esac
done
tool="$build/zelvora-export"
programs="$build/runtime/Program"
[ -x "$tool" ] || { echo "no $tool: build it first" >&2; exit 1; }
[ -d "$programs" ] || { echo "no $programs: build the runtime target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The six default steps, as Apo-Set loads them (grid text: UTF-16 LE with its mark, CR LF).
{
  printf '\xff\xfe'
  for f in 396 417 528 639 741 852; do
    printf '%s,3,0,0,0,0,0,0,0,False,True\r\n' "$f" | iconv -f UTF-8 -t UTF-16LE
  done
} > "$work/defaults.txt"

p() { echo "$programs/Zv$1.txt"; }
# name | arguments of zelvora-export
cases=(
  "defaults-both|--ch1 $work/defaults.txt --ch2 $work/defaults.txt"
  "swing|--ch1 $(p 00020) --ch2 $(p 00070)"
  "sweep|--ch1 $(p 00030) --ch2 $(p 00100)"
  "burst-square|--ch1 $(p 00050) --ch2 $(p 00120)"
  "beat-1-drives-2|--ch1 $(p 00190)"
  "beat-sweep|--ch1 $(p 00040)"
  "beat-2-drives-1-high|--ch2 $(p 00320)"
)

out="$work/hashes.txt"
for c in "${cases[@]}"; do
  name=${c%%|*}
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$tool" ${c#*|} -o "$work/$name.wav" > /dev/null
  # The samples only: the marks of the steps (cue and label chunks) are not the sound.
  echo "$(python3 -c 'import sys, wave, hashlib; w = wave.open(sys.argv[1]); print(hashlib.sha256(w.readframes(w.getnframes())).hexdigest())' "$work/$name.wav")  $name" >> "$out"
  rm -f "$work/$name.wav"
done

if [ -n "$compare" ]; then
  if diff -u "$compare" "$out"; then
    echo "all $(wc -l < "$out") exports identical" >&2
  else
    echo "the exports differ" >&2
    exit 1
  fi
else
  cat "$out"
fi
