"""The learning-platform package as a platform takes it: a SCORM 1.2 manifest
valid against the content-packaging schemas it carries (read with xmllint), one
item played by one SCO, the page, and exactly the files the manifest names;
and the same bytes whenever it is written from the same files. Each level's
package beside it is the same but for the level its item launches the page
with.

Usage: package_test.py [unittest arguments], with $TOLVERANE_PAGE the built
page, $TOLVERANE_PACKAGE the built default package (each level's beside it,
tolverane-scorm12-LEVEL.zip) and $TOLVERANE_PACKAGER the script that writes
them."""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

import levels

PAGE = os.environ["TOLVERANE_PAGE"]
PACKAGE = os.environ["TOLVERANE_PACKAGE"]
PACKAGER = os.environ["TOLVERANE_PACKAGER"]

CP = "http://www.imsproject.org/xsd/imscp_rootv1p1p2"
ADLCP = "http://www.adlnet.org/xsd/adlcp_rootv1p2"
XSI = "http://www.w3.org/2001/XMLSchema-instance"
XSD = "http://www.w3.org/2001/XMLSchema"
# xmllint reads one schema: this one brings in the namespaces a manifest uses.
WRAPPER = f"""<?xml version="1.0"?>
<xsd:schema xmlns:xsd="{XSD}">
  <xsd:import namespace="{CP}" schemaLocation="imscp_rootv1p1p2.xsd"/>
  <xsd:import namespace="{ADLCP}" schemaLocation="adlcp_rootv1p2.xsd"/>
  <xsd:import namespace="http://www.imsglobal.org/xsd/imsmd_rootv1p2p1"
              schemaLocation="imsmd_rootv1p2p1.xsd"/>
</xsd:schema>
"""


def cp(name):
    return f"{{{CP}}}{name}"


