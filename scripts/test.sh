#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the normal build
# (GUI tests under Xvfb) and the window-free tests under AddressSanitizer
# and UndefinedBehaviorSanitizer. Then checks that the C++ files under src/
# are formatted as .clang-format says; one that is not fails the run too.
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

echo "== Formatting (clang-format-14, src/)"
if ! command -v clang-format-14 >/dev/null; then
    echo "clang-format-14 is missing (scripts/deps.sh installs it)"
    status=1
else
    unformatted=()
    while IFS= read -r -d '' file; do
        clang-format-14 --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
    done < <(find src \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
    if [ ${#unformatted[@]} -gt 0 ]; then
        echo "Not formatted (clang-format-14 -i FILE):"
        printf '    %s\n' "${unformatted[@]}"
        status=1
    else
        echo "All C++ files under src/ are formatted."
    fi
fi
exit $status
