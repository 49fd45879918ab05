#!/bin/bash
# Joins the frames that record-demo.sh took into one GIF: the pointer drawn at its place
# (screenshots of a window carry no pointer), a caption under each frame, one palette for all.
# Usage: assemble-demo.sh FRAMES_DIR OUTPUT.gif
set -euo pipefail
frames=$1 output=$2

# An arrow pointer with its tip at the origin, white-edged so that it shows on any colour.
arrow="0,0 0,17 4,13 7,20 10,19 7,12 12,12"

decorate() { # frame.png
  local base=${1%.png} x y button keys
  read -r x y button keys <"$base.pointer"
  local marks=()
  if [ "$button" = down ]; then
    # A ring around the tip while the left button is held.
    marks+=(-fill none -stroke '#e02020' -strokewidth 2 -draw "circle $x,$y $((x + 9)),$y")
  fi
  if [ -n "$keys" ]; then
    marks+=(-stroke none -fill '#e02020' -font DejaVu-Sans-Bold -pointsize 12
      -annotate "+$((x + 14))+$((y + 26))" "$keys")
  fi
  convert "$1" "${marks[@]}" \
    -fill black -stroke white -strokewidth 1 -draw "translate $x,$y polygon $arrow" \
    -background '#2b2b2b' -gravity south -splice 0x28 \
    -stroke none -fill white -font DejaVu-Sans -pointsize 13 \
    -annotate +0+7 "$(cat "$base.caption")" "$base.decorated.png"
}

arguments=()
for png in "$frames"/[0-9][0-9][0-9].png; do
  decorate "$png"
  arguments+=(-delay "$(cat "${png%.png}.delay")" "${png%.png}.decorated.png")
done
# One palette for every frame, so that a colour does not change between frames, chosen in YIQ
# space, which keeps the greys of the controls grey (in RGB space the octree tints them). No
# dithering keeps flat areas flat, and the differences between frames then compress well.
montage "$frames"/*.decorated.png -tile 8x -geometry +0+0 "$frames/sheet.png"
convert "$frames/sheet.png" -quantize YIQ +dither -colors 255 -unique-colors "$frames/palette.png"
convert "${arguments[@]}" -loop 0 +dither -remap "$frames/palette.png" -layers OptimizePlus \
  "$output"
echo "demo: $(identify "$output" | wc -l) frames, $(du -k "$output" | cut -f1) KB in $output"
