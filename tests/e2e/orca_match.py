#!/usr/bin/env python3
"""A whole match of ピタロ played by ear: with the keyboard while the Orca screen reader runs, in Xvfb,
each move decided only from what Orca speaks, as its debug log records it.

The player keeps the board in mind from the starting discs, the spoken moves and the discs each
turned, and whenever the board cannot change, on its own turn once the computer's answer has been
told and at the end, that board, and the board W reads out, must be the real one, as the
accessibility bus shows it; right after its own move the computer may answer at any moment. On each
of its turns it hears the legal squares with L, each with the discs it would turn, picks one and
reaches it with its column's letter and its row's digit (none where the letter reached its row),
three keys at most before Return; on its first three turns it also has Y, T and X read the row, the
column and the diagonals there, which must be the real board's. It hears whose turn it is with how
many squares are legal, a forced pass and the closing score; has R say the news again, whole, on
each of its turns; has Orca's "where am I" (the keypad's Enter) say the cursor's square after each
of the computer's answers, which must be the real board's; has Orca's review keys on the keypad
(NumLock off) leave the cursor where it is; and never has a move refused. Its first moves are a plan
that ends in a forced pass for each of the four ways a match can open; after that it takes the first
square L names. Speech goes to speech-dispatcher's dummy module, set up in the test's own folder.

It hears F1 say every key. With --brief it switches the news to brief with V first, and keeps the
board from brief news. A square whose new name Orca says of its own accord (Orca 48 does, for the
focused square) is taken in with the notice after it, which must not name that square again. At the
end it steps back with Shift+R through every notice of the match, in full, to the first.

Nothing Orca is given to say may hold a kanji, which espeak-ng, Debian's own voice, cannot say: the
player hears it all in kana, and reads it back in the window's words.

No notice may begin with a role word: on a Qt that cannot announce, the hidden notification that
carries the news lies in the status bar, where Orca says none.
"""
import re
import sys

from board import legal_squares, turned_by
from display import XServer
from processes import fail, run, wait_for
from program import Program
from orca import Orca

PROGRAM = sys.argv[1]
# Brief news, switched on with V once the match has started.
BRIEF = "--brief" in sys.argv[2:]
ROLE_WORD = "notification"
# A square as the cursor reaches it: in full, as in "c4：空き　1枚返せる"; brief, as in "c4：1まい",
# read in the window's words as "c4：1枚".
SQUARE = re.compile(r"^([a-h][1-8])：(?:空き　(\d+)枚返せる|(\d+)枚|空き|白|黒)$")
DISC = re.compile(r"^([a-h][1-8])：(白|黒)$")
# L's answer: in full with its heading, brief without.
LEGAL = re.compile(r"^置ける場所(：|がありません$)" if not BRIEF else r"^([a-h][1-8].*枚|置ける場所がありません)$")
WORDS = {".": "空き", "W": "白", "B": "黒"}
# What the window tells of the match, as opposed to the names of what has the focus and the
# squares the cursor reaches. Brief, the computer's move begins with its square, as in "c3　".
NEWS = re.compile(r"最後の手：|返した石：|あなたの色：|の番|終了|あなた：\d|指定した|コンピューター：パス|置ける場所：\d+$|"
                  r"パスしてください$")
# Everything Orca is told comes in kana; read in the window's words, as the rest of the test has
# them.
KANA = [(r"さいごのて：", "最後の手："), (r"かえしたいし：", "返した石："), (r"おけるばしょ", "置ける場所"),
        (r"あなたのいろ：しろ", "あなたの色：白"), (r"あなたのいろ：くろ", "あなたの色：黒"), (r"PC のばん", "PCの番"),
        (r"ユーザーのばん", "ユーザーの番"), (r"していしたばしょにはおけません", "指定した場所には置けません"),
        (r"あなた：(\d+)　　PC：(\d+)", r"あなた：\1　　ＰＣ：\2"), (r"しゅうりょう", "終了"),
        (r"(\d+)まいかえせる", r"\1枚返せる"), (r"(\d+)まい", r"\1枚"), (r"(\d)ぎょうめ：", r"\1行目："),
        (r"([a-h]) れつ：", r"\1列："), (r"ななめ ", "斜め "), (r"あき", "空き"), (r"しろ", "白"), (r"くろ", "黒"),
        (r"みじかいよみあげ", "短い読み上げ"), (r"くわしいよみあげ", "詳しい読み上げ"), (r"ばんめん", "盤面"),
        (r"かいし", "開始"), (r"F1：キーのせつめい", "F1：キーの説明")]
