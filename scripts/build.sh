#!/usr/bin/env bash
# Configures and builds into build/ (or $KAVRI_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${KAVRI_BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${KAVRI_BUILD_TYPE:-Debug}"
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
