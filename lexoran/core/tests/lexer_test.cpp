// The lexer: token kinds and texts for each form, the sub-lexers on their own, and robustness on
// arbitrary input.
#include <gtest/gtest.h>

#include <random>

#include "common/utf8.h"
#include "text/lexing/email_address.h"
#include "text/lexing/hostname.h"
#include "text/lexing/lexing.h"
#include "text/lexing/url.h"
#include "text/utf8_text.h"
#include "token_description.h"

namespace lexoran_core {
namespace {

using testing::Described;
using testing::lexed;

// Checks the lexer at three levels. Whole texts are lexed and compared with a full list of token
// kinds and texts; the sub-lexers for numbers, host names, URLs and email addresses are called
// directly on 32-bit strings, where the result is the length matched at the start of the input, or
// nothing; and generated texts are checked for properties that must hold on any input. The last
// test ties the levels together by requiring the parser to give the same tokens as repeated calls
// of the single-token lexer.
struct LexCase {
    std::string text;
    Described expected;
};

// The whole token list is compared, so a missing or extra token fails too. EXPECT lets the
// remaining cases run after a failure.
void expect_lexes(const std::vector<LexCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(lexed(c.text), c.expected) << "text: " << c.text;
}

// A tab counts as two spaces, so "\t\t" is "Space 4", and tabs and spaces next to each other form
// separate tokens. A carriage return is Opaque and not part of the newline, so "\r\n" gives two
// tokens. Characters without a form of their own become one Opaque token each, as the two Chinese
// characters show.
TEST(Lexer, SingleCharactersAndWhitespace) {
    expect_lexes({
        {"", {}},
        {"\u00A0", {{"Opaque", "\u00A0"}}},
        {"\u03B1", {{"Opaque", "\u03B1"}}},
        {"\r", {{"Opaque", "\r"}}},
        {"\t  ", {{"Space 2", "\t"}, {"Space 2", "  "}}},
        {"\t\t", {{"Space 4", "\t\t"}}},
        {"a\n\nb", {{"Word", "a"}, {"Newline 2", "\n\n"}, {"Word", "b"}}},
        {"a\r\nb", {{"Word", "a"}, {"Opaque", "\r"}, {"Newline 1", "\n"}, {"Word", "b"}}},
        {"\u4E2D\u6587", {{"Opaque", "\u4E2D"}, {"Opaque", "\u6587"}}},
        {"\U0001F600!", {{"Opaque", "\U0001F600"}, {"Exclamation", "!"}}},
        {"a\u2003b", {{"Word", "a"}, {"Opaque", "\u2003"}, {"Word", "b"}}},
    });
}

// An apostrophe joins a word only with word characters on both sides of it, and "it''s" shows that
// two in a row are accepted. At either edge it is a token of its own, so the plural possessive
// "dogs'" is two tokens.
TEST(Lexer, WordsWithAndWithoutApostrophes) {
    expect_lexes({
        {"don't", {{"Word", "don't"}}},
        {"don\u2019t", {{"Word", "don\u2019t"}}},
        {"dog's", {{"Word", "dog's"}}},
        {"dogs'", {{"Word", "dogs"}, {"Apostrophe", "'"}}},
        {"dogs\u2019", {{"Word", "dogs"}, {"Apostrophe", "\u2019"}}},
        {"'tis", {{"Apostrophe", "'"}, {"Word", "tis"}}},
        {"rock 'n' roll",
         {{"Word", "rock"}, {"Space 1", " "}, {"Apostrophe", "'"}, {"Word", "n"}, {"Apostrophe", "'"},
          {"Space 1", " "}, {"Word", "roll"}}},
        {"\u2018hi\u2019", {{"OpenSingle", "\u2018"}, {"Word", "hi"}, {"Apostrophe", "\u2019"}}},
        {"na\u00EFve caf\u00E9", {{"Word", "na\u00EFve"}, {"Space 1", " "}, {"Word", "caf\u00E9"}}},
        {"mp3 h2o", {{"Word", "mp3"}, {"Space 1", " "}, {"Word", "h2o"}}},
        {"it''s", {{"Word", "it''s"}}},
    });
}

// A single letter or digit followed by "s" is one word, provided the word ends there. In "4sa" it
// does not, so the digit is read as a number and "sa" as a word.
TEST(Lexer, LetterPlusS) {
    expect_lexes({
        {"As", {{"Word", "As"}}},
        {"A's", {{"Word", "A's"}}},
        {"4s", {{"Word", "4s"}}},
        {"x's", {{"Word", "x's"}}},
        {"4s.", {{"Word", "4s"}, {"Period", "."}}},
        {"Ask", {{"Word", "Ask"}}},
        {"4sa", {{"Number 4", "4"}, {"Word", "sa"}}},
        {"A\u2019s", {{"Word", "A\u2019s"}}},
        {"aS", {{"Word", "aS"}}},
    });
}

// A decade needs four digits: "199s" splits into a number and a word. Unlike "4s", it may have
// letters after it, as in "2000sx". Where a longer form fails, the lexer falls back to a shorter
// one, so "0x1G" is the number 0 and the word "x1G". Signs and thousands separators stay outside
// the number, which makes "10,000" three tokens.
TEST(Lexer, NumbersAndDecades) {
    expect_lexes({
        {"1990s", {{"Decade", "1990s"}}},
        {"1990", {{"Number 1990", "1990"}}},
        {"199s", {{"Number 199", "199"}, {"Word", "s"}}},
        {"2000sx", {{"Decade", "2000s"}, {"Word", "x"}}},
        {"0x1F", {{"Number 0x1F", "0x1F"}}},
        {"0x1G", {{"Number 0", "0"}, {"Word", "x1G"}}},
        {"3.14.", {{"Number 3.14", "3.14"}, {"Period", "."}}},
        {"2e5x", {{"Number 200000", "2e5"}, {"Word", "x"}}},
        {"10,000", {{"Number 10", "10"}, {"Comma", ","}, {"Number 0", "000"}}},
        {"5.", {{"Number 5", "5"}, {"Period", "."}}},
        {"3-4", {{"Number 3", "3"}, {"Hyphen", "-"}, {"Number 4", "4"}}},
        {"-5", {{"Hyphen", "-"}, {"Number 5", "5"}}},
        {"1\u20132", {{"Number 1", "1"}, {"EnDash", "\u2013"}, {"Number 2", "2"}}},
        {"$5", {{"Currency", "$"}, {"Number 5", "5"}}},
        {"50%", {{"Number 50", "50"}, {"Percent", "%"}}},
        {"1st", {{"Number 1", "1"}, {"Word", "st"}}},
        {"\u00B2", {{"Opaque", "\u00B2"}}},
        {"\u0663", {{"Opaque", "\u0663"}}},
    });
}

// Nothing is joined at this level: "a.m." is four tokens and "..." is three periods, while the
// single character U+2026 is an Ellipsis.
TEST(Lexer, PunctuationDashesAndJoiners) {
    expect_lexes({
        {"well-known", {{"Word", "well"}, {"Hyphen", "-"}, {"Word", "known"}}},
        {"a\u2014b", {{"Word", "a"}, {"EmDash", "\u2014"}, {"Word", "b"}}},
        {"a \u2013 b", {{"Word", "a"}, {"Space 1", " "}, {"EnDash", "\u2013"}, {"Space 1", " "}, {"Word", "b"}}},
        {"AT&T", {{"Word", "AT"}, {"Ampersand", "&"}, {"Word", "T"}}},
        {"and/or", {{"Word", "and"}, {"Slash", "/"}, {"Word", "or"}}},
        {"\"hi\"", {{"Quote", "\""}, {"Word", "hi"}, {"Quote", "\""}}},
        {"\u201Chi\u201D", {{"Quote", "\u201C"}, {"Word", "hi"}, {"Quote", "\u201D"}}},
        {"a.m.", {{"Word", "a"}, {"Period", "."}, {"Word", "m"}, {"Period", "."}}},
        {"e.g.", {{"Word", "e"}, {"Period", "."}, {"Word", "g"}, {"Period", "."}}},
        {"wait...", {{"Word", "wait"}, {"Period", "."}, {"Period", "."}, {"Period", "."}}},
        {"\u2026", {{"Ellipsis", "\u2026"}}},
        {"\u2032\u2033\u00B4`", {{"SinglePrime", "\u2032"}, {"DoublePrime", "\u2033"}, {"AcuteAccent", "\u00B4"}, {"GraveAccent", "`"}}},
        {"\uFF0C\u3001", {{"Comma", "\uFF0C"}, {"Comma", "\u3001"}}},
    });
}

// A form that is empty, unclosed, ends in a hyphen or contains a space is not Bracketed; the
// bracket then becomes a token and lexing goes on right after it.
TEST(Lexer, Bracketed) {
    expect_lexes({
        {"[a-z]", {{"Bracketed", "[a-z]"}}},
        {"[A-Za-z0-9]", {{"Bracketed", "[A-Za-z0-9]"}}},
        {"[1]", {{"Bracketed", "[1]"}}},
        {"[ab]", {{"Bracketed", "[ab]"}}},
        {"[]", {{"OpenSquare", "["}, {"CloseSquare", "]"}}},
        {"[a-]", {{"OpenSquare", "["}, {"Word", "a"}, {"Hyphen", "-"}, {"CloseSquare", "]"}}},
        {"[ab", {{"OpenSquare", "["}, {"Word", "ab"}}},
        {"[a b]", {{"OpenSquare", "["}, {"Word", "a"}, {"Space 1", " "}, {"Word", "b"}, {"CloseSquare", "]"}}},
        {"[", {{"OpenSquare", "["}}},
    });
}

TEST(Lexer, UrlsHostnamesAndEmailAddresses) {
    expect_lexes({
        {"https://example.com/a/b?c=d#e", {{"Url", "https://example.com/a/b?c=d#e"}}},
        {"https://example.com/path.", {{"Url", "https://example.com/path."}}},
        {"https://example.com.", {{"Url", "https://example.com."}}},
        {"http://example.com:8080/x", {{"Url", "http://example.com:8080/x"}}},
        {"http:// x", {{"Url", "http://"}, {"Space 1", " "}, {"Word", "x"}}},
        {"ftp://user:pw@files.example.org/f", {{"Url", "ftp://user:pw@files.example.org/f"}}},
        {"(see https://x.io/a)", {{"OpenRound", "("}, {"Word", "see"}, {"Space 1", " "}, {"Url", "https://x.io/a)"}}},
        {"example.com", {{"Hostname", "example.com"}}},
        {"readme.txt", {{"Hostname", "readme.txt"}}},
        {"example.com,", {{"Hostname", "example.com"}, {"Comma", ","}}},
        {"example.com.", {{"Word", "example"}, {"Period", "."}, {"Word", "com"}, {"Period", "."}}},
        {"Example.COM", {{"Word", "Example"}, {"Period", "."}, {"Word", "COM"}}},
        {"john.doe@example.com", {{"EmailAddress", "john.doe@example.com"}}},
        {"mail me@example.com.", {{"Word", "mail"}, {"Space 1", " "}, {"EmailAddress", "me@example.com."}}},
        {"john..doe@x.com", {{"Word", "john"}, {"Period", "."}, {"Period", "."}, {"EmailAddress", "doe@x.com"}}},
        {"\"a b\"@x.org", {{"Quote", "\""}, {"Word", "a"}, {"Space 1", " "}, {"Word", "b"}, {"Quote", "\""}, {"At", "@"}, {"Hostname", "x.org"}}},
    });
}

TEST(SubLexers, Number) {
    struct Row {
        std::u32string input;
        std::optional<std::size_t> length;
        double value;
        std::size_t precision;
    };
    // Precision counts the characters matched after the point, the exponent included: "1.5e3" has
    // "5e3" after it and gives 3, while "1e3" has no point and gives 0. An incomplete exponent is
    // left out, so "1e" matches one character.
    const Row rows[] = {
        {U"3.14", 4, 3.14, 2},   {U"12.34.56", 5, 12.34, 2}, {U"1e3", 3, 1000, 0},  {U"1.5e3", 5, 1500, 3},
        {U"1.e2", 4, 100, 2},    {U"1e", 1, 1, 0},           {U"1e+2x", 4, 100, 0}, {U"1E-2", 4, 0.01, 0},
        {U"5.", 1, 5, 0},        {U"007", 3, 7, 0},          {U"1e999", 5, INFINITY, 0},
        {U"x1", std::nullopt, 0, 0}, {U"\u0663", std::nullopt, 0, 0}, {U".5", std::nullopt, 0, 0},
    };
    for (const auto& r : rows) {
        auto t = lexing::lex_number(r.input);
        ASSERT_EQ(t.has_value(), r.length.has_value());
        // Rows that expect no match end here, before the empty result could be dereferenced.
        if (!t) continue;
        EXPECT_EQ(t->length, *r.length);
        const auto* n = t->kind.as_number();
        ASSERT_NE(n, nullptr);
        // "1e999" is too large for a double and must come out as infinity, which this comparison
        // treats as equal to itself.
        EXPECT_DOUBLE_EQ(n->value, r.value);
        EXPECT_EQ(n->precision, r.precision);
        EXPECT_EQ(n->radix, 10u);
    }
}

TEST(SubLexers, HexNumber) {
    auto t = lexing::lex_hex_number(U"0x1F ");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->length, 4u);
    // 0x1F is 16 + 15 = 31, with precision 0 and radix 16.
    EXPECT_EQ(*t->kind.as_number(), (Number{31, 0, 16, std::nullopt}));
    EXPECT_EQ(lexing::lex_hex_number(U"0xff")->kind.as_number()->to_string(), "0xFF");
    EXPECT_FALSE(lexing::lex_hex_number(U"0x"));
    EXPECT_FALSE(lexing::lex_hex_number(U"0X1"));
    // A letter straight after the digits rejects the whole number instead of ending it early; the
    // next line shows the same for a letter outside ASCII.
    EXPECT_FALSE(lexing::lex_hex_number(U"0x1g"));
    EXPECT_FALSE(lexing::lex_hex_number(U"0x1\u00E9"));
    // Sixteen F digits are 2^64 - 1, the largest 64-bit value. The next input is 2^64 and must be
    // refused, not wrapped to zero.
    EXPECT_TRUE(lexing::lex_hex_number(U"0xFFFFFFFFFFFFFFFF"));
    EXPECT_FALSE(lexing::lex_hex_number(U"0x10000000000000000"));
}

TEST(SubLexers, Hostname) {
    // Eleven characters for "example.com" plus the final period. lex_hostname accepts that period
    // and even the empty label in "a..b"; lex_hostname_token below is stricter and refuses a final
    // period.
    EXPECT_EQ(lexing::lex_hostname(U"example.com. Next"), 12u);
    EXPECT_EQ(lexing::lex_hostname(U"a..b"), 4u);
    EXPECT_EQ(lexing::lex_hostname(U"my-host_x"), 7u);
    EXPECT_FALSE(lexing::lex_hostname(U"-a.com"));
    EXPECT_FALSE(lexing::lex_hostname(U""));
    EXPECT_TRUE(lexing::lex_hostname_token(U"telecom.acom"));  // the ending needs no period of its own
    EXPECT_FALSE(lexing::lex_hostname_token(U"example.com."));
    EXPECT_FALSE(lexing::lex_hostname_token(U"examplecom"));
    EXPECT_FALSE(lexing::lex_hostname_token(U"example.fr"));
    EXPECT_TRUE(lexing::lex_hostname_token(U"gov.uk"));
}

TEST(SubLexers, Url) {
    struct Row {
        std::u32string input;
        std::optional<std::size_t> length;
    };
    const Row rows[] = {
        {U"https://example.com/a b", 21},
        {U"https://example.com", 19},
        {U"https://example.com/", 20},
        {U"https://example.com/\u00E9", 20},
        {U"https://a.b/%41%zz", 15},
        {U"https://@host.org", 17},
        {U"https://user@", 8},
        {U"h://", 4},
        {U"h:/", std::nullopt},
        {U"h:/x", std::nullopt},
        {U"1http://x.com", std::nullopt},
        {U"ht tp://x.com", std::nullopt},
        {U"http://x.com:/p", 15},
        {U"http://[::1]/", 7},
    };
    for (const auto& r : rows) {
        auto t = lexing::lex_url(r.input);
        // Copying into std::string narrows each character to a char, which affects nothing but the
        // failure message.
        ASSERT_EQ(t.has_value(), r.length.has_value()) << std::string(r.input.begin(), r.input.end());
        if (t) {
            EXPECT_EQ(t->length, *r.length) << std::string(r.input.begin(), r.input.end());
        }
    }
}

TEST(SubLexers, EmailAddress) {
    struct Row {
        std::u32string input;
        std::optional<std::size_t> length;
    };
    // The part before "@" may have at most 64 characters: 64 plus the six of "@x.com" gives 70,
    // and 65 is refused. Spaces and escaped quotes are allowed there inside quotation marks, and
    // the domain needs no period.
    const Row rows[] = {
        {U"a.b@x.com", 9},
        {U"a..b@x.com", std::nullopt},
        {U".a@x.com", std::nullopt},
        {U"a.@x.com", std::nullopt},
        {U"@x.com", std::nullopt},
        {U"a@-x.com", std::nullopt},
        {U"a@x", 3},
        {U"a@x.com.", 8},
        {U"\"a b\"@x.org rest", 11},
        {U"\"a\\\"b\"@x.org", 12},
        {U"\"@x.org", std::nullopt},
        {U"j\u00F6rg@x.de", 9},
        {U"no at sign here", std::nullopt},
        {U"a,b@x.com", std::nullopt},
        {std::u32string(65, U'a') + U"@x.com", std::nullopt},
        {std::u32string(64, U'a') + U"@x.com", 70},
        {std::u32string(260, U'a') + U"@x.com", std::nullopt},
    };
    for (const auto& r : rows) {
        auto t = lexing::lex_email_address(r.input);
        ASSERT_EQ(t.has_value(), r.length.has_value()) << std::string(r.input.begin(), r.input.end());
        if (t) {
            EXPECT_EQ(t->length, *r.length);
        }
    }
}

// Random characters, malformed UTF-8 and control characters never stop the lexer, and its tokens
// always tile the text: no gaps, no overlaps, none empty.
TEST(Lexer, AnyInputIsCoveredWithoutGaps) {
    // The fixed seed repeats the same texts from run to run, so a failure can be reproduced.
    std::mt19937 rng(20240611);
    const std::u32string alphabet = U"aZ09 \t\n\r.,;:'\"-/&@#[]()x\u2019\u201C\u201D\u2014\u00E9\u4E2D\U0001F600\u0000\u0301";
    std::uniform_int_distribution<int> byte(0, 255);
    // Both bounds are inclusive, hence the size minus one.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 80);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int n = length(rng);
        for (int i = 0; i < n; ++i) {
            // Even rounds use raw bytes, which are mostly malformed UTF-8; odd rounds encode
            // characters that take part in the token forms.
            if (round % 2 == 0) {
                text.push_back(static_cast<char>(byte(rng)));
            } else {
                common::utf8::append(text, alphabet[pick(rng)]);
            }
        }
        auto chars = decode_utf8_lossy(text);
        auto tokens = PlainEnglish().parse(chars);
        std::size_t pos = 0;
        for (const auto& t : tokens) {
            // Starting exactly where the last token ended rules out gaps and overlaps at once.
            ASSERT_EQ(t.span.start, pos);
            ASSERT_GT(t.span.end, t.span.start);
            pos = t.span.end;
        }
        // Catches a tail left without tokens, which the loop cannot see.
        ASSERT_EQ(pos, chars.size());

        // Document has its own token list and source, so the same check is repeated against those.
        auto doc = Document::new_basic_tokenize(text, PlainEnglish());
        pos = 0;
        for (const auto& t : doc.tokens()) {
            ASSERT_EQ(t.span.start, pos);
            ASSERT_GT(t.span.end, t.span.start);
            pos = t.span.end;
        }
        ASSERT_EQ(pos, doc.source().size());
    }
}

