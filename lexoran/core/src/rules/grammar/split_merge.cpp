// Split, merged and other compound rules.
#include "rules/grammar/split_merge.h"

#include <algorithm>

#include "common/utf8.h"
#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core::linting {

using namespace kit;

namespace {

using common::utf8::encode;

bool is_upper_letter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && case_of(c) == Case::Upper); }

// ---- SplitWords.

// "haha", "HAHAH": laughter, not two words.
bool is_haha(std::u32string_view w) {
    if (w.size() < 2) return false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char32_t c = ascii_lower(w[i]);
        if (c != (i % 2 == 0 ? U'h' : U'a')) return false;
    }
    return true;
}

bool is_function_word(const DictWordMetadata& m) {
    return m.preposition || m.is_determiner() || m.is_conjunction() || m.is_pronoun();
}

struct Split {
    std::u32string_view left;
    std::u32string_view right;
    bool strong;
};

// Of the one-letter words only "a" and "I" stand alone: "xeyes" is no "x eyes".
bool stands_alone(std::u32string_view part) {
    return part.size() > 1 || ascii_lower(part[0]) == U'a' || ascii_lower(part[0]) == U'i';
}

// A name, not words run together: a capital after the first letter ("IBus", "IMAP"), characters
// that join it to code ("apt-listbugs", "--listfiles", "$proxymaster", "sizeof(int)",
// "oflag=sync"), or quotes or brackets around it alone ("'queueonly'", "(lesspipe)").
bool reads_as_name(Span word, std::u32string_view source) {
    std::u32string_view w = word.get_content(source);
    if (std::any_of(w.begin() + 1, w.end(), is_upper_letter)) return true;
    const char32_t before = word.start > 0 ? source[word.start - 1] : U' ';
    const char32_t after = word.end < source.size() ? source[word.end] : U' ';
    if (std::u32string_view(U"-$=").find(before) != std::u32string_view::npos) return true;
    if (std::u32string_view(U"-=(").find(after) != std::u32string_view::npos) return true;
    return context_predicates::is_quoted_alone(word, source);
}

// Particles that English joins to a word to make a closed compound: "checkin", "signoff",
// "scrollback", "caseless" after it; "backlight", "downstream", "superproject" before it.
constexpr std::string_view kTrailingParticles[] = {"in", "on", "off", "out", "over", "up", "down", "back", "away", "less"};
constexpr std::string_view kLeadingParticles[] = {"back", "down", "up", "out", "over", "under", "counter", "super"};

// A compound that English forms this way, not two words run together: a noun and a trailing
// particle, a leading particle and a content word, an adjective and a noun, or a verb and the
// agent ending "or" ("grantor", "requestor"). "infront", "upto" and "alot" join small words and stay splits.
bool is_formed_compound(std::u32string_view left, std::u32string_view right, const DictWordMetadata& l,
                        const DictWordMetadata& r) {
    if (left.size() >= 3 && eq_any_ignore_ascii_case_str(right, kTrailingParticles)) return l.is_noun();
    if (right.size() >= 3 && eq_any_ignore_ascii_case_str(left, kLeadingParticles)) return !is_function_word(r);
    // An adjective and a noun: "quicksort", "realtime", "softphones".
    if (left.size() >= 3 && right.size() >= 3 && l.is_adjective() && r.is_noun() && !is_function_word(l) &&
        !is_function_word(r)) {
        return true;
    }
    return left.size() >= 4 && eq_any_ignore_ascii_case_str(right, {"or"}) && l.is_verb();
}

