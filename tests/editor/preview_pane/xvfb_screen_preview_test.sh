#!/usr/bin/env bash
# Starts the real program on the X11 (xcb) platform under Xvfb with the
# screen preview open at 1:1 (as the settings file left it), types a line
# command, and finds the line it draws in the window: a row of colour 15
# (the start palette's grey, 7 7 7) that was not there before. With
# SCREENSHOT_DIR set, the screen is kept as PNGs there.
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
narumo_workspace "$1"
printf '[VIEW]\r\npreview=1\r\npreviewFitted=0\r\n' > "$work/Narumo.ini"
printf '@ginit() \r\n' > "$work/song.wrd"

narumo_session '
  xdotool key --delay 50 ctrl+End
  sleep 0.5
  import -window root "$work/before.png"
  xdotool type --delay 30 "@gline(0,200,639,200,15,0,0);"
  sleep 0.5
  import -window root "$work/after.png"
'
[ -z "${SCREENSHOT_DIR:-}" ] || cp "$work/before.png" "$work/after.png" "$SCREENSHOT_DIR/"

# The longest run of one colour along a row of the screenshot.
longest_run() {
  convert "$1" -depth 8 rgb:- | python3 -c '
import sys
width = 1024
data = sys.stdin.buffer.read()
colour = bytes((119, 119, 119))
best = 0
for row in range(len(data) // (3 * width)):
    run = 0
    for x in range(width):
        at = 3 * (row * width + x)
        run = run + 1 if data[at:at + 3] == colour else 0
        best = max(best, run)
print(best)'
}

before=$(longest_run "$work/before.png")
after=$(longest_run "$work/after.png")
if [ "$before" -ge 100 ] || [ "$after" -lt 200 ]; then
  echo "no line of colour 15 appeared in the preview (longest run before $before, after $after)" >&2
  exit 1
fi
expect_saved_bytes '@ginit() \r\n@gline(0,200,639,200,15,0,0);'
