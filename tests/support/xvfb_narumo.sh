# What the tests that drive the real program under Xvfb share. Source it,
# then:
#   narumo_workspace <bin folder> <library>...  a scratch folder ($work) with
#       a copy of the program (so that its settings file lands there) and
#       the named command libraries beside it, and an empty song.wrd
#   narumo_session '<commands>'  runs the commands under Xvfb with Narumo
#       started on $work/song.wrd: $pid is the program, $main its window,
#       which has the focus; afterwards the program must end through its
#       File menu (narumo_quit does that)
#   narumo_crash_with_typing <key>...  (inside a session) types the keys at
#       the end of the script, waits for the recovery copy and kills the
#       program as a crash would
#   expect_saved_bytes <printf format>  compares song.wrd with the bytes
#   narumo_xvfb_run <command>...  runs the command under an X server of its
#       own (1024 x 768, 24 bits), $DISPLAY set, and returns its status
# shellcheck shell=bash

# Each server takes a display number of its own, drawn at random from a
# wide range, and names it on -displayfd once it listens. xvfb-run -a (and
# -displayfd alone) take the lowest free number: a test could then take the
# number of another's server that is just ending, whose last act removes the
# socket file, and find no display. A number already taken makes the
# server end at once, and another is drawn.
narumo_xvfb_run() {
  local ready server display="" status=0
  ready=$(mktemp -u)
  for _ in $(seq 20); do
    local wanted=$((100 + RANDOM % 800))
    mkfifo "$ready"
    Xvfb ":$wanted" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$ready" > /dev/null 2>&1 &
    server=$!
    read -r -t 60 display < "$ready" || true
    rm -f "$ready"
    [ -n "$display" ] && break
    kill "$server" 2> /dev/null || true
    wait "$server" 2> /dev/null || true
  done
  if [ -z "$display" ]; then
    echo "the X server did not start" >&2
    return 1
  fi
  DISPLAY=":$display" "$@" || status=$?
  kill "$server" 2> /dev/null || true
  wait "$server" 2> /dev/null || true
  return "$status"
}

narumo_workspace() {
  local bin_dir=$1
  shift
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$bin_dir/Narumo" "$work/Narumo"
  local library
  for library in "$@"; do
    cp "$bin_dir/$library.so" "$work/"
  done
  : > "$work/song.wrd"
  # Recovery copies and fallback settings stay in the scratch folder.
  export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
  export work
}

narumo_quit() {
  xdotool windowfocus --sync "$main"
  xdotool key --delay 100 ctrl+s
  sleep 0.5
  xdotool key --delay 200 alt+f x
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.2; done
  echo "Narumo did not end through its File menu" >&2
  kill "$pid"
  return 1
}

narumo_crash_with_typing() {
  xdotool key --delay 50 ctrl+End "$@"
  # The copy is written once the typing pauses.
  for _ in $(seq 50); do ls "$XDG_STATE_HOME"/Narumo/*.copy >/dev/null 2>&1 && break; sleep 0.2; done
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
}

narumo_session() {
  # The inner shell gets the session's functions as text.
  narumo_xvfb_run bash -c "$(declare -f narumo_quit narumo_crash_with_typing)"'
    set -euo pipefail
    unset QT_QPA_PLATFORM
    "$work/Narumo" "$work/song.wrd" -platform xcb &
    pid=$!
    main=$(timeout 30 xdotool search --sync --name "^song.wrd - Narumo$" | head -1)
    xdotool windowfocus --sync "$main"
    sleep 0.5
    '"$1"'
    narumo_quit
  '
}

expect_saved_bytes() {
  local expected actual
  expected=$(printf "$1" | od -An -tx1)
  actual=$(od -An -tx1 < "$work/song.wrd")
  if [ "$actual" != "$expected" ]; then
    echo "saved bytes differ" >&2
    echo "expected: $expected" >&2
    echo "actual:   $actual" >&2
    return 1
  fi
  echo "1 passed, 0 failed"
}
