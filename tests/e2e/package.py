#!/usr/bin/env python3
"""ピタロ as an installed desktop game: the install tree, and the Debian packages made the Debian way.

The install tree is validated as desktops, software centres and man read it. A copy of the tracked
sources is built with dpkg-buildpackage into a source package, the binary package and its debug
symbols; lintian has nothing at all to say of them. The package's fields and contents are checked,
the program is hardened as Debian hardens its packages, and the program unpacked from the package
starts in Xvfb. The source package, unpacked elsewhere and built again with no git, under another
umask, time zone and locale, makes the very same packages.
"""
import os
import re
import shutil
import struct
import subprocess
import sys

from display import XServer, screenshot
from processes import WORK, fail
from program import Program

BUILD = sys.argv[1]
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# lintian's scratch files go into the work folder, which goes with the test.
LINTIAN_ENV = dict(os.environ, TMPDIR=WORK)
ARCH = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True, check=True).stdout.strip()
VERSION = subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(SOURCE, "debian/changelog"), "-S", "Version"],
                         capture_output=True, text=True, check=True).stdout.strip()


# The release of the machine, by its codename. The package is made for unstable, whose lintian
# says nothing of it; the lintian of Debian 12 and 13 predates it: it knows an older policy, asks for
# the Priority field that unstable's calls redundant (Debian 12's dpkg leaves it out of the binary
# package, too), knows neither the tags of unstable's that the overrides answer nor, on Debian 12,
# AppStream's, and finds the override for the debhelper level it does not ask about unused.
with open("/etc/os-release") as f:
    RELEASE = re.search(r"^VERSION_CODENAME=(\w*)", f.read(), re.M).group(1)
OLDER_LINTIAN = (r"W: pitaro source: newer-standards-version 4\.7\.4 ",
                 r"W: pitaro source: recommended-field \(in section for source\) Priority ",
                 r"E: pitaro source: alien-tag redundant-rules-requires-root-no-field ",
                 r"I: pitaro source: unused-override package-uses-old-debhelper-compat-version 13 ")
LINTIAN_KNOWN = {"bookworm": OLDER_LINTIAN + (r"W: pitaro: recommended-field pitaro_\S+\.deb Priority",
                                              r"E: pitaro: alien-tag appstream-metadata-validation-failed "),
                 "trixie": OLDER_LINTIAN}


