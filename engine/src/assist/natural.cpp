// The natural pass: rewrite, word diff, log-probability scoring, explanations, issues.
#include "assist/natural.h"

#include "common/json.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "llm/answer_grammar.h"
#include "protocol/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>

namespace quillmore_engine::natural {

namespace json = common::json;

// Reads one entry of the JSON explanations. The two names must stay in step with those
// explain_grammar writes, since both members are required here.
void read_value(json::Reader& reader, Explained& out) {
    static const json::Record<Explained> record("Explained", {
        json::required("category", &Explained::category),
        json::required("explanation", &Explained::explanation),
    });
    answer_grammar::read_object(reader, record, out);
}

// The top-level object of a JSON explanation answer. Entries carry no change number, so they are
// tied to the kept changes purely by their order.
struct ExplainOutput {
    std::vector<Explained> changes;
};

void read_value(json::Reader& reader, ExplainOutput& out) {
    static const json::Record<ExplainOutput> record("ExplainOutput", {
        json::required("changes", &ExplainOutput::changes),
    });
    answer_grammar::read_object(reader, record, out);
}

namespace {

using protocol::Issue;
using Clock = std::chrono::steady_clock;

// The explanation categories, in the order the grammar offers them; the first unknown one is
// read as word_choice.
constexpr std::array<std::string_view, 10> kCategories = {
    "collocation", "word_choice", "preposition", "article",  "verb_form",
    "verb_tense",  "agreement",   "word_order",  "spelling", "grammar",
};

// Texts whose token counts multiply to more than this are not compared (the table of counts
// stays below about 1.6 MB).
constexpr std::size_t kMaxTableCells = 400'000;
constexpr std::size_t kMaxChanges = 6;
constexpr std::size_t kMaxChangeWords = 6;

// Apostrophes, straight or curly, and hyphens count as word characters, so "don't" and
// "well-known" each stay one token and are compared and counted as one word.
Kind kind_of(char32_t c) {
    if (text::is_alphanumeric(c) || c == U'\'' || c == U'-' || c == U'\u2019') return Kind::Word;
    if (common::unicode::is_white_space(c)) return Kind::Space;
    return Kind::Other;
}

// The semicolon counts here, so a change may not contain one, but sentence_around does not end a
// sentence at it.
bool is_sentence_mark(char c) { return c == '.' || c == '!' || c == '?' || c == ';'; }

bool has_sentence_mark(std::string_view text) {
    return std::any_of(text.begin(), text.end(), is_sentence_mark);
}

// The clock is steady, so the difference cannot turn negative when the system time is changed.
std::uint64_t ms_since(Clock::time_point start) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

void log(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

std::string trimmed(std::string_view text) { return std::string(text::trim(text)); }

// Token i of a list as text, in its comparison form.
struct TokenText {
    // The source and the token list are borrowed, so both must outlive this object; the forms are
    // its own copies.
    std::string_view source;
    const std::vector<Token>& list;
    // Parallel to the list: forms[i] belongs to list[i]. Forms are normalised once here because
    // the diff compares each pair of tokens.
    std::vector<std::string> forms;

    TokenText(std::string_view s, const std::vector<Token>& l) : source(s), list(l) {
        forms.reserve(l.size());
        for (const Token& t : l) forms.push_back(norm(s.substr(t.start, t.end - t.start)));
    }
    bool is_word(std::size_t i) const { return list[i].kind == Kind::Word; }
    bool is_space(std::size_t i) const { return list[i].kind == Kind::Space; }
};

// Half-open token ranges that differ: [a0, a1) in the writer's text and [b0, b1) in the rewrite.
// One side may be empty, which means a pure insertion or deletion.
struct Gap {
    std::size_t a0, a1, b0, b1;
};

bool any_word(const TokenText& t, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (t.is_word(i)) return true;
    }
    return false;
}

std::size_t word_count(const TokenText& t, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t i = from; i < to; ++i) n += t.is_word(i) ? 1 : 0;
    return n;
}

// Nothing but white space and punctuation that does not end a sentence lies between two gaps.
bool joins(const TokenText& a, std::size_t from, std::size_t to) {
    // Looking at the text side is enough, because the tokens between two gaps were matched and so
    // have equal forms in the rewrite.
    for (std::size_t i = from; i < to; ++i) {
        if (a.is_word(i)) return false;
        const Token& t = a.list[i];
        if (has_sentence_mark(a.source.substr(t.start, t.end - t.start))) return false;
    }
    return true;
}

// A deleted word is shown with the word before it.
void extend_backward(const TokenText& a, const TokenText& b, Gap& g) {
    if (g.a0 == 0 || g.b0 == 0) return;
    // Both sides step back together and only over equal tokens, so the text and its replacement
    // grow by the same words. The loop passes over spaces and punctuation until it has taken in
    // one word.
    while (g.a0 > 0 && g.b0 > 0 && a.forms[g.a0 - 1] == b.forms[g.b0 - 1]) {
        --g.a0;
        --g.b0;
        if (a.is_word(g.a0) || g.a0 == 0 || g.b0 == 0) return;
    }
}

// An inserted word is shown with the word after it.
void extend_forward(const TokenText& a, const TokenText& b, Gap& g) {
    // Mirror of extend_backward: equal tokens are taken in on both sides until one word is
    // included, or until either list ends or the forms differ.
    while (g.a1 < a.list.size() && g.b1 < b.list.size() && a.forms[g.a1] == b.forms[g.b1]) {
        ++g.a1;
        ++g.b1;
        if (a.is_word(g.a1 - 1)) return;
    }
}

// Drops white space the two sides share at their ends; false when nothing of the text is left.
bool trim_shared_space(const TokenText& a, const TokenText& b, Gap& g) {
    // With one side empty there is nothing to share. An empty replacement is still a valid
    // deletion, but an empty text span leaves nothing to mark.
    if (g.a0 == g.a1 || g.b0 == g.b1) return g.a0 < g.a1;
    while (g.a0 < g.a1 && g.b0 < g.b1 && a.is_space(g.a0) && a.forms[g.a0] == b.forms[g.b0]) {
        ++g.a0;
        ++g.b0;
    }
    if (g.a0 < g.a1 && g.b0 < g.b1) {
        while (g.b0 < g.b1 && a.is_space(g.a1 - 1) && a.forms[g.a1 - 1] == b.forms[g.b1 - 1]) {
            // The last token left in the text is a shared space, so dropping it would empty the
            // span. Returning here also keeps a1 - 1 from falling below a0.
            if (g.a1 - g.a0 == 1) return false;
            --g.a1;
            --g.b1;
        }
    }
    return g.a0 < g.a1;
}

// Turns a label written freely by the model into one of kCategories: "Verb Tense" becomes
// verb_tense, while an empty or unknown label becomes word_choice.
std::string category_of(std::string label) {
    label = common::unicode::to_lower(label);
    std::replace(label.begin(), label.end(), ' ', '_');
    if (std::find(kCategories.begin(), kCategories.end(), label) == kCategories.end()) return "word_choice";
    return label;
}

// An unsigned decimal number with an optional leading plus sign.
std::optional<std::uint64_t> line_number(std::string_view digits) {
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Tests for overflow before multiplying, so a very long run of digits is refused rather
        // than wrapping round to a small number that looks like a valid change.
        if (value > (UINT64_MAX - static_cast<std::uint64_t>(c - '0')) / 10) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// Chooses the format by the first character of the answer, not by the settings. The JSON list may
// be shorter or longer than count, which to_issues tolerates; the plain list has exactly count
// entries.
std::vector<Explained> read_explanations(std::string_view answer, std::size_t count) {
    const std::string_view body = text::trim(answer);
    if (!body.empty() && body.front() == '{') {
        ExplainOutput output;
        // A true result from parse means it failed. The changes are still reported then, with the
        // default category and no explanation.
        if (json::parse(body, output)) return {};
        return output.changes;
    }
    return parse_plain(body, count);
}

// The part shared by the JSON and plain prompts; each caller adds its own answer format. A missing
// level is given as "intermediate" and a missing language as "unknown", so no placeholder reaches
// the model.
std::string system_prompt_start(const std::optional<std::string>& level,
                                const std::optional<std::string>& native_language) {
    std::string prompt =
        "You are a careful English writing tutor. The writer is an English learner (level: {level}; native "
        "language: {lang}). A native speaker made the CHANGES below to the writer's TEXT. For each change, in "
        "order, give its category and one short, friendly sentence that explains why the new words sound more "
        "natural, so the writer learns the right phrase.";
    prompt = answer_grammar::replace_all(prompt, "{level}", level.value_or("intermediate"));
    return answer_grammar::replace_all(prompt, "{lang}", native_language.value_or("unknown"));
}

// The leading space lets the sentence follow directly on the one before it in rewrite_system. Any
// other tone adds nothing to the prompt.
std::string_view tone_sentence(std::string_view tone) {
    if (tone == "casual") return " The text is casual (a chat or message): keep it casual.";
    if (tone == "formal") return " The text is formal: keep it formal.";
    return "";
}

std::string rewrite_system(std::string_view tone) {
    return fmt::format(
        "You are an English editor. Rewrite the user's text so it sounds natural to a native speaker. Change only "
        "words or phrases that are wrong or unnatural and keep everything else exactly the same.{} If the text is "
        "already natural, return it unchanged. Output only the text.",
        tone_sentence(tone));
}

std::string margins_list(const std::vector<double>& margins) {
    std::string out;
    for (double m : margins) {
        if (!out.empty()) out += ", ";
        out += fmt::format("{:.1f}", m);
    }
    return out;
}

}  // namespace

Settings Settings::from(const tuning::Lookup& switches) {
    Settings s;
    if (auto margin = switches("QUILLMORE_NATURAL_MARGIN")) {
        // A value that does not parse leaves the default margin in place.
        if (auto parsed = answer_grammar::parse_decimal(*margin)) s.margin = *parsed;
    }
    const auto explain = switches("QUILLMORE_NATURAL_EXPLAIN");
    // Only the exact values "none" and "json" change the mode; an unset or unknown value gives
    // Plain.
    s.explain = explain == "none" ? ExplainMode::None : explain == "json" ? ExplainMode::Json : ExplainMode::Plain;
    s.debug = switches("QUILLMORE_NATURAL_DEBUG") == "1";
    return s;
}

// Strips what a model tends to wrap round its answer, since anything left over would show up in
// the diff as a change to the writer's text. The order matters: the label goes first so that
// quotes behind it are at the start.
std::string clean_rewrite(std::string_view text, std::string_view output) {
    std::string out = trimmed(output);
    if (out.size() > 4 && text::starts_with(out, "TEXT:")) out = trimmed(std::string_view(out).substr(5));
    const std::string_view checked = text::trim(text);
    static constexpr std::pair<std::string_view, std::string_view> kQuotes[] = {
        {"\"", "\""},
        {"\u201C", "\u201D"},
    };
    for (const auto& [open, close] : kQuotes) {
        // Quotes are kept when the writer's text opens with the same mark, because they are then
        // part of the text. The size checks keep a lone quote from matching as both the opening
        // and the closing one.
        if (out.size() >= 3 && out.size() >= open.size() + close.size() && text::starts_with(out, open) &&
            text::ends_with(out, close) && !text::starts_with(checked, open)) {
            out = trimmed(std::string_view(out).substr(open.size(), out.size() - open.size() - close.size()));
        }
    }
    // A text of one line must get a rewrite of one line, so remarks the model adds on later lines
    // are dropped. A text with line breaks keeps all lines of the output.
    if (checked.find('\n') == std::string_view::npos) {
        std::string_view first = out;
        if (auto lf = first.find('\n'); lf != std::string_view::npos) {
            first = first.substr(0, lf);
            if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
        }
        out = trimmed(first);
    }
    return out;
}

// Splits the text into tokens that cover each byte once, in order, so token offsets can be used to
// cut the text. Runs of word characters or of white space become one token, while other characters
// stand alone: "don't go!" gives [0,5) word, [5,6) space, [6,8) word and [8,9) other.
std::vector<Token> tokens(std::string_view text) {
    std::vector<Token> list;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        char32_t c = U'\uFFFD';
        if (auto decoded = common::utf8::decode_next(text, i)) {
            c = *decoded;
        } else if (i == at) {
            // When decoding fails without moving on, one byte is skipped so that the loop ends;
            // that byte is treated as U+FFFD.
            ++i;
        }
        const Kind kind = kind_of(c);
        if (kind != Kind::Other && !list.empty() && list.back().kind == kind && list.back().end == at) {
            list.back().end = i;
        } else {
            list.push_back({at, i, kind});
        }
    }
    return list;
}

