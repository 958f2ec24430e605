#!/usr/bin/env bash
# Plays both channels through ALSA "default" into a private PulseAudio daemon with a null
# sink, records the sink's monitor and checks the recording.
# Usage: sound_e2e.sh PLAYER ANALYSER WORKDIR. Exit 77 when PulseAudio cannot run here.
set -u
player=$1
analyser=$2
work=$3
. "$(dirname "$0")/pulse_sink.sh"
pulse_start "$work"
tmp=$pulse_tmp

# One recorded run. A run can lose a few milliseconds when the machine is starved of CPU
# by other work (the sound server and the player are ordinary processes); such a run is
# tried again, at most three times in all. A wrong frequency or a leak into the other
# side fails every run the same way.
attempt() {
  pulse_record_start "$tmp/rec.wav"

  "$player" 3.6 1000 440
  played=$?
  sleep 0.3   # the last buffers reach the sink's monitor
  pulse_record_stop

  "$analyser" "$tmp/rec.wav" 1000 440 3.0
  analysed=$?
  [ "$played" -eq 0 ] && [ "$analysed" -eq 0 ]
}

for try in 1 2 3; do
  if attempt; then
    [ "$try" -gt 1 ] && echo "passed on attempt $try"
    exit 0
  fi
  echo "attempt $try failed: player $played, analysis $analysed"
  cp "$tmp/rec.wav" "$tmp/rec-$try.wav" 2>/dev/null
done
echo "failed three times; daemon log and recordings kept in $tmp"
pulse_keep=1
exit 1
