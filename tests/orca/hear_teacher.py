#!/usr/bin/python3
"""Walks the teacher's page as a blind teacher would, by ear: keys go in
through xdotool, and what Orca says is read from its debug log. Through the
level, the series, a new code, two versions, an address typed, the link, its
copy, "Imprimer la feuille" and the sheet's preview; then one series each, and
"Imprimer la feuille" pressed when it cannot print. Checks that each control
is heard with its name, that a new code is announced letter by letter, that
the sheet's problems are heard with their fractions and empty box, and that
the button says why it cannot print.

Usage: hear_teacher.py PID ORCA_LOG SPOKEN_LOG  (see ./run)
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hear_series import Ear, Failure, mentions, something  # noqa: E402

ADDRESS = "https://ent.example.fr/t.html"
REASON = "La feuille suit une série commune"


def heard_as(heard, *needles):
    if not all(any(n in line for line in heard) for n in needles):
        raise Failure(f"expected {needles!r}; heard {heard!r}")


def reach(ear, key, needle, tries, what):
    """Presses `key` until `needle` is heard, as a listener keeps going; fails as `what`."""
    for _ in range(tries):
        if mentions(needle)(ear.key(key, something)):
            return
    raise Failure(f"{what} was not reached")


def walk(ear):
    ear.settle(mentions("page de l'enseignant"), timeout=60)
    # Orca reads on past the loading on its own, or stops in the first box,
    # as it comes: the teacher goes by Tab to the choice of series, and back.
    time.sleep(3)
    ear.settle()
    for _ in range(15):
        if mentions("La même série pour toute la classe")(ear.key("Tab")):
            break
    else:
        raise Failure("the choice of series was not reached by Tab")
    # Back past the pupils' language, to the level, and on again.
    heard_as(ear.key("shift+Tab", something), "Langue de l")
    heard_as(ear.key("shift+Tab", something), "Niveau")
    heard_as(ear.key("Tab", something), "Langue de l")
    heard_as(ear.key("Tab", something), "La même série pour toute la classe")
    heard_as(ear.key("Tab", something), "Tirer un autre code")
    heard = ear.key("space", mentions("Code de la série"))
    code = re.search(r"Code de la série : ((?:[2-9A-Z] ){3,5}[2-9A-Z])\.", " ".join(heard))
    if not code:
        raise Failure(f"the new code was not said letter by letter: {heard!r}")
    heard_as(ear.key("Tab", something), "Deux versions")
    ear.key("space", something)
    heard_as(ear.key("Tab", something), "Adresse de la page des élèves")
    ear.settle()
    subprocess.run(["xdotool", "type", "--delay", "120", ADDRESS], check=True)
    ear.settle()
    heard_as(ear.key("Tab", something), "Lien pour les élèves (version A)")
    heard_as(ear.key("Tab", something), "Copier le lien")
    ear.key("space", something)
    heard_as(ear.key("Tab", something), "Imprimer la feuille")
    heard_as(ear.key("Tab", something), "Corriger au tableau")
    # The preview, by headings then line by line, as a screen reader's
    # browse mode reads a page.
    reach(ear, "h", "Fractions égales", 8, "the sheet's first page, by its heading,")
    problems = []
    for _ in range(12):
        heard = ear.key("Down", something)
        problems += [h for h in heard if re.search(r"\d+ sur \d+ égale", h)]
        if len(problems) >= 2:
            break
    if not any("case vide" in p for p in problems):
        raise Failure(f"no problem heard with its empty box: {problems!r}")
    reach(ear, "h", "Corrigé", 8, "the answers, by their heading,")
    answers = []
    for _ in range(8):
        heard = ear.key("Down", something)
        answers += [h for h in heard if re.search(r"\d+ sur \d+ égale \d+ sur \d+", h)]
        if answers:
            break
    if not answers:
        raise Failure("no answer heard")
    # One series each: back to the series, by the radio buttons.
    reach(ear, "shift+r", "Une série différente pour chaque élève", 12,
          "the choice of one series each")
    ear.key("space", something)
    for _ in range(8):
        heard = ear.key("Tab", something)
        if mentions("Imprimer la feuille")(heard):
            break
    else:
        raise Failure("'Imprimer la feuille' not reached by Tab with one series each")
    heard_as(heard, REASON)
    heard_as(ear.key("Return", mentions(REASON)), REASON)


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    ear = Ear(sys.argv[2], sys.argv[3])
    try:
        walk(ear)
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    print("the teacher's page walked by ear")
    return 0


if __name__ == "__main__":
    sys.exit(main())
