#!/usr/bin/python3
"""Plays a whole series as a blind pupil would, by ear: keys go in through
xdotool, and each problem is worked out from what Orca said, read from its
debug log. Some answers are wrong on purpose, at places drawn anew each run.
Counts and checks that every problem is announced at once with its three
numbers, that each known number is heard whole, that each correction is said
once after its notice (the last one with the score), and that nothing is said
after the score but the window.

Usage: hear_series.py PID ORCA_LOG SPOKEN_LOG [window|page]  (see ./run)
"""

import os
import random
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import french  # noqa: E402

SERIES_LENGTH = french.SERIES_LENGTH
QUIET = 0.7  # seconds without a new log line: Orca has handled the key
KEY_TIMEOUT = 15


def _problem_pattern():
    """The problem's sentence with its question, numbers and box left open."""
    holes = {"\x01": r"(\d+)", "\x02": "(.+)", "\x03": "(.+)"}
    sentence = french.problem("\x01", ["\x02"] * 4, 0).replace(french.BOX_NAMES[0], "\x03")
    return re.compile("^" + "".join(holes.get(c, re.escape(c)) for c in sentence) + "$")


PROBLEM = _problem_pattern()
EMPTY = french.EMPTY
BOXES = french.BOX_NAMES


# What differs between the window and the page: the notice's button as it takes
# the focus, and what is heard once the score's notice has closed.
FACES = {
    "window": {
        "loaded": lambda heard: f"{french.START} bouton." in heard,
        "start": False,
        "ok": f"{french.OK} bouton.",
        "back": lambda heard: f"{french.TITLE} cadre." in heard,
    },
    "page": {
        # Orca tells of the page loading, or not, depending on when it comes.
        "loaded": lambda heard: f"{french.START} bouton." in heard,
        "start": True,
        "ok": f"{french.OK} bouton.",
        "back": lambda heard: f"{french.TITLE} {french.EXERCISE}." in heard,
    },
}
FACE = {}


class Failure(Exception):
    pass


class Ear:
    """What Orca says, from its debug log; key echo ("espace ", "8 ") left out."""

    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")

    def __init__(self, log_path, spoken_path):
        self.log = open(log_path, encoding="utf-8", errors="replace")
        self.spoken = open(spoken_path, "w", encoding="utf-8")
        self.heard = []

    def _read(self):
        grew = False
        for line in self.log:
            grew = True
            found = self.LINE.search(line)
            if found and not found.group(1).endswith(" "):
                self.heard.append(found.group(1))
                self.spoken.write(f"  {found.group(1)}\n")
        self.spoken.flush()
        return grew

    def settle(self, until=None, timeout=KEY_TIMEOUT):
        """Reads until the log is quiet and, if given, until(heard since the call) holds."""
        start = len(self.heard)
        deadline = time.monotonic() + timeout
        last_growth = time.monotonic()
        while time.monotonic() < deadline:
            if self._read():
                last_growth = time.monotonic()
            done = until is None or until(self.heard[start:])
            if done and time.monotonic() - last_growth >= QUIET:
                return self.heard[start:]
            time.sleep(0.05)
        raise Failure(f"timed out; heard {self.heard[start:]!r}")

    def key(self, name, until=None):
        self._read()
        self.spoken.write(f"[{name}]\n")
        subprocess.run(["xdotool", "key", name], check=True)
        return self.settle(until)


def something(heard):
    """For a key that moves the focus: on a loaded machine its speech may come
    after a quiet spell, and must not be taken for the next key's."""
    return bool(heard)


def mentions(needle):
    return lambda heard: any(needle in line for line in heard)


def said(*needles):
    return lambda heard: all(n in heard for n in needles)


def problem_in(heard):
    for line in heard:
        found = PROBLEM.match(line)
        if found:
            return found
    return None


def parse_problem(heard, question):
    found = problem_in(heard)
    if found is None:
        raise Failure(f"question {question} was not announced; heard {heard!r}")
    number, *numbers, name = found.groups()
    if int(number) != question:
        raise Failure(f"announced as question {number}, expected {question}")
    empty = [i for i, n in enumerate(numbers) if n in EMPTY]
    if len(empty) != 1 or not all(n.isdigit() for i, n in enumerate(numbers) if i != empty[0]):
        raise Failure(f"announcement {found.group(0)!r} does not give three numbers and one empty box")
    if BOXES[empty[0]] != name:
        raise Failure(f"announcement {found.group(0)!r} names the wrong box to fill")
    return [int(n) if n.isdigit() else None for n in numbers], empty[0]


def answer_of(numbers, empty):
    # a/b = c/d: the missing number times the one diagonal to it equals the
    # product of the other two.
    diagonal = 3 - empty
    others = [numbers[i] for i in range(4) if i not in (empty, diagonal)]
    return others[0] * others[1] // numbers[diagonal]


def type_and_validate(ear, text, numbers, empty, counts):
    """Types text into the empty box, then tabs to "Valider", hearing each box passed."""
    for digit in text:
        ear.key(digit)
    for box in range(empty + 1, 4):
        heard = ear.key("Tab", mentions(f"{numbers[box]} sélectionné."))
        counts.boxes += 1
        if not box_heard_whole(heard, box, numbers[box]):
            counts.boxes_bad += 1
    ear.key("Tab", said(f"{french.VALIDATE} bouton."))
    return ear.key("space", mentions(FACE["ok"]))


def box_heard_whole(heard, box, number):
    """A known box is heard once, whole: its name, read-only, its number."""
    text = " ".join(heard)
    if f"{BOXES[box]} lecture seule" in text and re.findall(r"\d+", text) == [str(number)]:
        return True
    print(f"box {BOXES[box]!r} holding {number} was heard as {heard!r}")
    return False


