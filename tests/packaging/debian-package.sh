#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, in three steps that CTest orders:
#   debian-package.sh make BUILD_DIR PACKAGE_DIR       makes it with cpack into PACKAGE_DIR
#   debian-package.sh lintian BUILD_DIR PACKAGE_DIR    lintian, at its most pedantic, finds nothing in it
#       but what the package's overrides justify; the metadata passes its validators
#   debian-package.sh unpacked BUILD_DIR PACKAGE_DIR VERSION
#       it holds the files below and nothing outside /usr; unpacked, the three programs print VERSION,
#       and the window runs on Qt's offscreen platform until its instrument holds the memory image
set -euo pipefail
step=$1 build=$2 package=$3

if [[ $step == make ]]; then
  rm -rf "$package"
  cpack -G DEB -B "$package" --config "$build/CPackConfig.cmake" >"$package.log" || { cat "$package.log"; exit 1; }
  exit 0
fi
deb=$(echo "$package"/virtual-varek_*.deb)
[[ -f $deb ]] || { echo "no package in $package" >&2; exit 1; }
if [[ $step == lintian ]]; then
  said=$(lintian -I -E --pedantic "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  [[ -z $said ]] || { echo "$said" >&2; exit 1; }
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  dpkg-deb -x "$deb" "$unpacked"
  appstreamcli validate-tree --no-net "$unpacked/usr"
  appstream-util validate --nonet "$unpacked"/usr/share/metainfo/*.metainfo.xml
  desktop-file-validate "$unpacked/usr/share/applications/virtual-varek.desktop"
  exit 0
fi

version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/contents"
for file in usr/bin/virtual-varek usr/bin/varek-sim usr/bin/varek-disk \
            usr/libexec/virtual-varek/VirtualVarek usr/libexec/virtual-varek/virtual-varek-register \
            usr/share/virtual-varek/VAREK.dll usr/share/virtual-varek/VirtualVarek.hlp \
            usr/share/virtual-varek/lines/factory.toml usr/share/virtual-varek/lines/two-pairs.toml \
            usr/share/applications/virtual-varek.desktop \
            usr/share/metainfo/org.virtualvarek.virtual_varek.metainfo.xml \
            usr/share/mime/packages/virtual-varek.xml \
            usr/share/icons/hicolor/scalable/apps/virtual-varek.svg \
            usr/share/icons/hicolor/16x16/apps/virtual-varek.png \
            usr/share/icons/hicolor/256x256/apps/virtual-varek.png \
            usr/share/virtual-varek/doc/guide.md usr/share/virtual-varek/doc/guide.en.md \
            usr/share/virtual-varek/doc/guide/panel.png \
            usr/share/lintian/overrides/virtual-varek usr/share/doc/virtual-varek/copyright \
            usr/share/bash-completion/completions/varek-sim usr/share/bash-completion/completions/varek-disk \
            usr/share/man/man1/varek-sim.1.gz usr/share/man/man1/varek-disk.1.gz \
            usr/share/man/man1/virtual-varek.1.gz usr/share/doc/virtual-varek/README.md \
            usr/share/doc/virtual-varek/copyright usr/share/doc/virtual-varek/changelog.gz; do
  grep -qx "$file" "$work/contents" || { echo "not in the package: $file" >&2; exit 1; }
done
if grep -v '^usr/' "$work/contents" | grep -v '^$'; then echo "outside /usr (above)" >&2; exit 1; fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
grep -qx 'Exec="/usr/bin/virtual-varek" %f' "$root/usr/share/applications/virtual-varek.desktop"
for program in virtual-varek varek-sim varek-disk; do
  said=$("$root/usr/bin/$program" --version)
  [[ $said == "$program $version" ]] || { echo "$program --version: $said" >&2; exit 1; }
done

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$root/usr/bin/virtual-varek" &
window=$!
# The instrument runs once it holds the lock on its memory image, which the launcher made; the
# launcher became the program, so the lock is the launcher's process's. (Trying the lock instead would
# take it for a moment, and a program starting then would find its memory in use.)
running=false
for ((i = 0; i < 600; ++i)); do
  if grep -q "FLOCK *ADVISORY *WRITE *$window " /proc/locks; then running=true && break; fi
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
kill "$window" 2>/dev/null || true
wait "$window" || true
$running || { echo "the window's instrument never held its memory image" >&2; exit 1; }
grep -q "AppPath=$root/usr/share/virtual-varek" "$XDG_CONFIG_HOME/virtual-varek/virtual-varek.conf"
