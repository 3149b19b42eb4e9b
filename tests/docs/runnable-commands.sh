#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fenced block of the README and docs/*.md whose info string is "sh runnable", each in a
# fresh folder that sees the repository's resources/ and docs/, with the programs on the path by their
# installed names. A block fails the test when any of its commands fails; the message names the file
# and line where the block starts.
#   runnable-commands.sh SOURCE_DIR VAREK_SIM VAREK_DISK [VIRTUAL_VAREK]
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$2" "$work/bin/varek-sim"
ln -s "$3" "$work/bin/varek-disk"
[[ -n ${4:-} ]] && ln -s "$4" "$work/bin/virtual-varek"
export PATH="$work/bin:$PATH"
unset DISPLAY WAYLAND_DISPLAY

blocks=0 failed=0
for doc in "$source_dir"/README.md "$source_dir"/docs/*.md; do
  # Each block into its own file, named by where it starts.
  rm -rf "$work/blocks" && mkdir "$work/blocks"
  awk -v out="$work/blocks" '
    /^```sh runnable[ \t]*$/ { inside = 1; file = sprintf("%s/%06d", out, NR + 1); next }
    /^```/ && inside { inside = 0; close(file); next }
    inside { print > file }
  ' "$doc"
  for block in "$work/blocks"/*; do
    [[ -e $block ]] || continue
    blocks=$((blocks + 1))
    run="$work/run" && rm -rf "$run" && mkdir "$run"
    ln -s "$source_dir/resources" "$run/resources"
    ln -s "$source_dir/docs" "$run/docs"
    if ! (cd "$run" && bash -euo pipefail "$block" >"$work/out" 2>&1); then
      echo "${doc#"$source_dir"/}:$((10#${block##*/})): the block starting here failed:" >&2
      cat "$work/out" >&2
      failed=$((failed + 1))
    fi
  done
done
echo "$blocks runnable blocks, $failed failed"
((blocks > 0 && failed == 0))