def expect_nothing_hidden(heard, when):
    for word in (french.VALIDATE, french.NEXT, "Question"):
        if any(word in line for line in heard):
            raise Failure(f"{when}, Orca said {heard!r}, naming a hidden control or a problem")


def wrong_places():
    """Questions to answer wrong: one to three, the tenth among them one run in
    two; from TOLVERANE_ORCA_SEED when given, so that a failure can be replayed."""
    seed = os.environ.get("TOLVERANE_ORCA_SEED") or str(random.SystemRandom().randrange(1 << 32))
    rng = random.Random(int(seed))
    places = set(rng.sample(range(1, SERIES_LENGTH), rng.randint(1, 3)))
    if rng.random() < 0.5:
        places.add(SERIES_LENGTH)
    places = sorted(places)
    print(f"wrong answers at questions {places} (TOLVERANE_ORCA_SEED={seed})")
    return places


class Counts:
    """What was heard, over the whole series, against what should have been."""

    def __init__(self, wrong):
        self.wrong = wrong
        self.announced = 0  # problems announced as they appeared
        self.boxes = 0  # known numbers tabbed past
        self.boxes_bad = 0  # of those, heard cut, twice or not at all
        self.corrected = 0  # corrections heard once, after their notice
        self.hidden = 0  # lines naming a hidden control or a problem after the score

    def check(self):
        print(
            f"problems announced {self.announced}/{SERIES_LENGTH}; numbers heard cut or twice "
            f"{self.boxes_bad}/{self.boxes}; corrections heard after their notice "
            f"{self.corrected}/{len(self.wrong)}; hidden things said after the score {self.hidden}"
        )
        if (self.announced, self.boxes_bad, self.corrected, self.hidden) != (
            SERIES_LENGTH, 0, len(self.wrong), 0):
            raise Failure("the counts above are not all as they should be")


def once(heard, words):
    return sum(h.count(words) for h in heard) == 1


def play(ear, wrong):
    counts = Counts(wrong)
    ear.settle(FACE["loaded"], timeout=40)
    if FACE["start"]:
        time.sleep(3)
        ear.settle()
        # Focus moved by a key of the pupil's, as when a page has just been read out
        # on loading: the screen reader then follows the focus into the exercise.
        ear.key("Tab", something)
        ear.key("shift+Tab", mentions(f"{french.START} bouton."))
    heard = ear.key("space", problem_in)
    score = 0
    revisited = False
    for question in range(1, SERIES_LENGTH + 1):
        numbers, empty = parse_problem(heard, question)
        counts.announced += 1
        answer = answer_of(numbers, empty)
        print(f"question {question}: heard {numbers} -> {answer}")
        if question not in wrong:
            heard = type_and_validate(ear, str(answer), numbers, empty, counts)
            if not mentions(french.RIGHT)(heard):
                raise Failure(f"a right answer was met with {heard!r}")
            score += 1
            if question < SERIES_LENGTH:
                heard = ear.key("Return", problem_in)
            continue

        heard = type_and_validate(ear, str(answer + 1), numbers, empty, counts)
        if not mentions(french.WRONG)(heard):
            raise Failure(f"a wrong answer was met with {heard!r}")
        complete = list(numbers)
        complete[empty] = answer
        correction = french.correction(answer, complete)
        if correction in heard:
            raise Failure(f"the correction was said before its notice closed: {heard!r}")
        if question == SERIES_LENGTH:
            # No "Suivant" follows the last answer: its correction comes with the score.
            score_line = french.score(score)
            heard = ear.key("Return", lambda h: mentions(score_line)(h) and mentions(correction)(h))
            print(f"the tenth answer wrong, then: {heard!r}")
            if once(heard, correction):
                counts.corrected += 1
            break

        heard = ear.key("Return", said(f"{french.NEXT} bouton.", correction))
        if once(heard, correction):
            counts.corrected += 1
        expect_nothing_hidden([h for h in heard if french.NEXT not in h and h != correction],
                              "after the correction")
        if not revisited:
            # Back on the corrected box: its number, and that it was corrected.
            revisited = True
            for _ in range(empty, 4):
                heard = ear.key("shift+Tab", something)
            if not (mentions(f"{answer} sélectionné.")(heard) and f"{french.CORRECTED}." in heard):
                raise Failure(f"the corrected box was heard as {heard!r}")
            for _ in range(empty, 4):
                heard = ear.key("Tab", something)
            if correction not in heard:
                raise Failure(f"back on 'Suivant', heard {heard!r}")
        heard = ear.key("space", problem_in)
    else:
        heard = ear.key("Return", mentions(french.score(score)))

    heard = ear.key("Return", FACE["back"])
    time.sleep(2)  # anything late about a hidden control
    heard += ear.settle()
    print(f"after the score: {heard!r}")
    counts.hidden = sum(
        1 for line in heard
        if any(w in line for w in (french.VALIDATE, french.NEXT, "Question", "La bonne"))
    )
    counts.check()
    for _ in range(10):
        if mentions(f"{french.QUIT} bouton.")(ear.key("Tab", something)):
            ear.key("space")
            return
    raise Failure("'Quitter' not reached with Tab")


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    FACE.update(FACES[sys.argv[4] if len(sys.argv) == 5 else "window"])
    ear = Ear(sys.argv[2], sys.argv[3])
    started = time.monotonic()
    wrong = wrong_places()
    try:
        play(ear, wrong)
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAILED: {error} (wrong answers at {wrong})", file=sys.stderr)
        return 1
    print(f"a whole series played by ear in {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