def output(*args, env=None, cwd=None):
    done = subprocess.run(args, capture_output=True, text=True, env=env, cwd=cwd)
    if done.returncode != 0:
        fail(f"{' '.join(args)} failed:\n{done.stdout[-4000:]}{done.stderr[-4000:]}")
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
    check_appstream(os.path.join(share, "metainfo/pitaro.metainfo.xml"))
    with open(desktop) as f:
        entry = f.read()
    command = re.search(r"^Exec=(\S+)", entry, re.M).group(1)
    # What launchers go by: a game started in its own window, not in a terminal, listed under Games,
    # with the icon it names, at every size, and its texts in Japanese and English.
    keys = dict(re.findall(r"^([A-Za-z]+(?:\[[a-z_A-Z]+\])?)=(.*)$",
                           entry.split("[Desktop Entry]", 1)[1].split("\n[", 1)[0], re.M))
    icon_name = keys.get("Icon", "")
    for size in ICON_SIZES:
        icon = os.path.join(share, f"icons/hicolor/{size}x{size}/apps/{icon_name}.png")
        if not os.path.exists(icon) or png_size(icon) != (size, size):
            fail(f"the desktop entry's Icon={icon_name} has no {size} x {size} icon in {icon}")
    if not os.path.exists(os.path.join(share, f"icons/hicolor/scalable/apps/{icon_name}.svg")):
        fail(f"the desktop entry's Icon={icon_name} has no scalable icon")
    for key in ("Name", "GenericName", "Comment", "Keywords"):
        if not keys.get(key) or not keys.get(key + "[en]"):
            fail(f"the desktop entry's {key} is not there both in Japanese ({key}) and in English ({key}[en])")
    if keys.get("Type") != "Application" or keys.get("Terminal") != "false":
        fail(f"the desktop entry's Type={keys.get('Type')} and Terminal={keys.get('Terminal')}: not a windowed program")
    if not {"Game", "BoardGame"} <= set(filter(None, keys.get("Categories", "").split(";"))):
        fail(f"the desktop entry's Categories={keys.get('Categories')} do not list it under Game and BoardGame")
    if re.search(r"^StartupWMClass=pitaro$", entry, re.M) is None:
        fail("the desktop entry does not name the window class pitaro")
    if re.search(r"^X-Purism-FormFactor=Workstation;Mobile;$", entry, re.M) is None:
        fail("the desktop entry does not say that ピタロ fits phones as well as workstations")
    with open(os.path.join(share, "metainfo/pitaro.metainfo.xml")) as f:
        metainfo = f.read()
    # A software centre shows the texts in its language, Japanese or English, and the licence as the
    # source gives it.
    for tag in ("name", "summary", "p"):
        if not re.search(rf"<{tag}>", metainfo) or not re.search(rf'<{tag} xml:lang="(ja|en)">', metainfo):
            fail(f"the AppStream metadata's {tag} is not there both untranslated and translated")
    with open(os.path.join(SOURCE, "LICENSE")) as f:
        licence = {"MIT License": "MIT"}.get(f.readline().strip())
    if not licence or f"<project_license>{licence}</project_license>" not in metainfo:
        fail(f"the AppStream metadata's project licence is not LICENSE's, {licence}")
    # A software centre starts the game through the desktop entry its metadata names.
    for launchable in re.findall(r'<launchable type="desktop-id">([^<]*)</launchable>', metainfo) or ["none"]:
        if not os.path.isfile(os.path.join(share, "applications", launchable)):
            fail(f"the AppStream metadata launches the desktop entry {launchable}, which is not installed")
    release_date = output("dpkg-parsechangelog", "-l", os.path.join(SOURCE, "debian/changelog"), "-S", "Timestamp")
    release_date = output("date", "-u", "-d", "@" + release_date.strip(), "+%Y-%m-%d").strip()
    for element in ('<display_length compare="ge">360</display_length>', "<control>keyboard</control>",
                    "<control>pointing</control>", "<control>touch</control>", "<binary>pitaro</binary>",
                    "<lang>ja</lang>", f'<release version="{VERSION}" date="{release_date}">'):
        if element not in metainfo:
            fail(f"the AppStream metadata lacks {element}")
    # Debian's default search path for a user's programs, from /etc/login.defs.
    path = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"
    if not any(os.access(os.path.join(root, folder.lstrip("/"), command), os.X_OK) for folder in path.split(":")):
        fail(f"the desktop entry's Exec={command} is not found on the search path")
    check_manual_page(os.path.join(share, "man/man6/pitaro.6"), release_date)
    check_japanese_manual_page(os.path.join(share, "man/ja/man6/pitaro.6"), release_date)
    print("install tree: desktop entry, AppStream metadata, icons and manual pages are valid")


# The ID and the homepage need a domain of the project's own, which it does not have yet.
APPSTREAM_FINDINGS_AWAITING_A_DOMAIN = {"cid-desktopapp-is-not-rdns", "url-homepage-missing"}
# Debian 12's AppStream 0.16 knows no developer element, which AppStream 1.0 asks for.
APPSTREAM_KNOWN = {"bookworm": {"unknown-tag"}}


def check_appstream(metainfo):
    """appstreamcli, at its most pedantic, may find what awaits a domain, and nothing else."""
    done = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo], capture_output=True,
                          text=True)
    said = done.stdout + done.stderr
    findings = set(re.findall(r"^[EWIP]: [^:]*:[^:]*: (\S+)", said, re.M))
    allowed = APPSTREAM_FINDINGS_AWAITING_A_DOMAIN | APPSTREAM_KNOWN.get(RELEASE, set())
    if findings - allowed or (done.returncode != 0 and not findings):
        fail(f"appstreamcli finds more wrong with the metadata than the missing domain:\n{said}")


