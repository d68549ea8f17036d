#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop reads
# from it: the launcher, the WRD file type and the program's icon.
#   desktop_integration_test.sh <build folder>
set -euo pipefail
source "$(dirname "$0")/../../support/xvfb_narumo.sh"
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
desktop-file-validate "$share/applications/narumo.desktop"
grep -qx 'MimeType=text/x-wrd;' "$share/applications/narumo.desktop"
grep -qx 'Exec=Narumo %f' "$share/applications/narumo.desktop"
xmllint --noout "$share/mime/packages/narumo-wrd.xml"

# The file type as a desktop's MIME database sees it after the install.
update-mime-database "$share/mime"
grep -q '^50:text/x-wrd:\*\.wrd$' "$share/mime/globs2"
grep -q '^text/x-wrd text/plain$' "$share/mime/subclasses"

for size in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/narumo.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || { echo "icon $icon is not ${size}x${size}"; exit 1; }
done
[ -x "$prefix/bin/Narumo" ]
echo "launcher, file type and icons in place"

# The installed tree moved elsewhere still composes a command through its
# libraries (Pixmor's 画面初期化, from the Input menu), under Xvfb.
moved=$(mktemp -d)/moved\ tree
trap 'rm -rf "$prefix" "$(dirname "$moved")"' EXIT
mv "$prefix" "$moved"
mkdir -p "$prefix"
printf 'x' > "$moved/song.wrd"
export XDG_STATE_HOME="$moved/state" XDG_CONFIG_HOME="$moved/config"
narumo_xvfb_run bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM
  cd /
  "$0/bin/Narumo" "$0/song.wrd" -platform xcb &
  pid=$!
  main=$(timeout 30 xdotool search --sync --name "^song.wrd - Narumo$" | head -1)
  xdotool windowfocus --sync "$main"
  sleep 0.5
  xdotool key --delay 50 ctrl+End
  xdotool key --delay 200 alt+i g i
  sleep 0.5
  xdotool key --delay 100 ctrl+s
  sleep 0.5
  xdotool key --delay 200 alt+f x
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.2; done
  kill "$pid"; exit 1
' "$moved"
[ "$(cat "$moved/song.wrd")" = 'x@ginit() ' ] || { echo "the moved tree did not compose: $(od -c "$moved/song.wrd")"; exit 1; }
echo "the moved installed tree composes a command"
