#!/usr/bin/env python3
"""Measures the word list: the share of word tokens of edited prose it knows, and how
often the spelling suggestions put the intended word first or in the first three, side
by side with hunspell's own suggestions on the same misspellings.

    python3 tools/lexicon/evaluate.py lexoran/core/data/word_list.txt

The suggestions follow the dictionary's own procedure: candidates within edit distance
2 (then 3, then 4) with transpositions counting one edit, ranked by the suggestion
score, keeping the first three that belong to American English.
"""

import gzip
import html
import os
import re
import subprocess
import sys
from multiprocessing import Pool

import affixes

HERE = os.path.dirname(os.path.abspath(__file__))

# Edited prose: the licence texts every Debian system ships and Debian's founding texts.
PROSE = [
    "/usr/share/common-licenses/GPL-3",
    "/usr/share/common-licenses/LGPL-3",
    "/usr/share/common-licenses/GFDL-1.3",
    "/usr/share/common-licenses/Apache-2.0",
    "/usr/share/common-licenses/MPL-2.0",
    "/usr/share/common-licenses/CC0-1.0",
    "/usr/share/common-licenses/Artistic",
    "/usr/share/doc/debian/constitution.txt.gz",
    "/usr/share/doc/debian/social-contract.txt.gz",
    "/usr/share/doc/debian/debian-manifesto.gz",
]
# Technical prose full of package and tool names, reported apart.
TECHNICAL_PROSE = ["/usr/share/doc/debian/FAQ", "/usr/share/doc/developers-reference"]

VOWELS = set("aeiou")


class Entry:
    __slots__ = ("spelling", "common", "derived", "dialects")

    def __init__(self, spelling):
        self.spelling = spelling
        self.common = False
        self.derived = False
        self.dialects = set()


def read_word_list(path):
    """The dictionary's entries by lower-case spelling, as the expansion builds them."""
    entries = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")[1:]
    for line in lines:
        if not line or line.startswith("#"):
            continue
        line = line.split("#", 1)[0].rstrip()
        word, _, flags = line.partition("/")
        common = "~" in flags
        dialects = {c for c in flags if c in "<!@_₹"}
        affix_flags = "".join(c for c in flags if c in affixes.AFFIXES)
        # The common flag marks its own spelling and the prefixed words, not the suffixed forms.
        prefixes = "".join(c for c in affix_flags if affixes.AFFIXES[c][0] == "prefix")
        marked = set(affixes.expand(word, prefixes)) if common else set()
        for spelling, derived in affixes.expand(word, affix_flags).items():
            key = spelling.lower()
            entry = entries.get(key)
            if entry is None:
                entry = entries[key] = Entry(spelling)
            if derived:
                entry.derived = True
            entry.spelling = spelling
            entry.common |= spelling in marked
            entry.dialects |= dialects
    return entries


def is_american(entry):
    return not entry.dialects or "<" in entry.dialects


def known(entries, word):
    """The spelling rule's test: listed for American English, as written or in lower case."""
    entry = entries.get(word.lower())
    if entry is None or not is_american(entry):
        return False
    return entry.spelling in (word, word.lower())


# Prose ------------------------------------------------------------------

