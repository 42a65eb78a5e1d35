#!/usr/bin/python3
"""Writes the false-alarm sweep's corpus: plain paragraphs of edited English from Debian packages.

One file per genre in the output folder (default build/tools-work/rule_sweep), one paragraph a
line as `SOURCE<TAB>TEXT` (a line break inside a paragraph, between a list's lead-in and its
items, written as U+2028):
  legal.txt      licences (base-files) and doc-debian's constitution, contract and guides
  reference.txt  the Debian Reference and the Debian Administrator's Handbook
  faq.txt        the Debian FAQ (debian-faq)
  help.txt       GNOME's desktop help (gnome-user-docs, Mallard pages)
  git.txt        git's manual pages and guides (git-doc, HTML)
  perl.txt       perl's FAQ, tutorials and language guides (perl-doc, POD)
  fortunes.txt   short literary prose: quotations and anecdotes (fortunes, fortunes-min)
  manual.txt     the coreutils manual pages, rendered by man-db

Markup and code are removed: HTML and Mallard keep only the text of their paragraphs (never of
tables, code blocks or tables of contents), plain text drops blocks holding placeholders or
commands, POD drops its commands and verbatim blocks, manual pages drop their synopsis and
their tagged lists of options with the descriptions. A sentence holding inline code (a command,
a file name, an identifier, a package or manual page name set as code) is left out: it is no
sentence a writer types as prose, and so is a paragraph that goes on with the sentence before a
block (a code block, a quotation, a list, a displayed formula, a heading, an example). A paragraph seen before
(licence versions share most of their text) is kept once. The same packages give the same files byte
for byte.
"""

import gzip
import html.parser
import xml.etree.ElementTree as ElementTree
import os
import re
import subprocess
import sys

LICENCES = "/usr/share/common-licenses"
DOC_DEBIAN = "/usr/share/doc/debian"
DEBIAN_REFERENCE = "/usr/share/debian-reference"
HANDBOOK = "/usr/share/doc/debian-handbook/html/en-US"
DEBIAN_FAQ = "/usr/share/doc/debian/FAQ"
GNOME_HELP = "/usr/share/help/C/gnome-help"
GIT_DOC = "/usr/share/doc/git-doc"
PERL_POD = "/usr/share/perl/5.36/pod"
FORTUNES = "/usr/share/games/fortunes"

# perl's guides to the language (besides its FAQ and tutorials); not its internals, module lists
# or release notes.
PERL_PAGES = {"perlintro", "perlsyn", "perldata", "perlop", "perlsub", "perlvar", "perlre", "perlref", "perlmod",
              "perlobj", "perlstyle", "perlrun", "perltrap", "perldebug", "perlsec", "perlport", "perlunicode"}

# The fortune files of prose; the others are verse, dialogue, jokes in dialect or jargon lists.
FORTUNE_FILES = ["fortunes", "humorists", "literature", "people", "platitudes", "wisdom"]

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


def indent(line):
    return len(line) - len(line.lstrip(" "))


def plain_text_paragraphs(text):
    """Blocks separated by blank lines, each list item its own paragraph, without decoration
    and without blocks holding placeholders or code."""
    out = []
    after_code = False
    for block in re.split(r"\n\s*\n", text):
        lines = [FRAME.sub("", line) for line in block.split("\n")]
        if any(PLACEHOLDER.search(line) or CODE_LINE.search(line) for line in lines):
            after_code = True
            continue
        # The text after a command or a mail header goes on with the sentence before it
        # ("Forwarded: foo@example.com" then "will mark the newly submitted bug ...").
        continued, after_code = after_code and continues_a_sentence(block.strip()), False
        if continued:
            continue
        # An entry of a tagged list: a term alone on its line, its description indented deeper.
        if len(lines) > 1 and len(lines[0].split()) == 1 and indent(lines[1]) > indent(lines[0]):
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


