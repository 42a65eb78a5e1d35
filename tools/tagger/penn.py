"""Penn Treebank lexicon and transition table of liblingua-en-tagger-perl, a bigram Viterbi
tagger over them, and the mapping from Penn tags to the 16 universal tags."""
import math
import re

LINGUA_DIR = "/usr/share/perl5/Lingua/EN/Tagger"

UPOS = ["ADJ", "ADP", "ADV", "AUX", "CCONJ", "DET", "INTJ", "NOUN", "NUM", "PART", "PRON",
        "PROPN", "PUNCT", "SCONJ", "SYM", "VERB"]

_ENTRY = re.compile(r'^("(?:[^"\\]|\\.)*"|[^:]+):\s*\{(.*)\}\s*$')


def _read_yaml_table(path, value=float):
    """The lexicon files hold one flow mapping per line: key: { tag: number, ... }."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = _ENTRY.match(line.rstrip("\n"))
            if not m:
                continue
            key = m.group(1)
            if key.startswith('"'):
                key = key[1:-1].replace('\\"', '"').replace("\\\\", "\\")
            row = {}
            for part in m.group(2).split(","):
                tag, _, num = part.strip().partition(":")
                row[tag.strip()] = value(num)
            table[key] = row
    return table


def read_words():
    return _read_yaml_table(f"{LINGUA_DIR}/words.yml", int)


def read_transitions():
    return _read_yaml_table(f"{LINGUA_DIR}/tags.yml", float)


def read_unknown():
    return _read_yaml_table(f"{LINGUA_DIR}/unknown.yml", int)


# Word lists that split Penn classes the universal tags keep apart.
BE_FORMS = {"be", "am", "is", "are", "was", "were", "been", "being", "'s", "'re", "'m", "ai"}
HAVE_FORMS = {"have", "has", "had", "having", "'ve", "'d"}
DO_FORMS = {"do", "does", "did"}
SUBORDINATORS = {"because", "although", "though", "if", "whether", "unless", "whereas", "that",
                 "while", "whilst", "lest", "cause"}
MAYBE_SUBORDINATORS = {"as", "since", "before", "after", "until", "till", "once", "so"}
NEGATIONS = {"not", "n't", "never"} - {"never"}
DEMONSTRATIVES = {"this", "that", "these", "those"}

PUNCT_TAGS = {"pp", "ppc", "ppl", "ppr", "pps", "lrb", "rrb"}
SIMPLE = {
    "cc": "CCONJ", "cd": "NUM", "det": "DET", "ex": "PRON", "fw": "NOUN", "in": "ADP",
    "jj": "ADJ", "jjr": "ADJ", "jjs": "ADJ", "ls": "NUM", "md": "AUX", "nn": "NOUN",
    "nns": "NOUN", "nnp": "PROPN", "nnps": "PROPN", "pdt": "DET", "pos": "PART", "prp": "PRON",
    "prps": "PRON", "rb": "ADV", "rbr": "ADV", "rbs": "ADV", "rp": "ADP", "sym": "SYM",
    "to": "PART", "uh": "INTJ", "vb": "VERB", "vbd": "VERB", "vbg": "VERB", "vbn": "VERB",
    "vbp": "VERB", "vbz": "VERB", "wdt": "PRON", "wp": "PRON", "wps": "PRON", "wrb": "ADV",
    "ppd": "SYM",
}


def lexical_upos(word, tag):
    """The universal tag of a Penn tag for a word out of context (the lexicon's view)."""
    w = word.lower()
    if tag in PUNCT_TAGS:
        return "PUNCT"
    if tag.startswith("vb") or tag == "md":
        if tag == "md" or w in BE_FORMS or w in HAVE_FORMS or w in DO_FORMS:
            return "AUX"
        return "VERB"
    if tag == "in" and w in SUBORDINATORS:
        return "SCONJ"
    if tag == "rb" and w in NEGATIONS:
        return "PART"
    return SIMPLE.get(tag, "NOUN")


def contextual_upos(words, tags):
    """Universal tags of a tagged sentence, using the context for the splits that need it."""
    out = []
    n = len(words)
    for i, (word, tag) in enumerate(zip(words, tags)):
        w = word.lower()
        nxt = [tags[j] for j in range(i + 1, min(n, i + 4))]
        nxt_first = tags[i + 1] if i + 1 < n else "pp"
        u = lexical_upos(word, tag)
        if tag.startswith("vb") and (w in HAVE_FORMS or w in DO_FORMS):
            skip = [t for t in nxt if t not in ("rb", "rbr", "prp", "det", "ex")]
            verb_next = skip[:1]
            if w in HAVE_FORMS:
                u = "AUX" if verb_next and verb_next[0] in ("vbn", "vbd") else "VERB"
            else:
                neg = i + 1 < n and words[i + 1].lower() in NEGATIONS
                u = "AUX" if neg or (verb_next and verb_next[0] == "vb") else "VERB"
        elif tag == "in" and w in MAYBE_SUBORDINATORS:
            u = "SCONJ" if nxt_first in ("prp", "ex", "wp") else "ADP"
        elif tag == "to":
            u = "PART" if nxt_first == "vb" else "ADP"
        elif tag == "det" and w in DEMONSTRATIVES:
            u = "DET" if nxt_first in ("nn", "nns", "nnp", "nnps", "jj", "jjr", "jjs", "cd",
                                      "vbg") else "PRON"
        out.append(u)
    return out


_NUM = re.compile(r"^-?(?:\d+(?:\.\d*)?|\.\d+)$")
_NUM2 = re.compile(r"^\d+[\d/:-]+\d$")
_ORD = re.compile(r"^-?\d+\w+$")
_ABBR = re.compile(r"^[A-Z][A-Z.\-]*$")
_HYPH = re.compile(r"\w-\w")
_SYMB = re.compile(r"^\W+$")


class ViterbiTagger:
    """A bigram hidden Markov tagger: P(tag | previous tag) from the transition table and
    P(word | tag) from the lexicon counts (through Bayes, P(tag | word) / P(tag))."""

    def __init__(self):
        self.words = read_words()
        self.trans = read_transitions()
        self.unknown = read_unknown()
        self.tags = sorted(self.trans)
        totals = {t: 0 for t in self.tags}
        for row in self.words.values():
            for t, c in row.items():
                if t in totals:
                    totals[t] += c
        grand = sum(totals.values())
        self.prior = {t: max(totals[t], 1) / grand for t in self.tags}
        self.lower = {}
        for w, row in self.words.items():
            lw = w.lower()
            if lw not in self.lower:
                self.lower[lw] = w

    def _class(self, word):
        if word in "([{":
            return "*LRB*"
        if word in ")]}":
            return "*RRB*"
        if _NUM.match(word) or _NUM2.match(word):
            return "*NUM*"
        if _ORD.match(word):
            return "*ORD*"
        if _ABBR.match(word):
            return "-abr-"
        if _HYPH.search(word):
            return "-hyp-"
        if _SYMB.match(word):
            return "-sym-"
        if word[:1].isupper():
            return "-cap-"
        for suffix, cls in (("ing", "-ing-"), ("s", "-s-"), ("tion", "-tion-"),
                            ("ly", "-ly-"), ("ed", "-ed-")):
            if word.endswith(suffix):
                return cls
        return "-unknown-"

    def _row(self, word, first):
        row = self.words.get(word)
        if row is None and first:
            alt = self.lower.get(word.lower())
            if alt is not None:
                row = self.words[alt]
        if row is None:
            row = self.words.get(word.lower()) if not word[:1].isupper() else None
        if row is None:
            cls = self._class(word)
            row = self.words.get(cls) or self.unknown.get(cls) or self.unknown["-unknown-"]
        return row

    def tag(self, words):
        if not words:
            return []
        lattice = []
        for i, w in enumerate(words):
            row = {t: c for t, c in self._row(w, i == 0).items() if t in self.prior}
            total = sum(row.values())
            lattice.append({t: math.log(c / total) - math.log(self.prior[t])
                            for t, c in row.items()})
        best = {}
        back = []
        for t, e in lattice[0].items():
            best[t] = math.log(self.trans["pp"].get(t, 1e-6)) + e
        for i in range(1, len(words)):
            nb, bp = {}, {}
            for t, e in lattice[i].items():
                score, arg = max((s + math.log(self.trans[p].get(t, 1e-6)), p)
                                 for p, s in best.items())
                nb[t] = score + e
                bp[t] = arg
            best = nb
            back.append(bp)
        last = max(best.items(), key=lambda kv: (kv[1], kv[0]))[0]
        path = [last]
        for bp in reversed(back):
            path.append(bp[path[-1]])
        path.reverse()
        return path
