#!/usr/bin/env python3
"""Checks scripts/unity-clashes on small unity targets made in a scratch build tree: a clash is
found with both places whatever quotes the compiler's locale gives it, a unit that cannot compile
fails even when its error is fatal, and a target not built in batches fails instead of passing."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "unity-clashes")
COMPILER = shutil.which("g++") or shutil.which("c++")

# Each case: its name, the sources of one unity target, and what the script must say.
CASES = [
    ("two files define one file-local name",
     {"a.cpp": "namespace { int gap() { return 1; } }\n", "b.cpp": "namespace { int gap() { return 2; } }\n"},
     1, ["b.cpp:1: redefinition", "(also ", "a.cpp:1)"]),
    ("two files give one name two types",
     {"a.cpp": "namespace { constexpr int kGap = 1; }\n", "b.cpp": "namespace { constexpr double kGap = 2; }\n"},
     1, ["b.cpp:1: conflicting declaration", "a.cpp:1)"]),
    ("a header the unit cannot find",
     {"a.cpp": "int one() { return 1; }\n", "b.cpp": '#include "generated.moc"\n'},
     1, ["fatal error", "generated.moc"]),
    ("names of their own",
     {"a.cpp": "namespace { int aGap() { return 1; } }\n", "b.cpp": "namespace { int bGap() { return 2; } }\n"},
     0, []),
]


def unity_tree(root, sources):
    """A build tree whose target `demo` compiles `sources` in one batch."""
    source_dir = os.path.join(root, "src")
    unity_dir = os.path.join(root, "build", "CMakeFiles", "demo.dir", "Unity")
    os.makedirs(source_dir)
    os.makedirs(unity_dir)
    includes = []
    for name, text in sources.items():
        path = os.path.join(source_dir, name)
        with open(path, "w") as f:
            f.write(text)
        includes.append(f'#include "{path}"\n')
    unity = os.path.join(unity_dir, "unity_0_cxx.cxx")
    with open(unity, "w") as f:
        f.writelines(includes)
    build = os.path.join(root, "build")
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump([{"directory": build, "file": unity,
                    "command": f"{COMPILER} -std=c++17 -o demo.o -c {unity}"}], f)
    return build


def run(build, targets, locale):
    env = dict(os.environ, LC_ALL=locale, LANG=locale)
    return subprocess.run([sys.executable, SCRIPT, build, *targets], capture_output=True, text=True, env=env)


class UnityClashes(unittest.TestCase):
    def test_cases_in_both_quotings(self):
        for locale in ("C", "C.UTF-8"):
            for name, sources, code, said in CASES:
                with self.subTest(case=name, locale=locale), tempfile.TemporaryDirectory() as root:
                    result = run(unity_tree(root, sources), ["demo"], locale)
                    self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                    for part in said:
                        self.assertIn(part, result.stdout)
                    if code == 0:
                        self.assertEqual(result.stdout, "")

    def test_a_target_not_built_in_batches_fails(self):
        with tempfile.TemporaryDirectory() as root:
            build = unity_tree(root, CASES[-1][1])
            result = run(build, ["demo", "missing"], "C")
            self.assertEqual(result.returncode, 1)
            self.assertIn("missing: not a target built in batches", result.stdout)


if __name__ == "__main__":
    if not COMPILER:
        sys.exit("test_unity_clashes: no C++ compiler on PATH")
    unittest.main()
