# Sourced by the sound scripts: a PulseAudio daemon of the caller's own in a private
# runtime folder under $1, found through these paths only, so that other daemons on the
# machine neither see it nor are disturbed; a desktop's sound server and its clients' audio
# threads run at real-time priority, and so do this daemon and the recorder where the
# system allows it ($rt). start_daemon returns 77 when the daemon cannot run here.
pulse_home=$1
export PULSE_RUNTIME_PATH=$pulse_home/run PULSE_STATE_PATH=$pulse_home/state XDG_RUNTIME_DIR=$pulse_home/run
export HOME=$pulse_home/home XDG_CONFIG_HOME=$pulse_home/home/.config
mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH" "$XDG_CONFIG_HOME"
chmod 700 "$PULSE_RUNTIME_PATH"
unset PULSE_SERVER

rt=
if chrt -r 5 true 2>/dev/null; then rt="chrt -r 5"; fi

start_daemon() {
  $rt pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target="file:$pulse_home/pulse.log" \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=gen rate=88200 channels=2 format=s16le norewinds=1" \
    --load=module-always-sink || return 77
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  pactl info >/dev/null 2>&1 || return 77
}

# Records the null sink's monitor into $1 in the background; $recorder is its process.
start_recorder() {
  rm -f "$1"
  $rt parecord --latency-msec=20 --device=gen.monitor --rate=88200 --channels=2 \
    --format=s16le --file-format=wav "$1" &
  recorder=$!
  for _ in $(seq 100); do
    [ -n "$(pactl list short source-outputs 2>/dev/null)" ] && break; sleep 0.05
  done
}

stop_recorder() {
  sleep 0.3   # the last buffers reach the sink's monitor
  kill -INT "$recorder"; wait "$recorder"; recorder=
}

stop_daemon() {
  pulseaudio -k >/dev/null 2>&1
}