// The parser remembers the runs the URL and host-name forms scan, so that a long dotted or
// hyphenated run is read once; its tokens must be exactly those of the lexer called afresh on
// what remains at every token.
TEST(Lexer, ParserTokensEqualTheLexerOnItsOwn) {
    std::vector<std::u32string> texts = {
        U"see example.com. or www.example.co.uk, then ab.cd.ef.com and a-b-c-d.org.",
        U"x.y.z.w-v.u.t.com.net.io readme.txt. e.g. i.e. U.S.A. 3.14.15 a.b.c.",
        U"http://a.b.c/d.e go https://x.org.uk:8080/p?q=1#f and ftp+ssh.x://h.com.",
        U"a.b.c://nope a+b.c-d://h.io/x a.b.c:not mail.me@host.example.com. q@r.s.t",
        U"-a-b-c-d-e.f-g.h-com well-known.com's site-map.co",
    };
    std::mt19937 rng(7);
    // These few characters often form dotted and hyphenated runs, "com" endings and pieces of
    // "://" and "@", where the remembered runs come into play.
    const std::u32string alphabet = U"abcoms0.-+:/@ ";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 2000; ++round) {
        std::u32string text;
        for (int i = 0; i < 60; ++i) text += alphabet[pick(rng)];
        texts.push_back(text);
    }
    for (const auto& text : texts) {
        const auto tokens = PlainEnglish().parse(text);
        std::size_t pos = 0, index = 0;
        while (pos < text.size()) {
            // Called on the remaining text alone, the lexer has no memory of earlier scans and
            // serves as the reference.
            auto alone = lexing::lex_english_token(std::u32string_view(text).substr(pos));
            ASSERT_TRUE(alone);
            // Guards the indexing below, and also stops the loop if the parser produced too few
            // tokens.
            ASSERT_LT(index, tokens.size());
            ASSERT_EQ(tokens[index].span.start, pos) << common::utf8::encode(text);
            ASSERT_EQ(tokens[index].span.len(), alone->length) << common::utf8::encode(text) << " at " << pos;
            ASSERT_TRUE(tokens[index].kind == alone->kind) << common::utf8::encode(text) << " at " << pos;
            pos += alone->length;
            ++index;
        }
        // The loop ends with the text, so tokens the parser produced beyond it would show up here.
        ASSERT_EQ(index, tokens.size());
    }
}

}  // namespace
}  // namespace lexoran_core
