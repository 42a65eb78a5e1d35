// The clean-up passes skip passes that have nothing to do, fold two passes into one sweep and
// jump over cursors; over random texts built from the pieces those shortcuts depend on, they
// must give the tokens of the thirteen passes run one after another, each over the whole list,
// with their expressions driven by the ordinary match driver.
#include <gtest/gtest.h>

#include <random>

#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/document.h"
#include "text/expr/first_match_of.h"
#include "text/expr/repeating.h"
#include "text/expr/sequence_expr.h"
#include "text/lexing/email_address.h"
#include "text/lexing/hostname.h"
#include "text/lexing/lexing.h"
#include "text/lexing/url.h"
#include "text/patterns/word.h"
#include "token_description.h"

namespace lexoran_core {
namespace {

using K = Punctuation::Kind;

// Compares the punctuation variety alone, so a quote or period matches whatever else its token
// carries; words and whitespace give false.
bool is_punct(const Token& t, K kind) { return t.kind.is_punctuation_kind(kind); }

// Runs one pass: `decide` marks the indices to remove, then the list is compacted.
template <class Decide>
void pass(std::vector<Token>& tokens, Decide decide) {
    // Marks refer to indices of the list as it stands before compaction. The list keeps its size
    // while decide runs, so the lambdas below may hold plain indices and edit kept tokens in
    // place; the shorter list replaces it only afterwards.
    std::vector<bool> removed(tokens.size(), false);
    decide(removed);
    std::vector<Token> kept;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!removed[i]) kept.push_back(tokens[i]);
    }
    tokens = std::move(kept);
}

// Folds tokens first..last into the first one, which keeps its own kind and takes the end of the
// last span. Both ends are inclusive, and first == last changes nothing, so a run of one token
// needs no special case. A caller that wants another kind sets it on t[first].
void merge(std::vector<Token>& t, std::vector<bool>& removed, std::size_t first, std::size_t last) {
    t[first].span.end = t[last].span.end;
    for (std::size_t i = first + 1; i <= last; ++i) removed[i] = true;
}

