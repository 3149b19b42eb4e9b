#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The docs' pictures of the desktop program are the program as it is: taken again from this build,
# each must be the very file in docs/.
#   doc-pictures.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$source/scripts/window-pictures.sh" "$build" "$work" >/dev/null
stale=0
for picture in window.png traces.png; do
  if ! cmp -s "$work/$picture" "$source/docs/$picture"; then
    echo "docs/$picture is not the program as it shows now: take the pictures again with bash scripts/screenshot.sh" >&2
    stale=1
  fi
done
exit $stale
