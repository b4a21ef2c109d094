#!/usr/bin/env bash
# Draws the skin's images with ImageMagick. The PNGs and GIFs it writes are committed beside it;
# run it again after changing a drawing here.
#
# Every image is drawn three times: as written below (1x, for 96 dpi) and at 1.5x and 2x, as
# "name@1.5x.png" and "name@2x.png" beside it, which the toolkit draws on screens scaled to 125 %
# and more. The larger ones are drawn, not enlarged: each pass runs the drawings below in a folder of
# its own through a `convert` that scales sizes, drawing coordinates (pixel centres stay pixel
# centres), stroke widths, blurs, text and offsets, so they stay sharp.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
skin=$PWD
scale=1

# "3,4.5" at the pass's scale, each number on its own.
scaled_numbers() { awk -v s="$scale" -v t="$1" 'BEGIN {
  out = ""
  while (match(t, /[0-9.]+/)) {
    out = out substr(t, 1, RSTART - 1) sprintf("%g", substr(t, RSTART, RLENGTH) * s)
    t = substr(t, RSTART + RLENGTH)
  }
  print out t }'; }

convert() {
  if [ "$scale" = 1 ]; then command convert "$@"; return; fi
  local args=() shift_centre
  shift_centre=$(awk -v s="$scale" 'BEGIN { printf "%g", (s - 1) / 2 }')
  while [ $# -gt 0 ]; do
    case $1 in
      -size | -blur | -pointsize | -geometry | -annotate)
        local option=$1 value=$2
        shift 2
        case $value in
          *:*) args+=("$option" "$(scaled_numbers "${value%%:*}"):${value#*:}") ;;  # -size WxH followed by gradient:…
          *) args+=("$option" "$(scaled_numbers "$value")") ;;
        esac
        if [ "$option" = -annotate ]; then args+=("$1"); shift; fi  # the text
        ;;
      -draw) args+=(-draw "affine $scale,0,0,$scale,$shift_centre,$shift_centre $2"); shift 2 ;;
      *) args+=("$1"); shift ;;
    esac
  done
  command convert "${args[@]}"
}

