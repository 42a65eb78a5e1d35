// The explain command: the request cleaned, the prompts, the grammar, the answer checks, the cache.
#include "assist/explain.h"

#include "common/json.h"
#include "llm/answer_grammar.h"
#include "llm/generate.h"
#include "protocol/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace quillmore_engine::explain {

namespace json = common::json;

// Both fields are required, so an answer lacking either one fails in parse with "bad explain JSON"
// instead of giving an empty field.
void read_value(json::Reader& reader, Explanation& out) {
    static const json::Record<Explanation> record("Explanation", {
        json::required("explanation", &Explanation::explanation),
        json::required("example", &Explanation::example),
    });
    answer_grammar::read_object(reader, record, out);
}

namespace {

// The explanation and the example share this budget.
constexpr unsigned kMaxAnswerTokens = 360;
// Counted in characters after cleaning, so padding with white space does not help a short answer
// over the limit.
constexpr std::size_t kMinExplanationChars = 20;

// The text has {lang} for the learner's language and {explain_lang} for the one to write in.
// Replacing "{lang}" leaves "{explain_lang}" alone, because the search text includes the opening
// brace.
constexpr std::string_view kSystemTemplate =
    "You are a friendly English teacher. A learner of English (level: {level}; native language: {lang}) made a "
    "mistake, and a checker already showed a one-line hint. Teach the rule behind the mistake in a little more "
    "depth.\n"
    "Answer with JSON that has two fields:\n"
    "- \"explanation\": 2 or 3 short, simple sentences written in {explain_lang}. Say what the rule is, why the "
    "corrected form is right and when the rule applies. Do not just repeat the hint. Quote English words exactly as "
    "they are written. Plain text only, no lists or markdown.\n"
    "- \"example\": one new, natural English sentence (always English) that uses the rule correctly, about a "
    "different everyday topic. Do not reuse the learner's sentence and do not include the mistake.\n"
    "Answer with JSON only.";

// Why the example cannot be shown, or nothing when it can.
std::optional<std::string_view> example_fault(const std::string& example, const Ask& ask) {
    // Words are counted by white space: "It depends" is refused, while "It depends on" passes this
    // test.
    if (text::split_white_space(example).size() < 3) return "too short";
    // The comparisons use the normalised form on both sides, so an example that differs only in
    // what norm removes still counts as a repetition.
    const std::string shown = norm(example);
    if (shown == norm(ask.sentence) || shown == norm(ask.original)) return "repeats the learner's sentence";
    if (!ask.sentence.empty()) {
        // The learner's sentence with the fix applied is no new example either. From "It depend of
        // the budget." with "depend of" -> "depends on" comes "It depends on the budget.", and an
        // example equal to that is refused. Only the first occurrence is replaced; when the
        // original is not found, the sentence stays as it was and has already been compared.
        std::string corrected = ask.sentence;
        if (auto at = corrected.find(ask.original); at != std::string::npos) {
            corrected.replace(at, ask.original.size(), ask.replacement);
        }
        if (shown == norm(corrected)) return "repeats the learner's sentence";
    }
    const auto original = text::decode(ask.original);
    const auto alphanumerics = std::count_if(original.begin(), original.end(), text::is_alphanumeric);
    // The mistake is searched for only when its presence proves something. Originals with fewer
    // than 3 letters or digits, such as "of", turn up in good sentences. With "depend" -> "depend
    // on" the right form contains the original. Words flagged for logic or for removal may be
    // right elsewhere. For "am agree" -> "agree" all the conditions hold, so an example with "am
    // agree" is refused.
    if (alphanumerics >= 3 && !contains_phrase(ask.replacement, ask.original) && ask.category != "logic" &&
        !ask.replacement.empty() && contains_phrase(example, ask.original)) {
        return "contains the mistake";
    }
    return std::nullopt;
}

}  // namespace

std::string clean(std::string_view text, std::size_t max_chars) { return text::clean(text, max_chars); }

std::string norm(std::string_view text) { return text::norm(text); }

bool contains_phrase(std::string_view text, std::string_view phrase) {
    const std::string needle = norm(phrase);
    // An empty phrase is contained in nothing; without this line the search below would look for
    // two bare spaces.
    if (needle.empty()) return false;
    // The spaces around both sides make the match one of whole words: " art " is not found in "
    // start here ", but it is found in " art " and " modern art ".
    const std::string padded = fmt::format(" {} ", norm(text));
    return padded.find(fmt::format(" {} ", needle)) != std::string::npos;
}

