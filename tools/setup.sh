#!/usr/bin/env bash
# Installs what the build and the tests need, only when it is missing:
# Debian packages through apt-get, the pages' npm packages when the lock file changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsqlite3-dev nlohmann-json3-dev libboost1.81-dev
  libwebkit2gtk-4.1-dev libgtk-3-dev libvips-dev libqrencode-dev libcurl4-openssl-dev libbrotli-dev
  libssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth dbus dbus-x11 chromium chromium-headless-shell fonts-noto-color-emoji librsvg2-bin zbar-tools openssl python3
  gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-tools
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils openbox x11-utils gdb
  sword-text-web sword-text-kjv sword-text-sparv libsword-utils
  python3 python3-cairo libvips-tools fonts-dejavu-core
  nodejs npm
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
# Node may come from outside Debian; then its packages are not needed.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ -f web/package-lock.json ]]; then
  want=$(sha256sum web/package-lock.json | cut -d' ' -f1)
  stamp=web/node_modules/.cr-lock-sha256
  if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$want" ]]; then
    echo "setup: npm ci"
    (cd web && npm ci --no-audit --no-fund)
    echo "$want" > "$stamp"
  fi
fi
