// Merging a fix chain, the rule and model verdicts, and recording the chain.
#include "assist/chain.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "llm/generate.h"
#include "text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace quillmore_engine::chain {
namespace {

constexpr std::string_view kVerdictSystem =
    "You check English sentences written by a learner. Decide whether SENTENCE, exactly as written, is correct and "
    "natural English. A sentence that is grammatical and natural is correct even if it could be phrased differently. "
    "Answer with one word: correct or mistake.";
constexpr std::string_view kVerdictGrammar = R"(root ::= "correct" | "mistake")";
constexpr unsigned kVerdictTokens = 4;

protocol::Feedback chained(const protocol::Feedback& fix) {
    protocol::Feedback copy = fix;
    copy.outcome = "chained";
    copy.before.clear();
    copy.after.clear();
    return copy;
}

// The span of the words [from, to) of a text, or an empty span where they would stand.
WordSpan span_of(const std::vector<WordSpan>& list, std::size_t from, std::size_t to, std::size_t text_size) {
    if (from < to) return {list[from].first, list[to - 1].second};
    const std::size_t at = from < list.size() ? list[from].first : text_size;
    return {at, at};
}

// After "save" false the sentence is never kept; otherwise only when the rules find no more
// than style in the sentence as it now reads.
bool keep_context(const protocol::Request& request, rules::RuleChecker& rules, std::string_view after) {
    const nlohmann::json* save = request.arg("save");
    if (save != nullptr && save->is_boolean() && !save->get<bool>()) return false;
    const std::vector<protocol::Issue> issues = rules.check(after);
    return std::all_of(issues.begin(), issues.end(), [](const protocol::Issue& i) { return i.kind == "style"; });
}

nlohmann::json verdict_reply(std::uint64_t id, bool ok, bool mistake, const Merged& merged) {
    return {{"id", id},
            {"ok", ok},
            {"result", mistake ? "mistake" : "style"},
            {"original", merged.original},
            {"replacement", merged.replacement}};
}

}  // namespace

std::vector<WordSpan> words(std::string_view text) {
    std::vector<WordSpan> list;
    for (std::string_view piece : text::split_white_space(text)) {
        const std::size_t start = static_cast<std::size_t>(piece.data() - text.data());
        list.emplace_back(start, start + piece.size());
    }
    return list;
}

std::optional<Merged> merge(std::string_view before, std::string_view after) {
    const std::vector<WordSpan> wb = words(before);
    const std::vector<WordSpan> wa = words(after);
    auto word = [](std::string_view text, const WordSpan& w) { return text.substr(w.first, w.second - w.first); };
    std::size_t p = 0;
    while (p < wb.size() && p < wa.size() && word(before, wb[p]) == word(after, wa[p])) ++p;
    std::size_t s = 0;
    while (wb.size() - s > p && wa.size() - s > p &&
           word(before, wb[wb.size() - 1 - s]) == word(after, wa[wa.size() - 1 - s])) {
        ++s;
    }
    if (wb.size() - s == p && wa.size() - s == p) return std::nullopt;
    const WordSpan original = span_of(wb, p, wb.size() - s, before.size());
    const WordSpan replacement = span_of(wa, p, wa.size() - s, after.size());
    Merged merged;
    merged.original = std::string(before.substr(original.first, original.second - original.first));
    merged.replacement = std::string(after.substr(replacement.first, replacement.second - replacement.first));
    merged.before = std::string(after.substr(0, replacement.first));
    merged.after = std::string(after.substr(replacement.second));
    merged.start = original.first;
    merged.end = original.second;
    return merged;
}

bool rules_see_mistake(rules::RuleChecker& rules, std::string_view before, std::size_t start, std::size_t end) {
    const std::uint64_t start16 = text::utf16_offset_of_byte(before, start);
    const std::uint64_t end16 = std::max(text::utf16_offset_of_byte(before, end), start16 + 1);
    const std::vector<protocol::Issue> issues = rules.check(before);
    return std::any_of(issues.begin(), issues.end(), [&](const protocol::Issue& issue) {
        return issue.kind != "style" && issue.start < end16 && start16 < issue.end;
    });
}

protocol::Feedback merged_feedback(const protocol::Feedback& last_fix, const Merged& merged, std::string_view outcome,
                                   bool keep_context) {
    protocol::Feedback feedback;
    feedback.category = last_fix.category;
    feedback.kind = last_fix.kind;
    feedback.source = last_fix.source;
    feedback.message = last_fix.message;
    feedback.original = merged.original;
    feedback.replacement = merged.replacement;
    feedback.outcome = std::string(outcome);
    if (keep_context) {
        feedback.before = merged.before;
        feedback.after = merged.after;
    }
    return feedback;
}

Status record(store::Store& store, std::string_view app, const std::vector<protocol::Feedback>& fixes,
              const Merged& merged, bool mistake, bool keep_context) {
    for (const protocol::Feedback& fix : fixes) {
        if (Status s = store.record(app, chained(fix)); !s) return s;
    }
    if (fixes.empty()) return Status::success();
    return store.record(app, merged_feedback(fixes.back(), merged, mistake ? "accepted" : "style", keep_context));
}

Reply handle(const protocol::Request& request, store::Store& store, rules::RuleChecker& rules,
             const std::optional<std::string>& db_path, const std::optional<llm::JobSender>& jobs,
             const ModelStatus& status) {
    const nlohmann::json* fixes_value = request.arg("fixes");
    std::vector<protocol::Feedback> fixes = fixes_value ? protocol::feedback_list(*fixes_value) : std::vector<protocol::Feedback>{};
    const std::string before = request.arg_str("before").value_or("");
    const std::string after = request.arg_str("after").value_or("");
    const std::string& app = request.app;
    const std::uint64_t id = request.id;
    const bool keep = keep_context(request, rules, after);

    const std::optional<Merged> merged = merge(before, after);
    if (!merged) {
        for (const protocol::Feedback& fix : fixes) (void)store.record(app, chained(fix));
        return nlohmann::json{{"id", id}, {"ok", true}, {"result", "unchanged"}};
    }
    if (fixes.empty()) {
        return nlohmann::json{{"id", id}, {"ok", true}, {"result", "unchanged"}};
    }
    if (rules_see_mistake(rules, before, merged->start, merged->end)) {
        return verdict_reply(id, record(store, app, fixes, *merged, true, keep).ok(), true, *merged);
    }
    if (!jobs) {
        return verdict_reply(id, record(store, app, fixes, *merged, false, keep).ok(), false, *merged);
    }
    llm::ReplyCallback callback = [id, fixes = std::move(fixes), merged = *merged, app, keep,
                                   db_path](llm::GenerationResult answer, std::uint64_t ms) -> nlohmann::json {
        const bool mistake = answer && text::trim(*answer) == "mistake";
        bool ok = false;
        if (db_path) {
            if (auto opened = store::Store::open(*db_path)) {
                ok = record(*opened, app, fixes, merged, mistake, keep).ok();
            }
        }
        std::fprintf(stderr, "[chain] %s -> %s: %s in %llu ms\n", text::quoted(merged.original).c_str(),
                     text::quoted(merged.replacement).c_str(), mistake ? "mistake" : "style",
                     static_cast<unsigned long long>(ms));
        return verdict_reply(id, ok, mistake, merged);
    };
    return llm_generate_in(jobs, status, id, std::string(kVerdictSystem), {}, "SENTENCE: " + before,
                           std::string(kVerdictGrammar), kVerdictTokens, false, std::move(callback));
}

}  // namespace quillmore_engine::chain
