#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when any is missing.
set -euo pipefail
packages=(
  cmake g++ ninja-build ccache pkg-config lld
  qt6-base-dev qt6-websockets-dev qt6-multimedia-dev qt6-svg-dev qt6-image-formats-plugins
  qt6-httpserver-dev qt6-webengine-dev qcoro-qt6-dev libsqlite3-dev libsimdjson-dev qtkeychain-qt6-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libswresample-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgl-dev fonts-noto-cjk fonts-noto-color-emoji qt6-translations-l10n xvfb xauth python3 git clang-format-14
  g++-mingw-w64-x86-64-posix
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
