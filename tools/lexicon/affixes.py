"""The affix and property flags of the word list, as the dictionary build reads them.

The affix rules mirror the embedded affix annotations; the generator uses them to
know which words a headword's flags derive, and to check that each hunspell flag
derives exactly what hunspell's own rule derives.
"""

# flag: (kind, cross_product, [(remove, add, condition), ...])
AFFIXES = {
    "K": ("prefix", True, [("", "pro", ".")]),
    "L": ("suffix", True, [("", "ment", ".")]),
    "E": ("prefix", True, [("", "dis", ".")]),
    "Y": ("suffix", True, [("", "ly", ".")]),
    "U": ("prefix", True, [("", "un", ".")]),
    "H": ("suffix", False, [("y", "ieth", "y"), ("", "th", "[^y]")]),
    "^": ("suffix", False, [("", "st", "e"), ("y", "iest", "[^aeiou]y"),
                            ("", "est", "[aeiou]y"), ("", "est", "[^ey]")]),
    ">": ("suffix", True, [("", "r", "e"), ("y", "ier", "[^aeiou]y"),
                           ("", "er", "[aeiou]y"), ("", "er", "[^ey]")]),
    "e": ("prefix", True, [("", "de", ".")]),
    "v": ("suffix", False, [("e", "ive", "e"), ("", "ive", "[^e]")]),
    "n": ("suffix", True, [("e", "ion", "e"), ("y", "ication", "y"), ("", "en", "[^ey]")]),
    "r": ("prefix", True, [("", "re", ".")]),
    "Z": ("suffix", True, [("", "rs", "e"), ("y", "iers", "[^aeiou]y"),
                           ("", "ers", "[aeiou]y"), ("", "ers", "[^ey]")]),
    "p": ("suffix", True, [("y", "iness", "[^aeiou]y"), ("", "ness", "[aeiou]y"),
                           ("", "ness", "[^y]")]),
    "g": ("suffix", True, [("", "'s", ".")]),
    "W": ("prefix", True, [("", "con", ".")]),
    "B": ("suffix", True, [("", "able", "[^aeiou]"), ("", "able", "ee"),
                           ("e", "able", "[^aeiou]e")]),
    "S": ("suffix", True, [("y", "ies", "[^aeiou]y"), ("", "s", "[aeiou]y"),
                           ("", "es", "[sxzh]"), ("", "s", "[^sxzhy]")]),
    "d": ("suffix", True, [("", "d", "e"), ("y", "ied", "[^aeiou]y"),
                           ("", "ed", "[^ey]"), ("", "ed", "[aeiou]y")]),
    "G": ("suffix", True, [("e", "ing", "e"), ("", "ing", "[^e]")]),
    "Q": ("suffix", True, [("", "ally", ".")]),
    "f": ("suffix", True, [("", "ful", ".")]),
    "i": ("prefix", True, [("", "in", ".")]),
    "X": ("suffix", True, [("e", "ions", "e"), ("y", "ications", "y"), ("", "ens", "[^ey]")]),
    "z": ("suffix", True, [("e", "ings", "e"), ("", "ings", "[^e]")]),
}

# Property flags by the feature names the curated files use.
PROPERTIES = {
    "noun": "N", "proper": "O", "linking": "l", "verb": "V", "past": "j",
    "adjective": "J", "swear": "x", "slang": "†", "informal": "‡",
    "conjunction": "C", "pronoun": "I", "noun-singular": "0", "noun-plural": "9",
    "common": "~", "preposition": "P", "determiner": "D", "quantifier": "q",
    "adverb": "R", "subject": "s", "object": "o", "first": "1", "second": "2",
    "third": "3", "comparative": "c", "superlative": "u", "third-singular": "*",
    "singular": ".", "plural": ":", "auxiliary": "A", "american": "<",
    "british": "!", "canadian": "@", "australian": "_", "indian": "₹",
    "reflexive": "F", "demonstrative": "M", "possessive": "5", "personal": "a",
    "mass": "m", "countable-mass": "w", "lemma": "b", "preterite": "t",
    "participle": "T", "progressive": "6", "verb-third-singular": "h",
    "manner": "y", "frequency": "8", "degree": "%", "masculine": "♂",
    "feminine": "♀", "ordinal": "ª", "prefix": "(", "phrasal": "/",
    "abstract": "☁", "abbreviation": "4",
}

