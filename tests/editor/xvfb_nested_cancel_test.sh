#!/usr/bin/env bash
# A command started while another command's dialog is open, and the first
# dialog then cancelled, in the real program under Xvfb: the nested command
# goes into the script once, the cancelled one adds nothing.
set -euo pipefail
bin_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin_dir/Narumo" "$work/Narumo"
cp "$bin_dir/Pixmor.so" "$bin_dir/Timing.so" "$work/"
: > "$work/song.wrd"
expected=$(printf '@ginit() ' | od -An -tx1)

export work
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM
  "$work/Narumo" "$work/song.wrd" -platform xcb &
  pid=$!
  main=$(timeout 30 xdotool search --sync --name "^song.wrd - Narumo$" | head -1)
  xdotool windowfocus --sync "$main"
  sleep 0.5
  # 入力 > タイミング処理命令 > 表示モード: its dialog stays open ...
  xdotool key --delay 200 alt+i w m
  dialog=$(timeout 30 xdotool search --sync --name "^表示モード$" | head -1)
  # ... while 入力 > グラフィック処理命令 > 画面初期化 runs from the main window,
  xdotool windowfocus --sync "$main"
  sleep 0.3
  xdotool key --delay 200 alt+i g i
  sleep 0.5
  # then the display-mode dialog is cancelled.
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool key Escape
  sleep 0.5
  xdotool windowfocus --sync "$main"
  xdotool key --delay 100 ctrl+s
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
