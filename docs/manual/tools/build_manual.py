#!/usr/bin/python3
"""Builds the user manual from docs/manual.

    build_manual.py --out DIR [--version X.Y.Z]

Writes "VantrelZE4417 Manual.html" (one file: pictures and style inside, so
it can be copied anywhere) and "VantrelZE4417 Manual.pdf" (A4, with a table
of contents and page numbers) into DIR. Markdown by Python-Markdown, the
PDF by WeasyPrint from the same HTML: both are small Debian packages, where
a TeX installation would be hundreds of megabytes.
"""

import argparse
import base64
import html
import os
import re
import sys

import markdown

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
NAME = "VantrelZE4417 Manual"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def embed_images(body):
    """Pictures as data: addresses, so the HTML is a single file."""
    def replace(match):
        path = os.path.join(SOURCE, match.group(1))
        if not os.path.isfile(path):
            sys.exit("build_manual.py: missing picture %s" % path)
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        return 'src="data:image/png;base64,%s"' % data
    return re.sub(r'src="(figures/[^"]+\.png)"', replace, body)


def contents(tokens):
    """The table of contents: chapters and their sections."""
    def items(entries, depth):
        if not entries or depth > 2:
            return ""
        rows = "".join('<li class="toc-%d"><a href="#%s">%s</a>%s</li>' % (
            depth, entry["id"], entry["name"], items(entry["children"], depth + 1)) for entry in entries)
        return "<ul>%s</ul>" % rows
    return '<nav id="contents"><h1 class="contents-title">Contents</h1>%s</nav>' % items(tokens, 1)


def build_html(version):
    converter = markdown.Markdown(extensions=["toc", "tables", "attr_list", "fenced_code", "sane_lists", "md_in_html"],
                                  extension_configs={"toc": {"toc_depth": "1-2"}})
    body = converter.convert(read(os.path.join(SOURCE, "manual.md")))
    title_page = read(os.path.join(SOURCE, "title.html")).replace("@VERSION@", html.escape(version))
    page = (
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Vantrel ZE4417 User Manual</title>\n"
        "<meta name=\"author\" content=\"Orvane\">\n"
        "<meta name=\"description\" content=\"User manual of Vantrel ZE4417, a stereo delay plug-in\">\n"
        "<style>\n%s</style>\n</head>\n<body>\n%s\n%s\n<main>\n%s\n</main>\n</body>\n</html>\n"
        % (read(os.path.join(SOURCE, "manual.css")), title_page, contents(converter.toc_tokens), body))
    return embed_images(page)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--version", default="1.0.0")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    page = build_html(args.version)
    html_path = os.path.join(args.out, NAME + ".html")
    pdf_path = os.path.join(args.out, NAME + ".pdf")
    # Written under temporary names and moved into place when complete, so
    # an interrupted build never leaves half a manual behind.
    with open(html_path + ".part", "w", encoding="utf-8") as f:
        f.write(page)

    import logging
    import weasyprint
    logging.getLogger("weasyprint").setLevel(logging.ERROR)
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    weasyprint.HTML(string=page, base_url=SOURCE).write_pdf(pdf_path + ".part")

    os.replace(html_path + ".part", html_path)
    os.replace(pdf_path + ".part", pdf_path)


if __name__ == "__main__":
    main()