def prose_texts(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, _, files in sorted(os.walk(path, followlinks=True)):
                for name in sorted(files):
                    # English pages only: the FAQ has one file per language.
                    if name.endswith(".html") and (".en." in name or name.count(".") == 1):
                        yield os.path.join(root, name)
        elif os.path.exists(path):
            yield path


def read_text(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8", errors="replace") as f:
        text = f.read()
    if path.endswith(".html"):
        text = re.sub(r"(?s)<(script|style|pre|code|tt|kbd|samp)\b.*?</\1>", " ", text)
        text = html.unescape(re.sub(r"<[^>]+>", " ", text))
    return text


WORD = re.compile(r"[A-Za-z]+(?:['’][A-Za-z]+)*")
# Chunks that are code, paths, addresses or package names rather than prose.
NOT_PROSE = re.compile(r"[/@_=<>{}\\$|]|://|\.\w|\w\.\w|[0-9]|--")


def prose_tokens(paths):
    for path in prose_texts(paths):
        for chunk in read_text(path).split():
            if NOT_PROSE.search(chunk):
                continue
            for word in WORD.findall(chunk):
                yield word.replace("’", "'")


def coverage(entries, paths):
    total = unknown = 0
    missing = {}
    for word in prose_tokens(paths):
        total += 1
        if not known(entries, word):
            unknown += 1
            missing[word] = missing.get(word, 0) + 1
    return total, unknown, missing


# Suggestions ------------------------------------------------------------

def osa_distance(a, b, limit):
    """Edit distance with adjacent transpositions, or limit + 1 once it is exceeded."""
    if abs(len(a) - len(b)) > limit:
        return limit + 1
    prev2 = None
    prev = list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        cur = [i] + [0] * len(b)
        best = cur[0]
        for j in range(1, len(b) + 1):
            cost = 0 if a[i - 1] == b[j - 1] else 1
            v = min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost)
            if i > 1 and j > 1 and a[i - 1] == b[j - 2] and a[i - 2] == b[j - 1]:
                v = min(v, prev2[j - 2] + 1)
            cur[j] = v
            best = min(best, v)
        if best > limit:
            return limit + 1
        prev2, prev = prev, cur
    return prev[-1]


def ou_walk(m, c, first, second):
    i = j = 0
    while True:
        if j >= len(c) and i < len(m):
            return False
        if i >= len(m):
            return j >= len(c)
        a, b = m[i], c[j]
        if a == first and b == first:
            if i + 1 >= len(m):
                return j + 1 >= len(c) or c[j + 1:] == second
            if j + 1 >= len(c):
                return m[i + 1:] == second
            a, b = m[i + 1], c[j + 1]
            i += 1
            j += 1
            if a != b:
                if a == second and b != second:
                    i += 1
                    if i >= len(m):
                        return False
                    a = m[i]
                elif b == second and a != second:
                    j += 1
                    if j >= len(c):
                        return False
                    b = c[j]
                if a != b:
                    return False
        elif a != b:
            return False
        i += 1
        j += 1


def one_place(m, c, x, y):
    """m and c are equal but for one place where one has x and the other y."""
    if len(m) != len(c):
        return False
    for k in range(len(m) - 1):
        if m[:k] == c[:k] and {m[k:k + 2], c[k:k + 2]} == {x, y} and m[k + 2:] == c[k + 2:]:
            return True
    return False


def score(m_raw, c_raw, e, entry):
    if not m_raw or not c_raw:
        return 2147483647
    m, c = m_raw.lower(), c_raw.lower()
    s = 10 * e
    if m[0] == c[0]:
        s -= 10
    if m_raw.endswith("s") and c_raw.endswith("s"):
        s -= 5
    if len(c_raw) == len(m_raw) + 1 and ("'" in c_raw or "’" in c_raw):
        k = min(p for p in (c_raw.find("'"), c_raw.find("’")) if p >= 0)
        if c_raw[:k] + c_raw[k + 1:] == m_raw:
            s -= 8
    elif len(m_raw) == len(c_raw) + 1 and ("'" in m_raw or "’" in m_raw):
        k = min(p for p in (m_raw.find("'"), m_raw.find("’")) if p >= 0)
        if m_raw[:k] + m_raw[k + 1:] == c_raw:
            s -= 8
    if entry.common and not entry.derived:
        s -= 4
    if c_raw.count("'") == 1:
        s -= 5
    if "t" in m and "th" in c:
        s -= 6
    if not VOWELS & set(m) and not VOWELS & set(c):
        s += 10
    if e == 1:
        diff = [k for k in range(len(m)) if len(m) == len(c) and m[k] != c[k]]
        if (len(m) == len(c) and m[0] == c[0] and len(diff) == 1
                and (m[diff[0]], c[diff[0]]) in {("s", "z"), ("z", "s"), ("s", "c"), ("c", "s"), ("c", "k"), ("k", "c")}):
            s -= 6
        elif abs(len(m) - len(c)) == 1 and ou_walk(m, c, "o", "u"):
            s -= 6
        elif abs(len(m) - len(c)) == 1 and ou_walk(m, c, "l", "l"):
            s -= 6
        elif one_place(m, c, "ay", "ey"):
            s -= 6
        elif "t" in m and "th" in c:
            s -= 6
    if e <= 2:
        if one_place(m, c, "ie", "ei"):
            s -= 11
        elif (len(m) == len(c) and len(m) >= 5 and {m[-2:], c[-2:]} == {"er", "re"}
              and m[:-2] == c[:-2]):
            s -= 15
    return s


_ENTRIES = None
_BY_LENGTH = None


def _init(path):
    global _ENTRIES, _BY_LENGTH
    _ENTRIES = read_word_list(path)
    _BY_LENGTH = {}
    for entry in _ENTRIES.values():
        _BY_LENGTH.setdefault(len(entry.spelling), []).append(entry)


def suggest(word):
    for limit in (2, 3, 4):
        candidates = []
        lowered = word.lower()
        for n in range(max(0, len(word) - limit), len(word) + limit + 1):
            for entry in _BY_LENGTH.get(n, ()):
                d = min(osa_distance(word, entry.spelling, limit),
                        osa_distance(lowered, entry.spelling, limit))
                if 0 < d <= limit:
                    candidates.append((d, entry.spelling, entry))
        candidates.sort(key=lambda t: (t[0], t[1]))
        candidates = candidates[:200]
        ranked = sorted(range(len(candidates)),
                        key=lambda i: (score(word, candidates[i][1], candidates[i][0], candidates[i][2]), i))
        kept = [candidates[i][1] for i in ranked if is_american(candidates[i][2])][:3]
        if kept:
            return kept
    return []


def hunspell_suggestions(words):
    out = subprocess.run(["hunspell", "-d", "en_US", "-a"], input="\n".join(words) + "\n",
                         capture_output=True, text=True, check=True).stdout
    results = []
    for line in out.split("\n")[1:]:
        if line.startswith("&"):
            results.append([s.strip() for s in line.split(":", 1)[1].split(",")])
        elif line.startswith("#"):
            results.append([])
        elif line.startswith("*") or line.startswith("+") or line.startswith("-"):
            results.append(None)  # hunspell knows the word
    return results


def read_misspellings():
    pairs = []
    with open(os.path.join(HERE, "misspellings.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                wrong, right = line.split(None, 1)
                pairs.append((wrong, right.strip()))
    return pairs


def accuracy(pairs, suggestions):
    top1 = sum(1 for (_, right), s in zip(pairs, suggestions) if s and s[0] == right)
    top3 = sum(1 for (_, right), s in zip(pairs, suggestions) if s and right in s[:3])
    return top1, top3


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    path = argv[1]
    _init(path)
    print(f"entries (headwords): {sum(1 for l in open(path, encoding='utf-8') if l.strip() and not l.startswith('#')) - 1}")
    print(f"dictionary words after expansion: {len(_ENTRIES)}")
    for name, paths in (("edited prose", PROSE), ("technical prose", TECHNICAL_PROSE)):
        total, unknown, missing = coverage(_ENTRIES, paths)
        print(f"{name}: {total} word tokens, known {total - unknown} ({100.0 * (total - unknown) / total:.2f}%)")
        top = sorted(missing.items(), key=lambda kv: (-kv[1], kv[0]))[:40]
        print("  most frequent unknown: " + ", ".join(f"{w} {n}" for w, n in top))

    pairs = read_misspellings()
    with Pool(initializer=_init, initargs=(path,)) as pool:
        ours = pool.map(suggest, [w for w, _ in pairs], chunksize=4)
    theirs = [s if s is not None else [] for s in hunspell_suggestions([w for w, _ in pairs])]
    o1, o3 = accuracy(pairs, ours)
    h1, h3 = accuracy(pairs, theirs)
    n = len(pairs)
    print(f"misspellings: {n}")
    print(f"word list top-1 {o1} ({100.0 * o1 / n:.1f}%), top-3 {o3} ({100.0 * o3 / n:.1f}%)")
    print(f"hunspell  top-1 {h1} ({100.0 * h1 / n:.1f}%), top-3 {h3} ({100.0 * h3 / n:.1f}%)")
    for (wrong, right), s, h in zip(pairs, ours, theirs):
        if not s or s[0] != right:
            print(f"  {wrong} -> {right}: ours {s}, hunspell {h[:3]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
