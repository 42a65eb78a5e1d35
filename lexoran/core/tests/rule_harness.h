// Test support for rules: a table of texts, each with the lints a rule must report (span marked
// in the text, suggestions, message, kind, priority) or none at all, run against a small fixture
// lexicon (exactly the words and tags a case depends on) or against the real one.
//
//     const RuleCase kCases[] = {
//         {"It was ⟦to⟧ big.", {lint(replace("too"))}},
//         {"I am used to cold.", {}},                        // must not be flagged
//     };
//     expect_lints(rule, Lexicon::real(), kCases, {"Use `too` here ...", LintKind::WordChoice, 127});
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.h"
#include "expr_support.h"
#include "fixture_dictionary.h"
#include "lexicon/fst_dictionary.h"
#include "linting/lint.h"
#include "linting/linter.h"
#include "tagger/brill_tagger.h"
#include "text/document.h"
#include "word_metadata.h"

namespace lexoran_core::linting {
inline void PrintTo(const Suggestion& s, std::ostream* out) {
    static const char* const kNames[] = {"replace", "insert", "remove"};
    *out << kNames[static_cast<int>(s.kind())] << "(\"" << common::utf8::encode(s.chars()) << "\")";
}
}  // namespace lexoran_core::linting

namespace lexoran_core::testing {

using linting::Lint;
using linting::LintKind;
using linting::Suggestion;

// A word of a fixture lexicon: its stored spelling, its metadata, the tag the tagger gives it
// when a rule reads tags, and whether the chunker puts it inside a noun phrase.
struct FixtureWord {
    std::string spelling;
    DictWordMetadata metadata = {};
    std::optional<UPOS> tag = std::nullopt;
    bool in_noun_phrase = false;
};

// Marks as noun-phrase members exactly the words of a fixture that ask for it, wherever they stand.
class FixturePhraseChunker final : public lexoran_pos_utils::Chunker {
public:
    explicit FixturePhraseChunker(const std::set<std::string>& members) : members_(members) {}
    std::vector<bool> chunk_sentence(std::span<const std::string> words,
                                     std::span<const std::optional<UPOS>>) override {
        std::vector<bool> marks;
        marks.reserve(words.size());
        for (const std::string& word : words) marks.push_back(members_.count(lexoran_pos_utils::lowercase_full(word)) > 0);
        return marks;
    }

private:
    const std::set<std::string>& members_;
};

// How the texts of the cases become annotated documents.
class Lexicon {
public:
    // The embedded word list with the library's tagger and chunker: the end-to-end setting.
    static const Lexicon& real() {
        static const Lexicon lexicon(spell::FstDictionary::DICT(), std::nullopt);
        return lexicon;
    }
    // Only these words are known; tags come from the words' `tag` (or their metadata), and only
    // the words marked `in_noun_phrase` are inside a noun phrase.
    static Lexicon fixture(std::vector<FixtureWord> words) {
        std::vector<std::pair<std::u32string, DictWordMetadata>> entries;
        lexoran_pos_utils::BrillTagger tagger;
        std::set<std::string> phrase_members;
        for (const FixtureWord& w : words) {
            entries.emplace_back(*common::utf8::decode(w.spelling), w.metadata);
            std::string lower = lexoran_pos_utils::lowercase_full(w.spelling);
            if (w.tag) tagger.base.mapping[lower] = *w.tag;
            if (w.in_noun_phrase) phrase_members.insert(std::move(lower));
        }
        Lexicon lexicon(std::make_shared<const spell::FstDictionary>(std::move(entries)), std::move(tagger));
        lexicon.phrase_members_ = std::move(phrase_members);
        return lexicon;
    }

    Document parse(std::string_view text) const {
        if (!tagger_) return Document::parse(text, *dictionary_);
        FixturePhraseChunker chunker(phrase_members_);
        return Document::parse(text, *dictionary_, *tagger_, chunker);
    }
    const std::shared_ptr<const spell::Dictionary>& dictionary() const { return dictionary_; }

private:
    Lexicon(std::shared_ptr<const spell::Dictionary> dictionary, std::optional<lexoran_pos_utils::BrillTagger> tagger)
        : dictionary_(std::move(dictionary)), tagger_(std::move(tagger)) {}

