#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's start on a phone (web/tests/first-screen.mjs): the first screen's download, the first LCD
# under Lighthouse's mobile profile and DevTools' Fast 3G from servers sending Brotli, gzip or nothing,
# and the page at rest under a 4x slower processor. Further sites (an earlier build's build-web/site,
# copied aside) are measured in the same run, beside it.
# Needs the page built: bash scripts/web.sh --build-only.
#   bash bench/page-start.sh [--runs N] [SITE...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=(--runs 5)
if [[ ${1:-} == --runs ]]; then runs=(--runs "$2"); shift 2; fi
sites=("$(pwd)/build-web/site")
for site in "$@"; do sites+=("$(cd "$site" && pwd)"); done
cd web/tests
[[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund --loglevel=error
node first-screen.mjs "${runs[@]}" "${sites[@]}"
