// The word-list reader, affix conditions, replacements, the annotations reader and its errors.
#include <gtest/gtest.h>

#include "common/bytes.h"
#include "lexicon/wordfile/attribute_list.h"
#include "lexicon/wordfile/word_list.h"
#include "lexoran_core_data.h"

namespace lexoran_core::spell::wordfile {
namespace {

// Tests the way from dictionary text to usable entries: a word list is split into words and
// annotation characters, conditions are parsed and matched, affixes are applied to words, and a
// JSON document defines what each annotation character stands for. The parsers return either a
// result or an Error, so small helpers unwrap the alternative a test expects and report a failure
// for the other. The embedded annotations and word list are also read, and each character used in
// the list must be defined in the annotations.
std::vector<AnnotatedWord> words(std::string_view text) {
    auto parsed = parse_word_list(text);
    EXPECT_TRUE(std::holds_alternative<std::vector<AnnotatedWord>>(parsed)) << text;
    // A failed EXPECT does not stop the function, so the list is taken with get_if: on an error
    // the caller gets an empty list instead of an exception.
    if (auto* list = std::get_if<std::vector<AnnotatedWord>>(&parsed)) return *list;
    return {};
}

TEST(WordList, EntriesCommentsAndBlankLines) {
    // The count on the first line is not compared with the entries: 5 is announced and two are
    // read.
    EXPECT_EQ(words("5\nfoo/N\n\n# x\nbar\n"), (std::vector<AnnotatedWord>{{U"foo", U"N"}, {U"bar", U""}}));
    // The space before the comment goes as well, otherwise it would be read as a third flag after
    // A and B.
    EXPECT_EQ(words("1\nword/AB # note\n"), (std::vector<AnnotatedWord>{{U"word", U"AB"}}));
    // The word ends at the first slash. A later slash is a flag like others, and the embedded
    // annotations do define it.
    EXPECT_EQ(words("1\nrun away/V/\n"), (std::vector<AnnotatedWord>{{U"run away", U"V/"}}));
    EXPECT_EQ(words("1\nempty/\n"), (std::vector<AnnotatedWord>{{U"empty", U""}}));
    // Both line endings are accepted, also on the count line. Blanks at the end of a line are
    // trimmed, including the no-break space, while those at the start stay part of the word.
    EXPECT_EQ(words("2\r\ncaf\u00e9/N\r\n  lead\t\u00a0\n"),
              (std::vector<AnnotatedWord>{{U"caf\u00e9", U"N"}, {U"  lead", U""}}));
    // Flags are whole code points, so the two symbols after the slash are two flags. The last line
    // needs no line break.
    EXPECT_EQ(words("9\nch\u00e2teau/\u20b9\u2601\nlast"),
              (std::vector<AnnotatedWord>{{U"ch\u00e2teau", U"\u20b9\u2601"}, {U"last", U""}}));
    EXPECT_EQ(words("0\n"), std::vector<AnnotatedWord>{});
}

TEST(WordList, ItemCountLine) {
    EXPECT_EQ(words("+3\na\n"), (std::vector<AnnotatedWord>{{U"a", U""}}));
    // The largest 64-bit count, 2^64 - 1, is accepted with a single entry, so the reader cannot
    // reserve room for as many words as the line announces.
    EXPECT_EQ(words("18446744073709551615\na\n").size(), 1u);
    // The count line must be a bare number: a minus sign, blanks around it, a lone plus, an empty
    // line or an empty file are errors, and so is 2^64, one more than fits.
    for (std::string_view bad : {"-3\na\n", " 3\na\n", "3 \na\n", "", "\na\n", "+\n", "x\n",
                                 "18446744073709551616\na\n"}) {
        auto parsed = parse_word_list(bad);
        ASSERT_TRUE(std::holds_alternative<Error>(parsed)) << bad;
        EXPECT_EQ(display(std::get<Error>(parsed)), "The provided file's item count was malformed.");
    }
}

Matcher matcher(std::string_view text) {
    auto parsed = Matcher::parse(text);
    EXPECT_TRUE(std::holds_alternative<Matcher>(parsed)) << text;
    // For text that does not parse this throws after the failure is recorded, which ends the
    // calling test.
    return std::get<Matcher>(parsed);
}

TEST(MatcherParse, OperatorsAndUnmatchedBrackets) {
    EXPECT_EQ(matcher("[^aeiou]y").operators(), (std::vector<Operator>{NotInSet{U"aeiou"}, Exact{U'y'}}));
    EXPECT_EQ(matcher(".e").operators(), (std::vector<Operator>{AnyChar{}, Exact{U'e'}}));
    // A set ends at the first closing bracket, and an opening bracket inside it is an ordinary
    // member. The second closing bracket is then a literal character.
    EXPECT_EQ(matcher("[[a]]").operators(), (std::vector<Operator>{InSet{U"[a"}, Exact{U']'}}));
    EXPECT_EQ(matcher("[]").operators(), (std::vector<Operator>{InSet{U""}}));
    EXPECT_EQ(matcher("[^]").operators(), (std::vector<Operator>{NotInSet{U""}}));
    EXPECT_EQ(matcher("").size(), 0u);

    // The index is the byte offset of the bracket left open: in the third text the accented letter
    // takes two bytes in UTF-8, so the bracket after it is at 2, not 1.
    const std::pair<std::string_view, std::size_t> unmatched[] = {{"[ab", 0}, {"x[ab", 1}, {"\u00e9[", 2}, {"[a]b[", 4}};
    for (const auto& [text, index] : unmatched) {
        auto parsed = Matcher::parse(text);
        ASSERT_TRUE(std::holds_alternative<MatcherError>(parsed)) << text;
        EXPECT_EQ(std::get<MatcherError>(parsed).index, index) << text;
    }
    EXPECT_EQ(display(Error(InvalidCondition{UnmatchedBracket{0}})),
              "An error occurred with a condition: Unmatched bracket at index: 0");
}

TEST(MatcherMatch, PositionByPosition) {
    struct Case {
        std::string_view condition;
        std::u32string_view chars;
        bool matches;
    };
    // A condition must cover the whole text, one operator to a character, so "e" does not match
    // "ee". Case counts. An empty set matches no character, and its negation matches any.
    const Case cases[] = {
        {"[^aeiou]y", U"py", true},  {"[^aeiou]y", U"ay", false}, {"[aeiou]y", U"ay", true},
        {"ee", U"ee", true},         {"ee", U"Ee", false},        {"a[]", U"ab", false},
        {"[^]", U"z", true},         {".", U"\u00e9", true},      {"[sxzh]", U"x", true},
        {"[sxzh]", U"y", false},     {"e", U"ee", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matcher(c.condition).matches(c.chars), c.matches) << c.condition;
    }
}

// The condition must be well formed, since to_normal can also yield an error and std::get then
// throws.
AffixReplacement replacement(std::string_view remove, std::string_view add, std::string_view condition) {
    auto normal = HumanReadableAffixReplacement{std::string(remove), std::string(add), std::string(condition)}.to_normal();
    return std::get<AffixReplacement>(normal);
}

TEST(AffixReplacementApply, ConditionAndRemovalOnTheWordAsItIs) {
    struct Case {
        AffixReplacement replacement;
        AffixEntryKind kind;
        std::u32string_view word;
        std::optional<std::u32string> derived;
    };
    const auto S = AffixEntryKind::Suffix, P = AffixEntryKind::Prefix;
    // The condition is tested at the end of the word for a suffix and at its start for a prefix,
    // before anything is removed. For "city" the last two letters "ty" satisfy [^aeiou]y, then "y"
    // gives way to "ies"; "day" ends in "ay" and yields nothing. A word shorter than the
    // condition, or without the letters to remove, yields nothing either: "yz" passes "." but does
    // not end in "xyz".
    const Case cases[] = {
        {replacement("y", "ies", "[^aeiou]y"), S, U"city", U"cities"},
        {replacement("y", "ies", "[^aeiou]y"), S, U"day", std::nullopt},
        {replacement("", "s", "[aeiou]y"), S, U"day", U"days"},
        {replacement("e", "able", "[^aeiou]e"), S, U"make", U"makable"},
        {replacement("", "able", "ee"), S, U"agree", U"agreeable"},
        {replacement("", "able", "[^aeiou]"), S, U"agree", std::nullopt},
        {replacement("", "es", "[sxzh]"), S, U"box", U"boxes"},
        {replacement("xyz", "", "."), S, U"yz", std::nullopt},
        {replacement("", "s", "..."), S, U"ab", std::nullopt},
        {replacement("", "un", "."), P, U"do", U"undo"},
        {replacement("in", "out", "i"), P, U"input", U"output"},
        {replacement("in", "out", "i"), P, U"on", std::nullopt},
        {replacement("", "re", "[^r]"), P, U"read", std::nullopt},
    };
    for (const auto& c : cases) {
        // Copying character by character into a std::string is enough because the words in these
        // cases are plain ASCII.
        EXPECT_EQ(c.replacement.apply(c.word, c.kind), c.derived) << std::string(c.word.begin(), c.word.end());
    }
}

TEST(AttributeListParse, EmbeddedAnnotationsDefineEveryFlag) {
    auto parsed = AttributeList::parse(common::as_text(data::affix_annotations()));
    // The streamed message is evaluated only on failure, so std::get<Error> does not throw when
    // parsing succeeded.
    ASSERT_TRUE(std::holds_alternative<AttributeList>(parsed)) << display(std::get<Error>(parsed));
    const AttributeList& list = std::get<AttributeList>(parsed);
    // These totals are tied to the embedded annotations: adding or removing a flag there means
    // changing them here.
    EXPECT_EQ(list.affixes.size(), 25u);
    EXPECT_EQ(list.properties.size(), 55u);
    // A character may name an affix or a property but not both, so that a flag on a word has one
    // meaning.
    for (const auto& [flag, expansion] : list.affixes) EXPECT_FALSE(list.properties.contains(flag));

    std::size_t propagating = 0, prefixes = 0, without_cross_product = 0;
    for (const auto& [flag, property] : list.properties) propagating += property.propagate;
    for (const auto& [flag, expansion] : list.affixes) {
        prefixes += expansion.kind == AffixEntryKind::Prefix;
        without_cross_product += !expansion.cross_product;
    }
    EXPECT_EQ(propagating, 7u);  // proper noun, swear word, five dialects
    EXPECT_EQ(prefixes, 7u);     // K E U e r W i
    EXPECT_EQ(without_cross_product, 3u);  // H ^ v
    EXPECT_FALSE(list.affixes.at(U'^').cross_product);
    EXPECT_EQ(list.affixes.at(U'S').replacements.size(), 4u);
    // Equal to a default NounData, not to an empty optional: the flag marks the word as a noun and
    // leaves the details unknown.
    EXPECT_EQ(list.properties.at(U'\u2601').metadata.noun, NounData{});
    EXPECT_EQ(list.properties.at(U'/').metadata.verb, VerbData{});
    EXPECT_EQ(list.properties.at(U'\u2020').metadata, DictWordMetadata{});
}

TEST(AttributeListParse, WordListOfTheSeedUsesOnlyDefinedFlags) {
    auto parsed = AttributeList::parse(common::as_text(data::affix_annotations()));
    const AttributeList& list = std::get<AttributeList>(parsed);
    // If the list failed to parse, this loop would have nothing to check, but the helper has
    // already recorded the failure.
    for (const AnnotatedWord& word : words(common::as_text(data::word_list()))) {
        for (char32_t flag : word.annotations) {
            EXPECT_TRUE(list.affixes.contains(flag) || list.properties.contains(flag))
                << "undefined flag " << std::uint32_t(flag);
        }
    }
}

Error parse_error(std::string_view json) {
    auto parsed = AttributeList::parse(json);
    EXPECT_TRUE(std::holds_alternative<Error>(parsed)) << json;
    // The stand-by error is of a kind that the callers do not expect, so their own checks fail as
    // well instead of throwing.
    return std::holds_alternative<Error>(parsed) ? std::get<Error>(parsed) : Error(InvalidItemCount{});
}

TEST(AttributeListParse, Errors) {
    const std::string_view affix_without_remove = R"({"affixes": {"S": {"kind": "suffix", "cross_product": true,
        "replacements": [{"add": "s", "condition": "."}], "target": [], "base_metadata": {}}}, "properties": {}})";
    Error error = parse_error(affix_without_remove);
    ASSERT_TRUE(std::holds_alternative<InvalidJson>(error));
    const auto& json = std::get<InvalidJson>(error);
    // The raw string contains a line break, and the replacement that lacks its field is on the
    // second line; lines are counted from 1.
    EXPECT_EQ(json.line, 2u);
    EXPECT_TRUE(json.message.starts_with("missing field `remove` at line 2 column")) << json.message;
    EXPECT_EQ(display(error), fmt::format("Received malformed JSON at line 2, column {}: {}", json.column, json.message));

    // Only the start of each message is compared, because the position that follows depends on the
    // layout of the text. A flag key must be exactly one character, so both "ab" and the empty key
    // are refused.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"affixes": {}})", "missing field `properties`"},
        {R"({"affixes": {}, "properties": {"ab": {"metadata": {}}}})", "invalid value: string \"ab\", expected a character"},
        {R"({"affixes": {}, "properties": {"": {"metadata": {}}}})", "invalid value: string \"\", expected a character"},
        {R"({"affixes": {"S": {"kind": "infix", "cross_product": true, "replacements": [], "target": [],
            "base_metadata": {}}}, "properties": {}})", "unknown variant `infix`, expected `suffix` or `prefix`"},
        {R"({"affixes": {}, "properties": {"N": {"propagate": 1, "metadata": {}}}})", "invalid type: integer `1`"},
        {R"({"affixes": {}, "properties": {"N": {"propagate": true}}})", "missing field `metadata`"},
        {R"({"affixes": {}, "properties": {}} x)", "trailing characters"},
        {R"({"affixes": {}, "properties": {}, "affixes": {}})", "duplicate field `affixes`"},
        {R"({"affixes": {}, "properties": {"N": {"metadata": {"noun": 1}}}})", "invalid type: integer `1`, expected struct NounData"},
    };
    for (const auto& [text, start] : cases) {
        Error e = parse_error(text);
        ASSERT_TRUE(std::holds_alternative<InvalidJson>(e)) << text;
        EXPECT_TRUE(std::get<InvalidJson>(e).message.starts_with(start)) << std::get<InvalidJson>(e).message;
    }

    Error condition = parse_error(R"({"affixes": {"S": {"kind": "suffix", "cross_product": true,
        "replacements": [{"remove": "", "add": "s", "condition": "[ab"}], "target": [], "base_metadata": {}}},
        "properties": {}})");
    // The JSON itself is valid here, so the error is about the condition, and its index counts
    // from the start of the condition string, not of the document.
    EXPECT_EQ(condition, Error(InvalidCondition{UnmatchedBracket{0}}));
}

