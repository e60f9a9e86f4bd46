#!/usr/bin/env bash
# Renders the icon's pictures from quipsy.svg: the PNGs that are installed
# and the PAM images the X11 driver embeds for the window icon. Run after
# changing the SVG and commit the results (needs rsvg-convert and ImageMagick).
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 128; do
  rsvg-convert -w "$size" -h "$size" quipsy.svg -o "quipsy-$size.png"
done
for size in 16 32 48; do
  rsvg-convert -w "$size" -h "$size" quipsy.svg | convert png:- -define pam:format=RGB_ALPHA "quipsy-$size.pam"
done
