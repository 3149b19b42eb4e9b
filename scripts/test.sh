#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests: the memory image checks
# (sanitizers and the fuzz run, scripts/memory-checks.sh) and, beside the fuzz run, the main build
# and its test programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/memory-checks.sh bash -c '
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release &&
  cmake --build build -j2 &&
  ctest --test-dir build --output-on-failure -j2'
