// Documents: the clean-up passes, chunk and sentence iteration, span content and neighbours.
#include <gtest/gtest.h>

#include "text/document.h"
#include "token_description.h"

namespace lexoran_core {
namespace {

using testing::Described;
using testing::tokenized;

struct FixupCase {
    std::string text;
    Described expected;
};

void expect_tokenizes(const std::vector<FixupCase>& cases) {
    // The text goes into the message because all cases share this one line. EXPECT lets the
    // remaining cases run after a failure.
    for (const auto& c : cases) EXPECT_EQ(tokenized(c.text), c.expected) << "text: " << c.text;
}

TEST(Fixups, EmptyText) {
    auto doc = Document::new_basic_tokenize("", PlainEnglish());
    EXPECT_TRUE(doc.tokens().empty());
    EXPECT_TRUE(doc.source().empty());
}

// A tab counts as two columns, so a tab and two spaces give width 4. The carriage return is an
// opaque token that parts the two line breaks, so they do not add up to a paragraph break.
TEST(Fixups, WhitespaceAndParagraphs) {
    expect_tokenizes({
        {"\t  ", {{"Space 4", "\t  "}}},
        {"a \t b", {{"Word", "a"}, {"Space 4", " \t "}, {"Word", "b"}}},
        {"\n\n", {{"ParagraphBreak", "\n\n"}}},
        {"\n", {{"Newline 1", "\n"}}},
        {"\n\r\n", {{"Newline 1", "\n"}, {"Opaque", "\r"}, {"Newline 1", "\n"}}},
        {"a\n\n\nb", {{"Word", "a"}, {"ParagraphBreak", "\n\n\n"}, {"Word", "b"}}},
        {" \n ", {{"Space 1", " "}, {"Newline 1", "\n"}, {"Space 1", " "}}},
    });
}

// A period that is the last token is left alone: "U.S.A." keeps a separate "A" and ".", and "a."
// is not joined, while "B." in the middle of a text is. The letter before the period must be a
// word of length one, so "ab." stays apart.
TEST(Fixups, DottedInitialisms) {
    expect_tokenizes({
        {"U.S. law", {{"Word", "U.S."}, {"Space 1", " "}, {"Word", "law"}}},
        {"U.S.A.", {{"Word", "U.S."}, {"Word", "A"}, {"Period", "."}}},
        {"e.g. this", {{"Word", "e.g."}, {"Space 1", " "}, {"Word", "this"}}},
        {"i.e. that", {{"Word", "i.e."}, {"Space 1", " "}, {"Word", "that"}}},
        {"at 5 a.m. today",
         {{"Word", "at"}, {"Space 1", " "}, {"Number 5", "5"}, {"Space 1", " "}, {"Word", "a.m."}, {"Space 1", " "},
          {"Word", "today"}}},
        {"plan B. Now", {{"Word", "plan"}, {"Space 1", " "}, {"Word", "B."}, {"Space 1", " "}, {"Word", "Now"}}},
        {"ab. c", {{"Word", "ab"}, {"Period", "."}, {"Space 1", " "}, {"Word", "c"}}},
        {"a.", {{"Word", "a"}, {"Period", "."}}},
    });
}

TEST(Fixups, NumberSuffixes) {
    auto doc = Document::new_basic_tokenize("1st 22ND 3rd 21th 1 st", PlainEnglish());
    const auto& t = doc.tokens();
    // Five items and one lone "st" make six tokens, with five spaces between them: the even
    // indices are the items.
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[0].kind.as_number()->suffix, NumberSuffix::St);
    EXPECT_EQ(doc.get_span_content_str(t[0].span), "1st");
    EXPECT_EQ(t[2].kind.as_number()->suffix, NumberSuffix::Nd);
    EXPECT_EQ(doc.get_span_content_str(t[2].span), "22ND");
    EXPECT_EQ(t[4].kind.as_number()->suffix, NumberSuffix::Rd);
    EXPECT_EQ(t[6].kind.as_number()->suffix, NumberSuffix::Th);
    // The suffix is kept as written, although it does not suit the number.
    EXPECT_EQ(t[6].kind.as_number()->to_string(), "21th");
    EXPECT_EQ(t[8].kind.as_number()->suffix, std::nullopt);
    EXPECT_TRUE(t[10].kind.is_word());
}

// In "x..." the initialism pass takes the first period and leaves two for the ellipsis. "wait...."
// keeps all four, as its word is longer than one letter. Truncations match as whole words, so
// "etcetera." is not one.
TEST(Fixups, EllipsesAndTruncations) {
    expect_tokenizes({
        {"...", {{"Ellipsis", "..."}}},
        {"..", {{"Ellipsis", ".."}}},
        {".", {{"Period", "."}}},
        {"x...", {{"Word", "x."}, {"Ellipsis", ".."}}},
        {"wait.... ok", {{"Word", "wait"}, {"Ellipsis", "...."}, {"Space 1", " "}, {"Word", "ok"}}},
        {"etc.", {{"Word", "etc."}}},
        {"ETC. and vs. or esp. so", {{"Word", "ETC."}, {"Space 1", " "}, {"Word", "and"}, {"Space 1", " "},
                                     {"Word", "vs."}, {"Space 1", " "}, {"Word", "or"}, {"Space 1", " "},
                                     {"Word", "esp."}, {"Space 1", " "}, {"Word", "so"}}},
        {"Smith et al. say", {{"Word", "Smith"}, {"Space 1", " "}, {"Word", "et al."}, {"Space 1", " "}, {"Word", "say"}}},
        {"etcetera.", {{"Word", "etcetera"}, {"Period", "."}}},
        {"et al", {{"Word", "et"}, {"Space 1", " "}, {"Word", "al"}}},
        {"et\nal.", {{"Word", "et\nal."}}},
        // A space and a line break are two whitespace tokens, one more than "et al." allows.
        {"et \nal.", {{"Word", "et"}, {"Space 1", " "}, {"Newline 1", "\n"}, {"Word", "al"}, {"Period", "."}}},
    });
}

// Three rules meet here: listed endings may be longer than three letters, others need one to three
// letters in a single case, and both need blanks or brackets around them. "file.txt" does not get
// that far, as it is lexed as a host name in one piece.
TEST(Fixups, DottedEndings) {
    expect_tokenizes({
        {"the .com bubble", {{"Word", "the"}, {"Space 1", " "}, {"Opaque", ".com"}, {"Space 1", " "}, {"Word", "bubble"}}},
        {"see .txt files", {{"Word", "see"}, {"Space 1", " "}, {"Opaque", ".txt"}, {"Space 1", " "}, {"Word", "files"}}},
        {"(.js)", {{"OpenRound", "("}, {"Opaque", ".js"}, {"CloseRound", ")"}}},
        {".PDF", {{"Opaque", ".PDF"}}},
        {".Pdf", {{"Period", "."}, {"Word", "Pdf"}}},
        {".online", {{"Opaque", ".online"}}},
        {"file.txt", {{"Hostname", "file.txt"}}},
        {"end.com", {{"Hostname", "end.com"}}},
        {"a .doc.", {{"Word", "a"}, {"Space 1", " "}, {"Period", "."}, {"Word", "doc"}, {"Period", "."}}},
    });
}

// The letters are tied to their joiner: "Q&A" is joined, "q/a" is not. Case is ignored and the
// source spelling is kept in the span.
TEST(Fixups, FixedAbbreviations) {
    expect_tokenizes({
        {"TL;DR", {{"Word", "TL;DR"}}},
        {"tl;drs", {{"Word", "tl;drs"}}},
        {"Q&A", {{"Word", "Q&A"}}},
        {"R&D", {{"Word", "R&D"}}},
        {"n/a", {{"Word", "n/a"}}},
        {"Y/N", {{"Word", "Y/N"}}},
        {"A&B", {{"Word", "A"}, {"Ampersand", "&"}, {"Word", "B"}}},
        {"a/b", {{"Word", "a"}, {"Slash", "/"}, {"Word", "b"}}},
        {"q/a", {{"Word", "q"}, {"Slash", "/"}, {"Word", "a"}}},
    });
}

// The number after the arrow is the partner's token index, so it shifts if an earlier token is
// merged or split. The unpaired cases are an outer quote whose nearest quote is taken, quotes in
// different paragraphs, and a quote directly after a word, which cannot open.
TEST(Fixups, QuotePairing) {
    expect_tokenizes({
        {"He said \u201Chi\u201D and \u201Cbye\u201D.",
         {{"Word", "He"}, {"Space 1", " "}, {"Word", "said"}, {"Space 1", " "}, {"Quote->6", "\u201C"}, {"Word", "hi"},
          {"Quote->4", "\u201D"}, {"Space 1", " "}, {"Word", "and"}, {"Space 1", " "}, {"Quote->12", "\u201C"},
          {"Word", "bye"}, {"Quote->10", "\u201D"}, {"Period", "."}}},
        {"\u201Ca \u201Cb\u201D c\u201D",
         {{"Quote", "\u201C"}, {"Word", "a"}, {"Space 1", " "}, {"Quote->5", "\u201C"}, {"Word", "b"},
          {"Quote->3", "\u201D"}, {"Space 1", " "}, {"Word", "c"}, {"Quote", "\u201D"}}},
        {"\"a\n\nb\"", {{"Quote", "\""}, {"Word", "a"}, {"ParagraphBreak", "\n\n"}, {"Word", "b"}, {"Quote", "\""}}},
        {"(\"x\")", {{"OpenRound", "("}, {"Quote->3", "\""}, {"Word", "x"}, {"Quote->1", "\""}, {"CloseRound", ")"}}},
        {"a\"b\"", {{"Word", "a"}, {"Quote", "\""}, {"Word", "b"}, {"Quote", "\""}}},
    });
}

// Describes each piece by its token count and its source text. The span is dereferenced unchecked,
// which relies on no piece being empty.
Described pieces_text(const Document& doc, TerminatedPieces pieces) {
    Described out;
    for (Tokens piece : pieces) {
        out.emplace_back(std::to_string(piece.size()), doc.get_span_content_str(*span(piece)));
    }
    return out;
}

// A comma, colon, semicolon or quote ends a chunk but not a sentence. Spaces go with the piece
// that follows: "Hi, you. Bye" has seven tokens, cut into chunks of 2, 3 and 2 and sentences of 5
// and 2. A paragraph break right after an end mark forms a piece of its own.
TEST(DocumentIteration, ChunksAndSentences) {
    auto doc = Document::new_basic_tokenize("Hi, you. Bye", PlainEnglish());
    EXPECT_EQ(pieces_text(doc, doc.iter_chunks()), (Described{{"2", "Hi,"}, {"3", " you."}, {"2", " Bye"}}));
    EXPECT_EQ(pieces_text(doc, doc.iter_sentences()), (Described{{"5", "Hi, you."}, {"2", " Bye"}}));

    auto ends = Document::new_basic_tokenize("One: \"two\"; three!\n\nFour?", PlainEnglish());
    EXPECT_EQ(pieces_text(ends, ends.iter_chunks()),
              (Described{{"2", "One:"}, {"2", " \""}, {"2", "two\""}, {"1", ";"}, {"3", " three!"}, {"1", "\n\n"}, {"2", "Four?"}}));
    EXPECT_EQ(pieces_text(ends, ends.iter_sentences()),
              (Described{{"10", "One: \"two\"; three!"}, {"1", "\n\n"}, {"2", "Four?"}}));

    Document empty;
    // A document that was never given a text must still be iterable.
    EXPECT_EQ(empty.iter_chunks().begin(), empty.iter_chunks().end());
}

TEST(DocumentIteration, TheStoredCutIsTheCutOfTheTokens) {
    // The texts cover the edges of cutting: nothing at all, no end mark, nothing but an end mark,
    // several end marks in a row and a paragraph break at the end. The sizes are compared
    // separately because the piece count is a call of its own.
    for (const char* text : {"", "Hi", "Hi.", ".", "a, b; c: \"d\" e.\n\nf?! g", "\"\"", "x,\n\n", "One. Two"}) {
        auto doc = Document::new_basic_tokenize(text, PlainEnglish());
        EXPECT_EQ(pieces_text(doc, doc.iter_chunks()), pieces_text(doc, iter_chunks(doc.tokens()))) << text;
        EXPECT_EQ(pieces_text(doc, doc.iter_sentences()), pieces_text(doc, iter_sentences(doc.tokens()))) << text;
        EXPECT_EQ(doc.iter_chunks().size(), iter_chunks(doc.tokens()).size()) << text;
        EXPECT_EQ(doc.iter_sentences().size(), iter_sentences(doc.tokens()).size()) << text;
    }
}

TEST(DocumentLookup, SpanContentAndNextWord) {
    auto doc = Document::new_basic_tokenize("the big. dog", PlainEnglish());
    // Spans here count characters of the source, while get_next_word_from_offset below takes a
    // token index and a step.
    EXPECT_EQ(doc.get_span_content(Span(4, 7)), U"big");
    EXPECT_EQ(doc.get_span_content_str(Span(0, 3)), "the");
    EXPECT_TRUE(doc.get_span_content(Span(12, 12)).empty());
    // An empty span gives empty content even beyond the 12 characters of the text.
    EXPECT_TRUE(doc.get_span_content(Span(40, 40)).empty());

    ASSERT_NE(doc.get_next_word_from_offset(0, 1), nullptr);
    // Token 1 is a space and is skipped, which leads to "big" at token 2. Other tokens are not
    // skipped, so the period after "big" gives null below.
    EXPECT_EQ(doc.get_next_word_from_offset(0, 1)->span, Span(4, 7));
    EXPECT_EQ(doc.get_next_word_from_offset(2, -1)->span, Span(0, 3));
    EXPECT_EQ(doc.get_next_word_from_offset(2, 1), nullptr);   // next token is the period
    EXPECT_EQ(doc.get_next_word_from_offset(5, 1), nullptr);   // last token
    EXPECT_EQ(doc.get_next_word_from_offset(0, -1), nullptr);  // before the start
}

// Both bad spans must end the process with a message: 2 to 4 runs past a text of three characters,
// and a start after the end is refused when the span is built.
TEST(DocumentLookupDeathTest, SpanOutsideSourceStops) {
    auto doc = Document::new_basic_tokenize("abc", PlainEnglish());
    EXPECT_DEATH(doc.get_span_content(Span(2, 4)), "Failed to get content for span.");
    EXPECT_DEATH(Span(3, 2), "3 > 2");
}

TEST(Document, CopiesShareTheSource) {
    auto doc = Document::new_basic_tokenize("shared text", PlainEnglish());
    Document copy = doc;
    // The pointers are compared, not the contents, so a copy that duplicated the text would fail.
    EXPECT_EQ(copy.shared_source().get(), doc.shared_source().get());
    EXPECT_EQ(copy.tokens(), doc.tokens());
}

TEST(Document, MalformedUtf8BecomesReplacementCharacters) {
    auto doc = Document::new_basic_tokenize("a\xFF\xC3 b", PlainEnglish());
    // 0xFF can begin no UTF-8 sequence, and 0xC3 needs a continuation byte but meets a space. Each
    // gives one replacement character, and the space itself is kept.
    EXPECT_EQ(doc.source(), U"a\uFFFD\uFFFD b");
    // The expected bytes are U+FFFD written in UTF-8; the character is lexed as one opaque token.
    EXPECT_EQ(tokenized("a\xFF b"), (Described{{"Word", "a"}, {"Opaque", "\xEF\xBF\xBD"}, {"Space 1", " "}, {"Word", "b"}}));
}

}  // namespace
}  // namespace lexoran_core
