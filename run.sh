#!/usr/bin/env bash
# Builds the game (RelWithDebInfo, in build/) and starts it. Arguments go to
# the game; without a display it runs headless.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target stockade -j "$jobs"

args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are empty); running headless"
  headless=false
  for a in "${args[@]}"; do
    [[ "$a" == --headless ]] && headless=true
  done
  $headless || args+=(--headless)
fi

exec build/app/stockade "${args[@]}"
