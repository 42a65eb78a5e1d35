// The clarity skill: its seven categories, long sentences (which ones are long, finding them in a
// text, recording the ones the app reports), the split and find exercises, and the clarity block
// of the learner profile with its fold into the profile's category rows.
#pragma once

#include "learning/practice.h"
#include "protocol/protocol.h"
#include "protocol/result.h"
#include "store/items.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::store {
class Store;
}

namespace quillmore_engine::clarity {

// The word without the leading and trailing characters that are not letters, digits or "'".
std::string bare(std::string_view word);

// 30 words or more, or 20 or more with at least four clause marks (",", ";", ":" at a word's end,
// or a connecting word such as "and" or "because").
bool is_long(std::string_view sentence);
// The long sentences of a text, line by line; the unfinished last one of a line only when final.
std::vector<std::string> long_sentences(std::string_view text, bool final);

// The whole reply to a clarity_ command.
nlohmann::json handle(store::Store& store, const protocol::Request& request, std::int64_t now);
// Records each long sentence as an observed event on the item "long_sentence|split", and with
// save, as an example for split exercises; gives how many were recorded.
Result<std::size_t> record_long(store::Store& store, std::string_view app, const std::vector<std::string>& sentences,
                                bool save, std::int64_t now);

// Word positions where a sentence can be cut into two of at least five words each, at ";" or at
// ", and" / ", but" / ", so" / ", however" / ", therefore".
std::vector<std::uint64_t> split_points(const std::vector<std::string_view>& words);
// The sentence cut before word i: "head. Tail", a leading "and" of the tail dropped.
std::string split_at(std::string_view sentence, std::uint64_t i);
std::optional<practice::Exercise> split_exercise(const practice::Item& item,
                                                 const std::vector<practice::Example>& examples, std::uint64_t n,
                                                 std::uint64_t pick);
std::optional<practice::Exercise> find_exercise(const practice::Item& item, const practice::Example& example,
                                                std::uint64_t n);
// A "split" or "find" answer: the position of a word.
practice::Grade grade(const practice::Exercise& exercise, std::string_view answer);

// The profile's clarity block, null when there is nothing to say.
Result<nlohmann::json> profile(store::Store& store, std::int64_t now);

// A copy of the rows without the clarity categories, plus one "clarity" row made from the block
// unless the block is null.
nlohmann::json merge_categories(const nlohmann::json& categories, const nlohmann::json& clarity);

std::string_view tip(std::string_view category);

}  // namespace quillmore_engine::clarity
