// The clean-up passes run after lexing: they merge whitespace runs, dotted initialisms, ordinal
// suffixes, ellipses, dotted truncations and endings, a few fixed abbreviations, and pair
// quotation marks. Each pass marks the tokens it removes and compacts the list once, so every
// pass is linear in the number of tokens.
#include <algorithm>
#include <array>

#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/document.h"
#include "text/expr/first_match_of.h"
#include "text/expr/repeating.h"
#include "text/expr/sequence_expr.h"
#include "text/patterns/word.h"

namespace lexoran_core {

namespace {

using Kind = Punctuation::Kind;

// Tokens marked for removal by the current pass; the list is compacted once, at the end of the
// pass, and only when something was removed.
class Removal {
public:
    explicit Removal(std::vector<Token>& tokens) : tokens_(tokens) {}
    void remove(std::size_t i) {
        if (removed_.empty()) removed_.resize(tokens_.size(), false);
        removed_[i] = true;
    }
    // Widens the token at `first` over the tokens up to and including `last` and removes those.
    void merge(std::size_t first, std::size_t last) {
        tokens_[first].span.end = tokens_[last].span.end;
        for (std::size_t i = first + 1; i <= last; ++i) remove(i);
    }
    ~Removal() {
        if (removed_.empty()) return;
        std::size_t out = 0;
        while (!removed_[out]) ++out;
        for (std::size_t i = out; i < tokens_.size(); ++i) {
            if (!removed_[i]) {
                if (out != i) tokens_[out] = std::move(tokens_[i]);
                ++out;
            }
        }
        tokens_.resize(out);
    }

private:
    std::vector<Token>& tokens_;
    std::vector<bool> removed_;
};

bool is_punct(const Token& t, Kind kind) { return t.kind.is_punctuation_kind(kind); }

std::u32string_view chars_of(const Token& t, std::u32string_view src) { return t.span.get_content(src); }

bool is_word_equal(const Token& t, std::u32string_view src, std::string_view lower) {
    return t.kind.is_word() && eq_str(chars_of(t, src), lower);
}

void merge_spaces(std::vector<Token>& tokens) {
    Removal removal(tokens);
    for (std::size_t i = 0; i < tokens.size();) {
        auto* first = tokens[i].kind.get_if<TokenKind::Space>();
        if (!first) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t width = first->width;
        while (j < tokens.size() && tokens[j].kind.is_space() && tokens[j].span.start == tokens[j - 1].span.end) {
            width += tokens[j].kind.get_if<TokenKind::Space>()->width;
            ++j;
        }
        if (j > i + 1) {
            first->width = width;
            removal.merge(i, j - 1);
        }
        i = j;
    }
}

// Runs of newline tokens become their first token with the counts summed; a newline of two or
// more line feeds then becomes a paragraph break.
void merge_newlines_and_mark_paragraphs(std::vector<Token>& tokens) {
    Removal removal(tokens);
    for (std::size_t i = 0; i < tokens.size();) {
        auto* first = tokens[i].kind.get_if<TokenKind::Newline>();
        if (!first) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t count = first->count;
        while (j < tokens.size() && tokens[j].kind.is_newline()) {
            count += tokens[j].kind.get_if<TokenKind::Newline>()->count;
            ++j;
        }
        if (j > i + 1) removal.merge(i, j - 1);
        if (count >= 2) {
            tokens[i].kind = TokenKind::ParagraphBreak{};
        } else {
            first->count = count;
        }
        i = j;
    }
}

// U.S.A., e.g., i.e. and a lone capital with its period become one word; the last token of the
// list never serves as the period.
void merge_dotted_initialisms(std::vector<Token>& tokens) {
    if (tokens.size() < 2) return;
    Removal removal(tokens);
    bool run_open = false;
    std::size_t run_first = 0;
    std::size_t run_last = 0;
    auto close = [&] {
        if (run_open) removal.merge(run_first, run_last);
        run_open = false;
    };
    for (std::size_t k = 1; k < tokens.size() - 1;) {
        const Token& letter = tokens[k - 1];
        bool pair = letter.kind.is_word() && letter.span.len() == 1 && is_punct(tokens[k], Kind::Period);
        if (pair) {
            if (!run_open) {
                run_open = true;
                run_first = k - 1;
            }
            run_last = k;
            k += 2;
        } else {
            close();
            k += 1;
        }
    }
    close();
}

void merge_number_suffixes(std::vector<Token>& tokens, std::u32string_view src) {
    if (tokens.size() < 2) return;
    struct SuffixRow {
        std::string_view text;
        NumberSuffix suffix;
    };
    static constexpr SuffixRow kSuffixes[] = {
        {"th", NumberSuffix::Th}, {"st", NumberSuffix::St}, {"nd", NumberSuffix::Nd}, {"rd", NumberSuffix::Rd}};
    Removal removal(tokens);
    for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
        auto* number = tokens[k].kind.get_if<TokenKind::Number>();
        const Token& word = tokens[k + 1];
        if (!number || !word.kind.is_word() || word.span.len() != 2) continue;
        for (const auto& row : kSuffixes) {
            if (eq_str(chars_of(word, src), row.text)) {
                number->suffix = row.suffix;
                removal.merge(k, k + 1);
                ++k;
                break;
            }
        }
    }
}

// Two or more consecutive periods.
expr::BoxedExpr uncached_ellipsis_pattern() {
    return std::make_unique<expr::Repeating>(expr::boxed(expr::SequenceExpr().then_period()), 2);
}

// etc., vs., esp. and et al.; the two words of "et al." stand one whitespace token apart.
expr::BoxedExpr uncached_dotted_truncation_expr() {
    return std::make_unique<expr::FirstMatchOf>(expr::exprs(
        expr::SequenceExpr().then_word_set({"esp", "etc", "vs"}).then_period(),
        expr::SequenceExpr()
            .then(patterns::Word("et"))
            .then_kind_where(&TokenKind::is_whitespace)
            .then(patterns::Word("al"))
            .then_period()));
}

// Built once per thread and shared by every document built on it.
const expr::Expr& ELLIPSIS_EXPR() {
    thread_local const expr::BoxedExpr expr = uncached_ellipsis_pattern();
    return *expr;
}

const expr::Expr& DOTTED_TRUNCATION_EXPR() {
    thread_local const expr::BoxedExpr expr = uncached_dotted_truncation_expr();
    return *expr;
}

// The matches of a fix-up expression over the whole list, left to right without overlap, as the
// match driver reports them. Both expressions match only from a cursor whose token passes
// `may_start` (a period; a word of two or three characters), so other cursors are not run.
template <class MayStart>
std::vector<Span> matches_of(const expr::Expr& expr, const std::vector<Token>& tokens, std::u32string_view src,
                             MayStart may_start) {
    std::vector<Span> found;
    expr::UnitMemo memo(tokens, src);
    expr::UnitMemo::Active remembering(memo);
    for (std::size_t cursor = 0; cursor < tokens.size();) {
        if (may_start(tokens[cursor])) {
            ++expr::steps;
            if (auto match = expr.run(cursor, tokens, src); match && !match->is_empty()) {
                found.push_back(*match);
                cursor = match->end;
                continue;
            }
        }
        ++cursor;
    }
    return found;
}

// Every match becomes a single ellipsis over its periods.
void merge_ellipses(std::vector<Token>& tokens, std::u32string_view src) {
    auto found = matches_of(ELLIPSIS_EXPR(), tokens, src, [](const Token& t) { return is_punct(t, Kind::Period); });
    Removal removal(tokens);
    for (Span match : found) {
        tokens[match.start].kind = Punctuation(Kind::Ellipsis);
        removal.merge(match.start, match.end - 1);
    }
}

// Every match becomes its first word, widened over the match.
void merge_dotted_truncations(std::vector<Token>& tokens, std::u32string_view src) {
    auto found = matches_of(DOTTED_TRUNCATION_EXPR(), tokens, src, [](const Token& t) {
        return t.kind.is_word() && t.span.len() >= 2 && t.span.len() <= 3;
    });
    Removal removal(tokens);
    for (Span match : found) removal.merge(match.start, match.end - 1);
}

constexpr std::string_view kTopLevelDomains[] = {
    "ai",   "app", "blog", "co",   "com",  "dev",  "edu",  "gov", "info", "io",   "me",   "mil", "net",  "org",
    "shop", "tech", "uk",  "us",   "xyz",  "jp",   "de",   "fr",  "br",   "it",   "ru",   "es",  "pl",   "ca",
    "au",   "cn",  "in",   "nl",   "eu",   "ch",   "id",   "at",  "kr",   "cz",   "mx",   "be",  "tv",   "se",
    "tr",   "tw",  "al",   "ua",   "ir",   "vn",   "cl",   "sk",  "ly",   "cc",   "to",   "no",  "fi",   "pt",
    "dk",   "ar",  "hu",   "tk",   "gr",   "il",   "news", "ro",  "my",   "biz",  "ie",   "za",  "nz",   "sg",
    "ee",   "th",  "pe",   "bg",   "hk",   "rs",   "lt",   "link", "ph", "club", "si",   "site", "mobi", "by",
    "cat",  "wiki", "la",  "ga",   "xxx",  "cf",   "hr",   "ng",  "jobs", "online", "kz", "ug",  "gq",   "ae",
    "is",   "lv",  "pro",  "fm",   "tips", "ms",   "sa",   "int",
};
static_assert(std::size(kTopLevelDomains) == 106);

bool all_ascii_letters(std::u32string_view chars) {
    return !chars.empty() && std::all_of(chars.begin(), chars.end(), is_ascii_letter);
}

bool is_top_level_domain(std::u32string_view chars) {
    if (!all_ascii_letters(chars)) return false;
    return std::any_of(std::begin(kTopLevelDomains), std::end(kTopLevelDomains),
                       [&](std::string_view tld) { return eq_str(chars, tld); });
}

bool is_file_extension(std::u32string_view chars) {
    if (chars.size() > 3 || !all_ascii_letters(chars)) return false;
    bool all_lower = std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c >= U'a' && c <= U'z'; });
    bool all_upper = std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c >= U'A' && c <= U'Z'; });
    return all_lower || all_upper;
}