// The comparison form: curly double quotes and the curly apostrophe become straight, so a rewrite
// that merely changes their style gives no change. Case is kept; changes() drops case-only
// differences later.
std::string norm(std::string_view token_text) {
    std::string out;
    for (char32_t c : text::decode(token_text)) {
        if (c == U'\u2019') c = U'\'';
        if (c == U'\u201C' || c == U'\u201D') c = U'"';
        common::utf8::append(out, c);
    }
    return out;
}

// Compares the two token lists and returns replacements as byte ranges of the text, in text order.
// An empty result stands both for "no difference" and for a rewrite that is refused because it is
// too large or changes too much.
std::vector<Change> changes(std::string_view text, std::string_view rewrite) {
    const std::vector<Token> a_tokens = tokens(text);
    const std::vector<Token> b_tokens = tokens(rewrite);
    const std::size_t n = a_tokens.size();
    const std::size_t m = b_tokens.size();
    if (n == 0 || m == 0 || n * m > kMaxTableCells) return {};
    const TokenText a(text, a_tokens);
    const TokenText b(rewrite, b_tokens);

    // Longest common subsequence, filled from the ends.
    const std::size_t width = m + 1;
    // L(i, j) is the length of the longest common subsequence of the tokens from i and from j to
    // the ends. The extra row and column stay zero, so the recurrence needs no bounds checks.
    std::vector<std::uint32_t> table((n + 1) * width, 0);
    auto L = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return table[i * width + j]; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            L(i, j) = a.forms[i] == b.forms[j] ? L(i + 1, j + 1) + 1 : std::max(L(i + 1, j), L(i, j + 1));
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (a.forms[i] == b.forms[j]) {
            // Walks forward through the table. On a mismatch it skips the rewrite's token only
            // when that keeps strictly more matches; on a tie the text's token is skipped.
            matches.emplace_back(i++, j++);
        } else if (L(i + 1, j) < L(i, j + 1)) {
            ++j;
        } else {
            ++i;
        }
    }
    // A sentinel match past both ends, so that a difference after the last real match also closes
    // as a gap.
    matches.emplace_back(n, m);

    std::vector<Gap> merged;
    std::size_t p = 0, q = 0;
    for (const auto& [i, j] : matches) {
        if (p < i || q < j) {
            const Gap gap{p, i, q, j};
            // Neighbouring changed words become one change. In "strong rain" and "heavy rainfall"
            // the matched space separates two gaps, which join into one covering both words; a
            // matched word between them would keep them apart.
            if (!merged.empty() && joins(a, merged.back().a1, gap.a0)) {
                merged.back().a1 = gap.a1;
                merged.back().b1 = gap.b1;
            } else {
                merged.push_back(gap);
            }
        }
        p = i + 1;
        q = j + 1;
    }

    const std::size_t words = word_count(a, 0, n);
    std::size_t changed_words = 0;
    for (const Gap& g : merged) changed_words += word_count(a, g.a0, g.a1);
    // A rewrite that replaces more than half of the words is a new text, not a correction. Of 6
    // words, 3 changed pass (6 > 6 is false) and 4 do not (8 > 6). Texts under 5 words are exempt,
    // since one or two fixes could exceed half. The count is taken before gaps are widened, so
    // borrowed neighbours do not add to it.
    if (words >= 5 && 2 * changed_words > words) return {};

    std::vector<Change> found;
    // Works on a copy of each gap, so widening one leaves the merged list as it was.
    for (Gap g : merged) {
        const bool text_words = any_word(a, g.a0, g.a1);
        const bool rewrite_words = any_word(b, g.b0, g.b1);
        // Differences in punctuation or spacing alone are not reported.
        if (!text_words && !rewrite_words) continue;
        if (text_words && !rewrite_words) {
            extend_backward(a, b, g);
        } else if (!text_words && rewrite_words) {
            if (any_word(a, g.a1, n)) {
                extend_forward(a, b, g);
            } else {
                extend_backward(a, b, g);
            }
        }
        if (!trim_shared_space(a, b, g)) continue;
        const std::size_t span_words = word_count(a, g.a0, g.a1);
        // A span without a word can remain when widening was stopped by unequal tokens or an end
        // of the text.
        if (span_words == 0 || span_words > kMaxChangeWords) continue;
        const std::size_t start = a_tokens[g.a0].start;
        const std::size_t end = a_tokens[g.a1 - 1].end;
        const std::string_view original = text.substr(start, end - start);
        const std::string replacement =
            g.b0 == g.b1 ? std::string()
                         : std::string(rewrite.substr(b_tokens[g.b0].start, b_tokens[g.b1 - 1].end - b_tokens[g.b0].start));
        // A difference in letter case alone is not reported as a change.
        if (common::unicode::to_lower(original) == common::unicode::to_lower(replacement)) continue;
        // A change that adds, removes or spans sentence punctuation is left out, so each change
        // stays inside one sentence as far as these marks show.
        if (has_sentence_mark(original) || has_sentence_mark(replacement)) continue;
        found.push_back({replacement, start, end});
    }
    // Too many changes discard the whole rewrite; the list is not cut down to the first few.
    if (found.size() > kMaxChanges) return {};
    return found;
}

