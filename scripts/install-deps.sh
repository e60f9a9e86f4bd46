#!/usr/bin/env bash
# Installs what building and testing QUIPSY needs, when it is missing and
# apt-get can be used (root, or sudo without a password). Safe to run twice.
# With --build, only what building the program needs.
set -u
packages=(cmake ninja-build g++ pkg-config libx11-dev libxft-dev libfontconfig-dev libncurses-dev libutf8proc-dev)
if [ "${1:-}" != "--build" ]; then
  packages+=(clang libgtest-dev libgmock-dev libbenchmark-dev
             xvfb xdotool tmux faketime hyperfine imagemagick valgrind time
             xclip mandoc man-db desktop-file-utils dpkg-dev
             fonts-dejavu-core fonts-droid-fallback fonts-noto-color-emoji)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; elif sudo -n true 2>/dev/null; then sudo="sudo -n"; else
  echo "install-deps: missing ${missing[*]}; run as root to install them" >&2; exit 0
fi
echo "install-deps: installing ${missing[*]}" >&2
$sudo apt-get update -qq >/dev/null 2>&1 || true
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 \
  || echo "install-deps: apt-get could not install every package; tests that need them are skipped" >&2