# A kanji, which espeak-ng, Debian's own voice, cannot say.
KANJI = re.compile(r"[\u4e00-\u9fff]")


def in_words(text):
    """What was said, in the window's words."""
    for kana, words in KANA:
        text = re.sub(kana, words, text)
    return text


HELP = in_words("キー：やじるしでいどう、a から h でれつ、1 から 8 でぎょうへ。N でつぎのおけるばしょ、Enter でおく。"
                "L でおけるばしょ、Y でぎょう、T でれつ、X でななめ、W でばんめんぜんたいをよむ。R でさいしんのおしらせ、"
                "Shift+R でそのまえ。V でみじかいよみあげとくわしいよみあげをきりかえ。F1 でこのせつめい。"
                "パッド：じゅうじキーとひだりスティックでいどう、A でおく、B でさいしんのおしらせ、X でパス、"
                "Y と RB でつぎのおけるばしょ、LB でそのまえ、Start でかいし、Back でこのせつめい。")
NAME = re.compile(r"盤面|開始|パス|[a-h][1-8]：")
# The role word after a button's name: Orca 43 says "push button", Orca 48 "button".
BUTTON = r"(push )?button"
# Moves that end in a forced pass for the user, by who opens and the user's colour: the computer
# answers each the same way every time.
PLANS = {
    (True, "W"): "f6 f4 f2 c6 h4 d2 g2",
    (True, "B"): "c3 c5 f3 c7 a4 g7 a5",
    (False, "W"): "e6 c4 e8 c2 g6 g4 g7",
    (False, "B"): "c3 c5 f3 b7 a5 c7 c2 g7",
}


def board_as_read(accessible):
    """The board as eight row strings, from the names of its squares on the accessibility bus, in
    full or brief ("d4：白" or "d4：しろ")."""
    board = accessible.named("ばんめん")
    names = [board.get_child_at_index(i).get_name() for i in range(board.get_child_count())]
    if len(names) != 64:
        fail(f"the board shows {len(names)} squares to a screen reader")
    cell = {"白": "W", "黒": "B", "し": "W", "く": "B"}
    return ["".join(cell.get(names[8 * y + x][3:4], ".") for x in range(8)) for y in range(8)]


def square_of(name):
    return "abcdefgh".index(name[0]), int(name[1]) - 1


def name_of(x, y):
    return "abcdefgh"[x] + str(y + 1)


def runs(cells):
    """Squares read as the program reads them: runs of equal squares, one by its word, more by the
    word and their count."""
    parts, i = [], 0
    while i < len(cells):
        j = i
        while j < len(cells) and cells[j] == cells[i]:
            j += 1
        parts.append(WORDS[cells[i]] + (f"{j - i}つ" if j - i > 1 else ""))
        i = j
    return "、".join(parts)


def row_reading(board, y):
    return f"{y + 1}行目：" + runs(board[y])


def column_reading(board, x):
    return f"{'abcdefgh'[x]}列：" + runs([board[y][x] for y in range(8)])


def diagonals_reading(board, x, y):
    readings = []
    for dx in (1, -1):
        back = min(y, x if dx > 0 else 7 - x)
        squares = []
        sx, sy = x - dx * back, y - back
        while 0 <= sx < 8 and 0 <= sy < 8:
            squares.append((sx, sy))
            sx, sy = sx + dx, sy + 1
        if len(squares) > 1:
            readings.append(f"斜め {name_of(*squares[0])}から{name_of(*squares[-1])}：" +
                            runs([board[b][a] for a, b in squares]))
    return "　".join(readings)


