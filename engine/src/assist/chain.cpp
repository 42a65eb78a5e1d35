// Merging a fix chain, the rule and model verdicts, and recording the chain.
#include "assist/chain.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "llm/generate.h"
#include "protocol/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace quillmore_engine::chain {
namespace {

// Turns a list of accepted fixes, with the sentence before and after them, into records in the
// store and one reply. handle() checks the fixes, has merge() reduce the two sentences to one
// changed span, and asks the rules about that span. If they flag it, or if there is no job sender,
// it records and answers at once. Otherwise the model gives the verdict, and a callback that owns
// its data records and answers later through a store it opens itself. On each path the fixes are
// recorded before the merged change.
constexpr std::string_view kVerdictSystem =
    "You check English sentences written by a learner. Decide whether SENTENCE, exactly as written, is correct and "
    "natural English. A sentence that is grammatical and natural is correct even if it could be phrased differently. "
    "Answer with one word: correct or mistake.";
// Only two answers can be generated, so the callback needs to compare with just one of them.
constexpr std::string_view kVerdictGrammar = R"(root ::= "correct" | "mistake")";
constexpr unsigned kVerdictTokens = 4;

// Works on a copy, so the caller's fix keeps its context; the sentence around the fix is left out
// of the chained record.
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
    // A missing or non-boolean "save" does not forbid keeping the sentence.
    if (save != nullptr && save->is_boolean() && !save->get<bool>()) return false;
    const std::vector<protocol::Issue> issues = rules.check(after);
    return std::all_of(issues.begin(), issues.end(), [](const protocol::Issue& i) { return i.kind == "style"; });
}

// A reply with its result; a recording that failed makes it "ok" false with the store's error.
nlohmann::json result_reply(std::uint64_t id, const Status& recorded, nlohmann::json members) {
    members["id"] = id;
    members["ok"] = recorded.ok();
    // The result member stays in the reply even when recording failed, so "ok" alone tells whether
    // the records were written.
    if (!recorded) members["error"] = recorded.error().message;
    return members;
}

nlohmann::json verdict_reply(std::uint64_t id, const Status& recorded, bool mistake, const Merged& merged) {
    return result_reply(id, recorded,
                        {{"result", mistake ? "mistake" : "style"},
                         {"original", merged.original},
                         {"replacement", merged.replacement}});
}

// The request's fixes, each one an answer the store may keep; the first that is not refuses the
// whole chain, with the place of the fault.
// A chain without a fix has nothing to record, so it is refused rather than answered "unchanged".
Result<std::vector<protocol::Feedback>> fixes_of(const protocol::Request& request) {
    constexpr std::string_view kNoFix = "fixes: expected a list of at least one feedback record";
    const nlohmann::json* value = request.arg("fixes");
    if (value == nullptr || !value->is_array() || value->empty()) return Error{std::string(kNoFix)};
    auto fixes = protocol::feedback_list(*value);
    if (!fixes) return Error{"fixes" + fixes.error().message};
    // All fixes are checked before the caller records any. The index goes into the message, so a
    // fault in the second fix is reported under "fixes[1]".
    for (std::size_t i = 0; i < fixes->size(); ++i) {
        if (Status s = protocol::check_answer((*fixes)[i], fmt::format("fixes[{}]", i)); !s) return s.error();
    }
    return fixes;
}

}  // namespace

std::vector<WordSpan> words(std::string_view text) {
    std::vector<WordSpan> list;
    for (std::string_view piece : text::split_white_space(text)) {
        // Relies on the pieces being views into `text`: the distance between the two pointers is
        // the byte offset.
        const std::size_t start = static_cast<std::size_t>(piece.data() - text.data());
        list.emplace_back(start, start + piece.size());
    }
    return list;
}

