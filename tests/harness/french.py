"""The French the harnesses expect from the window and the page: what is shown,
what assistive tools are given, what a screen reader says. Written here from
what a pupil must see and hear, never read from the program, so that a wrong
word in the program fails a test. The words of the screen reader itself
("bouton", "lecture seule") are its own and stay with its harness.

`python3 french.py NAME` prints one of them, for the shell harnesses;
`python3 french.py --json` all the fixed ones, for the page's Node harness."""

import json
import sys

TITLE = "TOLVERANE"
SERIES_LENGTH = 10

# Notices.
RIGHT = "Bravo !"
WRONG = "Non, voici la bonne réponse..."
TOO_BIG = "Vous êtes mal parti, vous feriez mieux de reprendre vos calculs..."
OK = "OK"
# What the page leaves where "Quitter" may not close its tab, and its button.
CLOSED = "L'exercice est fermé."
RESTART = "Recommencer"

# Under the score, on a line of its own, when a series code was given.
SERIES = "Série"
# The one line a page shows above the exercise for a link it did not understand.
LINK_NOT_UNDERSTOOD = "Ce lien n'a pas été compris : l'exercice habituel est proposé."

# Captions.
START = "Nouvelle série"
VALIDATE = "Valider"
NEXT = "Suivant"
QUIT = "Quitter"
KEYPAD_SWITCH = "Pavé numérique à l'écran"
CLEAR = "annuler"
BAR = "___________"
EQUALS_SIGN = "="
INSTRUCTIONS = (
    "CLIQUEZ SUR NOUVELLE SERIE POUR DEMARRER.  TROIS NOMBRES APPARAISSENT.",
    "COMPLETEZ LA QUATRIEME FENETRE POUR QUE LES DEUX FRACTIONS SOIENT EGALES.",
    "CLIQUEZ SUR VALIDER POUR ENREGISTRER ET FAIRE CONTROLER VOTRE REPONSE.",
)

# Names and descriptions given to assistive tools.
BOX_NAMES = ("numérateur de gauche", "dénominateur de gauche", "numérateur de droite",
             "dénominateur de droite")
BAR_NAME = "barre de fraction"
EQUALS_NAME = "égale"
KEYPAD_NAME = "pavé numérique"
# The keypad's keys, by the digit they enter, then the key that clears.
KEY_DESCRIPTIONS = ("chiffre zéro", "chiffre un", "chiffre deux", "chiffre trois",
                    "chiffre quatre", "chiffre cinq", "chiffre six", "chiffre sept",
                    "chiffre huit", "chiffre neuf", "efface le nombre du pavé")
START_DESCRIPTION = "commence une série de dix fractions"
VALIDATE_DESCRIPTION = "fait contrôler votre réponse"
QUIT_DESCRIPTION = "ferme le programme"
KEYPAD_SWITCH_DESCRIPTION = "affiche ou cache le pavé numérique"
CORRECTED = "réponse corrigée"
# What the page's exercise is called, in place of its role.
EXERCISE = "exercice"
# The empty box, at the head of a sentence and within it.
EMPTY = ("Case vide", "case vide")


def score(points):
    return f"Votre score est {points} sur {SERIES_LENGTH}."


def equality(values):
    """"a sur b égale c sur d", an empty value said as the empty box."""
    a, b, c, d = (str(v) if v not in (None, "") else EMPTY[i > 0] for i, v in enumerate(values))
    return f"{a} sur {b} égale {c} sur {d}"


def problem(question, values, empty):
    """What the box to fill tells as it takes the focus."""
    return (f"Question {question} sur {SERIES_LENGTH}. {equality(values)}. "
            f"Écrivez le {BOX_NAMES[empty]}.")


def correction(answer, values):
    """What is told of a corrected answer, `values` holding it."""
    return f"La bonne réponse était {answer} : {equality(values)}."


if __name__ == "__main__":
    if sys.argv[1] == "--json":
        print(json.dumps({name: value for name, value in globals().items()
                          if name.isupper() and isinstance(value, (str, int, tuple))},
                         ensure_ascii=False))
    else:
        print(globals()[sys.argv[1]])
