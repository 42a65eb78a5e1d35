"""Trains the noun-phrase chunker (torch) and writes its vocabulary and weights
(lexoran/tagger/data/chunker_vocab.json, chunker_weights.mpk) and the golden values of the
C++ test (lexoran/tagger/tests/data/chunker_golden.json). Noun phrases come from a grammar
over the training text's reference tags; the inputs are the words and the library's own
tagger output. Prints the agreement on the held-out sentences.

    /usr/bin/python3 tools/chunker/train_chunker.py   (after tools/tagger/make_tagger.py)
"""
import hashlib
import json
import os
import pickle
import random
import sys
from collections import Counter

import numpy as np
import torch

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "tagger"))
import criteria  # noqa: E402
import npmodel  # noqa: E402

DATA = os.path.join(ROOT, "lexoran", "tagger", "data")
GOLDEN = os.path.join(ROOT, "lexoran", "tagger", "tests", "data", "chunker_golden.json")
HELDOUT_SAMPLE = os.path.join(ROOT, "lexoran", "tagger", "tests", "data", "heldout_sample.json")
HELDOUT_SAMPLE_SIZE = 400
WORK = os.path.join(ROOT, "build", "tools-work")
VOCAB_SIZE = 32960
TRAIN_SENTENCES = 40000
EPOCHS = 4
SEED = 7

NP_INNER = {"DET", "NUM", "ADJ", "NOUN", "PROPN"}
NP_HEAD = {"NOUN", "PROPN", "NUM"}
PERSONAL = {"i", "you", "he", "she", "it", "we", "they", "me", "him", "her", "us", "them",
            "my", "your", "his", "its", "our", "their", "mine", "yours", "hers", "ours",
            "theirs", "myself", "yourself", "himself", "herself", "itself", "ourselves",
            "themselves", "someone", "something", "everyone", "everything", "anyone",
            "anything", "nobody", "nothing", "somebody", "everybody", "one"}
POSSESSIVE = {"my", "your", "his", "her", "its", "our", "their"}


def noun_phrases(words, tags):
    """Base noun phrases over reference tags: an optional determiner or possessive, then
    adjectives, numbers, nouns (adverbs before adjectives, hyphens inside), ending in a noun
    or number; a personal or indefinite pronoun alone is a noun phrase too."""
    n = len(words)
    out = [False] * n
    i = 0
    while i < n:
        lw = words[i].lower()
        if tags[i] == "PRON" and lw in PERSONAL and not (lw in POSSESSIVE and i + 1 < n
                                                         and tags[i + 1] in NP_INNER):
            out[i] = True
            i += 1
            continue
        j = i
        if tags[j] == "DET" or (tags[j] == "PRON" and lw in POSSESSIVE):
            j += 1
        last_head = -1
        k = j
        while k < n:
            t = tags[k]
            if t in NP_INNER - {"DET"}:
                if t in NP_HEAD:
                    last_head = k
                k += 1
            elif t == "ADV" and k + 1 < n and tags[k + 1] == "ADJ":
                k += 1
            elif words[k] == "-" and k > j and k + 1 < n and tags[k + 1] in NP_INNER - {"DET"}:
                k += 1
            else:
                break
        if last_head >= 0:
            for p in range(i, last_head + 1):
                out[p] = True
            i = last_head + 1
        else:
            i += 1
    return out


def load():
    """Training and held-out examples (words, the library's tags, reference noun phrases),
    cached per tagger table, and the held-out sentences with their reference tags."""
    with open(os.path.join(DATA, "tagger.json"), "rb") as f:
        raw = f.read()
    cache = os.path.join(WORK, f"chunker-examples-{hashlib.md5(raw).hexdigest()}.pickle")
    if os.path.exists(cache):
        with open(cache, "rb") as f:
            return pickle.load(f)
    with open(os.path.join(WORK, "corpus.pickle"), "rb") as f:
        train, heldout = pickle.load(f)
    table = json.loads(raw)
    mapping = table["base"]["mapping"]
    patches = [(p["from"], p["to"], criteria.from_json(p["criteria"])) for p in table["patches"]]

    def examples(data):
        out = []
        for words, truth in data:
            tags = criteria.apply_patches(patches, words, [mapping.get(w.lower()) for w in words])
            out.append((words, tags, noun_phrases(words, truth)))
        return out
    data = (examples(train[:TRAIN_SENTENCES]), examples(heldout), heldout)
    with open(cache, "wb") as f:
        pickle.dump(data, f)
    return data


def build_vocab(train):
    counts = Counter(w for words, _, _ in train for w in words)
    ranked = sorted(counts, key=lambda w: (-counts[w], w))[:VOCAB_SIZE - 1]
    vocab = {"<UNK>": npmodel.UNK}
    for k, w in enumerate(ranked[:-1]):
        vocab[w] = k + 2
    # The rarest kept word shares the unknown row, so the table has one row per member.
    vocab[ranked[-1]] = npmodel.UNK
    return vocab


class Net(torch.nn.Module):
    def __init__(self, v):
        super().__init__()
        self.words = torch.nn.Embedding(v, 6)
        self.upos = torch.nn.Embedding(20, 8)
        self.lstm = torch.nn.LSTM(14, 14, bias=False, bidirectional=True, batch_first=True)
        self.out = torch.nn.Linear(28, 1)

    def forward(self, w, u):
        """Sentences of one length: no padding, so the reverse direction starts at each
        sentence's own last word."""
        x = torch.cat([self.words(w), self.upos(u)], dim=2)
        y, _ = self.lstm(x)
        return self.out(y).squeeze(2)


