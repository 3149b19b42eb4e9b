#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's core beside the native build in one run: the worst-case acquisition in headless Chromium
# (web/tests/bench.mjs) against the native build's varek_bench, the same on the busy line with the
# page's processor slowed four times, the busiest line by kind's worst frame with it slowed six times,
# and the page's download in bytes.
# Needs both builds: bash scripts/web.sh --build-only, and the main build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
native() {
  build/bench/varek_bench --benchmark_filter="^$1\$" --benchmark_format=json |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["benchmarks"][0]["real_time"])'
}
factory=$(native WorstCase/fast/1)
busy=$(native BusyLineWorstCase/fast/1)
kind=$(native BM_KindLineWorstFrame)
cd web/tests
[[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund --loglevel=error
node bench.mjs "$(cd ../../build-web/site && pwd)" "$factory" "$busy" "$kind"
