#!/usr/bin/env bash
# Starts the real program on the X11 (xcb) platform under Xvfb and runs
# the six Input commands of the Startup and Text libraries from the Input
# menu, as a user does: each dialog is filled in with keys and closed with
# Enter, one is cancelled. The script is saved and its bytes compared.
# With SCREENSHOT_DIR set, each dialog is also grabbed to a PNG there.
set -euo pipefail
bin_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the program, so that its settings file lands in the scratch folder.
cp "$bin_dir/Narumo" "$work/Narumo"
# The command libraries are looked for beside the program.
cp "$bin_dir/Startup.so" "$bin_dir/Text.so" "$work/"
: > "$work/song.wrd"
expected=$(printf '@startup(1) \r\n@locate(3,1) \r\n@ton(1) \r\n@color(41) \r\n@tcls(1,1,80,25,0,35) \r\n@scroll(1,1,80,25,1,0,32) \r\n' | od -An -tx1)

export work
export shots=${SCREENSHOT_DIR:-}
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM
  "$work/Narumo" "$work/song.wrd" -platform xcb &
  pid=$!
  main=$(timeout 30 xdotool search --sync --name "^song.wrd - Narumo$" | head -1)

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
  xdotool key --delay 50 BackSpace ctrl+s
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