# Marks the start and the end of inline code in a paragraph until its sentences are cut.
CODE_START, CODE_END = "\ue000", "\ue001"
# Starts a paragraph that is an item of a list, until the list is joined to its lead-in.
ITEM_MARK = "\ue002"


def as_code(text):
    return CODE_START + text + CODE_END


# Where a sentence ends inside a paragraph: a stop, then the capital, digit, quote or bracket
# that opens the next one.
SENTENCE_END = re.compile(r"(?:(?<=[.!?])|(?<=[.!?][\"”’)]))\s+(?=[A-Z0-9\"“‘(\ue000])")


def without_code(text):
    """The paragraph without its sentences that hold inline code or a placeholder ("<msg>"); the
    lines after a list's lead-in each lose theirs, and a list whose lead-in held code goes with
    it."""
    def kept(line):
        sentences = SENTENCE_END.split(line)
        return " ".join(s for s in sentences if CODE_START not in s and not PLACEHOLDER.search(s))
    lead_in, *items = text.split(LINE_BREAK)
    out = kept(lead_in)
    if items and not out.endswith(":"):
        return ""
    return LINE_BREAK.join([out] + [item for item in map(kept, items) if item])


def continues_a_sentence(text):
    """A paragraph that a code block cut out of its sentence ("or to restore all files"): the
    text after the block starts in lower case and is no sentence of its own."""
    return text[:1].islower()


# The end of a sentence: its stop, then any closing quotes or brackets.
SENTENCE_STOP = re.compile(r"[.!?][\"”’)\]]*$")
# A first word of prose in lower case ("are", "where"), not a name written as it is spelt
# ("git-gc", "gitweb(1)", "v5.22", "seek=N", "t/op/pack.t").
PROSE_WORD = re.compile(r"^[a-z]+(?=[\s,;!?]|:(?!/)|$)")


def goes_on(item, before, text):
    """A paragraph that goes on with the sentence before it: it starts with a word of prose in
    lower case, and a list or a display stood inside that sentence. The list: the text before is
    a list item that ends without a stop ("The following options:", the options, then "are
    incompatible with the following options:") or that starts with a word of prose in lower case
    too ("if submodule.<name>.url is set." then "and these are evaluated in this order."). The
    display: the text before ends without a stop after a colon ("3) associate to each commit:
    min(X, N - X)" then "where X is ...")."""
    if not PROSE_WORD.match(text):
        return False
    before = before.replace(CODE_START, "").replace(CODE_END, "")
    if SENTENCE_STOP.search(before):
        return item and PROSE_WORD.match(before) is not None
    return item or ":" in before


