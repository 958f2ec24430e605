#!/usr/bin/env bash
# Installs the Debian 12 packages this project builds, tests and runs with.
# Does nothing when every package is already installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-qpa-plugins libqt6gui6
  libasound2-dev libfftw3-dev libsndfile1-dev libflac-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth imagemagick x11-apps xdotool fonts-dejavu-core
  pulseaudio pulseaudio-utils libasound2-plugins alsa-utils sox python3-numpy
  # the other desktop sound server, for the hand-run recordings; its ALSA plugin package
  # would remove PulseAudio, so tests/e2e/private_pipewire.sh unpacks that one privately
  pipewire pipewire-bin wireplumber
  dbus python3
  dpkg-dev file desktop-file-utils lintian
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
