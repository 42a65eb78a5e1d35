// The deep check: cache, prompt, generation under the answer grammar, findings, tone filter,
// natural pass, sort, reply.
#include "assist/deep_check.h"

#include "assist/findings.h"
#include "assist/natural.h"
#include "assist/tone.h"
#include "common/utf8.h"
#include "llm/answer_grammar.h"
#include "llm/log.h"
#include "protocol/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>

namespace quillmore_engine::deep_check {
namespace {

using Clock = std::chrono::steady_clock;

// Texts longer than this (in UTF-8 bytes) get no natural pass.
constexpr std::size_t kNaturalPassMaxBytes = 1200;
// Every edit, logic item, explanation and question of one answer shares this single budget.
constexpr unsigned kMaxAnswerTokens = 700;

// The placeholders {level} and {lang} are filled by check_system_prompt. The field names and the
// four logic types named here must stay the same as those in check_grammar and in the record
// readers of findings.cpp, because the answer is constrained by the one and read by the other.
constexpr std::string_view kSystemTemplate =
    "You are a careful English writing tutor. The writer is an English learner (level: {level}; native language: "
    "{lang}). Find real mistakes in TEXT: spelling, grammar, articles, prepositions, verb tense and verb form, "
    "subject-verb agreement, word order, collocations, word choice, punctuation, capitalization and register. Also "
    "find logic problems: a connector that does not fit the meaning (however / therefore / moreover / because), "
    "sentences that contradict each other, tense drift, or a pronoun with an unclear reference.\n"
    "Rules:\n"
    "- Report only clear mistakes. Do not rewrite correct text and do not impose style preferences. If TEXT is "
    "correct, return empty lists.\n"
    "- \"original\" must be copied exactly from TEXT and be as short as possible (usually 1 to 4 words).\n"
    "- \"replacement\" is the corrected version of \"original\" only.\n"
    "- \"explanation\" is one short, friendly sentence that teaches the rule.\n"
    "- For a logic problem, give its \"type\": connector, contradiction, tense_drift or vague_pronoun. Ask one short "
    "question in \"question\". Never invent facts.\n"
    "- For connector and tense_drift, \"span\" is only the wrong connector or verb, copied exactly, and \"fix\" is "
    "the word(s) that should replace it. For contradiction and vague_pronoun, copy the exact words into \"span\" and "
    "leave \"fix\" empty.\n"
    "Answer with JSON only.";

// Whole milliseconds, rounded down, so 1.9 ms counts as 1. The steady clock never runs backwards,
// so the difference is not negative and the cast to unsigned keeps its value.
std::uint64_t ms_since(Clock::time_point start) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// QUILLMORE_NATURAL set to exactly "0" switches the natural pass off.
bool natural_pass_switched_off() {
    const char* value = std::getenv("QUILLMORE_NATURAL");
    // The null test has to come first, since an unset variable yields a null pointer and a
    // string_view cannot be built from one. Values such as "00", "false" or an empty string leave
    // the natural pass on. The variable is read again for each check that reaches this point.
    return value != nullptr && common::utf8::is_valid(value) && std::string_view(value) == "0";
}

// The one shape of a failed check's reply; unlike a computed success it carries no "ms".
nlohmann::json failure(std::uint64_t id, std::string error) {
    return {{"id", id}, {"ok", false}, {"error", std::move(error)}};
}

}  // namespace

std::string DeepCheckCache::key(const llm::CheckJob& job) {
    // A given level is put in quotes and an absent one becomes a bare dash, so a level that is
    // itself "-" still differs from no level.
    const std::string level = job.level ? text::quoted(*job.level) : std::string("-");
    return level + "|" + job.tone + "|" + job.text;
}

// The pointer leads into the map and null means a miss. It stays valid only until store() empties
// the cache or replaces that entry, so use it before the next store.
const std::vector<protocol::Issue>* DeepCheckCache::find(const std::string& key) const {
    auto entry = entries_.find(key);
    return entry == entries_.end() ? nullptr : &entry->second;
}

void DeepCheckCache::store(std::string key, std::vector<protocol::Issue> issues) {
    // The test runs before the insertion: with 500 entries the new one is added as the 501st, and
    // the next store finds 501, clears them all and leaves just its own. That holds even when the
    // key is already present.
    if (entries_.size() > kMaxEntriesBeforeStore) entries_.clear();
    entries_.insert_or_assign(std::move(key), std::move(issues));
}

std::string check_system_prompt(const std::optional<std::string>& level,
                                const std::optional<std::string>& native_language) {
    // An absent level or language still gets a word, so that no placeholder is left in the prompt.
    std::string prompt = answer_grammar::replace_all(std::string(kSystemTemplate), "{level}", level.value_or("intermediate"));
    return answer_grammar::replace_all(std::move(prompt), "{lang}", native_language.value_or("unknown"));
}

const llm::Shots& check_shots() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. The answer half shows the same fields in the same order as check_grammar
    // demands; change both together.
    static const llm::Shots shots = {{
        "TEXT: I am agree with you, but it depend of the budget. However, we have enough budget.",
        R"({"edits":[{"original":"am agree","replacement":"agree","category":"verb_form","explanation":"'Agree' is already a verb, so say 'I agree', not 'I am agree'."},{"original":"depend of","replacement":"depends on","category":"preposition","explanation":"After 'it' the verb takes -s, and 'depend' is followed by 'on'."}],"logic":[{"span":"However","type":"connector","question":"Nothing here contrasts with the previous sentence. Did you mean 'Luckily' or 'And'?","fix":"Luckily"}]})",
    }};
    return shots;
}