// A period followed by a top-level domain (first) or a file extension, standing alone between
// whitespace (or the ends of the list) or inside round brackets, becomes one opaque token: the
// .com in "the .com bubble", the .txt in "see .txt files". One sweep serves both endings: a
// site's context is whitespace or brackets, which neither kind of merge changes.
void merge_dotted_endings(std::vector<Token>& tokens, std::u32string_view src) {
    if (tokens.size() < 2) return;
    Removal removal(tokens);
    auto is_space_or_absent = [&](std::ptrdiff_t k) {
        return k < 0 || static_cast<std::size_t>(k) >= tokens.size() || tokens[k].kind.is_whitespace();
    };
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const Token& word = tokens[i];
        if (!is_punct(tokens[i - 1], Kind::Period) || !word.kind.is_word()) continue;
        auto chars = chars_of(word, src);
        if (!is_top_level_domain(chars) && !is_file_extension(chars)) continue;
        auto before = static_cast<std::ptrdiff_t>(i) - 2;
        auto after = static_cast<std::ptrdiff_t>(i) + 1;
        bool standing_alone = is_space_or_absent(before) && is_space_or_absent(after);
        bool bracketed = before >= 0 && static_cast<std::size_t>(after) < tokens.size() &&
                         is_punct(tokens[before], Kind::OpenRound) && is_punct(tokens[after], Kind::CloseRound);
        if (!standing_alone && !bracketed) continue;
        tokens[i - 1].kind = TokenKind::Opaque{};
        removal.merge(i - 1, i);
        ++i;
    }
}

