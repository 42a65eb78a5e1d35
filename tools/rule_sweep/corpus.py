#!/usr/bin/python3
"""Writes the false-alarm sweep's corpus: plain paragraphs of edited English from Debian packages.

Two files in the output folder (default build/tools-work/rule_sweep), one paragraph a line as
`SOURCE<TAB>TEXT`:
  edited.txt     licences (base-files), doc-debian, debian-reference-en, debian-handbook
  technical.txt  the coreutils manual pages, rendered by man-db

Markup and code are removed: HTML keeps only the text of its paragraphs (never of tables, code
blocks or tables of contents), plain text drops blocks holding placeholders or commands, manual
pages drop their synopsis and option tags. A paragraph seen before (licence versions share
most of their text) is kept once. The same packages give the same files byte for byte.
"""

import gzip
import html.parser
import os
import re
import subprocess
import sys

LICENCES = "/usr/share/common-licenses"
DOC_DEBIAN = "/usr/share/doc/debian"
DEBIAN_REFERENCE = "/usr/share/debian-reference"
HANDBOOK = "/usr/share/doc/debian-handbook/html/en-US"

# The current text of each doc-debian document; the numbered older versions repeat it.
DOC_DEBIAN_FILES = [
    "constitution.txt.gz",
    "social-contract.txt.gz",
    "debian-manifesto.gz",
    "bug-reporting.txt.gz",
    "bug-log-access.txt",
    "bug-maint-info.txt.gz",
]

MIN_WORDS = 4


