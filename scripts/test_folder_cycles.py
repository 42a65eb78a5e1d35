#!/usr/bin/env python3
"""Checks scripts/folder-cycles on small source trees of its own: a cycle of two folders and one
through three are found with an include of each step, a tree that only includes downwards passes,
and includes that name no folder of the tree (system headers, a folder's own files, another
library) make no step."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "folder-cycles")

# Each case: its name, the files of one tree, the exit code and what the script must say.
CASES = [
    ("two folders include each other",
     {"text/a.h": '#include "lexicon/b.h"\n', "lexicon/b.cpp": '#include <string>\n#include "text/a.h"\n'},
     1, ["folders in a cycle: lexicon, text", "lexicon -> text: lexicon/b.cpp:2", "text -> lexicon: text/a.h:1"]),
    ("a cycle through three folders, one include deep in a subfolder",
     {"a/x.h": '#include "b/y.h"\n', "b/y.h": '#include "c/z.h"\n', "c/deep/z.cpp": '  #  include "a/x.h"\n',
      "d/top.cpp": '#include "a/x.h"\n'},
     1, ["folders in a cycle: a, b, c", "a -> b: a/x.h:1", "b -> c: b/y.h:1", "c -> a: c/deep/z.cpp:1"]),
    ("layers that only include downwards",
     {"text/a.h": "", "lexicon/b.h": '#include "text/a.h"\n', "rules/c.cpp": '#include "lexicon/b.h"\n#include "text/a.h"\n'},
     0, []),
    ("includes that name no other folder of the tree",
     {"text/a.h": '#include <lexicon/b.h>\n#include "text/own.h"\n#include "fmt/format.h"\n#include "plain.h"\n',
      "lexicon/b.h": '#include "text/a.h"\n', "lexicon/notes.txt": '#include "lexicon/b.h"\n'},
     0, []),
]


def tree(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return root


def run(*roots):
    return subprocess.run([sys.executable, SCRIPT, *roots], capture_output=True, text=True)


class FolderCycles(unittest.TestCase):
    def test_cases(self):
        for name, files, code, said in CASES:
            with self.subTest(case=name), tempfile.TemporaryDirectory() as root:
                result = run(tree(root, files))
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                for part in said:
                    self.assertIn(part, result.stdout)
                if code == 0:
                    self.assertEqual(result.stdout, "")

    def test_each_tree_of_several_is_checked(self):
        with tempfile.TemporaryDirectory() as clean, tempfile.TemporaryDirectory() as tangled:
            tree(clean, CASES[2][1])
            tree(tangled, CASES[0][1])
            result = run(clean, tangled)
            self.assertEqual(result.returncode, 1)
            self.assertIn(f"{tangled}: folders in a cycle", result.stdout)
            self.assertNotIn(f"{clean}:", result.stdout)

    def test_no_tree_is_an_error(self):
        self.assertNotEqual(run().returncode, 0)


if __name__ == "__main__":
    unittest.main()
