#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the normal build
# (GUI tests under Xvfb) and the window-free tests under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/prepare-db.sh
bash scripts/build.sh

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTKV_SANITIZE=ON -DTKV_GUI=OFF -DTKV_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"

status=0
echo "== Sanitizer build (window-free tests)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure || status=1
echo "== Main build (all tests)"
ctest --test-dir build --output-on-failure || status=1
exit $status
