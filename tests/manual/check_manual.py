#!/usr/bin/python3
"""The user manual as a reader gets it.

    check_manual.py SOURCE_DIR WORK_DIR

Builds the manual with scripts/build-manual.sh into WORK_DIR, as the build
command does, and checks both files: the PDF's pages, its table of contents
against the pages the chapters really start on, page numbers, the pictures
in it, the HTML standing alone; and that the manual names every control and
delay type of the plug-in, read from the parameter table in the processor
sources, so that a new parameter, type or note value without documentation
fails here. Then installs it into a scratch documents folder as the build
command does, where a newer copy of the user's must survive.
"""

import os
import re
import shutil
import subprocess
import sys
import unittest

SOURCE = WORK = None
PDF_NAME = "VantrelZE4417 Manual.pdf"
HTML_NAME = "VantrelZE4417 Manual.html"
# The manual covers a lot of ground; fewer pages means something was lost,
# many more that the layout broke (a picture a page, say).
MIN_PAGES, MAX_PAGES = 20, 45


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def parameter_table():
    """Identifiers and delay type names from the processor's parameter
    table, note labels from the conversions beside the note lengths."""
    with open(os.path.join(SOURCE, "processor", "ParameterTable.cpp"), encoding="utf-8") as f:
        text = f.read()
    with open(os.path.join(SOURCE, "dsp", "framework", "ModelConversions.cpp"), encoding="utf-8") as f:
        conversions = f.read()

    def strings_of(array_name, source=text):
        block = re.search(r"%s\s*\{(.*?)\};" % array_name, source, re.S)
        if block is None:
            raise AssertionError("no %s in the sources" % array_name)
        return re.findall(r'"([^"]+)"', block.group(1))

    identifiers = re.findall(r'\{\s*"(\w+)",\s*"[^"]*",\s*[-0-9.f/ ]+,\s*Kind::', text)
    return identifiers, strings_of("typeNames"), strings_of("delayLabels", conversions), strings_of("rateLabels", conversions)


