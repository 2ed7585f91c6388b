#!/usr/bin/env bash
# Installs the Debian packages the build needs, quietly, and only those that are missing.
# Sourced by scripts/play and scripts/test.
set -euo pipefail

SNIPER_PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  libsdl2-dev libbullet-dev libopenal-dev libfreetype-dev libfontconfig-dev fonts-wqy-microhei
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libwebp-dev libstb-dev libepoxy-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 libgtest-dev libgmock-dev libbenchmark-dev webp
  openjdk-17-jdk-headless
)

sniper_install_deps() {
  local missing=()
  local pkg
  for pkg in "${SNIPER_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "missing packages (${missing[*]}) and no sudo to install them" >&2
      return 1
    fi
  fi
  echo "installing: ${missing[*]}"
  # apt's chatter is kept and shown only when something goes wrong.
  local log
  log="$(mktemp)"
  if ! { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
         "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
       >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}
