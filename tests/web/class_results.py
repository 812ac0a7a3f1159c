"""A class's end-of-series codes, as the pupils' page shows them, made into
the video of Chromium's fake camera: each code drawn by qrencode on a white
screen, held about a second and a half, the whole turned into one Y4M file by
ffmpeg. Also what the teacher's page must make of them."""

import os
import subprocess

LEVEL, CODE = "cm1", "K7QD"
# The pupils' answers where they went wrong (problem number: answer given),
# the same mistakes on the same problems as a real class makes them.
# Pupils 4 and 13 give no name and make no mistake: two screens alike but
# for their tokens.
WRONG = [
    {3: "12"}, {}, {3: "12", 7: "?"}, {}, {3: "7"}, {}, {9: "28"}, {3: "12", 8: "46"},
    {1: "4"}, {}, {3: "12"}, {2: "6", 3: "9", 4: "3"}, {}, {8: "46"}, {10: "5"}, {3: "12"},
    {}, {7: "?"}, {8: "49"}, {3: "12", 9: "28"}, {}, {6: "13"}, {3: "6"}, {5: "7"},
    {1: "2", 2: "8", 3: "12", 4: "2", 5: "8", 6: "15", 7: "3", 8: "50", 9: "27", 10: "6"},
]
NAMES = ["Léa", "Noé", "Zoé-Maëlle", "", "Inès", "Yanis", "Chloé", "Ethan", "Anaïs", "Sacha",
         "Maël", "Jade", "", "Lucas", "Élise", "Timéo", "Çağla", "Aya", "Louis", "Nour",
         "Hugo", "Rose", "Tom; 2", "Maximilien-Alexandre", "Emma"]


LETTERS = "23456789ABCDEFGHJKMNPQRSTUVWXYZ"
# Each screen's token, as the drill draws one when the series ends.
TOKENS = [LETTERS[i] + LETTERS[(5 * i + 3) % 31] + LETTERS[(11 * i + 7) % 31] for i in range(31)]


def payload(wrong, name, level=LEVEL, code=CODE, number=1, token=None):
    """The text of a pupil's screen; with no token, the first version's."""
    answers = [wrong.get(q, "=") for q in range(1, 11)]
    score = answers.count("=")
    if token is None:
        return f"TOLV1;{level};{code};{score};{','.join(answers)};{name}"
    return f"TOLV2;{level};{code};{number};{token};{score};{','.join(answers)};{name}"


CLASS = [payload(w, n, token=t) for w, n, t in zip(WRONG, NAMES, TOKENS)]
DUPLICATE = CLASS[2]                                     # Zoé-Maëlle shows hers again
OTHER = payload({4: "9"}, "Paul", "cm2", "M4PX9W", token=TOKENS[29])  # another series
# Léa, fast, played "Nouvelle série": her second series, shown apart.
LATER = payload({2: "6"}, "Léa", number=2, token=TOKENS[30])
FOREIGN = "https://ent.example.fr/classe/tolverane.html?niveau=cm1&serie=K7QD"
# The camera's order: the other series, the foreign code, Léa's second series
# and the duplicate among the class.
SHOWN = (CLASS[:5] + [OTHER] + CLASS[5:12] + [FOREIGN] + CLASS[12:16] + [LATER] + CLASS[16:20] +
         [DUPLICATE] + CLASS[20:])


def name_of(index):
    return NAMES[index] or f"Élève {index + 1}"


def expected_rows():
    """[(name, score, [answer shown per problem or None when right])]"""
    return [(name_of(i), 10 - len(w), [w.get(q) for q in range(1, 11)])
            for i, w in enumerate(WRONG)]


def expected_missed():
    """{problem number: how many got it wrong}"""
    return {q: sum(q in w for w in WRONG) for q in range(1, 11)}


def video(folder, texts, seconds=1.5, rate=4):
    """A Y4M of the texts' QR codes in turn, each on a 480 x 360 screen."""
    frames = os.path.join(folder, "frames")
    os.makedirs(frames, exist_ok=True)
    number = 0
    for i, text in enumerate(texts):
        code = os.path.join(folder, f"code-{i}.png")
        subprocess.run(["qrencode", "-l", "M", "-s", "6", "-m", "4", "-o", code, text],
                       check=True)
        screen = os.path.join(folder, f"screen-{i}.png")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", code, "-vf",
                        "pad=480:360:(ow-iw)/2:(oh-ih)/2:white", screen], check=True)
        for _ in range(round(seconds * rate)):
            os.link(screen, os.path.join(frames, f"{number:05d}.png"))
            number += 1
    out = os.path.join(folder, "classe.y4m")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-framerate", str(rate), "-i",
                    os.path.join(frames, "%05d.png"), "-pix_fmt", "yuv420p", out], check=True)
    return out
