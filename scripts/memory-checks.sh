#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The memory image code on any input, from one clang build with AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzzer's coverage: the storage, disk tool and stored-set tests
# under the sanitizers, and beside them bounded libFuzzer runs: one that mounts and uses arbitrary
# image bytes, starting from a seed corpus of sound and damaged images that the seed program writes,
# then shorter ones that read every record of such bytes as the export does (each record the same
# whatever was read before it), that read arbitrary bytes as a line file (from the shipped lines)
# and as an exercise file (from fuzz/exercises). The build makes only what it runs. FUZZ_SECONDS
# sets the length of the first fuzz run (default 60), FUZZ_SHORT_SECONDS that of each of the others
# (default 12).
#
# The fuzz runs take one core, one after another, for a fixed time: a command given after the options (for example the
# main build and its tests) runs beside it, and its status is the script's.
set -euo pipefail
cd "$(dirname "$0")/.."

# -O1 with line tables: the sanitizers' reports name the lines, and the build stays quick.
CC=clang CXX=clang++ cmake -S . -B build-checks -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DVAREK_SANITIZE=ON -DVAREK_BUILD_FUZZ=ON -DVAREK_BUILD_BENCH=OFF
cmake --build build-checks -j"$(bash scripts/jobs.sh)" --target test_storage test_disk_tool test_settings mount_fuzz make_fuzz_seeds \
  record_export_fuzz line_file_fuzz exercise_file_fuzz

rm -rf build-checks/corpus build-checks/line-corpus build-checks/exercise-corpus
mkdir -p build-checks/corpus build-checks/line-corpus build-checks/exercise-corpus
build-checks/fuzz/make_fuzz_seeds build-checks/corpus
cp resources/lines/*.toml build-checks/line-corpus/
cp fuzz/exercises/*.toml resources/lines/factory.toml build-checks/exercise-corpus/
fuzz_run() {  # TARGET SECONDS CORPUS: one bounded run, its report appended to the log
  "build-checks/fuzz/$1" -max_total_time="$2" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="build-checks/$1-" \
    -print_final_stats=1 "$3" >>build-checks/fuzz.log 2>&1
}
: >build-checks/fuzz.log
short=${FUZZ_SHORT_SECONDS:-12}
{ fuzz_run mount_fuzz "${FUZZ_SECONDS:-60}" build-checks/corpus &&
  fuzz_run record_export_fuzz "$short" build-checks/corpus &&
  fuzz_run line_file_fuzz "$short" build-checks/line-corpus &&
  fuzz_run exercise_file_fuzz "$short" build-checks/exercise-corpus; } &
fuzz=$!
trap 'kill "$fuzz" 2>/dev/null || true' EXIT

export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
build-checks/tests/test_storage --gtest_brief=1
build-checks/tests/disk-tool/test_disk_tool --gtest_brief=1
# Stored parameter sets from damaged images, loaded at power-on and through the settings menus.
build-checks/tests/test_settings --gtest_brief=1 --gtest_filter='StoredSetLoad.*:StoredTraceSupport.*:PowerOn.*:SettingsMenus.*'

# The command's output is shown as it comes; the fuzz run speaks only when it failed, so that the
# command's own report closes the output.
status=0
if (($#)); then
  echo "memory-checks: the fuzz run goes on beside the command given"
  ( unset LSAN_OPTIONS; "$@" ) || status=$?
fi
if ! wait "$fuzz"; then
  cat build-checks/fuzz.log
  echo "memory-checks: the fuzz run failed (log above, inputs in build-checks/)" >&2
  exit 1
fi
trap - EXIT
if ! (($#)); then grep -E '^Done' build-checks/fuzz.log; fi
exit "$status"
