#!/usr/bin/env bash
# Starts the program under Xvfb with no sound server: Start on both channels must end in
# the error and "PAUSE". Then a private PulseAudio daemon is started and the program's
# probe presses Pause (the resume) every 2 s: both channels must play again, which a
# recording of the null sink shows (396 Hz on both sides after the ramp).
# Usage: live_no_server.sh BUILD_DIR   Keeps screenshots, log and recording in BUILD_DIR/live/.
set -u
build=$(cd "$1" && pwd)
out=$build/live
mkdir -p "$out"
tmp=$(mktemp -d "$out/pulse.XXXXXX")
. "$(dirname "$0")/private_pulse.sh" "$tmp"

recorder=
program=
cleanup() {
  if [ -n "$recorder" ]; then kill -INT "$recorder" 2>/dev/null; wait "$recorder" 2>/dev/null; fi
  if [ -n "$program" ]; then kill "$program" 2>/dev/null; fi
  pulseaudio -k >/dev/null 2>&1
}
trap cleanup EXIT

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
(cd "$build/runtime" && DISPLAY=$display ZELVORA_PLAY_PROBE=1 ZELVORA_PLAY_PROBE_RESUME=1 \
  ZELVORA_PLAY_PROBE_SECONDS=60 "$build/zelvora") >"$out/noserver.log" 2>&1 &
program=$!
sleep 8
DISPLAY=$display import -window root "$out/noserver-paused.png"
start_daemon || { echo "pulseaudio cannot run here"; exit 1; }
start_recorder "$out/noserver.wav"
sleep 24
DISPLAY=$display import -window root "$out/noserver-resumed.png"
stop_recorder
kill "$program" 2>/dev/null; wait "$program" 2>/dev/null; program=
kill "$xvfb" 2>/dev/null
cat "$out/noserver.log"
"$build/tests/e2e/e2e_analyse_tones" "$out/noserver.wav" 396 396 5 8
