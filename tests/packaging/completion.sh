#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tools' bash completion as a user's shell runs it: what TAB offers after each of these lines.
#   completion.sh SOURCE_DIR BIN_DIR
set -uo pipefail  # not -e: completion functions end non-zero when nothing matches
source_dir=$1 bin=$2
source /usr/share/bash-completion/bash_completion
source "$source_dir/packaging/completion/varek-sim"
source "$source_dir/packaging/completion/varek-disk"
export PATH="$bin:$PATH"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch eeprom.bin short.line.toml notes.txt
# offered LINE EXPECTED: completing the last word of LINE offers at least the words EXPECTED, and
# nothing of another kind where EXPECTED says "only".
failed=0
offered() {
  local line=$1 expected=$2 only=${3:-}
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  "_${COMP_WORDS[0]//-/_}" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  local word
  for word in $expected; do
    printf '%s\n' "${COMPREPLY[@]}" | grep -qx -- "$word" || { echo "'$line': no $word in: ${COMPREPLY[*]}"; failed=1; }
  done
  if [[ $only == only && ${#COMPREPLY[@]} -ne $(wc -w <<<"$expected") ]]; then
    echo "'$line': offers ${COMPREPLY[*]}, only $expected wanted"; failed=1
  fi
}
offered "varek-sim --li" "--line" only
offered "varek-sim --line " "short.line.toml" only
offered "varek-sim --k" "--keys"
offered "varek-disk " "create check list export delete rename repair"
offered "varek-disk ex" "export" only
offered "varek-disk export eeprom.bin --fo" "--format" only
offered "varek-disk export eeprom.bin --format " "csv svg png" only
offered "varek-disk create --size " "32K 64K" only
offered "varek-disk list " "eeprom.bin" only
exit $failed
