"""Writes the thesaurus (lexoran/thesaurus/data/thesaurus.txt.zst: one Zstandard frame of
"head,synonym,synonym,..." lines) from mythes-en-us, and the word-frequency list
(lexoran/thesaurus/data/word_freq.txt, most frequent first) from the word counts of
liblingua-en-tagger-perl's lexicon, topped up from SCOWL's commonest size levels.

    /usr/bin/python3 tools/thesaurus/make_thesaurus.py
"""
import os
import re
import sys
from collections import Counter

import zstandard

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "tagger"))
import penn  # noqa: E402

MYTHES = "/usr/share/mythes/th_en_US_v2.dat"
SCOWL = "/usr/share/dict/scowl/american-words.{}"
OUT = os.path.join(ROOT, "lexoran", "thesaurus", "data")
FREQ_SIZE = 22300
NOTE = re.compile(r"\s*\((generic|related|similar) term\)\s*$")


def usable(word):
    return word and word.isascii() and "," not in word and word == word.strip() \
        and word.isprintable()


def read_mythes():
    """Head word to its synonyms over all its meanings, antonyms left out, in stored order."""
    entries = {}
    with open(MYTHES, encoding="utf-8") as f:
        f.readline()
        head, left = None, 0
        for line in f:
            line = line.rstrip("\n")
            if left == 0:
                head, _, count = line.rpartition("|")
                left = int(count)
                entries.setdefault(head, [])
                continue
            left -= 1
            for field in line.split("|")[1:]:
                if field.endswith("(antonym)"):
                    continue
                entries[head].append(NOTE.sub("", field))
    return entries


def thesaurus_lines(entries):
    lines = []
    for head in sorted(entries):
        if not usable(head):
            continue
        seen, syns = {head.lower()}, []
        for s in entries[head]:
            if usable(s) and s.lower() not in seen:
                seen.add(s.lower())
                syns.append(s)
        if syns:
            lines.append(",".join([head] + syns))
    return lines


def frequency_list():
    counts = Counter()
    for word, row in penn.read_words().items():
        w = word.lower()
        if w.isascii() and w.isalpha():
            counts[w] += sum(row.values())
    ranked = sorted(counts, key=lambda w: (-counts[w], w))[:FREQ_SIZE]
    seen = set(ranked)
    for level in (10, 20, 35, 40, 50):
        with open(SCOWL.format(level), encoding="latin-1") as f:
            for w in sorted(x.strip() for x in f):
                if len(ranked) >= FREQ_SIZE:
                    return ranked
                if w.isascii() and w.isalpha() and w.islower() and w not in seen:
                    seen.add(w)
                    ranked.append(w)
    return ranked


def main():
    os.makedirs(OUT, exist_ok=True)
    text = "".join(line + "\n" for line in thesaurus_lines(read_mythes())).encode("ascii")
    cctx = zstandard.ZstdCompressor(level=19, write_content_size=False, write_checksum=False)
    with open(os.path.join(OUT, "thesaurus.txt.zst"), "wb") as f:
        f.write(cctx.compress(text))
    with open(os.path.join(OUT, "word_freq.txt"), "w", encoding="ascii") as f:
        f.write("".join(w + "\n" for w in frequency_list()))


if __name__ == "__main__":
    main()
