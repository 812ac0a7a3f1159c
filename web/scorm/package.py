"""Writes the learning-platform package: the manifest at its root, the page, and
the schemas the manifest names (with the one they import), in that order, each
dated alike, so that the same inputs always give the same bytes.

Usage: package.py OUT.zip MANIFEST PAGE SCHEMA..."""

import os
import sys
import zipfile

# Zip's own epoch: no file's date reaches the package.
DATE = (1980, 1, 1, 0, 0, 0)


def main(out, manifest, page, *schemas):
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
                package.writestr(info, source.read(), compresslevel=9)
    os.replace(partial, out)


if __name__ == "__main__":
    main(*sys.argv[1:])
