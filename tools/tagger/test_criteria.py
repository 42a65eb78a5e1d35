"""Checks that the learner's criteria agree with the shared table of cases that the C++
tagger's tests also run."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import criteria  # noqa: E402
import learn  # noqa: E402

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                     "lexoran", "pos_utils", "tests", "data", "criteria_cases.json")


class CriteriaTable(unittest.TestCase):
    def test_shared_cases(self):
        with open(CASES, encoding="utf-8") as f:
            table = json.load(f)
        for case in table["cases"]:
            s = table["sentences"][case["sentence"]]
            crit = criteria.from_json(case["criteria"])
            with self.subTest(case["name"]):
                got = criteria.fulfils(crit, s["words"], list(s["tags"]), s.get("nps", []),
                                       case["index"])
                self.assertEqual(got, case["expect"])

    def test_round_trip(self):
        c = ("Combined", ("WordIs", -1, "you"), ("AnyWordIsTaggedWith", 2, "DET"))
        self.assertEqual(criteria.from_json(criteria.to_json(c)), c)

    def test_patch_changes_are_seen_at_once(self):
        # NOUN -> VERB after a VERB: the change at 1 makes the test at 2 hold too.
        patches = [("NOUN", "VERB", ("WordIsTaggedWith", -1, "VERB")),
                   ("VERB", "ADJ", ("WordIs", 0, "c"))]
        tags = criteria.apply_patches(patches, ["a", "b", "c"], ["VERB", "NOUN", "NOUN"])
        self.assertEqual(tags, ["VERB", "VERB", "ADJ"])

    def test_untagged_words_are_never_patched(self):
        patches = [("NOUN", "VERB", ("WordIs", 0, ""))]
        self.assertEqual(criteria.apply_patches(patches, ["x"], [None]), [None])


class LearnerAgreesWithCriteria(unittest.TestCase):
    """The learner scores candidates with vectorised criteria and proposes them from each
    position's context; both must say what fulfils says."""

    def setUp(self):
        with open(CASES, encoding="utf-8") as f:
            self.table = json.load(f)

    def corpus(self, name, words=()):
        s = self.table["sentences"][name]
        tags = list(s["tags"])
        return learn.Corpus([s["words"]], [tags], [list(tags)], list(words)), s

    def test_vectorised_criteria(self):
        for case in self.table["cases"]:
            crit = criteria.from_json(case["criteria"])
            if "NounPhraseAt" in json.dumps(case["criteria"]):
                continue  # never holds while tagging, so the learner has no such test
            words = []
            stack = [crit]
            while stack:
                c = stack.pop()
                if c[0] == "Combined":
                    stack += [c[1], c[2]]
                elif c[0] == "WordIs":
                    words.append(c[2])
            corpus, _ = self.corpus(case["sentence"], words)
            at = learn.np.array([corpus.starts[0] + case["index"]])
            with self.subTest(case["name"]):
                self.assertEqual(bool(corpus.mask(crit, at)[0]), case["expect"])

    def test_proposed_leaves_hold(self):
        for name in self.table["sentences"]:
            corpus, s = self.corpus(name, ["to", "US", "the", "dog", ""])
            for i in range(len(s["words"])):
                p = corpus.starts[0] + i
                if corpus.tags[p] < 0:
                    continue
                for leaf in corpus.leaves(p):
                    with self.subTest(sentence=name, index=i, leaf=leaf):
                        self.assertTrue(criteria.fulfils(leaf, s["words"], list(s["tags"]), [], i))

    def test_any_word_before_may_share_the_own_tag(self):
        # A NOUN after a NOUN: the test looking back finds the tag the word itself carries.
        sentence = [["big", "dog", "house"]]
        corpus = learn.Corpus(sentence, [["ADJ", "NOUN", "NOUN"]], [["ADJ", "NOUN", "NOUN"]], [])
        self.assertIn(("AnyWordIsTaggedWith", -2, "NOUN"), corpus.leaves(corpus.starts[0] + 2))
        self.assertNotIn(("AnyWordIsTaggedWith", 2, "NOUN"), corpus.leaves(corpus.starts[0] + 1))


if __name__ == "__main__":
    unittest.main()
