#!/usr/bin/env bash
# Installs what building, running and testing ピタロ need on Debian 12, if anything is missing.
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev qt6-qpa-plugins libqt6gui6
  googletest libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic
  python3 xvfb xdotool imagemagick x11-utils fonts-dejavu-core openbox
  dbus-daemon dbus-x11 at-spi2-core python3-gi gir1.2-atspi-2.0
  weston qt6-wayland
  valgrind strace
  librsvg2-bin desktop-file-utils appstream lintian dpkg-dev file
)

# Only what these need, without the many tools they recommend: hardening-check.
bare_packages=(devscripts)

missing() {
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
  done
}
mapfile -t missing_packages < <(missing "${packages[@]}")
mapfile -t missing_bare < <(missing "${bare_packages[@]}")
[ ${#missing_packages[@]} -eq 0 ] && [ ${#missing_bare[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
[ ${#missing_packages[@]} -eq 0 ] ||
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing_packages[@]}"
[ ${#missing_bare[@]} -eq 0 ] ||
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing_bare[@]}"
