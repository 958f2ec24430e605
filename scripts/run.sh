#!/usr/bin/env bash
# Installs what is missing, builds, makes the runtime folder from the sample data and
# starts the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
cd build/runtime
if [ -x ../zelvora ]; then
  exec ../zelvora "$@"
fi
exec ../zelvora-library list .