DIALECT_FLAGS = {"US": "<", "GB": "!", "CA": "@", "AU": "_", "IN": "₹"}

# hunspell en_US affix flags and the flag of ours that derives the same words.
HUNSPELL_FLAGS = {
    "A": "r", "I": "i", "U": "U", "C": "e", "E": "E", "F": "W", "K": "K",
    "V": "v", "N": "n", "X": "X", "H": "H", "Y": "Y", "G": "G", "J": "z",
    "D": "d", "T": "^", "R": ">", "Z": "Z", "S": "S", "P": "p", "M": "g",
    "B": "B", "L": "L",
}

# Order in which flags are written after a word: properties first, then affixes.
PROPERTY_ORDER = "~NOJVRlAjbtT6hx†‡CIP095DqMsoa123*.:cuF%8ymw☁/(4♂♀ª<!@_₹"
AFFIX_ORDER = "UiEerWKSgdGz>Z^YQpfLBnXvH"


def parse_condition(text):
    """A condition as a list of (kind, chars): kind is 'any', 'in', 'not' or 'exact'."""
    ops, i = [], 0
    while i < len(text):
        c = text[i]
        if c == ".":
            ops.append(("any", ""))
        elif c == "[":
            end = text.index("]", i + 1)
            body = text[i + 1:end]
            ops.append(("not", body[1:]) if body.startswith("^") else ("in", body))
            i = end
        else:
            ops.append(("exact", c))
        i += 1
    return ops


def _matches(ops, chars):
    for (kind, body), c in zip(ops, chars):
        if kind == "exact" and c != body:
            return False
        if kind == "in" and c not in body:
            return False
        if kind == "not" and c in body:
            return False
    return True


_PARSED = {flag: (kind, cross, [(rem, add, parse_condition(cond)) for rem, add, cond in reps])
           for flag, (kind, cross, reps) in AFFIXES.items()}


def apply_affix(flag, word):
    """The words one affix flag derives from a word, in replacement order (may repeat)."""
    kind, _, reps = _PARSED[flag]
    out = []
    for rem, add, ops in reps:
        if len(word) < len(ops):
            continue
        if kind == "suffix":
            if not _matches(ops, word[len(word) - len(ops):]) or not word.endswith(rem):
                continue
            out.append(word[:len(word) - len(rem)] + add)
        else:
            if not _matches(ops, word[:len(ops)]) or not word.startswith(rem):
                continue
            out.append(add + word[len(rem):])
    return out


def expand(word, flags):
    """Every spelling an entry yields, mapped to whether it is derived (the headword
    itself is not).

    Follows the dictionary build: a cross-product affix expands its derived words
    again with the affixes of the other kind.
    """
    result = {word: False}

    def walk(w, fl, top):
        for f in fl:
            if f not in AFFIXES:
                continue
            kind, cross, _ = AFFIXES[f]
            for d in apply_affix(f, w):
                result[d] = True
                if cross:
                    carried = [g for g in fl if g in AFFIXES and AFFIXES[g][0] != kind]
                    walk(d, carried, False)
    walk(word, flags, True)
    return result


def order_flags(flags):
    """Flags in one fixed order, so that the output is stable."""
    uniq = set(flags)
    order = PROPERTY_ORDER + AFFIX_ORDER
    unknown = uniq - set(order)
    if unknown:
        raise ValueError(f"unknown flags {sorted(unknown)}")
    return "".join(c for c in order if c in uniq)
