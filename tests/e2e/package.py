#!/usr/bin/env python3
"""ピタロ as an installed desktop game: the install tree, and the Debian package made by CPack.

The install tree is validated as desktops and software centres read it. The package's fields,
contents and lintian's verdict are checked, the built and the packaged program are hardened as
Debian hardens its packages, and the program unpacked from the package is started in Xvfb. A copy
of the sources, built in a folder of its own and packed under another umask, makes the very same
package.
"""
import os
import re
import shutil
import struct
import subprocess
import sys

from harness import WORK, close_and_expect_clean_end, fail, find_window, screenshot, start_x_server

BUILD = sys.argv[1]
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# lintian's scratch files go into the work folder, which the harness removes.
LINTIAN_ENV = dict(os.environ, TMPDIR=WORK)


def output(*args, env=None):
    done = subprocess.run(args, capture_output=True, text=True, env=env)
    if done.returncode != 0:
        fail(f"{' '.join(args)} failed:\n{done.stdout}{done.stderr}")
    return done.stdout + done.stderr


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG file")
    return struct.unpack(">II", header[16:24])


def check_install_tree(root):
    share = os.path.join(root, "usr/share")
    desktop = os.path.join(share, "applications/pitaro.desktop")
    output("desktop-file-validate", desktop)
    # The ID has no reverse-DNS form, since the project has no domain of its own to build one from.
    output("appstreamcli", "validate", "--no-net", "--override=cid-desktopapp-is-not-rdns=info",
           os.path.join(share, "metainfo/pitaro.metainfo.xml"))
    for size in ICON_SIZES:
        icon = os.path.join(share, f"icons/hicolor/{size}x{size}/apps/pitaro.png")
        if not os.path.exists(icon) or png_size(icon) != (size, size):
            fail(f"no {size} x {size} icon in {icon}")
    if not os.path.exists(os.path.join(share, "icons/hicolor/scalable/apps/pitaro.svg")):
        fail("no scalable icon")
    with open(desktop) as f:
        entry = f.read()
    command = re.search(r"^Exec=(\S+)", entry, re.M).group(1)
    if re.search(r"^StartupWMClass=pitaro$", entry, re.M) is None:
        fail("the desktop entry does not name the window class pitaro")
    if re.search(r"^X-Purism-FormFactor=Workstation;Mobile;$", entry, re.M) is None:
        fail("the desktop entry does not say that ピタロ fits phones as well as workstations")
    with open(os.path.join(share, "metainfo/pitaro.metainfo.xml")) as f:
        metainfo = f.read()
    for element in ('<display_length compare="ge">360</display_length>', "<control>keyboard</control>",
                    "<control>pointing</control>", "<control>touch</control>", "<binary>pitaro</binary>"):
        if element not in metainfo:
            fail(f"the AppStream metadata lacks {element}")
    # Debian's default search path for a user's programs, from /etc/login.defs.
    path = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"
    if not any(os.access(os.path.join(root, folder.lstrip("/"), command), os.X_OK) for folder in path.split(":")):
        fail(f"the desktop entry's Exec={command} is not found on the search path")
    print("install tree: desktop entry, AppStream metadata and icons are valid")


def check_package(deb):
    fields = {name: output("dpkg-deb", "--field", deb, name).strip() for name in ("Section", "Depends", "Recommends")}
    if fields["Section"] != "games":
        fail(f"section {fields['Section']}, not games")
    if "fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic" not in fields["Depends"] or \
            "libqt6widgets6" not in fields["Depends"]:
        fail(f"Depends lacks the Japanese font or the libraries: {fields['Depends']}")
    if fields["Recommends"] != "qt6-wayland":
        fail(f"Recommends is {fields['Recommends']}, not qt6-wayland")
    contents = output("dpkg-deb", "--contents", deb)
    if "./usr/bin/" in contents:
        fail("the package has a /usr/bin: Debian's games go in /usr/games")
    for path in ("./usr/games/pitaro", "./usr/share/doc/pitaro/copyright", "./usr/share/doc/pitaro/changelog.gz",
                 "./usr/share/man/man6/pitaro.6.gz"):
        if path not in contents:
            fail(f"the package holds no {path}")
    verdict = output("lintian", "--display-info", deb, env=LINTIAN_ENV).splitlines()
    errors = [line for line in verdict if line.startswith("E:")]
    if errors:
        fail("lintian reports errors:\n" + "\n".join(errors))
    hardening = [line for line in verdict if " hardening-" in line or "binary-has-unneeded-section" in line]
    if hardening:
        fail("lintian finds the program not hardened or not fully stripped:\n" + "\n".join(hardening))
    print(f"package: {fields}; lintian reports no errors and no hardening tag")


