#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a screen reader has it: a real window manager (openbox on Xvfb), a session bus with
# the accessibility bus on it, the program started as a user starts it with Qt's AT-SPI bridge on, and
# its accessibility tree read from outside (screen-reader.py), in Russian and in English. Skipped when
# the accessibility bus or the AT-SPI client library is not there.
#   screen-reader.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
# Debian's Python, beside which python3-pyatspi is installed (another python3 may come first on PATH).
python=/usr/bin/python3
if ! command -v dbus-daemon >/dev/null || [[ ! -x /usr/libexec/at-spi-bus-launcher ]] ||
   ! "$python" -c 'import pyatspi' 2>/dev/null; then
  echo "no accessibility bus or no pyatspi (scripts/deps.sh installs them): skipped"
  exit 77
fi
source "$here/x-session.sh"
unset QT_ACCESSIBILITY
declare -A titles=([ru]='Виртуальный прибор VAREK' [en]='Virtual VAREK instrument')
failures=0

for language in ru en; do
  rm -rf "$work/run" "$work/sim" "$XDG_CONFIG_HOME" && mkdir -p "$work/run" "$work/sim"
  "$build/src/shell/virtual-varek-register" "$build/src/shell" >/dev/null
  "$build/tools/varek-disk/varek-disk" create "$work/run/eeprom.bin" --size 32K --language "$language" >/dev/null
  cp "$work/run/eeprom.bin" "$work/sim/"  # the simulator plays the same clicks on the same memory
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 300); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  # A session bus of its own; the accessibility bus starts on it when the program asks for it.
  dbus-daemon --session --fork --print-address=4 --print-pid=5 4>"$work/bus" 5>"$work/bus.pid"
  pids+=($(cat "$work/bus.pid"))
  export DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
  openbox >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 300); do xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break; sleep 0.1; done
  (cd "$work/run" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$build/src/shell/VirtualVarek") >"$work/program.log" 2>&1 &
  program=$!
  pids+=($program)
  main=$(wait_for "${titles[$language]}")
  if [[ -z "$main" ]]; then
    echo "$language: no main window" >&2
    cat "$work/program.log" >&2
    failures=$((failures + 1))
  else
    # The help opens beside it at the first start; the user comes back to the instrument and clicks
    # on its panel, away from the keys.
    sleep 1
    xdotool windowactivate --sync "$main" mousemove --window "$main" 30 30 click 1
    "$python" "$here/screen-reader.py" "$language" "$build/tools/varek-sim/varek-sim" "$work/sim" ||
      failures=$((failures + 1))
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=()
done
((failures == 0))