def board_from_reading(reading):
    """The eight rows of the board as W read them out."""
    rows = reading.split("　")
    if [row.split("：")[0] for row in rows] != [f"{y}行目" for y in range(1, 9)]:
        fail(f"W read no board of eight rows: {reading}")
    cells = {word: cell for cell, word in WORDS.items()}
    board = []
    for row in rows:
        line = ""
        for part in row.split("：", 1)[1].split("、"):
            run_ = re.fullmatch(r"(空き|白|黒)(?:(\d+)つ)?", part)
            if not run_:
                fail(f"W read {part} in {row}")
            line += cells[run_[1]] * int(run_[2] or 1)
        if len(line) != 8:
            fail(f"W read a row of {len(line)} squares: {row}")
        board.append(line)
    return board


class News:
    """A notice as the player understands it: the move with the discs it turned, the user's colour,
    whose turn it is with how many squares are legal, and the status line. 'heard' are the squares
    whose new names Orca said of its own accord just before, which the news then leaves out."""

    def __init__(self, text, heard=(), at=0):
        self.text, self.heard, self.at = text, dict(heard), at
        move = re.search(r"最後の手：([a-h][1-8])", text) or re.match(r"([a-h][1-8])　", text)
        self.move = move[1] if move else None
        turned = re.search(r"返した石：([a-h][1-8](?:、[a-h][1-8])*)", text)
        self.turned = turned[1].split("、") if turned else []
        colour = re.search(r"あなたの色：(白|黒)", text)
        self.colour = {"白": "W", "黒": "B"}[colour[1]] if colour else None
        turn = re.search(r"(PCの番|ユーザーの番)(　置ける場所：\d+|　置ける場所がありません　パスしてください)?", text)
        self.turn = turn[0] if turn else "終了" if text.endswith("　終了") else None
        legal = re.search(r"置ける場所：\d+|置ける場所がありません　パスしてください", text)
        self.legal = legal[0] if legal else None
        self.computer_passed = "コンピューター：パス" in text
        status = re.search(r"(あなた：(\d+)　　ＰＣ：(\d+)(　終了)?|コンピューター：パス|指定した場所には置けません)$", text)
        self.status = status[0] if status else None
        self.score = (int(status[2]), int(status[3])) if status and status[2] else None


