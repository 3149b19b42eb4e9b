#!/usr/bin/env bash
# The memory image code on any input: its tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a bounded libFuzzer run (clang) that mounts and uses arbitrary image bytes, starting from a seed
# corpus of sound and damaged images that the seed program writes. Each has a build folder of its own
# and builds only what it runs. FUZZ_SECONDS sets the length of the fuzz run (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAREK_SANITIZE=ON -DVAREK_BUILD_BENCH=OFF
cmake --build build-asan -j2 --target test_storage test_disk_tool test_settings
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
build-asan/tests/test_storage --gtest_brief=1
build-asan/tests/disk-tool/test_disk_tool --gtest_brief=1
# Stored parameter sets from damaged images, loaded at power-on and through the settings menus.
build-asan/tests/test_settings --gtest_brief=1 --gtest_filter='StoredSetLoad.*:StoredTraceSupport.*:PowerOn.*:SettingsMenus.*'

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAREK_BUILD_FUZZ=ON \
  -DVAREK_SANITIZE=ON -DVAREK_BUILD_TESTS=OFF -DVAREK_BUILD_BENCH=OFF -DVAREK_BUILD_SHELL=OFF
cmake --build build-fuzz -j2 --target mount_fuzz make_fuzz_seeds
rm -rf build-fuzz/corpus && mkdir -p build-fuzz/corpus
build-fuzz/fuzz/make_fuzz_seeds build-fuzz/corpus
build-fuzz/fuzz/mount_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build-fuzz/ -print_final_stats=1 build-fuzz/corpus
