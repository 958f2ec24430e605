#!/usr/bin/env bash
# Records the program itself, under Xvfb, through a private sound server with a null sink
# (PulseAudio, or PipeWire with its ALSA plugin), with both channels playing the default
# queue (396 Hz on both sides once ramped up): SECONDS quiet, then SECONDS with two busy
# processes beside it and the pages switched every 2 s. Each recording is checked for
# gaps and the frequency after the ramp.
# Usage: live_recording.sh BUILD_DIR [SECONDS] [pulse|pipewire]   (60 and pulse by default)
# With ZV_LIVE_NATIVE=1 a native client of the server (pacat, pw-play) plays the same tone
# first, recorded and checked the same way.
# Needs xvfb-run and the server's tools (private_pulse.sh, private_pipewire.sh). Keeps the
# recordings in BUILD_DIR/live/, named after the server.
set -u
build=$(cd "$1" && pwd)
seconds=${2:-60}
server=${3:-pulse}
analyser=$build/tests/e2e/e2e_analyse_tones
out=$build/live
mkdir -p "$out"
tmp=$(mktemp -d "$out/pulse.XXXXXX")
case $server in
  pulse) . "$(dirname "$0")/private_pulse.sh" "$tmp" ;;
  pipewire) . "$(dirname "$0")/private_pipewire.sh" "$tmp" ;;
  *) echo "unknown server $server"; exit 2 ;;
esac

recorder=
busy=()
cleanup() {
  if [ -n "$recorder" ]; then kill -INT "$recorder" 2>/dev/null; wait "$recorder" 2>/dev/null; fi
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null; done
  stop_daemon
}
trap cleanup EXIT

start_daemon || { echo "$server cannot run here"; exit 1; }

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

# A native client of the server, the same tone for the same time, for comparison.
run_native() {
  local name=$1 player
  case $server in
    pulse) player="pacat --latency-msec=160 --file-format=wav" ;;
    pipewire) player="pw-play" ;;
  esac
  sox -n -r 88200 -b 16 -c 2 "$tmp/tone.wav" synth "$seconds" sine 396 gain -1 2>/dev/null
  start_recorder "$out/$name.wav"
  $player "$tmp/tone.wav"
  stop_recorder
  echo "== $name: $player"
  "$analyser" "$out/$name.wav" 396 396 $((seconds - 10)) 8
}

status=0
if [ -n "${ZV_LIVE_NATIVE:-}" ]; then run_native $server-native || status=1; fi
run $server-quiet 0 || status=1
yes >/dev/null & busy+=($!)
yes >/dev/null & busy+=($!)
run $server-busy 2000 || status=1
exit $status
