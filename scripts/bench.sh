#!/usr/bin/env bash
# Measures QUIPSY as a command against shuf -n 1 on one tagline (what any
# run costs), the bundled file and 32,767 lines: builds Release, then runs
# each pair of commands alternately in one loop (RUNS times each, 50 by
# default) and prints the medians, their ratio, callgrind's instruction
# counts with the functions they go to, and peak RSS and page faults; then
# one tagline and 32,767 lines again, a second between runs, as a mail
# program makes them. An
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

one="$work/one-tagline.txt"
small="$root/examples/taglines.txt"
large="$work/taglines-32767.txt"
# 32,767 taglines of 43 bytes (42 and the line end).
python3 - "$large" <<'EOF'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(32767):
        f.write(("Tagline number %05d is here to be chosen." % i)[:42].ljust(42, ".") + "\n")
EOF
# What a run costs whatever the file: start-up and exit.
echo "The one tagline." >"$one"

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  # -noreset: a desktop's server never resets, while a lone Xvfb resets itself
  # each time its last client goes, and the next program then waits for that.
  exec 3< <(Xvfb -displayfd 1 -noreset -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r number <&3
  x_display=":$number"
else
  x_display="${DISPLAY:-}"
fi

# Alternates two commands RUNS times each; prints both medians and a/b, of
# the wall time and of the CPU time (user and system). Each command is
# started directly, without a shell: a leading "env -u NAME" or
# "env NAME=VALUE" changes the environment it gets instead of starting env,
# whose own start-up would be counted against that command only.
# With a fourth argument, GAP seconds pass before each run, and RUNS is the
# number of rounds.
paired() {
  local label="$1" a="$2" b="$3" gap="${4:-0}" rounds="${5:-$runs}"
  python3 - "$rounds" "$a" "$b" "$label" "$gap" <<'EOF'
import os, shlex, statistics, sys, time
runs, label, gap = int(sys.argv[1]), sys.argv[4], float(sys.argv[5])


def command(text):
    argv, env = shlex.split(text), dict(os.environ)
    if argv[0] == "env":
        argv.pop(0)
        while argv and (argv[0] == "-u" or "=" in argv[0]):
            if argv[0] == "-u":
                env.pop(argv[1], None)
                del argv[:2]
            else:
                name, value = argv.pop(0).split("=", 1)
                env[name] = value
    return argv, env


null = os.open(os.devnull, os.O_WRONLY)


def run(argv, env):
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, env,
                          file_actions=[(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)])
    _, _, usage = os.wait4(pid, 0)
    return (time.perf_counter() - start) * 1000, (usage.ru_utime + usage.ru_stime) * 1000


commands = [command(sys.argv[2]), command(sys.argv[3])]
wall, cpu = ([], []), ([], [])
for _ in range(runs):
    for i, (argv, env) in enumerate(commands):
        if gap:
            time.sleep(gap)
        w, c = run(argv, env)
        wall[i].append(w)
        cpu[i].append(c)
wa, wb = (statistics.median(t) for t in wall)
ca, cb = (statistics.median(t) for t in cpu)
print(f"{label:44s} {wa:8.2f} ms vs {wb:8.2f} ms   ratio {wa / wb:5.2f}   cpu {ca:.2f} vs {cb:.2f} ms, {ca / cb:5.2f}")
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
for file in "$one" "$small" "$large"; do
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
# Back-to-back runs find their memory just freed by the run before; a run
# from a mail program or a script comes after a pause, with caches cold and
# fresh pages to fault in. So the same comparison once more, one second
# between runs.
for file in "$one" "$large"; do
  paired "/AUTO vs shuf -n 1, $(basename "$file"), 1 s apart" \
    "env -u DISPLAY $quipsy /AUTO $file" "shuf -n 1 $file" 1 15
done
if [ -n "$x_display" ] && command -v xdotool >/dev/null; then
  DISPLAY="$x_display" python3 "$root/scripts/bench_x11_paint.py" "$runs" "$quipsy" "$small" "$work/timing"
  DISPLAY="$x_display" python3 "$root/scripts/bench_x11_widescreen.py" "$quipsy" "$work/timing-wide"
fi
echo "libraries: $(ldd "$quipsy" | awk '{print $1}' | tr '\n' ' ')"
