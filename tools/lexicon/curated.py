"""Readers of the hand-curated files beside the generator.

Entry files hold one word a line, "word = feature feature ...", where a feature is
a property name of affixes.PROPERTIES or "affix:" followed by affix flags. The
corrections file puts an operation before the word: add (a later addition), set
(replace the generated flags), plus, minus, or drop (no features).
"""

import affixes

OPERATIONS = {"add", "set", "plus", "minus", "drop"}


def _content(path):
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            text = raw.split("#", 1)[0].strip() if not raw.lstrip().startswith("#") else ""
            if text:
                yield number, text


def parse_features(text, where):
    props, affix_flags = set(), ""
    for name in text.split():
        if name.startswith("affix:"):
            flags = name[len("affix:"):]
            bad = [c for c in flags if c not in affixes.AFFIXES]
            if bad:
                raise SystemExit(f"{where}: unknown affix flags {bad}")
            affix_flags += flags
        elif name in affixes.PROPERTIES:
            props.add(affixes.PROPERTIES[name])
        else:
            raise SystemExit(f"{where}: unknown feature {name!r}")
    return props, affix_flags


def read_entries(path):
    entries = {}
    for number, text in _content(path):
        where = f"{path}:{number}"
        word, sep, features = text.partition(" = ")
        word = word.strip()
        if not sep or not word:
            raise SystemExit(f"{where}: expected 'word = features'")
        if word in entries:
            raise SystemExit(f"{where}: {word!r} listed twice")
        entries[word] = parse_features(features, where)
    return entries


def read_corrections(path):
    out = []
    for number, text in _content(path):
        where = f"{path}:{number}"
        head, sep, features = text.partition(" = ")
        op, _, word = head.strip().partition(" ")
        word = word.strip()
        if op not in OPERATIONS or not word:
            raise SystemExit(f"{where}: expected 'operation word = features'")
        if op == "drop" and sep:
            raise SystemExit(f"{where}: drop takes no features")
        props, affix_flags = parse_features(features, where)
        out.append((op, word, props | set(affix_flags)))
    return out
