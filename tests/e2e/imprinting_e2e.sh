#!/usr/bin/env bash
# Records an imprinting run at 1000 Hz on channel 1 of the real form, played through ALSA
# "default" into a private PulseAudio daemon with a null sink, and checks the recording:
# 22000 Hz for 6 s, 1000 Hz for 12 s, then silence, the right side silent throughout.
# Usage: imprinting_e2e.sh PLAYER ANALYSER RUNTIME_FOLDER WORKDIR [KEEP.wav]
# Exit 77 when PulseAudio cannot run here. A run starved of CPU by other work may be cut;
# it is tried once more.
set -u
player=$1
analyser=$2
runtime=$3
work=$4
keep_wav=${5:-}
for tool in pulseaudio pactl parecord; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is not installed"; exit 77; }
done

mkdir -p "$work"
tmp=$(mktemp -d "$work/imprinting.XXXXXX")
. "$(dirname "$0")/private_pulse.sh" "$tmp"

recorder=
keep=
cleanup() {
  if [ -n "$recorder" ]; then kill -INT "$recorder" 2>/dev/null; wait "$recorder" 2>/dev/null; fi
  daemon=$(cat "$PULSE_RUNTIME_PATH/pid" 2>/dev/null)
  pulseaudio -k >/dev/null 2>&1
  if [ -n "$daemon" ]; then kill "$daemon" 2>/dev/null; fi
  if [ -z "$keep" ]; then rm -rf "$tmp"; fi
}
trap cleanup EXIT

start_daemon || { echo "skip: pulseaudio cannot run here"; cat "$tmp/pulse.log" 2>/dev/null; exit 77; }
for try in 1 2; do
  start_recorder "$tmp/rec.wav"
  "$player" "$runtime" 1000
  played=$?
  stop_recorder
  "$analyser" "$tmp/rec.wav" 1000
  analysed=$?
  [ -n "$keep_wav" ] && cp "$tmp/rec.wav" "$keep_wav"
  if [ "$played" -eq 0 ] && [ "$analysed" -eq 0 ]; then
    exit 0
  fi
  echo "attempt $try failed: player $played, analysis $analysed"
done
echo "FAILED; daemon log and recording kept in $tmp"
keep=1
exit 1
