#!/usr/bin/env bash
# Starts the real program on the X11 (xcb) platform under Xvfb, opens a
# script from the command line, edits it with key presses, saves it with
# Ctrl+S, leaves through the File menu, and compares the bytes on disk.
# Two Input commands without a dialog go through the real libraries on the
# way, one of them undone.
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
narumo_workspace "$1" Pixmor Timing
# An LF-only line, an invalid byte and a duplicate code must come back as they were.
printf '@wmode(47)\r\n\x82\xa0\n\x80\xfa\x5b\r\nend' > "$work/song.wrd"

narumo_session '
  xdotool key --delay 50 ctrl+End x Return at
  # 入力 > グラフィック処理命令 > 画面初期化, then 入力 > タイミング処理命令 > 終了待ち, undone
  xdotool key --delay 200 alt+i g i
  sleep 0.3
  xdotool key --delay 200 alt+i w e
  sleep 0.3
  xdotool key --delay 50 ctrl+z
'
expect_saved_bytes '@wmode(47)\r\n\x82\xa0\n\x80\xfa\x5b\r\nendx\r\n@@ginit() '
grep -q '^File1=.*song.wrd' "$work/Narumo.ini"