// Every pass over the whole list, in order, without shortcuts.
std::vector<Token> passes_one_by_one(std::vector<Token> t, std::u32string_view src) {
    auto text = [&](const Token& x) { return x.span.get_content(src); };
    pass(t, [&](std::vector<bool>& rm) {
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (!t[i].kind.is_space()) continue;
            // Adds up the widths of the whole run. For " \t " the lexer's widths 1, 2 and 1 become
            // one token of width 4, as a tab counts for two.
            std::size_t j = i + 1, width = t[i].kind.get_if<TokenKind::Space>()->width;
            for (; j < t.size() && t[j].kind.is_space(); ++j) width += t[j].kind.get_if<TokenKind::Space>()->width;
            t[i].kind = TokenKind::Space{width};
            merge(t, rm, i, j - 1);
            // The loop's own increment then lands on j, the first token after the run.
            i = j - 1;
        }
    });
    pass(t, [&](std::vector<bool>& rm) {
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (!t[i].kind.is_newline()) continue;
            std::size_t j = i + 1, count = t[i].kind.get_if<TokenKind::Newline>()->count;
            for (; j < t.size() && t[j].kind.is_newline(); ++j) count += t[j].kind.get_if<TokenKind::Newline>()->count;
            // Counts are summed before the paragraph test below, so that line breaks lexed as
            // separate tokens can still add up to a paragraph break. A "\r" between them is a
            // token of another kind and keeps them apart.
            t[i].kind = TokenKind::Newline{count};
            merge(t, rm, i, j - 1);
            i = j - 1;
        }
    });
    for (auto& x : t) {
        if (const auto* n = x.kind.get_if<TokenKind::Newline>(); n && n->count >= 2) x.kind = TokenKind::ParagraphBreak{};
    }
    // With an empty list, t.size() - 1 in the loop below would wrap round to a huge number and the
    // loop would read past the end.
    if (t.size() >= 2) {
        pass(t, [&](std::vector<bool>& rm) {
            bool open = false;
            std::size_t first = 0, last = 0;
            auto close = [&] {
                if (open) merge(t, rm, first, last);
                open = false;
            };
            // The bound leaves the final token out, so a period that ends the text is not
            // absorbed. "U.S.A." is six tokens: k = 1 and k = 3 match, k = 5 stops the loop, and
            // the result is "U.S.", "A", ".". For the same reason "a." stays two tokens.
            for (std::size_t k = 1; k < t.size() - 1;) {
                if (t[k - 1].kind.is_word() && t[k - 1].span.len() == 1 && is_punct(t[k], K::Period)) {
                    if (!open) first = k - 1;
                    open = true;
                    last = k;
                    // Steps from one period to the place of the next, so letter and period pairs
                    // that follow directly extend the same run. Anything else closes the run and
                    // the scan goes on one token at a time.
                    k += 2;
                } else {
                    close();
                    k += 1;
                }
            }
            // A run that reaches the end of the scan has met no mismatch to close it, so it is
            // merged here.
            close();
        });
    }
    pass(t, [&](std::vector<bool>& rm) {
        const std::pair<const char*, NumberSuffix> suffixes[] = {
            {"th", NumberSuffix::Th}, {"st", NumberSuffix::St}, {"nd", NumberSuffix::Nd}, {"rd", NumberSuffix::Rd}};
        for (std::size_t k = 0; k + 1 < t.size(); ++k) {
            auto* number = t[k].kind.get_if<TokenKind::Number>();
            // The letters must be the very next token: "1 st" has a space between and stays a
            // plain number. The suffix is not checked against the value, so "21th" is accepted
            // with Th.
            if (rm[k] || !number || !t[k + 1].kind.is_word() || t[k + 1].span.len() != 2) continue;
            for (const auto& [letters, suffix] : suffixes) {
                if (!eq_str(text(t[k + 1]), letters)) continue;
                number->suffix = suffix;
                merge(t, rm, k, k + 1);
                break;
            }
        }
    });
    // Two periods are the least that make an ellipsis. This runs after the initialisms, which may
    // already have taken the first period: "x..." has become "x." and two periods, so its ellipsis
    // is "..".
    expr::Repeating periods(expr::boxed(expr::SequenceExpr().then_period()), 2);
    pass(t, [&](std::vector<bool>& rm) {
        std::vector<Span> found;
        // All matches are gathered before anything is changed, so that the matcher does not read
        // tokens that are being edited.
        for (Span m : expr::iter_matches(periods, t, src)) found.push_back(m);
        for (Span m : found) {
            // A match is a span of token indices, not of characters, and its end is exclusive;
            // hence m.end - 1 as the last token to merge.
            t[m.start].kind = Punctuation(K::Ellipsis);
            merge(t, rm, m.start, m.end - 1);
        }
    });
    // The merged token keeps the kind of its first word, so "etc." and "et al." come out as words.
    // Exactly one whitespace token may stand between "et" and "al": "et\nal." matches, while a
    // space followed by a line break does not.
    expr::FirstMatchOf truncations(expr::exprs(
        expr::SequenceExpr().then_word_set({"esp", "etc", "vs"}).then_period(),
        expr::SequenceExpr()
            .then(patterns::Word("et"))
            .then_kind_where(&TokenKind::is_whitespace)
            .then(patterns::Word("al"))
            .then_period()));
    pass(t, [&](std::vector<bool>& rm) {
        std::vector<Span> found;
        for (Span m : expr::iter_matches(truncations, t, src)) found.push_back(m);
        for (Span m : found) merge(t, rm, m.start, m.end - 1);
    });
    auto all_letters = [](std::u32string_view c) {
        // The test for emptiness is needed because all_of is true for an empty range.
        return !c.empty() && std::all_of(c.begin(), c.end(), is_ascii_letter);
    };
    auto dotted_ending = [&](auto is_ending) {
        if (t.size() < 2) return;
        pass(t, [&](std::vector<bool>& rm) {
            // A place before the first or after the last token counts as blank, so ".PDF" alone in
            // a text qualifies. The index is signed because the caller may pass -1.
            auto blank = [&](std::ptrdiff_t k) {
                return k < 0 || static_cast<std::size_t>(k) >= t.size() || t[k].kind.is_whitespace();
            };
            for (std::size_t i = 1; i < t.size(); ++i) {
                if (rm[i - 1] || !is_punct(t[i - 1], K::Period) || !t[i].kind.is_word() || !is_ending(text(t[i]))) {
                    continue;
                }
                // The neighbours of the pair. With the period at index 0, i is 1 and before is -1,
                // which an unsigned index could not express.
                std::ptrdiff_t before = static_cast<std::ptrdiff_t>(i) - 2, after = static_cast<std::ptrdiff_t>(i) + 1;
                bool alone = blank(before) && blank(after);
                bool bracketed = before >= 0 && static_cast<std::size_t>(after) < t.size() &&
                                 is_punct(t[before], K::OpenRound) && is_punct(t[after], K::CloseRound);
                // The pair must stand between blanks or directly inside round brackets. In "a
                // .doc." the token after "doc" is a period, so neither holds and the three tokens
                // stay apart.
                if (!alone && !bracketed) continue;
                // The period is the token that survives the merge, so it has to take the new kind.
                // Being no period any more, it is also passed over by the second run of this pass.
                t[i - 1].kind = TokenKind::Opaque{};
                merge(t, rm, i - 1, i);
            }
        });
    };
    // First the listed endings, in either case and of any length in the list, such as ".online".
    dotted_ending([&](std::u32string_view c) {
        static const char* const endings[] = {
            "ai", "app", "blog", "co", "com", "dev", "edu", "gov", "info", "io", "me", "mil", "net", "org", "shop",
            "tech", "uk", "us", "xyz", "jp", "de", "fr", "br", "it", "ru", "es", "pl", "ca", "au", "cn", "in", "nl",
            "eu", "ch", "id", "at", "kr", "cz", "mx", "be", "tv", "se", "tr", "tw", "al", "ua", "ir", "vn", "cl", "sk",
            "ly", "cc", "to", "no", "fi", "pt", "dk", "ar", "hu", "tk", "gr", "il", "news", "ro", "my", "biz", "ie",
            "za", "nz", "sg", "ee", "th", "pe", "bg", "hk", "rs", "lt", "link", "ph", "club", "si", "site", "mobi",
            "by", "cat", "wiki", "la", "ga", "xxx", "cf", "hr", "ng", "jobs", "online", "kz", "ug", "gq", "ae", "is",
            "lv", "pro", "fm", "tips", "ms", "sa", "int"};
        return all_letters(c) && std::any_of(std::begin(endings), std::end(endings),
                                             [&](const char* e) { return eq_str(c, e); });
    });
    // Then any ending of one to three letters in a single case: ".txt" and ".PDF" pass, ".Pdf"
    // does not. The list above has no such case rule, so ".Com" is already joined there.
    dotted_ending([&](std::u32string_view c) {
        bool lower = std::all_of(c.begin(), c.end(), [](char32_t x) { return x >= U'a' && x <= U'z'; });
        bool upper = std::all_of(c.begin(), c.end(), [](char32_t x) { return x >= U'A' && x <= U'Z'; });
        return all_letters(c) && c.size() <= 3 && (lower || upper);
    });
    auto triple = [&](auto joins) {
        if (t.size() < 3) return;
        pass(t, [&](std::vector<bool>& rm) {
            for (std::size_t i = 0; i + 2 < t.size(); ++i) {
                if (!rm[i] && joins(t[i], t[i + 1], t[i + 2])) {
                    merge(t, rm, i, i + 2);
                    // Together with the loop's increment this skips the whole merged group, so no
                    // token belongs to two groups.
                    i += 2;
                }
            }
        });
    };
    triple([&](const Token& a, const Token& b, const Token& c) {
        return a.kind.is_word() && a.span.len() == 2 && eq_str(text(a), "tl") && is_punct(b, K::Semicolon) &&
               c.kind.is_word() && (eq_str(text(c), "dr") || eq_str(text(c), "drs"));
    });
    auto letter_pair = [&](K joiner, std::initializer_list<std::string_view> pairs) {
        // The copied initializer_list still points to the caller's array. That is enough, since
        // triple runs the lambda before letter_pair returns.
        triple([&, pairs](const Token& a, const Token& b, const Token& c) {
            if (!a.kind.is_word() || a.span.len() != 1 || !is_punct(b, joiner) || !c.kind.is_word() ||
                c.span.len() != 1) {
                return false;
            }
            // Both sides are compared with "&" in the middle whatever the joiner is, because the
            // joiner was checked above. The single comparison then covers both letters: "Y/N"
            // becomes "Y&N" and is held against "y&n".
            std::u32string both = {text(a)[0], U'&', text(c)[0]};
            for (auto p : pairs) {
                if (eq_str(both, std::string{p[0], '&', p[2]})) return true;
            }
            return false;
        });
    };
    letter_pair(K::Ampersand, {"b&b", "b&w", "g&t", "k&r", "q&a", "r&b", "r&d", "r&r", "s&p"});
    letter_pair(K::Slash, {"a/c", "b/w", "c/o", "d/c", "d/l", "i/o", "j/k", "n/a", "r/c", "s/n", "y/n", "y/o"});
    // Quotes are paired inside one paragraph at a time. A section runs from begin up to the next
    // paragraph break, which then starts the following section; end == t.size() closes the last
    // one. Partners are stored as token indices, so this has to follow every pass that removes
    // tokens.
    std::size_t begin = 0;
    for (std::size_t end = 1; end <= t.size(); ++end) {
        if (end < t.size() && !t[end].kind.is_paragraph_break()) continue;
        std::vector<std::size_t> candidates;
        for (std::size_t q = begin; q < end; ++q) {
            if (!t[q].kind.is_quote()) continue;
            bool word_before = std::any_of(t.begin() + begin, t.begin() + q, [](const Token& x) { return x.kind.is_word_like(); });
            // A quote can open if it starts the section, has no word before it there, or follows
            // whitespace or one of the marks below. The first term also guards t[q - 1]: when q is
            // 0 the result is already true and neither this line nor the loop reads that element.
            bool opening = q == begin || !word_before || t[q - 1].kind.is_whitespace();
            for (K k : {K::EnDash, K::EmDash, K::OpenSquare, K::OpenRound, K::OpenCurly, K::Apostrophe, K::LessThan,
                        K::OpenSingle}) {
                opening = opening || is_punct(t[q - 1], k);
            }
            if (opening) candidates.push_back(q);
        }
        // Going from right to left lets inner quotes pair first. In “a “b” c” the candidates are
        // tokens 0 and 3: 3 takes 5, then 0 finds 3 as its nearest quote, already paired, and
        // stays without a partner.
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
            std::size_t close = *it + 1;
            while (close < end && !t[close].kind.is_quote()) ++close;
            if (close >= end || t[close].kind.get_if<TokenKind::Punctuation>()->partner()) continue;
            t[close].kind.get_if<TokenKind::Punctuation>()->set_partner(*it);
            t[*it].kind.get_if<TokenKind::Punctuation>()->set_partner(close);
        }
        begin = end;
    }
    return t;
}

