#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's windows under a real window manager (openbox on Xvfb): on screens of 1280x900 and
# 1600x1000 points at 1x and 2x, in Russian and in English, the main window, the help, the stored traces, the practice, the guide
# and the line editor are opened as a user opens them, and each one's frame, as the window manager
# draws it, must lie wholly on the screen; none of the others may cover the LCD and the keys.
#   window-frames.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "$1")
source "$(dirname "$(readlink -f "$0")")/x-session.sh"
# The panel's controls in the main window's points: the LCD, its keys and the keys beside them.
controls=(69 148 536 484)
# The main window's title, then the others', in each language.
declare -A titles=(
  [ru]=$'Виртуальный прибор VAREK\nСправка\nЗаписанные рефлектограммы\nПрактика\nРуководство пользователя\nРедактор линии'
  [en]=$'Virtual VAREK instrument\nHelp\nStored traces\nPractice\nUser\'s guide\nLine editor')
failures=0

# FRAME ID: the window's frame on the screen, "x y width height", from its place and the frame's extents.
frame() {
  local extents geometry
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                                     /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  read -r left right top bottom <<<"${extents:-0 0 0 0}"
  read -r x y w h <<<"$geometry"
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}
fail() { echo "$language, $size at ${scale}x: $*" >&2; failures=$((failures + 1)); }

for language in ru en; do
  mapfile -t names <<<"${titles[$language]}"
  others=("${names[@]:1}")
  for size in 1280x900 1600x1000; do
  for scale in 1 2; do
    width=$((${size%x*} * scale)) height=$((${size#*x} * scale))
    rm -rf "$work/run" "$XDG_CONFIG_HOME" && mkdir -p "$work/run"
    "$build/src/shell/virtual-varek-register" "$build/src/shell" >/dev/null
    "$build/tools/varek-disk/varek-disk" create "$work/run/eeprom.bin" --size 32K --language "$language" >/dev/null
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    exec 3>&-
    for _ in $(seq 300); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    openbox >/dev/null 2>&1 &
    pids+=($!)
    # The window manager is ready once it lists what it supports, activating windows among it.
    for _ in $(seq 300); do xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break; sleep 0.1; done
    (cd "$work/run" && QT_SCALE_FACTOR=$scale exec "$build/src/shell/VirtualVarek") >"$work/program.log" 2>&1 &
    program=$!
    pids+=($program)
    main=$(wait_for "${names[0]}")
    [[ -n "$main" ]] || { fail "no main window"; cat "$work/program.log" >&2; continue; }
    wait_for "${others[0]}" >/dev/null
    # The traces and the practice by their keys, the guide and the editor from the LCD's menu.
    xdotool windowactivate --sync "$main" key F2 && wait_for "${others[1]}" >/dev/null
    xdotool windowactivate --sync "$main" key F3 && wait_for "${others[2]}" >/dev/null
    read -r mx my <<<"$(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')"
    lcd="$((mx + 150 * scale)) $((my + 200 * scale))"
    xdotool windowactivate --sync "$main" mousemove $lcd click 3 sleep 0.5 key Up Up Return
    wait_for "${others[3]}" >/dev/null
    xdotool windowactivate --sync "$main" mousemove $lcd click 3 sleep 0.5 key Down Down Down Right Up Return
    wait_for "${others[4]}" >/dev/null
    sleep 0.5  # the last window framed and settled
    read -r cx cy cw ch <<<"$(frame "$main")"
    ((cx >= 0 && cy >= 0 && cx + cw <= width && cy + ch <= height)) || fail "main window's frame $cx $cy $cw $ch off the screen"
    keys=($((mx + controls[0] * scale)) $((my + controls[1] * scale)) $((mx + controls[2] * scale)) $((my + controls[3] * scale)))
    for title in "${others[@]}"; do
      id=$(wait_for "$title")
      [[ -n "$id" ]] || { fail "\"$title\" did not open"; continue; }
      read -r x y w h <<<"$(frame "$id")"
      echo "$language, $size at ${scale}x: \"$title\" $x $y $w $h"
      ((x >= 0 && y >= 0 && x + w <= width && y + h <= height)) || fail "\"$title\" frame $x $y $w $h off the screen"
      ((x >= keys[2] || x + w <= keys[0] || y >= keys[3] || y + h <= keys[1])) ||
        fail "\"$title\" frame $x $y $w $h over the LCD and keys (${keys[*]})"
    done
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    pids=()
  done
  done
done
((failures == 0))
