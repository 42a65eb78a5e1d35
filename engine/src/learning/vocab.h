// Weak words: the 24 groups of words and phrases learners lean on ("very", "a lot", "I think"),
// counting them in a text, the per-day counts and word totals in the learner database read back
// as two 14-day windows, the vocab_ commands with the learner's weak-word profile, and the
// practice items and exercises made from overused groups.
#pragma once

#include "learning/practice.h"
#include "protocol/protocol.h"
#include "protocol/result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace quillmore_engine::vocab {

// A built-in practice sentence: before + wrong + after, with better phrases for wrong.
struct Sample {
    std::string_view before;
    std::string_view wrong;
    std::string_view after;
    std::string_view answers;  // one to five phrases separated by "|"
};

struct Group {
    std::string_view key;    // "a_lot": column value, protocol key and tail of "vocab|a_lot"
    std::string_view label;  // shown to the learner
    std::span<const std::string_view> forms;       // lower case, tried in order
    std::span<const std::string_view> not_after;   // the match does not count right after these
    std::span<const std::string_view> not_before;  // nor right before these
    std::span<const std::string_view> swaps;
    std::string_view note;
    std::span<const Sample> samples;
    double baseline;  // uses per 1000 words of a fluent writer
};

// The groups in their table order, which decides ties.
std::span<const Group> groups();
const Group* group(std::string_view key);

// One word of a text: lower-cased, a contraction ending ('s, 're, ...) cut off; joined when only
// white space separates it from the word before.
struct Token {
    std::string text;
    bool joined = false;
};

std::vector<Token> tokenize(std::string_view text);
// The number of tokens a form of the group covers from index `at`, or none.
std::optional<std::size_t> match_at(const std::vector<Token>& tokens, std::size_t at, const Group& group);

using Counts = std::map<std::string, std::int64_t>;

struct Counted {
    Counts counts;  // only groups that occur
    std::uint64_t words = 0;
};
Counted count(std::string_view text);

// Adds a day's counts and words in one transaction; unknown keys and counts below 1 are dropped.
Status add_counts(sqlite3* db, std::int64_t day, const std::vector<std::pair<std::string, std::int64_t>>& counts,
                  std::int64_t words);

struct Window {
    Counts counts;
    std::int64_t words = 0;
};
Result<Window> window(sqlite3* db, std::int64_t first_day, std::int64_t last_day);

// The 14 days ending today and the 14 days before them.
struct Windows {
    Window current;
    Window previous;
};
Result<Windows> windows(sqlite3* db, std::int64_t now);
Result<std::pair<std::int64_t, std::int64_t>> words_windows(sqlite3* db, std::int64_t now);

// Uses per 1000 words.
double rate(std::int64_t count, std::int64_t words);
// At least 300 words, 6 uses and twice the group's baseline rate.
bool is_overused(std::int64_t count, std::int64_t words, const Group& group);

// "improving", "steady" or "worse": the current rate against the previous one.
const char* rate_trend(std::int64_t count, std::uint64_t words, std::int64_t previous_count,
                       std::uint64_t previous_words);

// The listed groups of the profile, without "practicing".
nlohmann::json summarize(const Counts& current, std::int64_t current_words, const Counts& previous,
                         std::int64_t previous_words);
Result<nlohmann::json> profile(sqlite3* db, std::int64_t now);

// The whole reply to a vocab_ command. last_sync is the time of the last item sync of
// vocab_count, kept by the caller for the life of the process.
nlohmann::json handle(sqlite3* db, const protocol::Request& request, std::int64_t now, std::int64_t& last_sync);

// Practice items for the (at most three) most overused groups; gives how many were written.
Result<std::size_t> sync_items(sqlite3* db, std::int64_t now);

// A "choose" or "fill" exercise for a vocabulary item, or none for a pattern of no group.
std::optional<practice::Exercise> build_exercise(const practice::Item& item,
                                                 const std::vector<practice::Example>& examples, std::uint64_t number,
                                                 std::uint64_t seed);
// The prompt asking the model for n new practice sentences of the item.
std::string exercise_prompt(const practice::Item& item, std::uint64_t n, const std::optional<std::string>& level,
                            const std::optional<std::string>& native_language);
practice::Grade grade(const practice::Exercise& exercise, std::string_view answer);

// The phrases of an answers text: split at "|", trimmed, empty ones dropped.
std::vector<std::string> alternatives(std::string_view answers);
// The comparison form of a phrase: straight apostrophes, single blanks, lower case, no end marks.
std::string norm(std::string_view text);
// The first letter fitted to the place in the sentence; "I" stays capital inside one.
std::string match_case(std::string_view text, bool capital);
std::vector<practice::Example> builtin_examples(const Group& group);

}  // namespace quillmore_engine::vocab
