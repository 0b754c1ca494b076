#!/usr/bin/env python3
"""One whole match of ピタロ played with the keyboard while the Orca screen reader runs, in Xvfb,
checked against what Orca speaks, as its debug log records it.

Every arrow key speaks the square the cursor is on, and what is on it. After each of the user's
moves the computer's move is spoken as the square of the last move, with the turn; a pass and the
final score line are spoken too, and 開始 and パス by name when Tab reaches them. Speech goes to
speech-dispatcher's dummy module, set up in the test's own folder; the board and the texts are read
over the accessibility bus, as Orca reads them.
"""
import os
import re
import subprocess
import sys
import threading

from harness import WORK, Program, XServer, fail, play_match, run, wait_for

PROGRAM = sys.argv[1]
SQUARE = re.compile(r"^[a-h][1-8]：(空き|白|黒)$")
# The role word after a button's name: Orca 43 says "push button", Orca 48 "button".
BUTTON = r"(push )?button"


class Speech:
    """What Orca has spoken, one utterance after another, read from its debug log as Orca writes it.

    Orca buffers the log unless it goes to a terminal, so it is written to a pseudo-terminal, which
    a thread reads into the log file in the work folder, line by line.
    """

    def __init__(self, log):
        self.heard, self.lines, self.lock = 0, [], threading.Lock()
        self.reader, writer = os.openpty()
        self.terminal = os.ttyname(writer)
        self.writer = writer
        threading.Thread(target=self.read, args=(log,), daemon=True).start()

    def read(self, log):
        with open(log, "w", encoding="utf-8") as copy, os.fdopen(self.reader, "rb", buffering=0) as terminal:
            pending = b""
            while True:
                try:
                    chunk = terminal.read(65536)
                except OSError:
                    return
                if not chunk:
                    return
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    text = line.decode("utf-8", "replace").rstrip("\r")
                    copy.write(text + "\n")
                    with self.lock:
                        self.lines.append(text)

    def all(self):
        with self.lock:
            lines = list(self.lines)
        return [said.rstrip(".") for line in lines
                for said in re.findall(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?\s*$", line)]

    def new(self):
        """What was spoken since the last call."""
        spoken = self.all()
        fresh, self.heard = spoken[self.heard:], len(spoken)
        return fresh

    def wait_for(self, test, what, seconds=5):
        """Waits until something spoken passes 'test'; answers all spoken meanwhile."""
        heard = []

        def spoken():
            heard.extend(self.new())
            return any(test(said) for said in heard)
        wait_for(spoken, seconds, f"Orca to speak {what}; it spoke {heard}")
        return heard

    def close(self):
        os.close(self.writer)


def orca_environment(env):
    """Orca and the speech server it starts keep their settings, caches and logs in the test's folder,
    and speak through speech-dispatcher's dummy module."""
    folders = {name: os.path.join(WORK, name) for name in ("home", "config", "cache", "data")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)
    os.makedirs(os.path.join(folders["config"], "speech-dispatcher"))
    with open(os.path.join(folders["config"], "speech-dispatcher", "speechd.conf"), "w") as f:
        f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
    return dict(env, HOME=folders["home"], XDG_CONFIG_HOME=folders["config"], XDG_CACHE_HOME=folders["cache"],
                XDG_DATA_HOME=folders["data"])


def board_as_read(accessible):
    """The board as eight row strings, from the names of its squares on the accessibility bus."""
    board = next(node for node in accessible.nodes() if node.get_name() == "盤面")
    names = [board.get_child_at_index(i).get_name() for i in range(board.get_child_count())]
    if len(names) != 64:
        fail(f"the board shows {len(names)} squares to a screen reader")
    cell = {"空き": ".", "白": "W", "黒": "B"}
    return ["".join(cell[names[8 * y + x].split("：")[1]] for x in range(8)) for y in range(8)]


def name(x, y):
    return f"{'abcdefgh'[x]}{y + 1}"


with XServer() as x:
    env = x.env
    speech = Speech(os.path.join(WORK, "orca.log"))
    orca = subprocess.Popen(["orca", "--debug-file", speech.terminal, "-u", os.path.join(WORK, "orca-settings")],
                            env=orca_environment(env), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        speech.wait_for(lambda said: said == "Screen reader on", "that it is on", 30)
        with Program(PROGRAM, env) as game:
            accessible = game.accessible
            run(env, "xdotool", "windowfocus", "--sync", game.window)
            speech.wait_for(lambda said: said.startswith("開始"), "開始, which has the focus at the start", 10)

            def tab_to(target, expected):
                """Tab until 'target' has the focus, and Orca says what matches 'expected' for it."""
                for _ in range(4):
                    before = accessible.focused_name()
                    game.keys("Tab")
                    wait_for(lambda: accessible.focused_name() != before, 5, f"Tab to move the focus from {before}")
                    if accessible.focused(target):
                        speech.wait_for(lambda said: re.match(expected, said), f"{expected} when Tab reached {target}")
                        return
                fail(f"Tab does not reach {target}")

            wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 10, "the user's turn, after a computer that opens")
            tab_to("盤面", "盤面")
            tab_to("開始", "開始 " + BUTTON)
            tab_to("盤面", "盤面")
            cursor, arrows = [0, 0], [0]

            def place(board, x, y):
                steps = ["Right" if x > cursor[0] else "Left"] * abs(x - cursor[0]) + \
                        ["Down" if y > cursor[1] else "Up"] * abs(y - cursor[1])
                for step in steps:
                    cursor[0] += {"Right": 1, "Left": -1}.get(step, 0)
                    cursor[1] += {"Down": 1, "Up": -1}.get(step, 0)
                    expected = f"{name(*cursor)}：" + {"W": "白", "B": "黒", ".": "空き"}[board[cursor[1]][cursor[0]]]
                    game.keys(step)
                    heard = speech.wait_for(lambda said: SQUARE.match(said), f"the square after {step}")
                    if [said for said in heard if SQUARE.match(said)] != [expected]:
                        fail(f"{step} onto {expected}, and Orca said {heard}")
                    arrows[0] += 1
                game.keys("Return")
                speech.wait_for(lambda said: "PCの番" in said or "終了" in said, "the turn after the user's move")

            def pass_turn(board):
                tab_to("開始", "開始 " + BUTTON)
                tab_to("パス", "パス " + BUTTON)
                game.keys("space")
                speech.wait_for(lambda said: "PCの番" in said, "the computer's turn after the pass")
                if not accessible.focused("盤面"):
                    tab_to("盤面", "盤面")

            def answered():
                # The computer answers about a second later: its move, or its pass, then the turn.
                heard = speech.wait_for(lambda said: "ユーザーの番" in said or "終了" in said, "the computer's answer")
                answers = [said for said in heard if "最後の手：" in said or "コンピューター：パス" in said]
                if len(answers) != 1:
                    fail(f"the computer's answer was spoken {len(answers)} times: {heard}")

            moves, passes = play_match(accessible, lambda: board_as_read(accessible), place, pass_turn, answered)
            status = accessible.status()
            if not status.endswith("　終了"):
                fail(f"the match ended without the closing score line: {status}")
            wait_for(lambda: any(status in said for said in speech.all()), 5, f"Orca to speak the final score {status}")
            print(f"a whole match heard with Orca: {moves} moves, {passes} passes, {arrows[0]} arrows each spoken, {status}")
            game.close()
    finally:
        orca.terminate()
        try:
            orca.wait(timeout=10)
        except subprocess.TimeoutExpired:
            orca.kill()
        speech.close()
print("passed")
