#!/usr/bin/env bash
# Measures QUIPSY as a command against shuf -n 1: builds Release, then runs
# each pair of commands alternately in one loop (RUNS times each, 50 by
# default) and prints the medians, their ratio, callgrind's instruction
# counts with the functions they go to, and peak RSS and page faults. An
# empty C++ program shows the floor the shared C++ runtime sets. With an X
# server (DISPLAY set, or Xvfb installed) the same /AUTO run with DISPLAY set
# is compared with the run without it, and the X11 driver's first paint and
# key-to-repaint are measured.
# Outside the test command; takes a few minutes on two cores.
#   scripts/bench.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-50}"
"$root/scripts/install-deps.sh" >/dev/null
if [ ! -f "$root/build/release/build.ninja" ]; then
  cmake --preset release -S "$root" >/dev/null
fi
cmake --build "$root/build/release" -j "$(nproc)" >/dev/null
quipsy="$root/build/release/quipsy"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

small="$root/examples/taglines.txt"
large="$work/taglines-32767.txt"
# 32,767 taglines of 43 bytes (42 and the line end).
python3 - "$large" <<'EOF'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(32767):
        f.write(("Tagline number %05d is here to be chosen." % i)[:42].ljust(42, ".") + "\n")
EOF

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r number <&3
  x_display=":$number"
else
  x_display="${DISPLAY:-}"
fi

# Alternates two commands RUNS times each; prints both medians and a/b.
paired() {
  local label="$1" a="$2" b="$3"
  python3 - "$runs" "$a" "$b" "$label" <<'EOF'
import statistics, subprocess, sys, time
runs, a, b, label = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
times = {a: [], b: []}
for _ in range(runs):
    for cmd in (a, b):
        start = time.perf_counter()
        subprocess.run(cmd, shell=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times[cmd].append((time.perf_counter() - start) * 1000)
ma, mb = statistics.median(times[a]), statistics.median(times[b])
print(f"{label:44s} {ma:8.2f} ms vs {mb:8.2f} ms   ratio {ma / mb:5.2f}")
EOF
}

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# The twelve functions that execute the most instructions themselves.
where_instructions_go() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>&1
  callgrind_annotate --inclusive=no "$work/callgrind.out" 2>/dev/null |
    sed -n 's/^ *\([0-9,]*\) ( *\([0-9.]*%\)) *\(.*\)$/\1 \2 \3/p' | awk 'NR > 1 && NR <= 13' |
    sed 's/ \[[^]]*\]$//; s/^/    /' | cut -c1-140
}

# Peak RSS in KiB and minor page faults.
peak_rss_kb() { /usr/bin/time -f "%M KiB, %R faults" "$@" 2>&1 >/dev/null | tail -1; }

# The floor for any program on the shared C++ runtime: loading and
# relocating libstdc++ alone costs about 1.6 M instructions.
printf '#include <string>\nint main(int, char** argv) { return std::string(argv[0]).empty(); }\n' >"$work/empty.cpp"
c++ -O2 -o "$work/empty-cxx" "$work/empty.cpp"

cd "$work"
echo "medians of $runs alternated runs each"
paired "C++ runtime floor (empty program) vs shuf -n 1" "$work/empty-cxx" "shuf -n 1 $small"
if command -v valgrind >/dev/null; then
  echo "  instructions: empty program $(instructions "$work/empty-cxx")"
fi
for file in "$small" "$large"; do
  name="$(basename "$file") ($(wc -l <"$file") lines)"
  paired "/AUTO vs shuf -n 1, $name" \
    "env -u DISPLAY $quipsy /AUTO $file" "shuf -n 1 $file"
  if command -v valgrind >/dev/null; then
    echo "  instructions: quipsy $(unset DISPLAY; instructions "$quipsy" /AUTO "$file")," \
         "shuf $(instructions shuf -n 1 "$file")"
    echo "  where they go (instructions executed in each function itself, the loader's included):"
    (unset DISPLAY; where_instructions_go "$quipsy" /AUTO "$file")
  fi
  if [ -x /usr/bin/time ]; then
    echo "  peak RSS: quipsy $(unset DISPLAY; peak_rss_kb "$quipsy" /AUTO "$file")," \
         "shuf $(peak_rss_kb shuf -n 1 "$file")"
  fi
  if [ -n "$x_display" ]; then
    paired "/AUTO with DISPLAY vs without, $name" \
      "env DISPLAY=$x_display $quipsy /AUTO $file" "env -u DISPLAY $quipsy /AUTO $file"
  fi
done
if [ -n "$x_display" ] && command -v xdotool >/dev/null; then
  DISPLAY="$x_display" python3 "$root/scripts/bench_x11_paint.py" "$runs" "$quipsy" "$small" "$work/timing"
  DISPLAY="$x_display" python3 "$root/scripts/bench_x11_widescreen.py" "$quipsy" "$work/timing-wide"
fi
echo "libraries: $(ldd "$quipsy" | awk '{print $1}' | tr '\n' ' ')"
