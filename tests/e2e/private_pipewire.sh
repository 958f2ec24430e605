# Sourced by the sound scripts: a PipeWire graph of the caller's own in a private runtime
# folder under $1 (its own D-Bus session, its own configuration), with a null sink "gen" at
# 88200 Hz that ALSA's "default" plays into, found through these paths only. Debian's
# pipewire and wireplumber come from scripts/setup.sh; the ALSA plugin's package would
# remove PulseAudio, so it is unpacked into $ZV_PIPEWIRE_ALSA (a folder kept between runs,
# /tmp/zv-pipewire-alsa by default) and named in a private ~/.asoundrc. Like a desktop's
# server, the daemon (and the recorder) run at real-time priority where the system allows
# it ($rt). start_daemon returns 77 when the graph cannot run here. The same functions as
# private_pulse.sh: start_daemon, start_recorder FILE, stop_recorder, stop_daemon.
pw_home=$1
export XDG_RUNTIME_DIR=$pw_home/run HOME=$pw_home/home XDG_CONFIG_HOME=$pw_home/home/.config
export XDG_STATE_HOME=$pw_home/state PIPEWIRE_RUNTIME_DIR=$pw_home/run
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d" "$XDG_STATE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER PIPEWIRE_REMOTE PIPEWIRE_LATENCY DBUS_SESSION_BUS_ADDRESS

rt=
if chrt -r 5 true 2>/dev/null; then rt="chrt -r 5"; fi
pw_pids=()

# The ALSA plugin, unpacked once.
pw_alsa_plugin() {
  local dir=${ZV_PIPEWIRE_ALSA:-/tmp/zv-pipewire-alsa}
  local lib
  lib=$(find "$dir" -name libasound_module_pcm_pipewire.so 2>/dev/null | head -1)
  if [ -z "$lib" ]; then
    mkdir -p "$dir"
    (cd "$dir" && apt-get download pipewire-alsa >/dev/null 2>&1 && dpkg -x pipewire-alsa_*.deb .) || return 1
    lib=$(find "$dir" -name libasound_module_pcm_pipewire.so | head -1)
  fi
  [ -n "$lib" ] && echo "$lib"
}

start_daemon() {
  command -v pipewire >/dev/null && command -v wireplumber >/dev/null || return 77
  local plugin
  plugin=$(pw_alsa_plugin) || return 77
  cat > "$HOME/.asoundrc" <<ASOUND
pcm_type.pipewire { lib "$plugin" }
ctl_type.pipewire { lib "${plugin/pcm_pipewire/ctl_pipewire}" }
pcm.!default { type pipewire playback_node "-1" capture_node "-1" }
ctl.!default { type pipewire }
ASOUND
  # The graph at the generator's rate, with a null sink to record from.
  cat > "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d/zelvora.conf" <<CONF
context.properties = { default.clock.rate = 88200 default.clock.allowed-rates = [ 88200 ] }
context.objects = [
  { factory = adapter
    args = { factory.name = support.null-audio-sink node.name = gen media.class = Audio/Sink
             audio.position = [ FL FR ] audio.rate = 88200 object.linger = true
             monitor.channel-volumes = true } }
]
CONF
  eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | {
    read -r address; read -r pid; echo "export DBUS_SESSION_BUS_ADDRESS=$address; pw_pids+=($pid)"; })"
  $rt pipewire > "$pw_home/pipewire.log" 2>&1 &
  pw_pids+=($!)
  for _ in $(seq 100); do pw-cli info 0 >/dev/null 2>&1 && break; sleep 0.05; done
  wireplumber > "$pw_home/wireplumber.log" 2>&1 &
  pw_pids+=($!)
  for _ in $(seq 100); do pw-cli ls Node 2>/dev/null | grep -q '"gen"' && break; sleep 0.05; done
  pw-cli ls Node 2>/dev/null | grep -q '"gen"' || return 77
  sleep 0.5 # the session manager settles the default sink
}

# Records the null sink's monitor into $1 in the background; $recorder is its process.
start_recorder() {
  rm -f "$1"
  $rt pw-record --target gen -P '{ stream.capture.sink = true }' --latency 2048 --rate 88200 \
    --channels 2 --format s16 "$1" &
  recorder=$!
  sleep 1
}

stop_recorder() {
  sleep 0.3   # the last buffers reach the sink's monitor
  kill -INT "$recorder"; wait "$recorder"; recorder=
}

stop_daemon() {
  local i
  for ((i = ${#pw_pids[@]} - 1; i >= 0; i--)); do kill "${pw_pids[$i]}" 2>/dev/null; done
  pw_pids=()
}
