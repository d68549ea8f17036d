#!/usr/bin/env bash
# Starts the real program on the X11 (xcb) platform under Xvfb and runs
# the six Input commands of the Startup and Text libraries from the Input
# menu, as a user does: each dialog is filled in with keys and closed with
# Enter, one is cancelled. The script is saved and its bytes compared.
# With SCREENSHOT_DIR set, each dialog is also grabbed to a PNG there.
set -euo pipefail
source "$(dirname "$0")/../support/xvfb_narumo.sh"
narumo_workspace "$1" Startup Text
export shots=${SCREENSHOT_DIR:-}

narumo_session '
  # Opens a command from the Input menu by its access keys, waits for its
  # dialog, grabs it when asked, then types the given keys into it.
  run() {
    local title=$1 menu=$2
    shift 2
    xdotool windowfocus --sync "$main"
    sleep 0.3
    xdotool key --delay 200 $menu
    local dialog
    dialog=$(timeout 30 xdotool search --sync --name "^$title\$" | head -1)
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    if [ -n "$shots" ]; then
      import -window "$dialog" "$shots/$(echo "$menu" | tr " +" "__").png"
    fi
    xdotool key --delay 80 "$@"
    for _ in $(seq 50); do
      xdotool search --name "^$title\$" >/dev/null 2>&1 || break
      sleep 0.1
    done
    xdotool windowfocus --sync "$main"
    xdotool key --delay 50 Return
  }

  run 初期設定 "alt+i i i" Return
  run 表示位置 "alt+i t l" ctrl+a 3 Return
  run テキスト表示ON/OFF "alt+i t o" Return
  run テキスト文字色 "alt+i t c" Home Down Tab space Return
  run 矩形範囲消去 "alt+i t d" Tab Tab Tab Tab Tab Tab ctrl+a numbersign Return
  run 矩形範囲スクロール "alt+i t s" Tab Tab Tab Tab Down Return
  # Cancelled: nothing goes in, not even a blank.
  run 矩形範囲スクロール "alt+i t s" Escape
  xdotool key --delay 50 BackSpace
'
expect_saved_bytes '@startup(1) \r\n@locate(3,1) \r\n@ton(1) \r\n@color(41) \r\n@tcls(1,1,80,25,0,35) \r\n@scroll(1,1,80,25,1,0,32) \r\n'
