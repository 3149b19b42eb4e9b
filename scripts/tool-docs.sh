#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the reference of the command-line tools, docs/varek-sim.md and docs/varek-disk.md, from their
# own --help, so that it says what the programs say. The test docs.tool_reference compares them.
#   tool-docs.sh [BUILD_DIR [OUT_DIR]]   (default: build, docs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build} out=${2:-docs}
sim="$build/tools/varek-sim/varek-sim" disk="$build/tools/varek-disk/varek-disk"

page() {  # NAME INTRO then the help texts on standard input
  printf '# %s\n\n%s\n\n' "$1" "$2"
  printf 'This page is written by `bash scripts/tool-docs.sh` from the program'"'"'s own `--help`.\n'
}

{
  page varek-sim 'The headless simulator: the instrument without a window, driven by a key script. The guides
and the tests use it; `varek-sim --keys "..." --text` is the quickest way to see a screen. The
fields `--state` prints are written one a line in `tools/varek-sim/StateJson.cpp`.'
  printf '\n```text\n$ varek-sim --help\n'
  "$sim" --help
  printf '```\n'
} >"$out/varek-sim.md"

{
  page varek-disk 'The memory image tool: makes, checks, lists, exports and changes "eeprom.bin" files on the PC.
[The memory image](memory.md) tells what the image holds.'
  for command in "" create check list export report "cable add" "cable library" delete rename repair; do
    printf '\n```text\n$ varek-disk %s--help\n' "${command:+$command }"
    "$disk" $command --help
    printf '```\n'
  done
} >"$out/varek-disk.md"
