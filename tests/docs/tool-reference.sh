#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tools' reference in docs/ says what the built tools' --help says (bash scripts/tool-docs.sh
# writes it again).
#   tool-reference.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$source_dir/scripts/tool-docs.sh" "$build" "$work"
for page in varek-sim.md varek-disk.md; do
  diff -u "$source_dir/docs/$page" "$work/$page" ||
    { echo "docs/$page is out of date: run bash scripts/tool-docs.sh" >&2; exit 1; }
done
