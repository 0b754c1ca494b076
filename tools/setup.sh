#!/usr/bin/env bash
# Installs what building, running and testing ピタロ need on Debian 12 or 13, if anything is missing:
# the package's build dependencies, as debian/control lists them, the tools of the tests, and the
# image-format plugins that every Qt desktop has, which the program must leave unloaded.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential qt6-qpa-plugins libbenchmark-dev
  python3 xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core openbox
  dbus-daemon dbus-x11 at-spi2-core python3-gi gir1.2-atspi-2.0
  orca speech-dispatcher brltty
  weston qt6-wayland
  libqt6svg6 qt6-image-formats-plugins
  valgrind strace
  desktop-file-utils appstream lintian dpkg-dev file man-db locales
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
build_dependencies_met() { command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps >/dev/null 2>&1; }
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
apt update
[ ${#missing_packages[@]} -eq 0 ] || apt install "${missing_packages[@]}"
[ ${#missing_bare[@]} -eq 0 ] || apt install --no-install-recommends "${missing_bare[@]}"
build_dependencies_met || apt build-dep ./
