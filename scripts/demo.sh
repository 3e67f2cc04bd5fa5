#!/usr/bin/env bash
# Installs what is missing, builds, starts the local service with its seeded demo data and
# opens the app against it. Without a display the app runs in a virtual X server (Xvfb).
# Demo account: 13800000000 / demo1234
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BIN="${KAVRI_BUILD_DIR:-build}/bin"
PORT="${KAVRI_DEMO_PORT:-8860}"
PUSH_PORT="${KAVRI_DEMO_PUSH_PORT:-7272}"
DATA_DIR="$(mktemp -d)"
"$BIN/kavri_local_service" --port "$PORT" --push-port "$PUSH_PORT" --data-dir "$DATA_DIR" &
SERVICE=$!
trap 'kill $SERVICE 2>/dev/null; rm -rf "$DATA_DIR"' EXIT
export KAVRI_API_BASE="http://127.0.0.1:$PORT"
export KAVRI_PUSH_URL="ws://127.0.0.1:$PUSH_PORT"
export KAVRI_IMAGE_HOST="http://127.0.0.1:$PORT/img/"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: running the app under Xvfb"
  xvfb-run -a -s "-screen 0 1280x960x24" "$BIN/kavri" "$@"
else
  "$BIN/kavri" "$@"
fi
