#!/usr/bin/env bash
# Builds QUIPSY if needed (Release, build/release) and runs it with the
# given arguments on the bundled sample tagline file, e.g.
#   scripts/run.sh /AUTO /WORDWRAP /LENGTH:60 /PREFIX:"> "
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --build
if [ ! -f "$root/build/release/build.ninja" ]; then
  cmake --preset release -S "$root" >/dev/null
fi
cmake --build "$root/build/release" --target quipsy -j "$(nproc)" >/dev/null
# The sample file is the default tag file: a file among the arguments
# replaces it.
QUIPSY_TAGFILE="$root/examples/taglines.txt" exec "$root/build/release/quipsy" "$@"
