#!/usr/bin/env bash
# The real program under Xvfb is killed with unsaved typing, and another
# program then changes the script. Started again, two presses of Enter
# (restore the copy, then the question whether to read the changed file
# again) must keep the recovered text: saved, it is what was typed.
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
narumo_workspace "$1"
printf '@wait(1,0) \r\n' > "$work/song.wrd"

narumo_session '
  narumo_crash_with_typing a b c
  printf "changed by another program\r\n" > "$work/song.wrd"

  # The script lies in the home folder, as a user'"'"'s scripts do.
  HOME="$work" "$work/Narumo" "$work/song.wrd" -platform xcb &
  pid=$!
  box=$(timeout 30 xdotool search --sync --onlyvisible --name "^Narumo$" | head -1)
  xdotool windowfocus --sync "$box"
  sleep 0.3
  xdotool key Return
  main=$(timeout 30 xdotool search --sync --onlyvisible --name "song.wrd - Narumo$" | head -1)
  # The window, once active, asks whether to read the changed file again.
  for _ in $(seq 50); do
    box=$(xdotool search --onlyvisible --name "^Narumo$" 2>/dev/null | head -1 || true)
    [ -n "$box" ] && break
    sleep 0.2
  done
  [ -n "$box" ] || { echo "the change on disk was not told" >&2; exit 1; }
  xdotool windowfocus --sync "$box"
  sleep 0.3
  xdotool key Return
  sleep 0.5
  # Saving over the changed file asks first.
  xdotool windowfocus --sync "$main"
  xdotool key --delay 100 ctrl+s
  box=$(timeout 30 xdotool search --sync --onlyvisible --name "^Narumo$" | head -1)
  xdotool windowfocus --sync "$box"
  sleep 0.3
  xdotool key --delay 100 alt+y
  sleep 0.5
'
expect_saved_bytes '@wait(1,0) \r\nabc'
