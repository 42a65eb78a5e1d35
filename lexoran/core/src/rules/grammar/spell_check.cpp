// Finding misspelled words and ranking their corrections.
#include "rules/grammar/spell_check.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "common/unicode.h"
#include "common/utf8.h"
#include "lexicon/order_suggestions.h"
#include "linting/context_predicates.h"
#include "linting/pattern_notation.h"
#include "linting/remove_overlaps.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_string.h"
#include "text/expr/expr.h"

namespace lexoran_core::linting {
namespace {

// "ha", "hah", "HaHa", "hahaha": h at every even position, a at every odd one.
bool is_laughter(std::u32string_view word) {
    if (word.size() < 2) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char32_t c = word[i];
        bool fits = i % 2 == 0 ? (c == U'h' || c == U'H') : (c == U'a' || c == U'A');
        if (!fits) return false;
    }
    return true;
}

// An all-caps word gets all-caps suggestions. A capitalised word gets capitalised
// suggestions, except those with capitals of their own after the first letter (names such as
// "iPhone", acronyms).
void copy_initial_capital(std::u32string_view word, std::vector<std::u32string>& suggestions) {
    if (word.empty() || !common::unicode::is_uppercase(word.front())) return;
    if (is_all_caps(word)) {
        for (std::u32string& s : suggestions) s = common::unicode::to_upper(s);
        return;
    }
    for (std::u32string& s : suggestions) {
        if (s.empty()) continue;
        bool capital_inside = false;
        for (std::size_t i = 1; i < s.size() && !capital_inside; ++i) capital_inside = common::unicode::is_uppercase(s[i]);
        if (capital_inside) continue;
        std::u32string upper = common::unicode::upper_of(s.front());
        if (!upper.empty()) s.front() = upper.front();
    }
}

// A lower-case Roman numeral that labels an item: "(i)", "ii)".
bool is_item_label(Tokens tokens, std::size_t i, std::u32string_view word) {
    if (word.size() > 4 || word.find_first_not_of(U"ivx") != std::u32string_view::npos) return false;
    return i + 1 < tokens.size() && tokens[i + 1].kind.is_close_round();
}

// "MacKenzie", "PerlIO", "DuckDuckGo": a capital after two small letters inside the word is
// the join of a name or an identifier, not a slip of the shift key ("THe", "teH" stay checked);
// so is the capital after "O'" or "Mc" ("O'Reilly", "McAfee").
bool has_inner_capital(std::u32string_view word) {
    if (word.size() > 3 && word[0] == U'O' && (word[1] == U'\'' || word[1] == U'’') &&
        common::unicode::is_uppercase(word[2])) {
        return true;
    }
    if (word.size() > 3 && word[0] == U'M' && word[1] == U'c' && common::unicode::is_uppercase(word[2])) return true;
    for (std::size_t i = 2; i + 1 < word.size(); ++i) {
        if (common::unicode::is_uppercase(word[i]) && common::unicode::is_lowercase(word[i - 1]) &&
            common::unicode::is_lowercase(word[i - 2])) {
            return true;
        }
    }
    return false;
}

// The letter without its accent, for the accented Latin letters of names the list holds plain
// ("Raphaël"); 0 for any other character.
char32_t plain_letter(char32_t c) {
    static constexpr std::u32string_view kAccented = U"àáâãäåçèéêëìíîïñòóôõöùúûüýÿÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ";
    static constexpr std::u32string_view kPlain = U"aaaaaaceeeeiiiinooooouuuuyyAAAAAACEEEEIIIINOOOOOUUUUY";
    static_assert(kAccented.size() == kPlain.size());
    const std::size_t at = kAccented.find(c);
    return at == std::u32string_view::npos ? 0 : kPlain[at];
}

// The word with its accented letters written plain, or nothing when it has none.
std::optional<std::u32string> without_accents(std::u32string_view word) {
    std::u32string plain(word);
    bool changed = false;
    for (char32_t& c : plain) {
        if (const char32_t p = plain_letter(c)) {
            c = p;
            changed = true;
        }
    }
    if (!changed) return std::nullopt;
    return plain;
}

// "Falcot", "Stallman": a capital first letter and small letters after it.
bool is_title_case(std::u32string_view word) {
    if (word.size() < 2 || !common::unicode::is_uppercase(word.front())) return false;
    return std::none_of(word.begin() + 1, word.end(), [](char32_t c) { return common::unicode::is_uppercase(c); });
}

// The word follows another word of its sentence, or its comma: a capital there is the writer's
// own, not the sentence's.
bool is_inside_sentence(Tokens tokens, std::size_t i) {
    std::size_t j = i;
    while (j > 0 && tokens[j - 1].kind.is_space()) --j;
    return j > 0 && j < i && (tokens[j - 1].kind.is_word() || tokens[j - 1].kind.is_comma());
}

// One word is the other with one letter more at its end, letter case aside ("Manu", "man").
bool has_end_letter_more(std::u32string_view a, std::u32string_view b) {
    if (a.size() < b.size()) std::swap(a, b);
    return a.size() == b.size() + 1 && to_lower(a.substr(0, b.size())).view() == to_lower(b).view();
}

// The best correction of a capitalised word is a name the dictionary holds, one slip away
// ("Febuary": "February") or a common one ("Wensday": "Wednesday"), so the word is a slip on that
// name and not a name the list lacks. A name that shares its entry with a lower-case word comes
// out in the entry's lower-case spelling ("Jonh": "john" for "John"); the entry's capitalised
// form tells it is the name, and only one slip away, since the entry's common flag may be the
// lower-case word's; a letter more or fewer at the end of such a name makes another name as
// often as a slip ("Manu" beside "Man", "Junio" beside "Junior"). A rare name two slips away
// wins only ties of the order ("Musashi": "Malachi"), which is no sign of a slip.
bool is_name_slip(const spell::Dictionary& dictionary, std::u32string_view word,
                  const std::vector<std::u32string>& suggestions, std::uint8_t best_distance) {
    if (suggestions.empty()) return false;
    const std::u32string& best = suggestions.front();
    const DictWordMetadata* metadata = dictionary.get_word_metadata(best);
    const bool capitalised = std::any_of(best.begin(), best.end(), [](char32_t c) { return common::unicode::is_uppercase(c); });
    const bool listed_name =
        metadata && metadata->is_proper_noun() && metadata->orth_info.contains(OrthFlags::TITLECASE);
    if (!capitalised && !listed_name) return false;
    if (capitalised && metadata && metadata->common) return true;
    if (!capitalised && has_end_letter_more(word, best)) return false;
    return best_distance == 1;
}

// The word stands beside another part of a name, across one space: a capitalised word that is a
// name or unknown, or an initial ("Ian Murdock", "Junio C Hamano", "Hamano Junio", "Peter J.
// Holzer").
bool is_in_run_of_names(Tokens tokens, std::u32string_view source, std::size_t i) {
    auto name_part = [&](std::size_t j) {
        if (!tokens[j].kind.is_word()) return false;
        std::u32string_view word = tokens[j].get_ch(source);
        if (!common::unicode::is_uppercase(word.front())) return false;
        if (word.size() == 2 && word[1] == U'.') return true;
        const DictWordMetadata* metadata = tokens[j].kind.metadata();
        return !metadata || metadata->is_proper_noun();
    };
    return (i >= 2 && tokens[i - 1].kind.is_space() && name_part(i - 2)) ||
           (i + 2 < tokens.size() && tokens[i + 1].kind.is_space() && name_part(i + 2));
}

expr::BoxedExpr parenthetical_plural_s_expr() {
    using namespace kit;
    const KindPredicate open = &TokenKind::is_open_round;
    const KindPredicate close = &TokenKind::is_close_round;
    return filter({seq(any_word, open, "s", close), seq(open, "s", close), seq("s")}).build();
}

}  // namespace

