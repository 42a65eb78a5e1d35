"""The chunker's weight file (MessagePack, the layout the library reads) and a numpy
reference of its forward pass, which gives the golden values of the C++ tests."""
import base64
import hashlib

import msgpack
import numpy as np

UPOS = ["ADJ", "ADP", "ADV", "AUX", "CCONJ", "DET", "INTJ", "NOUN", "NUM", "PART", "PRON",
        "PROPN", "PUNCT", "SCONJ", "SYM", "VERB"]
UNK = 1
GATES = ("input_gate", "forget_gate", "output_gate", "cell_gate")
METADATA = {"float": "f32", "int": "i32", "format": "named-mpk-full-precision",
            "version": "1", "settings": "full-precision"}


def tag_index(tag):
    return 1 if tag is None else UPOS.index(tag) + 2


def param_id(path):
    """A fixed 64-bit identifier per tensor, written as 13 base-32 extended-hex characters of
    its little-endian bytes."""
    raw = hashlib.sha256(path.encode()).digest()[:8]
    return base64.b32hexencode(raw).decode().lower().rstrip("=")


def _param(path, array):
    array = np.ascontiguousarray(array, dtype="<f4")
    return {"id": param_id(path),
            "param": {"bytes": array.tobytes(), "shape": list(array.shape), "dtype": "F32"}}


def write_record(path, weights):
    """weights: embedding_words (V x 6), embedding_upos (20 x 8), forward/reverse gate
    matrices {direction: {gate: (input_transform, hidden_transform)}} as 14 x 14 arrays
    multiplied from the left by row vectors, linear_weight (28 x 1), linear_bias (1)."""
    def direction(name):
        d = {}
        for gate in GATES:
            w_in, w_hid = weights[name][gate]
            d[gate] = {"input_transform": {"weight": _param(f"lstm.{name}.{gate}.in", w_in),
                                           "bias": None},
                       "hidden_transform": {"weight": _param(f"lstm.{name}.{gate}.hid", w_hid),
                                            "bias": None}}
        d["d_hidden"] = None
        return d
    record = {
        "metadata": dict(METADATA),
        "item": {
            "embedding_words": {"weight": _param("embedding_words", weights["embedding_words"])},
            "embedding_upos": {"weight": _param("embedding_upos", weights["embedding_upos"])},
            "lstm": {"forward": direction("forward"), "reverse": direction("reverse"),
                     "d_hidden": None},
            "linear_out": {"weight": _param("linear_out.weight", weights["linear_weight"]),
                           "bias": _param("linear_out.bias", weights["linear_bias"])},
            "dropout": None,
        },
        "_b": [],
    }
    with open(path, "wb") as f:
        f.write(msgpack.packb(record, use_bin_type=True))


def _tensor(entry):
    p = entry["param"]
    return np.frombuffer(p["bytes"], dtype="<f4").reshape(p["shape"])


def read_record(path):
    with open(path, "rb") as f:
        rec = msgpack.unpackb(f.read(), raw=False)
    item = rec["item"]
    lstm = {d: {g: (_tensor(item["lstm"][d][g]["input_transform"]["weight"]),
                    _tensor(item["lstm"][d][g]["hidden_transform"]["weight"]))
                for g in GATES} for d in ("forward", "reverse")}
    return {"embedding_words": _tensor(item["embedding_words"]["weight"]),
            "embedding_upos": _tensor(item["embedding_upos"]["weight"]),
            "lstm": lstm,
            "linear_weight": _tensor(item["linear_out"]["weight"]),
            "linear_bias": _tensor(item["linear_out"]["bias"])}


def _sigmoid(v):
    return np.float32(1) / (np.float32(1) + np.exp(-v))


def _run(direction, xs, order):
    h = np.zeros(14, dtype=np.float32)
    c = np.zeros(14, dtype=np.float32)
    out = [None] * len(xs)
    for t in order:
        x = xs[t]
        f = _sigmoid(x @ direction["forget_gate"][0] + h @ direction["forget_gate"][1])
        i = _sigmoid(x @ direction["input_gate"][0] + h @ direction["input_gate"][1])
        o = _sigmoid(x @ direction["output_gate"][0] + h @ direction["output_gate"][1])
        g = np.tanh(x @ direction["cell_gate"][0] + h @ direction["cell_gate"][1])
        c = f * c + i * g
        h = o * np.tanh(c)
        out[t] = h
    return out


def scores(model, vocab, words, tags):
    """Raw scores of the output layer, one per word, in 32-bit floats."""
    n = len(words)
    if n == 0:
        return []
    xs = [np.concatenate([model["embedding_words"][vocab.get(w, UNK)],
                          model["embedding_upos"][tag_index(t)]]).astype(np.float32)
          for w, t in zip(words, tags)]
    fwd = _run(model["lstm"]["forward"], xs, range(n))
    rev = _run(model["lstm"]["reverse"], xs, range(n - 1, -1, -1))
    w, b = model["linear_weight"], model["linear_bias"]
    return [float((np.concatenate([fwd[t], rev[t]]) @ w + b)[0]) for t in range(n)]


def flags(model, vocab, words, tags):
    return [s > 0.5 for s in scores(model, vocab, words, tags)]
