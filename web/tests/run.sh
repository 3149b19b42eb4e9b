#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the page's tests: run.sh SITE VAREK_SIM VAREK_DISK [VIEWER_SHOT] (the last makes the viewer's image). Installs the test's npm packages (the
# versions package-lock.json records; no browser is downloaded: the tests drive Debian's Chromium).
set -euo pipefail
site=$1 sim=$2 disk=$3 shot=${4:-}
if [[ ! -e "$site/varek.wasm" ]]; then
  echo "the page is not built (bash scripts/web.sh --build-only): skipped"
  exit 77
fi
cd "$(dirname "$0")"
[[ -d node_modules/playwright-core && -d node_modules/scorm-again && -d node_modules/@axe-core/playwright ]] \
  || npm ci --no-audit --no-fund --loglevel=error
VAREK_SITE=$(cd "$site" && pwd) VAREK_SIM=$sim VAREK_DISK=$disk VAREK_VIEWER_SHOT=$shot \
  VAREK_WORKER_SCRIPT=$(cd .. && pwd)/ServiceWorker.cmake VAREK_WORKER_TEMPLATE=$(cd .. && pwd)/sw.js.in \
  node --test --test-concurrency=1 page.test.mjs memory.test.mjs links.test.mjs viewer.test.mjs scorm.test.mjs access.test.mjs
