// The MessagePack reader, the weight-record reader and the network on small hand-made records.
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "chunker/msgpack.h"
#include "chunker/neural_chunker.h"
#include "chunker/np_model.h"

using namespace lexoran_pos_utils;

namespace {

// A minimal MessagePack writer for building records in tests.
struct Pack {
    // Bytes written so far, in order; each method appends to this and returns the Pack, so that
    // calls can be chained.
    std::vector<std::byte> out;
    Pack& raw(std::initializer_list<int> bytes) {
        for (int b : bytes) out.push_back(static_cast<std::byte>(b));
        return *this;
    }
    // Appends the low `width` bytes of `v`, most significant first, as MessagePack wants its
    // lengths and integers: 300 in two bytes becomes 0x01, 0x2c. Higher bits are dropped without
    // notice, so the caller picks a width that holds the value.
    Pack& be(std::uint64_t v, int width) {
        for (int k = width - 1; k >= 0; --k) out.push_back(static_cast<std::byte>((v >> (8 * k)) & 0xff));
        return *this;
    }
    // Uses the string form with a one-byte length, so `s` may have at most 255 bytes; a longer one
    // would get a wrong length.
    Pack& str(std::string_view s) {
        raw({0xd9}).be(s.size(), 1);
        for (char c : s) out.push_back(static_cast<std::byte>(c));
        return *this;
    }
    // Writes only the header. The caller must then append exactly `n` keys, each followed by its
    // value, or the decoder takes later bytes for the missing ones.
    Pack& map(std::size_t n) { return raw({0xde}).be(n, 2); }
    Pack& array(std::size_t n) { return raw({0xdc}).be(n, 2); }
    Pack& nil() { return raw({0xc0}); }
    Pack& uint(std::uint64_t v) { return raw({0xcf}).be(v, 8); }
    // Writes the values as one binary block, not as an array of MessagePack floats. The length in
    // front counts bytes, so 6 values give 24.
    Pack& floats(const std::vector<float>& values) {
        raw({0xc6}).be(values.size() * 4, 4);
        for (float f : values) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, 4);
            // Within the block each float has its least significant byte first, unlike the length
            // before it. Shifting the bits keeps that order whatever the host's own byte order is.
            for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::byte>((bits >> (8 * k)) & 0xff));
        }
        return *this;
    }
};

// Writes a model record: every weight `weight`, the linear bias `bias` (none when empty),
// `vocabulary_rows` word rows; `tweak` may replace parts by name.
struct RecordSpec {
    // Row count written into the word table's shape; load_error() passes the same number as the
    // expected size, so there the two agree.
    std::size_t vocabulary_rows = 4;
    float weight = 0.0f;
    std::optional<float> bias = 0.5f;
    std::string id = "0123456789abc";  // 13 base-32 characters, last with a clear low bit
    std::string format = "named-mpk-full-precision";
    bool item_missing_lstm = false;
    bool repeat_dropout = false;
    std::string left_out;  // a key written as "unused" instead
    bool signed_shapes = false;  // dimensions in the signed 16-bit encoding
    std::function<float(std::size_t)> word_table;  // value of element k of the word table
};

// Writes one parameter: its id, then the data, shape and element type. `value` is called with the
// flat index of each element, and the number of elements is the product of the dimensions: {4, 6}
// asks for elements 0 to 23 and writes 96 bytes.
void param(Pack& p, const RecordSpec& spec, std::vector<std::uint64_t> shape, std::function<float(std::size_t)> value) {
    std::size_t count = 1;
    for (auto d : shape) count *= d;
    std::vector<float> values(count);
    for (std::size_t k = 0; k < count; ++k) values[k] = value(k);
    p.map(2).str("id").str(spec.id).str("param").map(3).str("bytes").floats(values).str("shape").array(shape.size());
    for (auto d : shape) {
        if (spec.signed_shapes) {
            // 0xd1 announces a signed 16-bit integer, so a dimension must stay below 32768 here;
            // 28 becomes 0x00, 0x1c.
            p.raw({0xd1}).be(d, 2);
        } else {
            p.uint(d);
        }
    }
    p.str("dtype").str("F32");
}