def check_hardened(program):
    """hardening-check's verdict; control-flow protection cannot show on Debian 12, whose start files lack it."""
    report = subprocess.run(["hardening-check", program], capture_output=True, text=True).stdout
    for feature in ("Position Independent Executable", "Stack protected", "Fortify Source functions",
                    "Read-only relocations", "Immediate binding"):
        line = next((line for line in report.splitlines() if feature in line), "")
        if not re.search(r":\s*yes", line):
            fail(f"{program} is not hardened: {line.strip() or feature + ' not reported'}\n{report}")
    print(f"{os.path.basename(program)} is hardened: PIE, stack protector, fortify, RELRO, immediate binding")


def pack(build, umask, into):
    """The Debian package made from a build folder under the given umask."""
    previous = os.umask(umask)
    try:
        output("cpack", "-G", "DEB", "-B", into, "--config", os.path.join(build, "CPackConfig.cmake"),
               env=dict(os.environ, SOURCE_DATE_EPOCH="1797400000"))
    finally:
        os.umask(previous)
    return next(os.path.join(into, name) for name in os.listdir(into) if name.endswith(".deb"))


def check_reproducible(deb_of_build):
    """A copy of the tracked sources elsewhere, built in its own folder and packed under umask 002,
    against the package of the build under test, packed under umask 022."""
    copy, build = os.path.join(WORK, "source"), os.path.join(WORK, "build")
    files = output("git", "-C", SOURCE, "ls-files", "-z").split("\0")
    for name in filter(None, files):
        os.makedirs(os.path.dirname(os.path.join(copy, name)), exist_ok=True)
        shutil.copy2(os.path.join(SOURCE, name), os.path.join(copy, name))
    output("cmake", "-S", copy, "-B", build, "-DBUILD_TESTING=OFF")
    output("cmake", "--build", build, "-j2")
    again = pack(build, 0o002, os.path.join(WORK, "packages-again"))
    with open(deb_of_build, "rb") as first, open(again, "rb") as second:
        if first.read() != second.read():
            fail(f"the package of another build folder, packed under another umask, differs: "
                 f"diffoscope {deb_of_build} {again}")
    print("another copy of the sources, built elsewhere and packed under another umask, makes the same package")


root = os.path.join(WORK, "root")
output("cmake", "--install", BUILD, "--prefix", "/usr", env=dict(os.environ, DESTDIR=root))
check_install_tree(root)
if not os.access(os.path.join(root, "usr/bin/pitaro"), os.X_OK):
    fail("a plain install does not put the program in <prefix>/bin")

check_hardened(os.path.join(BUILD, "pitaro"))
packages = os.path.join(WORK, "packages")
pack(BUILD, 0o022, packages)
arch = output("dpkg", "--print-architecture").strip()
debs = [name for name in os.listdir(packages) if re.fullmatch(rf"pitaro_[0-9.]+_{arch}\.deb", name)]
if len(debs) != 1:
    fail(f"cpack made {os.listdir(packages)}, not one pitaro_<version>_{arch}.deb")
deb = os.path.join(packages, debs[0])
check_package(deb)

unpacked = os.path.join(WORK, "unpacked")
output("dpkg", "-x", deb, unpacked)
program = os.path.join(unpacked, "usr/games/pitaro")
if "not stripped" in output("file", program):
    fail("the packaged program is not stripped")
check_hardened(program)
check_reproducible(deb)
server, env = start_x_server()
game = subprocess.Popen([program], env=env)
try:
    window = find_window(env)
    screen = screenshot(env, window)
    # The board's green, and the white grid line between its first two columns.
    line = max(min(screen.at(x, 62)) for x in range(26, 34))
    if screen.at(20, 62) != (0, 128, 0) or line < 200:
        fail(f"the unpacked program shows no board: {screen.at(20, 62)} in a square, {line} at most on the line")
    close_and_expect_clean_end(env, window, game, "the unpacked program")
    print("the unpacked program shows its window, titled Form1, with the board")
finally:
    if game.poll() is None:
        game.kill()
    server.terminate()
print("passed")
