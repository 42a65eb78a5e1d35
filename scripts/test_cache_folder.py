#!/usr/bin/env python3
"""Checks the rule for the folder that scripts/bootstrap fills and the configure reads
(scripts/cache-folder) for each way the user may set it, and that a configure finds a llama.cpp
prepared by that rule when the user's cache folder is not ~/.cache."""
import os
import subprocess
import tempfile
import textwrap
import unittest

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(SCRIPTS)

# Each case: its name, the variables set (HOME is always the fixture's), the folder expected
# (relative ones are under HOME).
CASES = [
    ("no variable: ~/.cache", {}, ".cache/quillmore"),
    ("XDG_CACHE_HOME elsewhere", {"XDG_CACHE_HOME": "/var/tmp/xdg"}, "/var/tmp/xdg/quillmore"),
    ("XDG_CACHE_HOME empty counts as unset", {"XDG_CACHE_HOME": ""}, ".cache/quillmore"),
    ("a relative XDG_CACHE_HOME is ignored", {"XDG_CACHE_HOME": "cache"}, ".cache/quillmore"),
    ("QUILLMORE_CACHE wins over XDG_CACHE_HOME",
     {"XDG_CACHE_HOME": "/var/tmp/xdg", "QUILLMORE_CACHE": "/opt/qm"}, "/opt/qm"),
]


def clean_env(home, extra):
    env = {k: v for k, v in os.environ.items() if k not in ("XDG_CACHE_HOME", "QUILLMORE_CACHE")}
    env["HOME"] = home
    env.update(extra)
    return env


class CacheFolder(unittest.TestCase):
    def test_rule(self):
        with tempfile.TemporaryDirectory() as home:
            for name, extra, expected in CASES:
                with self.subTest(name):
                    out = subprocess.run([os.path.join(SCRIPTS, "cache-folder")], env=clean_env(home, extra),
                                         capture_output=True, text=True, check=True).stdout
                    self.assertEqual(out, os.path.join(home, expected) + "\n")

    def test_configure_finds_llama_under_xdg_cache_home(self):
        with tempfile.TemporaryDirectory() as tmp:
            home, xdg = os.path.join(tmp, "home"), os.path.join(tmp, "xdg")
            prefix = os.path.join(xdg, "quillmore", "llama-current")
            os.makedirs(home)
            os.makedirs(prefix)
            open(os.path.join(prefix, ".complete"), "w").close()
            with open(os.path.join(prefix, "llama-config.cmake"), "w") as f:
                f.write("add_library(llama INTERFACE IMPORTED)\n")
            project = os.path.join(tmp, "project")
            os.makedirs(project)
            with open(os.path.join(project, "CMakeLists.txt"), "w") as f:
                f.write(textwrap.dedent(f"""\
                    cmake_minimum_required(VERSION 3.25)
                    project(cache_folder NONE)
                    list(APPEND CMAKE_MODULE_PATH {ROOT}/cmake)
                    include(Llama)
                    message(STATUS "llama at ${{QUILLMORE_LLAMA_DIR}}")
                    """))
            run = subprocess.run(["cmake", "-S", project, "-B", os.path.join(tmp, "build")],
                                 env=clean_env(home, {"XDG_CACHE_HOME": xdg}), capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertIn(f"llama at {prefix}", run.stdout)


if __name__ == "__main__":
    unittest.main()
