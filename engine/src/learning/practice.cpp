// Exercise and grade records, answer forms and sentence helpers of practice.
#include "learning/practice.h"

#include "checking/rules.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "protocol/text.h"

#include <algorithm>

namespace quillmore_engine::practice {
namespace {

// Turns exercises and grades into JSON and supplies the text operations that compare answers and
// put sentences together. Comparison is layered: norm_answer_for straightens curly quotes and
// trims the end, word_form also removes inner punctuation, and contains_words searches in that
// last form. Around a gap, tidy_parts settles the blanks and join then inserts the middle.
// no_mistake passes a finished sentence to the rule checker, and fit_for_practice does so for the
// sentence around an accepted fix.
std::string straighten_quotes(std::string_view text) {
    std::string out;
    for (char32_t c : text::decode(text)) {
        if (c == U'\u2018' || c == U'\u2019') {
            out.push_back('\'');
        } else if (c == U'\u201C' || c == U'\u201D') {
            out.push_back('"');
        } else {
            common::utf8::append(out, c);
        }
    }
    return out;
}

bool one_of(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// The sentence's words, without their punctuation, in comparison form.
std::string word_form(std::string_view text) {
    std::string s = norm_answer_for("", text);
    // The marks become blanks instead of vanishing, so "yes,no" stays two words. They are all
    // ASCII, so replacing single bytes cannot break a longer UTF-8 character.
    for (char& c : s) {
        if (c == ',' || c == '.' || c == ':' || c == ';' || c == '!' || c == '?') c = ' ';
    }
    return norm_phrase(s);
}

// Blanks in a row give empty pieces: "a", two blanks and "b" make "a", "" and "b". Empty text
// gives one empty piece. The pieces are views into text and must not outlive it.
std::vector<std::string_view> split_at_spaces(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

}  // namespace

// answer and positions are not written here, and a new field of Exercise reaches the reply only
// once it is added to this list.
nlohmann::json to_json(const Exercise& e) {
    nlohmann::json j{
        {"id", e.id},
        {"pattern", e.pattern},
        {"type", e.type},
        {"category", e.category},
        {"before", e.before},
        {"after", e.after},
        {"wrong", e.wrong},
        {"options", e.options},
        {"explanation", e.explanation},
        {"source", e.source},
        {"seen", e.seen},
    };
    if (!e.words.empty()) j["words"] = e.words;
    return j;
}

nlohmann::json to_json(const std::vector<Exercise>& exercises) {
    nlohmann::json list = nlohmann::json::array();
    for (const Exercise& e : exercises) list.push_back(to_json(e));
    return list;
}

nlohmann::json to_json(const Grade& g) {
    return nlohmann::json{
        {"correct", g.correct},
        {"note", g.note},
        {"expected", g.expected},
        {"explanation", g.explanation},
    };
}

// Blanks and end marks are dropped in any mixture, so a tail such as " ! ?" goes completely, and
// text made only of them ends up empty.
std::string norm_answer_for(std::string_view category, std::string_view text) {
    std::string s = norm_for(category, straighten_quotes(text));
    while (!s.empty() && (s.back() == ' ' || s.back() == '!' || s.back() == '.' || s.back() == '?')) s.pop_back();
    return s;
}

bool contains_words(std::string_view text, std::string_view words) {
    std::string needle = word_form(words);
    if (needle.empty()) return false;
    // The blanks around both sides make the match one of whole words, also at the ends of the
    // text: " start here " does not contain " art ".
    return (" " + word_form(text) + " ").find(" " + needle + " ") != std::string::npos;
}

std::string join(std::string_view before, std::string_view middle, std::string_view after) {
    if (middle.empty() && !before.empty() && before.back() == ' ' && !after.empty() && after.front() == ' ') {
        before.remove_suffix(1);
    }
    std::string out(before);
    out.append(middle);
    out.append(after);
    return out;
}

// "He said" and "now. " become "He said " and " now.", while a rest of "." gets no blank in front.
// Blanks already next to the gap stay as they are. A part that is all blank becomes empty and gets
// none.
std::pair<std::string, std::string> tidy_parts(std::string_view before, std::string_view after) {
    std::u32string b = text::decode(before);
    auto first_kept = std::find_if(b.begin(), b.end(), [](char32_t c) { return !common::unicode::is_white_space(c); });
    b.erase(b.begin(), first_kept);
    if (!b.empty() && !common::unicode::is_white_space(b.back()) && !one_of(b.back(), U"\"'(\u2018\u201C")) b.push_back(U' ');

    std::u32string a = text::decode(after);
    while (!a.empty() && common::unicode::is_white_space(a.back())) a.pop_back();
    if (!a.empty() && !common::unicode::is_white_space(a.front()) && !one_of(a.front(), U";?,.:)!\"\u201D'\u2019")) {
        a.insert(a.begin(), U' ');
    }
    return {common::utf8::encode(b), common::utf8::encode(a)};
}

bool no_mistake(rules::RuleChecker& checker, std::string_view sentence) {
    for (const protocol::Issue& issue : checker.check(sentence)) {
        if (issue.kind != "style") return false;
    }
    return true;
}

bool fit_for_practice(rules::RuleChecker& checker, const protocol::Feedback& feedback) {
    // Without text on either side there is no sentence to check, so the fix passes.
    if (feedback.before.empty() && feedback.after.empty()) return true;
    return no_mistake(checker, join(feedback.before, feedback.replacement, feedback.after));
}

// Exactly one piece may differ, and it needs five characters or more in both answers, the same
// first and last character and an edit distance below 2. "receve" for "receive" passes; "recieve"
// does not, as a swap of neighbours counts as two edits, and "walks" for "walked" fails on the
// last letter.
bool is_typo(std::string_view a, std::string_view b) {
    std::vector<std::string_view> pa = split_at_spaces(a);
    std::vector<std::string_view> pb = split_at_spaces(b);
    if (pa.size() != pb.size()) return false;
    size_t differing = 0;
    size_t which = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        if (pa[i] != pb[i]) {
            ++differing;
            which = i;
        }
    }
    if (differing != 1) return false;
    std::u32string x = text::decode(pa[which]);
    std::u32string y = text::decode(pb[which]);
    return x.size() >= 5 && y.size() >= 5 && x.front() == y.front() && x.back() == y.back() &&
           levenshtein(pa[which], pb[which]) < 2;
}

// Counts code points, not bytes, so "é" against "e" is one edit. Two rows are enough, because each
// cell needs only the row above and the cell to its left.
std::size_t levenshtein(std::string_view a, std::string_view b) {
    std::u32string x = text::decode(a);
    std::u32string y = text::decode(b);
    std::vector<size_t> previous(y.size() + 1);
    std::vector<size_t> current(y.size() + 1);
    // The row for an empty x: reaching the first j characters of y takes j insertions.
    for (size_t j = 0; j <= y.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= y.size(); ++j) {
            size_t substitution = previous[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The swap has put the last finished row into previous. With an empty x the loop never runs
    // and this is y.size().
    return previous[y.size()];
}

}  // namespace quillmore_engine::practice