// Strips the words both sentences share at the front (p) and at the back (s); what remains is the
// change, including equal words between two edits. "He go to school" and "He goes to the school"
// give p = 1 and s = 1, so "go to" (bytes 3 to 8) is replaced by "goes to the".
std::optional<Merged> merge(std::string_view before, std::string_view after) {
    const std::vector<WordSpan> wb = words(before);
    const std::vector<WordSpan> wa = words(after);
    auto word = [](std::string_view text, const WordSpan& w) { return text.substr(w.first, w.second - w.first); };
    std::size_t p = 0;
    while (p < wb.size() && p < wa.size() && word(before, wb[p]) == word(after, wa[p])) ++p;
    std::size_t s = 0;
    // The first two conditions keep the common end from running into the common front. For "a a"
    // and "a", p is already 1 and uses up the shorter text; without them s would reach 1 and the
    // range in `after` would end before it starts.
    while (wb.size() - s > p && wa.size() - s > p &&
           word(before, wb[wb.size() - 1 - s]) == word(after, wa[wa.size() - 1 - s])) {
        ++s;
    }
    // Only words were compared, so sentences that differ just in white space count as the same
    // too.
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
    // Issues are placed in UTF-16 units and the span in bytes, so it is converted first: in "café
    // x" the "x" is at byte 6 but at unit 5.
    const std::uint64_t start16 = text::utf16_offset_of_byte(before, start);
    // An insertion has an empty span, which would miss an issue starting right there. Widened to
    // one unit, a span at 7 becomes 7 to 8 and meets an issue from 7 to 10, but not one that ends
    // at 7.
    const std::uint64_t end16 = std::max(text::utf16_offset_of_byte(before, end), start16 + 1);
    const std::vector<protocol::Issue> issues = rules.check(before);
    return std::any_of(issues.begin(), issues.end(), [&](const protocol::Issue& issue) {
        return issue.kind != "style" && issue.start < end16 && start16 < issue.end;
    });
}

// The description of the mistake comes from the last fix, while the texts and the outcome belong
// to the whole chain. Without keep_context, before and after are left unset.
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
    // fixes.back() below needs at least one element; handle() never gets here with an empty list,
    // because fixes_of() refuses it.
    if (fixes.empty()) return Status::success();
    return store.record(app, merged_feedback(fixes.back(), merged, mistake ? "accepted" : "style", keep_context));
}

Reply handle(const protocol::Request& request, store::Store& store, rules::RuleChecker& rules,
             const std::optional<std::string>& db_path, const std::optional<llm::JobSender>& jobs,
             const ModelStatus& status) {
    auto decoded = fixes_of(request);
    if (!decoded) return failure_reply(request.id, decoded.error().message);
    std::vector<protocol::Feedback> fixes = std::move(*decoded);
    // A missing sentence counts as empty; if both are missing, merge() finds no change and the
    // answer is "unchanged".
    const std::string before = request.arg_str("before").value_or("");
    const std::string after = request.arg_str("after").value_or("");
    const std::string& app = request.app;
    const std::uint64_t id = request.id;
    // Worked out now because the callback does not hold the rule checker; it only carries this
    // result along.
    const bool keep = keep_context(request, rules, after);

    const std::optional<Merged> merged = merge(before, after);
    if (!merged) {
        // Every fix is tried; the first failure is the one reported.
        Status recorded;
        for (const protocol::Feedback& fix : fixes) {
            // `recorded` turns false at the first failure, and the condition then keeps later ones
            // from replacing it.
            if (Status s = store.record(app, chained(fix)); !s && recorded) recorded = s;
        }
        return result_reply(id, recorded, {{"result", "unchanged"}});
    }
    if (rules_see_mistake(rules, before, merged->start, merged->end)) {
        return verdict_reply(id, record(store, app, fixes, *merged, true, keep), true, *merged);
    }
    // With no model to ask, a change the rules do not object to counts as style.
    if (!jobs) return verdict_reply(id, record(store, app, fixes, *merged, false, keep), false, *merged);
    // The callback outlives this call, so it owns all it needs: the fixes are moved in and the
    // rest is copied. It does not capture the `store` reference but opens a store from db_path
    // when it runs.
    llm::ReplyCallback callback = [id, fixes = std::move(fixes), merged = *merged, app, keep,
                                   db_path](llm::GenerationResult answer, std::uint64_t ms) -> nlohmann::json {
        // A failed generation counts as style, so a mistake is recorded only on an explicit
        // verdict.
        const bool mistake = answer && text::trim(*answer) == "mistake";
        // Stands if there is no path; the reply then still carries the verdict, but with "ok"
        // false and this message.
        Status recorded = Error{"no database"};
        if (db_path) {
            auto opened = store::Store::open(*db_path);
            recorded = opened ? record(*opened, app, fixes, merged, mistake, keep) : Status(opened.error());
        }
        std::fprintf(stderr, "[chain] %s in %llu ms\n", mistake ? "mistake" : "style",
                     static_cast<unsigned long long>(ms));
        return verdict_reply(id, recorded, mistake, merged);
    };
    // The model sees the sentence as first written, not the corrected one, since the verdict is
    // about what the learner wrote.
    return llm_generate_in(jobs, status, id, std::string(kVerdictSystem), {}, "SENTENCE: " + before,
                           std::string(kVerdictGrammar), kVerdictTokens, false, std::move(callback));
}

}  // namespace quillmore_engine::chain
