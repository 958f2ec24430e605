#!/usr/bin/env bash
# Takes the README's window screenshots under a private X server: every page at the
# window's smallest size, Programs and Control maximised on a 1920 x 1080 screen, and
# Control at screen scale 2. Usage: scripts/screenshots.sh [BUILD] [DISPLAY]
# (defaults: build, :91). Needs xvfb, xdotool and imagemagick; the program's settings go
# to a temporary folder, so the user's own stay untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
display=${2:-:91}
out=$PWD/docs/screenshots
tmp=$(mktemp -d)
export XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/config DISPLAY=$display
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
xvfb=
app=
stop() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
  app= xvfb=
}
trap 'stop; rm -rf "$tmp"' EXIT

# start WIDTHxHEIGHT [scale]: the X server and the program on the runtime folder, agreed.
start() {
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  (cd "$build/runtime" && QT_SCALE_FACTOR=${2:-1} exec "$build/zelvora") >/dev/null 2>&1 &
  app=$!
  for _ in $(seq 100); do win=$(xdotool search --onlyvisible --name "Zelvora 5" 2>/dev/null | head -1) && [ -n "$win" ] && break; sleep 0.1; done
  sleep 2.5 # the library load
  xdotool windowmove "$win" 0 0
  xdotool windowfocus --sync "$win"
  # AGREE: the first Tab reaches it, Space presses it.
  xdotool key --delay 40 Tab space
  sleep 0.5
}
shot() { # shot NAME: the window
  sleep 0.6
  import -window "$win" "$out/$1.png"
}
page() { xdotool key "ctrl+$1"; }

start 1920x1080
for p in 1:welcome-min 2:self-check-min 3:programs-min 4:control-min 5:frequencies-min 6:imprinting-min \
         7:training-min 8:about-min; do
  page "${p%%:*}"
  shot "${p#*:}"
done
xdotool windowsize "$win" 1920 1080
page 3 && shot programs-maximised
page 4 && shot control-maximised
stop

start 2200x1300 2
page 4 && shot control-scale2