class ParagraphParser(html.parser.HTMLParser):
    """Collects the text of paragraph elements (<p>, <div class="para">) outside code and tables;
    a paragraph that goes on with the sentence before a code block or a quotation is left out, and
    so is an inline footnote."""

    SKIPPED = {"pre", "table", "script", "style", "head"}
    BLOCKS = {"p", "div", "li", "ul", "ol", "dl", "dt", "dd", "pre", "table", "blockquote", "br",
              "h1", "h2", "h3", "h4", "h5", "h6"}
    VOID = {"br", "img", "meta", "link", "col", "hr", "input"}
    CODE = {"code", "tt", "kbd", "samp"}
    # Inline elements of DocBook's HTML that set a command, a package, a manual page or a
    # placeholder, whatever their tag.
    CODE_CLASSES = {"command", "pkg", "citerefentry", "replaceable"}
    # asciidoc's inline footnotes and their references, set off by line breaks inside the
    # sentence: the sentence goes on after them.
    FOOTNOTE_CLASSES = {"footnote", "footnoteref"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.paragraphs = []
        self.stack = []  # (tag, is_paragraph, is_skipped, is_code) of each open element
        self.current = []
        self.after_block = False
        self.quotes = []  # the depth of each open quotation block

    def flush(self):
        text = normalize("".join(self.current))
        if text:
            if not (self.after_block and continues_a_sentence(text)):
                in_item = any(tag in ("li", "dd") for tag, *_ in self.stack)
                self.paragraphs.append(ITEM_MARK + text if in_item else text)
            self.after_block = False
        self.current = []

    def in_skipped(self):
        return any(skipped for _, _, skipped, _ in self.stack)

    def handle_starttag(self, tag, attrs):
        if tag in self.BLOCKS and not self.in_skipped():
            self.flush()
        if tag in self.VOID:
            return
        classes = (dict(attrs).get("class") or "").split()
        paragraph = tag == "p" or (tag == "div" and "para" in classes)
        footnote = tag == "span" and not self.FOOTNOTE_CLASSES.isdisjoint(classes)
        if footnote and not self.in_skipped():
            self.current = ["".join(self.current).rstrip()]  # "reasons <footnote>." reads "reasons."
        skipped = tag in self.SKIPPED or "toc" in classes or footnote
        code = tag in self.CODE or not self.CODE_CLASSES.isdisjoint(classes)
        if tag == "pre":
            self.after_block = True
        if "quoteblock" in classes:
            self.quotes.append(len(self.stack))
        self.stack.append((tag, paragraph, skipped, code))

    def handle_endtag(self, tag):
        if tag in self.VOID or not any(t == tag for t, *_ in self.stack):
            return
        if tag in self.BLOCKS and not self.in_skipped():
            self.flush()
        while self.stack:
            if self.stack.pop()[0] == tag:
                break
        # A quoted text can stand inside a sentence too ("If you certify the below:", the
        # certificate, then "you add a trailer ...").
        if self.quotes and len(self.stack) <= self.quotes[-1]:
            self.quotes.pop()
            self.after_block = True

    def handle_data(self, data):
        if self.in_skipped():
            return
        if any(paragraph for _, paragraph, _, _ in self.stack):
            self.current.append(as_code(data) if any(code for *_, code in self.stack) else data)


def html_paragraphs(text):
    parser = ParagraphParser()
    parser.feed(text)
    parser.close()
    parser.flush()
    return parser.paragraphs


# Mallard elements whose text is no prose of the page: code blocks, terminal sessions, editorial
# comments, tables and the page's metadata.
MALLARD_SKIPPED = {"code", "screen", "synopsis", "comment", "table", "info", "title", "subtitle", "desc"}
# Inline elements that set a command, a file, a system item, typed input, output or a placeholder.
MALLARD_CODE = {"cmd", "code", "file", "sys", "input", "output", "var"}


def mallard_paragraphs(path):
    """The text of each <p> of a Mallard page, inline markup kept as its text; a paragraph that
    goes on with the sentence before a code block is left out."""
    out = []
    after_code = False

    def text_of(element):
        tag = element.tag.rsplit("}", 1)[-1]
        # A key sequence reads as it is shown: "Ctrl+H", not "CtrlH".
        if tag == "keyseq":
            inner = "+".join(text_of(child) for child in element)
        else:
            inner = (element.text or "") + "".join(text_of(child) + (child.tail or "") for child in element)
        return as_code(inner) if tag in MALLARD_CODE else inner

    def walk(element, skipped, in_item):
        nonlocal after_code
        tag = element.tag.rsplit("}", 1)[-1]
        if tag == "p" and not skipped:
            text = normalize(text_of(element))
            if not (after_code and continues_a_sentence(text)):
                out.append(ITEM_MARK + text if in_item else text)
            after_code = False
            return
        if tag in ("code", "screen"):
            after_code = True
        # A code element inside a paragraph is inline and handled above; here it is a block.
        skipped = skipped or tag in MALLARD_SKIPPED
        for child in element:
            walk(child, skipped, in_item or tag == "item")

    walk(ElementTree.parse(path).getroot(), False, False)
    return out


POD_ESCAPES = {"lt": "<", "gt": ">", "verbar": "|", "sol": "/", "amp": "&", "quot": '"'}


def pod_number(text):
    """E<0x3d>, E<075> (octal) and E<61> all name "="."""
    if text.lower().startswith("0x"):
        return int(text, 16)
    return int(text, 8) if text.startswith("0") and len(text) > 1 else int(text)


def pod_inline(text):
    """A POD paragraph's text with its formatting codes replaced by what they show, code and
    file names and links to manual pages marked as inline code."""
    # Innermost codes first: C<a>, and C<< a >> whose content may hold single angle brackets.
    code = re.compile(r"([A-Z])(?:<<+\s(.*?)\s>>+|<([^<>]*)>)", re.S)
    while True:
        match = code.search(text)
        if not match:
            return text
        letter, body = match.group(1), match.group(2) if match.group(2) is not None else match.group(3)
        if letter == "E":
            shown = POD_ESCAPES.get(body) or chr(pod_number(body)) if body[:1].isdigit() else POD_ESCAPES.get(body, "")
        elif letter in "XZ":
            shown = ""
        elif letter == "L":
            target = body.split("|", 1)
            if len(target) == 2:
                shown = target[0]
            elif re.match(r"^[a-z]+:", body):
                shown = body  # an address
            elif re.match(r'^[^"]*/?"', body):
                shown = body.split("/")[-1].strip('"')  # a section's title
            else:
                shown = as_code(body.split("/")[-1])  # a manual page or one of its entries
        elif letter in "CF":
            shown = as_code(body)
        else:
            shown = body
        text = text[:match.start()] + shown + text[match.end():]


def pod_paragraphs(text):
    """The ordinary paragraphs of a POD document: no commands, no verbatim (indented) blocks,
    nothing between =begin and =end or under =for, no NAME or SYNOPSIS section, and no paragraph
    that goes on with the sentence before a verbatim block or with a heading ("=head4 /u" then
    "means to use Unicode rules")."""
    out = []
    hidden = 0
    lists = 0
    section = ""
    after_code = after_heading = False
    for block in re.split(r"\n\s*\n", text):
        if not block.strip():
            continue
        if block.startswith("="):
            command, _, rest = block.partition(" ")
            hidden += (command == "=begin") - (command == "=end" and hidden > 0)
            lists += (command == "=over") - (command == "=back" and lists > 0)
            if command == "=head1":
                section = rest.strip()
            after_heading = command.startswith("=head")
            continue
        if block[0] in " \t":
            after_code = True
            continue
        text = normalize(pod_inline(block))
        continued = (after_code and continues_a_sentence(text)) or (after_heading and PROSE_WORD.match(text))
        after_code = after_heading = False
        if hidden or section in MAN_SKIPPED_SECTIONS or continued:
            continue
        out.append(ITEM_MARK + text if lists else text)
    return out


# An attribution ("-- Mark Twain"), a heading line or a line of a dialogue or list.
FORTUNE_SKIPPED_LINE = re.compile(r"^\s*(?:--|―|[A-Z][a-z]*:\s|\d+\.\s)")


def fortune_paragraphs(text):
    """Each fortune one paragraph: its lines joined, the attribution left out. Fortunes set out as
    verse, dialogue or lists (indented or labelled lines) are left out whole."""
    out = []
    for fortune in re.split(r"^%\s*$", text, flags=re.M):
        lines = [line for line in fortune.split("\n") if line.strip()]
        lines = [line for line in lines if not re.match(r"^\s*(?:--|―)", line)]
        if not lines or any(FORTUNE_SKIPPED_LINE.match(line) or line.startswith("\t") or
                            CODE_LINE.search(line) for line in lines):
            continue
        out.append(normalize(" ".join(lines)))
    return out


MAN_SKIPPED_SECTIONS = {"NAME", "SYNOPSIS", "SEE ALSO"}
# Example commands and their output.
MAN_CODE_LINE = re.compile(r"^\s*\$ |[{}|\\]")


def man_entry(line, indent):
    """A line of a tagged list: a description set deeper, an option, or a tag and its description."""
    text = line.strip()
    return (indent > 7 or text.startswith("-") or re.match(r"^[a-z][\w-]{5} \S", text) is not None or
            re.match(r"^\S+ {2,}\S", text) is not None)


def man_paragraphs(path):
    """A manual page rendered by man-db at a width that keeps each paragraph on one line."""
    env = dict(os.environ, MANWIDTH="4000", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("MANPAGER", None)
    env.pop("PAGER", None)
    rendered = subprocess.run(["man", "--no-hyphenation", "--no-justification", "-E", "UTF-8", "-l", path],
                              env=env, check=True, capture_output=True, text=True).stdout
    plain = subprocess.run(["col", "-bx"], input=rendered, check=True, capture_output=True, text=True).stdout
    return rendered_man_paragraphs(plain)


def rendered_man_paragraphs(plain):
    """The prose of a rendered manual page, each paragraph on its line."""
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
        # The text after an example set deeper goes on with the sentence before it ("... Therefore,
        # the command", the command, then "will skip all files ..."), a sentence of prose and no
        # tag of a list ("* line N", its description, then "min N with -icanon, ...").
        if 0 < i and indents[i - 1] > 7 and indents[i] <= 7 and PROSE_WORD.match(text):
            before = next(lines[k].strip() for k in range(i - 1, -1, -1) if indents[k] <= 7)
            if before[:1].isupper() and len(before.split()) >= MIN_WORDS and not SENTENCE_STOP.search(before):
                continue
        # A tagged list (options, format letters, settings) is no prose: its descriptions are
        # fragments that start in lower case ("do not output the trailing delimiter"). A tag
        # stands alone on its line when its description sits deeper on the next, else a run of
        # spaces splits it from its description.
        if indents[i] > 7:
            continue
        if i + 1 < len(indents) and indents[i + 1] > 7:
            continue
        tagged = re.match(r"^(\S+) {2,}(\S.*)$", text)
        if (tagged and tagged.group(1)[-1] not in ".:;,") or text.startswith("-"):
            continue
        # A tag of six characters fills its column, so one space splits it from its description
        # ("append append mode", "cooked same as brkint"); it stands among other entries of its list.
        if re.match(r"^[a-z][\w-]{5} \S", text) and any(man_entry(lines[k], indents[k])
                                                       for k in (i - 1, i + 1) if 0 <= k < len(lines)):
            continue
        out.append(normalize(text))
    return out


def coreutils_man_pages():
    listing = subprocess.run(["dpkg-query", "-L", "coreutils"], check=True, capture_output=True, text=True).stdout
    return sorted(p for p in listing.split("\n") if re.match(r"^/usr/share/man/man1/[^/]+\.1\.gz$", p))


def files(folder, test):
    return [name for name in sorted(os.listdir(folder)) if test(name)]


def legal_sources():
    for name in files(LICENCES, lambda n: not os.path.islink(os.path.join(LICENCES, n))):
        yield "common-licenses/" + name, plain_text_paragraphs(read_text(os.path.join(LICENCES, name)))
    for name in DOC_DEBIAN_FILES:
        yield "doc-debian/" + name, plain_text_paragraphs(read_text(os.path.join(DOC_DEBIAN, name)))


def reference_sources():
    for name in files(DEBIAN_REFERENCE, lambda n: n.endswith(".en.html")):
        yield "debian-reference/" + name, html_paragraphs(read_text(os.path.join(DEBIAN_REFERENCE, name)))
    for name in files(HANDBOOK, lambda n: n.endswith(".html") and n != "index.html"):
        yield "debian-handbook/" + name, html_paragraphs(read_text(os.path.join(HANDBOOK, name)))


def faq_sources():
    for name in files(DEBIAN_FAQ, lambda n: n.endswith(".en.html") and n != "index.en.html"):
        yield "debian-faq/" + name, html_paragraphs(read_text(os.path.join(DEBIAN_FAQ, name)))


def help_sources():
    for name in files(GNOME_HELP, lambda n: n.endswith(".page")):
        yield "gnome-help/" + name, mallard_paragraphs(os.path.join(GNOME_HELP, name))


def git_sources():
    for name in files(GIT_DOC, lambda n: n.endswith(".html")):
        yield "git-doc/" + name, html_paragraphs(read_text(os.path.join(GIT_DOC, name)))


def perl_sources():
    for name in files(PERL_POD, lambda n: n[:-4] in PERL_PAGES or re.match(r"perlfaq\d|perl\w+tut\.", n)):
        yield "perl-doc/" + name, pod_paragraphs(read_text(os.path.join(PERL_POD, name)))


def fortune_sources():
    for name in FORTUNE_FILES:
        yield "fortunes/" + name, fortune_paragraphs(read_text(os.path.join(FORTUNES, name)))


def manual_sources():
    for path in coreutils_man_pages():
        yield "coreutils/" + os.path.basename(path), man_paragraphs(path)


# Written in this order; a paragraph is kept in the first genre that has it.
GENRES = [
    ("legal", legal_sources),
    ("reference", reference_sources),
    ("faq", faq_sources),
    ("help", help_sources),
    ("git", git_sources),
    ("perl", perl_sources),
    ("fortunes", fortune_sources),
    ("manual", manual_sources),
]


# Stands for a line break inside a paragraph line of the corpus; the sweep reads it as "\n".
LINE_BREAK = "\u2028"


# A term in lower case and its description ("install - the user wants the package installed",
# a manual page's name line "gitcli - Git command-line interface").
TERM_LINE = re.compile(r"^[a-z][\w.+-]* - ")


def join_list_items(texts):
    """The items of a list that a lead-in opens ("... include:" then "a file system that ...")
    stay with it as lines of one paragraph: they go on with its sentence. Any other list item
    that starts in lower case is a fragment (a term's description, the rest of a lead-in that
    is not a sentence of its own) and is left out, and so is a term with its description and a
    paragraph that goes on with the sentence a list or a display stood inside."""
    out = []
    open_list = False
    previous = None  # whether the text before is a list item, and its text; kept or not
    for text in texts:
        item = text.startswith(ITEM_MARK)
        text = text.removeprefix(ITEM_MARK)
        before, previous = previous, (item, text)
        if out and open_list and text[:1].islower():
            if not TERM_LINE.match(text):
                out[-1] += LINE_BREAK + text
            continue
        if (item and text[:1].islower()) or TERM_LINE.match(text):
            continue
        if not item and before is not None and goes_on(*before, text):
            open_list = False  # its list, if it leads one, goes with it
            continue
        out.append(text)
        open_list = text.endswith(":")
    return out


def kept_paragraphs(texts, seen):
    """The paragraphs of one source as the corpus writes them; `seen` holds those written before."""
    for text in map(without_code, join_list_items(texts)):
        if len(text.split()) < MIN_WORDS or text in seen:
            continue
        seen.add(text)
        yield text


def write(path, sources, seen):
    paragraphs = words = 0
    with open(path, "w", encoding="utf-8") as f:
        for source, texts in sources:
            for text in kept_paragraphs(texts, seen):
                f.write(f"{source}\t{text}\n")
                paragraphs += 1
                words += len(text.split())
    print(f"{path}: {paragraphs} paragraphs, {words} words")


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "build/tools-work/rule_sweep"
    os.makedirs(out_dir, exist_ok=True)
    seen = set()
    for genre, sources in GENRES:
        write(os.path.join(out_dir, genre + ".txt"), sources(), seen)


if __name__ == "__main__":
    main()
