#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The instrument in a browser: installs what the page's build needs, compiles the core to WebAssembly
# (build-web/, Debian's emscripten) and gathers the page in build-web/site; then serves that folder on
# the loopback and prints its address. "--build-only" stops after the build; "--port N" picks the port
# (8080 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false port=8080
while (($#)); do
  case $1 in
    --build-only) build_only=true ;;
    --port) port=$2; shift ;;
    *) echo "usage: bash scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/deps.sh --web
# Debian's emscripten finds its JavaScript tools (acorn) in Debian's Node.js folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Compiled for size and optimised across the whole program at link time: less to download on a phone,
# the worst-case acquisition a few milliseconds still.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Oz -flto -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="-Oz -flto" -DVAREK_BUILD_SHELL=OFF -DVAREK_BUILD_TESTS=OFF -DVAREK_BUILD_BENCH=OFF >/dev/null
cmake --build build-web -j"$(bash scripts/jobs.sh)"
$build_only && exit 0
echo "The page: http://127.0.0.1:$port/  (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
