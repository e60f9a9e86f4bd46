#!/usr/bin/env bash
# Installs missing tools, builds QUIPSY with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
preset="${QUIPSY_TEST_PRESET:-asan}"
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure --timeout 600
