#!/usr/bin/python3
"""Every catalogue in po/ as msgfmt -c --statistics sees it: each message of the
template translated, none fuzzy, its placeholders and plural forms checked."""

import pathlib
import re
import subprocess
import sys

po = pathlib.Path(sys.argv[1])
template = (po / 'tolverane.pot').read_text(encoding='utf-8')
count = len(re.findall(r'^msgid ', template, re.M)) - 1  # the header's
catalogues = sorted(po.glob('*.po'))
faults = []
if len(catalogues) != 8:
    faults.append(f'{len(catalogues)} catalogues, not the eight languages beside French')
for catalogue in catalogues:
    run = subprocess.run(['msgfmt', '-c', '--statistics', '-o', '/dev/null', str(catalogue)],
                         capture_output=True, text=True, env={'LC_ALL': 'C'})
    said = run.stderr.strip()
    print(f'{catalogue.name}: {said}')
    if run.returncode != 0 or said != f'{count} translated messages.':
        faults.append(f'{catalogue.name}: {said}')
if faults:
    sys.exit('\n'.join(faults))
