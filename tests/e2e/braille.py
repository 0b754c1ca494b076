#!/usr/bin/env python3
"""ピタロ's news and readings on a braille display in Japanese braille, with no display attached:
brltty's TTY driver draws its 80-cell line on a pseudo-terminal as a VT100 terminal would show it,
Orca writes to brltty over BrlAPI, and the line is read back from the terminal.

Orca is set as a Japanese braille reader sets it: contracted braille through liblouis's kantenji
table, whose kana cells are those of Japanese braille. With the board focused, after the start news,
the user's move, the computer's answer, Shift+R, L and W, the braille line must show the start of
what Orca spoke for each in Japanese braille, every cell a cell of its own: 80 cells of it, or all
of it where it is shorter. Once the computer's answer has had its time on the line, the line must
show the focused square as the board has it then, after the window's name, which Orca shows before
it.

The user's own Orca starts, and starts again with --replace, beside the test's, which runs on.
"""
import json
import os
import re
import socket
import subprocess
import sys
import threading

import louis

from display import XServer
from processes import WORK, fail, terminal_output, wait_for
from program import Program
from orca import Orca, others_of_this_user

PROGRAM = sys.argv[1]
CELLS = 80
# A wide display, on which the focused square shows whole after the window's name and Orca's role
# words.
# What the TTY driver sends for each new line: the terminal cleared, the text, a carriage return,
# then the same cells again as braille dots, which are left out here.
CLEAR = b"\x1b[H\x1b[J"


def free_brlapi_host():
    """A BrlAPI host on the loopback whose TCP port (4101 and up) nothing listens on."""
    for number in range(200, 900):
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", 4101 + number))
                return f"127.0.0.1:{number}"
            except OSError:
                continue
    fail("no free BrlAPI port on the loopback")


class BrailleLine:
    """brltty with the TTY driver as its braille display, for the length of a 'with' block: every
    line it shows, in order."""

    def __init__(self, host):
        self.shown, self.lock = [], threading.Lock()
        reader, writer = os.openpty()
        state = os.path.join(WORK, "brltty")
        os.makedirs(state)
        self.process = subprocess.Popen(
            ["brltty", "--no-daemon", "--configuration-file=/dev/null", "--braille-driver=tt",
             f"--braille-device={os.ttyname(writer)}",
             f"--braille-parameters=term=vt100,charset=UTF-8,columns={CELLS},lines=1",
             f"--api-parameters=auth=none,host={host}", "--screen-driver=no", "--speech-driver=no",
             f"--updatable-directory={state}", f"--writable-directory={state}",
             f"--log-file={os.path.join(WORK, 'brltty.log')}", "--quiet",
            # Started by root, a newer brltty would become a user of its own, which may not open
            # this test's terminal.
            "--stay-privileged"],
            # brltty makes a folder for its user beside the runtime folder: in the test's own here.
            env=dict(os.environ, XDG_RUNTIME_DIR=os.path.join(state, "runtime")),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.writer = writer
        threading.Thread(target=self.read, args=(reader,), daemon=True).start()

    def read(self, reader):
        pending = b""
        for chunk in terminal_output(reader):
            pending += chunk
            *frames, pending = pending.split(CLEAR)
            for frame in frames:
                self.keep(frame)
            # A frame is whole once its text line has ended.
            if b"\r" in pending:
                self.keep(pending)
                pending = b""

    def keep(self, frame):
        text = frame.split(b"\r")[0].decode("utf-8", "replace").rstrip()
        if text:
            with self.lock:
                self.shown.append(text)

    def lines(self):
        with self.lock:
            return list(self.shown)

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.process.terminate()
        self.process.wait(timeout=10)
        os.close(self.writer)


def cells(text):
    """The text in Japanese braille, as the table makes it: every cell a braille pattern of its own,
    none the full cell that stands for a character the table has not."""
    shown = louis.translateString([TABLE], text)
    unreadable = [c for c in shown if not "\u2800" <= c < "\u28ff"]
    if unreadable or "\u28ff" in shown:
        fail(f"{text} has no Japanese braille for all of it: {shown}")
    return shown


def shows(braille, text, since):
    """Waits until the braille line, after its first 'since' lines, shows the start of 'text' in
    Japanese braille, where a notice begins it or after the window's name."""
    start = cells(text)[:CELLS].rstrip("\u2800")
    wait_for(lambda: any(start in line for line in braille.lines()[since:]), 10,
             f"the braille line to show {text} as {start}; it showed {braille.lines()[since:][-5:]}")


def spoken(speech, pattern, what):
    """The next thing Orca speaks that matches 'pattern'."""
    def heard():
        return next((said for said in speech.new() if re.match(pattern, said)), None)
    return wait_for(heard, 10, f"Orca to speak {what}")


def users_orca_beside(env, tests):
    """The user's own Orca, started and started again with --replace while the test's Orca runs, on
    a session bus of its own: each must come on, and the test's must run on. Where the user runs
    Orca already, it is left alone."""
    if others_of_this_user():
        return "the user's own Orca runs, and was left alone"
    with Orca(env, users=True) as first:
        spoken(first, "Screen reader on$", "the user's Orca to come on beside the test's")
        with Orca(env, users=True) as again:
            # Ended, it is reaped here, as its parent would reap it, before the new one looks again.
            wait_for(lambda: not first.running(), 10, "the user's Orca that the new one replaces to end")
            spoken(again, "Screen reader on$", "the user's Orca, started again with --replace, to come on")
            if not tests.running():
                fail("the user's Orca, started with --replace, ended the test's")
    return "the user's Orca came on beside it, and again with --replace, and left it running"


# Japanese braille: Orca's contracted braille through liblouis's kantenji table, whose lower six
# dots of each cell are the kana of Japanese braille, with Unicode's braille patterns for display.
TABLE = "/usr/share/liblouis/tables/unicode.dis,/usr/share/liblouis/tables/ja-kantenji.utb"


def japanese_braille_settings():
    """Orca's settings in the test's folder, as a user makes them: contracted braille, the table above."""
    folder = os.path.join(WORK, "orca-settings")
    os.makedirs(folder)
    braille = {"enableContractedBraille": True, "brailleContractionTable": TABLE}
    with open(os.path.join(folder, "user-settings.conf"), "w") as conf:
        json.dump({"general": braille, "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": dict(braille, profile=["Default", "default"])}}, conf)


