#!/usr/bin/env bash
# Packs this build with `cpack -G DEB`, unpacks the package with dpkg-deb
# into a temporary folder and runs the unpacked program there: it finds the
# bundled collection and its help library from its own location.
set -u
build=$1 version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
. "$(dirname "$0")/program_checks.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# gzip keeps packing the large sanitizer build quick.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pack" \
     -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"; fail "cpack -G DEB failed"; exit 1
fi
deb=$(ls "$tmp"/pack/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { fail "cpack made no .deb"; exit 1; }
ok=0
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6' <<<"$depends" || fail "Depends lacks libc6 (dpkg-shlibdeps not used?): $depends" || ok=1
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version" || ok=1

dpkg-deb -x "$deb" "$tmp/root" || { fail "dpkg-deb -x failed"; exit 1; }
p=$tmp/root/usr
# No file named and none of the user's: the collection that came with it.
check_tagline "$tmp/run" "$p/share/quipsy/taglines.txt" "$p/bin/quipsy" /AUTO || ok=1
check_version "$tmp/version" "$version" "$p/bin/quipsy" || ok=1
check_help "$tmp/help" "$p/bin/quipsy" || ok=1
exit $ok