draw_all() {
green='#24CF6B'
grey='#D9D9D9'

# Loading indicator: 12 frames of 28 x 32 side by side; a bright dot walks round a ring of faint ones.
frames=()
for n in $(seq 0 11); do
  draw=()
  for k in $(seq 0 11); do
    read -r x y < <(awk -v k="$k" 'BEGIN { a = k * 3.14159265 / 6; printf "%.1f %.1f\n", 14 + 9 * sin(a), 16 - 9 * cos(a) }')
    if [ "$k" -eq "$n" ]; then fill='rgba(255,255,255,1)'; r=2.6; else fill='rgba(255,255,255,0.35)'; r=1.8; fi
    draw+=(-fill "$fill" -draw "circle $x,$y $(awk -v x="$x" -v r="$r" 'BEGIN { printf "%.1f", x + r }'),$y")
  done
  convert -size 28x32 xc:none "${draw[@]}" "/tmp/skin-frame-$n.png"
  frames+=("/tmp/skin-frame-$n.png")
done
convert "${frames[@]}" +append -strip PNG32:loading.png
rm -f "${frames[@]}"

# Busy animation of the convert buttons: a green bar sweeping across a light track.
gif=()
for n in $(seq 0 7); do
  x=$((n * 25))
  convert -size 250x90 xc:'#F2FFF7' -fill "$green" -draw "roundrectangle $x,35 $((x + 75)),55 8,8" "/tmp/skin-busy-$n.png"
  gif+=("/tmp/skin-busy-$n.png")
done
convert -delay 10 -loop 0 "${gif[@]}" -strip busy.gif
rm -f "${gif[@]}"

# Window shadow: soft dark edges around a clear middle, the part the window covers (nine-grid
# corner 30, drawn 25 pixels around the window).
convert -size 80x80 xc:none -fill 'rgba(0,0,0,0.35)' -draw 'roundrectangle 25,25 54,54 4,4' -blur 0x8 \
  \( -size 80x80 xc:none -fill black -draw 'rectangle 25,25 54,54' \) -compose DstOut -composite \
  -strip PNG32:shadow.png

# Menu pictures, each the size of its menu (nine-grid corner 1 then draws them as they are). The
# menu covers the inside and leaves the margins to these: the frame, a soft shadow and, for the
# title-bar menus, a pointer up to the button that opened them.
frame='#D0D0D0'
convert -size 110x62 xc:none -fill 'rgba(0,0,0,0.30)' -draw 'rectangle 2,3 107,60' -blur 0x1.5 \
  -fill white -stroke "$frame" -draw 'rectangle 2,2 107,59' -strip PNG32:menubk.png
convert -size 120x85 xc:none -fill white -stroke "$frame" -draw 'rectangle 0,7 119,84' \
  -draw 'polygon 52,8 60,0 68,8' -stroke none -draw 'polygon 53.5,9 60,1.5 66.5,9' -strip PNG32:infomenubk.png
convert -size 170x100 xc:none -fill 'rgba(0,0,0,0.28)' -draw 'rectangle 5,10 164,95' -blur 0x2.5 \
  -fill white -stroke "$frame" -draw 'rectangle 5,9 164,93' \
  -draw 'polygon 62,10 70,2 78,10' -stroke none -draw 'polygon 63.5,11 70,3.5 76.5,11' -strip PNG32:loginmenubk.png

# Close button of the white dialogs, 24 x 24.
convert -size 24x24 xc:none -stroke '#999999' -strokewidth 1.5 -draw 'line 7,7 17,17' -draw 'line 17,7 7,17' \
  -strip PNG32:dlg_close.png

# Logo and the picture of the runtime window.
convert -size 64x64 xc:none -fill "$green" -draw 'roundrectangle 0,0 63,63 12,12' \
  -fill white -draw 'rectangle 18,14 30,50' -draw 'roundrectangle 18,14 46,36 10,10' \
  -fill "$green" -draw 'roundrectangle 30,22 38,28 3,3' -strip PNG32:logo64.png
convert -size 120x90 xc:none -fill '#3A8EE6' -draw 'rectangle 10,10 55,42' -draw 'rectangle 60,10 110,42' \
  -draw 'rectangle 10,47 55,80' -draw 'rectangle 60,47 110,80' -strip PNG32:net_windows.png

# Caption buttons, 30 x 30, white strokes for the green title bar.
convert -size 30x30 xc:none -stroke white -strokewidth 2 -draw 'line 9,9 21,21' -draw 'line 21,9 9,21' -strip PNG32:sys_close.png
convert -size 30x30 xc:none -stroke white -strokewidth 2 -draw 'line 9,15 21,15' -strip PNG32:sys_min.png
convert -size 30x30 xc:none -stroke white -strokewidth 2 -fill none -draw 'rectangle 9,9 21,21' -strip PNG32:sys_max.png
convert -size 30x30 xc:none -stroke white -strokewidth 2 -fill none -draw 'rectangle 8,12 18,22' \
  -draw 'polyline 12,12 12,8 22,8 22,18 18,18' -strip PNG32:sys_restore.png

# Check option faces, 16 x 16.
convert -size 16x16 xc:white -fill none -stroke '#BBBBBB' -draw 'rectangle 0,0 15,15' -strip PNG32:check_off.png
convert -size 16x16 xc:"$green" -fill none -stroke white -strokewidth 2 -draw 'polyline 3,8 7,12 13,4' -strip PNG32:check_on.png

# ---- The main window ----
font=DejaVu-Sans-Bold

# The logo on the green header: white, with the green mark.
convert -size 64x64 xc:none -fill white -draw 'roundrectangle 0,0 63,63 12,12' \
  -fill "$green" -draw 'rectangle 18,14 30,50' -draw 'roundrectangle 18,14 46,36 10,10' \
  -fill white -draw 'roundrectangle 30,22 38,28 3,3' -strip PNG32:logo_header.png

# Function tabs, 106 x 107: a white drawing over the label; the selected face adds a notch that
# points at the page below.
tab_icon() {  # name, drawing commands...
  local name=$1; shift
  convert -size 106x107 xc:none -stroke white -strokewidth 2.5 -fill none "$@" -strip PNG32:"tab_$name.png"
  convert "tab_$name.png" -stroke none -fill white -draw 'polygon 45,107 53,99 61,107' -strip PNG32:"tab_${name}_sel.png"
}
tab_icon pdf2other -draw 'polyline 38,18 58,18 66,26 66,56 38,56 38,18' -draw 'line 58,18 58,26' -draw 'line 58,26 66,26' \
  -draw 'line 44,40 60,40' -draw 'polyline 55,35 60,40 55,45'
tab_icon other2pdf -draw 'polyline 38,18 58,18 66,26 66,56 38,56 38,18' -draw 'line 58,18 58,26' -draw 'line 58,26 66,26' \
  -stroke none -fill white -pointsize 11 -font "$font" -annotate +41+44 'PDF'
tab_icon operpdf -draw 'roundrectangle 36,20 68,54 3,3' -draw 'line 42,30 62,30' -draw 'line 42,37 62,37' \
  -draw 'line 42,44 54,44' -draw 'circle 60,47 60,52'

# Sub-kind badges, 24 x 24, and each option's selected face (155 x 48: light green, green
# frame, the badge where the normal face draws it).
badge_letter() { convert -size 24x24 xc:none -fill "$2" -draw 'roundrectangle 0,0 23,23 4,4' \
  -fill white -font "$font" -pointsize "${4:-14}" -gravity center -annotate +0+0 "$3" -strip PNG32:"$1"; }
badge_draw() { local out=$1 colour=$2; shift 2
  convert -size 24x24 xc:none -fill "$colour" -draw 'roundrectangle 0,0 23,23 4,4' -fill none -stroke white \
    -strokewidth 1.5 "$@" -strip PNG32:"$out"; }
badge_letter /tmp/k0.png '#2B579A' W
badge_letter /tmp/k1.png '#217346' X
badge_letter /tmp/k2.png '#D24726' P
badge_draw /tmp/k3.png '#8E44AD' -draw 'polyline 4,18 10,11 14,15 17,12 20,18' -fill white -draw 'circle 16,7 16,9'
badge_letter /tmp/k4.png '#E67E22' H
badge_letter /tmp/k5.png '#7F8C8D' T
badge_letter /tmp/k6.png '#C0392B' CAD 8
badge_draw /tmp/k7.png '#E74C3C' -draw 'rectangle 4,6 10,18' -draw 'rectangle 14,6 20,18'
badge_draw /tmp/k8.png '#3498DB' -draw 'rectangle 5,5 14,15' -draw 'rectangle 10,9 19,19'
badge_draw /tmp/k9.png '#16A085' -draw 'polyline 5,5 10,10' -draw 'polyline 19,5 14,10' -draw 'polyline 5,19 10,14' \
  -draw 'polyline 19,19 14,14' -draw 'rectangle 10,10 14,14'
badge_draw /tmp/k10.png '#F39C12' -draw 'rectangle 6,11 18,19' -draw 'arc 8,4 16,14 180,360'
badge_draw /tmp/k11.png '#9B59B6' -draw 'rectangle 4,5 20,19' -draw 'polyline 6,17 11,11 14,14 16,12 18,17'
badge_letter /tmp/k12.png '#34495E' OCR 8
badge_draw /tmp/k13.png '#1ABC9C' -draw 'polyline 12,4 7,13 12,19 17,13 12,4'
convert /tmp/k{0..13}.png +append -strip PNG32:kind_icons.png
for n in $(seq 0 13); do
  convert -size 155x48 xc:'#EAF9F1' -fill none -stroke "$green" -draw 'rectangle 0,0 154,47' \
    /tmp/k$n.png -geometry +16+12 -composite -strip PNG32:kind_sel_$n.png
done
rm -f /tmp/k{0..13}.png

# Round choices of the output formats, 16 x 16.
convert -size 16x16 xc:none -fill white -stroke '#BBBBBB' -draw 'circle 7.5,7.5 7.5,0.5' -strip PNG32:radio_off.png
convert -size 16x16 xc:none -fill white -stroke "$green" -draw 'circle 7.5,7.5 7.5,0.5' -fill "$green" -stroke none \
  -draw 'circle 7.5,7.5 7.5,3.5' -strip PNG32:radio_on.png

# The convert button, 250 x 90, in its three states.
for state in normal:'#2ED477':'#1FBF63' hot:'#36DB80':'#24C96B' pushed:'#22B962':'#1AA757'; do
  IFS=: read -r name top bottom <<<"$state"
  convert -size 250x90 gradient:"$top-$bottom" \
    \( -size 250x90 xc:black -fill white -draw 'roundrectangle 0,0 249,89 8,8' \) -alpha off \
    -compose CopyOpacity -composite -strip PNG32:btn_convert_$name.png
done

# The empty list's picture, 140 x 110: a page with a plus.
convert -size 140x110 xc:none -fill '#E9F9F0' -stroke "$green" -strokewidth 2 \
  -draw 'polyline 44,10 84,10 100,26 100,96 44,96 44,10' -draw 'polyline 84,10 84,26 100,26' \
  -strokewidth 4 -draw 'line 72,44 72,76' -draw 'line 56,60 88,60' -strip PNG32:empty_add.png

# Row buttons, 20 x 20 (the folder button of the output row is 18 x 18).
convert -size 20x20 xc:none -fill none -stroke '#24A862' -strokewidth 1.5 \
  -draw 'polyline 5,2 12,2 16,6 16,18 5,18 5,2' -draw 'line 8,10 13,10' -draw 'line 8,14 13,14' -strip PNG32:icon_file.png
convert -size 20x20 xc:none -fill none -stroke '#E0A100' -strokewidth 1.5 \
  -draw 'polyline 2,5 8,5 10,7 18,7 18,16 2,16 2,5' -strip PNG32:icon_folder.png
convert -size 18x18 xc:none -fill none -stroke '#888888' -strokewidth 1.3 \
  -draw 'polyline 2,4 7,4 9,6 16,6 16,14 2,14 2,4' -strip PNG32:icon_selpath.png
convert -size 20x20 xc:none -stroke '#AAAAAA' -strokewidth 1.8 -draw 'line 6,6 14,14' -draw 'line 14,6 6,14' \
  -strip PNG32:icon_remove.png
convert -size 20x20 xc:none -stroke '#E81123' -strokewidth 1.8 -draw 'line 6,6 14,14' -draw 'line 14,6 6,14' \
  -strip PNG32:icon_remove_hot.png
for dir in up:'polygon 10,5 16,13 4,13' down:'polygon 4,7 16,7 10,15'; do
  IFS=: read -r name shape <<<"$dir"
  convert -size 20x20 xc:none -fill "$green" -draw "$shape" -strip PNG32:arrow_$name.png
  convert -size 20x20 xc:none -fill '#D5D5D5' -draw "$shape" -strip PNG32:arrow_${name}_off.png
done

# The three ways of signing in, 72 x 72 round faces: WeChat's two speech bubbles, QQ's figure and
# a phone.
convert -size 72x72 xc:none -fill '#2DC100' -draw 'circle 36,36 36,1' \
  -fill white -draw 'ellipse 30,32 15,12 0,360' -draw 'polygon 20,40 17,49 27,43' \
  -fill '#2DC100' -draw 'ellipse 44,43 13,10 0,360' -fill white -draw 'ellipse 44,43 11,8.5 0,360' \
  -fill '#2DC100' -draw 'circle 25,30 25,28' -draw 'circle 35,30 35,28' -strip PNG32:login_wx.png
convert -size 72x72 xc:none -fill '#12B7F5' -draw 'circle 36,36 36,1' \
  -fill white -draw 'ellipse 36,30 11,13 0,360' -draw 'ellipse 36,47 15,9 0,360' \
  -fill '#12B7F5' -draw 'circle 32,28 32,26.5' -draw 'circle 40,28 40,26.5' -strip PNG32:login_qq.png
convert -size 72x72 xc:none -fill "$green" -draw 'circle 36,36 36,1' \
  -fill white -draw 'roundrectangle 25,15 47,57 4,4' -fill "$green" -draw 'rectangle 28,20 44,48' \
  -fill white -draw 'circle 36,52.5 36,51' -strip PNG32:login_phone.png
}

for pass in 1: 1.5:@1.5x 2:@2x; do
  scale=${pass%%:*}
  suffix=${pass#*:}
  work=$(mktemp -d)
  (cd "$work" && draw_all)
  for f in "$work"/*; do
    name=$(basename "$f")
    cp "$f" "$skin/${name%.*}$suffix.${name##*.}"
  done
  rm -rf "$work"
done