def shown_manual_page(page, locale, what):
    """The page as man shows it in 'locale', which must give no warnings."""
    shown = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                           env=dict(os.environ, LC_ALL=locale, MANWIDTH="80"))
    if shown.returncode != 0 or shown.stderr.strip():
        fail(f"man warns of {what}:\n{shown.stderr}")
    return re.sub(r".\x08", "", shown.stdout)


def check_manual_page(page, release_date):
    """The page as man shows it in an ASCII locale: no warnings, and a name line a Latin reader can read."""
    text = shown_manual_page(page, "C", "the manual page in the C locale")
    if "pitaro - Pitaro, the disc-flipping board game" not in text or "()" in text:
        fail(f"the manual page reads badly in the C locale:\n{text[:600]}")
    if f"pitaro {VERSION}" not in text or release_date not in text:
        fail(f"the manual page does not give the release, {VERSION} of {release_date}:\n{text[-300:]}")


def check_japanese_manual_page(page, release_date):
    """The Japanese page as man shows it in a UTF-8 locale: no warnings, its name line, the keys this
    release added and the release."""
    text = shown_manual_page(page, "C.UTF-8", "the Japanese manual page")
    for expected in ("pitaro - ピタロ", "Shift+R", "F1", f"pitaro {VERSION}", release_date):
        if expected not in text:
            fail(f"the Japanese manual page lacks {expected}:\n{text[:600]}")
    # Japanese sets no space after its punctuation nor between its words; a space there is a line of
    # the source that groff joined with one, as it does before and after a bolded word on a line
    # of its own.
    japanese = r"[\u3040-\u30ff\u4e00-\u9fff]"
    stray = re.search(rf"[。、] +\S|{japanese} +{japanese}", text)
    if stray:
        fail(f"the Japanese manual page sets a stray space: {text[max(0, stray.start() - 40):stray.end() + 40]}")


def check_hardened(program, fortified=True):
    """hardening-check's verdict; control-flow protection cannot show on Debian 12, whose start files lack it."""
    report = subprocess.run(["hardening-check", program], capture_output=True, text=True).stdout
    features = ["Position Independent Executable", "Stack protected", "Read-only relocations", "Immediate binding"]
    if fortified:
        features.append("Fortify Source functions")
    for feature in features:
        line = next((line for line in report.splitlines() if feature in line), "")
        if not re.search(r":\s*yes", line):
            fail(f"{program} is not hardened: {line.strip() or feature + ' not reported'}\n{report}")
    print(f"{program} is hardened: {', '.join(features)}")


def tracked_files():
    return sorted(filter(None, output("git", "-C", SOURCE, "ls-files", "-z").split("\0")))


def build_packages(tree, env, *options):
    """dpkg-buildpackage in 'tree'; answers the folder it wrote the packages to."""
    output("dpkg-buildpackage", "-us", "-uc", "-j2", *options, env=env, cwd=tree)
    return os.path.dirname(tree)