// Builds the whole record in one pass. Map headers are written before their entries, so each count
// below has to match the keys that follow it. A change that adds or drops a key must change the
// count too, otherwise the tests see a decoding fault in place of the one they are after.
std::vector<std::byte> record(const RecordSpec& spec) {
    Pack p;
    auto constant = [&](std::size_t) { return spec.weight; };
    // Renames the key instead of skipping it: the entry and its value stay, the map's count stays
    // right, and the reader meets a well-formed record in which just that field is absent.
    auto key = [&](std::string_view name) { return name == spec.left_out ? "unused" : name; };
    p.map(3).str(key("metadata")).map(5);
    p.str("float").str("f32").str("int").str("i32").str("format").str(spec.format);
    p.str("version").str("1").str(key("settings")).str("full-precision");
    // The sixth entry is the second "dropout" written further down.
    p.str("item").map(spec.repeat_dropout ? 6 : 5);
    p.str("embedding_words").map(1).str("weight");
    param(p, spec, {spec.vocabulary_rows, 6}, spec.word_table ? spec.word_table : constant);
    p.str("embedding_upos").map(1).str("weight");
    param(p, spec, {20, 8}, constant);
    if (!spec.item_missing_lstm) {
        p.str("lstm").map(3);
        for (const char* dir : {"forward", "reverse"}) {
            p.str(dir).map(5);
            for (const char* gate : {"input_gate", "forget_gate", "output_gate", "cell_gate"}) {
                p.str(gate).map(2);
                for (const char* t : {"input_transform", "hidden_transform"}) {
                    p.str(t).map(2).str("weight");
                    // 14 is the width of one word's input: 6 columns from the word table and 8
                    // from the tag table. The hidden state has the same width, so both transforms
                    // are square.
                    param(p, spec, {14, 14}, constant);
                    p.str("bias").nil();
                }
            }
            p.str(key("d_hidden")).nil();
        }
        p.str(key("d_hidden")).nil();
    } else {
        // Stands in for the "lstm" entry, so that the item map still holds the number of entries
        // it announced.
        p.str("unused").nil();
    }
    p.str("linear_out").map(spec.bias ? 2 : 1).str("weight");
    // 28 rows because the output layer takes the 14 hidden values of the forward direction and the
    // 14 of the reverse one.
    param(p, spec, {28, 1}, constant);
    if (spec.bias) {
        p.str("bias");
        param(p, spec, {1}, [&](std::size_t) { return *spec.bias; });
    }
    p.str(key("dropout")).nil();
    if (spec.repeat_dropout) p.str("dropout").nil();
    p.str(key("_b")).array(0);
    return p.out;
}

