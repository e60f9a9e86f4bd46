#!/usr/bin/env bash
# Installs missing tools, builds QUIPSY with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Where clang is there, the
# fuzz targets are built with it too and each is run briefly, so the clang
# build and the targets stay working.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
preset="${QUIPSY_TEST_PRESET:-asan}"
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
# The memory-limit runs need a program without sanitizers, whose runtime
# cannot start under ulimit -v.
if [ "$preset" != release ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target quipsy
fi
export QUIPSY_PLAIN_BINARY="$PWD/build/release/quipsy"
ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure --timeout 600

if command -v clang++ >/dev/null 2>&1 && [ "${QUIPSY_SKIP_FUZZ:-}" != "1" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  corpus="$(mktemp -d)"
  trap 'rm -rf "$corpus"' EXIT
  for target in build/fuzz/fuzz/*_fuzz; do
    name="$(basename "$target" _fuzz)"
    mkdir -p "$corpus/$name"
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
    "$target" -runs=20000 -max_len=4096 -timeout=30 "$corpus/$name" "${seeds[@]}" >"$corpus/log" 2>&1 \
      || { cat "$corpus/log"; echo "fuzz target $target failed" >&2; exit 1; }
    echo "fuzz smoke: $(basename "$target"): $(grep -o 'Done [0-9]* runs' "$corpus/log" || echo ok)"
  done
fi
