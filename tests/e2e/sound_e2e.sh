#!/usr/bin/env bash
# Plays both channels through ALSA "default" into a private PulseAudio daemon with a null
# sink, records the sink's monitor and checks the recording.
# Usage: sound_e2e.sh PLAYER ANALYSER WORKDIR. Exit 77 when PulseAudio cannot run here.
set -u
player=$1
analyser=$2
work=$3
for tool in pulseaudio pactl parecord; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is not installed"; exit 77; }
done

mkdir -p "$work"
tmp=$(mktemp -d "$work/pulse.XXXXXX")
# A daemon of our own, found through these paths only; others on the machine are untouched.
export PULSE_RUNTIME_PATH=$tmp/run PULSE_STATE_PATH=$tmp/state XDG_RUNTIME_DIR=$tmp/run
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config
mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH" "$XDG_CONFIG_HOME"
chmod 700 "$PULSE_RUNTIME_PATH"
unset PULSE_SERVER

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

if ! pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target="file:$tmp/pulse.log" \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=gen rate=88200 channels=2 format=s16le norewinds=1" \
    --load=module-always-sink; then
  echo "skip: pulseaudio cannot run here"; cat "$tmp/pulse.log" 2>/dev/null; exit 77
fi
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null 2>&1 || { echo "skip: the pulseaudio daemon does not answer"; exit 77; }

# One recorded run. A run can lose a few milliseconds when the machine is starved of CPU
# by other work (the sound server and the player are ordinary processes); such a run is
# tried again, at most three times in all. A wrong frequency or a leak into the other
# side fails every run the same way.
attempt() {
  rm -f "$tmp/rec.wav"
  parecord --latency-msec=20 --device=gen.monitor --rate=88200 --channels=2 \
    --format=s16le --file-format=wav "$tmp/rec.wav" &
  recorder=$!
  for _ in $(seq 100); do
    [ -n "$(pactl list short source-outputs 2>/dev/null)" ] && break; sleep 0.05
  done

  "$player" 3.6 1000 440
  played=$?
  sleep 0.3   # the last buffers reach the sink's monitor
  kill -INT "$recorder"; wait "$recorder"; recorder=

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
keep=1
exit 1