std::vector<Split> accepted_splits(std::u32string_view w, const spell::Dictionary& dict) {
    std::vector<std::size_t> lengths;
    for (std::u32string_view prefix : dict.find_words_with_common_prefix(w)) {
        if (prefix.size() != w.size()) lengths.push_back(prefix.size());
    }
    std::vector<Split> out;
    if (lengths.empty()) return out;
    const auto middle = static_cast<long long>(w.size() / 2);
    const auto size = static_cast<long long>(w.size());
    auto try_at = [&](long long p) {
        if (p <= 0 || p >= size) return;
        const auto at = static_cast<std::size_t>(p);
        if (std::find(lengths.begin(), lengths.end(), at) == lengths.end()) return;
        std::u32string_view left = w.substr(0, at);
        std::u32string_view right = w.substr(at);
        const DictWordMetadata* l = dict.get_word_metadata(left);
        const DictWordMetadata* r = dict.get_word_metadata(right);
        if (!l || !r || !l->common || !r->common || !stands_alone(left) || !stands_alone(right)) return;
        // "relink": a prefix, not the word "re".
        if (eq_any_ignore_ascii_case_str(left, {"re"}) || is_formed_compound(left, right, *l, *r)) return;
        const bool strong = is_function_word(*l) || left.size() < 3 || l->is_adverb() || is_function_word(*r) ||
                            r->is_adverb() || right.size() < 3;
        out.push_back({left, right, strong});
    };
    try_at(middle);
    for (long long d = 1; middle - d > 0 || middle + d < size; ++d) {
        try_at(middle - d);
        try_at(middle + d);
    }
    return out;
}

// A word between two words the dictionary lacks is one of a run of settings or flags
// ("brkint ignpar istrip icrnl"), not words run together.
bool among_unknown_words(const Match& m) {
    if (!m.context) return false;
    auto unknown = [](const Token* t) { return t && t->kind.is_word() && !t->kind.metadata(); };
    const Tokens& before = m.context->before;
    const Tokens& after = m.context->after;
    const Token* left = before.size() >= 2 && before.back().kind.is_whitespace() ? &before[before.size() - 2] : nullptr;
    const Token* right = after.size() >= 2 && after.front().kind.is_whitespace() ? &after[1] : nullptr;
    return unknown(left) && unknown(right);
}

// A word alone on its line is a term or a value that a list names ("oneline" under "the built-in
// formats:"), not words run together.
bool alone_on_its_line(Span word, std::u32string_view source) {
    auto breaks = [](char32_t c) { return c == U'\n' || c == U'\r' || c == U'\u2028'; };
    std::size_t start = word.start;
    while (start > 0 && (source[start - 1] == U' ' || source[start - 1] == U'\t')) --start;
    std::size_t end = word.end;
    while (end < source.size() && (source[end] == U' ' || source[end] == U'\t')) ++end;
    return (start == 0 || breaks(source[start - 1])) && (end == source.size() || breaks(source[end]));
}

std::optional<Lint> split_words_lint(const Match& m) {
    if (m.size() != 1 || !m.args.dictionary || m[0].kind.metadata()) return std::nullopt;
    std::u32string_view w = m.text(0);
    if (is_haha(w) || context_predicates::is_glued_to_code(m[0].span, m.source) || reads_as_name(m[0].span, m.source)) {
        return std::nullopt;
    }
    if (m.context) {
        const Tokens& before = m.context->before;
        const Tokens unit(before.data(), before.size() + 1 + m.context->after.size());
        if (context_predicates::is_not_prose(unit, before.size(), w)) return std::nullopt;
    }
    // "informations", "backslashed", "inlining": an inflection of a dictionary word that the
    // dictionary lacks, not two words.
    auto inflects_a_word = [&] {
        for (std::u32string_view ending : {U"s", U"d", U"ed", U"ing"}) {
            if (w.size() < ending.size() + 3 || !w.ends_with(ending)) continue;
            std::u32string stem(w.substr(0, w.size() - ending.size()));
            if (m.args.dictionary->get_word_metadata(stem)) return true;
            if (ending == U"ing" && m.args.dictionary->get_word_metadata(stem + U"e")) return true;
        }
        return false;
    };
    if (inflects_a_word() || among_unknown_words(m) || alone_on_its_line(m[0].span, m.source)) return std::nullopt;
    // "lookin'", "keepin'": a dropped g that the apostrophe marks, as dialogue writes it.
    const auto end = m[0].span.end;
    if (w.ends_with(U"in") && end < m.source.size() && (m.source[end] == U'\'' || m.source[end] == U'’') &&
        m.args.dictionary->get_word_metadata(std::u32string(w) + U"g")) {
        return std::nullopt;
    }
    std::vector<Split> splits = accepted_splits(w, *m.args.dictionary);
    // Two content words run together ("netfilter", "reportbug", "busybox") are far more often a
    // name than a missing space; a slip runs a small word into its neighbour ("thecat", "alot").
    std::erase_if(splits, [](const Split& s) { return !s.strong; });
    // "mybranch", "newvalue", "nouser": a placeholder or a setting named after what it holds, a
    // possessive, "new" or "no" run into a noun; the spelling check flags a slip of that shape too.
    const spell::Dictionary& dict = *m.args.dictionary;
    std::erase_if(splits, [&](const Split& s) {
        if (!eq_any_ignore_ascii_case_str(s.left, {"my", "our", "your", "new", "no"})) return false;
        const DictWordMetadata* right = dict.get_word_metadata(s.right);
        return right && right->is_noun() && !right->is_pronoun();
    });
    if (splits.empty()) return std::nullopt;
    std::vector<Suggestion> suggestions;
    for (const Split& s : splits) {
        suggestions.push_back(Suggestion::replace_with(std::u32string(s.left) + U" " + std::u32string(s.right)));
    }
    auto lint = m.lint(whole, std::move(suggestions));
    if (!lint) return lint;
    if (splits.size() == 1) {
        const Split& s = splits.front();
        const char* how = s.left.size() == 1 || s.right.size() == 1 ? "possibly" : "probably";
        lint->message = "`" + encode(w) + "` should " + how + " be written as `" + encode(s.left) + " " +
                        encode(s.right) + "`.";
    } else {
        lint->message = "`" + encode(w) + "` has a missing space between words.";
    }
    return lint;
}

