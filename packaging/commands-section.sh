#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints a help2man include file: the EXIT STATUS section from the program's own help (its "Exit
# status" table), then a COMMANDS section with each command's own --help, as written; a command
# given as two words ("cable add") is a command of a command.
#   commands-section.sh PROGRAM COMMAND...
set -euo pipefail
program=$1
shift
echo '[EXIT STATUS]'
"$program" --help | awk '/^Exit status/ {on = 1; next} on && /^$/ {exit} on' |
  sed -E -e 's/\\/\\e/g' -e 's/^  ([0-9]+) +(.*)/.TP\n.B \1\n\2/' -e 's/^ +//'
(($#)) || exit 0
echo '[COMMANDS]'
for command in "$@"; do
  printf '.SS "%s %s"\n.nf\n' "$(basename "$program")" "$command"
  "$program" $command --help | sed -e 's/\\/\\e/g' -e "s/^[.']/\\\\\&&/"
  printf '.fi\n'
done
