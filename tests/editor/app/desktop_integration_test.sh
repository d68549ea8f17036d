#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop reads
# from it: the launcher, the WRD file type and the program's icon.
#   desktop_integration_test.sh <build folder>
set -euo pipefail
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
