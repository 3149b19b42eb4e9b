#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every picture of the user's guide (docs/guide.md, docs/guide.en.md) from the key scripts in
# docs/guide/*.steps: each step's keys are played by varek-sim from power-on on a fresh 32K image
# (Russian for the Russian guide, English for the English one) and the display is saved at 4 screen
# pixels per LCD pixel (the guide's viewers show them at half that size, sharp on dense screens) as
# docs/guide/pictures/LANGUAGE/SECTION-STEP.png. A line "line: FILE" in a steps file connects the
# training line resources/lines/FILE for the steps after it. The front panel with its numbered
# callouts, docs/guide/panel.png, is drawn from docs/guide/panel.svg over the window's picture
# docs/window.png. Running it again gives the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/picture-tools.sh
for language in ru en; do
  "$disk" create "$work/$language.bin" --size 32K --language "$language" >/dev/null
  mkdir -p "docs/guide/pictures/$language"
done
count=0
for steps in docs/guide/*.steps; do
  section=$(basename "$steps" .steps)
  line=()
  while IFS='|' read -r name keys _; do
    name=$(echo $name) keys=$(echo $keys)
    [[ -z "$name" || "$name" == \#* ]] && continue
    if [[ "$name" == line:* ]]; then
      line=(--line "$PWD/resources/lines/$(echo ${name#line:})")
      continue
    fi
    for language in ru en; do
      mkdir -p "$work/run" && cp "$work/$language.bin" "$work/run/eeprom.bin"
      "$sim" --dir "$work/run" "${line[@]}" --keys "$keys" \
        --png "$PWD/docs/guide/pictures/$language/$section-$name.png" --png-scale 4 2>/dev/null
      count=$((count + 1))
    done
  done <"$steps"
done
cp docs/guide/panel.svg docs/window.png "$work"
rsvg-convert "$work/panel.svg" --output docs/guide/panel.png
echo "guide-pictures: $count pictures in docs/guide/pictures and the panel in docs/guide/panel.png"