std::pair<std::size_t, std::size_t> sentence_around(std::string_view text, std::size_t start, std::size_t end) {
    auto is_end = [](char c) { return c == '\n' || c == '!' || c == '.' || c == '?'; };
    std::size_t s0 = 0;
    for (std::size_t i = start; i > 0; --i) {
        if (is_end(text[i - 1])) {
            s0 = i;
            break;
        }
    }
    // Leading white space is left out of the scored sentence, but the start never moves past the
    // change itself.
    while (s0 < start) {
        std::size_t next = s0;
        auto c = common::utf8::decode_next(text, next);
        if (!c || !common::unicode::is_white_space(*c)) break;
        s0 = std::min(next, start);
    }
    std::size_t s1 = text.size();
    for (std::size_t i = end; i < text.size(); ++i) {
        if (is_end(text[i])) {
            s1 = i + 1;
            break;
        }
    }
    return {s0, s1};
}

// Says little about the format because explain_grammar constrains the shape of the answer.
std::string explain_system(const std::optional<std::string>& level,
                           const std::optional<std::string>& native_language) {
    return system_prompt_start(level, native_language) + " Answer with JSON only.";
}

// Used without a grammar, so the prompt itself must describe the categories and the line format.
// The example line has the form parse_plain reads: number, explanation, category in brackets.
std::string explain_system_plain(const std::optional<std::string>& level,
                                 const std::optional<std::string>& native_language) {
    return system_prompt_start(level, native_language) +
           " Categories: collocation = words that usually go together (make/do/take/have + noun, heavy rain, deep "
           "sleep); word_choice = a wrong word with a different meaning (false friends, lend/borrow); preposition; "
           "article (a/an/the); verb_form; verb_tense; agreement; word_order; spelling; grammar = anything else. "
           "Answer with one line per change, in order: the change number, the explanation, then its category in "
           "brackets. For example:\n1. We say 'take a photo', not 'make a photo'. [collocation]";
}

