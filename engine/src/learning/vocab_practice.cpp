// Overused weak words as practice: their items, exercises, the practice-sentence prompt and the
// grading of answers.
#include "learning/vocab.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "common/white_space.h"
#include "learning/random.h"
#include "llm/answer_grammar.h"
#include "protocol/text.h"
#include "store/sqlite.h"

#include <algorithm>
#include <set>

namespace quillmore_engine::vocab {
namespace {

// Turns overused word groups into stored practice items, builds an exercise from such an item and
// grades the learner's answer. sync_items writes items whose pattern holds the group's key, and
// build_exercise and exercise_prompt get the group back from that pattern. Accepted answers travel
// as one string separated by '|', which alternatives splits again on both the building and the
// grading side. Answers and options are compared through norm, so case, spacing and closing
// punctuation do not decide a grade.
constexpr std::size_t kMostItems = 3;

// Written by sync_items and stripped again by group_of. With a different prefix here, items
// already stored would no longer lead to a group.
constexpr std::string_view kPattern = "vocab|";

// The names in braces must match those exercise_prompt replaces. The " | " asked for between
// replacements is the form alternatives splits and trims.
constexpr std::string_view kPromptTemplate =
    "You write short English practice sentences for a language learner (level: {level}; native language: {lang}). "
    "The learner overuses the weak word \"{label}\". {note}\n"
    "Write {n} new, natural, everyday sentences (work, email, chat) of 6 to 16 words that a learner would typically "
    "write with \"{label}\". Vary the topic and the meaning. For each sentence give: \"wrong\" = the 1 to 3 words "
    "containing \"{label}\" exactly as the learner would write them (for example \"{example}\"), \"answer\" = 2 to 4 "
    "different stronger replacements for exactly those words, separated by \" | \", each one keeping the same meaning "
    "(only stronger or more precise) and fitting the sentence grammatically, \"before\" = the text before those words, "
    "\"after\" = the rest of the sentence. before + wrong + after and before + each answer + after must be correct "
    "sentences. Answer with JSON only.";

const Group* group_of(const practice::Item& item) {
    // Items of other kinds give null, which build_exercise turns into no exercise and
    // exercise_prompt into a fallback on the item's own text.
    if (!text::starts_with(item.pattern, kPattern)) return nullptr;
    return group(std::string_view(item.pattern).substr(kPattern.size()));
}

// Works on code points, so a first letter of several bytes is changed whole. The text must not be
// empty; match_case returns early in that case.
std::string with_first_char(std::string_view text, std::u32string (*map)(char32_t)) {
    std::u32string chars = text::decode(text);
    std::u32string mapped = map(chars.front());
    // The mapping gives a string, not one character, so the result may be longer than what it
    // replaces.
    chars.replace(0, 1, mapped);
    return common::utf8::encode(chars);
}

// "Also good: a, b." for the answers other than `shown`, or "" when none is left.
std::string also_good(const std::vector<std::string>& answers, std::string_view shown) {
    // Compared in normalised form: with answers "great" and "superb" and "Great" shown, only
    // "superb" is listed.
    const std::string key = norm(shown);
    std::string list;
    for (const std::string& answer : answers) {
        if (norm(answer) == key) continue;
        if (!list.empty()) list += ", ";
        list += answer;
    }
    return list.empty() ? std::string() : "Also good: " + list + ".";
}

}  // namespace

// Returns how many groups were inserted or refreshed, at most kMostItems, or the first error from
// reading the windows or writing an item.
Result<std::size_t> sync_items(sqlite3* db, std::int64_t now) {
    auto both = windows(db, now);
    if (!both) return both.error();
    const Window& current = both->current;
    struct Candidate {
        const Group* group;
        double score;
    };
    std::vector<Candidate> candidates;
    for (const Group& g : groups()) {
        const std::int64_t c = current.counts.contains(std::string(g.key)) ? current.counts.at(std::string(g.key)) : 0;
        // The score is how many times over its baseline a group is used, so groups of different
        // frequency compare fairly: a rate of 6 over a baseline of 2 scores 3 and ranks above a
        // rate of 10 over 5, which scores 2.
        if (is_overused(c, current.words, g)) candidates.push_back({&g, rate(c, current.words) / g.baseline});
    }
    // A stable sort leaves equal scores in the order of groups(), so the cut below gives the same
    // choice each time.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    if (candidates.size() > kMostItems) candidates.resize(kMostItems);
    for (const Candidate& candidate : candidates) {
        const Group& g = *candidate.group;
        std::string swaps;
        for (std::string_view swap : g.swaps) {
            if (!swaps.empty()) swaps += "; ";
            swaps += swap;
        }
        // An existing item only moves its last sighting: a retired one stays retired.
        auto written = store::execute(db,
                                      "INSERT INTO items (pattern, category, kind, original, replacement, message,\n"
                                      "wild_count, first_seen, last_seen, due)\n"
                                      "VALUES (?1, ?2, 'style', ?3, ?4, ?5, 1, ?6, ?6, ?6)\n"
                                      "ON CONFLICT(pattern) DO UPDATE SET last_seen = ?6",
                                      std::string(kPattern) + std::string(g.key), std::string_view("vocab"), g.label,
                                      swaps, g.note, now);
        if (!written) return written.error();
    }
    return candidates.size();
}

// Learner examples come first and the built-in ones after them. The same item, examples and seed
// give the same exercise, as long as the order of the random draws below is kept.
std::optional<practice::Exercise> build_exercise(const practice::Item& item,
                                                 const std::vector<practice::Example>& examples, std::uint64_t number,
                                                 std::uint64_t seed) {
    const Group* g = group_of(item);
    if (g == nullptr) return std::nullopt;
    std::vector<practice::Example> candidates;
    for (const practice::Example& example : examples) {
        // An example without a usable answer is dropped, because answers.front() is read below.
        if (!alternatives(example.answer).empty()) candidates.push_back(example);
    }
    const std::vector<practice::Example> builtin = builtin_examples(*g);
    candidates.insert(candidates.end(), builtin.begin(), builtin.end());

    learning::Xorshift64 random(seed);
    const std::uint64_t n = candidates.size();
    const std::uint64_t practiced = static_cast<std::uint64_t>(item.practiced);
    // The practice count shifts a seeded start, so with the same seed and list the next practice
    // takes the next example: with n = 5, practiced = 7 and a draw of 4 the index is 11 % 5 = 1,
    // and with practiced = 8 it is 2.
    const practice::Example& chosen = candidates[(practiced + random.next() % n) % n];
    const std::vector<std::string> answers = alternatives(chosen.answer);

    practice::Exercise exercise;
    // Low boxes pick from options; from box 2 on the learner types the answer.
    exercise.type = item.box < 2 ? "choose" : "fill";
    if (exercise.type == "choose") {
        // With nothing before the phrase it opens the sentence, so distractors need a capital too,
        // or their case would give them away.
        const bool capital = text::is_blank(chosen.before);
        std::set<std::string> seen;
        for (const std::string& answer : answers) seen.insert(norm(answer));
        // Seeding the set with the accepted answers and the weak phrase keeps a distractor from
        // being correct or repeating an option; insert then also drops repeated distractors.
        seen.insert(norm(chosen.wrong));
        std::vector<std::string> distractors;
        for (const practice::Example& example : builtin) {
            const std::vector<std::string> phrases = alternatives(example.answer);
            if (phrases.empty()) continue;
            std::string distractor = match_case(phrases.front(), capital);
            if (seen.insert(norm(distractor)).second) distractors.push_back(std::move(distractor));
        }
        if (distractors.size() >= 2) learning::shuffle(distractors, random);
        // Two to four options result: one accepted answer, the weak phrase and up to two
        // distractors. The shuffle hides their places, so grade finds the accepted one by its
        // text.
        exercise.options = {answers.front(), chosen.wrong};
        for (std::size_t i = 0; i < distractors.size() && i < 2; ++i) exercise.options.push_back(distractors[i]);
        learning::shuffle(exercise.options, random);
    }
    exercise.id = "x" + std::to_string(number);
    exercise.pattern = item.pattern;
    exercise.category = "vocab";
    exercise.before = chosen.before;
    exercise.wrong = chosen.wrong;
    exercise.after = chosen.after;
    exercise.explanation = std::string(g->note);
    exercise.source = chosen.source;
    exercise.seen = item.wild_count;
    for (const std::string& answer : answers) {
        if (!exercise.answer.empty()) exercise.answer += '|';
        exercise.answer += answer;
    }
    return exercise;
}

std::string exercise_prompt(const practice::Item& item, std::uint64_t n, const std::optional<std::string>& level,
                            const std::optional<std::string>& native_language) {
    // The item's stored texts serve when its pattern leads to no known group.
    std::string label = item.original;
    std::string note = item.message;
    std::string example = item.original;
    if (const Group* g = group_of(item)) {
        label = std::string(g->label);
        note = std::string(g->note);
        example = g->samples.empty() ? label : std::string(g->samples.front().wrong);
    }
    std::string prompt(kPromptTemplate);
    prompt = answer_grammar::replace_all(std::move(prompt), "{level}", level.value_or("intermediate"));
    prompt = answer_grammar::replace_all(std::move(prompt), "{lang}", native_language.value_or("unknown"));
    prompt = answer_grammar::replace_all(std::move(prompt), "{label}", label);
    prompt = answer_grammar::replace_all(std::move(prompt), "{note}", note);
    prompt = answer_grammar::replace_all(std::move(prompt), "{example}", example);
    return answer_grammar::replace_all(std::move(prompt), "{n}", std::to_string(n));
}

// Tries an exact match against every answer first, then a near miss for typed answers, and last
// treats the answer as wrong. The order keeps a correct answer from being reported as a
// misspelling of a similar one.
practice::Grade grade(const practice::Exercise& exercise, std::string_view answer) {
    const std::vector<std::string> answers = alternatives(exercise.answer);
    const std::string given = norm(answer);
    std::set<std::string> keys;
    for (const std::string& a : answers) keys.insert(norm(a));

    // For a choice, the expected text is taken from the options, so it is one the learner saw;
    // without options the first answer stands.
    std::string expected = answers.empty() ? std::string() : answers.front();
    for (const std::string& option : exercise.options) {
        if (keys.contains(norm(option))) {
            expected = option;
            break;
        }
    }

    practice::Grade g;
    g.explanation = exercise.explanation;
    for (const std::string& a : answers) {
        if (norm(a) != given) continue;
        g.correct = true;
        g.expected = exercise.type == "choose" ? expected : a;
        g.note = also_good(answers, a);
        return g;
    }
    if (exercise.type == "fill") {
        for (const std::string& a : answers) {
            if (!practice::is_typo(given, norm(a))) continue;
            g.correct = true;
            g.expected = a;
            g.note = "Almost: watch the spelling, it is “" + a + "”.";
            return g;
        }
    }
    g.expected = expected;
    // An empty answer gets the expected text but no note.
    if (given.empty()) return g;
    // An answer that itself contains a counted weak word gets its own note.
    if (!count(answer).counts.empty()) {
        const std::string note = "“" + std::string(text::trim(answer)) +
                                 "” is another word people lean on. Pick one precise word. " +
                                 also_good(answers, expected);
        // also_good may return nothing, which would leave the blank after "word." at the end.
        g.note = std::string(common::trim_white_space_end(note));
    } else {
        g.note = also_good(answers, expected);
    }
    return g;
}

// Splits at '|', trims each piece and drops blank ones: "great | superb||" gives "great" and
// "superb".
std::vector<std::string> alternatives(std::string_view answers) {
    std::vector<std::string> list;
    for (std::size_t from = 0;;) {
        const std::size_t bar = answers.find('|', from);
        std::string_view piece = text::trim(answers.substr(from, bar == std::string_view::npos ? bar : bar - from));
        if (!piece.empty()) list.emplace_back(piece);
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    return list;
}

// Makes the comparison key: "It’s  Great!" becomes "it's great". Only closing punctuation is
// removed, and text of nothing but blanks and such marks becomes empty.
std::string norm(std::string_view text) {
    std::string straight;
    for (char32_t c : text::decode(text)) {
        common::utf8::append(straight, c == U'\u2019' || c == U'\u2018' ? U'\'' : c);
    }
    std::string joined;
    for (std::string_view piece : text::split_white_space(straight)) {
        if (!joined.empty()) joined += ' ';
        joined += piece;
    }
    std::string lower = common::unicode::to_lower(joined);
    while (!lower.empty() && std::string_view(" !,.?").find(lower.back()) != std::string_view::npos) lower.pop_back();
    return lower;
}

std::string match_case(std::string_view text, bool capital) {
    if (text.empty()) return std::string();
    if (capital) return with_first_char(text, common::unicode::upper_of);
    // The pronoun keeps its capital even in mid-sentence.
    if (text == "I" || text::starts_with(text, "I ")) return std::string(text);
    return with_first_char(text, common::unicode::lower_of);
}

std::vector<practice::Example> builtin_examples(const Group& group) {
    std::vector<practice::Example> examples;
    for (const Sample& s : group.samples) {
        // Filled by position, so the order must follow the fields of practice::Example.
        examples.push_back(practice::Example{std::string(s.before), std::string(s.wrong), std::string(s.answers),
                                             std::string(s.after), "builtin"});
    }
    return examples;
}

}  // namespace quillmore_engine::vocab
