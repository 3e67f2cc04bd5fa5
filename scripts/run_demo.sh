#!/usr/bin/env bash
# Starts the built local service on the chosen ports, waits until it answers, then opens the
# app with every service address pointing at it. Stops with a message, without opening the
# app, when the service cannot start (for example when a port is taken).
#   KAVRI_BUILD_DIR       build folder (build)
#   KAVRI_DEMO_PORT       HTTP port: gateway, pictures and web pages (8860; 0 picks a free one)
#   KAVRI_DEMO_PUSH_PORT  push port (7272; 0 picks a free one)
#   KAVRI_DEMO_WAIT       seconds to wait for the service (15)
#   KAVRI_DEMO_APP        the program to open (the built kavri)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="${KAVRI_BUILD_DIR:-build}/bin"
PORT="${KAVRI_DEMO_PORT:-8860}"
PUSH_PORT="${KAVRI_DEMO_PUSH_PORT:-7272}"
WAIT_SECONDS="${KAVRI_DEMO_WAIT:-15}"
APP="${KAVRI_DEMO_APP:-$BIN/kavri}"

fail() {
  echo "demo: $*" >&2
  exit 1
}

for value in "$PORT" "$PUSH_PORT"; do
  [[ "$value" =~ ^[0-9]+$ ]] && ((value <= 65535)) || fail "'$value' is not a port number"
done
[[ "$WAIT_SECONDS" =~ ^[0-9]+$ ]] || fail "KAVRI_DEMO_WAIT must be a number of seconds"
[ -x "$BIN/kavri_local_service" ] || fail "$BIN/kavri_local_service is missing: build first (scripts/build.sh)"

DATA_DIR="$(mktemp -d)"
LOG="$DATA_DIR/service.log"
"$BIN/kavri_local_service" --port "$PORT" --push-port "$PUSH_PORT" --data-dir "$DATA_DIR/data" >"$LOG" 2>&1 &
SERVICE=$!
stop_service() {
  local rc=$?
  kill "$SERVICE" 2>/dev/null || true
  wait "$SERVICE" 2>/dev/null || true
  rm -rf "$DATA_DIR"
  exit "$rc"
}
trap stop_service EXIT

# The service prints its ports once it listens; it ends at once when it cannot.
deadline=$((SECONDS + WAIT_SECONDS))
until grep -q '^kavri-local-service http=' "$LOG"; do
  if ! kill -0 "$SERVICE" 2>/dev/null; then
    echo "demo: the local service could not start on ports $PORT and $PUSH_PORT (is another program using them?" \
      "choose others with KAVRI_DEMO_PORT and KAVRI_DEMO_PUSH_PORT)" >&2
    sed 's/^/  /' "$LOG" >&2
    exit 1
  fi
  ((SECONDS < deadline)) || fail "the local service did not start within ${WAIT_SECONDS}s"
  sleep 0.1
done
PORT="$(sed -n 's/^kavri-local-service http=\([0-9]*\) push=.*/\1/p' "$LOG")"
PUSH_PORT="$(sed -n 's/^kavri-local-service http=[0-9]* push=\([0-9]*\).*/\1/p' "$LOG")"

# Listening is not answering: ask for a page until the service serves it.
answers() {
  local status
  exec 3<>"/dev/tcp/127.0.0.1/$PORT" || return 1
  printf 'GET /privacy/user.htm HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
  IFS= read -r -t 2 status <&3 || status=""
  exec 3<&- 3>&-
  [[ "$status" == "HTTP/1."?" 200"* ]]
}
until answers 2>/dev/null; do
  kill -0 "$SERVICE" 2>/dev/null || fail "the local service stopped before it answered"
  ((SECONDS < deadline)) || fail "the local service did not answer on port $PORT within ${WAIT_SECONDS}s"
  sleep 0.1
done

export KAVRI_API_BASE="http://127.0.0.1:$PORT"
export KAVRI_PUSH_URL="ws://127.0.0.1:$PUSH_PORT"
export KAVRI_IMAGE_HOST="http://127.0.0.1:$PORT/img/"
export KAVRI_SHARE_HOST="http://127.0.0.1:$PORT/h5/"
export KAVRI_WEB_BASE="http://127.0.0.1:$PORT"
echo "demo: local service on http://127.0.0.1:$PORT (push $PUSH_PORT)"
status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${KAVRI_DEMO_APP:-}" ]; then
  echo "no display: running the app under Xvfb"
  xvfb-run -a -s "-screen 0 1280x960x24" "$APP" "$@" || status=$?
else
  "$APP" "$@" || status=$?
fi
exit "$status"