// Gives the reader's message, or an empty string when the record loads, so a test can compare
// success and failure in the same way. An exception not derived from std::runtime_error passes
// through and fails the test.
std::string load_error(const RecordSpec& spec) {
    try {
        read_np_model_record(record(spec), spec.vocabulary_rows);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(MessagePack, DecodesEveryWidth) {
    Pack p;
    p.raw({0x9b});                       // fixarray of 11
    p.raw({0x05, 0xff});                 // positive and negative fixint
    p.raw({0xcc, 0xc8, 0xd1, 0xff, 0x38});  // uint8 200, int16 -200
    p.raw({0xa2, 'h', 'i'});             // fixstr
    p.raw({0xda, 0x00, 0x01, 'x'});      // str16
    p.raw({0xc4, 0x02, 0x01, 0x02});     // bin8
    p.raw({0xc2, 0xc0});                 // false, nil
    p.raw({0xca, 0x3f, 0x80, 0x00, 0x00});  // float32 1.0
    p.raw({0x81, 0xa1, 'k', 0x90});      // fixmap {"k": []}
    auto v = msgpack::decode(p.out);
    const auto& a = std::get<msgpack::Array>(v.data);
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(std::get<std::uint64_t>(a[0].data), 5u);
    // Non-negative values written unsigned come back as std::uint64_t and negative ones as
    // std::int64_t, whatever their width in the input. The bytes 0xff, 0x38 are 65336 unsigned,
    // and 65336 - 65536 = -200.
    EXPECT_EQ(std::get<std::int64_t>(a[1].data), -1);
    EXPECT_EQ(std::get<std::uint64_t>(a[2].data), 200u);
    EXPECT_EQ(std::get<std::int64_t>(a[3].data), -200);
    EXPECT_EQ(std::get<std::string_view>(a[4].data), "hi");
    EXPECT_EQ(std::get<std::string_view>(a[5].data), "x");
    EXPECT_EQ(std::get<msgpack::Bin>(a[6].data).bytes.size(), 2u);
    EXPECT_EQ(std::get<bool>(a[7].data), false);
    EXPECT_TRUE(std::holds_alternative<msgpack::Nil>(a[8].data));
    // A 32-bit float is widened to double, so a caller has one floating type to handle.
    EXPECT_EQ(std::get<double>(a[9].data), 1.0);
    EXPECT_EQ(std::get<msgpack::Map>(a[10].data).size(), 1u);
}

TEST(MessagePack, Faults) {
    const std::vector<std::vector<int>> cases = {
        {0x92, 0x01},        // array shorter than it claims
        {0xdd, 0xff, 0xff, 0xff, 0xff},  // huge array length with no elements
        {0xa3, 'a'},         // truncated string
        {0x01, 0x02},        // trailing bytes
        {0xc1},              // never-used type byte
        {},
    };
    for (const auto& bytes : cases) {
        Pack p;
        for (int b : bytes) p.raw({b});
        EXPECT_THROW(msgpack::decode(p.out), msgpack::DecodeError);
    }
    // A hundred one-element arrays around a nil are well-formed MessagePack with nothing cut
    // short, so it is the depth of nesting that the decoder has to refuse here.
    Pack deep;
    for (int k = 0; k < 100; ++k) deep.raw({0x91});
    deep.raw({0xc0});
    EXPECT_THROW(msgpack::decode(deep.out), msgpack::DecodeError);
}

TEST(NpModelRecord, ZeroNetworkScoresItsBias) {
    // With zero weights every gate is 0.5 and the cell input 0, so h stays 0: score = bias.
    for (float bias : {0.5f, 0.75f, -1.0f}) {
        RecordSpec spec;
        spec.bias = bias;
        NpModel m = read_np_model_record(record(spec), spec.vocabulary_rows);
        // The indices select table rows, so they stay within the 4 word rows and the 20 tag rows
        // of the record.
        std::vector<std::int32_t> words = {1, 2, 3}, tags = {1, 9, 17};
        for (float s : m.scores(words, tags)) EXPECT_FLOAT_EQ(s, bias);
    }
    RecordSpec signed_shapes;
    signed_shapes.signed_shapes = true;
    signed_shapes.bias = 0.25f;
    EXPECT_FLOAT_EQ(read_np_model_record(record(signed_shapes), 4).linear_bias, 0.25f)
        << "a dimension is an integer in any encoding";
    // Here linear_out holds its weight alone; the bias is optional and reads as 0 when the key is
    // absent.
    RecordSpec no_bias;
    no_bias.bias.reset();
    NpModel m = read_np_model_record(record(no_bias), no_bias.vocabulary_rows);
    EXPECT_EQ(m.linear_bias, 0.0f);
}

TEST(NpModelRecord, OneStepByHand) {
    // All weights w: for a one-word sentence every gate sees the same pre-activation
    // a = sum(x) * w, h = σ(a)·tanh(σ(a)·tanh(a)), score = 28·w·h + bias in both directions.
    RecordSpec spec;
    spec.weight = 0.1f;
    spec.bias = 0.0f;
    NpModel m = read_np_model_record(record(spec), spec.vocabulary_rows);
    std::vector<std::int32_t> words = {2}, tags = {3};
    // Each of the 14 inputs is a table entry of 0.1 and meets a weight of 0.1, so a = 0.14. The
    // hidden and cell states start at 0, which leaves the hidden transforms and the forget gate
    // without effect on this first step.
    float a = 14 * 0.1f * 0.1f;
    float sig = 1.0f / (1.0f + std::exp(-a));
    // The inner tanh is the cell input, scaled by the input gate to give the cell state; the outer
    // tanh is scaled by the output gate. With a = 0.14 the gate is about 0.535, h about 0.0397 and
    // the score about 0.111.
    float h = sig * std::tanh(sig * std::tanh(a));
    auto s = m.scores(words, tags);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0], 28 * 0.1f * h, 1e-6);
}

