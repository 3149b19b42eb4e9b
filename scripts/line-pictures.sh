#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the pictures of docs/lines.md from docs/lines/pictures.list: each shipped line is connected
# to varek-sim on a fresh English 32K image, the keys are played from power-on and the display is
# saved at 4 screen pixels per LCD pixel as docs/lines/pictures/NAME.png. Running it again gives the
# same files; the test LinePictures checks that they are current.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/picture-tools.sh
"$disk" create "$work/en.bin" --size 32K --language en >/dev/null
mkdir -p docs/lines/pictures
count=0
while IFS='|' read -r name line keys; do
  name=$(echo $name) line=$(echo $line) keys=$(echo $keys)
  [[ -z "$name" || "$name" == \#* ]] && continue
  rm -rf "$work/run" && mkdir -p "$work/run" && cp "$work/en.bin" "$work/run/eeprom.bin"
  "$sim" --dir "$work/run" --line "$PWD/resources/lines/$line" --keys "$keys" \
    --png "$PWD/docs/lines/pictures/$name.png" --png-scale 4 2>/dev/null
  count=$((count + 1))
done <docs/lines/pictures.list
echo "line-pictures: $count pictures in docs/lines/pictures"
