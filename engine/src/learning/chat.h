// Role-play chat: five scenarios, one coached turn at a time. The app resends the conversation
// with every turn; the engine keeps nothing between turns. A turn's answer goes to the model,
// which plays the partner and coaches the answer; its reply is read, checked and repaired here.
#pragma once

#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/output.h"
#include "protocol/protocol.h"
#include "protocol/result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::chat {

struct Scenario {
    std::string_view id;
    std::string_view title;
    std::string_view role;     // names the partner's lines in the prompts
    std::string_view persona;  // who the model plays
    std::string_view tone;     // how the learner should sound
    std::string_view goal;     // what a complete answer holds
    std::string_view hint;
    std::string_view opener;  // the partner's first line
    std::string_view shot_question;
    std::string_view shot_answer;
    std::string_view shot_output;  // the model's answer to the example exchange
};

const Scenario* scenario(std::string_view id);
// {"id", "title", "role", "tone", "hint", "opener"} of each scenario, in table order.
nlohmann::json scenarios_json();

// The words of the text joined with single blanks, cut to its first n characters.
std::string clean(std::string_view text, std::size_t n);

struct Line {
    std::string role;  // "ai" for the partner, anything else the learner
    std::string text;
};

struct Turn {
    std::vector<Line> history;
    std::string answer;
    std::optional<std::string> level;
    std::optional<std::string> native_language;
    const Scenario* scenario = nullptr;
    std::uint64_t turn = 1;
    std::uint64_t turns = 6;

    // Errors: unknown scenario "<id>", "Keep an answer under 600 characters.", "bad history: ...".
    static Result<Turn> from_request(const protocol::Request& request);

    std::string system_prompt() const;
    llm::Shots shots() const;
    std::string user_prompt() const;
    // The longest "better" the grammar allows: twice the answer's length plus 200, at most 1000.
    std::size_t better_limit() const;
    std::string grammar() const;
};

// The model's answer as read.
struct Output {
    std::string better;
    std::uint8_t natural = 0;
    std::uint8_t clear = 0;
    std::uint8_t complete = 0;
    std::string tip;
    std::string praise;
    std::string reply;
};

struct Coaching {
    std::string better;  // empty when dropped
    std::string tip;
    std::string praise;
    std::string reply;
    bool unchanged = false;  // better says what the learner said
    std::uint8_t natural = 1;
    std::uint8_t clear = 1;
    std::uint8_t complete = 1;
};

// Answers chat_scenarios, and chat_turn at once (errors, the opener) or through the model.
void handle(const protocol::Request& request, const std::optional<llm::JobSender>& jobs, const ModelStatus& status,
            const OutputWriter& write);

// The model's answer read and repaired, or "bad chat JSON (...): ..." or "The model didn't reply. ...".
Result<Coaching> parse(std::string_view text, const Turn& turn);
// The text cut back to its last whole sentence when it may have run into the limit.
std::string whole_sentences(std::string_view text, std::size_t limit);
// Letters, digits, white space and apostrophes only, single blanks, lower case.
std::string norm(std::string_view text);
// The share of the answer's long words (four letters or more) that the better version keeps, or
// none when the answer has fewer than three.
std::optional<double> kept_share(std::string_view answer_norm, std::string_view better_norm);

}  // namespace quillmore_engine::chat