SpellCheck::SpellCheck(std::shared_ptr<const spell::Dictionary> dictionary, Dialect dialect)
    : dictionary_(std::move(dictionary)), dialect_(dialect), parenthetical_plural_s_(parenthetical_plural_s_expr()) {}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kSpellCheckExamples[] = {{"I recieve the letter.", "I receive the letter."}};
constexpr std::string_view kSpellCheckAllows[] = {"I receive the letter."};

OwnSentences SpellCheck::own_sentences() const { return {kSpellCheckExamples, kSpellCheckAllows}; }

std::string_view SpellCheck::description() const { return "Looks and provides corrections for misspelled words."; }

bool SpellCheck::is_misspelled(const Token& token, std::u32string_view word) const {
    const DictWordMetadata* metadata = token.kind.metadata();
    if (is_all_caps(word)) {
        // Capitals are a way of writing any word.
        if (metadata) return !metadata->belongs_to(dialect_);
        // Capitals the list lacks name a constant, a variable or an acronym ("TREESAME",
        // "SIGPIPE", "CVSROOT"), unless one slip away from a word ("RECIEVE").
        return !context_predicates::is_unknown_acronym(word) && is_one_slip_from_a_word(word);
    }
    // The plural of an acronym: "ACLs", "ROMs".
    if (word.size() > 2 && word.back() == U's') {
        const std::u32string_view stem = word.substr(0, word.size() - 1);
        if (is_all_caps(stem) && (dictionary_->get_word_metadata(stem) || context_predicates::is_unknown_acronym(stem))) {
            return false;
        }
    }
    // An acronym with an ending: "APT's", "CC’d".
    if (word.size() > 3 && (word.back() == U's' || word.back() == U'd') &&
        (word[word.size() - 2] == U'\'' || word[word.size() - 2] == U'’')) {
        const std::u32string_view stem = word.substr(0, word.size() - 2);
        if (is_all_caps(stem) && (dictionary_->get_word_metadata(stem) || context_predicates::is_unknown_acronym(stem))) {
            return false;
        }
    }
    if (!metadata) return !has_inner_capital(word) && !is_verb_of_acronym(word) && !is_prefixed_name(word) && !is_accented_name(word);
    if (!metadata->belongs_to(dialect_)) return true;
    if (dictionary_->contains_exact_word(word) || dictionary_->contains_exact_word(to_lower(word).view())) return false;
    // A word the dictionary lists only with other capitals ("paris") is misspelled, except a name
    // that its bearer writes with an inner capital ("MacKenzie" for the listed "Mackenzie").
    if (!has_inner_capital(word) || !metadata->is_proper_noun()) return true;
    const auto stored = dictionary_->get_correct_capitalization_of(word);
    return !stored || !is_title_case(*stored);
}