TEST(NpModelRecord, Faults) {
    struct Case {
        const char* name;
        RecordSpec spec;
        std::size_t rows;
        std::string message;
    };
    RecordSpec base;
    RecordSpec missing = base, repeated = base, bad_id = base, decimal_id = base, other_format = base;
    missing.item_missing_lstm = true;
    repeated.repeat_dropout = true;
    bad_id.id = "not-an-id";
    // The largest unsigned 64-bit number in decimal: an id in this form is accepted as well as the
    // 13-character one, which the empty error below confirms.
    decimal_id.id = "18446744073709551615";
    other_format.format = "other";
    // The lstm is dropped too, so that the load fails and the message has to name both the
    // differing format and the missing field.
    other_format.item_missing_lstm = true;
    EXPECT_EQ(load_error(decimal_id), "");
    const Case cases[] = {
        {"missing key", missing, 4,
         "Unable to load record.\nError: missing field `lstm`"},
        {"repeated key", repeated, 4, "Unable to load record.\nError: duplicate field `dropout`"},
        {"bad id", bad_id, 4, "Unable to load record.\nError: invalid parameter id `not-an-id`"},
        {"metadata differs", other_format, 4,
         "Unable to load record.\nThe format is other, expected named-mpk-full-precision.\n"
         "Error: missing field `lstm`"},
    };
    for (const auto& c : cases) EXPECT_EQ(load_error(c.spec), c.message) << c.name;
    // Keys that carry nothing must still be there; without its metadata the record's
    // failure is the decoding error alone.
    const std::pair<const char*, const char*> left_out[] = {
        {"dropout", "Unable to load record.\nError: missing field `dropout`"},
        {"d_hidden", "Unable to load record.\nError: missing field `d_hidden`"},
        {"_b", "Unable to load record.\nError: missing field `_b`"},
        {"metadata", "missing field `metadata`"},
        {"settings", "missing field `settings`"},
    };
    // For "d_hidden" the renaming hits all three places at once, the two directions and the lstm
    // around them, and the message is still a single missing field.
    for (const auto& [key, message] : left_out) {
        RecordSpec spec;
        spec.left_out = key;
        EXPECT_EQ(load_error(spec), message) << key;
    }
    // The record is sound in itself and has 4 word rows; it is the caller's expectation of 5 that
    // must be refused. Without that check a vocabulary could give indices beyond the table.
    try {
        read_np_model_record(record(base), 5);
        ADD_FAILURE() << "a word table of the wrong size must not load";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("tensor embedding_words has shape [4, 6], expected [5, 6]"),
                  std::string::npos);
    }
    std::vector<std::byte> garbage = {std::byte{0xc1}};
    EXPECT_THROW(read_np_model_record(garbage, 4), std::runtime_error);
}

// A chunker over a 4-row vocabulary whose word rows each hold their own index, so the raw
// scores show which rows were selected.
TEST(NeuralChunker, IndicesAndThreshold) {
    RecordSpec spec;
    // A row has 6 columns, so integer division turns the flat index into the row number: elements
    // 12 to 17 all hold 2.
    spec.word_table = [](std::size_t k) { return static_cast<float>(k / 6); };
    auto weights = record(spec);
    // Four members for four rows. Row 0 belongs to none of them, and "rare" shares row 1 with
    // "<UNK>", so two words with one index are accepted.
    NeuralChunker chunker(R"({"<UNK>": 1, "the": 2, "The": 3, "rare": 1})", weights);
    EXPECT_EQ(chunker.vocabulary_size(), 4u);
    EXPECT_EQ(chunker.word_index("the"), 2);
    EXPECT_EQ(chunker.word_index("The"), 3);
    // The lookup is case-sensitive: "the" and "The" have rows of their own, while "THE" is not in
    // the vocabulary and falls back to the unknown word.
    EXPECT_EQ(chunker.word_index("THE"), NeuralChunker::UNKNOWN_WORD);
    EXPECT_EQ(chunker.word_index("rare"), NeuralChunker::UNKNOWN_WORD);
    // A word without a tag has a row of its own, 1, and the tags run from 2 for ADJ to 17 for
    // VERB, within the 20 rows of the tag table.
    EXPECT_EQ(NeuralChunker::tag_index(std::nullopt), 1);
    EXPECT_EQ(NeuralChunker::tag_index(UPOS::ADJ), 2);
    EXPECT_EQ(NeuralChunker::tag_index(UPOS::VERB), 17);
    // Zero network weights: every score is exactly the bias 0.5, which is not above it.
    std::vector<std::string> words = {"The", "dog"};
    std::vector<std::optional<UPOS>> tags = {UPOS::DET, std::nullopt};
    EXPECT_EQ(chunker.chunk_sentence(words, tags), (std::vector<bool>{false, false}));
    EXPECT_TRUE(chunker.chunk_sentence({}, {}).empty());
}

TEST(NeuralChunker, VocabularyFaults) {
    RecordSpec spec;
    auto weights = record(spec);
    // The first four keep four members, matching the 4-row word table, so the number of words is
    // not what refuses them. They fail on a negative index, an index given as a string, text after
    // the object, and index 4 where the last row is 3; the fifth is no object at all.
    const char* cases[] = {
        R"({"<UNK>": 1, "a": -2, "b": 3, "c": 2})",
        R"({"<UNK>": 1, "a": "2", "b": 3, "c": 2})",
        R"({"<UNK>": 1, "a": 2, "b": 3, "c": 2} x)",
        R"({"<UNK>": 1, "a": 2, "b": 3, "c": 4})",  // index past the word table
        R"(["<UNK>"])",
    };
    for (const char* vocab : cases) EXPECT_THROW(NeuralChunker(vocab, weights), std::runtime_error) << vocab;
}

}  // namespace
