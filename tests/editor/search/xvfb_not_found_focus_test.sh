#!/usr/bin/env bash
# The real program under Xvfb: a search that finds nothing says so, and the
# keys after the message go to the find dialog, not to the script (Ctrl+A
# and a letter there would replace the whole script).
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
narumo_workspace "$1"
printf '@wait(1,0) \r\n' > "$work/song.wrd"

narumo_session '
  xdotool key --delay 100 ctrl+f
  sleep 0.8
  xdotool type --delay 50 missing
  xdotool key --delay 100 Return
  box=$(timeout 20 xdotool search --sync --onlyvisible --name "^Narumo$" | head -1)
  xdotool key --delay 100 Return
  sleep 0.8
  xdotool key --delay 100 ctrl+a
  xdotool type --delay 50 Q
  sleep 0.3
  xdotool key --delay 100 Escape
'
expect_saved_bytes '@wait(1,0) \r\n'
