#!/usr/bin/env bash
# Starts the real program on the X11 (xcb) platform under Xvfb with a
# script holding two faults, opens the problems pane from the View menu,
# and goes to each fault with F8, typing its mend over the selection. The
# saved bytes show that F8 reached both, in order, and that nothing else
# changed. With SCREENSHOT_DIR set, the window is grabbed to a PNG there.
set -euo pipefail
bin_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin_dir/Narumo" "$work/Narumo"
# A colour of 16, a lyric with a kanji whose second byte is "|", and an
# unclosed command.
printf '@wait(1,0) \r\n@gline(  0,  0,639,399,16,0, 0);\r\n\x83\x7c\x95\x5c|\x82\xa0|_\r\n@gon(1\r\n' > "$work/song.wrd"
expected=$(printf '@wait(1,0) \r\n@gline(  0,  0,639,399,15,0, 0);\r\n\x83\x7c\x95\x5c|\x82\xa0|_\r\n@gon(0)\r\n' | od -An -tx1)

export work
export shots=${SCREENSHOT_DIR:-}
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM
  "$work/Narumo" "$work/song.wrd" -platform xcb &
  pid=$!
  window=$(timeout 30 xdotool search --sync --name "^song.wrd - Narumo$" | head -1)
  xdotool windowfocus --sync "$window"
  sleep 0.5
  # 表示 > 問題の一覧, then back to the script.
  xdotool key --delay 200 alt+v p
  sleep 0.3
  xdotool key --delay 100 Escape
  xdotool mousemove --window "$window" 300 120 click 1
  xdotool key --delay 50 ctrl+Home
  sleep 0.3
  if [ -n "$shots" ]; then import -window root "$shots/problems.png"; fi
  xdotool key --delay 100 F8 1 5 F8 at g o n parenleft 0 parenright
  sleep 0.3
  if [ -n "$shots" ]; then import -window root "$shots/mended.png"; fi
  xdotool key --delay 50 ctrl+s
  sleep 0.5
  xdotool key --delay 200 alt+f x
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.2; done
  echo "Narumo did not end through its File menu" >&2
  kill "$pid"
  exit 1
'
actual=$(od -An -tx1 < "$work/song.wrd")
if [ "$actual" != "$expected" ]; then
  echo "saved bytes differ" >&2
  echo "expected: $expected" >&2
  echo "actual:   $actual" >&2
  exit 1
fi
echo "1 passed, 0 failed"
