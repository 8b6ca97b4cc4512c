#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/ts-catalog on catalogs written for the test: only finished entries reach z48d's
table, in the byte order its binary search needs, and every text comes back byte for byte from
the C++ literals it is written as.

    ts_catalog_test.py scripts/ts-catalog
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1)

CATALOG = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>zeta</name>
    <message>
        <source>Último teste</source>
        <translation>Last test</translation>
    </message>
    <message>
        <source>Zebra</source>
        <translation>Zebra "quoted" \\ back?slash
and a new line</translation>
    </message>
</context>
<context>
    <name>fleet</name>
    <message>
        <source>Falta de rede de %1 &amp; &lt;mais&gt;</source>
        <translation>Mains failure of %1 &amp; &lt;more&gt; 7\u00b0C</translation>
    </message>
    <message>
        <source>Por terminar</source>
        <translation type="unfinished">Not done</translation>
    </message>
    <message>
        <source>Sumiu</source>
        <translation type="vanished">Gone</translation>
    </message>
    <message>
        <source>Obsoleto</source>
        <translation type="obsolete">Obsolete</translation>
    </message>
    <message>
        <source>Vazio</source>
        <translation>  </translation>
    </message>
    <message>
        <source>Com comentário</source>
        <comment>menu</comment>
        <translation>With a comment</translation>
    </message>
    <message numerus="yes">
        <source>%n unidades</source>
        <translation><numerusform>%n unit</numerusform><numerusform>%n units</numerusform></translation>
    </message>
    <message>
        <source>Curto ou longo</source>
        <translation><lengthvariant>Short or long</lengthvariant><lengthvariant>Short</lengthvariant></translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarm</translation>
    </message>
</context>
</TS>
"""

EMPTY = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
</TS>
"""


def unescape(literal):
    """The bytes of a C++ literal as the script writes them (ASCII and three-digit octal)."""
    out = bytearray()
    i = 0
    while i < len(literal):
        if literal[i] == "\\":
            out.append(int(literal[i + 1:i + 4], 8))
            i += 4
        else:
            out.append(ord(literal[i]))
            i += 1
    return bytes(out)


def tables(cpp):
    """{code: [(context, source, translation)]} from the generated source."""
    found = {}
    for code, body in re.findall(r"constexpr TCatalogEntry k_(\w+)\[\] = \{\n(.*?)\n\};", cpp, re.S):
        rows = re.findall(r'\{"([^"]*)"sv, "([^"]*)"sv, "([^"]*)"sv\},', body)
        found[code] = [tuple(unescape(x).decode() for x in row) for row in rows]
    return found


class TsCatalog(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.en = self.write("core_en.ts", CATALOG)
        self.es = self.write("core_es.ts", EMPTY)
        self.out = os.path.join(self.dir.name, "catalog_entries.cpp")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_script(self, *args):
        return subprocess.run([SCRIPT, *args], capture_output=True, text=True, timeout=30)

    def test_only_finished_entries_sorted_and_byte_for_byte(self):
        run = self.run_script(self.out, f"en={self.en}", f"es={self.es}")
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(self.out, encoding="utf-8") as f:
            cpp = f.read()
        self.assertTrue(cpp.isascii(), "every other byte in octal")
        self.assertEqual(tables(cpp), {"en": [
            ("fleet", "Alarme", "Alarm"),
            ("fleet", "Curto ou longo", "Short or long"),
            ("fleet", "Falta de rede de %1 & <mais>", "Mains failure of %1 & <more> 7\u00b0C"),
            ("zeta", "Zebra", 'Zebra "quoted" \\ back?slash\nand a new line'),
            # After "Zebra": bytes compare unsigned, as std::string_view does.
            ("zeta", "Último teste", "Last test"),
        ]})
        # A language without entries has no table and finds nothing.
        self.assertIn('if (language == "en"sv)', cpp)
        self.assertNotIn('"es"sv', cpp)

    def test_an_unchanged_table_is_not_written_again(self):
        self.assertEqual(self.run_script(self.out, f"en={self.en}").returncode, 0)
        os.utime(self.out, (1000000000, 1000000000))
        self.assertEqual(self.run_script(self.out, f"en={self.en}").returncode, 0)
        self.assertEqual(os.stat(self.out).st_mtime, 1000000000, "nothing to recompile")
        self.assertEqual(self.run_script(self.out, f"en={self.en}", f"es={self.en}").returncode, 0)
        self.assertNotEqual(os.stat(self.out).st_mtime, 1000000000)

    def test_refuses_what_is_no_catalog_argument(self):
        for args in ([self.out], [self.out, self.en], [self.out, f"e n={self.en}"],
                     [self.out, f"en={self.dir.name}/missing.ts"]):
            run = self.run_script(*args)
            self.assertNotEqual(run.returncode, 0, args)
            self.assertFalse(os.path.exists(self.out), args)


if __name__ == "__main__":
    unittest.main()