void merge_tldr(std::vector<Token>& tokens, std::u32string_view src) {
    if (tokens.size() < 3) return;
    Removal removal(tokens);
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        const Token& last = tokens[i + 2];
        if (is_word_equal(tokens[i], src, "tl") && is_punct(tokens[i + 1], Kind::Semicolon) && last.kind.is_word() &&
            eq_any_ignore_ascii_case_str(chars_of(last, src), {"dr", "drs"})) {
            removal.merge(i, i + 2);
            i += 2;
        }
    }
}

// One-letter words joined by `joiner` that form one of the listed pairs, such as Q&A or n/a.
void merge_letter_pairs(std::vector<Token>& tokens, std::u32string_view src, Kind joiner,
                        std::initializer_list<std::string_view> pairs) {
    if (tokens.size() < 3) return;
    Removal removal(tokens);
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        const Token& a = tokens[i];
        const Token& b = tokens[i + 2];
        if (!a.kind.is_word() || a.span.len() != 1 || !is_punct(tokens[i + 1], joiner) || !b.kind.is_word() ||
            b.span.len() != 1) {
            continue;
        }
        char32_t first = ascii_lower(src[a.span.start]);
        char32_t second = ascii_lower(src[b.span.start]);
        for (auto pair : pairs) {
            if (char32_t(pair[0]) == first && char32_t(pair[2]) == second) {
                removal.merge(i, i + 2);
                i += 2;
                break;
            }
        }
    }
}

