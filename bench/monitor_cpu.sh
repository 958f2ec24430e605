#!/usr/bin/env bash
# CPU of the program while both channels play with their monitor displays shown, and with
# another page shown: starts a private PulseAudio daemon with a null sink and the program
# under Xvfb, clicks AGREE, the Control tab and both Start buttons (xdotool), waits until
# both channels run, and reads the process's CPU time from /proc over SECONDS, with each
# busy thread's share (name, id) and its context switches a second, and the
# sound server's CPU.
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
# name, CPU ticks and context switches of every thread of a process
threads() {
  for t in /proc/\$1/task/*; do
    local name ticks switches
    name=\$(tr ' ' '_' < \$t/comm)
    ticks=\$(sed 's/.*) //' \$t/stat | awk '{print \$12 + \$13}')
    switches=\$(awk '/ctxt_switches/ {s += \$2} END {print s}' \$t/status)
    echo "\$(basename \$t) \$name \$ticks \$switches"
  done 2>/dev/null
}
# the process's and the sound server's CPU over the seconds given, then per thread name
measure_threads() {
  local a b t0 t1 pa pb server
  server=\$(pgrep -n pulseaudio || pgrep -n pipewire || true)
  threads \$1 > $WORK/before; pa=\$([ -n "\$server" ] && cpu \$server || echo 0)
  a=\$(cpu \$1); t0=\$(date +%s.%N); sleep \$2; b=\$(cpu \$1); t1=\$(date +%s.%N)
  threads \$1 > $WORK/after; pb=\$([ -n "\$server" ] && cpu \$server || echo 0)
  local dt; dt=\$(echo "\$t1 - \$t0" | bc)
  echo "\$(echo "scale=1; (\$b - \$a) * 100 / \$(getconf CLK_TCK) / \$dt" | bc) % (sound server \$(echo "scale=1; (\$pb - \$pa) * 100 / \$(getconf CLK_TCK) / \$dt" | bc) %)"
  awk -v dt=\$dt -v hz=\$(getconf CLK_TCK) '
    NR == FNR { t[\$1] = \$3; s[\$1] = \$4; next }
    (\$1 in t) { c = (\$3 - t[\$1]) * 100 / hz / dt; x = (\$4 - s[\$1]) / dt
                 if (c >= 0.05 || x >= 1) printf "    %-16s %7d  %5.2f %%  %6.0f switches/s\n", \$2, \$1, c, x }
  ' $WORK/before $WORK/after | sort -k3 -rn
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
echo "both channels playing, displays shown: \$(measure_threads \$PID $SECONDS_MEASURED)"
echo "Xvfb: \$(measure \$(pgrep -n Xvfb) 10) %"
if [ -n "$SHOT" ]; then
  eval \$(xdotool getwindowgeometry --shell \$WID)
  import -window root -crop \${WIDTH}x\${HEIGHT}+\${X}+\${Y} +repage "$SHOT"
fi
click 239 14          # the Programs tab
echo "both channels playing, Programs page shown: \$(measure_threads \$PID $SECONDS_MEASURED)"
kill \$PID; wait \$PID || true
EOF
chmod +x "$WORK/session.sh"
xvfb-run -a -s "-screen 0 1280x800x24" "$WORK/session.sh"
