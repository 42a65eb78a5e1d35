// Vetting a rewrite answer: the answer record, quotation marks, comments instead of a rewrite,
// length, paragraphs, lists and the facts of the passage; then the user's layout restored.
#include "assist/rewrite.h"

#include "common/json.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "llm/answer_grammar.h"
#include "llm/generate.h"
#include "protocol/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace quillmore_engine::rewrite {

namespace json = common::json;

// The one JSON field taken from the model's answer; parse() moves on to plain strings right after
// reading it.
struct Output {
    std::string text;
};

// The record is a function-local static, so it is built on the first call and reused for later
// answers.
void read_value(json::Reader& reader, Output& out) {
    static const json::Record<Output> record("Output", {json::required("text", &Output::text)});
    record.read(reader, out);
}

namespace {

// Tried in this order; the first pair that wraps the answer decides.
constexpr std::array<std::pair<char32_t, char32_t>, 5> kQuotePairs = {{
    {U'"', U'"'},
    {U'\u201C', U'\u201D'},
    {U'\u00AB', U'\u00BB'},
    {U'\'', U'\''},
    {U'\u2018', U'\u2019'},
}};

// Beginnings of an answer in which the model talks instead of rewriting.
constexpr std::array<std::string_view, 28> kCommentMarkers = {
    "here is",         "here's",          "here are",         "sure",            "certainly",
    "of course",       "okay, here",      "ok, here",         "rewritten",       "rewrite:",
    "revised",         "the rewritten",   "below is",         "natural:",        "formal:",
    "friendly:",       "shorter:",        "natural version",  "formal version",  "friendly version",
    "shorter version", "i cannot",        "i can't",          "i'm sorry",       "i am sorry",
    "i'm unable",      "i am unable",     "as an ai",
};

// The index is the value, so kCardinals[7] is "seven". number_words() reads it only for values up
// to 20, the last entry; the two must change together.
constexpr std::array<std::string_view, 21> kCardinals = {
    "zero",    "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen", "twenty",
};

// Indexed by value like kCardinals and bound by the same limit of 20.
constexpr std::array<std::string_view, 21> kOrdinals = {
    "zeroth",     "first",      "second",      "third",       "fourth",     "fifth",      "sixth",
    "seventh",    "eighth",     "ninth",       "tenth",       "eleventh",   "twelfth",    "thirteenth",
    "fourteenth", "fifteenth",  "sixteenth",   "seventeenth", "eighteenth", "nineteenth", "twentieth",
};

// Only exact values match: 40 may be written "forty", while 45 has no entry and must stay in
// digits.
constexpr std::array<std::pair<std::uint64_t, std::string_view>, 9> kRoundNumbers = {{
    {30, "thirty"},
    {40, "forty"},
    {50, "fifty"},
    {60, "sixty"},
    {70, "seventy"},
    {80, "eighty"},
    {90, "ninety"},
    {100, "hundred"},
    {1000, "thousand"},
}};

constexpr std::string_view kMalformed = "The model's answer was cut off or malformed. Try again or pick another style.";
constexpr std::string_view kEmpty = "The model returned an empty rewrite. Try again or pick another style.";
constexpr std::string_view kCommented =
    "The model added its own comments instead of only rewriting. Try again or pick another style.";
constexpr std::string_view kTooLong =
    "The rewrite came out much longer than your text, so it was dropped. Try another style.";
// Returned for the Shorter style alone, when the answer is no shorter than the passage.
constexpr std::string_view kAlreadyShort = "This text is already about as short as it gets.";
constexpr std::string_view kTooShort =
    "The rewrite left out too much of your text, so it was dropped. Try again or another style.";
constexpr std::string_view kParagraphs =
    "The rewrite changed your paragraphs, so it was dropped. Try again or another style.";
constexpr std::string_view kList = "The rewrite changed your list, so it was dropped. Try again or another style.";

// ASCII digits only, so that every run collected with it can be read by std::from_chars.
bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::string trimmed(std::string_view text) { return std::string(text::trim(text)); }

std::string replace_all_of(std::string text, std::string_view from, std::string_view to) {
    return answer_grammar::replace_all(std::move(text), from, to);
}

// The lines of a text, with the Unicode paragraph and line separators as line breaks.
std::vector<std::string> lines(std::string_view text) {
    // A paragraph separator becomes two line breaks, which leaves a blank line for paragraphs() to
    // see; a line separator becomes one and only starts a new line.
    std::string unified = replace_all_of(std::string(text), "\u2029", "\n\n");
    unified = replace_all_of(std::move(unified), "\u2028", "\n");
    std::vector<std::string> out;
    std::size_t from = 0;
    // A final line break adds no empty line: "a\n" gives one line, "a\n\n" gives "a" and an empty
    // one. Empty text gives no lines.
    while (from < unified.size()) {
        std::size_t lf = unified.find('\n', from);
        std::string line = unified.substr(from, lf == std::string::npos ? std::string::npos : lf - from);
        // The passage may still have CRLF breaks when it gets here, since parse() normalises only
        // the answer.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        if (lf == std::string::npos) break;
        from = lf + 1;
    }
    return out;
}

// Turns each stretch of white space into one space, so that parse() can compare two texts without
// regard to spacing and line breaks.
std::string words_joined(std::string_view text) {
    std::string out;
    for (std::string_view w : text::split_white_space(text)) {
        if (!out.empty()) out.push_back(' ');
        out.append(w);
    }
    return out;
}

// Takes the wrapping quotation marks off, unless the passage itself opens with the same mark.
std::string unquoted(std::string text, std::string_view body) {
    // Decoded to code points, so that a curly quotation mark is one element and can be compared
    // with front() and back().
    const std::u32string chars = text::decode(text);
    const std::u32string passage = text::decode(body);
    for (const auto& [open, close] : kQuotePairs) {
        if (chars.size() <= 1 || chars.front() != open || chars.back() != close) continue;
        if (!passage.empty() && passage.front() == open) continue;
        const std::string inner = trimmed(common::utf8::encode(std::u32string_view(chars).substr(1, chars.size() - 2)));
        // A closing mark left inside means the outer two may not be a pair. Stripping "Yes" and
        // "no" would leave a stray mark after Yes, so that text is returned whole. An apostrophe
        // inside single quotes has the same effect.
        if (text::decode(inner).find(close) == std::u32string::npos) return inner;
        return text;
    }
    return text;
}

// Expects a view of at least one character and looks at the first only. Beyond letters and digits
// it spares the marks that can begin or end a handle, hashtag, path or signed number.
bool keeps_whole_token(std::u32string_view c) {
    return text::is_alphanumeric(c.front()) || c.front() == U'@' || c.front() == U'#' || c.front() == U'/' ||
           c.front() == U'_' || c.front() == U'-';
}

// Strips punctuation from both ends and leaves the middle alone: "(@anna)," becomes "@anna". A
// word of punctuation only becomes empty.
std::u32string trim_token(std::u32string_view word) {
    std::size_t start = 0;
    std::size_t end = word.size();
    while (start < end && !keeps_whole_token(word.substr(start, 1))) ++start;
    while (end > start && !keeps_whole_token(word.substr(end - 1, 1))) --end;
    return std::u32string(word.substr(start, end - start));
}

// Stricter than trim_token(), because the result is the plain word that follows "a" or "an" in an
// alternative.
std::u32string trim_non_alphanumeric(std::u32string_view word) {
    std::size_t start = 0;
    std::size_t end = word.size();
    while (start < end && !text::is_alphanumeric(word[start])) ++start;
    while (end > start && !text::is_alphanumeric(word[end - 1])) --end;
    return std::u32string(word.substr(start, end - start));
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A whole-token fact: a link, a handle, a hashtag or an address.
bool is_whole_token_fact(std::string_view token) {
    return contains(token, "://") || (token.size() > 3 && text::starts_with(token, "www.")) ||
           text::starts_with(token, "#") || text::starts_with(token, "@") || contains(token, "@");
}

// "1)", "(2)." or "12)": a list label, which is no fact.
bool is_list_label(std::u32string_view word) {
    // Trailing punctuation goes first, then one opening bracket, so "(12)." is reduced to "12)".
    // What remains must be one or two digits and a closing bracket; "123)" is too long and counts
    // as a number.
    while (!word.empty() && (word.back() == U'.' || word.back() == U',' || word.back() == U':' || word.back() == U';')) {
        word.remove_suffix(1);
    }
    if (!word.empty() && word.front() == U'(') word.remove_prefix(1);
    if (word.size() < 2 || word.size() > 3 || word.back() != U')') return false;
    return std::all_of(word.begin(), word.end() - 1, is_ascii_digit);
}

// Facts stay in order of first appearance, which decides the one missing_fact() names when several
// are lost.
void add_fact(std::vector<Keep>& facts, Keep fact) {
    if (std::find(facts.begin(), facts.end(), fact) == facts.end()) facts.push_back(std::move(fact));
}

// Spelled-out forms that may stand in for the digit run [run_start, run_end) of the token. An
// empty result means that only the digits themselves will do.
std::vector<std::string> number_words(std::u32string_view token, std::size_t run_start, std::size_t run_end,
                                      const std::optional<std::string>& look_ahead) {
    const std::string digits = common::utf8::encode(token.substr(run_start, run_end - run_start));
    std::uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A leading zero, as in "07", marks a code or a time rather than a quantity. A run too long
    // for 64 bits fails to parse and leaves value at 0, which would otherwise be offered as
    // "zero".
    if ((digits.size() >= 2 && digits.front() == '0') || ec != std::errc() || ptr != digits.data() + digits.size()) {
        return {};
    }
    // An ordinal suffix counts only when no letter follows it. "3rd" gives "third"; "21st" gives
    // nothing, and returning here keeps "30th" from accepting the cardinal "thirty".
    if (run_end + 2 <= token.size()) {
        const std::string suffix = common::unicode::to_lower(common::utf8::encode(token.substr(run_end, 2)));
        const bool then_letter = run_end + 2 < token.size() && common::unicode::is_alphabetic(token[run_end + 2]);
        if ((suffix == "st" || suffix == "nd" || suffix == "rd" || suffix == "th") && !then_letter) {
            if (value <= 20) return {std::string(kOrdinals[value])};
            return {};
        }
    }
    std::vector<std::string> words;
    if (value <= 20) {
        words.emplace_back(kCardinals[value]);
    } else {
        // For 100 the bare word is enough, as "a hundred" and "one hundred" both contain "hundred"
        // as a whole word.
        for (const auto& [round, word] : kRoundNumbers) {
            if (round == value) words.emplace_back(word);
        }
    }
    // "1 hour" may become "an hour". Both articles are offered, so nothing here has to decide
    // which one fits the next word. The digit must end the token, so "1:30" gets no article forms.
    if (value == 1 && run_end == token.size() && look_ahead && !look_ahead->empty()) {
        words.push_back("a " + *look_ahead);
        words.push_back("an " + *look_ahead);
    }
    return words;
}

// Each run of digits is a fact of its own: "10:30" yields "10" and "30", which the rewrite may
// then place or punctuate differently.
void number_facts(std::u32string_view token, const std::optional<std::string>& look_ahead, std::vector<Keep>& facts) {
    for (std::size_t i = 0; i < token.size();) {
        if (!is_ascii_digit(token[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < token.size() && is_ascii_digit(token[i])) ++i;
        const std::size_t end = i;
        // Digits inside a word ("mp3s") are part of its name.
        if (start > 0 && common::unicode::is_alphabetic(token[start - 1]) && end < token.size() &&
            common::unicode::is_alphabetic(token[end])) {
            continue;
        }
        // The zero minutes or decimals of "10:00" and "2.0".
        const bool zeros = std::all_of(token.begin() + start, token.begin() + end, [](char32_t c) { return c == U'0'; });
        // The zeros must follow a digit and a colon or point, so "10:00" asks only for "10", while
        // "2.05" still asks for "05". Checking start >= 2 first keeps the look two places back
        // inside the token.
        if (zeros && start >= 2 && (token[start - 1] == U':' || token[start - 1] == U'.') &&
            is_ascii_digit(token[start - 2])) {
            continue;
        }
        add_fact(facts, {common::utf8::encode(token.substr(start, end - start)),
                         number_words(token, start, end, look_ahead)});
    }
}

// The alternative stands in the text as whole words.
bool occurs_as_words(std::string_view text, std::string_view word) {
    const std::u32string t = text::decode(text);
    const std::u32string w = text::decode(word);
    if (w.empty()) return false;
    // The search resumes one character further on, so a hit inside a longer word does not hide a
    // later whole word. "one" is refused in "someone" but found in "someone saw one".
    for (std::size_t at = t.find(w); at != std::u32string::npos; at = t.find(w, at + 1)) {
        const bool clear_before = at == 0 || !text::is_alphanumeric(t[at - 1]);
        const std::size_t after = at + w.size();
        const bool clear_after = after == t.size() || !text::is_alphanumeric(t[after]);
        if (clear_before && clear_after) return true;
    }
    return false;
}

}  // namespace

// Removes a comma only between a digit and exactly three digits: "1,234,567" becomes "1234567",
// while "1,2,3" and "1,2345" stay. Used on passage and rewrite alike, so adding or dropping the
// separators loses no fact.
std::string join_digit_groups(std::string_view text) {
    // The bounds check lets the test below look up to four places past a comma near the end of the
    // text.
    auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool group_comma = text[i] == ',' && i > 0 && digit(i - 1) && digit(i + 1) && digit(i + 2) &&
                                 digit(i + 3) && !digit(i + 4);
        if (!group_comma) out.push_back(text[i]);
    }
    return out;
}

// Returns the byte offset just behind the marker, before the space that follows it: 5 for "  12)
// milk". Numbers may have up to three digits, so a line that opens with "2024." is no list item.
std::optional<std::size_t> list_marker(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t next = i;
        auto c = common::utf8::decode_next(line, next);
        if (!c || !common::unicode::is_white_space(*c)) break;
        i = next;
    }
    std::size_t end = i;
    while (end < line.size() && end - i < 4 && line[end] >= '0' && line[end] <= '9') ++end;
    std::size_t marker_end = 0;
    if (end > i && end - i <= 3 && end < line.size() && (line[end] == '.' || line[end] == ')')) {
        marker_end = end + 1;
    } else {
        static constexpr std::string_view kBullets[] = {"-", "*", "\u2022", "\u2013", "\u00B7"};
        for (std::string_view bullet : kBullets) {
            if (text::starts_with(line.substr(i), bullet)) {
                marker_end = i + bullet.size();
                break;
            }
        }
        if (marker_end == 0) return std::nullopt;
    }
    // White space must follow the marker. This keeps "-5", "3.5 km" and "*bold*" from passing as
    // list items, and a marker alone on its line does not count either.
    if (marker_end >= line.size() || (line[marker_end] != ' ' && line[marker_end] != '\t')) return std::nullopt;
    return marker_end;
}

std::size_t list_items(std::string_view text) {
    std::size_t n = 0;
    for (const std::string& line : lines(text)) n += list_marker(line) ? 1 : 0;
    return n;
}

// Counts runs of non-blank lines, so several blank lines in a row separate only once: "a\nb\n\nc"
// has two paragraphs.
std::size_t paragraphs(std::string_view text) {
    std::size_t n = 0;
    bool in_paragraph = false;
    for (const std::string& line : lines(text)) {
        const bool blank = text::is_blank(line);
        if (!blank && !in_paragraph) ++n;
        in_paragraph = !blank;
    }
    return n;
}

// Counts lines that are not blank; the same "a\nb\n\nc" has three.
std::size_t text_lines(std::string_view text) {
    std::size_t n = 0;
    for (const std::string& line : lines(text)) n += text::is_blank(line) ? 0 : 1;
    return n;
}

// Collects what a rewrite must not lose: links, handles, hashtags and addresses as whole tokens,
// and the digit runs of other words.
std::vector<Keep> keep_tokens(std::string_view passage) {
    std::vector<Keep> facts;
    for (const std::string& whole_line : lines(join_digit_groups(passage))) {
        std::string_view line = whole_line;
        // The item's own number is cut off first, so renumbering a list or switching to bullets
        // loses no fact.
        if (auto marker = list_marker(line)) line.remove_prefix(*marker);
        const std::vector<std::string_view> words = text::split_white_space(line);
        // Counts the brackets open before each word of the line. In "(see 12)" the last word looks
        // like a label, but depth is 1 there, so 12 is kept as a fact.
        long depth = 0;
        for (std::size_t w = 0; w < words.size(); ++w) {
            const std::u32string word = text::decode(words[w]);
            const std::u32string token = trim_token(word);
            const std::string token_text = common::utf8::encode(token);
            if (is_whole_token_fact(token_text)) {
                // A lone "#" or "@" is dropped. Digits inside a link or hashtag are not listed
                // separately, because the whole token already has to survive.
                if (token_text.size() > 1) add_fact(facts, {token_text, {}});
            } else if (!(depth <= 0 && is_list_label(word))) {
                std::optional<std::string> look_ahead;
                // The next word is taken from the same line only; a "1" that ends its line gets no
                // article forms.
                if (w + 1 < words.size()) {
                    look_ahead = common::unicode::to_lower(
                        common::utf8::encode(trim_non_alphanumeric(text::decode(words[w + 1]))));
                }
                number_facts(token, look_ahead, facts);
            }
            depth += static_cast<long>(std::count(word.begin(), word.end(), U'(')) -
                     static_cast<long>(std::count(word.begin(), word.end(), U')'));
        }
    }
    return facts;
}

// Names the first fact of the passage that the rewrite has neither in its own form nor spelled
// out, or nothing when all are there.
std::optional<std::string> missing_fact(std::string_view passage, std::string_view rewritten) {
    const std::string joined = join_digit_groups(rewritten);
    const std::string lowered = common::unicode::to_lower(joined);
    for (const Keep& fact : keep_tokens(passage)) {
        // Compared without lower-casing, so a link or handle must keep its letter case. The
        // alternatives are lower-case words and are looked up in the lowered copy.
        if (contains(joined, fact.text)) continue;
        const bool spelled = std::any_of(fact.alternatives.begin(), fact.alternatives.end(),
                                         [&](const std::string& alt) { return occurs_as_words(lowered, alt); });
        if (!spelled) return fact.text;
    }
    return std::nullopt;
}

// The checks run from the cheapest and most basic to the facts, and the first that fails picks the
// message the user sees.
Result<Outcome> parse(const Input& input, Style style, std::string_view answer) {
    Output output;
    // json::parse gives a true value on failure, so this branch is the error path.
    if (json::parse(text::trim(answer), output)) return Error{std::string(kMalformed)};

    // From here on the answer has only "\n" breaks, which the last step relies on when it puts the
    // user's own line break back.
    std::string text = trimmed(replace_all_of(output.text, "\r\n", "\n"));
    // The label goes before the quotation marks do, so an answer with a label and a quoted text
    // behind it loses both.
    if (text::starts_with(text, "TEXT:")) text = trimmed(std::string_view(text).substr(5));
    text = unquoted(std::move(text), input.body);
    // Tested after the unwrapping, since a pair of quotation marks with nothing between them ends
    // up empty as well.
    if (text.empty()) return Error{std::string(kEmpty)};
    if (!text::has_letter(text)) return Error{std::string(kNoUsableAnswer)};

    const std::string lowered = common::unicode::to_lower(text);
    const std::string lowered_body = common::unicode::to_lower(input.body);
    for (std::string_view marker : kCommentMarkers) {
        // A passage that itself begins with "sure" may be rewritten to begin that way; the marker
        // counts only when the model introduced it.
        if (text::starts_with(lowered, marker) && !text::starts_with(lowered_body, marker)) {
            return Error{std::string(kCommented)};
        }
    }
    // Must come before the length checks: with the Shorter style an answer equal to the passage
    // would otherwise be reported as already short.
    if (words_joined(text) == words_joined(input.body)) return Outcome{Unchanged{}};

    const bool shorter = style == Style(Style::Shorter);
    const std::size_t n = text::char_count(text);
    const std::size_t v = text::char_count(input.body);
    if (n > budget(style, v)) return Error{std::string(kTooLong)};
    if (shorter && n >= v) return Error{std::string(kAlreadyShort)};
    // The lower limit applies from 40 characters on. For a passage of 100, Shorter needs at least
    // 20 and the other styles at least 40.
    if (v >= 40 && n < (shorter ? v / 5 : (2 * v) / 5)) return Error{std::string(kTooShort)};

    const std::size_t body_paragraphs = paragraphs(input.body);
    const std::size_t text_paragraphs = paragraphs(text);
    // Shorter may merge paragraphs or lines but not add any; the other styles must keep the count.
    const bool same_paragraphs = shorter ? text_paragraphs <= body_paragraphs : text_paragraphs == body_paragraphs;
    const std::size_t body_lines = text_lines(input.body);
    const std::size_t rewrite_lines = text_lines(text);
    const bool same_lines = shorter ? rewrite_lines <= body_lines : rewrite_lines == body_lines;
    // One matching count is enough. If "Hi\nsee you" comes back with a blank line between, it has
    // two paragraphs instead of one but still two lines, and passes.
    if (!same_paragraphs && !same_lines) return Error{std::string(kParagraphs)};

    // One marked line is not treated as a list. From two items on, Shorter may drop some but must
    // keep two, and the other styles must keep the exact number.
    if (const std::size_t items = list_items(input.body); items >= 2) {
        const std::size_t kept = list_items(text);
        if (shorter ? kept < 2 : kept != items) return Error{std::string(kList)};
    }
    if (auto fact = missing_fact(input.body, text)) {
        return Error{fmt::format("The rewrite lost \u201C{}\u201D, so it was dropped. Try again or another style.", *fact)};
    }
    // Done last, because the checks above work on the text without the user's line breaks and the
    // surrounding leading and trailing parts.
    if (input.newline != "\n") text = replace_all_of(std::move(text), "\n", input.newline);
    return Outcome{input.leading + text + input.trailing};
}

}  // namespace quillmore_engine::rewrite
