#!/usr/bin/env bash
# Installs the program into a scratch folder for a scratch user, checks the installed files, and runs
# it in a private X server through varek-xsmoke.
#   installed-smoke.sh BUILD_DIR XSMOKE [SCREENSHOT]
set -euo pipefail
build=$1 xsmoke=$2 screenshot=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --component shell >/dev/null
for file in bin/virtual-varek bin/varek-disk lib/virtual-varek/VirtualVarek lib/virtual-varek/VAREK.dll \
            lib/virtual-varek/VirtualVarek.hlp share/applications/virtual-varek.desktop \
            share/icons/hicolor/scalable/apps/virtual-varek.svg; do
  [[ -e "$prefix/$file" ]] || { echo "not installed: $file" >&2; exit 1; }
done
grep -qx "Exec=\"$prefix/bin/virtual-varek\"" "$prefix/share/applications/virtual-varek.desktop"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" \
  "$xsmoke" --expect-text ${screenshot:+--screenshot "$screenshot"} -- "$prefix/bin/virtual-varek"
# The launcher recorded the installation folder for the program and made its blank memory image.
grep -q "AppPath=$prefix/lib/virtual-varek" "$XDG_CONFIG_HOME/VirtualVarek.conf"
[[ $(stat -c %s "$XDG_DATA_HOME/virtual-varek/eeprom.bin") -eq 32768 ]]
