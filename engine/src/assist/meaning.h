// The meaning command: what a selection means. A word or short phrase gets its part of speech,
// a simple meaning that fits its sentence and a new example; a longer selection is said again in
// simple English with up to three hard phrases explained; either can be translated into the
// learner's native language instead. Answers are checked and kept in a process-wide cache.
#pragma once

#include "assist/answer_cache.h"
#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/reply.h"
#include "protocol/protocol.h"
#include "protocol/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::meaning {

class Kind {
public:
    enum Value { Word, Text };

    constexpr Kind(Value value) : value_(value) {}
    // A word or short phrase, or a sentence or longer passage, judged from the cleaned text.
    static Kind of(std::string_view text);

    Value value() const { return value_; }
    std::string_view name() const { return value_ == Word ? "word" : "text"; }
    bool operator==(const Kind&) const = default;

private:
    Value value_;
};

// The cleaned request.
struct Ask {
    std::string text;     // never empty
    std::string context;  // only for a word
    std::string meaning;  // only when translating a word: the meaning the learner saw
    std::optional<std::string> level;
    std::optional<std::string> native_language;  // never English
    Kind kind = Kind::Word;
    bool translate = false;

    static Result<Ask> from_request(const protocol::Request& request);

    // The most characters of the model's meaning or translation.
    std::size_t limit() const;
    std::string system_prompt() const;
    std::string user_prompt() const;
    llm::Shots shots() const;
    std::string grammar() const;
    unsigned max_tokens() const;
    std::string cache_key() const;
};

struct Phrase {
    std::string phrase;
    std::string meaning;
    bool operator==(const Phrase&) const = default;
};

// The model's answer, and the cached value; members that do not apply are empty.
struct Answer {
    std::string part_of_speech;
    std::string meaning;
    std::string example;
    std::vector<Phrase> phrases;
    std::string translation;
    bool operator==(const Answer&) const = default;
};

AnswerCache<Answer>& cache();

Result<Answer> parse(std::string_view generated, const Ask& ask);
nlohmann::json reply(std::uint64_t id, const Ask& ask, const Answer& answer, std::uint64_t ms, bool cached);

// The command: refused selections and cached answers at once, otherwise one generation.
Reply handle(const protocol::Request& request, const std::optional<llm::JobSender>& jobs, const ModelStatus& status);

std::string clean(std::string_view text, std::size_t max_chars);
std::string norm(std::string_view text);
// The model talks instead of answering ("Sure, ...", "I'm sorry").
bool chatty(std::string_view text);

}  // namespace quillmore_engine::meaning
