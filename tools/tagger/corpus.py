"""Training text for the tagger and the chunker: WordNet's glosses and example sentences,
cut into tokens the way the library's lexer cuts them, tagged by the Viterbi tagger of
penn.py, and split into a training part and a held-out part by a hash of the sentence."""
import hashlib
import re

import penn

WORDNET_DIR = "/usr/share/wordnet"
APOSTROPHES = "'\u2019"

_NUMBER = re.compile(r"\d+(?:\.\d+)?(?:[eE][+-]?\d+)?")
_DECADE = re.compile(r"[12]\d\d0s")
TRUNCATIONS = {"etc", "vs", "esp"}
SENTENCE_END = {".", "!", "?"}


def _is_word_char(c):
    return c.isalpha() or c.isdigit() or c in APOSTROPHES


def tokenize(text):
    """Non-whitespace tokens of a text, close to the library's lexer and fix-ups: words keep
    inner apostrophes and digits, numbers start with a digit, every other character stands
    alone, dotted initialisms (e.g., U.S.) and etc., vs., esp. are one word."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
            continue
        if c.isdigit():
            m = _DECADE.match(text, i) or _NUMBER.match(text, i)
            j = m.end()
            if j < n and text[j] == "s" and (j + 1 == n or not text[j + 1].isalnum()) and j == i + 1:
                j += 1
            out.append(text[i:j])
            i = j
            continue
        if _is_word_char(c) and c not in APOSTROPHES:
            j = i
            while j < n and _is_word_char(text[j]):
                j += 1
            while text[j - 1] in APOSTROPHES:
                j -= 1
            out.append(text[i:j])
            i = j
            continue
        out.append(c)
        i += 1
    return _merge_dots(out)


def _merge_dots(tokens):
    merged = []
    k = 0
    while k < len(tokens):
        t = tokens[k]
        if len(t) == 1 and t.isalpha() and k + 2 < len(tokens) + 1 and k + 1 < len(tokens) - 1 \
                and tokens[k + 1] == ".":
            run = t + "."
            k += 2
            while k + 1 < len(tokens) - 1 and len(tokens[k]) == 1 and tokens[k].isalpha() \
                    and tokens[k + 1] == ".":
                run += tokens[k] + "."
                k += 2
            merged.append(run)
            continue
        if t.lower() in TRUNCATIONS and k + 1 < len(tokens) and tokens[k + 1] == ".":
            merged.append(t + ".")
            k += 2
            continue
        merged.append(t)
        k += 1
    return merged


def sentences_of(tokens):
    cur = []
    for t in tokens:
        cur.append(t)
        if t in SENTENCE_END:
            yield cur
            cur = []
    if cur:
        yield cur


def wordnet_texts():
    """Each gloss's definition (as a fragment ending in a period) and each quoted example."""
    for pos in ("noun", "verb", "adj", "adv"):
        with open(f"{WORDNET_DIR}/data.{pos}", encoding="utf-8") as f:
            for line in f:
                if line.startswith("  ") or "|" not in line:
                    continue
                gloss = line.split("|", 1)[1].strip()
                parts = [p.strip() for p in gloss.split(";")]
                for p in parts:
                    if not p:
                        continue
                    if p.startswith('"'):
                        ex = p.strip('"').strip()
                        if len(ex.split()) >= 3:
                            ex = ex[0].upper() + ex[1:]
                            yield ex if ex[-1] in ".!?" else ex + "."
                    elif len(p.split()) >= 3:
                        yield p[0].upper() + p[1:] + "."


_SPLIT = re.compile(r"^(.+?)(n't|'s|'re|'ll|'d|'ve|'m)$", re.IGNORECASE)


def penn_parts(token):
    """The lexicon's view of one token: contractions and possessives in two parts."""
    plain = token.replace("\u2019", "'")
    if plain in ("\"",):
        return ["''"]
    if "'" in plain and len(plain) > 1:
        m = _SPLIT.match(plain)
        if m and m.group(1):
            return [m.group(1), m.group(2)]
    return [plain]


class TruthTagger:
    """Tags our tokens with universal tags: the Viterbi tagger over the lexicon's view of the
    tokens, each split token taking the tag of its first part."""

    def __init__(self):
        self.viterbi = penn.ViterbiTagger()

    def tag(self, tokens):
        parts, owner = [], []
        for k, t in enumerate(tokens):
            for p in penn_parts(t):
                parts.append(p)
                owner.append(k)
        penn_tags = self.viterbi.tag(parts)
        upos = penn.contextual_upos(parts, penn_tags)
        out = [None] * len(tokens)
        for k, u in zip(owner, upos):
            if out[k] is None:
                out[k] = u
        return out


def is_heldout(tokens):
    digest = hashlib.md5(" ".join(tokens).encode("utf-8")).digest()
    return digest[0] % 10 == 0


def build(limit_train=None):
    """Returns (train, heldout): lists of (tokens, universal tags), in a fixed order."""
    tagger = TruthTagger()
    seen = set()
    train, heldout = [], []
    for text in wordnet_texts():
        for sent in sentences_of(tokenize(text)):
            key = " ".join(sent)
            if key in seen or len(sent) < 3:
                continue
            seen.add(key)
            (heldout if is_heldout(sent) else train).append(sent)
    train.sort(key=lambda s: hashlib.md5(" ".join(s).encode()).hexdigest())
    heldout.sort(key=lambda s: hashlib.md5(" ".join(s).encode()).hexdigest())
    if limit_train:
        train = train[:limit_train]
    return ([(s, tagger.tag(s)) for s in train], [(s, tagger.tag(s)) for s in heldout])
