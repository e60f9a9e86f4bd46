#!/usr/bin/env bash
# Builds QUIPSY if needed (Release, build/release) and runs it on the bundled
# sample tagline file. Further arguments pass through, e.g.
#   scripts/run.sh /AUTO /WORDWRAP /LENGTH:60 /PREFIX:"> "
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --build
if [ ! -f "$root/build/release/build.ninja" ]; then
  cmake --preset release -S "$root" >/dev/null
fi
cmake --build "$root/build/release" --target quipsy -j "$(nproc)" >/dev/null
# The sample file goes last, so that options may use - as the switch
# character too.
exec "$root/build/release/quipsy" "$@" "$root/examples/taglines.txt"
