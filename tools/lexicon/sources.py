"""Readers of the Debian word lists and lexicons the generator draws on."""

import os
import re

HUNSPELL_DIR = "/usr/share/hunspell"
SCOWL_DIR = "/usr/share/dict/scowl"
WORDNET_DIR = "/usr/share/wordnet"
LINK_GRAMMAR_DIR = "/usr/share/link-grammar/en/words"


def _lines(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            yield line.rstrip("\n")


class Hunspell:
    """One hunspell dictionary: its entries and its affix rules."""

    def __init__(self, name):
        self.entries = []   # (word, flags) in file order
        self.affixes = {}   # flag -> (kind, cross, [(strip, add, regex)])
        self._read_aff(os.path.join(HUNSPELL_DIR, name + ".aff"))
        dic = _lines(os.path.join(HUNSPELL_DIR, name + ".dic"))
        next(dic)
        for line in dic:
            word, _, flags = line.partition("/")
            self.entries.append((word, flags))

    def _read_aff(self, path):
        for line in _lines(path):
            parts = line.split()
            if len(parts) < 4 or parts[0] not in ("PFX", "SFX"):
                continue
            kind, flag = parts[0], parts[1]
            if flag not in self.affixes:
                self.affixes[flag] = ("prefix" if kind == "PFX" else "suffix", parts[2] == "Y", [])
                continue
            strip = "" if parts[2] == "0" else parts[2]
            add = "" if parts[3] == "0" else parts[3].split("/")[0]
            cond = parts[4] if len(parts) > 4 else "."
            pattern = ("^" + cond) if kind == "PFX" else (cond + "$")
            self.affixes[flag][2].append((strip, add, re.compile(pattern)))

    def apply(self, flag, word):
        kind, _, rules = self.affixes[flag]
        out = []
        for strip, add, cond in rules:
            if not cond.search(word):
                continue
            if kind == "suffix" and word.endswith(strip):
                out.append(word[:len(word) - len(strip)] + add)
            elif kind == "prefix" and word.startswith(strip):
                out.append(add + word[len(strip):])
        return out

    def expand(self, word, flags):
        """Every word the entry stands for, with hunspell's cross-product rule."""
        words = {word}
        pfx = [f for f in flags if f in self.affixes and self.affixes[f][0] == "prefix"]
        sfx = [f for f in flags if f in self.affixes and self.affixes[f][0] == "suffix"]
        suffixed = []
        for f in sfx:
            for d in self.apply(f, word):
                words.add(d)
                if self.affixes[f][1]:
                    suffixed.append(d)
        for f in pfx:
            for d in self.apply(f, word):
                words.add(d)
            if self.affixes[f][1]:
                for s in suffixed:
                    words.update(self.apply(f, s))
        return words


class Scowl:
    """SCOWL: each word's smallest size level and the spelling categories it is listed in."""

    def __init__(self):
        self.level = {}
        self.categories = {}
        for name in sorted(os.listdir(SCOWL_DIR)):
            category, _, level = name.rpartition(".")
            if not level.isdigit():
                continue
            level = int(level)
            spelling, _, kind = category.partition("-")
            for word in _lines(os.path.join(SCOWL_DIR, name)):
                if word not in self.level or self.level[word] > level:
                    self.level[word] = level
                self.categories.setdefault(word, set()).add((spelling, kind, level))

    def spellings(self, word, max_level):
        """The spelling groups (english, american, british, ...) listing the word up to a level."""
        return {s for s, _, lv in self.categories.get(word, ()) if lv <= max_level}

    def kinds(self, word):
        return {k for _, k, _ in self.categories.get(word, ())}


# WordNet's lexicographer files of abstract nouns: attribute, cognition, feeling, motive, state.
ABSTRACT_LEXFILES = {7, 9, 12, 16, 26}


class WordNet:
    """Parts of speech, tagged-sense counts, exception forms and abstract nouns."""

    POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}

    def __init__(self):
        self.pos = {}           # lemma (spaces for "_") -> {pos: tagged sense count}
        self.exceptions = {}    # pos -> {form: [lemmas]}
        self.abstract = set()   # nouns whose first sense is an abstract one
        first_offsets = []
        for pos, name in self.POS_FILES.items():
            for line in _lines(os.path.join(WORDNET_DIR, "index." + name)):
                if line.startswith(" "):
                    continue
                parts = line.split()
                lemma = parts[0].replace("_", " ")
                pointer_count = int(parts[3])
                tagged = int(parts[5 + pointer_count])
                self.pos.setdefault(lemma, {})[pos] = tagged
                if pos == "n":
                    first_offsets.append((lemma, parts[6 + pointer_count]))
            exc = {}
            for line in _lines(os.path.join(WORDNET_DIR, name + ".exc")):
                form, *lemmas = line.split()
                exc[form.replace("_", " ")] = [l.replace("_", " ") for l in lemmas]
            self.exceptions[pos] = exc
        self._read_abstract(first_offsets)

    def _read_abstract(self, first_offsets):
        lexfile = {}
        with open(os.path.join(WORDNET_DIR, "data.noun"), encoding="utf-8") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                offset, filenum = line.split(" ", 2)[:2]
                lexfile[offset] = int(filenum)
        for lemma, offset in first_offsets:
            if lexfile.get(offset) in ABSTRACT_LEXFILES:
                self.abstract.add(lemma)

    def parts_of_speech(self, lemma):
        """The word's parts of speech, leaving out one never seen in tagged text when
        another was seen often (the noun "quick")."""
        senses = self.pos.get(lemma.lower())
        if not senses:
            return set()
        if max(senses.values()) >= 3:
            return {p for p, n in senses.items() if n}
        return set(senses)


class LinkGrammar:
    """Countable and mass nouns from link-grammar's English word classes."""

    def __init__(self):
        self.countable = set()
        self.mass = set()
        for name in sorted(os.listdir(LINK_GRAMMAR_DIR)):
            target = None
            if name.startswith("words.n.1-"):
                target = self.countable
            elif name.startswith("words.n.3-"):
                target = self.mass
            if target is None:
                continue
            for line in _lines(os.path.join(LINK_GRAMMAR_DIR, name)):
                for token in line.split():
                    word = token.split(".")[0].replace("_", " ")
                    if word:
                        target.add(word)
