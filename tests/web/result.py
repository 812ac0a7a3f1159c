"""What the pupil's QR code should hold for a class series, written here from
the format teachers read rather than from the program (its token masked), and the table of
series the page tests play in every engine.

`python3 result.py` prints the table as JSON, for the Node harness."""

import json
import re
import subprocess

import levels

# A right answer ("=") or what the pupil types, per problem; then the name typed.
PLAYED = [
    ("cm1", "K7QD", ["=", "=", "12", "=", "=", "=", "", "=", "=", "="], "Léa"),
    ("cm2", "M4PX9W", ["02", "=", "=", "=", "abc", "=", "=", "=", "1234567", "0150"], ""),
    ("6e", "23ZZ", ["="] * 10, "Éléonore-Hélène Müll"),
]


def answers(level, code):
    """The right answer to each problem of the expected series."""
    [problems] = [p for lv, c, p in levels.expected_series() if (lv, c) == (level, code)]
    return [re.search(r"\[(\d+)\]", problem).group(1) for problem in problems]


def expected(level, code, typed, name):
    """The code's text, and its words, for a series played as `typed`."""
    fields = []
    for given, right in zip(typed, answers(level, code)):
        given = right if given == "=" else given
        trimmed = given.strip(" \t")
        if given == right:
            fields.append("=")
        elif re.fullmatch(r"[0-9]{1,6}", trimmed):
            fields.append(trimmed)
        else:
            fields.append("?")
    score = fields.count("=")
    wrong = [str(i + 1) for i, field in enumerate(fields) if field != "="]
    if not wrong:
        words = f"{score} sur 10, aucune erreur"
    elif len(wrong) == 1:
        words = f"{score} sur 10, erreur au problème {wrong[0]}"
    else:
        words = f"{score} sur 10, erreurs aux problèmes {', '.join(wrong[:-1])} et {wrong[-1]}"
    # The first series of the code; "@" stands for the token the drill draws.
    return f"TOLV2;{level};{code};1;@;{score};{','.join(fields)};{name.strip()[:20]}", words


def masked(texts):
    """The texts with a drawn token, which no test can know, as "@"; a text
    whose token is not one stays as it is and fails its comparison."""
    return [re.sub(r"^(TOLV2;[^;]*;[^;]*;[^;]*;)[2-9A-HJKMNP-Z]{3};", r"\1@;", t) for t in texts]


def read_codes(png):
    """The QR codes zbarimg reads in a screenshot, as UTF-8 texts."""
    found = subprocess.run(["zbarimg", "--quiet", "--raw", "-Sbinary", "-Sdisable",
                            "-Sqrcode.enable", png], capture_output=True)
    if found.returncode not in (0, 4):
        raise AssertionError(found.stderr.decode(errors="replace"))
    return [line for line in found.stdout.decode("utf-8").split("\n") if line]


if __name__ == "__main__":
    print(json.dumps([[lv, c, t, n, *expected(lv, c, t, n)] for lv, c, t, n in PLAYED],
                     ensure_ascii=False))
