// The register a text is checked in ("casual", "formal", "spoken" or "neutral") and how it
// shapes the engine's findings: rule findings that do not matter in casual or spoken text, the
// tone line of the deep check's request, and the model findings a tone makes pointless (above
// all the noise of speech-recognised text). Pure functions apart from one tuning switch and the
// log lines of dropped spoken findings; the issues kept keep their order.
#pragma once

#include "assist/tuning.h"
#include "protocol/protocol.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::tone {

// The tone name of a request's "tone": trimmed and ASCII-lower-cased, one of the four names;
// anything else, and nothing, is "neutral".
std::string normalize(std::optional<std::string_view> tone);

// What the text is, in a sentence or three, for the prompts that name the tone. The spoken one
// is always the built-in text.
std::string_view description(std::string_view tone_name);

// check_fast: in casual and spoken text, drops spelling and word-choice findings on chat words
// and capitalisation findings on chat words or on a sentence's first word.
std::vector<protocol::Issue> filter_rule_issues(std::vector<protocol::Issue> issues,
                                                std::optional<std::string_view> tone, std::string_view text);

// The deep check: drops model findings on register and informality in casual text, and the
// false starts, fillers, punctuation and cut-off sentences of spoken text.
std::vector<protocol::Issue> filter_llm_issues(std::vector<protocol::Issue> issues, std::string_view tone,
                                               std::string_view text);

// The user message of the deep check: "TEXT: " and the text, after a "TONE: " line for every
// tone but neutral. The switch QUILLMORE_SPOKEN_INSTRUCTION, looked up at each call, replaces
// the spoken instruction.
std::string check_user_message(std::string_view text, std::string_view tone,
                               const tuning::Lookup& switches = tuning::switch_value);

// The message talks about formality or slang.
bool about_formality(std::string_view message);
// The issue only upper-cases the first letter of a sentence's first word.
bool is_sentence_start_capitalization(const protocol::Issue& issue, std::string_view text);
// The lower-cased words of a text: letters, numbers and apostrophes of each white-space piece.
std::vector<std::string> words(std::string_view text);
std::vector<std::string> words(std::u32string_view text);
// The needle's words occur in the haystack in the same order, not necessarily adjacent.
bool is_subsequence(const std::vector<std::string>& needle, const std::vector<std::string>& haystack);

}  // namespace quillmore_engine::tone