class Package(unittest.TestCase):
    package = PACKAGE
    # What the platform adds to the page's address as it launches it.
    parameters = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tolverane package ")
        with zipfile.ZipFile(cls.package) as package:
            cls.names = package.namelist()
            cls.infos = package.infolist()
            package.extractall(cls.folder)
        with open(os.path.join(cls.folder, "imsmanifest.xml"), "rb") as manifest:
            cls.manifest_bytes = manifest.read()
        cls.manifest = ET.fromstring(cls.manifest_bytes)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def validate(self, manifest_bytes):
        """xmllint's verdict on a manifest, against the package's own schemas."""
        with open(os.path.join(self.folder, "all.xsd"), "w") as wrapper:
            wrapper.write(WRAPPER)
        candidate = os.path.join(self.folder, "candidate.xml")
        with open(candidate, "wb") as out:
            out.write(manifest_bytes)
        try:
            return subprocess.run(["xmllint", "--noout", "--schema", "all.xsd", "candidate.xml"],
                                  cwd=self.folder, capture_output=True, text=True)
        finally:
            os.remove(candidate)
            os.remove(os.path.join(self.folder, "all.xsd"))

    def test_manifest_is_valid_scorm_1_2(self):
        verdict = self.validate(self.manifest_bytes)
        self.assertEqual(verdict.returncode, 0, verdict.stderr)
        self.assertIn("candidate.xml validates", verdict.stderr)
        # The schemas bite: a wrong SCO type, an item with no identifier or a
        # file with no name are refused.
        for wrong in (b'adlcp:scormtype="sco"', b'adlcp:scormtype="lesson"'), \
                     (b' identifier="tolverane-item"', b""), \
                     (b'<file href="tolverane.html"/>', b"<file/>"):
            self.assertIn(wrong[0], self.manifest_bytes)
            verdict = self.validate(self.manifest_bytes.replace(*wrong))
            self.assertNotEqual(verdict.returncode, 0, wrong)

    def test_one_item_played_by_one_sco_the_page(self):
        m = self.manifest
        self.assertEqual(m.tag, cp("manifest"))
        self.assertEqual(m.findtext(f"{cp('metadata')}/{cp('schema')}"), "ADL SCORM")
        self.assertEqual(m.findtext(f"{cp('metadata')}/{cp('schemaversion')}"), "1.2")
        organizations = m.find(cp("organizations"))
        [organization] = organizations.findall(cp("organization"))
        self.assertEqual(organizations.get("default"), organization.get("identifier"))
        [item] = organization.findall(cp("item"))
        self.assertEqual(item.findtext(cp("title")), "TOLVERANE")
        self.assertEqual(item.get("parameters"), self.parameters)
        [resource] = m.find(cp("resources")).findall(cp("resource"))
        self.assertEqual(item.get("identifierref"), resource.get("identifier"))
        self.assertEqual(resource.get(f"{{{ADLCP}}}scormtype"), "sco")
        self.assertEqual(resource.get("type"), "webcontent")
        self.assertEqual(resource.get("href"), "tolverane.html")
        self.assertEqual([f.get("href") for f in resource.findall(cp("file"))], ["tolverane.html"])
        # The page in the package is the single file, byte for byte.
        with open(PAGE, "rb") as page, open(os.path.join(self.folder, "tolverane.html"),
                                            "rb") as packed:
            self.assertEqual(packed.read(), page.read())

    def test_exactly_the_files_the_manifest_names(self):
        named = {f.get("href") for f in self.manifest.iter(cp("file"))}
        locations = self.manifest.get(f"{{{XSI}}}schemaLocation").split()
        schemas = set(locations[1::2])
        # And the schemas those import in turn.
        waiting = list(schemas)
        while waiting:
            with open(os.path.join(self.folder, waiting.pop())) as schema:
                for imported in re.findall(r'schemaLocation="([^"]+)"', schema.read()):
                    if imported not in schemas:
                        schemas.add(imported)
                        waiting.append(imported)
        self.assertEqual(self.names[0], "imsmanifest.xml")
        self.assertEqual(len(self.names), len(set(self.names)))
        self.assertEqual(set(self.names), {"imsmanifest.xml"} | named | schemas)
        self.assertEqual(schemas, {"imscp_rootv1p1p2.xsd", "adlcp_rootv1p2.xsd",
                                   "imsmd_rootv1p2p1.xsd", "ims_xml.xsd"})

    def test_same_files_same_bytes(self):
        # No date, owner or order of the build machine reaches the package.
        for info in self.infos:
            self.assertEqual(info.date_time, (1980, 1, 1, 0, 0, 0), info.filename)
            self.assertEqual(info.external_attr >> 16, 0o644, info.filename)
        # Written again from the same files, copied afresh with other dates:
        # the same bytes as the build's.
        inputs = [os.path.join(self.folder, name) for name in self.names]
        again = []
        for when in (1_000_000_000, 1_900_000_000):
            copies = tempfile.mkdtemp(prefix="tolverane package again ")
            self.addCleanup(shutil.rmtree, copies)
            for path in inputs:
                shutil.copy(path, copies)
                os.utime(os.path.join(copies, os.path.basename(path)), (when, when))
            out = os.path.join(copies, "again.zip")
            manifest, page, *schemas = (os.path.join(copies, name) for name in self.names)
            subprocess.run([sys.executable, PACKAGER, out, manifest, page, *reversed(schemas)],
                           check=True)
            with open(out, "rb") as written:
                again.append(hashlib.sha256(written.read()).hexdigest())
        with open(self.package, "rb") as built:
            self.assertEqual(again, [hashlib.sha256(built.read()).hexdigest()] * 2)


class LevelPackage(Package):
    """One level's package: the default one's manifest with its item's launch
    parameters, as a platform such as Moodle adds them to the page's address."""
    level = None

    def test_the_default_package_but_for_the_level(self):
        with zipfile.ZipFile(PACKAGE) as default:
            self.assertEqual(default.namelist(), self.names)
            manifest = default.read("imsmanifest.xml")
        self.assertEqual(self.manifest_bytes, manifest.replace(
            b"<item ", f'<item parameters="?niveau={self.level}" '.encode(), 1))


for _level in levels.LEVELS:
    globals()[f"LevelPackage_{_level}"] = type(f"LevelPackage_{_level}", (LevelPackage,), {
        "level": _level, "parameters": f"?niveau={_level}",
        "package": os.path.join(os.path.dirname(PACKAGE), f"tolverane-scorm12-{_level}.zip")})
del LevelPackage


if __name__ == "__main__":
    unittest.main(verbosity=2)