class Player:
    """The blind player: keys in, speech out, the board kept in mind from what was spoken."""

    def __init__(self, speech):
        self.speech, self.game = speech, None  # the program, once it runs
        self.board = [list(row) for row in ("........", "........", "........", "...WW...",
                                            "...BB...", "........", "........", "........")]
        self.colour = None
        # The latest news of each part, as R must say it again: the last move and the discs it
        # turned, whose turn it is, and the status line.
        self.move, self.turned, self.turn, self.status = None, [], None, None
        # Notices heard and not yet taken, and everything else Orca spoke; the squares' new names
        # Orca said of its own accord since the last key or notice.
        self.pending, self.names, self.renamed = [], [], {}
        # How many things Orca has said and stopped saying, the places where it stopped and where a
        # notice was told again; the last notice heard, and the news of the user's last move.
        self.said, self.stops, self.told_again, self.last_notice, self.own_news = 0, [], [], None, None
        self.own_moves = self.own_moves_told_again = 0
        # The moves of the notices taken, one for each notice of the match, oldest first.
        self.match_news = []
        self.presses = {"R": 0, "W": 0}
        self.most_keys_a_turn = 0
        self.cursor = (0, 0)
        self.lines_read = self.whereabouts = self.renames_heard = 0

    def listen(self):
        for heard in self.speech.events():
            self.said += 1
            if heard is None:
                self.stops.append(self.said)
                continue
            if KANJI.search(heard):
                fail(f"Orca was given a kanji to say, which espeak-ng cannot: {heard}")
            said = in_words(heard)
            if said.startswith(ROLE_WORD):
                fail(f"a notice begins with its role word: {said}")
            if NEWS.search(said) and not NAME.match(said):
                if "指定した場所には置けません" in said:
                    fail(f"a move was refused: {said}")
                # A notice told again, since the last key, after Orca stopped speaking, which may
                # have cut it short.
                if self.last_notice and self.last_notice.text == said and \
                        any(stop > self.last_notice.at for stop in self.stops):
                    self.told_again.append(self.said)
                    continue
                self.last_notice = News(said, self.renamed, self.said)
                self.pending.append(self.last_notice)
                self.renamed = {}
            else:
                self.names.append(said)
                disc = DISC.match(said)
                if disc:
                    self.renamed[disc[1]] = {"白": "W", "黒": "B"}[disc[2]]
        return self.pending

    def keys(self, *names):
        """Keys pressed; what Orca names from then on is their answer, not what it said before. The
        news of the user's last move must have been heard whole: where Orca stopped speaking after
        it, before these keys, it must have been told again since."""
        self.listen()
        if self.own_news:
            stop = next((stop for stop in self.stops if stop > self.own_news.at), None)
            if stop and not any(again > stop for again in self.told_again):
                fail(f"Orca stopped speaking after the news of the move, {self.own_news.text}, and it was not told again")
            self.own_moves += 1
            self.own_moves_told_again += bool(stop)
            self.own_news = None
        self.last_notice = None
        self.names.clear()
        self.renamed = {}
        self.game.keys(*names)

    def next_news(self, test, what, seconds=5):
        """The next notice, which must be 'what', as 'test' tells: a notice spoken twice, or one
        that came unasked, fails the test."""
        wait_for(self.listen, seconds, f"Orca to speak {what}; it spoke {self.names[-5:]}")
        news = self.pending.pop(0)
        if not test(news):
            fail(f"Orca spoke {news.text} where {what} was due")
        return news

    def next_name(self, pattern, what, seconds=5):
        """The next thing spoken that matches 'pattern', other speech passed over."""
        def heard():
            self.listen()
            while self.names:
                said = self.names.pop(0)
                if re.match(pattern, said):
                    return said
            return None
        return wait_for(heard, seconds, f"Orca to speak {what}")

    def take(self, news, colour=None, mover=None):
        """A notice taken in, with the squares' new names heard just before it, each of which it
        must leave out: the board kept in mind follows the move, placed in 'colour' by 'mover' (the
        user or the computer), whose turn brief news leaves out; the score line must count the discs
        on it."""
        # A square said as the board in mind has it is the focus reaching it, not a new name.
        news.heard = {square: disc for square, disc in news.heard.items()
                      if self.board[square_of(square)[1]][square_of(square)[0]] != disc}
        self.renames_heard += len(news.heard)
        for square, disc in news.heard.items():
            if square in news.text:
                fail(f"{square} was said twice: its new name, then the news {news.text}")
            x, y = square_of(square)
            if self.board[y][x] == "." and disc == colour and not news.move:
                news.move = square
            elif self.board[y][x] == opponent(disc) and disc == colour:
                news.turned.append(square)
        self.match_news.append(news.move)
        if news.move:
            x, y = square_of(news.move)
            if self.board[y][x] != ".":
                fail(f"{news.move} was placed on a square already taken in the board kept in mind: {news.text}")
            self.board[y][x] = colour
            for turned in news.turned:
                tx, ty = square_of(turned)
                if self.board[ty][tx] != opponent(colour):
                    fail(f"{turned} was told turned to {colour}, but was no disc of the other colour: {news.text}")
                self.board[ty][tx] = colour
            self.move, self.turned = news.move, sorted(news.turned)
        if news.turn:
            self.turn = news.turn
        elif mover == "user":
            self.turn = "PCの番"
        elif mover == "computer":
            self.turn = "ユーザーの番　" + news.legal
        if news.status:
            self.status = news.status
        elif news.computer_passed:
            self.status = "コンピューター：パス"
        elif news.move:
            self.status = f"あなた：{self.count(self.colour)}　　ＰＣ：{self.count(opponent(self.colour))}"
        if news.score:
            kept = (self.count(self.colour), self.count(opponent(self.colour)))
            if kept != news.score:
                fail(f"the score line {news.status} does not count the board kept in mind, {self.rows()}")

    def rows(self):
        return ["".join(row) for row in self.board]

    def count(self, colour):
        return sum(row.count(colour) for row in self.board)

    def check_board(self, after):
        real = board_as_read(self.game.accessible)
        if self.rows() != real:
            fail(f"after {after}, the board kept from speech alone {self.rows()} is not the real board {real}")

    def focus(self, target, expected):
        """Tab until Orca names 'target' as it gets the focus: the board by its name, or by its cursor
        square, which takes the focus after it."""
        for _ in range(4):
            self.keys("Tab")
            if re.match(expected, self.next_name(r"開始|パス|盤面|[a-h][1-8]：", f"the name after Tab, on the way to {target}")):
                return
        fail(f"Tab does not reach {target}")

    def repeat(self):
        """R: the news again, whole, in full even while brief, the user's colour with it: the last
        move with every disc it turned, whose turn it is and the status line."""
        self.keys("r")
        self.presses["R"] += 1
        expected = (f"{'最後の手：' + self.move + '　返した石：' + '、'.join(self.turned) + '　' if self.move else ''}"
                    f"あなたの色：{WORDS[self.colour]}　{'' if self.status.endswith(self.turn) else self.turn + '　'}"
                    f"{self.status}")

        def whole(news):
            return (news.move == self.move and sorted(news.turned) == self.turned and
                    re.sub(r"返した石：\S*", "", news.text) == re.sub(r"返した石：\S*", "", expected))
        self.next_news(whole, f"the news again after R, {expected}")

    def step_back(self):
        """Shift+R, once for each notice of the match but the latest: every one before it, in full,
        newest first, back to the first, which tells the user's colour; once more, the first again."""
        for earlier in reversed(self.match_news[:-1]):
            self.keys("shift+r")
            news = self.next_news(lambda news: news.move == earlier, f"the notice of the move {earlier} after Shift+R")
            if news.heard:
                fail(f"Orca said {news.heard} before a notice told again: {news.text}")
        self.keys("shift+r")
        first = self.next_news(lambda news: news.colour == self.colour, "the first notice again after Shift+R")
        return len(self.match_news), first.text

    def help(self):
        """F1: every key, in Japanese."""
        self.keys("F1")
        heard = self.next_name("キー：", "the keys after F1")
        if heard != HELP:
            fail(f"F1 said {heard}")

    def read_board(self, after):
        """W: the whole board read out, which must be the real one and the one kept in mind."""
        self.keys("w")
        self.presses["W"] += 1
        heard = board_from_reading(self.next_name(r"1行目：", "the whole board after W"))
        real = board_as_read(self.game.accessible)
        if heard != real or heard != self.rows():
            fail(f"after {after}, W read {heard}; the real board is {real}, the one kept in mind {self.rows()}")

    def where_am_i(self, after):
        """Orca's "where am I", the keypad's Enter: the square under the cursor as the real board has
        it now, never as Orca read it before."""
        self.keys("KP_Enter")
        heard = self.next_name(r".*[a-h][1-8]：", f"where the cursor is after {after}")
        said = re.search(r"([a-h][1-8])：(空き(　\d+枚返せる)?|\d+枚|白|黒)(　F1：キーの説明)?", heard)[0]
        x, y = self.cursor
        real = in_words(self.game.accessible.named("ばんめん").get_child_at_index(8 * y + x).get_name())
        if said != real:
            fail(f"after {after}, where am I said {heard}; the square is {real}")
        self.whereabouts += 1

    def review_with_keypad(self):
        """Orca's review keys on the keypad, NumLock off: arrows, Home, End, Page Up, Page Down and
        Begin, which must leave the cursor where it is. Y, pressed after them, reads its row."""
        before = self.game.accessible.focused_part("ばんめん")
        self.keys("KP_Up", "KP_Down", "KP_Left", "KP_Right", "KP_Home", "KP_End", "KP_Prior", "KP_Next", "KP_Begin")
        self.keys("y")
        row = self.next_name(r"\d行目：", "the row after the keypad's review keys")
        # What the review read out of the window, its labels among them, is no news.
        self.pending.clear()
        after = self.game.accessible.focused_part("ばんめん")
        if after != before or not row.startswith(f"{self.cursor[1] + 1}行目："):
            fail(f"the keypad's review keys moved the cursor: {before} became {after}, and Y read {row}")

    def read_lines(self):
        """Y, T and X at the cursor: its row, column and diagonals, as the real board has them."""
        real = board_as_read(self.game.accessible)
        x, y = self.cursor
        for key, expected in (("y", row_reading(real, y)), ("t", column_reading(real, x)),
                              ("x", diagonals_reading(real, x, y))):
            self.keys(key)
            heard = self.next_name(r"\d行目：|[a-h]列：|斜め ", f"what {key.upper()} reads at {name_of(x, y)}")
            if heard != expected:
                fail(f"{key.upper()} at {name_of(x, y)} read {heard}, not {expected}")
        self.lines_read += 1

    def legal(self):
        """L: the legal squares with the discs each would turn, which must be the kept board's."""
        self.keys("l")
        heard = self.next_name(LEGAL.pattern, "the legal squares after L")
        if heard == "置ける場所がありません":
            return {}
        named = {square: int(count) for squares, count in re.findall(r"([a-h][1-8](?:、[a-h][1-8])*)で(\d+)枚", heard)
                 for square in squares.split("、")}
        expected = {name_of(x, y): turned_by(self.rows(), x, y, self.colour)
                    for x, y in legal_squares(self.rows(), self.colour)}
        # In groups by the discs they turn, the most first, squares in reading order within a group.
        counts = sorted(set(expected.values()), reverse=True)
        grouped = "　".join("、".join(s for s in expected if expected[s] == c) + f"で{c}枚" for c in counts)
        if named != expected or heard != ("" if BRIEF else "置ける場所：") + grouped:
            fail(f"L said {heard}, where the board kept in mind has {grouped}")
        return named

    def place(self, target, legal, read_lines):
        """'target', or the first square L named, reached with its letter and, where the cursor is
        not in its row yet, its digit, then Return."""
        target = target or next(iter(legal))
        if target not in legal:
            fail(f"L did not name {target} among {legal}, on {self.rows()}")
        x, y = square_of(target)
        self.keys(target[0])
        heard = self.next_name(rf"{name_of(x, self.cursor[1])}：", f"the square the letter {target[0]} reached")
        # L and the letter; and the digit, except where the letter reached the target's row already.
        pressed = 2
        if self.cursor[1] != y:
            self.keys(target[1])
            heard = self.next_name(rf"{target}：", f"the square the digit {target[1]} reached")
            pressed = 3
        square = SQUARE.match(heard)
        self.cursor = (x, y)
        self.most_keys_a_turn = max(self.most_keys_a_turn, pressed)
        if not square or int(square[2] or square[3] or 0) != legal[target]:
            fail(f"{target} was named {heard}, though L said it turns {legal[target]}")
        if read_lines:
            self.read_lines()
        self.keys("Return")
        # The user's own move: brief, or where Orca has said the square's new name, the news leaves
        # its square out.
        news = self.next_news(lambda news: news.move in (target, None) and news.turned, f"the move on {target}")
        self.own_news = news
        news.move = target
        self.take(news, self.colour, "user")
        if len(news.turned) != legal[target]:
            fail(f"{target} was named as turning {legal[target]} discs, and its move told {news.turned}")


