#!/usr/bin/env python3
"""Prints how long a turn of ピタロ takes to listen to, news in full and brief: whole matches played
by ear by bench/listening.cpp, each utterance timed as espeak-ng's Japanese voice speaks it at its
default rate, summed by part of the turn (the user's own move, the computer's, L, the squares the
cursor reaches on the way, the echo of the keys), per turn on average, with the slowest tenth of
turns and a whole match.

Then as a practised player listens, who presses each next key as soon as what he needs has been
said, and a screen reader stops speaking at every key: of L only up to the first square it names,
which he plays; nothing of the squares on the way; a key's echo only where nothing that takes the
focus cuts it short, as the squares on the way and, where a screen reader says it, the focused
square's new name do; all of his own move's news, which the computer's follows; of the computer's
up to its last square, the discs it turned, as L tells where he may place; and no copy of a news
told again after the screen reader stopped speaking, which cut the first short before it began. And the least the same facts take:
the practised turn with every word left out, only its squares and numbers said.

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
SQUARE = re.compile(r"[a-h][1-8]")


def utterances(brief):
    """(match, turn, part, kind, text) for each utterance of the matches played."""
    driver = os.path.join(BUILD, "bench", "pitaro_listening")
    command = ["dbus-run-session", "--", "sh", "-c",
               "dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress "
               '>/dev/null && exec xvfb-run -a "$@"', "sh", driver, "--matches", MATCHES] + (["--brief"] if brief else [])
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    output = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            check=True).stdout
    lines = [line.split("\t", 4) for line in output.splitlines() if line.count("\t") == 4]
    return [(int(match), int(turn), part, kind, text) for match, turn, part, kind, text in lines]


def seconds(text, folder):
    """How long espeak-ng's Japanese voice takes to say 'text' at its default rate."""
    path = os.path.join(folder, f"{abs(hash(text))}.wav")
    subprocess.run(["espeak-ng", "-v", "ja", "-w", path, text], check=True)
    with wave.open(path) as sound:
        return sound.getnframes() / sound.getframerate()


def bare(text):
    """Only the squares and numbers of an utterance."""
    return " ".join(re.findall(r"[a-h][1-8]|\d+", text)) or text


def turns_of(said):
    """Each turn of the user's as its utterances, in order, the computer's opening left out."""
    turns = collections.defaultdict(list)
    for match, turn, part, kind, text in said:
        if turn:
            turns[(match, turn)].append((part, kind, text))
    return list(turns.values())


def heard_whole(turn):
    """Each utterance of a turn, with its text."""
    return [(part, text) for part, _, text in turn]


def heard_practised(turn):
    """What a practised player hears of each utterance of a turn: the part, and the text heard."""
    heard = []
    for i, (part, kind, text) in enumerate(turn):
        after = turn[i + 1:]
        if kind == "echo" and after and after[0][1] == "focus":
            continue
        if part == "squares":
            continue
        squares = list(SQUARE.finditer(text))
        if part == "L" and squares:
            text = text[:squares[0].end()]
        if part == "computer" and kind == "notice" and squares:
            text = text[:squares[-1].end()]
        stopped_then_again = any(k == "focus" for _, k, _ in after) and any(
            k == "notice" and t == text for _, k, t in after)
        if kind == "notice" and stopped_then_again:
            continue
        heard.append((part, text))
    return heard


def main():
    runs = {"full": utterances(False), "brief": utterances(True)}
    turns = {kind: turns_of(said) for kind, said in runs.items()}
    heard = {kind: [heard_whole(turn) for turn in turns[kind]] for kind in runs}
    for kind in runs:
        heard[kind + " practised"] = [heard_practised(turn) for turn in turns[kind]]
    heard["least practised"] = [[(part, text if part == "echo" else bare(text)) for part, text in turn]
                                for turn in heard["brief practised"]]
    texts = {text for turns_heard in heard.values() for turn in turns_heard for _, text in turn}
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(os.cpu_count()) as pool:
        durations = dict(zip(texts, pool.map(lambda text: seconds(text, folder), texts)))
    parts = {kind: [collections.Counter() for _ in turns_heard] for kind, turns_heard in heard.items()}
    for kind, turns_heard in heard.items():
        for counter, turn in zip(parts[kind], turns_heard):
            for part, text in turn:
                counter[part] += durations[text]
    matches = int(MATCHES)
    columns = ["full", "brief", "full practised", "brief practised", "least practised"]
    print(f"{matches} whole matches, {len(turns['full'])} turns in full and {len(turns['brief'])} brief; "
          "seconds of espeak-ng ja at its default rate")
    print()
    print("| part of a turn | " + " | ".join(columns) + " |")
    print("|---" * (len(columns) + 1) + "|")
    for part, name in PARTS:
        print(f"| {name} | " + " | ".join(f"{statistics.mean(t[part] for t in parts[kind]):.1f} s"
                                           for kind in columns) + " |")
    totals = {kind: sorted(sum(t.values()) for t in parts[kind]) for kind in columns}
    print("| **a turn, on average** | " + " | ".join(f"**{statistics.mean(totals[kind]):.1f} s**"
                                                 for kind in columns) + " |")
    print("| the slowest tenth of turns, from | " +
          " | ".join(f"{totals[kind][len(totals[kind]) * 9 // 10]:.1f} s" for kind in columns) + " |")
    print("| a whole match | " + " | ".join(f"{sum(totals[kind]) / matches / 60:.1f} min" for kind in columns) + " |")


main()
