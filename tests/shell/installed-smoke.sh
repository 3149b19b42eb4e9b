#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program into a scratch folder for a scratch user, checks the installed files, and runs
# it in a private X server through varek-xsmoke.
#   installed-smoke.sh BUILD_DIR XSMOKE [SCREENSHOT]
set -euo pipefail
build=$1 xsmoke=$2 screenshot=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --component shell >/dev/null
# The guide the help opens, where the program looks for it.
for file in share/virtual-varek/doc/guide.md share/virtual-varek/doc/guide.en.md \
            share/virtual-varek/doc/guide/panel.png share/virtual-varek/doc/guide/pictures/en/01-line-end-cursor.png; do
  [[ -e "$prefix/$file" ]] || { echo "not installed: $file" >&2; exit 1; }
done
grep -qx "Exec=\"$prefix/bin/virtual-varek\" %f" "$prefix/share/applications/virtual-varek.desktop"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Without a picture to take, the run also checks the presses against what varek-sim shows for the same
# keys on a fresh image, as the launcher makes it: in the language of the user's locale (the suite runs
# under the environment's locale and under a Russian one).
case ${LC_ALL:-${LC_MESSAGES:-${LANG:-}}} in
  ru*) language=ru ;;
  *) language=en ;;
esac
presses=()
if [[ -z "$screenshot" ]]; then
  expected="$work/expected" && mkdir -p "$expected/image"
  "$build/tools/varek-disk/varek-disk" create "$expected/image/eeprom.bin" --size 32K --language $language >/dev/null
  for shown in "live:tick" "menu:tick F" "ten-clicks:tick F R*10" "ten-taps:tick F R*20"; do
    "$build/tools/varek-sim/varek-sim" --dir "$expected/image" --keys "${shown#*:}" --hex >"$expected/${shown%%:*}.hex"
  done
  presses=(--presses "$expected")
fi
# A private X server on a display number it chooses itself, so concurrent runs never share one.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
exec 3>&-
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 300); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")" \
  "$xsmoke" --expect-text ${screenshot:+--screenshot "$screenshot"} "${presses[@]}" -- "$prefix/bin/virtual-varek"
# The launcher recorded the installation folder for the program and made its blank memory image.
grep -q "AppPath=$prefix/share/virtual-varek" "$XDG_CONFIG_HOME/virtual-varek/virtual-varek.conf"
[[ $(stat -c %s "$XDG_DATA_HOME/virtual-varek/eeprom.bin") -eq 32768 ]]