def check_packages(folder):
    deb = os.path.join(folder, f"pitaro_{VERSION}_{ARCH}.deb")
    dbgsym = os.path.join(folder, f"pitaro-dbgsym_{VERSION}_{ARCH}.deb")
    for path in (deb, dbgsym, os.path.join(folder, f"pitaro_{VERSION}.dsc"),
                 os.path.join(folder, f"pitaro_{VERSION}.tar.xz")):
        if not os.path.exists(path):
            fail(f"dpkg-buildpackage made {sorted(os.listdir(folder))}, without {os.path.basename(path)}")
    fields = {name: output("dpkg-deb", "--field", deb, name).strip() for name in ("Section", "Depends", "Recommends", "Suggests")}
    if fields["Section"] != "games":
        fail(f"section {fields['Section']}, not games")
    if "fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic" not in fields["Depends"] or \
            "libqt6widgets6" not in fields["Depends"]:
        fail(f"Depends lacks the Japanese font or the libraries: {fields['Depends']}")
    if fields["Recommends"] != "qt6-wayland, libqt6opengl6":
        fail(f"Recommends is {fields['Recommends']}, not qt6-wayland and libqt6opengl6")
    # A voice that reads the kanji of the window, for a screen reader's Japanese.
    if fields["Suggests"] != "speech-dispatcher-openjtalk":
        fail(f"Suggests is {fields['Suggests']}, not speech-dispatcher-openjtalk")
    contents = output("dpkg-deb", "--contents", deb)
    if "./usr/bin/" in contents:
        fail("the package has a /usr/bin: Debian's games go in /usr/games")
    for path in ("./usr/games/pitaro", "./usr/share/doc/pitaro/copyright", "./usr/share/doc/pitaro/changelog.gz",
                 "./usr/share/man/man6/pitaro.6.gz", "./usr/share/applications/pitaro.desktop",
                 "./usr/share/metainfo/pitaro.metainfo.xml", "./usr/share/icons/hicolor/scalable/apps/pitaro.svg"):
        if path not in contents:
            fail(f"the package holds no {path}")
    changes = os.path.join(folder, f"pitaro_{VERSION}_{ARCH}.changes")
    verdict = output("lintian", "--pedantic", "-I", "--display-experimental", "--fail-on", "none", changes,
                     env=LINTIAN_ENV)
    tags = [line for line in verdict.splitlines()
            if re.match(r"[EWIPXOC]: ", line) and not any(re.search(known, line) for known in LINTIAN_KNOWN.get(RELEASE, ()))]
    if tags:
        fail("lintian has something to say of the packages:\n" + "\n".join(tags))
    print(f"packages: {fields}; lintian of {RELEASE} reports no tag, at --pedantic -I, for the source, binary and debug packages"
          + (f", but {LINTIAN_KNOWN[RELEASE]}" if RELEASE in LINTIAN_KNOWN else ""))
    return deb, dbgsym


def check_source_tarball(folder):
    """The release tarball holds the tracked files, and nothing else: dpkg-source leaves out .gitignore."""
    tarball = os.path.join(folder, f"pitaro_{VERSION}.tar.xz")
    held = sorted(name.split("/", 1)[1] for name in output("tar", "-tJf", tarball).splitlines()
                  if "/" in name and not name.endswith("/"))
    expected = [name for name in tracked_files() if os.path.basename(name) != ".gitignore"]
    if held != expected:
        fail(f"the release tarball holds {sorted(set(held) - set(expected))} besides the tracked files, "
             f"and lacks {sorted(set(expected) - set(held))}")
    print(f"the release tarball holds the {len(held)} tracked files and nothing else")


def check_debug_symbols(program, dbgsym):
    """The debug package holds the symbols that the program's build ID points to."""
    note = output("readelf", "--notes", program)
    build_id = re.search(r"Build ID: ([0-9a-f]+)", note).group(1)
    wanted = f"./usr/lib/debug/.build-id/{build_id[:2]}/{build_id[2:]}.debug"
    if wanted not in output("dpkg-deb", "--contents", dbgsym):
        fail(f"the debug package has no {wanted} for the program's build ID")
    print(f"the program's build ID {build_id} has its symbols in the debug package")


def japanese_locale():
    """ja_JP.UTF-8 compiled into the work folder, so that no locale of the machine changes."""
    locales = os.path.join(WORK, "locales")
    os.makedirs(locales)
    output("localedef", "--no-archive", "-i", "ja_JP", "-f", "UTF-8", os.path.join(locales, "ja_JP.UTF-8"))
    return {"LOCPATH": locales, "LC_ALL": "ja_JP.UTF-8", "LANG": "ja_JP.UTF-8"}


