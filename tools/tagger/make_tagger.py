"""Writes the tagger table (lexoran/tagger/data/tagger.json): the word-to-tag mapping from the
lexicon of liblingua-en-tagger-perl and the training text, then the learned patches.
Prints the held-out accuracy of the base tags and of the patched tags.

    /usr/bin/python3 tools/tagger/make_tagger.py
"""
import json
import os
import pickle
import sys
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import corpus as corpus_mod  # noqa: E402
import criteria  # noqa: E402
import learn  # noqa: E402
import penn  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "lexoran", "tagger", "data", "tagger.json")
WORK = os.path.join(ROOT, "build", "tools-work")
MAPPING_SIZE = 26900
LINGUA_MARKERS = {"*NUM*", "*ORD*", "*LRB*", "*RRB*", "*LCB*", "*RCB*", "``", "''", "`"}
# Words the patches may test with WordIs (a prefix test, so short words reach far).
WORD_IS = ["to", "that", "there", "you", "it", "as", "so", "what", "how", "when", "which",
           "like", "but", "all", "this", "one", "more", "out", "up", "for", "of", "in", "on",
           "than", "about", "have", "be", "do", "not", "no", "if", "while", "since", "before",
           "after", "until", "once", "because", "whether", "and", "or", "the", "an", "his",
           "her", "their", "we", "they", "he", "she", "i", "me", "us", "US"]


def load_corpus():
    os.makedirs(WORK, exist_ok=True)
    path = os.path.join(WORK, "corpus.pickle")
    if os.path.exists(path):
        with open(path, "rb") as f:
            return pickle.load(f)
    data = corpus_mod.build()
    with open(path, "wb") as f:
        pickle.dump(data, f)
    return data


def build_mapping(train):
    counts = defaultdict(Counter)
    for word, row in penn.read_words().items():
        if word in LINGUA_MARKERS:
            continue
        for tag, c in row.items():
            counts[word.lower()][penn.lexical_upos(word, tag)] += c
    for words, tags in train:
        for w, t in zip(words, tags):
            counts[w.lower()][t] += 1
    for w in list(counts):
        if "'" in w:
            counts[w.replace("'", "\u2019")].update(counts[w])
    counts['"'] = Counter({"PUNCT": 100000})
    ranked = sorted(counts, key=lambda w: (-sum(counts[w].values()), w))[:MAPPING_SIZE]
    order = {t: i for i, t in enumerate(penn.UPOS)}
    return {w: max(counts[w].items(), key=lambda kv: (kv[1], -order[kv[0]]))[0]
            for w in sorted(ranked)}


def base_tags(mapping, words):
    return [mapping.get(w.lower()) for w in words]


def accuracy(mapping, patches, data):
    right = total = 0
    for words, truth in data:
        tags = criteria.apply_patches(patches, words, base_tags(mapping, words))
        right += sum(1 for a, b in zip(tags, truth) if a == b)
        total += len(truth)
    return right / total, total


def main():
    train, heldout = load_corpus()
    print(f"training sentences {len(train)}, held-out sentences {len(heldout)}")
    mapping = build_mapping(train)
    print("mapping", len(mapping), Counter(mapping.values()).most_common())
    sentences = [w for w, _ in train]
    truth = [t for _, t in train]
    tags = [base_tags(mapping, w) for w in sentences]
    corpus = learn.Corpus(sentences, truth, tags, WORD_IS)
    print(f"learning on {corpus.size} positions, base accuracy {corpus.accuracy():.4f}")
    patches = learn.learn(corpus, log=lambda s: print(s, flush=True))
    base_acc, n = accuracy(mapping, [], heldout)
    final_acc, _ = accuracy(mapping, patches, heldout)
    print(f"held-out tokens {n}: base accuracy {base_acc:.4f}, with patches {final_acc:.4f}")
    table = {"base": {"mapping": mapping},
             "patches": [{"from": f, "to": t, "criteria": criteria.to_json(c)}
                         for f, t, c in patches]}
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(table, f, ensure_ascii=False, indent="\t")
        f.write("\n")


if __name__ == "__main__":
    main()