// Only a missing original is an error. The other fields may come out empty, and the prompt then
// leaves their lines out or picks another wording.
Result<Ask> Ask::from_request(const protocol::Request& request) {
    Ask ask;
    ask.original = text::clean_arg(request, "original", 120);
    if (ask.original.empty()) return Error{"missing original"};
    ask.replacement = text::clean_arg(request, "replacement", 120);
    ask.category = text::clean_arg(request, "category", 40);
    ask.message = text::clean_arg(request, "message", 300);
    ask.sentence = text::clean_arg(request, "sentence", 400);
    if (request.level) {
        const std::string_view level = text::trim(*request.level);
        // A blank level stays absent, so it gets the default word in the prompt, and cache_key can
        // rely on a given level having content.
        if (!level.empty()) ask.level = std::string(level);
    }
    if (request.native_language) {
        const std::string_view language = text::trim(*request.native_language);
        if (!language.empty()) ask.native_language = clean(language, 40);
    }
    ask.in_native_language = request.arg_true("in_native_language");
    return ask;
}

std::string Ask::explanation_language() const {
    // A request for the native language without a known one falls back to English instead of
    // failing.
    return in_native_language && native_language ? *native_language : std::string("English");
}

std::string Ask::system_prompt() const {
    std::string prompt = answer_grammar::replace_all(std::string(kSystemTemplate), "{level}", level.value_or("intermediate"));
    prompt = answer_grammar::replace_all(std::move(prompt), "{lang}", native_language.value_or("unknown"));
    return answer_grammar::replace_all(std::move(prompt), "{explain_lang}", explanation_language());
}

std::string Ask::user_prompt() const {
    // This wording serves two cases below: an explicit logic finding, and one recognised only by
    // its hint.
    const std::string unclear = fmt::format("MISTAKE: \"{}\" (unclear logic, no single fix)", original);
    std::string prompt;
    // The order of the cases matters. A logic finding may carry a replacement but is still shown
    // as having no single fix, so it is tested first. Without a replacement, a hint that ends in a
    // question mark is taken for a logic question; what remains is a removal, such as "of" ->
    // (remove it).
    if (category == "logic") {
        prompt = unclear;
    } else if (!replacement.empty()) {
        prompt = fmt::format("MISTAKE: \"{}\" -> \"{}\"", original, replacement);
    } else if (!message.empty() && message.back() == '?') {
        prompt = unclear;
    } else {
        prompt = fmt::format("MISTAKE: \"{}\" -> (remove it)", original);
    }
    if (!category.empty()) {
        std::string type = category;
        // Category names use underscores, so "verb_form" is shown as "TYPE: verb form".
        std::replace(type.begin(), type.end(), '_', ' ');
        prompt += "\nTYPE: " + type;
    }
    if (!message.empty()) prompt += "\nHINT: " + message;
    if (!sentence.empty()) prompt += "\nSENTENCE: " + sentence;
    const std::string language = explanation_language();
    prompt += "\nLANGUAGE: " + language;
    // The reminder that the example stays in English is needed only when the two fields differ in
    // language.
    if (language != "English") {
        prompt += fmt::format(" (write the explanation in {}; the example stays in English)", language);
    }
    return prompt;
}

std::string Ask::cache_key() const {
    // A given level is never empty, so "-" cannot be one.
    const std::string level_part = level ? "=" + *level : std::string("-");
    const char separator = '\x01';
    // The separator keeps neighbouring fields apart, so "ab" with "c" and "a" with "bc" give
    // different keys. The explanation's language is part of the key, so a cached English answer is
    // not served to a request for another language.
    return original + separator + replacement + separator + category + separator + message + separator + sentence +
           separator + level_part + separator + explanation_language();
}

AnswerCache<Explanation>& cache() {
    // Created on first use and shared by handle, which looks answers up, and by its callback,
    // which adds them.
    static AnswerCache<Explanation> answers;
    return answers;
}

