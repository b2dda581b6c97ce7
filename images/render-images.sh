#!/usr/bin/env bash
# render-images.sh TABLE THEME_DIR OUT_DIR: renders every image of TABLE (see
# icons.txt) into OUT_DIR. Needs rsvg-convert and ImageMagick's convert.
set -euo pipefail
table="$1"
theme="$2"
out="$3"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The smallest full-colour picture of the icon that is at least size pixels,
# else the largest one; nothing when the theme has none.
colour_png() {
  local icon="$1" size="$2" best="" bestSize=0 largest="" largestSize=0 f s
  while IFS= read -r f; do
    s="${f#"$theme"/}"
    s="${s%%x*}"
    [[ "$s" =~ ^[0-9]+$ ]] || continue
    if ((s >= size)) && { [ -z "$best" ] || ((s < bestSize)); }; then best="$f" bestSize=$s; fi
    if ((s > largestSize)); then largest="$f" largestSize=$s; fi
  done < <(find "$theme" -name "$icon.png" -path '*x*')
  echo "${best:-$largest}"
}

# The theme's picture of icon at size into dest: its full-colour picture when it
# has one, else its symbolic drawing coloured with tint ("-" for the default).
# A name ending in "-symbolic" asks for the symbolic drawing.
theme_png() {
  local dest="$1" icon="$2" size="$3" colour="$4" src svg
  src="$(colour_png "$icon" "$size")"
  if [ -n "$src" ]; then
    convert "$src" -background none -resize "${size}x${size}" "$dest"
    return
  fi
  svg="$(find "$theme/scalable" -name "${icon%-symbolic}-symbolic.svg" | head -n 1)"
  if [ -z "$svg" ]; then echo "render-images: icon $icon not in $theme" >&2; exit 1; fi
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$tmp/sym.png"
  [ "$colour" = "-" ] && colour="#3d3846"
  convert "$tmp/sym.png" -fill "$colour" -colorize 100 "$dest"
}

draw_platform() {
  # A film frame with sprocket holes and a speech bubble: films for learning.
  convert -size 128x128 xc:none \
    -fill '#3d3846' -draw 'roundrectangle 8,20 120,108 10,10' \
    -fill '#f6f5f4' -draw 'rectangle 14,26 20,32 rectangle 14,40 20,46 rectangle 14,54 20,60 rectangle 14,68 20,74 rectangle 14,82 20,88 rectangle 14,96 20,102' \
    -draw 'rectangle 108,26 114,32 rectangle 108,40 114,46 rectangle 108,54 114,60 rectangle 108,68 114,74 rectangle 108,82 114,88 rectangle 108,96 114,102' \
    -fill '#62a0ea' -draw 'rectangle 26,28 102,100' \
    -fill '#ffffff' -stroke '#1a5fb4' -strokewidth 3 -draw 'roundrectangle 36,38 92,74 10,10' \
    -draw 'polygon 48,72 44,90 62,73' -stroke none \
    -fill '#1a5fb4' -draw 'circle 50,56 54,56 circle 64,56 68,56 circle 78,56 82,56' \
    "$1"
}

draw_banner() {
  # A strip of film frames fading from blue to white, wide enough for a wizard.
  convert -size 500x64 gradient:'#1a5fb4-#ffffff' -rotate 90 -resize 500x64\! \
    -fill '#241f31' -draw 'rectangle 0,0 500,8 rectangle 0,56 500,64' \
    -fill '#ffffff' -draw "$(for x in $(seq 6 24 494); do printf 'rectangle %d,2 %d,6 rectangle %d,58 %d,62 ' $x $((x + 10)) $x $((x + 10)); done)" \
    "$1"
}

draw_logo() {
  # A film frame with a mark of the wizard's stage: 1 sources, 2 names, 3 output.
  local dest="$1" mark="$2"
  convert -size 64x64 xc:none \
    -fill '#3d3846' -draw 'roundrectangle 4,10 60,54 6,6' \
    -fill '#62a0ea' -draw 'rectangle 12,16 52,48' \
    -fill '#ffffff' -font DejaVu-Sans-Bold -pointsize 26 -gravity center -annotate +0+0 "$mark" \
    "$dest"
}

