#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests, the benchmarks and
# the window need. Only what is missing is installed, so a machine that has
# everything does nothing and needs no network.
set -euo pipefail

# One package a line; add new ones here.
PACKAGES=(
  build-essential
  cmake
  ninja-build
  pkg-config
  git
  nlohmann-json3-dev
  libsimdjson-dev
  libmimalloc-dev
  libssl-dev
  libsqlite3-dev
  libcpp-httplib-dev
  libsdl2-dev
  libsdl2-ttf-dev
  libsdl2-image-dev
  fonts-dejavu-core
  googletest
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  xvfb
  xauth
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == installed ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "deps: installing ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "deps: these packages are missing and installing them needs root (no sudo here): ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
