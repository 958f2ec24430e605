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
. "$(dirname "$0")/pulse_sink.sh"
pulse_start "$work"

for try in 1 2; do
  pulse_record_start "$pulse_tmp/rec.wav"
  "$player" "$runtime" 1000
  played=$?
  sleep 0.3
  pulse_record_stop
  "$analyser" "$pulse_tmp/rec.wav" 1000
  analysed=$?
  [ -n "$keep_wav" ] && cp "$pulse_tmp/rec.wav" "$keep_wav"
  if [ "$played" -eq 0 ] && [ "$analysed" -eq 0 ]; then
    exit 0
  fi
  echo "attempt $try failed: player $played, analysis $analysed"
done
pulse_keep=1
exit 1
