// The natural pass of the deep check: the model rewrites the whole text so it sounds natural,
// the word-level differences are found, each is kept only when the model itself rates the new
// wording clearly more likely than the learner's, and the kept ones are explained in a sentence
// and returned as issues.
#pragma once

#include "assist/tuning.h"
#include "llm/backend.h"
#include "protocol/protocol.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::natural {

enum class Kind { Word, Space, Other };

// Byte offsets into UTF-8 text, end exclusive. Token lists cover their text in order.
struct Token {
    std::size_t start = 0;
    std::size_t end = 0;
    Kind kind = Kind::Other;
};

// One kept difference: the text's bytes [start, end) (never empty, at least one word) become
// replacement (possibly empty).
struct Change {
    std::string replacement;
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const Change&) const = default;
};

// The model's explanation of one change.
struct Explained {
    std::string category;
    std::string explanation;
    bool operator==(const Explained&) const = default;
};

// A change that scored clearly better, with its margin and the variant's token count minus the
// original's.
struct Kept {
    Change change;
    double margin = 0.0;
    std::int64_t token_difference = 0;
};

enum class ExplainMode { None, Json, Plain };

// The pass's settings: the defaults, or what the switches QUILLMORE_NATURAL_MARGIN,
// QUILLMORE_NATURAL_EXPLAIN and QUILLMORE_NATURAL_DEBUG say, looked up at every run.
struct Settings {
    double margin = 3.5;
    ExplainMode explain = ExplainMode::Plain;
    bool debug = false;

    static Settings from(const tuning::Lookup& switches = tuning::switch_value);
};

// The whole pass over one text; the issues it keeps clear of are those the deep check already
// has. Failures are logged and handled here (the memory is cleared), giving no issues.
std::vector<protocol::Issue> natural_pass(std::string_view text, std::string_view tone,
                                          const std::optional<std::string>& level,
                                          const std::optional<std::string>& native_language,
                                          const std::vector<protocol::Issue>& found, const Settings& settings,
                                          llm::Backend& backend);

// The rewrite made comparable to the text: trimmed, without a "TEXT:" echo or wrapping quotes,
// and cut to its first line when the text is one line.
std::string clean_rewrite(std::string_view text, std::string_view output);

std::vector<Token> tokens(std::string_view text);
// A token's comparison form: curly apostrophes and double quotes folded to straight ones.
std::string norm(std::string_view token_text);

// The word-level differences between the text and the cleaned rewrite, at most 6, in text
// order; none when the rewrite differs too much.
std::vector<Change> changes(std::string_view text, std::string_view rewrite);

// The byte range of the sentence around [start, end).
std::pair<std::size_t, std::size_t> sentence_around(std::string_view text, std::size_t start, std::size_t end);

// The explanation request.
std::string explain_system(const std::optional<std::string>& level, const std::optional<std::string>& native_language);
std::string explain_system_plain(const std::optional<std::string>& level,
                                 const std::optional<std::string>& native_language);
std::string explain_user(std::string_view text, const std::vector<Kept>& kept);
std::string explain_grammar(std::size_t count);

// The explanation answer as numbered plain lines, one slot per kept change.
std::vector<Explained> parse_plain(std::string_view answer, std::size_t count);

// The kept changes as issues, explained by the answer (JSON or plain lines) where it can be read.
std::vector<protocol::Issue> to_issues(std::string_view text, const std::vector<Kept>& kept,
                                       const std::optional<std::string>& answer);

}  // namespace quillmore_engine::natural