bool SpellCheck::is_one_slip_from_a_word(std::u32string_view word) const {
    const auto near = dictionary_->fuzzy_match(to_lower(word).view(), 1, kCandidateLimit);
    return std::any_of(near.begin(), near.end(),
                       [&](const spell::FuzzyMatchResult& m) { return m.metadata->belongs_to(dialect_); });
}

bool SpellCheck::is_verb_of_acronym(std::u32string_view word) const {
    for (std::u32string_view ending : {std::u32string_view(U"ing"), std::u32string_view(U"ed"), std::u32string_view(U"es")}) {
        if (word.size() < ending.size() + 2 || !word.ends_with(ending)) continue;
        const std::u32string_view stem = word.substr(0, word.size() - ending.size());
        if (is_all_caps(stem) && (dictionary_->get_word_metadata(stem) || context_predicates::is_unknown_acronym(stem))) {
            return true;
        }
    }
    return false;
}

bool SpellCheck::is_prefixed_name(std::u32string_view word) const {
    constexpr std::size_t kLongestPrefix = 3;
    constexpr std::size_t kShortestTail = 3;
    std::size_t capitals = 0;
    while (capitals < word.size() && common::unicode::is_uppercase(word[capitals])) ++capitals;
    // The last capital starts the tail: "KMail" is "K" and "Mail".
    if (capitals < 2 || capitals > kLongestPrefix + 1 || word.size() - (capitals - 1) < kShortestTail) return false;
    const std::u32string_view tail = word.substr(capitals - 1);
    if (!std::all_of(tail.begin() + 1, tail.end(), [](char32_t c) { return common::unicode::is_lowercase(c); })) {
        return false;
    }
    return knows(tail) || is_possessive_of_known_noun(tail);
}