bool is_opening_context(const Token& before) {
    if (before.kind.is_whitespace()) return true;
    const auto* p = before.kind.as_punctuation();
    if (!p) return false;
    switch (p->kind()) {
        case Kind::EnDash:
        case Kind::EmDash:
        case Kind::OpenSquare:
        case Kind::OpenRound:
        case Kind::OpenCurly:
        case Kind::Apostrophe:
        case Kind::LessThan:
        case Kind::OpenSingle: return true;
        default: return false;
    }
}

void pair_quotes_in(std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    std::vector<std::size_t> candidates;
    bool seen_word_like = false;
    for (std::size_t i = begin; i < end; ++i) {
        if (tokens[i].kind.is_quote()) {
            if (i == begin || !seen_word_like || is_opening_context(tokens[i - 1])) candidates.push_back(i);
        }
        if (tokens[i].kind.is_word_like()) seen_word_like = true;
    }
    auto partner_of = [&](std::size_t i) -> Punctuation& {
        return *tokens[i].kind.get_if<TokenKind::Punctuation>();
    };
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        std::size_t open = *it;
        std::size_t close = open + 1;
        while (close < end && !tokens[close].kind.is_quote()) ++close;
        if (close >= end || partner_of(close).partner()) continue;
        partner_of(open).set_partner(close);
        partner_of(close).set_partner(open);
    }
}

// Quotes pair within paragraphs: each paragraph starts at a paragraph break.
void pair_quotes(std::vector<Token>& tokens) {
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= tokens.size(); ++i) {
        if (i == tokens.size() || tokens[i].kind.is_paragraph_break()) {
            pair_quotes_in(tokens, begin, i);
            begin = i;
        }
    }
}

// Which passes can change anything, from one sweep over the lexer's tokens. No pass creates
// the trigger of a later one (merging keeps the neighbours of what it merges, relabelling only
// makes opaque tokens, ellipses and paragraph breaks), so passes without a trigger are skipped.
struct Triggers {
    bool adjacent_spaces = false;
    bool newlines = false;
    bool letter_period = false;
    bool number_word = false;
    bool adjacent_periods = false;
    bool period = false;
    bool semicolon = false;
    bool ampersand = false;
    bool slash = false;
    bool quote = false;
};

Triggers find_triggers(const std::vector<Token>& tokens) {
    Triggers t;
    const Token* prev = nullptr;
    for (const auto& token : tokens) {
        const TokenKind& kind = token.kind;
        if (kind.is_space()) {
            t.adjacent_spaces |= prev && prev->kind.is_space();
        } else if (kind.is_newline()) {
            t.newlines = true;
        } else if (kind.is_word()) {
            t.number_word |= prev && prev->kind.is_number();
        } else if (const auto* p = kind.as_punctuation()) {
            switch (p->kind()) {
                case Kind::Period:
                    t.period = true;
                    t.letter_period |= prev && prev->kind.is_word() && prev->span.len() == 1;
                    t.adjacent_periods |= prev && is_punct(*prev, Kind::Period);
                    break;
                case Kind::Semicolon: t.semicolon = true; break;
                case Kind::Ampersand: t.ampersand = true; break;
                case Kind::Slash: t.slash = true; break;
                case Kind::Quote: t.quote = true; break;
                default: break;
            }
        }
        prev = &token;
    }
    return t;
}

}  // namespace

void Document::apply_fixups() {
    std::u32string_view src = source();
    const Triggers t = find_triggers(tokens_);
    if (t.adjacent_spaces) merge_spaces(tokens_);
    if (t.newlines) {
        merge_newlines_and_mark_paragraphs(tokens_);
    }
    if (t.letter_period) merge_dotted_initialisms(tokens_);
    if (t.number_word) merge_number_suffixes(tokens_, src);
    if (t.adjacent_periods) merge_ellipses(tokens_, src);
    if (t.period) {
        merge_dotted_truncations(tokens_, src);
        merge_dotted_endings(tokens_, src);
    }
    if (t.semicolon) merge_tldr(tokens_, src);
    if (t.ampersand) {
        merge_letter_pairs(tokens_, src, Kind::Ampersand, {"b&b", "b&w", "g&t", "k&r", "q&a", "r&b", "r&d", "r&r", "s&p"});
    }
    if (t.slash) {
        merge_letter_pairs(tokens_, src, Kind::Slash,
                           {"a/c", "b/w", "c/o", "d/c", "d/l", "i/o", "j/k", "n/a", "r/c", "s/n", "y/n", "y/o"});
    }
    if (t.quote) pair_quotes(tokens_);
    find_units();
}

}  // namespace lexoran_core
