#!/usr/bin/env bash
# Takes the picture of the window shown in the README: builds, installs into a scratch folder and runs
# the program in a private X server, saving the window once its LCD is lit.
#   scripts/screenshot.sh [FILE]   (default docs/window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(readlink -f "${1:-docs/window.png}")
mkdir -p "$(dirname "$out")"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(bash scripts/jobs.sh)" --target varek_program varek-xsmoke
bash tests/shell/installed-smoke.sh build build/tests/shell/varek-xsmoke "$out"
echo "saved $out"
