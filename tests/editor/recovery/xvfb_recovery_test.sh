#!/usr/bin/env bash
# The real program under Xvfb is killed with unsaved typing. Started again,
# it offers the text back; taken, the text is there, still to be saved, and
# once saved no recovery copy is left.
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
narumo_workspace "$1"
printf '@wait(1,0) \r\n' > "$work/song.wrd"

narumo_session '
  narumo_crash_with_typing a b c

  "$work/Narumo" "$work/song.wrd" -platform xcb &
  pid=$!
  box=$(timeout 30 xdotool search --sync --onlyvisible --name "^Narumo$" | head -1)
  xdotool windowfocus --sync "$box"
  sleep 0.3
  xdotool key --delay 100 alt+y
  main=$(timeout 30 xdotool search --sync --onlyvisible --name "^\*song.wrd - Narumo$" | head -1)
  xdotool windowfocus --sync "$main"
  sleep 0.5
'
expect_saved_bytes '@wait(1,0) \r\nabc'
if ls "$XDG_STATE_HOME"/Narumo/*.copy >/dev/null 2>&1; then
  echo "a recovery copy was left after the save" >&2
  exit 1
fi