TEST(AttributeListParse, ArrayFormsLaterDefinitionsAndIgnoredMembers) {
    // Arrays may replace objects, with the fields in their fixed order: a replacement is remove,
    // add, condition, and a property is propagate, metadata. A variant may also be written as an
    // object with a null value. A flag defined twice keeps its later definition, whereas a
    // repeated top-level field is an error. Unknown members are skipped.
    auto parsed = AttributeList::parse(R"([
        {"S": ["suffix", false, [["", "s", "."]], [[{"noun": {}}, null]], {}],
         "S": {"kind": {"prefix": null}, "cross_product": true, "replacements": [], "target": [],
               "base_metadata": {}, "#": "replaces the one before", "rename_ok": true}},
        {"N": [true, {"noun": {}}], "x": {"metadata": {"swear": true}, "//": "note"}}
    ])");
    ASSERT_TRUE(std::holds_alternative<AttributeList>(parsed)) << display(std::get<Error>(parsed));
    const AttributeList& list = std::get<AttributeList>(parsed);
    // The first definition was a suffix with one replacement, so a prefix with none shows that the
    // second replaced it completely and was not merged into it.
    EXPECT_EQ(list.affixes.at(U'S').kind, AffixEntryKind::Prefix);
    EXPECT_TRUE(list.affixes.at(U'S').replacements.empty());
    EXPECT_TRUE(list.properties.at(U'N').propagate);
    // Propagation is off when left out, unlike metadata, whose absence is an error.
    EXPECT_FALSE(list.properties.at(U'x').propagate);
    EXPECT_EQ(list.properties.at(U'x').metadata.swear, true);
}

}  // namespace
}  // namespace lexoran_core::spell::wordfile
