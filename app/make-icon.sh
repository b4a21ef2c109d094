#!/usr/bin/env bash
# Makes the program's icon (icon.ico, which the window, the taskbar, the tray and the installer
# show) hold every size a scaled screen asks for: 16 to 256 pixels. The 16, 32 and 48 pixel
# pictures already in the icon are kept as they are, hand-tuned for 100 %; the other sizes are
# drawn here from the same design on a 48-unit grid: a page with a folded corner and two lines,
# over a red band. Needs ImageMagick; run it again after changing the drawing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for n in 0 1 2; do convert "icon.ico[$n]" "PNG32:$work/kept-$n.png"; done

draw() {  # size
  local s t
  s=$(awk -v n="$1" 'BEGIN { printf "%g", n / 48 }')
  t=$(awk -v s="$s" 'BEGIN { printf "%g", (s - 1) / 2 }')
  convert -size "$1x$1" xc:none -draw "affine $s,0,0,$s,$t,$t
      stroke #78808C stroke-width 1 fill #FAFBFD polygon 9.5,4.5 30,4.5 37,11.5 37,44 9.5,44
      fill #C8CED6 polygon 30,4.5 30,11.5 37,11.5
      stroke #96A0AF stroke-width 2 line 14,14.5 28,14.5 line 14,19.5 28,19.5
      stroke none fill #D63028 rectangle 5,28 35,39
      fill #F4CBC9 rectangle 9.5,30 30.5,31.5
      fill white rectangle 9.5,33.5 30.5,35" "PNG32:$work/drawn-$1.png"
}

frames=()
for size in 256 128 96 64; do draw "$size"; frames+=("$work/drawn-$size.png"); done
frames+=("$work/kept-0.png")
draw 40; frames+=("$work/drawn-40.png")
frames+=("$work/kept-1.png")
for size in 24 20; do draw "$size"; frames+=("$work/drawn-$size.png"); done
frames+=("$work/kept-2.png")
convert "${frames[@]}" icon.ico
