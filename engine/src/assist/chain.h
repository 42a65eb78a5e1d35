// Fix chains: several fixes the learner accepted inside one sentence, reported together, become
// one learning record. The fixes merge into one word-level change of the sentence; the rules
// decide whether the sentence as written held a mistake, and the local model decides only when
// the rules see none. Every fix is recorded as "chained", the merged change as "accepted" (a
// practice item) or "style" (an event only).
#pragma once

#include "checking/rules.h"
#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/reply.h"
#include "protocol/protocol.h"
#include "protocol/result.h"
#include "store/store.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmore_engine::chain {

// A word: byte offsets of a maximal run of characters that are not white space.
using WordSpan = std::pair<std::size_t, std::size_t>;

// The merged change of one chain.
struct Merged {
    std::string original;     // the words of "before" the chain changed; empty for an insertion
    std::string replacement;  // the words of "after" in their place; empty for a deletion
    std::string before;       // "after" in front of the replacement
    std::string after;        // "after" behind the replacement
    std::size_t start = 0;    // byte offsets of original in "before"
    std::size_t end = 0;
};

std::vector<WordSpan> words(std::string_view text);

// From the first to the last changed word; nothing when the two sentences have the same words.
std::optional<Merged> merge(std::string_view before, std::string_view after);

// A rule of a kind other than style flags the span (an empty span counts as the unit after it).
bool rules_see_mistake(rules::RuleChecker& rules, std::string_view before, std::size_t start, std::size_t end);

protocol::Feedback merged_feedback(const protocol::Feedback& last_fix, const Merged& merged, std::string_view outcome,
                                   bool keep_context);

// Every fix as "chained", then the merged change; the first failure stops the recording.
Status record(store::Store& store, std::string_view app, const std::vector<protocol::Feedback>& fixes,
              const Merged& merged, bool mistake, bool keep_context);

// The feedback_chain command: one reply per request, at once or from the model worker.
Reply handle(const protocol::Request& request, store::Store& store, rules::RuleChecker& rules,
             const std::optional<std::string>& db_path, const std::optional<llm::JobSender>& jobs,
             const ModelStatus& status);

}  // namespace quillmore_engine::chain
