#!/usr/bin/env bash
# The real program under Xvfb: another program writes into the open script
# while the user has typed into it. The editor asks; the user keeps the
# typed text; the save then asks before it overwrites, and overwrites only
# when told to.
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
narumo_workspace "$1"
printf 'one\r\n' > "$work/song.wrd"

narumo_session '
  answer() { # waits for the question box and presses the given key
    box=$(timeout 20 xdotool search --sync --onlyvisible --name "^Narumo$" | head -1)
    xdotool windowfocus --sync "$box"
    sleep 0.3
    xdotool key --delay 100 "$1"
    sleep 0.5
  }
  xdotool key --delay 50 ctrl+End x
  printf "written by another program\r\n" > "$work/song.wrd"
  # The change is noticed while the window is active: keep the typed text.
  answer alt+n
  xdotool windowfocus --sync "$main"
  xdotool key --delay 100 ctrl+s
  # The save asks before overwriting: no, then save again and yes.
  answer alt+n
  cmp -s <(printf "written by another program\r\n") "$work/song.wrd"
  xdotool windowfocus --sync "$main"
  xdotool key --delay 100 ctrl+s
  answer alt+y
'
expect_saved_bytes 'one\r\nx'