// ---- OpenTheLight.

std::optional<Lint> open_the_light_lint(const Match& m) {
    if (m.size() == 7 && !(m[4].kind.is_plural_noun() && m[6].kind.is_noun())) return std::nullopt;
    std::u32string_view open = m.text(0);
    const char* turn = nullptr;
    const char* switch_ = nullptr;
    if (open.ends_with(U"ing")) {
        turn = switch_ = "ing";
    } else if (open.ends_with(U"ed")) {
        turn = switch_ = "ed";
    } else if (open.ends_with(U"s")) {
        turn = "s";
        switch_ = "es";
    } else {
        turn = switch_ = "";
    }
    // The case comes from the open word alone: copied over the whole match, "Opening the TV"
    // would give "Switching oN".
    return m.lint(token(0), {Suggestion::replace_with_match_case_str(std::string("turn") + turn + " on", open),
                             Suggestion::replace_with_match_case_str(std::string("switch") + switch_ + " on", open)});
}

// ---- DoubleClick.

std::optional<Lint> double_click_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    std::u32string_view span_text = m.text(tokens(0, 2));
    return m.lint(tokens(0, 2), {Suggestion::replace_with_match_case(
                                     std::u32string(m.text(0)) + U"-" + std::u32string(m.text(2)), span_text)});
}

const Pattern kDoubleClickWords = shared(seq("double", ws, word_set({"click", "clicked", "clicking", "clicks"})));

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kMergeWordsExamples[] = {
    {"It isn t so.", "It isn't so."},
    {"We went to gether.", "We went together."},
};
constexpr std::string_view kMergeWordsAllows[] = {"We went together."};

OwnSentences MergeWords::own_sentences() const { return {kMergeWordsExamples, kMergeWordsAllows}; }

