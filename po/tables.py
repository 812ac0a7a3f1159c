#!/usr/bin/python3
"""Turns the catalogues into the C++ tables both faces read, so that neither
the window on Windows nor the page in a browser needs gettext at run time.

    tables.py KEYS.cpp WORDS.cpp WORDS.js tolverane.pot LANG.po...

KEYS.cpp holds the French messages and the plural rules, which every face
needs; WORDS.cpp the translations, for the window; WORDS.js the same for the
page, whose script carries them as text (a page's program is base64 within
it, where words would cost twice), less the messages only the window's start
shows (those whose reference is under start/). The languages are written in
the order given, after French, which is the source: face/catalogue.h's
Language lists them in the same order. Each
catalogue must hold exactly the template's messages, all translated, none
fuzzy; msgfmt -c has checked their placeholders and plural forms before.
"""

import json
import re
import sys


def unquote(text):
    body = text.strip()
    assert body.startswith('"') and body.endswith('"'), body
    return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t'}.get(m.group(1), m.group(1)), body[1:-1])


def read(path):
    """The header's fields and the messages: {(context, id): (plural id, [forms], fuzzy)}."""
    messages = {}
    entry = {}
    field = None

    def close():
        nonlocal entry
        if 'msgid' in entry:
            forms = [entry[k] for k in sorted(k for k in entry if k.startswith('msgstr'))]
            key = (entry.get('msgctxt'), entry['msgid'])
            if key in messages:
                sys.exit(f'{path}: "{key[1]}" given twice')
            messages[key] = (entry.get('msgid_plural'), forms, entry.get('fuzzy', False),
                             entry.get('references', ''))
        entry = {}

    for line in open(path, encoding='utf-8'):
        line = line.rstrip('\n')
        if not line.strip():
            close()
            field = None
        elif line.startswith('#:'):
            entry['references'] = entry.get('references', '') + line[2:]
        elif line.startswith('#,'):
            if 'fuzzy' in line:
                entry['fuzzy'] = True
        elif line.startswith('#'):
            continue
        elif line.startswith('"'):
            entry[field] += unquote(line)
        else:
            keyword, rest = line.split(' ', 1)
            keyword = keyword.replace('[', '').replace(']', '')
            if keyword == 'msgstr':
                keyword = 'msgstr0'
            field = keyword
            entry[field] = unquote(rest)
    close()
    header = messages.pop((None, ''))[1][0]
    fields = dict(line.split(': ', 1) for line in header.splitlines() if ': ' in line)
    return fields, messages


def key_text(key):
    """The message as looked up: its context, if any, and \\x04 before it."""
    context, message = key
    return (context + '\x04' if context else '') + message


def cxx(text):
    """A C++ string literal of UTF-8 text; octal escapes, which never run on."""
    out = []
    for byte in text.encode('utf-8'):
        char = chr(byte)
        if char in '"\\':
            out.append('\\' + char)
        elif 32 <= byte < 127:
            out.append(char)
        else:
            out.append('\\%03o' % byte)
    return '"' + ''.join(out) + '"'


def plural_expression(fields, path):
    match = re.fullmatch(r'\s*nplurals=(\d+);\s*plural=(.+?);?\s*', fields.get('Plural-Forms', ''))
    if not match:
        sys.exit(f'{path}: no Plural-Forms')
    expression = match.group(2)
    if not re.fullmatch(r'[n0-9%<>=!&|?:() ]+', expression):
        sys.exit(f'{path}: a plural rule of more than n, numbers and operators')
    return int(match.group(1)), expression


def main():
    out, words_out, script_out, template, *catalogues = sys.argv[1:]
    french_fields, french = read(template)
    keys = sorted(french, key=lambda key: key_text(key).encode('utf-8'))
    languages = []
    for path in catalogues:
        fields, messages = read(path)
        code = fields.get('Language', '')
        if set(messages) != set(french):
            missing = set(french) - set(messages)
            extra = set(messages) - set(french)
            sys.exit(f'{path}: not the template\'s messages (missing {missing}, extra {extra})')
        count, expression = plural_expression(fields, path)
        column = []
        for key in keys:
            plural, forms, fuzzy, _ = messages[key]
            if fuzzy or not all(forms) or (plural and len(forms) != count):
                sys.exit(f'{path}: "{key[1]}" untranslated, fuzzy or short of plural forms')
            column.append('\0'.join(forms))
        languages.append((code, expression, column))

    lines = ['// Made by po/tables.py from po/*.po at each build: change the catalogues, not this.',
             '#include "catalogue_tables.h"', '', 'namespace face::tables {', '']
    lines.append(f'const std::size_t kMessageCount = {len(keys)};')
    lines.append(f'const std::size_t kLanguageCount = {len(languages) + 1};')
    lines.append('const std::string_view kCodes[] = {"fr", ' + ', '.join(f'"{code}"' for code, _, _ in languages) + '};')
    lines.append('const std::string_view kKeys[] = {')
    for key in keys:
        text = key_text(key)
        lines.append(f'    std::string_view({cxx(text)}, {len(text.encode("utf-8"))}),')
    lines.append('};')
    lines.append('const bool kHasPlural[] = {')
    lines.append('    ' + ', '.join('true' if french[key][0] else 'false' for key in keys))
    lines.append('};')
    words = ['// Made by po/tables.py from po/*.po at each build: change the catalogues, not this.',
             '#include "catalogue_tables.h"', '', 'namespace face::tables {']
    for code, _, column in languages:
        words.append('')
        words.append(f'static const std::string_view k_{code}[] = {{')
        for text in column:
            words.append(f'    std::string_view({cxx(text)}, {len(text.encode("utf-8"))}),')
        words.append('};')
    words.append('')
    words.append('const std::string_view* const kTranslations[] = {')
    words.append('    nullptr, ' + ', '.join(f'k_{code}' for code, _, _ in languages))
    words.append('};')
    words.append('')
    words.append('} // namespace face::tables')
    write(words_out, '\n'.join(words) + '\n')
    # The page's: forms joined by U+0001, as its program reads a string to its first NUL.
    started_only = [all(ref.strip().startswith('start/') for ref in french[key][3].split())
                    and bool(french[key][3].strip()) for key in keys]
    carried = {code: ['' if started_only[i] else text.replace('\0', '\u0001')
                      for i, text in enumerate(column)] for code, _, column in languages}
    write(script_out, '// Made by po/tables.py from po/*.po: the pupil\'s words by language, in\n'
          '// the catalogues\' order (catalogue_tables.h).\npage.catalogue = ' +
          json.dumps(carried, ensure_ascii=False, separators=(',', ':')) + ';\n')
    lines.append('')
    lines.append('int PluralForm(std::size_t language, unsigned long n) {')
    lines.append('    switch (language) {')
    for index, (code, expression, _) in enumerate(languages, start=1):
        lines.append(f'    case {index}: // {code}')
        lines.append(f'        return static_cast<int>({expression});')
    lines.append('    default: // French, the source')
    lines.append(f'        return static_cast<int>({plural_expression(french_fields, template)[1]});')
    lines.append('    }')
    lines.append('}')
    lines.append('')
    lines.append('} // namespace face::tables')
    write(out, '\n'.join(lines) + '\n')


def write(path, text):
    """Only a change is written, so that nothing is rebuilt for nothing."""
    try:
        if open(path, encoding='utf-8').read() == text:
            return
    except OSError:
        pass
    open(path, 'w', encoding='utf-8').write(text)


main()