def batches(data, vocab, size, rng):
    """Batches of sentences of equal length, in a shuffled order."""
    by_length = {}
    for k, example in enumerate(data):
        by_length.setdefault(len(example[0]), []).append(k)
    chunks = []
    for length in sorted(by_length):
        ids = by_length[length]
        rng.shuffle(ids)
        chunks.extend(ids[b:b + size] for b in range(0, len(ids), size))
    rng.shuffle(chunks)
    for chunk in chunks:
        part = [data[k] for k in chunk]
        w = torch.tensor([[vocab.get(x, npmodel.UNK) for x in p[0]] for p in part], dtype=torch.long)
        u = torch.tensor([[npmodel.tag_index(t) for t in p[1]] for p in part], dtype=torch.long)
        y = torch.tensor([p[2] for p in part], dtype=torch.float32)
        yield w, u, y


def export(net):
    def split(weight):
        i, f, g, o = weight.detach().numpy().reshape(4, 14, 14)
        return {"input_gate": i.T, "forget_gate": f.T, "cell_gate": g.T, "output_gate": o.T}
    directions = {}
    for name, suffix in (("forward", ""), ("reverse", "_reverse")):
        w_in = split(getattr(net.lstm, "weight_ih_l0" + suffix))
        w_hid = split(getattr(net.lstm, "weight_hh_l0" + suffix))
        directions[name] = {g: (w_in[g], w_hid[g]) for g in npmodel.GATES}
    return {
        "embedding_words": net.words.weight.detach().numpy(),
        "embedding_upos": net.upos.weight.detach().numpy(),
        "forward": directions["forward"], "reverse": directions["reverse"],
        "linear_weight": net.out.weight.detach().numpy().T,
        # Trained on logits with threshold 0; the library compares the raw score with 0.5.
        "linear_bias": net.out.bias.detach().numpy() + np.float32(0.5),
    }


GOLDEN_SENTENCES = [
    "The quick brown fox jumps over the lazy dog .",
    "I think that my old car needs new tires .",
    "She gave him three red apples and a banana .",
    "Xylophonic zarbles are not in the vocabulary .",
    "Hello",
    "They don\u2019t like the noisy neighbours ' dogs !",
    "the The THE",
]


def main():
    torch.manual_seed(SEED)
    torch.set_num_threads(2)
    rng = random.Random(SEED)
    train, heldout, heldout_truth = load()
    train = train[:TRAIN_SENTENCES]
    print(f"training sentences {len(train)}, held-out sentences {len(heldout)}", flush=True)
    vocab = build_vocab(train)
    net = Net(VOCAB_SIZE)
    opt = torch.optim.Adam(net.parameters(), lr=0.02)
    loss_fn = torch.nn.BCEWithLogitsLoss()
    for epoch in range(EPOCHS):
        total = 0.0
        for w, u, y in batches(train, vocab, 256, rng):
            opt.zero_grad()
            loss = loss_fn(net(w, u), y)
            loss.backward()
            opt.step()
            total += float(loss) * y.numel()
        print(f"epoch {epoch + 1}: loss {total:.1f}", flush=True)
        for group in opt.param_groups:
            group["lr"] *= 0.7
    weights = export(net)
    os.makedirs(DATA, exist_ok=True)
    mpk = os.path.join(DATA, "chunker_weights.mpk")
    npmodel.write_record(mpk, weights)
    with open(os.path.join(DATA, "chunker_vocab.json"), "w", encoding="utf-8") as f:
        f.write("{\n")
        items = sorted(vocab.items(), key=lambda kv: (kv[1], kv[0]))
        f.write(",\n".join(f"\t{json.dumps(k, ensure_ascii=False)}: {v}" for k, v in items))
        f.write("\n}\n")
    model = npmodel.read_record(mpk)
    agree = total = 0
    for words, tags, nps in heldout:
        got = npmodel.flags(model, vocab, words, tags)
        agree += sum(1 for a, b in zip(got, nps) if a == b)
        total += len(nps)
    print(f"held-out agreement {agree / total:.4f} over {total} words")
    # A sample of held-out sentences with their reference tags and noun phrases, for the C++
    # tests' accuracy and agreement checks.
    sample = [{"words": words, "tags": truth, "noun_phrase": nps}
              for (words, truth), (_, _, nps) in zip(heldout_truth[:HELDOUT_SAMPLE_SIZE],
                                                     heldout[:HELDOUT_SAMPLE_SIZE])]
    os.makedirs(os.path.dirname(HELDOUT_SAMPLE), exist_ok=True)
    with open(HELDOUT_SAMPLE, "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join(json.dumps(x, ensure_ascii=False) for x in sample))
        f.write("\n]\n")
    with open(os.path.join(DATA, "tagger.json"), encoding="utf-8") as f:
        table = json.load(f)
    mapping = table["base"]["mapping"]
    patches = [(p["from"], p["to"], criteria.from_json(p["criteria"])) for p in table["patches"]]
    golden = []
    for text in GOLDEN_SENTENCES:
        words = text.split()
        tags = criteria.apply_patches(patches, words, [mapping.get(w.lower()) for w in words])
        golden.append({"words": words, "tags": tags,
                       "scores": npmodel.scores(model, vocab, words, tags),
                       "flags": npmodel.flags(model, vocab, words, tags)})
    os.makedirs(os.path.dirname(GOLDEN), exist_ok=True)
    with open(GOLDEN, "w", encoding="utf-8") as f:
        json.dump(golden, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