def read_text(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8", errors="replace") as f:
        return f.read()


def normalize(text):
    return " ".join(text.split())


# A placeholder to fill in ("<year>", "[name of copyright owner]"), not a URL or address.
PLACEHOLDER = re.compile(r"<(?![a-z]+:|[^>]*@)[^<>]*>|\[(?:yyyy|name[^\]]*)\]")
# Lines of commands, mail headers or configuration rather than sentences.
CODE_LINE = re.compile(r"^\s*\$ |[{}|\\]|\s=\s|^\s*[A-Z][A-Za-z]*(?:-[A-Za-z]+)*: \S+(?: \S+){0,4}\s*$")
DECORATION = re.compile(r"^\s*([=*_~-])\1{3,}\s*$")
# The stars of a framed box, on both sides of each of its lines.
FRAME = re.compile(r"^\s*\*(?=.*\s\*\s*$)|\s\*\s*$")
# The start of a list item: a bullet (dropped) or a number or letter (kept with its item).
LIST_ITEM = re.compile(r"^\s*(?:[*-]\s+|(?=(?:\d+(?:\.\d+)*\.|\(?[a-z]\)|[A-Z]\.)\s))")


def plain_text_paragraphs(text):
    """Blocks separated by blank lines, each list item its own paragraph, without decoration
    and without blocks holding placeholders or code."""
    out = []
    for block in re.split(r"\n\s*\n", text):
        lines = [FRAME.sub("", line) for line in block.split("\n")]
        if any(PLACEHOLDER.search(line) or CODE_LINE.search(line) for line in lines):
            continue
        items = [[]]
        for line in lines:
            item = LIST_ITEM.match(line)
            if DECORATION.match(line) or item:
                items.append([])  # an underline ends its heading
            if line.strip() and not DECORATION.match(line):
                items[-1].append(line[item.end():] if item else line)
        out.extend(normalize(" ".join(item)) for item in items if item)
    return out


class ParagraphParser(html.parser.HTMLParser):
    """Collects the text of paragraph elements (<p>, <div class="para">) outside code and tables."""

    SKIPPED = {"pre", "table", "script", "style", "head"}
    BLOCKS = {"p", "div", "li", "ul", "ol", "dl", "dt", "dd", "pre", "table", "blockquote", "br",
              "h1", "h2", "h3", "h4", "h5", "h6"}
    VOID = {"br", "img", "meta", "link", "col", "hr", "input"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.paragraphs = []
        self.stack = []  # (tag, is_paragraph, is_skipped) of each open element
        self.current = []

    def flush(self):
        text = normalize("".join(self.current))
        if text:
            self.paragraphs.append(text)
        self.current = []

    def handle_starttag(self, tag, attrs):
        if tag in self.BLOCKS:
            self.flush()
        if tag in self.VOID:
            return
        classes = (dict(attrs).get("class") or "").split()
        paragraph = tag == "p" or (tag == "div" and "para" in classes)
        skipped = tag in self.SKIPPED or "toc" in classes
        self.stack.append((tag, paragraph, skipped))

    def handle_endtag(self, tag):
        if tag in self.VOID or not any(t == tag for t, _, _ in self.stack):
            return
        if tag in self.BLOCKS:
            self.flush()
        while self.stack:
            if self.stack.pop()[0] == tag:
                break

    def handle_data(self, data):
        if any(skipped for _, _, skipped in self.stack):
            return
        if any(paragraph for _, paragraph, _ in self.stack):
            self.current.append(data)


def html_paragraphs(text):
    parser = ParagraphParser()
    parser.feed(text)
    parser.close()
    parser.flush()
    return parser.paragraphs


MAN_SKIPPED_SECTIONS = {"NAME", "SYNOPSIS", "SEE ALSO"}
# Example commands and their output.
MAN_CODE_LINE = re.compile(r"^\s*\$ |[{}|\\]")


def man_paragraphs(path):
    """A manual page rendered by man-db at a width that keeps each paragraph on one line."""
    env = dict(os.environ, MANWIDTH="4000", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("MANPAGER", None)
    env.pop("PAGER", None)
    rendered = subprocess.run(["man", "--no-hyphenation", "--no-justification", "-E", "UTF-8", "-l", path],
                              env=env, check=True, capture_output=True, text=True).stdout
    plain = subprocess.run(["col", "-bx"], input=rendered, check=True, capture_output=True, text=True).stdout
    lines = [line for line in plain.split("\n") if line.strip()][1:-1]  # no header, no footer
    indents = [len(line) - len(line.lstrip(" ")) for line in lines]
    out = []
    section = ""
    for i, line in enumerate(lines):
        if indents[i] == 0:
            section = line.strip()
            continue
        if section in MAN_SKIPPED_SECTIONS or MAN_CODE_LINE.search(line):
            continue
        text = line.strip()
        if indents[i] == 7:
            # A tag of a tagged list (an option, a format letter, a setting): alone on its line
            # when its description sits deeper on the next, else split from it by a run of spaces.
            if i + 1 < len(indents) and indents[i + 1] > 7:
                continue
            tagged = re.match(r"^(\S+) {2,}(\S.*)$", text)
            if tagged and tagged.group(1)[-1] not in ".:;,":
                text = tagged.group(2)
        out.append(normalize(text))
    return out


def coreutils_man_pages():
    listing = subprocess.run(["dpkg-query", "-L", "coreutils"], check=True, capture_output=True, text=True).stdout
    return sorted(p for p in listing.split("\n") if re.match(r"^/usr/share/man/man1/[^/]+\.1\.gz$", p))


def edited_sources():
    for name in sorted(os.listdir(LICENCES)):
        path = os.path.join(LICENCES, name)
        if not os.path.islink(path):
            yield "common-licenses/" + name, plain_text_paragraphs(read_text(path))
    for name in DOC_DEBIAN_FILES:
        yield "doc-debian/" + name, plain_text_paragraphs(read_text(os.path.join(DOC_DEBIAN, name)))
    for name in sorted(os.listdir(DEBIAN_REFERENCE)):
        if name.endswith(".en.html"):
            yield "debian-reference/" + name, html_paragraphs(read_text(os.path.join(DEBIAN_REFERENCE, name)))
    for name in sorted(os.listdir(HANDBOOK)):
        if name.endswith(".html") and name != "index.html":
            yield "debian-handbook/" + name, html_paragraphs(read_text(os.path.join(HANDBOOK, name)))


def technical_sources():
    for path in coreutils_man_pages():
        yield "coreutils/" + os.path.basename(path), man_paragraphs(path)


def write(path, sources, seen):
    paragraphs = words = 0
    with open(path, "w", encoding="utf-8") as f:
        for source, texts in sources:
            for text in texts:
                if len(text.split()) < MIN_WORDS or text in seen:
                    continue
                seen.add(text)
                f.write(f"{source}\t{text}\n")
                paragraphs += 1
                words += len(text.split())
    print(f"{path}: {paragraphs} paragraphs, {words} words")


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "build/tools-work/rule_sweep"
    os.makedirs(out_dir, exist_ok=True)
    seen = set()
    write(os.path.join(out_dir, "edited.txt"), edited_sources(), seen)
    write(os.path.join(out_dir, "technical.txt"), technical_sources(), seen)


if __name__ == "__main__":
    main()
