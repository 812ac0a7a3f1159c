"""The one table of addresses both pages read alike, the pupils' page and the
teacher's: what a link asks for, and what is played or shown instead, a level
and a code of the expected list, or a level with a code drawn afresh."""

# Addresses the page does not understand, and what it plays instead: a level
# and code of the expected list, or a level drawn from the clock.
NOT_UNDERSTOOD = [
    ("?niveau=4e&serie=K7QD", ("5e", "K7QD")),
    ("?niveau=cm3&serie=K7QD", ("5e", "K7QD")),
    ("?niveau=&serie=K7QD", ("5e", "K7QD")),
    ("?niveau&serie=K7QD", ("5e", "K7QD")),
    ("?niveau=%20cm1&serie=K7QD", ("5e", "K7QD")),
    ("?niveau=cm1%00&serie=K7QD", ("5e", "K7QD")),
    ("?niveau=cm1&niveau=cm1&serie=K7QD", ("5e", "K7QD")),
    ("?niveau=<b id=injected>cm1</b>&serie=K7QD", ("5e", "K7QD")),
    ("?niveau=%3Cimg%20id%3Dinjected%20src%3Dx%20onerror%3Dalert(1)%3E&serie=K7QD",
     ("5e", "K7QD")),
    ("?niveau=cm1&serie=K0QD", ("cm1", None)),
    ("?niveau=cm1&serie=KOQD", ("cm1", None)),
    ("?niveau=cm1&serie=K1QD", ("cm1", None)),
    ("?niveau=cm1&serie=KIQD", ("cm1", None)),
    ("?niveau=cm1&serie=KLQD", ("cm1", None)),
    ("?niveau=cm1&serie=K7Q", ("cm1", None)),
    ("?niveau=cm1&serie=K7QDM4P", ("cm1", None)),
    ("?niveau=cm1&serie=", ("cm1", None)),
    ("?niveau=cm1&serie=K7QD&serie=K7QD", ("cm1", None)),
    ("?niveau=cm1&serie=K7QD%00", ("cm1", None)),
    ("?niveau=cm1&serie=K7%E2%80%8BQD", ("cm1", None)),
    ("?niveau=cm1&serie=K7%QD", ("cm1", None)),
    ("?niveau=cm1&serie=%FF%FE%FD%FC", ("cm1", None)),
    ("?niveau=cm1&serie=%3Cscript%3Ealert(1)%3C%2Fscript%3E", ("cm1", None)),
    ("?niveau=6e&serie=<i id=injected>K7QD</i>", ("6e", None)),
]
# Addresses understood: any case, any order, percent-encoded letters, and the
# names a platform adds (a name in another case among them) left alone.
UNDERSTOOD = [
    ("?niveau=Cm1&serie=k7qD", ("cm1", "K7QD")),
    ("?serie=m4Px9W&niveau=CM2", ("cm2", "M4PX9W")),
    ("?NIVEAU=cm1&utm_source=x&niveau=6E&scoid=3&serie=23zz", ("6e", "23ZZ")),
    ("?niveau=5%65&serie=K7Q%44", ("5e", "K7QD")),
    ("?niveau=cm1&serie=K7QD#serie=ZZZZ", ("cm1", "K7QD")),
]
# A link with a code alone plays the default level.
UNDERSTOOD += [
    ("?serie=K7QD", ("5e", "K7QD")),
    ("?id=42&serie=k7qd", ("5e", "K7QD")),
]
# Values longer than any a link holds, up to an address of 1.5 MB: not
# understood, and neither page stops on them.
LONG = [
    ("?niveau=cm1&serie=" + "K7QD" * 16 + "K", ("cm1", None)),
    ("?niveau=cm1&serie=" + "K" * 100_000, ("cm1", None)),
    ("?niveau=" + "6" * 1_500_000 + "&serie=K7QD", ("5e", "K7QD")),
]
