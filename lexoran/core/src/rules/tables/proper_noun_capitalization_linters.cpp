// Proper-noun rules and the reading of their table.
//
// The table is a JSON object: each member is a rule, its name the member name and its value an
// entry {"canonical": [phrase, ...], "description": text, "examples": [[text, corrected], ...],
// "allows": [text, ...]} (the last two may be left out), or the array [canonical, description].
#include "rules/tables/proper_noun_capitalization_linters.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/json.h"
#include "lexoran_core_data.h"
#include "linting/context_helpers.h"
#include "text/case.h"
#include "text/char_string.h"
#include "text/expr/fixed_phrase.h"
#include "text/parsers.h"

namespace lexoran_core::linting {

namespace {

// "Mother's Day" written "Mothers Day", which the phrase's own row would not match: the
// phrase with the apostrophe of each "'s" taken out. None for a phrase without one, and for
// one that ends a longer phrase of the list ("Year's Day" of "New Year's Day"), whose
// variant would be plain English ("in two years day trading grew").
std::optional<std::string> possessive_without_apostrophe(const std::string& phrase,
                                                         std::span<const std::string> canonical) {
    std::string out;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        bool possessive = phrase.compare(i, 2, "'s") == 0 && (i + 2 == phrase.size() || phrase[i + 2] == ' ');
        if (!possessive) out.push_back(phrase[i]);
    }
    if (out == phrase) return std::nullopt;
    for (const std::string& longer : canonical) {
        if (longer.size() > phrase.size() && longer.ends_with(" " + phrase)) return std::nullopt;
    }
    return out;
}

}  // namespace

ProperNounCapitalizationLinter::ProperNounCapitalizationLinter(std::span<const std::string> canonical,
                                                               std::string description)
    : description_(std::move(description)) {
    PlainEnglish parser;
    for (const std::string& phrase : canonical) {
        Document tokenized = Document::new_basic_tokenize(phrase, parser);
        std::optional<std::string> without_apostrophe = possessive_without_apostrophe(phrase, canonical);
        phrases_.insert(expr::FixedPhrase::from_document(tokenized), tokenized);
        if (without_apostrophe) {
            Document variant = Document::new_basic_tokenize(*without_apostrophe, parser);
            phrases_.insert(expr::FixedPhrase::from_document(variant), std::move(tokenized));
        }
    }
}

std::optional<Lint> ProperNounCapitalizationLinter::match_to_lint(Tokens matched, std::u32string_view source) const {
    auto covered = span(matched);
    if (!covered) return std::nullopt;
    const Document* stored = phrases_.lookup(0, matched, source);
    if (stored == nullptr) return std::nullopt;
    // A heading or a sign written in capitals is right as it stands ("WELCOME TO NEW YORK").
    if (is_all_caps(covered->get_content(source))) return std::nullopt;
    const auto& stored_tokens = stored->tokens();
    // Running text writes the article of "The Bahamas" or "The Hague" in lower case.
    const bool lower_article = !stored_tokens.empty() && stored_tokens.front().get_ch(stored->source()) == U"The" &&
                               matched.front().get_ch(source) == U"the";
    bool differs = false;
    for (std::size_t i = lower_article ? 1 : 0; i < std::min(stored_tokens.size(), matched.size()) && !differs; ++i) {
        differs = stored_tokens[i].get_ch(stored->source()) != matched[i].get_ch(source);
    }
    if (!differs) return std::nullopt;
    std::u32string replacement(stored->source());
    if (lower_article) replacement[0] = U't';
    Lint lint;
    lint.span = *covered;
    lint.lint_kind = LintKind::Capitalization;
    lint.suggestions.push_back(Suggestion::replace_with(std::move(replacement)));
    lint.message = description_;
    return lint;
}

std::optional<Lint> ProperNounCapitalizationLinter::match_to_lint_with_context(
    Tokens matched, std::u32string_view source, std::optional<MatchContext> context) const {
    if (matched.empty()) return std::nullopt;
    auto after_indefinite_article = [&](const Token& token) {
        return eq_any_ignore_ascii_case_str(token.get_ch(source), {"a", "an"});
    };
    if (preceded_by_word(context, after_indefinite_article)) {
        const Document* stored = phrases_.lookup(0, matched, source);
        if (stored != nullptr && !stored->tokens().empty() &&
            stored->tokens().front().get_ch(stored->source()) == matched.front().get_ch(source)) {
            return std::nullopt;
        }
    }
    return match_to_lint(matched, source);
}

namespace proper_noun_capitalization_linters {

namespace {

namespace json = common::json;

void read_value(json::Reader& reader, RuleEntry& out) {
    static const json::Record<RuleEntry> record("RuleEntry", {
        json::required("canonical", &RuleEntry::canonical),
        json::required("description", &RuleEntry::description),
        json::defaulted("examples", &RuleEntry::examples),
        json::defaulted("allows", &RuleEntry::allows),
    });
    record.read(reader, out);
}

}  // namespace

std::vector<std::pair<std::string, RuleEntry>> table() {
    const auto bytes = data::proper_nouns();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::pair<std::string, RuleEntry>> out;
    json::Reader reader(text);
    if (reader.begin_object()) {
        while (auto name = reader.next_key()) {
            RuleEntry entry;
            read_value(reader, entry);
            if (reader.failed()) break;
            out.emplace_back(std::move(*name), std::move(entry));
        }
        reader.end_object();
    }
    reader.finish();
    if (reader.failed()) {
        std::fprintf(stderr, "The proper-noun table is defective: %s\n", reader.error().text().c_str());
        std::abort();
    }
    return out;
}

LintGroup lint_group() {
    LintGroup group = LintGroup::empty();
    for (auto& [name, entry] : table()) {
        group.add_chunk_expr_linter(
            name, std::make_unique<ProperNounCapitalizationLinter>(entry.canonical, std::move(entry.description)));
    }
    group.set_all_rules_to(true);
    return group;
}

}  // namespace proper_noun_capitalization_linters

}  // namespace lexoran_core::linting