// The lexer tries URLs, e-mail addresses and host names only where one can start; every form in
// order, without that test, gives the same token.
lexing::LexedToken every_form_in_order(std::u32string_view s) {
    auto token = *lexing::lex_english_token(s);
    // True for a letter or digit followed by "s" or "'s" with no further letter or digit, as in
    // "1's,"; "ask" fails because of its "k". The lexer's token is then kept and the address forms
    // are not tried.
    bool letter_plus_s = s.size() >= 2 && is_ascii_alphanumeric(s[0]) &&
                         (s[1] == U's' || (s.size() >= 3 && s[1] == U'\'' && s[2] == U's'));
    if (letter_plus_s) {
        std::size_t length = s[1] == U's' ? 2 : 3;
        letter_plus_s = length >= s.size() || !is_ascii_alphanumeric(s[length]);
    }
    // Only the later forms (a word, the one-character fallback) can stand where an address was missed.
    if ((token.kind.is_word() || token.kind.is<TokenKind::Opaque>()) && !letter_plus_s) {
        // The order matters, as the first form that matches decides the token.
        if (auto url = lexing::lex_url(s)) return *url;
        if (auto email = lexing::lex_email_address(s)) return *email;
        if (auto host = lexing::lex_hostname_token(s)) return *host;
    }
    return token;
}

