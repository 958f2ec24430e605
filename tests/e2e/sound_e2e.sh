#!/usr/bin/env bash
# Plays both channels through ALSA "default" into a private PulseAudio daemon with a null
# sink, records the sink's monitor and checks the recording.
# Usage: sound_e2e.sh MODE PLAYER ANALYSER WORKDIR. Exit 77 when PulseAudio cannot run here.
#   load: 20 s of both channels with two busy processes beside them and the UI thread
#         blocked for 1 s in the middle; no gap may show on either side.
#   lost: the daemon is killed while both channels play; both streams must report it
#         within 5 s, Stop and Close return at once; a start with no daemon is reported
#         as well, and after a new daemon is up both channels play again (recorded and
#         checked).
#   latency: a change of the frequency must reach the sink within 200 ms.
set -u
mode=$1
player=$2
analyser=$3
work=$4
for tool in pulseaudio pactl parecord; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is not installed"; exit 77; }
done

mkdir -p "$work"
tmp=$(mktemp -d "$work/$mode.XXXXXX")
. "$(dirname "$0")/private_pulse.sh" "$tmp"

recorder=
busy=()
playerpid=
keep=
cleanup() {
  if [ -n "$recorder" ]; then kill -INT "$recorder" 2>/dev/null; wait "$recorder" 2>/dev/null; fi
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null; done
  if [ -n "$playerpid" ]; then kill "$playerpid" 2>/dev/null; fi
  daemon=$(cat "$PULSE_RUNTIME_PATH/pid" 2>/dev/null)
  pulseaudio -k >/dev/null 2>&1
  if [ -n "$daemon" ]; then kill "$daemon" 2>/dev/null; fi
  if [ -z "$keep" ]; then rm -rf "$tmp"; fi
}
trap cleanup EXIT

failed() {
  echo "FAILED: $*; daemon log and recording kept in $tmp"
  keep=1
  exit 1
}

start_daemon || { echo "skip: pulseaudio cannot run here"; cat "$tmp/pulse.log" 2>/dev/null; exit 77; }
case "$mode" in
load)
  start_recorder "$tmp/rec.wav"
  yes >/dev/null & busy+=($!)
  yes >/dev/null & busy+=($!)
  "$player" 20 1000 440 --block-ui 10 1000
  played=$?
  stop_recorder
  "$analyser" "$tmp/rec.wav" 1000 440 19.5
  analysed=$?
  [ "$played" -eq 0 ] || failed "the player ended with $played"
  [ "$analysed" -eq 0 ] || failed "the recording shows a fault"
  ;;
lost)
  "$player" 3 1000 440 --lost-server "$tmp/ready" >"$tmp/player.log" 2>&1 &
  playerpid=$!
  sleep 2
  daemon=$(cat "$PULSE_RUNTIME_PATH/pid")
  killed=$(date +%s.%N)
  kill -KILL "$daemon"
  for _ in $(seq 100); do kill -0 "$daemon" 2>/dev/null || break; sleep 0.05; done
  rm -f "$PULSE_RUNTIME_PATH/pid"
  # The player reports the loss, then starts once more while no server runs.
  for _ in $(seq 300); do grep -q 'a start without the server reported' "$tmp/player.log" && break; sleep 0.05; done
  start_daemon || failed "the new daemon did not start"
  start_recorder "$tmp/rec.wav"
  touch "$tmp/ready"
  wait "$playerpid"
  played=$?
  playerpid=
  stop_recorder
  cat "$tmp/player.log"
  [ "$played" -eq 0 ] || failed "the player ended with $played"
  # Each stream's error within 5 s of the kill.
  for t in $(sed -n 's/^error at \([0-9.]*\):.*/\1/p' "$tmp/player.log"); do
    awk -v t="$t" -v k="$killed" 'BEGIN { d = t - k; printf "error %.2f s after the kill\n", d; exit !(d >= 0 && d <= 5) }' ||
      failed "an error came later than 5 s after the kill"
  done
  # Stop and Close after the loss within 100 ms each.
  awk '/Stop took/ { s = $(NF-4) + 0; c = $(NF-1) + 0; if (s > 100 || c > 100) bad = 1 } END { exit bad }' "$tmp/player.log" ||
    failed "Stop or Close took too long"
  # Both tones reach the new server (a gap while it settles in is not this test's matter).
  "$analyser" "$tmp/rec.wav" 1000 440 2.5 | tee "$tmp/analysis.txt"
  [ "$(awk '/^(left|right): / && $2 + 0 >= 2.5 { n++ } END { print n + 0 }' "$tmp/analysis.txt")" -eq 2 ] ||
    failed "the new server did not get both tones"
  ;;
latency)
  # The player records the sink's monitor itself, through ALSA.
  PULSE_SOURCE=gen.monitor "$(dirname "$player")/e2e_latency" 6 200 || failed "a change was heard too late"
  ;;
*)
  echo "unknown mode $mode"; exit 2 ;;
esac
exit 0
