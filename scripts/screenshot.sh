#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the docs' pictures of the desktop program, docs/window.png (shown in the README) and
# docs/traces.png, from the program as it is now; the docs.pictures test fails until they are taken
# again after a change that shows.
#   scripts/screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(bash scripts/jobs.sh)" --target varek_program varek-xsmoke varek-viewer-shot
bash scripts/window-pictures.sh build docs
echo "saved docs/window.png and docs/traces.png"
