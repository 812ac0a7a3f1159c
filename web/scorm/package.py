"""Writes the learning-platform package: the manifest at its root, the page, and
the schemas the manifest names (with the one they import), in that order, each
dated alike, so that the same inputs always give the same bytes. With
--parameters, the manifest's one item is given them: a platform adds them to
the page's address as it launches it (a level: "?niveau=cm1").

Usage: package.py [--parameters=QUERY] OUT.zip MANIFEST PAGE SCHEMA..."""

import os
import sys
import zipfile
from xml.sax.saxutils import quoteattr

# Zip's own epoch: no file's date reaches the package.
DATE = (1980, 1, 1, 0, 0, 0)


def with_parameters(manifest, parameters):
    """The manifest's text with its one item given the launch parameters; the
    rest of it byte for byte."""
    opening = b"<item "
    if manifest.count(opening) != 1:
        sys.exit("package.py: the manifest must have exactly one item")
    given = b"<item parameters=" + quoteattr(parameters).encode() + b" "
    return manifest.replace(opening, given)


def main(out, manifest, page, *schemas, parameters=None):
    entries = [("imsmanifest.xml", manifest), ("tolverane.html", page)]
    entries += sorted((os.path.basename(s), s) for s in schemas)
    partial = out + ".part"
    with zipfile.ZipFile(partial, "w") as package:
        for name, path in entries:
            info = zipfile.ZipInfo(name, DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            info.create_system = 3
            with open(path, "rb") as source:
                data = source.read()
            if name == "imsmanifest.xml" and parameters is not None:
                data = with_parameters(data, parameters)
            package.writestr(info, data, compresslevel=9)
    os.replace(partial, out)


if __name__ == "__main__":
    arguments = sys.argv[1:]
    option = "--parameters="
    if arguments and arguments[0].startswith(option):
        main(*arguments[1:], parameters=arguments[0][len(option):])
    else:
        main(*arguments)
