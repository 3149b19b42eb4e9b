#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# same-digits.sh NATIVE BROWSER_JS: the two builds of the number table print the same text.
set -euo pipefail
native=$1 browser=$2
if [[ ! -e "$browser" ]]; then
  echo "the browser build is not there (bash scripts/web.sh --build-only): skipped"
  exit 77
fi
diff <("$native") <(node "$browser") && echo "$(wc -l < <("$native")) lines, the same in both builds"
