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
  src="$(colour_png "$icon" "$size")"
  if [ -n "$src" ]; then
    convert "$src" -background none -resize "${size}x${size}" "$tmp/base.png"
  else
    svg="$(find "$theme/scalable" -name "$icon-symbolic.svg" | head -n 1)"
    if [ -z "$svg" ]; then echo "render-images: icon $icon not in $theme" >&2; exit 1; fi
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$tmp/sym.png"
    colour="${tint:--}"
    [ "$colour" = "-" ] && colour="#3d3846"
    convert "$tmp/sym.png" -fill "$colour" -colorize 100 "$tmp/base.png"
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
