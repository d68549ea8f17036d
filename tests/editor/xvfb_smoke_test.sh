#!/usr/bin/env bash
# Starts the real program on the X11 (xcb) platform under Xvfb, opens a
# script from the command line, edits it with key presses, saves it with
# Ctrl+S, leaves through the File menu, and compares the bytes on disk.
# Two Input commands without a dialog go through the real libraries on the
# way, one of them undone.
set -euo pipefail
bin_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the program, so that its settings file lands in the scratch folder.
cp "$bin_dir/Narumo" "$work/Narumo"
# The command libraries are looked for beside the program.
cp "$bin_dir/Pixmor.so" "$bin_dir/Timing.so" "$work/"
# An LF-only line, an invalid byte and a duplicate code must come back as they were.
printf '@wmode(47)\r\n\x82\xa0\n\x80\xfa\x5b\r\nend' > "$work/song.wrd"
expected=$(printf '@wmode(47)\r\n\x82\xa0\n\x80\xfa\x5b\r\nendx\r\n@@ginit() ' | od -An -tx1)

export work
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM
  "$work/Narumo" "$work/song.wrd" -platform xcb &
  pid=$!
  window=$(timeout 30 xdotool search --sync --name "^song.wrd - Narumo$" | head -1)
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool key --delay 50 ctrl+End x Return at
  # 入力 > グラフィック処理命令 > 画面初期化, then 入力 > タイミング処理命令 > 終了待ち, undone
  xdotool key --delay 200 alt+i g i
  sleep 0.3
  xdotool key --delay 200 alt+i w e
  sleep 0.3
  xdotool key --delay 50 ctrl+z ctrl+s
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
grep -q '^File1=.*song.wrd' "$work/Narumo.ini"
echo "1 passed, 0 failed"
