#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, and runs the
# moved program: it still finds its tagline collection and help library,
# its manual page reads, its desktop entry is valid and the completion works.
set -u
build=$1 version=$2
for tool in cmake man desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
. "$(dirname "$0")/program_checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/first" >/dev/null || { fail "cmake --install failed"; exit 1; }
mv "$tmp/first" "$tmp/moved"
p=$tmp/moved
ok=0
for f in bin/quipsy share/quipsy/QUIPSY.HLP share/quipsy/taglines.txt share/man/man1/quipsy.1 \
         share/applications/quipsy.desktop share/icons/hicolor/scalable/apps/quipsy.svg \
         share/icons/hicolor/48x48/apps/quipsy.png share/icons/hicolor/128x128/apps/quipsy.png \
         share/bash-completion/completions/quipsy; do
  [ -f "$p/$f" ] || fail "not installed: $f" || ok=1
done
[ -d "$p/lib/quipsy" ] || fail "not installed: lib/quipsy/" || ok=1

# The display drivers load from the installed module directory when chosen
# (each asked for where it cannot open, so the run goes on headless).
for driver in x11 tty; do
  [ -f "$build/quipsy-driver-$driver.so" ] || continue
  module=$p/lib/quipsy/quipsy-driver-$driver.so
  [ -f "$module" ] || { fail "not installed: lib/quipsy/quipsy-driver-$driver.so"; ok=1; continue; }
  trace=$(cd "$tmp" && LD_DEBUG=files PM_DRIVER=$driver DISPLAY=/nonexistent:0 PM_INPUT=/dev/null \
          ASAN_OPTIONS=detect_leaks=0 "$p/bin/quipsy" /dev/null 2>&1 </dev/null)
  grep -q "calling init: $module" <<<"$trace" || fail "the installed program did not load $module" || ok=1
done

# No file named and none of the user's: the collection that came with it.
check_tagline "$tmp/run" "$p/share/quipsy/taglines.txt" "$p/bin/quipsy" /AUTO || ok=1
check_version "$tmp/version" "$version" "$p/bin/quipsy" || ok=1
check_help "$tmp/help" "$p/bin/quipsy" || ok=1

page=$(MANWIDTH=80 man -l "$p/share/man/man1/quipsy.1" 2>&1) || fail "man -l failed: $page" || ok=1
for heading in SYNOPSIS OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
  grep -q "^$heading" <<<"$page" || fail "the manual page has no $heading" || ok=1
done

entry=$p/share/applications/quipsy.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry" || ok=1
grep -qx 'Exec=quipsy /CLIP %f' "$entry" || fail "the desktop entry does not run quipsy /CLIP %f" || ok=1
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$p/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon file for Icon=$icon" || ok=1

# Completion: word before the cursor (after "quipsy" and the words given) ->
# what is offered, in a folder holding tags.txt and -odd.txt.
mkdir -p "$tmp/files" && touch "$tmp/files/tags.txt" "$tmp/files/-odd.txt"
while IFS='|' read -r words expected; do
  got=$(cd "$tmp/files" && bash -c '. "$1"; shift; COMP_WORDS=(quipsy "$@"); COMP_CWORD=$#; _quipsy
        ((${#COMPREPLY[@]})) && printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ \
        "$p/share/bash-completion/completions/quipsy" $words)
  [ "$got" = "$expected" ] || fail "completing [quipsy $words] offered [$got], not [$expected]" || ok=1
done <<'CASES'
/au|/AUTO 
-CL|-CLIP 
/wordwrap|/WORDWRAP /WORDWRAP+ /WORDWRAP- 
--|--help --version 
/auto -|-odd.txt 
-auto -le|-LENGTH: 
/auto /au /j|/JH3 
-- -CL|
/a t|tags.txt 
CASES
exit $ok
