#!/usr/bin/env bash
# Installs what ピタロ needs on Debian 12 or 13, if anything is missing, and says what it installs.
#
#   tools/setup.sh game   building and playing the game: the package's build dependencies less
#                         those only its tests use (apt's nocheck build profile), Qt's platform
#                         plugins and a Japanese font, without recommended packages
#   tools/setup.sh        all of that and what the tests use: the whole of the build
#                         dependencies, the tools of the tests, and the image-format plugins that
#                         every Qt desktop has, which the program must leave unloaded
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-tests}" in
  game) set=game ;;
  tests) set=tests ;;
  *) echo "usage: tools/setup.sh [game|tests]: what playing needs, or that and what the tests need (the default)" >&2
     exit 2 ;;
esac

packages=(qt6-qpa-plugins fonts-ipafont-gothic)
bare_packages=()
if [ "$set" = tests ]; then
  packages+=(
    build-essential libbenchmark-dev
    python3 xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core openbox
    dbus-daemon dbus-x11 at-spi2-core python3-gi gir1.2-atspi-2.0
    orca speech-dispatcher brltty espeak-ng
    weston qt6-wayland
    libqt6svg6 qt6-image-formats-plugins
    valgrind strace
    desktop-file-utils appstream lintian dpkg-dev file man-db locales
  )
  # Only what these need, without the many tools they recommend: hardening-check.
  bare_packages+=(devscripts)
  profile=()
else
  profile=(-P nocheck)
fi

missing() {
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
  done
}
mapfile -t missing_packages < <(missing "${packages[@]}")
mapfile -t missing_bare < <(missing "${bare_packages[@]}")
build_dependencies_met() { command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps "${profile[@]}" >/dev/null 2>&1; }
[ ${#missing_packages[@]} -eq 0 ] && [ ${#missing_bare[@]} -eq 0 ] && build_dependencies_met && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "tools/setup.sh: installing the packages it lists needs root or sudo; run it as root, or install sudo" >&2
    exit 1
  fi
  as_root=(sudo)
fi
apt() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@"; }
echo "tools/setup.sh: installing ${missing_packages[*]} ${missing_bare[*]} and the build dependencies that debian/control lists$([ "$set" = game ] && echo ", less those of the tests")"
apt update
if [ "$set" = game ]; then
  build_dependencies_met || apt build-dep --no-install-recommends "${profile[@]}" ./
  [ ${#missing_packages[@]} -eq 0 ] || apt install --no-install-recommends "${missing_packages[@]}"
else
  [ ${#missing_packages[@]} -eq 0 ] || apt install "${missing_packages[@]}"
  [ ${#missing_bare[@]} -eq 0 ] || apt install --no-install-recommends "${missing_bare[@]}"
  build_dependencies_met || apt build-dep ./
fi
