#!/usr/bin/env bash
# e2e-drive.sh APP_DIR OUT_DIR XCLOSE: run under an X server (xvfb-run). Starts
# the program of APP_DIR, switches modes with the hotkeys, keeps a screenshot of
# the main window in OUT_DIR, closes the window and answers Yes to the exit
# question. Exits with the program's status.
set -euo pipefail
app="$1"
out="$2"
xclose="$3"
export SDL_AUDIODRIVER=dummy
export QT_QPA_PLATFORM=xcb

"$app/VantreloPro" --lang en &  # the boxes below are found by their English titles
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

win="$(timeout 60 xdotool search --sync --onlyvisible --name '^VantreloPro$' | head -n 1)"
xdotool windowfocus --sync "$win"
for key in ctrl+9 ctrl+1 ctrl+3; do
  xdotool key --clearmodifiers "$key"
done
import -window "$win" "$out/mainwnd.png"

"$xclose" "$win"
box="$(timeout 30 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)"
xdotool windowfocus --sync "$box"
xdotool key Return
trap - EXIT
wait $pid
