#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints how many build jobs this machine takes: one a core, but no more than one for each 1.5 GiB of
# memory that is free (a C++ compile with Qt's headers takes up to about that).
set -euo pipefail
cores=$(nproc)
free_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
by_memory=$((free_kib / 1572864))
jobs=$((cores < by_memory ? cores : by_memory))
echo $((jobs > 0 ? jobs : 1))
