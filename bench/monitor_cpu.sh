#!/usr/bin/env bash
# CPU of the program while both channels play with their monitor displays shown, and with
# another page shown: starts a private PulseAudio daemon with a null sink and the program
# under Xvfb, clicks AGREE, the Control tab and both Start buttons (xdotool), waits until
# both channels run, and reads the process's CPU time from /proc over SECONDS.
#
#   bash bench/monitor_cpu.sh [BUILD_DIR] [SECONDS] [SCREENSHOT.png]
#
# Needs xvfb, xdotool, imagemagick, pulseaudio and pulseaudio-utils. Prints the figures as
# percent of one core; with SCREENSHOT it saves the Control page while both channels play.
set -euo pipefail
BUILD=$(realpath "${1:-build}")
SECONDS_MEASURED=${2:-30}
SHOT=${3:-}
[ -n "$SHOT" ] && SHOT=$(realpath -m "$SHOT")
WORK=$(mktemp -d /tmp/zv-monitor-cpu.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

cat > "$WORK/session.sh" <<EOF
#!/usr/bin/env bash
set -euo pipefail
export PULSE_RUNTIME_PATH=$WORK/run PULSE_STATE_PATH=$WORK/state XDG_RUNTIME_DIR=$WORK/run \
       HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config
mkdir -p \$PULSE_RUNTIME_PATH \$PULSE_STATE_PATH \$XDG_CONFIG_HOME && chmod 700 \$PULSE_RUNTIME_PATH
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target=file:$WORK/pulse.log \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=gen rate=88200 channels=2 format=s16le norewinds=1" \
  --load=module-always-sink
trap 'pulseaudio -k || true' EXIT
for i in \$(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

cd "$BUILD/runtime"
"$BUILD/zelvora" > $WORK/program.log 2>&1 &
PID=\$!
cpu() { awk '{print \$14 + \$15}' /proc/\$1/stat; }
measure() {
  local a b t0 t1
  a=\$(cpu \$1); t0=\$(date +%s.%N); sleep \$2; b=\$(cpu \$1); t1=\$(date +%s.%N)
  echo "scale=1; (\$b - \$a) * 100 / \$(getconf CLK_TCK) / (\$t1 - \$t0)" | bc
}
for i in \$(seq 100); do WID=\$(xdotool search --onlyvisible --pid \$PID 2>/dev/null | head -1) && [ -n "\$WID" ] && break; sleep 0.1; done
sleep 3 # the start-up step loads the library and shows AGREE
click() { xdotool mousemove --window \$WID \$1 \$2 click 1; sleep \${3:-1}; }
click 701 95          # AGREE
click 325 14          # the Control tab
echo "Control page, idle: \$(measure \$PID 10) %"
click 57 399 0.3      # Start of channel 1
click 556 399 0.3     # Start of channel 2
click 952 312 8       # channel 2's Wave switch to square; the ramp to the first step takes a few seconds
echo "both channels playing, displays shown: \$(measure \$PID $SECONDS_MEASURED) % (Xvfb: \$(measure \$(pgrep -n Xvfb) 10) %)"
if [ -n "$SHOT" ]; then
  eval \$(xdotool getwindowgeometry --shell \$WID)
  import -window root -crop \${WIDTH}x\${HEIGHT}+\${X}+\${Y} +repage "$SHOT"
fi
click 239 14          # the Programs tab
echo "both channels playing, Programs page shown: \$(measure \$PID $SECONDS_MEASURED) %"
kill \$PID; wait \$PID || true
EOF
chmod +x "$WORK/session.sh"
xvfb-run -a -s "-screen 0 1280x800x24" "$WORK/session.sh"
