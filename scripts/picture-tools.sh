# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the picture scripts: builds varek-sim and varek-disk, names them $sim and $disk, and makes
# a scratch folder $work that goes away with the script.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(bash scripts/jobs.sh)" --target varek-sim varek-disk >/dev/null
sim=build/tools/varek-sim/varek-sim disk=build/tools/varek-disk/varek-disk
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
