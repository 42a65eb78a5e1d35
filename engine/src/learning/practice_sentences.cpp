// Practice sentences written by the model: the prompt, the answer's grammar, and the checks a
// sentence must pass before it is stored as an example.
#include "learning/session.h"

#include "common/json.h"
#include "learning/vocab.h"
#include "llm/answer_grammar.h"
#include "protocol/text.h"

#include <algorithm>
#include <set>

namespace quillmore_engine::practice {
namespace {

namespace json = common::json;

// The model's answer: {"items": [{"before", "answer", "wrong", "after"}, ...]}.
struct GenItem {
    std::string before;
    // For a vocab item this can hold several alternatives, which checked_vocab takes apart; for
    // other items it is one correct form.
    std::string answer;
    std::string wrong;
    std::string after;
};

struct GenOut {
    std::vector<GenItem> items;
};

void read_value(json::Reader& reader, GenItem& out) {
    static const json::Record<GenItem> record("GenItem", {
        json::required("before", &GenItem::before),
        json::required("answer", &GenItem::answer),
        json::required("wrong", &GenItem::wrong),
        json::required("after", &GenItem::after),
    });
    answer_grammar::read_object(reader, record, out);
}

void read_value(json::Reader& reader, GenOut& out) {
    static const json::Record<GenOut> record("GenOut", {json::required("items", &GenOut::items)});
    answer_grammar::read_object(reader, record, out);
}

// The prompt asks for 6 to 16 words, while the checks accept 4 to 30 with both ends included, so a
// sentence slightly off the request is not lost.
constexpr std::size_t kFewestWords = 4;
constexpr std::size_t kMostWords = 30;
// Limits each replaceable phrase of a vocab sentence, the learner's wording as well as each
// alternative.
constexpr std::size_t kMostPhraseWords = 4;
constexpr std::size_t kMostAlternatives = 5;

// Each name in braces needs its replace_all call in exercise_prompt, or it reaches the model as it
// stands. The four quoted keys must match those in grammar and read_value.
constexpr std::string_view kPromptTemplate =
    "You write short English practice sentences for a language learner (level: {level}; native language: {lang}). "
    "The learner keeps making this mistake: they write \"{wrong}\" where correct English is \"{right}\" "
    "({category}). Rule: {rule}\n"
    "Write {n} new, natural, everyday sentences (work, email, chat) of 6 to 16 words where the correct form "
    "\"{right}\" or the same rule is needed. Vary the topic and the words around it. For each sentence give: "
    "\"before\" = the text before the practised words, \"answer\" = the correct words, \"wrong\" = what this learner "
    "would wrongly write instead, \"after\" = the rest of the sentence. before + answer + after must be one correct "
    "sentence. Answer with JSON only.";

// Fixes the key order and allows one to six items, the first plus {0,5} more, so a request for
// more than six sentences still yields at most six. A renamed key has to change here, in
// read_value and in the prompt together.
std::string grammar() {
    using answer_grammar::rule_line;
    return "\n" +
           rule_line("root", 6,
                     R"("{" ws "\"items\"" ws ":" ws "[" ws item ( ws "," ws item ){0,5} ws "]" ws "}")") +
           "\n" +
           rule_line("item", 6,
                     R"("{" ws "\"before\"" ws ":" ws string ws "," ws "\"answer\"" ws ":" ws string ws "," ws )"
                     R"("\"wrong\"" ws ":" ws string ws "," ws "\"after\"" ws ":" ws string ws "}")") +
           "\n" + rule_line("string", 6, answer_grammar::json_string_rule(160)) + "\n" +
           rule_line("ws", 6, answer_grammar::kWhiteSpaceRule) + "\n";
}

std::size_t word_count(std::string_view text) { return text::split_white_space(text).size(); }

// Whether x holds the words of y: as whole words in comparison form, or for capitalization
// exactly, case kept.
bool holds(std::string_view category, std::string_view x, std::string_view y) {
    // Here letter case is what is being practised: "on Monday" holds "Monday" and "on monday" does
    // not. Punctuation is not removed on this path, so "Monday," does not hold it either.
    if (category == "capitalization") {
        return (" " + std::string(x) + " ").find(" " + std::string(text::trim(y)) + " ") != std::string::npos;
    }
    return contains_words(x, y);
}

Result<GenOut> read_answer(std::string_view answer) {
    GenOut out;
    if (auto fault = json::parse(text::trim(answer), out)) return Error{"bad exercise JSON: " + fault->text()};
    return out;
}

// An entry that fails a check is dropped without an error, so the result may be empty. The rule
// check comes last and runs only on sentences that passed all the others.
std::vector<Example> checked(const GenOut& out, const Item& item, const NoMistake& no_mistake) {
    std::set<std::string> sentences;
    std::vector<Example> kept;
    for (const GenItem& entry : out.items) {
        const std::string answer(text::trim(entry.answer));
        const std::string wrong(text::trim(entry.wrong));
        // If both forms compare equal under the item's category, the wrong version would count as
        // right and the exercise would have no mistake in it.
        if (answer.empty() || norm_for(item.category, answer) == norm_for(item.category, wrong)) continue;
        // The entry must practise this very mistake. For "informations" corrected to
        // "information", the pair "some information" and "some informations" passes, while an
        // answer of "advice" is dropped. When the fix only removes text, the replacement is blank
        // and there is nothing to look for.
        if (!text::is_blank(item.replacement) &&
            (!holds(item.category, answer, item.replacement) || !holds(item.category, wrong, item.original))) {
            continue;
        }
        auto [before, after] = tidy_parts(entry.before, entry.after);
        // Built before the parts are moved into the kept example further down.
        const std::string sentence = join(before, answer, after);
        const std::size_t words = word_count(sentence);
        if (words < kFewestWords || words > kMostWords) continue;
        // Sentences that differ only in their end mark, such as "See you at six." and "See you at
        // six!", count as one, and the first is taken.
        if (!sentences.insert(norm_answer_for("", sentence)).second) continue;
        if (!no_mistake(sentence)) continue;
        kept.push_back(Example{std::move(before), wrong, answer, std::move(after), "generated"});
    }
    return kept;
}

// Differs from checked in that the answer is a list of alternatives. The learner's wording must
// contain a word of the item's group, and no alternative may contain a word that vocab::count
// finds.
std::vector<Example> checked_vocab(const GenOut& out, const vocab::Group& group, const NoMistake& no_mistake) {
    std::set<std::string> sentences;
    std::vector<Example> kept;
    for (const GenItem& entry : out.items) {
        const std::string wrong(text::trim(entry.wrong));
        if (!vocab::count(wrong).counts.contains(std::string(group.key)) || word_count(wrong) > kMostPhraseWords) continue;
        const std::string wrong_key = vocab::norm(wrong);
        std::vector<std::string> taken;
        std::set<std::string> taken_keys;
        for (std::string& candidate : vocab::alternatives(entry.answer)) {
            // Only accepted alternatives count towards the limit, so rejected ones at the front do
            // not use up places.
            if (taken.size() == kMostAlternatives) break;
            const std::string key = vocab::norm(candidate);
            // The insert stands last in the condition, so a key is recorded only for a candidate
            // that passed the other tests; its failure means the same alternative was taken
            // before.
            if (word_count(candidate) > kMostPhraseWords || !vocab::count(candidate).counts.empty() || key == wrong_key ||
                !taken_keys.insert(key).second) {
                continue;
            }
            taken.push_back(std::move(candidate));
        }
        if (taken.empty()) continue;
        auto [before, after] = tidy_parts(entry.before, entry.after);
        // The first alternative stands for the whole list in the length, duplicate and rule
        // checks, which makes the order of the alternatives matter.
        const std::string sentence = before + taken.front() + after;
        const std::size_t words = word_count(sentence);
        if (words < kFewestWords || words > kMostWords) continue;
        if (!sentences.insert(vocab::norm(sentence)).second) continue;
        // The weak word is no grammar mistake, so the learner's version must be clean too.
        if (!no_mistake(sentence) || !no_mistake(before + wrong + after)) continue;
        std::string answers;
        // The alternatives "huge" and "vast" are stored as "huge|vast", with no bar at either end.
        for (const std::string& t : taken) answers += (answers.empty() ? "" : "|") + t;
        kept.push_back(Example{std::move(before), wrong, std::move(answers), std::move(after), "generated"});
    }
    return kept;
}

}  // namespace

// The text is built on the first call and kept, so the returned reference stays valid for later
// calls.
const std::string& practice_grammar() {
    static const std::string text = grammar();
    return text;
}

std::string exercise_prompt(const Item& item, std::uint64_t n, const std::optional<std::string>& level,
                            const std::optional<std::string>& native_language) {
    // Vocab items have a prompt of their own, but both kinds are answered under the same grammar
    // and read by parse_generated.
    if (item.category == "vocab") return vocab::exercise_prompt(item, n, level, native_language);
    std::string category = item.category;
    // The model reads "verb form" instead of "verb_form"; the item itself keeps its category
    // unchanged.
    std::replace(category.begin(), category.end(), '_', ' ');
    std::string prompt(kPromptTemplate);
    // One after the other, so a value that holds a later placeholder is filled in too.
    prompt = answer_grammar::replace_all(std::move(prompt), "{level}", level.value_or("intermediate"));
    prompt = answer_grammar::replace_all(std::move(prompt), "{lang}", native_language.value_or("unknown"));
    prompt = answer_grammar::replace_all(std::move(prompt), "{wrong}", item.original);
    prompt = answer_grammar::replace_all(std::move(prompt), "{right}", item.replacement);
    prompt = answer_grammar::replace_all(std::move(prompt), "{category}", category);
    prompt = answer_grammar::replace_all(std::move(prompt), "{rule}", item.message.empty() ? "(none given)" : item.message);
    return answer_grammar::replace_all(std::move(prompt), "{n}", std::to_string(n));
}

// Fails only for an unknown word group or an answer that cannot be read as JSON. Success with an
// empty list means that no sentence passed the checks.
Result<std::vector<Example>> parse_generated(std::string_view answer, const Item& item, const NoMistake& no_mistake) {
    const vocab::Group* group = nullptr;
    if (item.category == "vocab") {
        constexpr std::string_view kPrefix = "vocab|";
        // The group key is what follows the prefix: "vocab|good" looks up "good". This happens
        // before the answer is parsed, so an item without a known group fails whatever the model
        // wrote.
        if (text::starts_with(item.pattern, kPrefix)) group = vocab::group(std::string_view(item.pattern).substr(kPrefix.size()));
        if (group == nullptr) return Error{"unknown word group"};
    }
    auto out = read_answer(answer);
    if (!out) return out.error();
    // group is set only for vocab items, as a vocab item without one has already returned, so it
    // also selects the kind of check.
    return group != nullptr ? checked_vocab(*out, *group, no_mistake) : checked(*out, item, no_mistake);
}

}  // namespace quillmore_engine::practice
