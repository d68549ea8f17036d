#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Narumo
# need, and only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk qt6-translations-l10n
  poppler-utils
  # Saving's tests give a script an ACL (setfacl, getfacl) and attributes
  # (getfattr shows what a failed case left).
  acl attr
  # The print switch's queue test starts a print daemon of its own in a
  # scratch folder; it needs none running on the machine.
  cups-daemon cups-client
  libx11-dev
  # A fast digest of a script's bytes, to tell whether a file whose status
  # alone changed still holds them (header only).
  libxxhash-dev
  # Playing the song: the synthesizer, the system's General MIDI sound font
  # and the small one that playback falls back on.
  libfluidsynth-dev fluid-soundfont-gm timgm6mb-soundfont
  # Reducing a picture to the 16 colours of a MAG file.
  libimagequant-dev
  xvfb xauth x11-utils xdotool imagemagick
  desktop-file-utils libxml2-utils shared-mime-info
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