host = free_brlapi_host()
japanese_braille_settings()
with XServer() as x, BrailleLine(host) as braille:
    env = x.env
    with Orca(env, BRLAPI_HOST=host, BRLAPI_AUTH="none") as speech:
        spoken(speech, "Screen reader on$", "that it is on")
        shows(braille, "Screen reader on", 0)
        users = users_orca_beside(env, speech)
        with Program(PROGRAM, env) as game:
            since = len(braille.lines())
            subprocess.run(["xdotool", "windowfocus", "--sync", game.window], env=env, check=True)
            start = spoken(speech, r".*あなたのいろ：", "the match at the start")
            shows(braille, start, since)
            if "PC のばん" in start:
                spoken(speech, r"さいごのて：.*ユーザーのばん", "the computer's opening")
            game.tab_to("ばんめん")
            since = len(braille.lines())
            game.keys("l")
            legal = spoken(speech, r"おけるばしょ", "the legal squares")
            shows(braille, legal, since)
            target = re.search(r"[a-h][1-8]", legal)
            if not target:
                fail(f"L named no square at the start: {legal}")
            square = target[0]
            game.keys(square[0])
            spoken(speech, square[0] + r"\d：", f"the square the letter {square[0]} reached")
            game.keys(square[1])
            spoken(speech, square + "：", f"{square}")
            since = len(braille.lines())
            game.keys("Return")
            # Where Orca says the square's new name itself, the news leaves the square out.
            move = spoken(speech, r"(さいごのて：|かえしたいし：).*PC のばん", f"the news of the move on {square}")
            shows(braille, move, since)
            since = len(braille.lines())
            answer = spoken(speech, r"さいごのて：.*ユーザーのばん|コンピューター：パス", "the computer's answer")
            shows(braille, answer, since)
            # Once the news has had its time on the line, the line is the focused square again, as
            # the board has it now.
            since = len(braille.lines())
            now = game.accessible.focused_part("ばんめん")
            shows(braille, now, since)
            # Shift+R: the news before the latest, the user's move, whole and on the line again.
            since = len(braille.lines())
            game.keys("shift+r")
            again = spoken(speech, "さいごのて：" + square, "the user's move again after Shift+R")
            shows(braille, again, since)
            since = len(braille.lines())
            game.keys("w")
            board = spoken(speech, "1ぎょうめ：", "the whole board")
            shows(braille, board, since)
            print(f"on the {CELLS}-cell braille line: {start[:CELLS]} / {legal[:CELLS]} / {move[:CELLS]} / "
                  f"{answer[:CELLS]} / then the square as it is: {now}, {cells(now)} / {again[:CELLS]} / {board[:CELLS]}; {users}")
            game.close()
print("passed")