bool SpellCheck::is_accented_name(std::u32string_view word) const {
    const auto plain = without_accents(word);
    if (!plain || !is_title_case(word)) return false;
    std::u32string_view name = *plain;
    if (name.size() > 2 && (name.ends_with(U"'s") || name.ends_with(U"’s"))) name.remove_suffix(2);
    const DictWordMetadata* metadata = dictionary_->get_word_metadata(name);
    return metadata && metadata->is_proper_noun() && dictionary_->contains_exact_word(name);
}

bool SpellCheck::knows(std::u32string_view word) const {
    const DictWordMetadata* metadata = dictionary_->get_word_metadata(word);
    return metadata && metadata->belongs_to(dialect_) &&
           (dictionary_->contains_exact_word(word) || dictionary_->contains_exact_word(to_lower(word).view()));
}

bool SpellCheck::knows_in_other_capitals(std::u32string_view word) const {
    const auto stored = dictionary_->get_correct_capitalization_of(word);
    return stored && knows(*stored);
}

bool SpellCheck::is_possessive_of_known_noun(std::u32string_view word) const {
    const char32_t apostrophe = word.size() >= 3 ? word[word.size() - 2] : U' ';
    if ((word.back() != U's' && word.back() != U'S') || (apostrophe != U'\'' && apostrophe != U'’')) return false;
    const std::u32string_view noun = word.substr(0, word.size() - 2);
    const DictWordMetadata* metadata = dictionary_->get_word_metadata(noun);
    return metadata && metadata->is_noun() && !metadata->is_plural_noun() && knows(noun);
}

bool SpellCheck::is_part_of_known_hyphenation(const Document& document, std::size_t i,
                                              std::optional<HyphenatedRun>& run) const {
    const std::vector<Token>& tokens = document.tokens();
    auto hyphen = [&](std::size_t j) { return tokens[j].kind.is_punctuation_kind(Punctuation::Hyphen); };
    // A suffix that English joins with a hyphen: "n-th", "commit-ish", "git-ness".
    static constexpr std::string_view kSuffixes[] = {"th", "st", "nd", "rd", "ish", "ishes", "ness", "ing", "ed"};
    if (i >= 2 && hyphen(i - 1) && tokens[i - 2].kind.is_word_like() &&
        eq_any_ignore_ascii_case_str(tokens[i].get_ch(document.source()), kSuffixes)) {
        return true;
    }
    if (!run || i < run->first || i > run->last || (i - run->first) % 2 != 0) {
        HyphenatedRun found;
        found.first = i;
        while (found.first >= 2 && hyphen(found.first - 1) && tokens[found.first - 2].kind.is_word()) found.first -= 2;
        found.last = i;
        while (found.last + 2 < tokens.size() && hyphen(found.last + 1) && tokens[found.last + 2].kind.is_word()) {
            found.last += 2;
        }
        expr::steps += found.last - found.first + 1;
        if (found.first != found.last) {
            const std::u32string_view whole = document.source().substr(
                tokens[found.first].span.start, tokens[found.last].span.end - tokens[found.first].span.start);
            // Written closed in the list: "criss-cross" for "crisscross".
            std::u32string closed;
            for (char32_t c : whole) {
                if (c != U'-') closed.push_back(c);
            }
            found.known = knows(whole) || knows(closed);
        }
        run = found;
    }
    if (run->first == run->last) return false;
    // A name or an acronym the list holds in other capitals, written in lower case as a part of
    // a mailing list's, a package's or a command's name: "debian-user", "http-backend",
    // "commit-id".
    const std::u32string_view part = tokens[i].get_ch(document.source());
    if (tokens[i].kind.metadata() && knows_in_other_capitals(part) &&
        std::none_of(part.begin(), part.end(), [](char32_t c) { return common::unicode::is_uppercase(c); })) {
        return true;
    }
    return run->known;
}

