#!/usr/bin/env python3
"""Checks scripts/backend-includes on small trees of its own: a feature that includes a Linux
backend is found with its line, the entry files named may, and includes of a seam or of another
folder make no finding."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "backend-includes")

# Each case: its name, the files of one tree, the entry files, the exit code and the lines printed.
CASES = [
    ("a feature includes a backend",
     {"meetings/Models.cpp": '#include "platform/Diarizer.h"\n  #  include "platform/linux/Mfcc.h"\n',
      "main.cpp": '#include "platform/linux/Tray.h"\n'},
     ["main.cpp"], 1, ["meetings/Models.cpp:2: includes platform/linux/Mfcc.h"]),
    ("only the entry includes backends",
     {"main.cpp": '#include "platform/linux/Tray.h"\n', "shell/Delegate.h": '#include "platform/StatusItem.h"\n'},
     ["main.cpp"], 0, []),
    ("includes of other folders and files that are not C++",
     {"core/Clock.h": '#include "linux/Clock.h"\n#include <platform/linux/Clock.h>\n',
      "notes.txt": '#include "platform/linux/Clock.h"\n'},
     [], 0, []),
]


class BackendIncludes(unittest.TestCase):
    def test_cases(self):
        for name, files, entries, code, lines in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                    with open(os.path.join(root, path), "w") as f:
                        f.write(text)
                run = subprocess.run([sys.executable, SCRIPT, root, *entries], capture_output=True, text=True)
                self.assertEqual(run.returncode, code, run.stdout + run.stderr)
                self.assertEqual(run.stdout.splitlines(), lines)


if __name__ == "__main__":
    unittest.main()
