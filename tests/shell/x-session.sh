# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that start the program on an X server of their own: a work folder and a home
# in it, the processes they start ended on exit (they add their ids to `pids`), and `wait_for`.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR

# WAIT_FOR TITLE: the id of the visible window of that title, once it is there (a loaded machine may
# take many seconds).
wait_for() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [[ -n "$id" ]] && { echo "$id"; return; }
    sleep 0.1
  done
}