SpellCheck::Suggestions SpellCheck::uncached_suggest_correct_spelling(std::u32string_view word) const {
    Suggestions kept;
    // The list within 4 edits is ordered by distance, so the nearest candidates within 3 edits
    // are its first ones: one search serves the two widenings.
    std::optional<std::vector<spell::FuzzyMatchResult>> wide;
    for (std::uint8_t distance = 2; distance <= 4 && kept.words.empty(); ++distance) {
        std::vector<spell::FuzzyMatchResult> candidates;
        if (distance == 2) {
            candidates = dictionary_->fuzzy_match(word, distance, kCandidateLimit);
        } else {
            if (!wide) wide = dictionary_->fuzzy_match(word, 4, kCandidateLimit);
            for (const spell::FuzzyMatchResult& m : *wide) {
                if (m.edit_distance <= distance) candidates.push_back(m);
            }
        }
        for (std::u32string_view candidate : spell::order_suggestions(word, candidates)) {
            const DictWordMetadata* metadata = dictionary_->get_word_metadata(candidate);
            if (!metadata || !metadata->belongs_to(dialect_)) continue;
            if (kept.words.empty()) {
                kept.best_distance = std::find_if(candidates.begin(), candidates.end(), [&](const spell::FuzzyMatchResult& m) {
                                         return m.word == candidate;
                                     })->edit_distance;
            }
            kept.words.emplace_back(candidate);
            if (kept.words.size() == kMaxSuggestions) break;
        }
    }
    return kept;
}

const SpellCheck::Suggestions& SpellCheck::suggest(std::u32string_view word) {
    std::u32string key(word);
    if (const auto* cached = cache_.get(key)) return *cached;
    if (auto found = ahead_.find(key); found != ahead_.end()) {
        cache_.put(key, std::move(found->second));
        ahead_.erase(found);
    } else {
        cache_.put(key, uncached_suggest_correct_spelling(word));
    }
    return *cache_.get(key);
}

void SpellCheck::look_ahead(const Document& document) {
    ahead_.clear();
    // Fewer tokens hold fewer words: a short check looks at none of them twice.
    if (document.tokens().size() < kLookAheadFrom) return;
    const std::u32string_view source = document.source();
    // One token of each misspelled word the cache lacks. A word in capitals takes a search of its
    // own to tell whether it is misspelled: the threads tell.
    std::vector<const Token*> words;
    std::unordered_set<std::u32string_view> seen;
    for (const Token& token : document.tokens()) {
        if (!token.kind.is_word()) continue;
        const std::u32string_view word = token.get_ch(source);
        if (is_laughter(word) || !seen.insert(word).second || cache_.contains(std::u32string(word))) continue;
        if (!is_all_caps(word) && (!is_misspelled(token, word) || is_possessive_of_known_noun(word))) continue;
        words.push_back(&token);
    }
    if (words.size() < kLookAheadFrom) return;
    std::vector<std::optional<Suggestions>> found(words.size());
    std::atomic<std::size_t> next = 0;
    // A search that fails (memory) leaves its word to the run that needs it.
    auto search = [&] {
        try {
            for (std::size_t k; (k = next.fetch_add(1)) < words.size();) {
                const std::u32string_view word = words[k]->get_ch(source);
                // Only a word in capitals is yet to be told misspelled.
                if (!is_all_caps(word) || (is_misspelled(*words[k], word) && !is_possessive_of_known_noun(word))) {
                    found[k] = uncached_suggest_correct_spelling(word);
                }
            }
        } catch (const std::exception&) {
            next = words.size();
        }
    };
    {
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kLookAheadThreads);
        std::vector<std::jthread> helpers;
        try {
            for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(search);
        } catch (const std::system_error&) {
            // Fewer threads than asked for: those that started and this one do the searches.
        }
        search();
    }
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (found[k]) ahead_.emplace(words[k]->get_ch(source), std::move(*found[k]));
    }
}

