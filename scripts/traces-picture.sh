#!/usr/bin/env bash
# Takes the README's picture of the stored-traces window: a fresh memory image with three stored
# acquisitions of the simulated line, opened in the window on Qt's offscreen platform.
#   scripts/traces-picture.sh [FILE]   (default docs/traces.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(readlink -f "${1:-docs/traces.png}")
mkdir -p "$(dirname "$out")"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(bash scripts/jobs.sh)" --target varek-disk varek-viewer-shot
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tools=$PWD/build
cd "$scratch"
"$tools/tools/varek-disk/varek-disk" create eeprom.bin --size 64K >/dev/null
"$tools/tests/shell/varek-viewer-shot" --add-traces eeprom.bin
QT_QPA_PLATFORM=offscreen "$tools/tests/shell/varek-viewer-shot" eeprom.bin "$out"
echo "saved $out"