def opponent(colour):
    return "B" if colour == "W" else "W"


with XServer() as x:
    env = x.env
    with Orca(env) as speech:
        player = Player(speech)
        player.next_name("Screen reader on$", "that it is on", 90)
        with Program(PROGRAM, env) as game:
            player.game = game
            run(env, "xdotool", "windowfocus", "--sync", game.window)
            # The start tells the user's colour and whose turn it is, and the computer's move if it
            # has opened already.
            start = player.next_news(lambda news: news.colour, "the match at the start", 10)
            player.colour = start.colour
            player.take(start, opponent(start.colour))
            # Told together once the window is there, the program's first notices were two: the
            # match, then the computer's opening.
            if start.move:
                player.match_news.insert(0, None)
            plan = PLANS[(start.turn.startswith("ユーザーの番") and not start.move, player.colour)].split()
            player.focus("盤面", r"盤面|[a-h][1-8]：")
            player.help()
            if BRIEF:
                player.keys("v")
                player.next_name("短い読み上げ$", "that the news is brief now")
            moves = passes = 0
            while True:
                if player.turn.startswith("PCの番"):
                    news = player.next_news(lambda news: news.move or news.computer_passed or news.heard,
                                            "the computer's answer", 10)
                    player.take(news, opponent(player.colour), "computer")
                    player.check_board(f"the computer's answer {news.text}")
                    player.read_board(f"the computer's answer {news.text}")
                    player.where_am_i(f"the computer's answer {news.text}")
                if player.turn == "終了":
                    break
                player.repeat()
                legal = len(legal_squares(player.rows(), player.colour))
                if player.turn != "ユーザーの番" + (f"　置ける場所：{legal}" if legal else
                                                   "　置ける場所がありません　パスしてください"):
                    fail(f"the turn was told as {player.turn}, with {legal} legal squares on {player.rows()}")
                named = player.legal()
                if len(named) != legal:
                    fail(f"L named {len(named)} squares, where the board kept in mind has {legal}")
                if moves == 0:
                    player.review_with_keypad()
                if legal:
                    player.place(plan.pop(0) if plan else None, named, read_lines=moves < 3)
                    moves += 1
                else:
                    player.focus("パス", "パス " + BUTTON)
                    player.keys("space")
                    player.take(player.next_news(lambda news: news.turn == "PCの番", "the computer's turn after the pass"))
                    # パス is disabled with the turn, and the focus goes on to the board.
                    wait_for(lambda: game.accessible.focused("ばんめん"), 5, "the focus on the board after the pass")
                    passes += 1
            if not player.status.endswith("　終了"):
                fail(f"the match ended without the closing score line: {player.status}")
            player.check_board("the end of the match")
            player.read_board("the end of the match")
            if not passes:
                fail("the plan ended in no forced pass")
            if game.accessible.status() != player.status:
                fail(f"the closing score line heard, {player.status}, is not the one shown, {game.accessible.status()}")
            if player.lines_read < 3:
                fail(f"Y, T and X were checked at {player.lines_read} squares, not 3")
            notices, first = player.step_back()
            print(f"a whole match played by ear with Orca, the news {'brief' if BRIEF else 'in full'}: {moves} moves, each found with L and reached with a letter "
                  f"and, where needed, a digit (at most {player.most_keys_a_turn} keys a turn besides Return), none refused; "
                  f"the board read with W {player.presses['W']} times, always the real one; the row, column "
                  f"and diagonals read at {player.lines_read} squares; forced passes heard and passed: {passes}; "
                  f"the news said again by R: {player.presses['R']} times; where am I right {player.whereabouts} "
                  f"times; the keypad's review keys left the cursor; F1 heard; no square said twice "
                  f"(of {player.renames_heard} new names Orca said of its own accord); every move's news heard whole "
                  f"({player.own_moves_told_again} of {player.own_moves} told again after Orca stopped speaking); "
                  f"Shift+R back through "
                  f"all {notices} notices to the first, {first}; {player.status}")
            game.close()
print("passed")
