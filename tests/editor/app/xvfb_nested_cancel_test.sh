#!/usr/bin/env bash
# A command started while another command's dialog is open, and the first
# dialog then cancelled, in the real program under Xvfb: the nested command
# goes into the script once, the cancelled one adds nothing.
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
narumo_workspace "$1" Pixmor Timing

narumo_session '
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
'
expect_saved_bytes '@ginit() '
