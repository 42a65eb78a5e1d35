#!/usr/bin/env python3
"""Checks scripts/other-desktop-words on small source trees of its own: literals that name another
desktop are found with their line, also split over adjacent literals or written with an escape, a
raw literal or a wide prefix; words that only look alike (a key such as "menuBarStrip") and words
in comments, includes and char literals are not; files other than C++ sources are not read."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "other-desktop-words")

# Each case: its name, one source file, and the lines it must report (none: it passes).
CASES = [
    ("plain literals, one split over two lines",
     'f("It stays on this computer.");\ng("Open System "\n  "Settings");\nh("Show in Finder");\n',
     ["a/x.cpp:2: 'Open System Settings'", "a/x.cpp:4: 'Show in Finder'"]),
    ("the other desktop's name, its menu bar, its key signs",
     'f("your Mac");\nf("two Macs");\nf("macOS asks");\nf("the menu bar");\nf("\\u2318C");\nf("⌥G");\n',
     ["a/x.cpp:1:", "a/x.cpp:2:", "a/x.cpp:3:", "a/x.cpp:4:", "a/x.cpp:5: '⌘C'", "a/x.cpp:6:"]),
    ("raw and prefixed literals",
     'auto a = R"q(ask "Apple" (it)\nknows)q";\nauto b = u8"the Dock";\nauto c = L"nettop";\n',
     ["a/x.cpp:1:", "a/x.cpp:3: 'the Dock'", "a/x.cpp:4: 'nettop'"]),
    ("words that only look alike",
     'f("machine");\nf("macro");\nf("a menu");\nf("She likes apples");\nf("menuBarStrip");\n'
     'f("macLanguage");\n', []),
    ("comments, includes, char literals and digit separators",
     '#include "mac/Finder.h"\n// the Mac\'s "menu bar"\n/* "macOS" */\nchar q = \'"\';\nint n = 120\'000;\n'
     'f("ok"); // "Mac"\n', []),
]


def tree(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return root


def run(*roots):
    return subprocess.run([sys.executable, SCRIPT, *roots], capture_output=True, text=True)


class OtherDesktopWords(unittest.TestCase):
    def test_cases(self):
        for name, source, said in CASES:
            with self.subTest(case=name), tempfile.TemporaryDirectory() as root:
                result = run(tree(root, {"a/x.cpp": source}))
                self.assertEqual(result.returncode, 1 if said else 0, result.stdout + result.stderr)
                lines = result.stdout.splitlines()
                self.assertEqual(len(lines), len(said), result.stdout)
                for line, part in zip(lines, said):
                    self.assertIn(f"{root}/{part}", line)

    def test_only_sources_are_read(self):
        with tempfile.TemporaryDirectory() as root:
            tree(root, {"a/notes.txt": '"your Mac"\n', "a/x.h": 'f("your computer");\n'})
            self.assertEqual(run(root).returncode, 0)

    def test_no_tree_is_an_error(self):
        self.assertNotEqual(run().returncode, 0)


if __name__ == "__main__":
    unittest.main()
