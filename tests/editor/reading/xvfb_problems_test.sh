#!/usr/bin/env bash
# Starts the real program on the X11 (xcb) platform under Xvfb with a
# script holding two faults, opens the problems pane from the View menu,
# and goes to each fault with F8, typing its mend over the selection. The
# saved bytes show that F8 reached both, in order, and that nothing else
# changed. With SCREENSHOT_DIR set, the window is grabbed to a PNG there.
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
narumo_workspace "$1"
export shots=${SCREENSHOT_DIR:-}
# A colour of 16, a lyric with a kanji whose second byte is "|" (marks in
# the character display of line 1), and an unclosed command.
printf '@wmode(23,1) \r\n@gline(  0,  0,639,399,16,0, 0);\r\n\x83\x7c\x95\x5c|\x82\xa0|_\r\n@gon(1\r\n' > "$work/song.wrd"

narumo_session '
  # 表示 > 問題の一覧, then back to the script.
  xdotool key --delay 200 alt+v p
  sleep 0.3
  xdotool key --delay 100 Escape
  xdotool mousemove --window "$main" 300 120 click 1
  xdotool key --delay 50 ctrl+Home
  sleep 0.3
  if [ -n "$shots" ]; then import -window root "$shots/problems.png"; fi
  xdotool key --delay 100 F8 1 5 F8 at g o n parenleft 0 parenright
  sleep 0.3
  if [ -n "$shots" ]; then import -window root "$shots/mended.png"; fi
'
expect_saved_bytes '@wmode(23,1) \r\n@gline(  0,  0,639,399,15,0, 0);\r\n\x83\x7c\x95\x5c|\x82\xa0|_\r\n@gon(0)\r\n'
