// The thesaurus on small frames and on the embedded data, and the frequency ordering.
#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <zstd.h>

#include "lexoran_thesaurus_data.h"
#include "thesaurus.h"

using namespace lexoran_thesaurus;

namespace {

std::vector<std::byte> compress(std::string_view text) {
    std::vector<std::byte> out(ZSTD_compressBound(text.size()));
    size_t n = ZSTD_compress(out.data(), out.size(), text.data(), text.size(), 3);
    EXPECT_FALSE(ZSTD_isError(n));
    out.resize(n);
    return out;
}

using Words = std::vector<std::string_view>;

std::string build_error(std::string_view text) {
    try {
        Thesaurus::from_text(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(Thesaurus, Lines) {
    Thesaurus t = Thesaurus::from_compressed(compress(
        "happy,glad,content,glad\r\n"
        "glad,happy\n"
        "lonely\n"
        "self,self,ego\n"
        "odd,strange,,\n"
        "New York,Big Apple,NYC"));
    struct Case {
        std::string_view word;
        std::optional<Words> synonyms;
    };
    const Case cases[] = {
        {"happy", Words{"glad", "content", "glad"}},  // repeats kept; the \r is not part of the line
        {"glad", Words{"happy"}},
        {"content", std::nullopt},                     // only somebody's synonym
        {"Happy", std::nullopt},                       // exact comparison
        {"lonely", Words{}},                           // a line without a comma
        {"self", Words{"self", "ego"}},                // a head among its own synonyms
        {"odd", Words{"strange", "", ""}},             // empty fields are words
        {"New York", Words{"Big Apple", "NYC"}},       // a last line without a line feed
        {"absent", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(t.get_synonyms(c.word), c.synonyms) << c.word;
    EXPECT_EQ(t.entry_count(), 6u);
    // happy glad content lonely self ego odd strange "" New York, Big Apple, NYC
    EXPECT_EQ(t.word_count(), 12u);
}

TEST(Thesaurus, Faults) {
    EXPECT_EQ(build_error("a,b\nc,d\na,e\n"), "Only one entry per word in thesaurus");
    EXPECT_EQ(build_error("a,\xff\n"), "Thesaurus content is valid UTF-8");
    std::vector<std::byte> not_a_frame(16, std::byte{0x41});
    EXPECT_THROW(Thesaurus::from_compressed(not_a_frame), std::runtime_error);
    auto frame = compress("happy,glad,content\n");
    frame.resize(frame.size() - 3);
    try {
        Thesaurus::from_compressed(frame);
        ADD_FAILURE() << "a frame cut short must not decode";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Compressed thesaurus is a valid ZSTD file");
    }
}

TEST(WordFrequency, Lists) {
    auto map = read_word_freq("the\r\nof\nthe\nand");
    EXPECT_EQ(map.at("the"), 2u);  // a repeated word keeps its later line
    EXPECT_EQ(map.at("of"), 1u);
    EXPECT_EQ(map.at("and"), 3u);
    EXPECT_EQ(map.size(), 3u);
}

TEST(WordFrequency, EmbeddedList) {
    const auto& map = word_freq_map();
    EXPECT_GT(map.size(), 22000u);
    auto list = data::word_freq();
    EXPECT_EQ(static_cast<std::size_t>(std::count(list.begin(), list.end(), std::byte{'\n'})), map.size())
        << "no word is listed twice";
    for (const auto& [word, rank] : map) {
        for (char c : word) ASSERT_TRUE(c >= 'a' && c <= 'z') << word;
    }
    EXPECT_EQ(frequency_rank("the"), 0u);
    EXPECT_EQ(frequency_rank("The"), 0u);  // ranks fold A to Z
    EXPECT_LT(frequency_rank("good"), frequency_rank("felicitous"));
    EXPECT_EQ(frequency_rank("zxqvbnmlk"), UNRANKED);
}

TEST(Thesaurus, FrequencySorted) {
    Thesaurus t = Thesaurus::from_text("happy,felicitous,zxqvbnmlk,Glad,good,,qqqzzz\nsolo,good\n");
    // Listed words by rank, ASCII case folded; unranked ones after them, in stored order.
    auto sorted = t.get_synonyms_freq_sorted("happy");
    ASSERT_TRUE(sorted);
    ASSERT_EQ(sorted->size(), 6u);
    EXPECT_EQ((*sorted)[0], "good");
    EXPECT_EQ((*sorted)[1], "Glad");
    EXPECT_EQ((*sorted)[2], "felicitous");
    EXPECT_EQ(Words(sorted->begin() + 3, sorted->end()), (Words{"zxqvbnmlk", "", "qqqzzz"}));
    EXPECT_EQ(t.get_synonyms_freq_sorted("solo"), (Words{"good"}));
    EXPECT_EQ(t.get_synonyms_freq_sorted("good"), std::nullopt);
}

std::string decompress_embedded() {
    auto frame = data::thesaurus();
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> ctx(ZSTD_createDCtx(), &ZSTD_freeDCtx);
    std::string out;
    std::vector<char> buffer(ZSTD_DStreamOutSize());
    ZSTD_inBuffer in{frame.data(), frame.size(), 0};
    size_t left = 1;
    while (left != 0) {
        ZSTD_outBuffer o{buffer.data(), buffer.size(), 0};
        left = ZSTD_decompressStream(ctx.get(), &o, &in);
        if (ZSTD_isError(left) || (o.pos == 0 && in.pos == in.size && left != 0)) return {};
        out.append(buffer.data(), o.pos);
    }
    return out;
}

// Every line of the generated table: a head once, at least one synonym, never the head
// itself, no empty field; ASCII only.
TEST(Thesaurus, EmbeddedLines) {
    std::string text = decompress_embedded();
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n');
    std::set<std::string_view> heads;
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lines;
        std::size_t comma = line.find(',');
        ASSERT_NE(comma, std::string_view::npos) << line;
        std::string_view head = line.substr(0, comma);
        ASSERT_TRUE(heads.insert(head).second) << "repeated head " << head;
        ASSERT_FALSE(head.empty());
        for (std::size_t from = comma + 1;;) {
            std::size_t next = line.find(',', from);
            std::string_view synonym = line.substr(from, next == std::string_view::npos ? next : next - from);
            ASSERT_FALSE(synonym.empty()) << line;
            ASSERT_NE(synonym, head) << line;
            if (next == std::string_view::npos) break;
            from = next + 1;
        }
        for (char c : line) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << line;
    }
    EXPECT_EQ(lines, thesaurus().entry_count());
}

TEST(Thesaurus, EmbeddedData) {
    const Thesaurus& t = thesaurus();
    EXPECT_EQ(&t, &thesaurus());
    EXPECT_GT(t.entry_count(), 100000u);
    auto happy = t.get_synonyms("happy");
    ASSERT_TRUE(happy);
    EXPECT_FALSE(happy->empty());
    for (auto s : *happy) {
        EXPECT_NE(s, "happy");
        EXPECT_FALSE(s.empty());
    }
    EXPECT_EQ(t.get_synonyms("Happy"), std::nullopt);
    // The generator never lists a head as its own synonym and leaves no field empty.
    std::size_t checked = 0;
    for (std::string_view head : {"big", "run", "house", "quick", "bad", "light"}) {
        auto list = t.get_synonyms(head);
        ASSERT_TRUE(list) << head;
        for (auto s : *list) {
            EXPECT_NE(s, head);
            EXPECT_FALSE(s.empty());
            ++checked;
        }
    }
    EXPECT_GT(checked, 30u);
}

}  // namespace
