# Checks shared by the tests of an installed program. Source it; each check
# prints what went wrong and returns non-zero.

fail() { echo "FAIL: $*" >&2; return 1; }

# Runs the program with a clean environment: no HELP, no tag file variable,
# an empty XDG_DATA_HOME and HOME, in an empty working directory, so that
# only what it finds from its own location can help it.
#   run_clean WORKDIR PROGRAM ARGS... ; sets out, err, status
run_clean() {
  local work=$1; shift
  mkdir -p "$work/home" "$work/cwd"
  status=0
  (cd "$work/cwd" && env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
      ASAN_OPTIONS="${ASAN_OPTIONS:-}" PM_DRIVER="${PM_DRIVER:-headless}" \
      PM_INPUT="${PM_INPUT:-/dev/null}" PM_SCREEN="${PM_SCREEN:-}" \
      timeout 10 "$@" >"$work/out" 2>"$work/err") || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# The program writes one line of the collection, and nothing on stderr.
#   check_tagline WORKDIR COLLECTION PROGRAM ARGS...
check_tagline() {
  local work=$1 collection=$2; shift 2
  run_clean "$work" "$@"
  [ "$status" -eq 0 ] || fail "$* exited $status: $err" || return 1
  [ -z "$err" ] || fail "$* wrote on stderr: $err" || return 1
  local line=${out%$'\r'}
  [ -n "$line" ] || fail "$* wrote no tagline" || return 1
  grep -Fxq -- "$line" "$collection" || fail "$* wrote [$line], not a line of $collection" || return 1
}

# --version prints "quipsy VERSION" and nothing else.
#   check_version WORKDIR VERSION PROGRAM
check_version() {
  local work=$1 version=$2; shift 2
  run_clean "$work" "$@" --version
  [ "$status" -eq 0 ] && [ "$out" = "quipsy $version" ] \
    || fail "$* --version gave [$out] (exit $status), not [quipsy $version]" || return 1
}

# F1 on the headless display opens the help window on the tagline box's
# panel: the help library was found.
#   check_help WORKDIR PROGRAM ARGS...
check_help() {
  local work=$1; shift
  mkdir -p "$work"
  printf 'key F1\nscreen\n' >"$work/input"
  : >"$work/screen"
  PM_INPUT="$work/input" PM_SCREEN="$work/screen" run_clean "$work" "$@"
  if grep -q "Configuration error" <<<"$err"; then fail "no help library: $err"; return 1; fi
  grep -q "The tagline box holds the current tagline" "$work/screen" \
    || fail "F1 showed no help panel: $(cat "$work/screen") $err" || return 1
}
