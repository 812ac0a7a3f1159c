"""The levels as the page's tests know them: the one expected list of series by
level and code (tests/series_by_code.txt), and what each level's problems may
be, written here from the levels' table rather than read from the program, so
that a wrong rule in the program fails a test.

`python3 levels.py` prints the expected list as JSON, for the Node harness."""

import math
import os

LEVELS = ("cm1", "cm2", "6e", "5e")
EXPECTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "series_by_code.txt")


def expected_series():
    """(level, code, its first problems as "a/b=[c]/d"), in the list's order."""
    with open(EXPECTED, encoding="utf-8") as listed:
        rows = [line.split() for line in listed if line.strip() and not line.startswith("#")]
    return [(level, code, problems) for level, code, *problems in rows]


def written(values, hidden):
    """A problem as the expected list writes it, the box to fill in brackets."""
    shown = [f"[{v}]" if i == hidden else str(v) for i, v in enumerate(values)]
    return f"{shown[0]}/{shown[1]}={shown[2]}/{shown[3]}"


def read(problem):
    """A problem as written: its four numbers, and the box to fill by index."""
    parts = problem.replace("=", "/").split("/")
    return [int(p.strip("[]")) for p in parts], [p.startswith("[") for p in parts].index(True)


# Per level: the fractions scaled from (their denominators, which numerators,
# irreducible or not), the factors, and whether only the scaled fraction may
# have the box to fill.
USUAL = ({2, 3, 4, 5, 10}, "below", True, set(range(2, 6)))
RULES = {
    "cm1": ([USUAL], True),
    "cm2": ([USUAL, ({10, 100}, "below", False, {10, 100})], False),
    "6e": ([(set(range(2, 13)), "twice", True, set(range(2, 11)))], False),
    "5e": ([(set(range(2, 17)), "fifteen", True, set(range(2, 13)))], False),
}


def breaks(level, values, hidden):
    """Why a problem (its four numbers, the box to fill by index) is not one of
    the level's; empty when it is."""
    a, b, c, d = values
    if a * d != b * c:
        return [f"{values} is not an equality"]
    if max(values) > 1000:
        return [f"{values}: beyond what the keypad enters"]
    # The fraction scaled from has the smaller denominator.
    small, big = ((a, b), (c, d)) if b < d else ((c, d), (a, b))
    scaled_side = 0 if big == (a, b) else 1
    numerator, denominator = small
    if big[1] % denominator or big[0] != numerator * (big[1] // denominator):
        return [f"{values}: not one fraction scaled"]
    factor = big[1] // denominator
    families, scaled_only = RULES[level]
    for denominators, numerators, irreducible, factors in families:
        highest = {"below": denominator - 1, "twice": 2 * denominator, "fifteen": 15}[numerators]
        if (denominator in denominators and 1 <= numerator <= highest and factor in factors and
                (not irreducible or math.gcd(numerator, denominator) == 1)):
            break
    else:
        return [f"{values}: not a {level} fraction and factor"]
    if scaled_only and hidden // 2 != scaled_side:
        return [f"{values}: box {hidden + 1} is not in the scaled fraction"]
    return []


if __name__ == "__main__":
    # For the page's Node harness: the expected list, as JSON.
    import json
    print(json.dumps(expected_series()))
