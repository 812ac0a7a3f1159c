#!/usr/bin/python3
"""Plays a whole series as a blind pupil would, by ear: keys go in through
xdotool, and each problem is worked out from what Orca said, read from its
debug log. Checks that every problem is announced at once with its three
numbers, that each known number is heard whole, that a correction is said
after its notice, and that nothing is said after the score but the window.

Usage: hear_series.py PID ORCA_LOG SPOKEN_LOG  (see ./run)
"""

import re
import subprocess
import sys
import time

SERIES_LENGTH = 10
WRONG_QUESTION = 3  # the one answered wrong on purpose
QUIET = 0.7  # seconds without a new log line: Orca has handled the key
KEY_TIMEOUT = 15
PROBLEM = re.compile(
    r"^Question (\d+) sur 10\. (.+) sur (.+) égale (.+) sur (.+)\. Écrivez le (.+)\.$"
)
EMPTY = "Case vide", "case vide"
BOXES = (
    "numérateur de gauche",
    "dénominateur de gauche",
    "numérateur de droite",
    "dénominateur de droite",
)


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


def type_and_validate(ear, text, numbers, empty):
    """Types text into the empty box, then tabs to "Valider", hearing each box passed."""
    for digit in text:
        ear.key(digit)
    for box in range(empty + 1, 4):
        heard = ear.key("Tab", said(f"{numbers[box]} sélectionné."))
        expect_box(heard, box, numbers[box])
    ear.key("Tab", said("Valider bouton."))
    return ear.key("space", lambda h: "OK bouton." in h)


def expect_box(heard, box, number):
    """A known box is heard once, whole: its name, read-only, its number."""
    if f"{BOXES[box]} lecture seule texte." not in heard:
        raise Failure(f"box {BOXES[box]!r} not announced; heard {heard!r}")
    numbers = [line for line in heard if re.fullmatch(r"\d+( sélectionné)?\.?", line)]
    if numbers != [f"{number} sélectionné."]:
        raise Failure(f"box {BOXES[box]!r} holding {number} was heard as {numbers!r}")


def expect_nothing_hidden(heard, when):
    for word in ("Valider", "Suivant", "Question"):
        if any(word in line for line in heard):
            raise Failure(f"{when}, Orca said {heard!r}, naming a hidden control or a problem")


def play(ear):
    ear.settle(said("Nouvelle série bouton."), timeout=40)
    heard = ear.key("space", problem_in)
    score = 0
    for question in range(1, SERIES_LENGTH + 1):
        numbers, empty = parse_problem(heard, question)
        answer = answer_of(numbers, empty)
        print(f"question {question}: heard {numbers} -> {answer}")
        if question == WRONG_QUESTION:
            heard = type_and_validate(ear, str(answer + 1), numbers, empty)
            if "Non, voici la bonne réponse..." not in heard:
                raise Failure(f"a wrong answer was met with {heard!r}")
            complete = list(numbers)
            complete[empty] = answer
            correction = "La bonne réponse était {} : {} sur {} égale {} sur {}.".format(answer, *complete)
            heard = ear.key("Return", said("Suivant bouton.", correction))
            expect_nothing_hidden([h for h in heard if "Suivant" not in h and h != correction], "after the correction")
            # Back on the corrected box: its number, and that it was corrected.
            for _ in range(empty, 4):
                heard = ear.key("shift+Tab")
            if not {f"{answer} sélectionné.", "réponse corrigée."} <= set(heard):
                raise Failure(f"the corrected box was heard as {heard!r}")
            for _ in range(empty, 4):
                heard = ear.key("Tab")
            if correction not in heard:
                raise Failure(f"back on 'Suivant', heard {heard!r}")
            heard = ear.key("space", problem_in)
            continue

        heard = type_and_validate(ear, str(answer), numbers, empty)
        if "Bravo !" not in heard:
            raise Failure(f"a right answer was met with {heard!r}")
        score += 1
        if question < SERIES_LENGTH:
            heard = ear.key("Return", problem_in)

    expected = f"Votre score est {score} sur 10."
    heard = ear.key("Return", said(expected))
    heard = ear.key("Return", said("TOLVERANE cadre."))
    time.sleep(2)  # anything late about a hidden control
    heard += ear.settle()
    expect_nothing_hidden(heard, "after the score")
    print(f"after the score: {heard!r}")
    for _ in range(10):
        if "Quitter bouton." in ear.key("Tab"):
            ear.key("space")
            return
    raise Failure("'Quitter' not reached with Tab")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    ear = Ear(sys.argv[2], sys.argv[3])
    started = time.monotonic()
    try:
        play(ear)
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    print(f"a whole series played by ear in {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