def no_git():
    """A PATH on which git, if anything called it, fails and says so."""
    folder = os.path.join(WORK, "no-git")
    os.makedirs(folder)
    with open(os.path.join(folder, "git"), "w") as f:
        f.write(f"#!/bin/sh\necho called >> {os.path.join(WORK, 'git-called')}\nexit 127\n")
    os.chmod(os.path.join(folder, "git"), 0o755)
    return folder + os.pathsep + os.environ["PATH"]


def check_reproducible(first, debs):
    """The source package unpacked elsewhere, built there with no git, under umask 002, Tokyo's time
    and a Japanese locale, against the packages built from the copy of the checkout."""
    tree = os.path.join(WORK, "again", "pitaro")
    os.makedirs(os.path.dirname(tree))
    output("dpkg-source", "-x", os.path.join(first, f"pitaro_{VERSION}.dsc"), tree)
    env = dict(os.environ, TZ="Asia/Tokyo", PATH=no_git(), DEB_BUILD_OPTIONS="nocheck", **japanese_locale())
    previous = os.umask(0o002)
    try:
        again = build_packages(tree, env, "-b")
    finally:
        os.umask(previous)
    if os.path.exists(os.path.join(WORK, "git-called")):
        fail("building the unpacked source package called git")
    for deb in debs:
        other = os.path.join(again, os.path.basename(deb))
        with open(deb, "rb") as one, open(other, "rb") as two:
            if one.read() != two.read():
                fail(f"the source package, built again elsewhere, makes another {os.path.basename(deb)}: "
                     f"diffoscope {deb} {other}")
    print("the unpacked source package, built again elsewhere with no git, makes the same packages byte for byte")


def build_type():
    with open(os.path.join(BUILD, "CMakeCache.txt")) as f:
        found = re.search(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", f.read(), re.M)
    return found.group(1) if found else ""


root = os.path.join(WORK, "root")
output("cmake", "--install", BUILD, "--prefix", "/usr", env=dict(os.environ, DESTDIR=root))
check_install_tree(root)
if not os.access(os.path.join(root, "usr/bin/pitaro"), os.X_OK):
    fail("a plain install does not put the program in <prefix>/bin")
# Debug builds leave out _FORTIFY_SOURCE, which needs the optimiser.
check_hardened(os.path.join(BUILD, "pitaro"), fortified=build_type() != "Debug")

# A copy of the tracked sources, as a clean clone has them.
checkout = os.path.join(WORK, "first", "pitaro")
for name in tracked_files():
    os.makedirs(os.path.dirname(os.path.join(checkout, name)), exist_ok=True)
    shutil.copy2(os.path.join(SOURCE, name), os.path.join(checkout, name))
previous_umask = os.umask(0o022)
try:
    first = build_packages(checkout, dict(os.environ))
finally:
    os.umask(previous_umask)
deb, dbgsym = check_packages(first)
check_source_tarball(first)

unpacked = os.path.join(WORK, "unpacked")
output("dpkg", "-x", deb, unpacked)
program = os.path.join(unpacked, "usr/games/pitaro")
if "not stripped" in output("file", program):
    fail("the packaged program is not stripped")
# A game for handhelds, whose storage is small: the program stays under 256 KiB.
if os.path.getsize(program) >= 256 * 1024:
    fail(f"the packaged program is {os.path.getsize(program)} bytes, not under 256 KiB")
check_hardened(program)
check_debug_symbols(program, dbgsym)
check_reproducible(first, (deb, dbgsym))

with XServer() as x, Program(program, x.env, accessible=False) as game:
    screen = screenshot(x.env, game.window)
    # The board's green, and the white grid line between its first two columns.
    line = max(min(screen.at(x, 62)) for x in range(26, 34))
    if screen.at(20, 62) != (0, 128, 0) or line < 200:
        fail(f"the unpacked program shows no board: {screen.at(20, 62)} in a square, {line} at most on the line")
    game.close("the unpacked program")
    print("the unpacked program shows its window, titled Form1, with the board")
print("passed")