draw_watermark() {
  # A tall strip of film frames, blue for the start and green for the end.
  local dest="$1" colour="$2"
  convert -size 164x314 gradient:"$colour-#ffffff" \
    -fill '#241f31' -draw 'rectangle 0,0 18,314 rectangle 146,0 164,314' \
    -fill '#ffffff' -draw "$(for y in $(seq 6 24 300); do printf 'rectangle 5,%d 13,%d rectangle 151,%d 159,%d ' $y $((y + 10)) $y $((y + 10)); done)" \
    "$dest"
}

# A media-control glyph drawn on a 24-unit grid at four times the size and
# scaled down: a solid fill in colour with a dark outline, so that the picture
# keeps its shape on light and dark panels and fades visibly when disabled.
draw_glyph() {
  local dest="$1" size="$2" glyph="$3" colour="$4" shapes
  case "$glyph" in
    play) shapes='polygon 6,3.5 20.5,12 6,20.5' ;;
    pause) shapes='roundrectangle 4.5,4 10,20 1,1 roundrectangle 14,4 19.5,20 1,1' ;;
    stop) shapes='roundrectangle 4.5,4.5 19.5,19.5 2,2' ;;
    first) shapes='rectangle 3.5,4 7.5,20 polygon 20.5,4 8.5,12 20.5,20' ;;
    last) shapes='polygon 3.5,4 15.5,12 3.5,20 rectangle 16.5,4 20.5,20' ;;
    rewind) shapes='polygon 12,5 2,12 12,19 polygon 22,5 12,12 22,19' ;;
    forward) shapes='polygon 2,5 12,12 2,19 polygon 12,5 22,12 12,19' ;;
    skipback) shapes='rectangle 2,5 5,19 polygon 14,5 6,12 14,19 polygon 22,5 14,12 22,19' ;;
    skipfwd) shapes='polygon 2,5 10,12 2,19 polygon 10,5 18,12 10,19 rectangle 19,5 22,19' ;;
    top) shapes='rectangle 4,3 20,6.5 polygon 12,8 20.5,20.5 3.5,20.5' ;;
    bottom) shapes='polygon 3.5,3.5 20.5,3.5 12,16 rectangle 4,17.5 20,21' ;;
    left) shapes='polygon 11,3.5 2.5,12 11,20.5 11,15.5 21,15.5 21,8.5 11,8.5' ;;
    right) shapes='polygon 13,3.5 21.5,12 13,20.5 13,15.5 3,15.5 3,8.5 13,8.5' ;;
    *) echo "render-images: no glyph $glyph" >&2; exit 1 ;;
  esac
  convert -size 96x96 xc:none -fill "$colour" -stroke '#241f31' -strokewidth 1.5 \
    -draw "scale 4,4 $shapes" -resize "${size}x${size}" "$dest"
}

while read -r name size icon tint badge; do
  [ -z "${name:-}" ] && continue
  [[ "$name" == \#* ]] && continue
  dest="$out/$name"
  case "$icon" in
    @draw)
      case "$name" in
        platform.png) draw_platform "$dest" ;;
        banner.png) draw_banner "$dest" ;;
        logo1.png) draw_logo "$dest" 1 ;;
        logo2.png) draw_logo "$dest" 2 ;;
        logo3.png) draw_logo "$dest" 3 ;;
        watermark1.png) draw_watermark "$dest" '#1a5fb4' ;;
        watermark2.png) draw_watermark "$dest" '#26a269' ;;
        background.png) convert -size 600x450 gradient:'#ffffff-#deddda' "$dest" ;;
        *) echo "render-images: no drawing for $name" >&2; exit 1 ;;
      esac
      continue
      ;;
  esac
  if [[ "$icon" == @* ]]; then
    colour="${tint:--}"
    [ "$colour" = "-" ] && colour="#3584e4"
    draw_glyph "$tmp/base.png" "$size" "${icon#@}" "$colour"
  else
    theme_png "$tmp/base.png" "$icon" "$size" "${tint:--}"
  fi
  if [ -n "${badge:-}" ] && [ "$badge" != "-" ]; then
    pt=$((size * 5 / 12))
    convert "$tmp/base.png" -gravity southeast -font DejaVu-Sans-Bold -pointsize "$pt" \
      -stroke white -strokewidth 3 -fill '#c01c28' -annotate +0+0 "$badge" \
      -stroke none -annotate +0+0 "$badge" "$dest"
  else
    cp "$tmp/base.png" "$dest"
  fi
done <"$table"
