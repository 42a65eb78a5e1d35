"""The six patch criteria with the tagger's own matching semantics, for the learner.
lexoran/pos_utils/tests/data/criteria_cases.json holds the cases on which this module and the C++ tagger must agree.

A criterion is a tuple: ("WordIsTaggedWith", relative, tag), ("AnyWordIsTaggedWith",
max_relative, tag), ("SandwichTaggedWith", prev_tag, post_tag), ("WordIs", relative, word),
("NounPhraseAt", is_np, relative) or ("Combined", a, b). Tags are names or None."""


def _target(index, offset):
    """The position an offset points at, or None when it lies before the sentence."""
    if offset >= 0:
        return index + offset
    if index < -offset:
        return None
    return index + offset


def _ascii_lower(c):
    return chr(ord(c) + 32) if "A" <= c <= "Z" else c


def word_is_match(word, wanted):
    """Prefix test in both directions over the shorter length, folding only A to Z."""
    return all(_ascii_lower(a) == _ascii_lower(b) for a, b in zip(word, wanted))


def fulfils(crit, words, tags, nps, index):
    kind = crit[0]
    if kind == "WordIsTaggedWith":
        t = _target(index, crit[1])
        return t is not None and t < len(tags) and tags[t] is not None and tags[t] == crit[2]
    if kind == "AnyWordIsTaggedWith":
        e = _target(index, crit[1])
        if e is None:
            return False
        lo, hi = min(index, e), max(index, e)
        return any(tags[p] is not None and tags[p] == crit[2]
                   for p in range(lo, min(hi, len(tags))))
    if kind == "SandwichTaggedWith":
        if index == 0 or index + 1 >= len(tags):
            return False
        return tags[index - 1] == crit[1] and tags[index + 1] == crit[2] \
            and tags[index - 1] is not None and tags[index + 1] is not None
    if kind == "WordIs":
        t = _target(index, crit[1])
        return t is not None and t < len(words) and word_is_match(words[t], crit[2])
    if kind == "NounPhraseAt":
        t = _target(index, crit[2])
        return t is not None and t < len(nps) and nps[t] == crit[1]
    if kind == "Combined":
        return fulfils(crit[1], words, tags, nps, index) and \
            fulfils(crit[2], words, tags, nps, index)
    raise ValueError(f"unknown criteria {kind}")


def to_json(crit):
    kind = crit[0]
    if kind == "WordIsTaggedWith":
        body = {"relative": crit[1], "is_tagged": crit[2]}
    elif kind == "AnyWordIsTaggedWith":
        body = {"max_relative": crit[1], "is_tagged": crit[2]}
    elif kind == "SandwichTaggedWith":
        body = {"prev_word_tagged": crit[1], "post_word_tagged": crit[2]}
    elif kind == "WordIs":
        body = {"relative": crit[1], "word": crit[2]}
    elif kind == "NounPhraseAt":
        body = {"is_np": crit[1], "relative": crit[2]}
    else:
        body = {"a": to_json(crit[1]), "b": to_json(crit[2])}
    return {kind: body}


def from_json(value):
    (kind, body), = value.items()
    if kind == "WordIsTaggedWith":
        return (kind, body["relative"], body["is_tagged"])
    if kind == "AnyWordIsTaggedWith":
        return (kind, body["max_relative"], body["is_tagged"])
    if kind == "SandwichTaggedWith":
        return (kind, body["prev_word_tagged"], body["post_word_tagged"])
    if kind == "WordIs":
        return (kind, body["relative"], body["word"])
    if kind == "NounPhraseAt":
        return (kind, body["is_np"], body["relative"])
    return (kind, from_json(body["a"]), from_json(body["b"]))


def apply_patches(patches, words, tags):
    """Runs (from, to, criteria) patches over one sentence in place, left to right."""
    for frm, to, crit in patches:
        for i in range(len(tags)):
            if tags[i] is not None and tags[i] == frm and fulfils(crit, words, tags, [], i):
                tags[i] = to
    return tags
