#!/usr/bin/env python3
"""Prints how long a turn of ピタロ takes to listen to, news in full and brief: whole matches played
by ear by bench/listening.cpp, each utterance timed as espeak-ng's Japanese voice speaks it at its
default rate, summed by part of the turn (the user's own move, the computer's, L, the squares the
cursor reaches on the way, the echo of the keys), per turn on average, with the slowest tenth of
turns and a whole match; and the brief turn with every word left out, only its squares and numbers
said: the least that any wording of the same facts takes.

Usage: python3 bench/listening.py build [matches]
"""
import collections
import os
import re
import statistics
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ThreadPoolExecutor

BUILD = sys.argv[1]
MATCHES = sys.argv[2] if len(sys.argv) > 2 else "8"
PARTS = [("own", "own move's news"), ("computer", "computer's news"), ("L", "L"),
         ("squares", "squares on the way"), ("echo", "key echo")]


def utterances(brief):
    """(match, turn, part, text) for each utterance of the matches played."""
    driver = os.path.join(BUILD, "bench", "pitaro_listening")
    command = ["dbus-run-session", "--", "sh", "-c",
               "dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress "
               '>/dev/null && exec xvfb-run -a "$@"', "sh", driver, "--matches", MATCHES] + (["--brief"] if brief else [])
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    output = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            check=True).stdout
    lines = [line.split("\t", 3) for line in output.splitlines() if line.count("\t") == 3]
    return [(int(match), int(turn), part, text) for match, turn, part, text in lines]


def seconds(text, folder):
    """How long espeak-ng's Japanese voice takes to say 'text' at its default rate."""
    path = os.path.join(folder, f"{abs(hash(text))}.wav")
    subprocess.run(["espeak-ng", "-v", "ja", "-w", path, text], check=True)
    with wave.open(path) as sound:
        return sound.getnframes() / sound.getframerate()


def bare(said):
    """The utterances with only their squares and numbers, the keys' echo as it is."""
    return [(match, turn, part, text if part == "echo" else " ".join(re.findall(r"[a-h][1-8]|\d+", text)) or text)
            for match, turn, part, text in said]


def per_turn(said, durations):
    """Each part's seconds in each turn of the user's, the computer's opening left out."""
    turns = collections.defaultdict(lambda: collections.Counter())
    for match, turn, part, text in said:
        if turn:
            turns[(match, turn)][part] += durations[text]
    return list(turns.values())


def main():
    runs = {"full": utterances(False), "brief": utterances(True)}
    runs["bare"] = bare(runs["brief"])
    texts = {text for said in runs.values() for *_, text in said}
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(os.cpu_count()) as pool:
        durations = dict(zip(texts, pool.map(lambda text: seconds(text, folder), texts)))
    turns = {kind: per_turn(said, durations) for kind, said in runs.items()}
    matches = int(MATCHES)
    print(f"{matches} whole matches, {len(turns['full'])} turns in full and {len(turns['brief'])} brief; "
          "seconds of espeak-ng ja at its default rate")
    print()
    print("| part of a turn | full | brief |")
    print("|---|---|---|")
    for part, name in PARTS:
        print(f"| {name} | " + " | ".join(f"{statistics.mean(t[part] for t in turns[kind]):.1f} s"
                                           for kind in ("full", "brief")) + " |")
    totals = {kind: sorted(sum(t.values()) for t in turns[kind]) for kind in turns}
    print("| **a turn, on average** | " + " | ".join(f"**{statistics.mean(totals[kind]):.1f} s**"
                                                 for kind in ("full", "brief")) + " |")
    print("| the slowest tenth of turns, from | " +
          " | ".join(f"{totals[kind][len(totals[kind]) * 9 // 10]:.1f} s" for kind in ("full", "brief")) + " |")
    print("| a whole match | " + " | ".join(f"{sum(totals[kind]) / matches / 60:.1f} min"
                                          for kind in ("full", "brief")) + " |")
    print()
    print(f"Brief with only its squares and numbers said: {statistics.mean(totals['bare']):.1f} s a turn")


main()
