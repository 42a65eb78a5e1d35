#!/usr/bin/python3
"""Top-1 and top-3 of the library's spelling suggestions beside aspell's and hunspell's, on the
common misspellings that Debian's codespell and lintian collect.

    /usr/bin/python3 tools/spelling/compare.py [TOOL] [--word-list FILE] [--misses N]

TOOL is build/tools/spelling/quillmore_spell_order by default; --word-list measures a generated
word list in place of the embedded one.

A pair counts when it is one word for one word in lower-case letters (codespell's entries with
several corrections, and names, are left out) and every checker takes the misspelling for an
error and the correction for a word: so each figure ranks the same candidates' list, and none
is charged for a word it lacks.
"""

import concurrent.futures
import os
import subprocess
import sys

CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"
LINTIAN = "/usr/share/lintian/data/spelling/corrections"


def is_word(text):
    return text.isascii() and text.isalpha() and text.islower()


def codespell_pairs():
    with open(CODESPELL, encoding="utf-8") as f:
        for line in f:
            wrong, _, rest = line.rstrip("\n").partition("->")
            right = rest.split(",")  # a second field is a choice, or a reason after a trailing comma
            if len(right) == 1 or (len(right) == 2 and not right[1].strip()):
                yield wrong.strip(), right[0].strip()


def lintian_pairs():
    with open(LINTIAN, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "||" not in line:
                continue
            wrong, right = line.rstrip("\n").split("||", 1)
            yield wrong.strip(), right.strip()


def ispell_pipe(command, words):
    """An ispell-style checker's answer per word: None for a word it accepts, else its list."""
    out = subprocess.run(command, input="".join("^" + w + "\n" for w in words), capture_output=True,
                         text=True, check=True).stdout.split("\n")
    answers = []
    lines = iter(out[1:])  # the banner
    for _ in words:
        line = next(lines)
        if line.startswith(("*", "+", "-")):
            answers.append(None)
        elif line.startswith("&"):
            answers.append([s.strip() for s in line.split(":", 1)[1].split(",")])
        else:  # "#": no suggestion
            answers.append([])
        if line:
            next(lines)  # the blank line ending the word's answer
    return answers


WORD_LIST = []


def ours(tool, words):
    out = subprocess.run([tool] + WORD_LIST, input="".join(w + "\n" for w in words), capture_output=True, text=True,
                         check=True).stdout.split("\n")
    answers = []
    for line in out[:len(words)]:
        fields = line.split("\t")[1:]
        answers.append(None if fields == ["="] else fields)
    return answers


CHECKERS = {
    "Quillmore": lambda tool, words: ours(tool, words),
    "aspell": lambda tool, words: ispell_pipe(["aspell", "-a", "-d", "en_US"], words),
    "hunspell": lambda tool, words: ispell_pipe(["hunspell", "-a", "-d", "en_US"], words),
}
# aspell's and hunspell's answers change only with their packages: kept between runs.
CACHE = "build/tools-work/spelling"
PARTS = 8


def answers_of(checker, tool, words):
    """The checker's answer per word, the word list cut into parts run side by side."""
    cache = os.path.join(CACHE, checker + ".tsv") if checker != "Quillmore" else None
    known = {}
    if cache and os.path.exists(cache):
        with open(cache, encoding="utf-8") as f:
            for line in f:
                word, _, rest = line.rstrip("\n").partition("\t")
                known[word] = None if rest == "=" else [s for s in rest.split("\t") if s]
    missing = [w for w in words if w not in known]
    parts = [missing[i::PARTS] for i in range(PARTS)]
    with concurrent.futures.ThreadPoolExecutor(PARTS) as pool:
        for part, answers in zip(parts, pool.map(lambda p: CHECKERS[checker](tool, p) if p else [], parts)):
            known.update(zip(part, answers))
    if cache and missing:
        os.makedirs(CACHE, exist_ok=True)
        with open(cache, "w", encoding="utf-8") as f:
            for word in sorted(known):
                answer = known[word]
                f.write(word + "\t" + ("=" if answer is None else "\t".join(answer)) + "\n")
    return {w: known[w] for w in words}


def main(argv):
    tool = "build/tools/spelling/quillmore_spell_order"
    misses = 0
    args = list(argv)
    while args:
        arg = args.pop(0)
        if arg == "--misses":
            misses = int(args.pop(0))
        elif arg == "--word-list":
            WORD_LIST[:] = ["--word-list", args.pop(0)]
        else:
            tool = arg
    print("| List | Pairs | Checker | Top-1 | Top-3 |")
    print("| --- | ---: | --- | ---: | ---: |")
    for name, source in (("codespell", codespell_pairs), ("lintian", lintian_pairs)):
        pairs = sorted({(w, r) for w, r in source() if is_word(w) and is_word(r) and w != r})
        words = sorted({w for pair in pairs for w in pair})
        answers = {checker: answers_of(checker, tool, words) for checker in CHECKERS}
        kept = [(w, r) for w, r in pairs
                if all(a[w] is not None and a[r] is None for a in answers.values())]
        for checker, a in answers.items():
            top1 = sum(1 for w, r in kept if a[w][:1] == [r])
            top3 = sum(1 for w, r in kept if r in a[w][:3])
            print(f"| {name} | {len(kept):,} | {checker} | {100.0 * top1 / len(kept):.1f}% | "
                  f"{100.0 * top3 / len(kept):.1f}% |")
        if misses:
            ranked = [(w, r) for w, r in kept if answers["Quillmore"][w][:1] != [r]]
            for w, r in ranked[:misses]:
                print(f"  {w} -> {r}: ours {answers['Quillmore'][w][:3]}, aspell {answers['aspell'][w][:3]}",
                      file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1:])
