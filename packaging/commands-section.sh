#!/usr/bin/env bash
# Prints a help2man include file with a COMMANDS section: each command's own --help, as written.
#   commands-section.sh PROGRAM COMMAND...
set -euo pipefail
program=$1
shift
echo '[COMMANDS]'
for command in "$@"; do
  printf '.SS "%s %s"\n.nf\n' "$(basename "$program")" "$command"
  "$program" "$command" --help | sed -e 's/\\/\\e/g' -e "s/^[.']/\\\\\&&/"
  printf '.fi\n'
done
