"""A transformation-based learner of tagger patches restricted to the tagger's criteria
shapes. Candidates come from the contexts of wrongly tagged words and are scored exactly
(words they mend minus words they spoil, over the whole training text); the best one is
applied with the tagger's own in-place, left-to-right semantics (criteria.apply_patches)."""
from collections import Counter

import numpy as np

import criteria
from penn import UPOS

PAD = 4  # untagged, wordless positions between sentences: no offset reaches across
TAG_ID = {t: i for i, t in enumerate(UPOS)}
NONE_ID = -1
PAD_ID = -2
REL_TAGGED = (-4, -3, -2, -1, 1, 2)
MAX_REL = (-3, -2, 2, 3, 4)
REL_WORD = (-2, -1, 0, 1)
REACH = 4  # no leaf looks further than this from its word


class Corpus:
    """Sentences laid out in one array with padding, so criteria vectorise."""

    def __init__(self, sentences, truth, tags, word_list):
        self.sentences = sentences
        self.truth_lists = truth
        self.tag_lists = tags
        self.word_list = word_list
        starts, pos = [], PAD
        for s in sentences:
            starts.append(pos)
            pos += len(s) + PAD
        self.size = pos
        self.starts = starts
        self.tags = np.full(self.size, PAD_ID, dtype=np.int8)
        self.truth = np.full(self.size, PAD_ID, dtype=np.int8)
        self.index = np.zeros(self.size, dtype=np.int32)   # position inside the sentence
        self.sentence_of = np.full(self.size, -1, dtype=np.int32)
        self.words = [None] * self.size
        for k, (s, tr, tg) in enumerate(zip(sentences, truth, tags)):
            b = starts[k]
            for i, (w, t, g) in enumerate(zip(s, tr, tg)):
                self.tags[b + i] = NONE_ID if g is None else TAG_ID[g]
                self.truth[b + i] = NONE_ID if t is None else TAG_ID[t]
                self.index[b + i] = i
                self.sentence_of[b + i] = k
                self.words[b + i] = w
        distinct = sorted({x for x in self.words if x is not None})
        word_id = {x: i for i, x in enumerate(distinct)}
        ids = np.array([-1 if x is None else word_id[x] for x in self.words], dtype=np.int64)
        self.word_match = {}
        for w in word_list:
            hit = np.array([criteria.word_is_match(x, w) for x in distinct] + [False])
            self.word_match[w] = hit[ids]
        # Python copies for the per-position work, which numpy scalars would slow down.
        self.flat_tags = self.tags.tolist()
        self.flat_index = self.index.tolist()
        self.flat_truth = self.truth.tolist()
        self.word_hits = [()] * self.size
        for w in word_list:
            for q in np.nonzero(self.word_match[w])[0].tolist():
                self.word_hits[q] += (w,)

    def mask(self, crit, at):
        """Whether crit holds at each of the positions `at` (vectorised fulfils)."""
        kind = crit[0]
        if kind == "WordIsTaggedWith":
            return self.tags[at + crit[1]] == TAG_ID[crit[2]]
        if kind == "AnyWordIsTaggedWith":
            m, t = crit[1], TAG_ID[crit[2]]
            rng = range(0, m) if m > 0 else range(m, 0)
            out = np.zeros(len(at), dtype=bool)
            for r in rng:
                out |= self.tags[at + r] == t
            if m < 0:
                out &= self.index[at] >= -m
            return out
        if kind == "SandwichTaggedWith":
            return (self.tags[at - 1] == TAG_ID[crit[1]]) & (self.tags[at + 1] == TAG_ID[crit[2]])
        if kind == "WordIs":
            return self.word_match[crit[2]][at + crit[1]]
        if kind == "Combined":
            return self.mask(crit[1], at) & self.mask(crit[2], at)
        raise ValueError(kind)

    def leaves(self, p):
        """Leaf criteria that hold at position p with the current tags."""
        out = []
        tags = self.flat_tags
        for r in REL_TAGGED:
            t = tags[p + r]
            if t >= 0:
                out.append(("WordIsTaggedWith", r, UPOS[t]))
        i = self.flat_index[p]
        for m in MAX_REL:
            if m < 0 and i < -m:
                continue
            rng = range(0, m) if m > 0 else range(m, 0)
            seen = {tags[p + r] for r in rng if tags[p + r] >= 0}
            if m > 0:
                seen.discard(tags[p])  # the word itself is examined: always holds
            for t in sorted(seen):
                out.append(("AnyWordIsTaggedWith", m, UPOS[t]))
        if tags[p - 1] >= 0 and tags[p + 1] >= 0:
            out.append(("SandwichTaggedWith", UPOS[tags[p - 1]], UPOS[tags[p + 1]]))
        for r in REL_WORD:
            for cand in self.word_hits[p + r]:
                out.append(("WordIs", r, cand))
        return out

    def set_tags(self, k, tags):
        """Sets the tags of sentence k in every copy the corpus keeps."""
        self.tag_lists[k][:] = tags
        b = self.starts[k]
        for i, y in enumerate(tags):
            t = NONE_ID if y is None else TAG_ID[y]
            self.tags[b + i] = t
            self.flat_tags[b + i] = t

    def apply(self, patch, sentence_ids):
        """Applies one patch to some sentences exactly as the tagger does; returns what it
        overwrote, for restore()."""
        saved = []
        for k in sentence_ids:
            before = list(self.tag_lists[k])
            tags = criteria.apply_patches([patch], self.sentences[k], list(before))
            saved.append((k, before))
            self.set_tags(k, tags)
        return saved

    def restore(self, saved):
        for k, before in saved:
            self.set_tags(k, before)

    def correct(self, sentence_ids):
        """Correctly tagged words of some sentences."""
        return sum(int(np.sum(self.tags[self.starts[k]:self.starts[k] + len(self.sentences[k])]
                              == self.truth[self.starts[k]:self.starts[k] + len(self.sentences[k])]))
                   for k in sentence_ids)

    def accuracy(self):
        real = self.truth != PAD_ID
        return float(np.mean(self.tags[real] == self.truth[real]))


def _criteria_at(corpus, p, keep=None):
    """The criteria that hold at position p: its leaves (those in `keep`, when given) and
    every pair of them as Combined."""
    leaves = sorted(set(corpus.leaves(p)), key=repr)
    if keep is not None:
        leaves = [a for a in leaves if a in keep]
    out = list(leaves)
    for x in range(len(leaves)):
        for y in range(x + 1, len(leaves)):
            out.append(("Combined", leaves[x], leaves[y]))
    return out


class Spoiled:
    """Exact counts of the rightly tagged words each tracked (from, criteria) would spoil,
    with the leaves of the tracked criteria per from-tag, so a right position only pairs up
    the leaves that some tracked criteria use."""

    def __init__(self):
        self.counts = {}
        self.leaves = {}

    def track(self, frm, crit, count):
        self.counts[(frm, crit)] = count
        parts = self.leaves.setdefault(frm, set())
        parts.update((crit[1], crit[2]) if crit[0] == "Combined" else (crit,))

    def get(self, frm, crit):
        return self.counts.get((frm, crit))


def _count(corpus, positions, good, bad, sign):
    """Adds (or takes away) what some positions say about candidates: a wrong position
    counts every (from, to, criteria) that would mend it in `good`, a right one every
    (from, criteria) that `bad` tracks and that would spoil it."""
    tags, truth = corpus.flat_tags, corpus.flat_truth
    for p in positions:
        if tags[p] < 0 or truth[p] < 0:
            continue
        frm = UPOS[tags[p]]
        if tags[p] != truth[p]:
            if good is None:
                continue
            to = UPOS[truth[p]]
            for crit in _criteria_at(corpus, p):
                good[(frm, to, crit)] += sign
        elif bad is not None and frm in bad.leaves:
            counts = bad.counts
            for crit in _criteria_at(corpus, p, bad.leaves[frm]):
                key = (frm, crit)
                if key in counts:
                    counts[key] += sign


def _reach(corpus, saved):
    """The positions whose criteria a patch changed: within REACH of a changed tag."""
    out = set()
    for k, before in saved:
        b, n = corpus.starts[k], len(before)
        for i, (x, y) in enumerate(zip(before, corpus.tag_lists[k])):
            if x != y:
                out.update(range(b + max(0, i - REACH), b + min(n, i + REACH + 1)))
    return sorted(out)


def _spoiled(corpus, frm, crit):
    """Counts, with the current tags, the rightly tagged `frm` words where crit holds."""
    at = np.nonzero((corpus.tags == TAG_ID[frm]) & (corpus.truth == TAG_ID[frm]))[0]
    return int(np.sum(corpus.mask(crit, at)))


def learn(corpus, max_patches=200, min_gain=3, log=print):
    """Greedy learning with exact scores: every wrong position counts the patches that would
    mend it and every right position the ones that would spoil it, so a candidate's net gain
    is mended minus spoiled. Spoiled counts are kept for the candidates that mend at least
    `min_gain` words and worked out on demand for the others. After a patch only the
    positions within reach of a changed tag are counted again."""
    good = Counter()
    _count(corpus, np.nonzero(corpus.truth >= 0)[0].tolist(), good, None, 1)
    bad = Spoiled()
    for (frm, _, crit), c in good.items():
        if c >= min_gain:
            bad.track(frm, crit, 0)
    _count(corpus, np.nonzero(corpus.truth >= 0)[0].tolist(), None, bad, 1)
    log(f"candidates {len(good)}, tracked {len(bad.counts)}")
    patches = []
    rejected = set()
    while len(patches) < max_patches:
        best, best_net = None, min_gain - 1
        untracked = []
        for key, c in good.items():
            if c <= best_net or key in rejected:
                continue
            spoiled = bad.get(key[0], key[2])
            if spoiled is None:
                untracked.append((c, key))
            elif c - spoiled > best_net:
                best, best_net = key, c - spoiled
        # A candidate's mended count bounds its net gain; the bound orders the untracked.
        untracked.sort(key=lambda ck: -ck[0])
        for c, key in untracked:
            if c <= best_net:
                break
            spoiled = _spoiled(corpus, key[0], key[2])
            bad.track(key[0], key[2], spoiled)
            if c - spoiled > best_net:
                best, best_net = key, c - spoiled
        if best is None:
            break
        frm, _, crit = best
        at = np.nonzero(corpus.tags == TAG_ID[frm])[0]
        # Only sentences where the criteria hold before any change can change at all.
        touched = np.unique(corpus.sentence_of[at[corpus.mask(crit, at)]]).tolist()
        before = corpus.correct(touched)
        saved = corpus.apply(best, touched)
        gain = corpus.correct(touched) - before
        if gain < min_gain:
            # The in-place walk can differ from the count made on the unchanged tags.
            corpus.restore(saved)
            rejected.add(best)
            log(f"rejected {best}: counted {best_net}, in place {gain}")
            continue
        reach = _reach(corpus, saved)
        after = [(k, list(corpus.tag_lists[k])) for k, _ in saved]
        corpus.restore(saved)
        _count(corpus, reach, good, bad, -1)
        corpus.restore(after)
        _count(corpus, reach, good, bad, 1)
        patches.append(best)
        log(f"patch {len(patches)}: {best[0]}->{best[1]} {best[2]} net {gain} "
            f"accuracy {corpus.accuracy():.4f}")
    return patches