// Each round lexes a random text and checks every token against the reference lexer, then compares
// the finished document with the reference passes. The seed is fixed, so a failure comes back on
// the next run with the same standard library; the distributions may draw differently in another.
TEST(CleanUpPasses, AgreeWithThePassesRunOneByOne) {
    std::mt19937 rng(20261221);
    const std::vector<std::string> pieces = {
        "a", "A", "b", "U", "x", "e", "i", "q", "r", "n", "y", "tl", "TL", "dr", "drs", "etc", "vs", "esp", "et", "al",
        "com", "org", "io", "news", "cat", "it", "txt", "JS", "pdf", "Pdf", "1", "22", "3.5", "st", "ND", "th", "word",
        ".", ".", ".", " ", "  ", "\t", "\n", "\n\n", ",", ";", "&", "/", "(", ")", "\"", "\u201C", "\u201D", "'",
        "\u2019", "\u2014", "-", "@", ":", "//", "http", "[", "]"};
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 30);
    int reported = 0;
    for (int round = 0; round < 20000 && reported < 5; ++round) {
        std::string text;
        // The length may be 0, which puts the empty text through the size guards of the passes.
        // The period is listed three times to make dotted forms and ellipses more frequent.
        for (int i = length(rng); i > 0; --i) text += pieces[pick(rng)];
        auto chars = decode_utf8_lossy(text);
        std::vector<Token> lexed;
        for (std::size_t pos = 0; pos < chars.size();) {
            auto rest = std::u32string_view(chars).substr(pos);
            auto token = *lexing::lex_english_token(rest);
            auto expected = every_form_in_order(rest);
            if (token.length != expected.length || !(token.kind == expected.kind)) {
                ADD_FAILURE() << "lexing \"" << text << "\" at " << pos;
                ++reported;
            }
            lexed.push_back(Token{token.kind, Span(pos, pos + token.length)});
            // The lexer's own length drives the scan, even after a mismatch, because the document
            // is built from that lexer too.
            pos += token.length;
        }
        auto document = Document::new_basic_tokenize(text, PlainEnglish());
        auto expected = passes_one_by_one(std::move(lexed), chars);
        // Token equality covers kinds and spans; the descriptions are built only for the failure
        // message.
        if (document.tokens() != expected) {
            ADD_FAILURE() << "\"" << text << "\"\n  gives    "
                          << ::testing::PrintToString(testing::describe(document.tokens(), chars)) << "\n  expected "
                          << ::testing::PrintToString(testing::describe(expected, chars));
            ++reported;
        }
    }
}

}  // namespace
}  // namespace lexoran_core
