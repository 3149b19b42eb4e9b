#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the docs' pictures of the desktop program from a built tree, as the program is now: the main
# window (installed into a scratch folder, run in a private X server as a Russian user's first start,
# saved once its LCD is lit) and the stored-traces window (three acquisitions of the simulated line in a
# fresh image, saved on Qt's offscreen platform). The same tree gives the same files every time.
#   scripts/window-pictures.sh BUILD_DIR OUT_DIR   (writes OUT_DIR/window.png and OUT_DIR/traces.png)
set -euo pipefail
build=$(readlink -f "$1")
out=$(readlink -f "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
LC_ALL=ru_RU.UTF-8 bash "$here/tests/shell/installed-smoke.sh" "$build" "$build/tests/shell/varek-xsmoke" "$out/window.png"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$build/tools/varek-disk/varek-disk" create eeprom.bin --size 64K >/dev/null
"$build/tests/shell/varek-viewer-shot" --add-traces eeprom.bin
QT_QPA_PLATFORM=offscreen "$build/tests/shell/varek-viewer-shot" eeprom.bin "$out/traces.png"
