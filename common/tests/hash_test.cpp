// The seeded hash: fixed values for fixed seeds, sensitivity to every input, and mixing.
#include "common/hash.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <unordered_set>

namespace {

using common::Hasher;

// The values must never change: they key things that stay equal between runs.
TEST(Hash, GivesTheSameValueInEveryRun) {
    const struct {
        std::uint64_t seed;
        std::string bytes;
        std::uint64_t value;
    } cases[] = {
        {0, "", 5840939421513003498u},
        {0, "river", 17033313788269514580u},
        {1, "river", 9883288727598689236u},
        {0x0123456789ABCDEF, "a longer text of more than eight bytes", 682193557187142607u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::hash_bytes(c.seed, c.bytes), c.value) << c.seed << " " << c.bytes;
    }
    // Character strings have a pinned value of their own, here with a character beyond 16 bits.
    EXPECT_EQ(common::hash_chars(42, U"r\u00E9sum\u00E9 \U0001F600"), 1530157128680058454u);
}

// Every value goes into one set, so each is compared with all those before it, not just with its
// neighbour.
TEST(Hash, DependsOnSeedInputAndOrder) {
    std::set<std::uint64_t> values;
    // insert reports false in second for a value already present; the size printed tells which
    // addition collided.
    const auto add = [&](std::uint64_t value) { EXPECT_TRUE(values.insert(value).second) << values.size(); };
    add(common::hash_bytes(0, ""));
    add(common::hash_bytes(1, ""));
    // Zero bytes must count: a hash that merely padded its input with zeros would give "", one
    // zero and two zeros the same value.
    add(common::hash_bytes(0, std::string(1, '\0')));
    add(common::hash_bytes(0, std::string(2, '\0')));
    add(common::hash_bytes(0, "ab"));
    add(common::hash_bytes(0, "ba"));
    // Eight bytes fill one 64-bit word and the ninth spills over, so both sides of that boundary
    // are covered.
    add(common::hash_bytes(0, "abcdefgh"));
    add(common::hash_bytes(0, "abcdefghi"));
    add(common::hash_chars(0, U"ab"));
    // Two texts never run together.
    Hasher split1(0), split2(0);
    // Both hashers receive "abc" in total, split in different places, so each write must mark
    // where it ends.
    split1.write_bytes("ab");
    split1.write_bytes("c");
    split2.write_bytes("a");
    split2.write_bytes("bc");
    add(split1.finish());
    add(split2.finish());
    // The order of writes matters.
    Hasher order1(0), order2(0);
    order1.write_u64(1);
    order1.write_u64(2);
    order2.write_u64(2);
    order2.write_u64(1);
    add(order1.finish());
    add(order2.finish());
    // A character string hashes as its count and then its characters as 32-bit values.
    Hasher by_hand(0);
    by_hand.write_u64(2);
    by_hand.write_u32('a');
    by_hand.write_u32('b');
    EXPECT_EQ(by_hand.finish(), common::hash_chars(0, U"ab"));
}

TEST(Hash, FlipsAboutHalfTheBitsForOneInputBit) {
    // Avalanche over many inputs: each flipped input bit changes 32 output bits on average.
    double total = 0;
    int samples = 0;
    for (std::uint64_t i = 0; i < 200; ++i) {
        // The product wraps modulo 2^64. The multiplier is odd, so the 200 inputs are all
        // distinct, with bits set high and low.
        const std::uint64_t input = i * 0x9E3779B97F4A7C15;
        Hasher base(5);
        base.write_u64(input);
        const std::uint64_t reference = base.finish();
        for (int bit = 0; bit < 64; ++bit) {
            Hasher flipped(5);
            flipped.write_u64(input ^ (std::uint64_t{1} << bit));
            // The XOR leaves a 1 for each output bit that differs, and popcount counts them.
            total += std::popcount(reference ^ flipped.finish());
            ++samples;
        }
    }
    // 200 inputs times 64 bits make 12800 samples, enough for the mean to sit close to 32, half of
    // the 64 output bits.
    EXPECT_NEAR(total / samples, 32.0, 0.5);
}

TEST(Hash, SpreadsSequentialKeysOverBuckets) {
    constexpr int kBuckets = 64;
    int counts[kBuckets] = {};
    const common::SeededHash hash;
    // Taking the remainder by 64 uses only the low six bits of the hash, so weak low bits would
    // show as uneven buckets.
    for (int i = 0; i < 64000; ++i) ++counts[hash(std::to_string(i)) % kBuckets];
    for (int count : counts) {
        // 64000 keys over 64 buckets average 1000 each. Random spread has a deviation of about 32,
        // so a margin of 150 is wide; the keys are fixed.
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST(Hash, ServesAsTheHashOfUnorderedContainers) {
    // The transparent std::equal_to<> lets a string_view be looked up without building a
    // std::string; the hash must be transparent too.
    std::unordered_set<std::string, common::SeededHash, std::equal_to<>> words{"teh", "the"};
    EXPECT_TRUE(words.contains(std::string_view("teh")));
    EXPECT_FALSE(words.contains(std::string_view("tea")));
    std::unordered_set<std::u32string, common::SeededHash> chars{U"caf\u00E9"};
    EXPECT_TRUE(chars.contains(U"caf\u00E9"));
    // With a random seed no value can be pinned, only that equal texts hash alike, whether given
    // as a literal or as a string.
    const common::SeededHash seeded{common::random_seed()};
    EXPECT_EQ(seeded(std::string_view("x")), seeded(std::string_view("x")));
    EXPECT_EQ(seeded(U"x"), seeded(std::u32string(U"x")));
}

}  // namespace
