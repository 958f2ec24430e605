# Sourced by an end-to-end script: a private PulseAudio daemon with a null sink, found
# through its own runtime paths only (other daemons on the machine are untouched), and a
# recorder of the sink's monitor. Call pulse_start WORKDIR first; it exits 77 when
# PulseAudio cannot run here. The daemon and a running recorder go when the script ends;
# set pulse_keep=1 to keep the work folder.

pulse_recorder=
pulse_keep=
pulse_tmp=

pulse_cleanup() {
  pulse_record_stop
  local daemon
  daemon=$(cat "$PULSE_RUNTIME_PATH/pid" 2>/dev/null)
  pulseaudio -k >/dev/null 2>&1
  if [ -n "$daemon" ]; then kill "$daemon" 2>/dev/null; fi
  if [ -z "$pulse_keep" ]; then rm -rf "$pulse_tmp"; fi
}

pulse_start() {
  local tool
  for tool in pulseaudio pactl parecord; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is not installed"; exit 77; }
  done
  mkdir -p "$1"
  pulse_tmp=$(mktemp -d "$1/pulse.XXXXXX")
  export PULSE_RUNTIME_PATH=$pulse_tmp/run PULSE_STATE_PATH=$pulse_tmp/state XDG_RUNTIME_DIR=$pulse_tmp/run
  export HOME=$pulse_tmp/home XDG_CONFIG_HOME=$pulse_tmp/home/.config
  mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH" "$XDG_CONFIG_HOME"
  chmod 700 "$PULSE_RUNTIME_PATH"
  unset PULSE_SERVER
  trap pulse_cleanup EXIT

  if ! pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target="file:$pulse_tmp/pulse.log" \
      --load=module-native-protocol-unix \
      --load="module-null-sink sink_name=gen rate=88200 channels=2 format=s16le norewinds=1" \
      --load=module-always-sink; then
    echo "skip: pulseaudio cannot run here"; cat "$pulse_tmp/pulse.log" 2>/dev/null; exit 77
  fi
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  pactl info >/dev/null 2>&1 || { echo "skip: the pulseaudio daemon does not answer"; exit 77; }
}

# Records the sink's monitor into $1 until pulse_record_stop.
pulse_record_start() {
  rm -f "$1"
  parecord --latency-msec=20 --device=gen.monitor --rate=88200 --channels=2 \
    --format=s16le --file-format=wav "$1" &
  pulse_recorder=$!
  for _ in $(seq 100); do
    [ -n "$(pactl list short source-outputs 2>/dev/null)" ] && break; sleep 0.05
  done
}

pulse_record_stop() {
  if [ -n "$pulse_recorder" ]; then
    kill -INT "$pulse_recorder" 2>/dev/null; wait "$pulse_recorder" 2>/dev/null
  fi
  pulse_recorder=
}
