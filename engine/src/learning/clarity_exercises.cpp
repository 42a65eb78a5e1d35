// Split and find exercises: the learner points at a word (where a long sentence should be cut, or
// which word carries the tense mistake) instead of typing.
#include "learning/clarity.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "protocol/text.h"

#include <algorithm>
#include <limits>

namespace quillmore_engine::clarity {
namespace {

// With five words on each side, the shortest sentence that can be cut has ten words, and then only
// before word 5 (counting from 0).
constexpr std::size_t kLeastWordsPerPart = 5;
// Compared with a word after bare() and lower-casing, so an entry here must be in lower case and
// without punctuation to match.
constexpr std::string_view kSeamWords[] = {"so", "and", "but", "however", "therefore"};

std::string join_words(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

std::vector<std::string> owned(const std::vector<std::string_view>& words) {
    // The exercise outlives the text that the views point into. In find_exercise that text is a
    // local string, so the words have to be copied out before it returns.
    return std::vector<std::string>(words.begin(), words.end());
}

// Decimal digits with one optional "+", within 64 bits.
std::optional<std::uint64_t> position_of(std::string_view answer) {
    std::string_view digits = text::trim(answer);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // Reached by blank input and by a lone "+". Without this check both would be read as position
    // 0.
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the value can't wrap round to a small number that happens
        // to be a valid position. The largest 64-bit value ends in ...1615: with
        // 1844674407370955161 read so far, a next digit 5 still fits and a 6 is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Fills what split and find exercises have in common. The callers still have to set type, words,
// positions and answer.
practice::Exercise exercise_of(const practice::Item& item, const practice::Example& example, std::uint64_t n) {
    practice::Exercise e;
    e.id = "x" + std::to_string(n);
    e.pattern = item.pattern;
    e.category = item.category;
    e.wrong = example.wrong;
    e.explanation = item.message;
    e.source = example.source;
    e.seen = item.wild_count;
    return e;
}

}  // namespace

std::vector<std::uint64_t> split_points(const std::vector<std::string_view>& words) {
    std::vector<std::uint64_t> points;
    // The bound is written as a sum because words.size() is unsigned: subtracting five from the
    // size of a short sentence would wrap to a huge number. With 12 words, i runs from 5 to 7.
    for (std::size_t i = kLeastWordsPerPart; i + kLeastWordsPerPart - 1 < words.size(); ++i) {
        const std::string_view previous = words[i - 1];
        // back() needs a non-empty word, so the list must not hold empty pieces. After ";" any
        // word may start the second part; after "," it must be a seam word, so "home, And" counts
        // and "home, which" does not.
        const bool seam = previous.back() == ';' ||
                          (previous.back() == ',' &&
                           std::find(std::begin(kSeamWords), std::end(kSeamWords),
                                     common::unicode::to_lower(bare(words[i]))) != std::end(kSeamWords));
        if (seam) points.push_back(i);
    }
    return points;
}

std::string split_at(std::string_view sentence, std::uint64_t i) {
    const std::vector<std::string_view> words = text::split_white_space(sentence);
    // An index that leaves one side empty gives the sentence back unchanged. Past this check both
    // parts have at least one word. The five-word minimum is not enforced here, but by
    // split_points.
    if (i == 0 || i >= words.size()) return std::string(sentence);
    // The head loses its closing commas and semicolons next, so that the added full stop doesn't
    // follow them. "We ran home, and we slept well." cut at 3 becomes "We ran home. We slept
    // well."
    std::string head = join_words(words, 0, i);
    while (!head.empty() && (head.back() == ',' || head.back() == ';')) head.pop_back();
    std::size_t from = i;
    // A lone "and" is kept: dropping it would leave an empty tail, and tail.front() below needs a
    // character. Other connecting words stay, so a tail can start with "But".
    if (words.size() - i >= 2 && common::unicode::to_lower(bare(words[i])) == "and") ++from;
    // Decoded to code points so that a first letter of several bytes is capitalised as one
    // character.
    std::u32string tail = text::decode(join_words(words, from, words.size()));
    tail.replace(0, 1, common::unicode::upper_of(tail.front()));
    return head + ". " + common::utf8::encode(tail);
}

std::optional<practice::Exercise> split_exercise(const practice::Item& item,
                                                 const std::vector<practice::Example>& examples, std::uint64_t n,
                                                 std::uint64_t pick) {
    std::vector<const practice::Example*> usable;
    for (const practice::Example& example : examples) {
        // Uses the same test that fills e.positions below, so the chosen example has at least one
        // position and front() is valid there.
        if (!split_points(text::split_white_space(example.wrong)).empty()) usable.push_back(&example);
    }
    if (usable.empty()) return std::nullopt;
    // The modulo lets the caller pass any number as pick. It must come after the check for an
    // empty list, since the size is the divisor.
    const practice::Example& chosen = *usable[pick % usable.size()];
    const std::vector<std::string_view> words = text::split_white_space(chosen.wrong);
    practice::Exercise e = exercise_of(item, chosen, n);
    e.type = "split";
    e.words = owned(words);
    e.positions = split_points(words);
    // The first cut is just the one shown after a wrong answer. grade accepts any of the
    // positions.
    e.answer = split_at(chosen.wrong, e.positions.front());
    return e;
}

std::optional<practice::Exercise> find_exercise(const practice::Item& item, const practice::Example& example,
                                                std::uint64_t n) {
    if (text::is_blank(example.wrong)) return std::nullopt;
    const std::string sentence = practice::join(example.before, example.wrong, example.after);
    // Byte offsets into the joined sentence. They hold as long as join puts the wrong words
    // directly after before, with nothing added in between.
    const std::size_t wrong_start = example.before.size();
    const std::size_t wrong_end = wrong_start + example.wrong.size();
    const std::vector<std::string_view> words = text::split_white_space(sentence);
    practice::Exercise e = exercise_of(item, example, n);
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The pieces are views into the sentence, so their offsets are where they stand.
        const std::size_t start = static_cast<std::size_t>(words[i].data() - sentence.data());
        const std::size_t end = start + words[i].size();
        // Half-open ranges that overlap, so a word that is partly inside the mistake counts too.
        // With before "He said he " and wrong "goes", the mistake covers bytes 11 to 15 and the
        // position is 3; a comma stuck to "goes" changes nothing.
        if (start < wrong_end && end > wrong_start) e.positions.push_back(i);
    }
    if (e.positions.empty()) return std::nullopt;
    e.type = "find";
    e.before = example.before;
    e.after = example.after;
    e.words = owned(words);
    e.answer = example.answer;
    return e;
}

practice::Grade grade(const practice::Exercise& exercise, std::string_view answer) {
    const std::optional<std::uint64_t> position = position_of(answer);
    practice::Grade g;
    // An answer that isn't a number has no position and is simply wrong. The explanation and the
    // expected text are still filled in for it.
    g.correct = position && std::find(exercise.positions.begin(), exercise.positions.end(), *position) !=
                                exercise.positions.end();
    g.explanation = exercise.explanation;
    if (exercise.type == "split") {
        // A correct answer shows the learner's own cut, which may differ from the stored one. The
        // position is read only when correct is set, which implies that it exists.
        g.expected = g.correct ? split_at(exercise.wrong, *position) : exercise.answer;
    } else {
        g.note = "“" + std::string(text::trim(exercise.wrong)) + "” → “" + std::string(text::trim(exercise.answer)) +
                 "”";
        g.expected = practice::join(exercise.before, exercise.answer, exercise.after);
    }
    return g;
}

}  // namespace quillmore_engine::clarity
