#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds everything and runs all tests: the memory image checks
# (sanitizers and the fuzz run, scripts/memory-checks.sh) and, beside the fuzz run, the page's build
# (WebAssembly), the main build and its test programs (the page's tests in headless Chromium among them),
# run twice: in the environment's locale and as a Russian desktop runs them (LC_ALL=ru_RU.UTF-8).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/deps.sh --web
bash scripts/memory-checks.sh bash -c '
  bash scripts/web.sh --build-only &&
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release &&
  cmake --build build -j"$(bash scripts/jobs.sh)" &&
  ctest --test-dir build --output-on-failure -j"$(bash scripts/jobs.sh)" &&
  LC_ALL=ru_RU.UTF-8 ctest --test-dir build --output-on-failure -j"$(bash scripts/jobs.sh)"'
