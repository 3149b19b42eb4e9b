#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the program and the tests need (as root, or through sudo; a
# no-op when everything is there already). "--web" installs what the page needs instead: emscripten to
# build it (librsvg2-bin draws its icons, brotli precompresses its files, binaryen reads the core, esbuild
# minifies the scripts), Chromium and npm to test it.
set -euo pipefail
if [[ ${1:-} == --web ]]; then
  packages=(cmake ninja-build libtomlplusplus-dev emscripten librsvg2-bin chromium python3 cmark-gfm brotli binaryen esbuild)
  command -v npm >/dev/null || packages+=(npm)
else
packages=(
  build-essential cmake ninja-build pkg-config libtomlplusplus-dev libcli11-dev help2man
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev
  clang libclang-rt-14-dev
  xvfb xauth locales openbox xdotool x11-utils dbus-daemon at-spi2-core python3-pyatspi
  librsvg2-bin fonts-dejavu-core libx11-dev libxtst-dev poppler-utils
  lintian appstream appstream-util desktop-file-utils dpkg-dev bash-completion
  ngspice libreoffice-calc-nogui
)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The tests run a second time as a Russian user does, under ru_RU.UTF-8 (a decimal comma, the system's
# messages in Russian): the locale is generated once.
if [[ ${1:-} != --web ]] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" sed -i 's/^# *ru_RU.UTF-8/ru_RU.UTF-8/' /etc/locale.gen
  "${sudo[@]}" locale-gen >/dev/null
fi
