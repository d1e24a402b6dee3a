#!/usr/bin/env bash
# Configures and builds one build tree. Usage: build.sh [release|asan|fuzz] [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"; shift || true
jobs="$(nproc)"
case "$kind" in
  release)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    dir=build ;;
  asan)
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHOMARA_SANITIZE=ON -DHOMARA_BENCH=OFF >/dev/null
    dir=build-asan ;;
  fuzz)
    CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DHOMARA_FUZZ=ON -DHOMARA_TESTS=OFF -DHOMARA_BENCH=OFF -DHOMARA_GUI=OFF >/dev/null
    dir=build-fuzz ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
if [ $# -gt 0 ]; then
  cmake --build "$dir" -j "$jobs" --target "$@"
else
  cmake --build "$dir" -j "$jobs"
fi