// Numbers the changes from 1 in the order of kept; parse_plain uses the same numbers to find its
// slots. The offsets must belong to this very text.
std::string explain_user(std::string_view text, const std::vector<Kept>& kept) {
    std::string out = "TEXT: " + std::string(text) + "\nCHANGES:\n";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Change& c = kept[i].change;
        out += fmt::format("{}. \"{}\" -> \"{}\"\n", i + 1, text.substr(c.start, c.end - c.start), c.replacement);
    }
    return out;
}

// Builds a grammar that demands one item per change, so the model can neither skip nor add one. A
// count of 0 would still ask for one item; natural_pass calls it only when something was kept.
// Literal braces are doubled because the template goes through fmt::format.
std::string explain_grammar(std::size_t count) {
    std::string items = "item";
    for (std::size_t i = 1; i < count; ++i) items += " ws \",\" ws item";
    std::string categories;
    for (std::string_view c : kCategories) {
        if (!categories.empty()) categories += " | ";
        categories += fmt::format("\"\\\"{}\\\"\"", c);
    }
    return fmt::format(
        "root ::= \"{{\" ws \"\\\"changes\\\"\" ws \":\" ws \"[\" ws {} ws \"]\" ws \"}}\"\n\n"
        "item ::= \"{{\" ws \"\\\"category\\\"\" ws \":\" ws category ws \",\" ws \"\\\"explanation\\\"\" ws \":\" "
        "ws string ws \"}}\"\n"
        "category ::= {}\n"
        "string ::= {}\n"
        "ws ::= {}\n",
        items, categories, answer_grammar::json_string_rule(300), answer_grammar::kWhiteSpaceRule);
}

