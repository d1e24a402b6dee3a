#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Homara and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release Homara
exec ./build/src/app/Homara "$@"