const llm::Shots& shots() {
    // The question half uses the labels MISTAKE, TYPE, HINT, SENTENCE and LANGUAGE in the order in
    // which user_prompt writes them, so a change there belongs here too.
    static const llm::Shots pair = {{
        "MISTAKE: \"depend of\" -> \"depends on\"\nTYPE: preposition\nHINT: After 'it' the verb takes -s, and "
        "'depend' is followed by 'on'.\nSENTENCE: It depend of the budget.\nLANGUAGE: English",
        R"({"explanation":"The verb 'depend' always goes with 'on' (or the more formal 'upon'), never 'of'. Because the subject 'it' is third person singular, the present tense verb also needs -s: 'it depends'. The same pattern works with 'rely on' and 'count on'.","example":"Whether we travel by train depends on the ticket price."})",
    }};
    return pair;
}

const std::string& grammar() {
    // Fixes the order of the two fields and wants at least one character in each, up to 500 and
    // 200. The limits that parse cuts to, 600 and 240, are wider.
    static const std::string text =
        std::string("\n") +
        answer_grammar::rule_line("root", 4,
                          R"("{" ws "\"explanation\"" ws ":" ws "\"" ch{1,500} "\"" ws "," ws "\"example\"" ws ":" ws "\"" ch{1,200} "\"" ws "}")") +
        "\n" + answer_grammar::rule_line("ch", 4, answer_grammar::kJsonCharRule) + "\n" +
        answer_grammar::rule_line("ws", 4, answer_grammar::kWhiteSpaceRule) + "\n";
    return text;
}

Result<Explanation> parse(std::string_view generated, const Ask& ask) {
    Explanation answer;
    // Any fault in reading ends here; the checks below deal with answers that are well formed but
    // of no use.
    if (auto fault = json::parse(text::trim(generated), answer)) {
        return Error{fmt::format("bad explain JSON ({})", fault->text())};
    }
    answer.explanation = clean(answer.explanation, 600);
    answer.example = clean(answer.example, 240);
    if (text::char_count(answer.explanation) < kMinExplanationChars) return Error{"explanation too short"};
    // Twenty digits or punctuation marks would pass the length test, so at least one letter is
    // asked for as well.
    if (!text::has_letter(answer.explanation)) return Error{std::string(kNoUsableAnswer)};
    // A bad example costs only the example: the explanation stands without it, and the reply then
    // has an empty "example".
    if (auto fault = example_fault(answer.example, ask)) {
        std::fprintf(stderr, "[explain] dropped the example (%s)\n", std::string(*fault).c_str());
        answer.example.clear();
    }
    return answer;
}

nlohmann::json reply(std::uint64_t id, const Explanation& answer, std::uint64_t ms, bool cached) {
    return {{"id", id},     {"ok", true},      {"explanation", answer.explanation}, {"example", answer.example},
            {"ms", ms},     {"cached", cached}};
}

// Requests that cannot be cleaned are refused first, then the cache is asked, and only then are
// the job sender and the model status used. That order is what lets a cached answer be given
// without a model.
Reply handle(const protocol::Request& request, const std::optional<llm::JobSender>& jobs, const ModelStatus& status) {
    auto ask = Ask::from_request(request);
    if (!ask) return nlohmann::json{{"id", request.id}, {"ok", false}, {"error", ask.error().message}};
    std::string key = ask->cache_key();
    const std::uint64_t id = request.id;
    Reply cached;
    // The reply is built inside the lambda, so the cached entry is not referred to after with_hit
    // returns. It reports 0 ms.
    if (cache().with_hit(key, [&](const Explanation& hit) { cached = reply(id, hit, 0, true); })) return cached;

    // Both prompts must be made before the callback below, which moves the request's contents out
    // of ask.
    std::string system = ask->system_prompt();
    std::string user = ask->user_prompt();
    llm::ReplyCallback callback = [id, ask = std::move(*ask), key = std::move(key)](llm::GenerationResult result,
                                                                                   std::uint64_t ms) -> nlohmann::json {
        // A failed generation and a refused answer become the same kind of error, so one branch
        // handles both.
        Result<Explanation> answer = result ? parse(*result, ask) : Result<Explanation>(Error{result.error().message});
        if (!answer) {
            std::fprintf(stderr, "[explain] %s\n", answer.error().message.c_str());
            return {{"id", id}, {"ok", false}, {"error", answer.error().message}};
        }
        // Only answers that passed parse are stored, including those whose example was dropped.
        // After a failure, the same request generates again.
        cache().insert(key, *answer);
        return reply(id, *answer, ms, false);
    };
    return llm_generate_in(jobs, status, id, std::move(system), shots(), std::move(user), grammar(), kMaxAnswerTokens,
                           false, std::move(callback));
}

}  // namespace quillmore_engine::explain