// Reads numbered lines in whatever order they come and returns exactly count entries, so position
// i explains change i + 1. Lines without a usable number are skipped, a repeated number overwrites
// the earlier entry, and a missing one gets word_choice with an empty explanation.
std::vector<Explained> parse_plain(std::string_view answer, std::size_t count) {
    std::vector<std::optional<Explained>> slots(count);
    std::size_t from = 0;
    while (from <= answer.size()) {
        std::size_t lf = answer.find('\n', from);
        std::string_view line = answer.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
        // Moves past the end after the last line, so a final line without a line break is still
        // read and the loop then stops.
        from = lf == std::string_view::npos ? answer.size() + 1 : lf + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = text::trim(line);
        // Removes list bullets, so that "- 2) ..." is read like "2) ...".
        while (!line.empty() && (line.front() == ' ' || line.front() == '*' || line.front() == '-')) {
            line.remove_prefix(1);
        }
        const std::size_t mark = line.find_first_of(".)");
        if (mark == std::string_view::npos) continue;
        const auto number = line_number(text::trim(line.substr(0, mark)));
        // Must be checked before the number is used as an index: the slots run from 0 to count -
        // 1, the numbers from 1 to count.
        if (!number || *number < 1 || *number > count) continue;
        const std::string_view rest = text::trim(line.substr(mark + 1));
        Explained e;
        // Searches from the right and requires a closing bracket at the very end, so brackets
        // inside the explanation are left in it.
        const std::size_t open = rest.rfind('[');
        if (open != std::string_view::npos && !rest.empty() && rest.back() == ']') {
            e.category = trimmed(rest.substr(open + 1, rest.size() - open - 2));
            e.explanation = trimmed(rest.substr(0, open));
        } else {
            e.explanation = std::string(rest);
        }
        e.category = category_of(std::move(e.category));
        slots[*number - 1] = std::move(e);
    }
    std::vector<Explained> out;
    for (auto& slot : slots) out.push_back(slot ? std::move(*slot) : Explained{"word_choice", ""});
    return out;
}