class Manual(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(WORK, ignore_errors=True)
        build = subprocess.run([os.path.join(SOURCE, "scripts", "build-manual.sh"), WORK],
                               capture_output=True, text=True)
        if build.returncode != 0:
            raise AssertionError("build-manual.sh failed:\n" + build.stdout + build.stderr)
        cls.pdf = os.path.join(WORK, PDF_NAME)
        cls.html_path = os.path.join(WORK, HTML_NAME)
        with open(cls.html_path, encoding="utf-8") as f:
            cls.html = f.read()
        cls.info = run("pdfinfo", cls.pdf)
        cls.pages = int(re.search(r"^Pages:\s+(\d+)", cls.info, re.M).group(1))
        # One text per page, as a reader sees them.
        cls.page_texts = run("pdftotext", "-layout", cls.pdf, "-").split("\f")[:cls.pages]
        cls.text = "\n".join(cls.page_texts)

    def test_both_files_are_built(self):
        for path in (self.pdf, self.html_path):
            self.assertTrue(os.path.isfile(path), path)
            self.assertGreater(os.path.getsize(path), 100_000, path)

    def test_pdf_is_a4_with_title_and_its_pages(self):
        self.assertRegex(self.info, r"Title:\s+Vantrel ZE4417 User Manual")
        self.assertRegex(self.info, r"Page size:\s+595\.\d* x 841\.\d* pts")
        self.assertGreaterEqual(self.pages, MIN_PAGES)
        self.assertLessEqual(self.pages, MAX_PAGES)

    def test_every_page_after_the_title_is_numbered(self):
        for number, page in enumerate(self.page_texts[1:], start=2):
            self.assertRegex(page, r"\b%d / %d\b" % (number, self.pages), "page %d" % number)

    def test_contents_give_the_pages_the_chapters_start_on(self):
        contents = "\n".join(self.page_texts[1:4])
        chapters = re.findall(r'<h1 id="[^"]+">(.*?)</h1>', self.html)
        self.assertGreaterEqual(len(chapters), 10)
        for chapter in chapters:
            name = re.sub(r"<[^>]+>", "", chapter).replace("&amp;", "&")
            entry = re.search(r"^\s*%s\s*\.[ .]*\s(\d+)\s*$" % re.escape(name), contents, re.M)
            self.assertIsNotNone(entry, "no contents entry for " + name)
            page = self.page_texts[int(entry.group(1)) - 1]
            self.assertRegex(page, r"(?m)^\s*%s\s*$" % re.escape(name),
                             "%s is not on page %s" % (name, entry.group(1)))

    def test_pdf_holds_every_picture_of_the_source(self):
        pictures = re.findall(r'src="data:image/png;base64,', self.html)
        rows = [line.split() for line in run("pdfimages", "-list", self.pdf).splitlines()[2:]]
        images = [row for row in rows if row[2] == "image"]
        self.assertEqual(len(images), len(pictures))
        for row in images:
            self.assertGreaterEqual(int(row[3]), 300, "a picture too small to print: %s" % row)

    def test_html_stands_alone(self):
        self.assertNotRegex(self.html, r'(src|href)="(?!data:|#)', "the page refers to another file")
        with open(os.path.join(SOURCE, "docs", "manual", "manual.md"), encoding="utf-8") as f:
            figures = set(re.findall(r'src="(figures/[^"]+)"', f.read()))
        self.assertGreaterEqual(len(figures), 8)
        for figure in figures:
            self.assertTrue(os.path.isfile(os.path.join(SOURCE, "docs", "manual", figure)), figure)

    def test_every_parameter_is_documented(self):
        identifiers, _, _, _ = parameter_table()
        self.assertEqual(len(identifiers), 16)
        start = self.html.index(">The controls</h1>")
        table = self.html[start:self.html.index("</table>", start)]
        for identifier in identifiers:
            self.assertTrue("<td><code>%s</code></td>" % identifier in table, "the controls table lacks " + identifier)

    def test_every_delay_type_has_its_section(self):
        _, types, _, _ = parameter_table()
        self.assertEqual(len(types), 5)
        sections = re.findall(r'<h2 id="[^"]+">(.*?)</h2>', self.html)
        for name in types:
            self.assertIn(name, sections, "no section for the delay type " + name)

    def test_every_note_value_is_in_its_table(self):
        _, _, delay_notes, rate_notes = parameter_table()
        for heading, notes in (("Delay note values", delay_notes), ("Modulation note values", rate_notes)):
            start = self.html.index(">%s</h2>" % heading)
            table = self.html[start:self.html.index("</table>", start)]
            listed = re.findall(r"<tr>\s*<td>([^<]+)</td>", table)
            self.assertEqual(listed, notes, heading)


class ManualInstall(unittest.TestCase):
    """scripts/install-manual.sh, as the build command runs it, into a
    scratch documents folder (runs after Manual, whose build it reuses)."""

    def install(self):
        subprocess.run([os.path.join(SOURCE, "scripts", "install-manual.sh"), WORK, self.documents],
                       check=True, capture_output=True)

    def setUp(self):
        self.documents = os.path.join(WORK, "Documents")
        shutil.rmtree(self.documents, ignore_errors=True)
        self.folder = os.path.join(self.documents, "Orvane", "User Manuals")

    def installed(self, name):
        with open(os.path.join(self.folder, name), "rb") as f:
            return f.read()

    def built(self, name):
        with open(os.path.join(WORK, name), "rb") as f:
            return f.read()

    def test_installs_both_files_where_the_file_menu_opens_them(self):
        self.install()
        for name in (PDF_NAME, HTML_NAME):
            self.assertEqual(self.installed(name), self.built(name), name)

    def test_keeps_a_newer_copy_and_replaces_an_older_one(self):
        self.install()
        built_time = os.path.getmtime(os.path.join(WORK, PDF_NAME))
        newer, older = os.path.join(self.folder, HTML_NAME), os.path.join(self.folder, PDF_NAME)
        for path, text, when in ((newer, b"the user's own notes", built_time + 3600),
                                 (older, b"an old manual", built_time - 3600)):
            with open(path, "wb") as f:
                f.write(text)
            os.utime(path, (when, when))
        self.install()
        self.assertEqual(self.installed(HTML_NAME), b"the user's own notes")
        self.assertEqual(self.installed(PDF_NAME), self.built(PDF_NAME))


if __name__ == "__main__":
    SOURCE, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ("pdfinfo", "pdftotext", "pdfimages"):
        if shutil.which(tool) is None:
            sys.exit("check_manual.py: %s is missing; run scripts/setup.sh" % tool)
    unittest.main(argv=sys.argv[:1], verbosity=2)