std::vector<Lint> MergeWords::lint(const Document& document) {
    std::vector<Lint> out;
    const auto& t = document.tokens();
    std::u32string_view source = document.source();
    auto known = [&](std::u32string_view text) { return dictionary_->get_word_metadata(text) != nullptr; };
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        if (!t[i].kind.is_word() || !t[i + 1].kind.is_whitespace() || !t[i + 2].kind.is_word()) continue;
        std::u32string_view a = t[i].get_ch(source);
        std::u32string_view b = t[i + 2].get_ch(source);
        // Single capitals such as "I" and the article "a" are never joined.
        if (a.size() == 1 && (is_upper_letter(a[0]) || (a == U"a" && b.size() > 1))) continue;
        if (b.size() == 1 && (is_upper_letter(b[0]) || b == U"a" || (a.size() == 1 && a == U"a"))) continue;
        const bool both_known = known(a) && known(b);
        if (both_known) continue;
        const Span span(t[i].span.start, t[i + 2].span.end);
        auto add = [&](std::u32string joined, const char* message) {
            if (!known(joined)) return;
            Lint lint;
            lint.span = span;
            lint.lint_kind = LintKind::WordChoice;
            lint.suggestions.push_back(Suggestion::replace_with(std::move(joined)));
            lint.message = message;
            lint.priority = 63;
            out.push_back(std::move(lint));
        };
        add(std::u32string(a) + std::u32string(b), "It seems these words would go better together.");
        add(std::u32string(a) + U"'" + std::u32string(b), "It seems you intended to make this a contraction.");
    }
    return out;
}

namespace split_merge {

const RuleRow kSplitWords{
    .name = "SplitWords",
    .pattern = any_word,
    .reads_context = true,
    .make = split_words_lint,
    .kind = LintKind::Typo,
    .priority = 31,
    .description = "Finds missing spaces in improper compound words.",
    .examples = {
        {"I saw thecat outside.", "I saw the cat outside."},
    },
    .allows = {"I saw the cat outside."},
};

const RuleRow kOpenTheLight{
    .name = "OpenTheLight",
    .pattern = [] {
        const Pattern a = shared(seq(word_set({"open", "opens", "opened", "opening"}), ws, determiner, ws,
                                     word_set({"aircon", "cellphone", "fan", "handphone", "heater", "heating", "lamp",
                                               "light", "lights", "radio", "telephone", "television", "TV"})));
        return longest_of(a, seq(a, ws, noun));
    }(),
    .make = open_the_light_lint,
    .kind = LintKind::WordChoice,
    .priority = 63,
    .message = "Are you accessing the device's internals or `turning` it `on`?",
    .description = "Corrects using `open` instead of `turn on` or `switch on`",
    .examples = {
        {"Please open the light.", "Please turn on the light."},
    },
    .allows = {"Please turn on the light.", "Open the light switch panel."},
};

const RuleRow kCompoundSubjectI{
    .name = "CompoundSubjectI",
    .pattern = seq(anchor_start, word_set({"my", "your", "her", "his", "their", "our"}), ws, nominal, ws, "and", ws,
                   "me", ws, kind_either(&TokenKind::is_verb, &TokenKind::is_auxiliary_verb)),
    .span = the_only_token("me"),
    .suggestions = {replace_exactly("I")},
    .kind = LintKind::Grammar,
    .priority = 31,
    .message = "Use `I` when this pronoun is part of a compound subject.",
    .description = "Promotes `I` in compound subjects headed by a possessive determiner.",
    .examples = {
        {"My sister and me were late.", "My sister and I were late."},
    },
    .allows = {"My sister and I were late.", "They saw my sister and me at the park."},
};

const RuleRow kDoubleClick{
    .name = "DoubleClick",
    .pattern = any_of(seq(kDoubleClickWords, ws, any_word), seq(kDoubleClickWords, punctuation)),
    .make = double_click_lint,
    .kind = LintKind::Punctuation,
    .priority = 40,
    .message = "Add a hyphen to this command.",
    .description = "Encourages hyphenating `double-click` and its inflections.",
    .examples = {
        {"Double click the icon.", "Double-click the icon."},
    },
    .allows = {"Double-click the icon."},
};

}  // namespace split_merge

}  // namespace lexoran_core::linting

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> split_merge_rules() {
    static const Rule rules[] = {
        chunk("compounds", split_merge::kCompoundSubjectI),
        chunk("compounds", split_merge::kDoubleClick),
        plain("compounds", "MergeWords", [](const SharedDictionary& dictionary) -> std::unique_ptr<Linter> {
            return std::make_unique<MergeWords>(dictionary);
        }),
        chunk("compounds", split_merge::kOpenTheLight),
        chunk("compounds", split_merge::kSplitWords, Takes::WordTrie),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