std::vector<Lint> SpellCheck::lint(const Document& document) {
    std::vector<Lint> out;
    std::u32string_view source = document.source();
    const std::vector<Token>& tokens = document.tokens();
    // Names the paragraph uses inside its sentences, and the lints on capitalised words the list
    // lacks that stand first in their sentence: the same name there is no misspelling either.
    std::vector<std::u32string_view> names;
    std::vector<std::pair<std::size_t, std::u32string_view>> first_words;
    auto end_paragraph = [&] {
        for (auto it = first_words.rbegin(); it != first_words.rend(); ++it) {
            if (std::find(names.begin(), names.end(), it->second) != names.end()) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(it->first));
            }
        }
        names.clear();
        first_words.clear();
    };
    context_predicates::ProseRuns prose_runs(tokens);
    std::optional<HyphenatedRun> hyphenated_run;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind.is_paragraph_break()) end_paragraph();
        if (!token.kind.is_word()) continue;
        std::u32string_view word = token.get_ch(source);
        if (is_laughter(word) || prose_runs.is_not_prose(i, word) || is_item_label(tokens, i, word) ||
            context_predicates::is_quoted_alone(token.span, source, /*brackets=*/false) ||
            (word == U"i" && context_predicates::is_letter_variable(tokens, i, source)) ||
            !is_misspelled(token, word) || context_predicates::is_joined_to_code_mark(token.span, source) ||
            is_possessive_of_known_noun(word) ||
            is_part_of_known_hyphenation(document, i, hyphenated_run)) {
            continue;
        }

        // A capitalised word among names is one of them: known before any search.
        const bool unknown_title = !token.kind.metadata() && is_title_case(word);
        const bool inside = is_inside_sentence(tokens, i);
        if (unknown_title && inside && is_in_run_of_names(tokens, source, i)) {
            names.push_back(word);
            continue;
        }
        const Suggestions& found = suggest(word);
        if (unknown_title && inside && !is_name_slip(*dictionary_, word, found.words, found.best_distance)) {
            names.push_back(word);
            continue;
        }
        std::vector<std::u32string> suggestions = found.words;
        if (unknown_title && !inside) first_words.emplace_back(out.size(), word);
        copy_initial_capital(word, suggestions);

        Lint lint;
        lint.span = token.span;
        lint.lint_kind = LintKind::Spelling;
        lint.priority = 63;
        lint.message = suggestions.size() == 1
                           ? fmt::format("Did you mean `{}`?", common::utf8::encode(suggestions.front()))
                           : fmt::format("Did you mean to spell `{}` this way?", common::utf8::encode(word));
        for (std::u32string& s : suggestions) lint.suggestions.push_back(Suggestion::replace_with(std::move(s)));
        out.push_back(std::move(lint));
    }
    end_paragraph();
    remove_lints_overlapping_expr(*parenthetical_plural_s_, document, out);
    return out;
}

}  // namespace lexoran_core::linting

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> spell_check_rules() {
    static const Rule rules[] = {
        plain("spelling", "SpellCheck", [](const SharedDictionary& dictionary) -> std::unique_ptr<Linter> {
            return std::make_unique<SpellCheck>(dictionary, Dialect::American);
        }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
