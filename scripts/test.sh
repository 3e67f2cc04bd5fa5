#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR="${KAVRI_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# Two test programs a core: much of a test's time is spent waiting for the local service on
# loopback, so one a core leaves the processors idle (on two cores 221 s against 364 s).
ctest --output-on-failure --parallel "$(($(nproc) * 2))" --timeout 300
