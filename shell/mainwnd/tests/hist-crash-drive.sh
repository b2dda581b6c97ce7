#!/usr/bin/env bash
# hist-crash-drive.sh APP_DIR KEY...: run under an X server (xvfb-run). Starts
# the program of APP_DIR, sends the keys to its main window, and 2.5 s after
# the last one kills it with SIGKILL, as a crash or a power cut would.
set -euo pipefail
app="$1"
shift
export SDL_AUDIODRIVER=dummy
export QT_QPA_PLATFORM=xcb

"$app/VantreloPro" &
pid=$!
trap 'kill -9 $pid 2>/dev/null || true' EXIT

win="$(timeout 60 xdotool search --sync --onlyvisible --name '^VantreloPro$' | head -n 1)"
xdotool windowfocus --sync "$win"
sleep 0.5
for key in "$@"; do
  xdotool key --clearmodifiers "$key"
  sleep 0.1
done
sleep 2.5
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT
