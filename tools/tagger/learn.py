"""A transformation-based learner of tagger patches restricted to the tagger's criteria
shapes. Candidates come from the contexts of wrongly tagged words; each is scored exactly
(words it mends minus words it spoils) with vectorised criteria, and the best one is applied
with the tagger's own in-place, left-to-right semantics (criteria.apply_patches)."""
import random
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
        self.word_match = {}
        for w in word_list:
            self.word_match[w] = np.array(
                [x is not None and criteria.word_is_match(x, w) for x in self.words])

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
        tags = self.tags
        for r in REL_TAGGED:
            t = tags[p + r]
            if t >= 0:
                out.append(("WordIsTaggedWith", r, UPOS[t]))
        i = self.index[p]
        for m in MAX_REL:
            if m < 0 and i < -m:
                continue
            rng = range(0, m) if m > 0 else range(m, 0)
            seen = {int(tags[p + r]) for r in rng if tags[p + r] >= 0}
            seen.discard(int(tags[p]))
            for t in sorted(seen):
                out.append(("AnyWordIsTaggedWith", m, UPOS[t]))
        if tags[p - 1] >= 0 and tags[p + 1] >= 0:
            out.append(("SandwichTaggedWith", UPOS[tags[p - 1]], UPOS[tags[p + 1]]))
        for r in REL_WORD:
            w = self.words[p + r]
            if w is None:
                continue
            for cand in self.word_list:
                if self.word_match[cand][p + r]:
                    out.append(("WordIs", r, cand))
        return out

    def apply(self, patch):
        """Applies one patch to every sentence exactly as the tagger does; returns changes."""
        frm = TAG_ID[patch[0]]
        changed = 0
        for k in np.unique(self.sentence_of[self.tags == frm]):
            b = self.starts[k]
            tl = self.tag_lists[k]
            before = list(tl)
            criteria.apply_patches([patch], self.sentences[k], tl)
            for i, (x, y) in enumerate(zip(before, tl)):
                if x != y:
                    self.tags[b + i] = TAG_ID[y]
                    changed += 1
        return changed

    def accuracy(self):
        real = self.truth != PAD_ID
        return float(np.mean(self.tags[real] == self.truth[real]))


def _candidates(corpus, positions, with_to):
    counts = Counter()
    for p in positions:
        key = (UPOS[corpus.tags[p]], UPOS[corpus.truth[p]]) if with_to else (UPOS[corpus.tags[p]],)
        leaves = sorted(set(corpus.leaves(p)), key=repr)
        for a in leaves:
            counts[key + (a,)] += 1
        for x in range(len(leaves)):
            for y in range(x + 1, len(leaves)):
                counts[key + (("Combined", leaves[x], leaves[y]),)] += 1
    return counts


def learn(corpus, max_patches=200, min_gain=3, sample_wrong=4000, sample_right=12000, top=300,
          seed=1, log=print):
    """Greedy learning: candidates are ranked by an estimate of their gain from samples of
    wrong and right positions, the best estimated ones are scored exactly."""
    rng = random.Random(seed)
    patches = []
    while len(patches) < max_patches:
        real = (corpus.tags >= 0) & (corpus.truth >= 0)
        wrong = np.nonzero(real & (corpus.tags != corpus.truth))[0]
        right = np.nonzero(real & (corpus.tags == corpus.truth))[0]
        if len(wrong) == 0:
            break
        pw = wrong if len(wrong) <= sample_wrong else rng.sample(list(wrong), sample_wrong)
        pr = right if len(right) <= sample_right else rng.sample(list(right), sample_right)
        good = _candidates(corpus, pw, True)
        bad = _candidates(corpus, pr, False)
        gw, gr = len(wrong) / len(pw), len(right) / max(len(pr), 1)
        estimate = sorted(((c * gw - bad.get((k[0], k[2]), 0) * gr, repr(k), k)
                           for k, c in good.items() if c >= 2), reverse=True)[:top]
        by_from = {}
        best, best_net = None, min_gain - 1
        for _, _, (frm, to, crit) in estimate:
            if frm not in by_from:
                by_from[frm] = np.nonzero(corpus.tags == TAG_ID[frm])[0]
            at = by_from[frm]
            truth = corpus.truth[at][corpus.mask(crit, at)]
            net = int(np.sum(truth == TAG_ID[to])) - int(np.sum(truth == TAG_ID[frm]))
            if net > best_net:
                best, best_net = (frm, to, crit), net
        if best is None:
            break
        changed = corpus.apply(best)
        patches.append(best)
        log(f"patch {len(patches)}: {best[0]}->{best[1]} {best[2]} net {best_net} "
            f"changed {changed} accuracy {corpus.accuracy():.4f}")
    return patches