    std::shared_ptr<const spell::Dictionary> dictionary_;
    std::optional<lexoran_pos_utils::BrillTagger> tagger_;  // none: the library's own
    std::set<std::string> phrase_members_;                   // lower case
};

// Expected suggestions.
inline Suggestion replace(std::string_view text) { return Suggestion::replace_with(*common::utf8::decode(text)); }
inline Suggestion insert_after(std::string_view text) { return Suggestion::insert_after(*common::utf8::decode(text)); }
inline Suggestion remove() { return Suggestion::remove(); }

// What a case expects of one lint besides its span; unset fields take the table's defaults.
struct Expect {
    std::vector<Suggestion> suggestions;
    std::optional<std::string> message_text;
    std::optional<LintKind> kind_value;
    std::optional<std::uint8_t> priority_value;

    Expect message(std::string text) && {
        message_text = std::move(text);
        return std::move(*this);
    }
    Expect kind(LintKind kind) && {
        kind_value = kind;
        return std::move(*this);
    }
    Expect priority(std::uint8_t priority) && {
        priority_value = priority;
        return std::move(*this);
    }
};

// One lint with these suggestions, in order (none for a lint without suggestions).
template <class... Suggestions>
Expect lint(Suggestions... suggestions) {
    return Expect{{std::move(suggestions)...}, std::nullopt, std::nullopt, std::nullopt};
}

// A text with each expected lint's span between ⟦ and ⟧, in the order the rule reports them,
// and what is expected of each. No marks and no lints: the text must not be flagged at all.
struct RuleCase {
    std::string text;
    std::vector<Expect> lints;
};

struct RuleDefaults {
    std::string message;
    LintKind kind = LintKind::Miscellaneous;
    std::uint8_t priority = 31;
};

// The text without its marks, and the character span of each marked stretch.
struct MarkedText {
    std::string text;
    std::vector<Span> spans;
};

inline MarkedText unmark(std::string_view marked) {
    MarkedText out;
    std::u32string plain;
    std::size_t open = 0;
    const std::u32string chars = *common::utf8::decode(marked);
    for (char32_t c : chars) {
        if (c == U'⟦') {
            open = plain.size();
        } else if (c == U'⟧') {
            out.spans.emplace_back(open, plain.size());
        } else {
            plain.push_back(c);
        }
    }
    out.text = common::utf8::encode(plain);
    return out;
}

inline std::string describe(const Lint& lint, std::u32string_view source) {
    std::string out = fmt::format(
        "[{}, {}) \"{}\" kind {} priority {} \"{}\" ->", lint.span.start, lint.span.end,
        common::utf8::encode(source.substr(std::min(lint.span.start, source.size()), lint.span.len())),
        static_cast<int>(lint.lint_kind), lint.priority, lint.message);
    for (const Suggestion& s : lint.suggestions) fmt::format_to(std::back_inserter(out), " {}", ::testing::PrintToString(s));
    return out;
}

inline std::vector<Lint> lints_of(linting::Linter& rule, const Lexicon& lexicon, std::string_view text) {
    return rule.lint(lexicon.parse(text));
}

// Runs the rule over every case's text and compares every lint it reports.
inline void expect_lints(linting::Linter& rule, const Lexicon& lexicon, std::span<const RuleCase> cases,
                         const RuleDefaults& defaults = {}) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.text);
        MarkedText marked = unmark(c.text);
        ASSERT_EQ(marked.spans.size(), c.lints.size()) << "the case marks one span per expected lint";
        Document document = lexicon.parse(marked.text);
        std::vector<Lint> found = rule.lint(document);
        std::string all;
        for (const Lint& l : found) all += "\n  " + describe(l, document.source());
        ASSERT_EQ(found.size(), c.lints.size()) << "lints found:" << all;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const Expect& e = c.lints[i];
            SCOPED_TRACE("lint " + std::to_string(i) + ": " + describe(found[i], document.source()));
            EXPECT_EQ(found[i].span, marked.spans[i]);
            EXPECT_EQ(found[i].suggestions, e.suggestions);
            EXPECT_EQ(found[i].message, e.message_text.value_or(defaults.message));
            EXPECT_EQ(found[i].lint_kind, e.kind_value.value_or(defaults.kind));
            EXPECT_EQ(found[i].priority, e.priority_value.value_or(defaults.priority));
        }
    }
}

}  // namespace lexoran_core::testing