// Gives one issue per kept change in the same order, which natural_pass relies on for its debug
// text. Without an answer, or where the answer is too short, the issue still appears with
// word_choice and an empty message.
std::vector<Issue> to_issues(std::string_view text, const std::vector<Kept>& kept,
                             const std::optional<std::string>& answer) {
    const std::vector<Explained> explained = answer ? read_explanations(*answer, kept.size()) : std::vector<Explained>{};
    std::vector<Issue> issues;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Change& c = kept[i].change;
        const Explained e = i < explained.size() ? explained[i] : Explained{"word_choice", ""};
        Issue issue;
        // Changes hold byte offsets while issues use UTF-16 units, so any character outside ASCII
        // earlier in the text makes the two differ.
        issue.start = text::utf16_offset_of_byte(text, c.start);
        issue.end = text::utf16_offset_of_byte(text, c.end);
        issue.original = std::string(text.substr(c.start, c.end - c.start));
        issue.suggestions = {text::match_quote_style(issue.original, c.replacement)};
        issue.kind = e.category == "spelling" ? "spelling" : "grammar";
        issue.category = e.category;
        issue.message = e.explanation;
        issue.source = "llm";
        issue.severity = "error";
        issues.push_back(std::move(issue));
    }
    return issues;
}

// Runs up to three steps on the model: rewrite the text, score each change on its own, then
// explain those that pass. A failure in the first two returns no issues at all; a failure while
// explaining costs just the explanations.
std::vector<Issue> natural_pass(std::string_view text, std::string_view tone, const std::optional<std::string>& level,
                                const std::optional<std::string>& native_language, const std::vector<Issue>& found,
                                const Settings& settings, llm::Backend& backend) {
    const auto started = Clock::now();
    auto failed = [&](const std::string& error) {
        log("[llm] natural pass failed: " + error);
        // Reached from a failed rewrite or score, and also drops changes already kept, so a
        // half-scored list is not reported.
        backend.clear_memory();
        return std::vector<Issue>{};
    };

    const std::string input(text);
    auto prompt = backend.build_prompt(rewrite_system(tone), {}, input);
    if (!prompt) return failed(prompt.error().message);
    // The token budget grows with the text: 200 bytes allow 100 + 64 = 164 tokens.
    auto rewritten = backend.generate_aside(*prompt, std::nullopt, static_cast<unsigned>(text.size() / 2 + 64));
    if (!rewritten) return failed(rewritten.error().message);
    const std::vector<Change> found_changes = changes(text, clean_rewrite(text, *rewritten));
    const std::uint64_t rewrite_ms = ms_since(started);

    // Keyed by byte range, so several changes in one sentence share a single scoring of the
    // original.
    std::map<std::pair<std::size_t, std::size_t>, llm::LogProb> scored_sentences;
    std::vector<double> margins;
    std::vector<Kept> kept;
    for (const Change& change : found_changes) {
        const std::uint64_t start16 = text::utf16_offset_of_byte(text, change.start);
        const std::uint64_t end16 = text::utf16_offset_of_byte(text, change.end);
        // Both ranges are half-open and in UTF-16 units, so ranges that merely touch do not
        // overlap. Issues found earlier win, and the change is skipped before any scoring is spent
        // on it.
        const bool overlaps = std::any_of(found.begin(), found.end(), [&](const Issue& issue) {
            return start16 < issue.end && issue.start < end16;
        });
        if (overlaps) continue;
        const auto sentence = sentence_around(text, change.start, change.end);
        auto cached = scored_sentences.find(sentence);
        if (cached == scored_sentences.end()) {
            auto original = backend.logprob(std::string(text.substr(sentence.first, sentence.second - sentence.first)));
            if (!original) return failed(original.error().message);
            cached = scored_sentences.emplace(sentence, *original).first;
        }
        // Applies this change alone to the original sentence, so the margin measures it
        // independently of the rewrite's other changes.
        const std::string variant = std::string(text.substr(sentence.first, change.start - sentence.first)) +
                                    change.replacement +
                                    std::string(text.substr(change.end, sentence.second - change.end));
        auto scored = backend.logprob(variant);
        if (!scored) return failed(scored.error().message);
        const llm::LogProb& original = cached->second;
        // Positive when the model finds the changed sentence more likely than the original.
        const double margin = scored->total - original.total;
        margins.push_back(margin);
        // Cast to signed first, because the variant may have fewer tokens and the difference must
        // then be negative.
        const std::int64_t difference =
            static_cast<std::int64_t>(scored->tokens) - static_cast<std::int64_t>(original.tokens);
        // Every token the variant saves must be paid for by one more unit of margin.
        const double allowance = static_cast<double>(std::max<std::int64_t>(0, -difference));
        // A shorter text tends to score higher simply because fewer log-probabilities are added
        // up. With a margin setting of 1.0, a variant two tokens shorter (difference -2, allowance
        // 2) must gain more than 3.0; a longer one gets no discount.
        if (margin > settings.margin + allowance) kept.push_back({change, margin, difference});
    }
    const std::uint64_t score_ms = ms_since(started) - rewrite_ms;

    std::optional<std::string> answer;
    if (!kept.empty() && settings.explain != ExplainMode::None) {
        const bool as_json = settings.explain == ExplainMode::Json;
        const std::string system =
            as_json ? explain_system(level, native_language) : explain_system_plain(level, native_language);
        auto explain_prompt = backend.build_prompt(system, {}, explain_user(text, kept));
        std::optional<std::string> grammar;
        if (as_json) grammar = explain_grammar(kept.size());
        if (!explain_prompt) {
            log("[llm] natural explain failed: " + explain_prompt.error().message);
        } else if (auto explained = backend.generate_aside(*explain_prompt, grammar,
                                                           static_cast<unsigned>(70 * kept.size() + 20))) {
            answer = std::move(*explained);
        } else {
            log("[llm] natural explain failed: " + explained.error().message);
        }
    }
    const std::uint64_t explain_ms = ms_since(started) - rewrite_ms - score_ms;

    log(fmt::format("[llm] natural: {} changes, margins [{}], kept {}; rewrite {} ms, score {} ms, explain {} ms",
                    found_changes.size(), margins_list(margins), kept.size(), rewrite_ms, score_ms, explain_ms));

    std::vector<Issue> issues = to_issues(text, kept, answer);
    if (settings.debug) {
        for (std::size_t i = 0; i < issues.size(); ++i) {
            // issues[i] and kept[i] describe the same change, so the scores can be put in front of
            // the message by index.
            issues[i].message = fmt::format("[natural m={:.2f} d={}] {}", kept[i].margin, kept[i].token_difference,
                                            issues[i].message);
        }
    }
    return issues;
}

}  // namespace quillmore_engine::natural
