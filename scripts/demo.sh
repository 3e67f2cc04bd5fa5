#!/usr/bin/env bash
# Installs what is missing, builds, then starts the local service with its seeded demo data and
# opens the app against it (scripts/run_demo.sh). Without a display the app runs in a virtual
# X server (Xvfb).
# Demo account: 13800000000 / demo1234
# KAVRI_DEMO_PORT / KAVRI_DEMO_PUSH_PORT choose the service's ports (8860 / 7272; 0 picks free ones).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec bash scripts/run_demo.sh "$@"
