"""Checks that the learner's criteria agree with the shared table of cases that the C++
tagger's tests also run."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import criteria  # noqa: E402

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                     "lexoran_pos_utils", "tests", "data", "criteria_cases.json")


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


if __name__ == "__main__":
    unittest.main()
