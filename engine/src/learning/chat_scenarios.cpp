// The role-play scenarios, and everything one turn sends to the model: reading the turn, the
// system prompt, the example exchange, the user prompt and the answer's grammar.
#include "learning/chat.h"

#include "common/json.h"
#include "llm/answer_grammar.h"
#include "protocol/text.h"

#include <algorithm>

namespace quillmore_engine::chat {
namespace {

namespace json = common::json;

// Turns an app request into what the model needs for one role-play turn. Turn::from_request checks
// and tidies the request and points the turn at a row of the constant scenario table; the prompt
// methods then read that row and the tidied fields. The system prompt, the example exchange and
// the grammar describe the same JSON answer, so its fields must stay the same, in the same order,
// in all three. The prompts and the example use the scenario pointer without a check, so it has to
// be set before they are called.
constexpr std::size_t kMaxAnswerChars = 600;
constexpr std::size_t kMaxProfileChars = 40;
// Counts single lines, not exchanges. With kLineChars it bounds the history in the prompt to 6
// times 400, or 2400, characters plus the speaker names, however long the resent conversation is.
constexpr std::size_t kHistoryLines = 6;
constexpr std::size_t kLineChars = 400;
constexpr std::uint64_t kDefaultTurns = 6;
constexpr std::uint64_t kMostTurns = 20;

// Rows are filled by position, in the order Scenario declares its fields. All eleven are string
// views, so two swapped texts still compile. The persona, tone and goal are dropped into the
// middle of sentences in kSystemTemplate, which is why they are phrases without a closing full
// stop.
constexpr Scenario kScenarios[] = {
    {"interview", "Job interview", "Interviewer",
     "a friendly hiring manager interviewing the learner for a job in their own field", "neutral",
     "a concrete example with the situation, what the learner did and the result",
     "Tell real stories: the situation, what you did and the result.",
     "Thanks for joining today. To start, could you tell me a little about yourself and what you do now?",
     "What is your biggest strength?",
     "I think my strength is that I am very good in solving problems. In my last job I was fixing the bugs fast.",
     R"({"better":"My biggest strength is solving problems. In my last job, I was usually the one who found and fixed urgent bugs quickly.","natural":6,"clear":7,"complete":4,"tip":"Give one specific example: which bug, what you did and what changed.","praise":"You linked your strength to real work experience.","reply":"That's useful. Can you walk me through one bug you fixed and how you approached it?"})"},
    {"standup", "Standup update", "Team lead", "a team lead running the learner's daily standup meeting", "neutral",
     "what was done, what comes next and any blocker, in a few short sentences",
     "Short and specific: done, next, and anything blocking you.",
     "Morning! What did you work on yesterday, and what's next for today?", "Anything blocking you?",
     "Yes, I am waiting the design for the checkout page, without it I can't to start.",
     R"({"better":"Yes, I'm waiting for the checkout page design. I can't start until I have it.","natural":5,"clear":8,"complete":6,"tip":"Say what you'll do meanwhile, so the team knows you're not stuck.","praise":"You named the blocker clearly.","reply":"Got it, I'll ping the designer after this. What will you pick up while you wait?"})"},
    {"small_talk", "Small talk", "Colleague",
     "Sam, a friendly new colleague chatting with the learner at the coffee machine", "casual",
     "answering and keeping the chat going, for example by asking something back",
     "Keep it going: answer, add a detail, ask something back.",
     "Hey, I don't think we've met yet. I'm Sam. How's your week going?", "How was your weekend?",
     "It was good, I was in mountains with my friends.",
     R"({"better":"It was great, thanks! I went to the mountains with some friends.","natural":6,"clear":8,"complete":5,"tip":"Ask something back, like 'How about you?', to keep the chat going.","praise":"Friendly and to the point.","reply":"Oh nice, which mountains? I've been meaning to go hiking for ages."})"},
    {"client", "Unhappy client", "Client",
     "a polite but frustrated client whose delivery from the learner's team is late", "formal",
     "a short apology, the reason, a clear next step and a date",
     "Apologise, explain, and commit to a next step and a date.",
     "Hi, I was promised the update last Friday and I still don't have it. What's going on?",
     "When can I expect it?",
     "Sorry for this. We had problem with the server. I think maybe next week it will be ready.",
     R"({"better":"I'm sorry about the delay. We had a problem with our server, but it's fixed now, and the update will be ready by next Wednesday.","natural":5,"clear":5,"complete":4,"tip":"Give an exact day instead of 'maybe next week'; it builds trust.","praise":"You apologised and explained the cause.","reply":"Next week is a long time for us. Can you commit to a specific day?"})"},
    {"free", "Free chat", "Friend",
     "a curious, friendly person having a relaxed conversation with the learner about anything", "casual",
     "saying what the learner means clearly, with a detail or a reason",
     "Talk about anything. Say what you mean, with a reason.",
     "Hi! What's something you've been thinking about lately?", "What do you do to relax?",
     "Usually I am reading books, it helps me to not think about work.",
     R"({"better":"I usually read. It helps me stop thinking about work.","natural":6,"clear":8,"complete":6,"tip":"Mention a book you liked; details make it more interesting.","praise":"You gave a reason, not just an activity.","reply":"Same here! What are you reading at the moment?"})"},
};

// Each name in braces needs its own replacement in system_prompt(), or it reaches the model as it
// stands. A field added to this list also has to go into grammar() and into the shot_output of
// each scenario.
constexpr std::string_view kSystemTemplate =
    "You help an English learner (level: {level}; native language: {lang}) practise speaking in a role-play. You "
    "play {persona}. The learner should sound {tone}.\n"
    "After the learner's LAST ANSWER, answer with JSON with these fields, in this order:\n"
    "- \"better\": the LAST ANSWER the way a fluent speaker would say it in this situation. Fix every mistake and make "
    "it natural, but keep the learner's meaning, facts and roughly their length. Do not invent new facts. If the "
    "answer is already natural, copy it.\n"
    "- \"natural\": 1 to 10, how natural and fluent the answer sounds.\n"
    "- \"clear\": 1 to 10, how clearly it answers the question.\n"
    "- \"complete\": 1 to 10, whether it gives what a good answer needs here: {goal}.\n"
    "- \"tip\": one short sentence: the most useful way to make the answer stronger (content, structure or word "
    "choice; grammar fixes are shown separately). Empty when there is nothing to add.\n"
    "- \"praise\": one short sentence about something the learner did well, or empty.\n"
    "- \"reply\": your next line as the {role}: 1 to 3 short sentences that react to what the learner said and ask "
    "one follow-up question. Stay in the role and never mention mistakes or English.\n"
    "Answer with JSON only.";

// A JSON integer of the unsigned 64-bit range, brought into 1..most; otherwise the default.
std::uint64_t bounded(const nlohmann::json* value, std::uint64_t most, std::uint64_t otherwise) {
    // Negative numbers, fractions and strings such as "4" are not unsigned integers in the JSON
    // library, so they give the default instead of an error.
    if (value == nullptr || !value->is_number_unsigned()) return otherwise;
    // With most at 20, 0 becomes 1 and 50 becomes 20. most must be at least 1, since std::clamp
    // needs its lower bound not to exceed the upper one.
    return std::clamp<std::uint64_t>(value->get<std::uint64_t>(), 1, most);
}

// A blank value counts as absent, so that system_prompt() falls back to its own wording instead of
// printing an empty level or language.
std::optional<std::string> profile_text(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const std::string_view trimmed = text::trim(*value);
    if (trimmed.empty()) return std::nullopt;
    return clean(trimmed, kMaxProfileChars);
}

}  // namespace

// Both fields are required, so a history line without a role or a text is a fault and from_request
// refuses the turn.
void read_value(json::Reader& reader, Line& out) {
    static const json::Record<Line> record("Line", {
        json::required("role", &Line::role),
        json::required("text", &Line::text),
    });
    answer_grammar::read_object(reader, record, out);
}

// The id has to match exactly, upper and lower case included. The pointer leads into the constant
// table, so it stays valid for the whole run and nobody has to free it.
const Scenario* scenario(std::string_view id) {
    for (const Scenario& s : kScenarios) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

// The persona, the goal and the example exchange stay out of the list; they are used only to build
// prompts.
nlohmann::json scenarios_json() {
    nlohmann::json list = nlohmann::json::array();
    for (const Scenario& s : kScenarios) {
        // The nested braces become one JSON object because each inner pair starts with a string.
        list.push_back({{"id", s.id}, {"title", s.title}, {"role", s.role}, {"tone", s.tone}, {"hint", s.hint},
                        {"opener", s.opener}});
    }
    return list;
}

// The cut comes after the joining, so runs of blanks don't use up the limit. It can fall inside a
// word or just after a blank: "a  b c" cut to 4 gives "a b " with the blank kept. Line breaks turn
// into blanks too, so a cleaned text fills one line of a prompt.
std::string clean(std::string_view text, std::size_t n) {
    std::string joined;
    for (std::string_view word : text::split_white_space(text)) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return std::string(text::first_chars(joined, n));
}

Result<Turn> Turn::from_request(const protocol::Request& request) {
    Turn turn;
    const nlohmann::json* id = request.arg("scenario");
    // A missing id or one that is not a string is looked up as an empty name and ends in the same
    // unknown scenario error.
    const std::string name = id != nullptr && id->is_string() ? id->get<std::string>() : std::string();
    turn.scenario = chat::scenario(name);
    if (turn.scenario == nullptr) return Error{"unknown scenario " + text::quoted(name)};

    // Kept in a variable of its own because the trimmed view below points into it.
    const std::string sent = request.answer.value_or("");
    const std::string_view answer = text::trim(sent);
    // Counted after trimming but before inner blanks are joined: 601 characters are refused even
    // if 50 of them are repeated blanks. The message spells out the number, so it has to change
    // together with kMaxAnswerChars.
    if (text::char_count(answer) > kMaxAnswerChars) return Error{"Keep an answer under 600 characters."};

    if (const nlohmann::json* history = request.arg("history")) {
        // Read again strictly, so that a wrong line is named the way the reader names it.
        if (auto fault = json::parse(history->dump(), turn.history)) return Error{"bad history: " + fault->text()};
    }
    // Has to be set before turn.turn, whose upper bound it is. A request with 30 turns and turn 25
    // becomes turn 20 of 20, which user_prompt() treats as the last one.
    turn.turns = bounded(request.arg("turns"), kMostTurns, kDefaultTurns);
    turn.answer = clean(answer, kMaxAnswerChars);
    turn.turn = bounded(request.arg("turn"), turn.turns, 1);
    turn.level = profile_text(request.level);
    turn.native_language = profile_text(request.native_language);
    return turn;
}

std::string Turn::system_prompt() const {
    std::string prompt(kSystemTemplate);
    // One after the other, so a value that holds a later placeholder is filled in too.
    prompt = answer_grammar::replace_all(std::move(prompt), "{level}", level.value_or("intermediate"));
    // The level has been filled in by now, so a native language that holds "{level}" keeps it as
    // typed.
    prompt = answer_grammar::replace_all(std::move(prompt), "{lang}", native_language.value_or("unknown"));
    prompt = answer_grammar::replace_all(std::move(prompt), "{persona}", scenario->persona);
    prompt = answer_grammar::replace_all(std::move(prompt), "{tone}", scenario->tone);
    prompt = answer_grammar::replace_all(std::move(prompt), "{goal}", scenario->goal);
    return answer_grammar::replace_all(std::move(prompt), "{role}", scenario->role);
}

// Laid out like user_prompt(), with the same labels in the same order, so the model sees the
// example in the form of the real turn. Only the total number of turns comes from the request; the
// rest is the scenario's.
llm::Shots Turn::shots() const {
    std::string user = "CONVERSATION:\n" + std::string(scenario->role) + ": " + std::string(scenario->shot_question) +
                       "\nLAST ANSWER: " + std::string(scenario->shot_answer) + "\nTURN: 1 of " +
                       std::to_string(turns);
    return {{std::move(user), std::string(scenario->shot_output)}};
}

std::string Turn::user_prompt() const {
    std::string prompt = "CONVERSATION:\n";
    // Keeps the newest lines: with 9 in the history it starts at index 3. The comparison comes
    // first because the sizes are unsigned and 4 minus 6 would wrap round to a huge index.
    const std::size_t first = history.size() > kHistoryLines ? history.size() - kHistoryLines : 0;
    for (std::size_t i = first; i < history.size(); ++i) {
        const std::string speaker = history[i].role == "ai" ? std::string(scenario->role) : std::string("Learner");
        prompt += speaker + ": " + clean(history[i].text, kLineChars) + "\n";
    }
    // The answer goes in as it is, since from_request has already cleaned it.
    prompt += "LAST ANSWER: " + answer + "\nTURN: " + std::to_string(turn) + " of " + std::to_string(turns);
    // from_request never lets the turn exceed the total, so there this means equal; a Turn filled
    // in by hand may go past it. The added lines override the system prompt, which otherwise asks
    // for a follow-up question in each reply.
    if (turn >= turns) {
        prompt += "\nThis was the last answer: in \"reply\", react to it, thank the learner and close the "
                  "conversation as the " +
                  std::string(scenario->role) + " without asking a new question.";
    }
    return prompt;
}

// An answer of 50 characters allows 300, and an empty one still allows 200. The cap of 1000 is
// reached at 400 characters, so longer answers get less than twice their length.
std::size_t Turn::better_limit() const { return std::min<std::size_t>(2 * text::char_count(answer) + 200, 1000); }

std::string Turn::grammar() const {
    using answer_grammar::rule_line;
    // The fields come in a fixed order, so the better version is written before it is scored.
    // "better" and "reply" need at least one character, while "tip" and "praise" may be empty, as
    // the system prompt allows.
    const std::string root =
        R"("{" ws "\"better\"" ws ":" ws "\"" ch{1,)" + std::to_string(better_limit()) +
        R"(} "\"" ws "," ws "\"natural\"" ws ":" ws score ws "," ws "\"clear\"" ws ":" ws score ws "," ws )"
        R"("\"complete\"" ws ":" ws score ws "," ws "\"tip\"" ws ":" ws "\"" ch{0,220} "\"" ws "," ws "\"praise\"" )"
        R"(ws ":" ws "\"" ch{0,180} "\"" ws "," ws "\"reply\"" ws ":" ws "\"" ch{1,360} "\"" ws "}")";
    // The score rule has two branches, one digit from 1 to 9 or the text 10, so neither 0 nor 11
    // can be produced.
    return rule_line("root", 4, root) + "\n" + rule_line("score", 5, R"([1-9] | "10")") + "\n" +
           rule_line("ch", 5, answer_grammar::kJsonCharRule) + "\n" +
           rule_line("ws", 5, answer_grammar::kWhiteSpaceRule) + "\n";
}

}  // namespace quillmore_engine::chat