const std::string& check_grammar() {
    static const std::string grammar = [] {
        // Each pair is a rule name and its right side. The lists take one item plus a bounded
        // repetition, so {0,9} allows 1 + 9 = 10 edits and {0,4} allows 5 logic items, and the
        // outer question mark allows an empty list. The names in "ltype" are those logic_category
        // passes through, and a new name in "category" is treated as grammar by edit_kind unless
        // it is added there.
        const std::pair<std::string_view, std::string> rules[] = {
            {"root", R"("{" ws "\"edits\"" ws ":" ws edits ws "," ws "\"logic\"" ws ":" ws logics ws "}")"},
            {"edits", R"("[" ws ( edit ( ws "," ws edit ){0,9} )? ws "]")"},
            {"edit",
             R"("{" ws "\"original\"" ws ":" ws string ws "," ws "\"replacement\"" ws ":" ws string ws "," ws "\"category\"" ws ":" ws category ws "," ws "\"explanation\"" ws ":" ws string ws "}")"},
            {"logics", R"("[" ws ( logic ( ws "," ws logic ){0,4} )? ws "]")"},
            {"logic",
             R"("{" ws "\"span\"" ws ":" ws string ws "," ws "\"type\"" ws ":" ws ltype ws "," ws "\"question\"" ws ":" ws string ws "," ws "\"fix\"" ws ":" ws string ws "}")"},
            {"ltype", R"("\"connector\"" | "\"contradiction\"" | "\"tense_drift\"" | "\"vague_pronoun\"")"},
            {"category",
             R"("\"spelling\"" | "\"article\"" | "\"preposition\"" | "\"verb_tense\"" | "\"verb_form\"" | "\"agreement\"" | "\"word_order\"" | "\"collocation\"" | "\"word_choice\"" | "\"punctuation\"" | "\"capitalization\"" | "\"register\"" | "\"redundancy\"" | "\"grammar\"")"},
            {"string", answer_grammar::json_string_rule(300)},
            {"ws", std::string(answer_grammar::kWhiteSpaceRule)},
        };
        std::string text = "\n";
        for (const auto& [name, rhs] : rules) text += answer_grammar::rule_line(name, 8, rhs) + "\n";
        return text;
    }();
    return grammar;
}

// Each path through here calls write once and then ends. Only a check that ran to the end is
// stored, so a failed one is computed anew when the same text comes again.
void run_check(llm::Backend& backend, DeepCheckCache& cache, llm::CheckJob job, const OutputWriter& write) {
    std::string key = DeepCheckCache::key(job);
    // A hit is answered before the clock starts and without touching the backend; its reply has
    // "cached" and no "ms".
    if (const auto* hit = cache.find(key)) {
        write({{"id", job.id}, {"ok", true}, {"cached", true}, {"issues", protocol::to_json(*hit)}});
        return;
    }
    const auto started = Clock::now();

    auto prompt = backend.build_prompt(check_system_prompt(job.level, job.native_language), check_shots(),
                                       tone::check_user_message(job.text, job.tone));
    if (!prompt) return write(failure(job.id, prompt.error().message));
    auto answer = backend.generate(*prompt, check_grammar(), kMaxAnswerTokens);
    if (!answer) {
        llm::log_line("[llm] generate failed: " + answer.error().message);
        // Only a failed generation clears the backend's memory. A prompt that could not be built,
        // or an answer that could not be read, leaves it as it is.
        backend.clear_memory();
        return write(failure(job.id, answer.error().message));
    }
    auto found = to_issues(job.text, *answer);
    if (!found) {
        llm::log_line("[llm] " + found.error().message);
        return write(failure(job.id, found.error().message));
    }
    // The filter runs before the natural pass, which is handed the issues that survived it.
    std::vector<protocol::Issue> issues = tone::filter_llm_issues(std::move(found).value(), job.tone, job.text);

    // The length is compared in bytes, so text with many non-ASCII letters reaches the limit with
    // fewer characters. Spoken tone skips the pass whatever the length.
    if (!natural_pass_switched_off() && job.text.size() <= kNaturalPassMaxBytes && job.tone != "spoken") {
        std::vector<protocol::Issue> natural =
            natural::natural_pass(job.text, job.tone, job.level, job.native_language, issues,
                                  natural::Settings::from(), backend);
        // The natural findings go through the same tone filter on their own, as the first batch
        // has already been through it.
        natural = tone::filter_llm_issues(std::move(natural), job.tone, job.text);
        issues.insert(issues.end(), std::make_move_iterator(natural.begin()), std::make_move_iterator(natural.end()));
    }
    // Ordered by start, then by end, so a finding at 5 to 8 comes before one at 5 to 12. The sort
    // is stable: for the same range, the main check's finding stays ahead of the natural pass's,
    // and an edit ahead of a logic item unless the filters reorder them.
    std::stable_sort(issues.begin(), issues.end(), [](const protocol::Issue& a, const protocol::Issue& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });

    llm::log_line(fmt::format("[llm] {} chars -> {} issues in {} ms", text::char_count(job.text), issues.size(),
                         ms_since(started)));
    // The JSON is made first because the next line moves the issues into the cache and leaves the
    // vector without them.
    nlohmann::json list = protocol::to_json(issues);
    cache.store(std::move(key), std::move(issues));
    write({{"id", job.id}, {"ok", true}, {"issues", std::move(list)}, {"ms", ms_since(started)}});
}

llm::runner::CheckRunner check_runner(OutputWriter write) {
    // The cache is held by a shared pointer, so copies of the runner use one cache and it lives as
    // long as the last copy. Neither run_check nor the cache takes a lock, so the jobs of one
    // runner must run one after another.
    auto cache = std::make_shared<DeepCheckCache>();
    return [cache, write = std::move(write)](llm::Backend& backend, llm::CheckJob job) {
        run_check(backend, *cache, std::move(job), write);
    };
}

}  // namespace quillmore_engine::deep_check
