#!/usr/bin/env bash
# Records the program itself, under Xvfb, through a private PulseAudio daemon with a null
# sink, with both channels playing the default queue (396 Hz on both sides once ramped up):
# SECONDS quiet, then SECONDS with two busy processes beside it and the pages switched
# every 2 s. Each recording is checked for gaps and the frequency after the ramp.
# Usage: live_recording.sh BUILD_DIR [SECONDS]   (60 by default; run from anywhere)
# Needs xvfb-run, pulseaudio, pactl and parecord. Keeps the recordings in BUILD_DIR/live/.
set -u
build=$(cd "$1" && pwd)
seconds=${2:-60}
analyser=$build/tests/e2e/e2e_analyse_tones
out=$build/live
mkdir -p "$out"
tmp=$(mktemp -d "$out/pulse.XXXXXX")
. "$(dirname "$0")/private_pulse.sh" "$tmp"

recorder=
busy=()
cleanup() {
  if [ -n "$recorder" ]; then kill -INT "$recorder" 2>/dev/null; wait "$recorder" 2>/dev/null; fi
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null; done
  pulseaudio -k >/dev/null 2>&1
}
trap cleanup EXIT

start_daemon || { echo "pulseaudio cannot run here"; exit 1; }

# One recorded run of the program: NAME, page switch interval in ms (0: none).
run() {
  local name=$1 pages=$2
  start_recorder "$out/$name.wav"
  (cd "$build/runtime" &&
    ZELVORA_PLAY_PROBE=1 ZELVORA_PLAY_PROBE_PAGES=$pages ZELVORA_PLAY_PROBE_SECONDS=$seconds \
      xvfb-run -a -s "-screen 0 1280x800x24" "$build/zelvora") >"$out/$name.log" 2>&1
  stop_recorder
  echo "== $name: $(grep started "$out/$name.log")"
  # The ramp to 396 Hz takes about 5 s after the load second; the rest must be gap-free.
  "$analyser" "$out/$name.wav" 396 396 $((seconds - 10)) 8
}

status=0
run quiet 0 || status=1
yes >/dev/null & busy+=($!)
yes >/dev/null & busy+=($!)
run busy 2000 || status=1
exit $status
