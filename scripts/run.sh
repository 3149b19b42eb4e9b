#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One command to use the program: installs the packages it needs, builds what changed, installs it for
# the current user (~/.local: the program, its desktop entry and icon), and starts it. The launcher
# records the installation folder in the user's settings, creates the blank memory image "eeprom.bin"
# in the data folder (~/.local/share/virtual-varek) when there is none, and runs the program there.
# Arguments go to the program ("s": service mode).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(bash scripts/jobs.sh)" --target varek_program
prefix="$HOME/.local"
cmake --install build --prefix "$prefix" --component shell >/dev/null
exec "$prefix/bin/virtual-varek" "$@"
