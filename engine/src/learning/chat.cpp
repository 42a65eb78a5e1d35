// One coached chat turn: the command, and reading the model's answer into the coaching reply,
// trusted only as far as it checks out.
#include "learning/chat.h"

#include "common/json.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "llm/answer_grammar.h"
#include "llm/generate.h"
#include "llm/log.h"
#include "protocol/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace quillmore_engine::chat {
namespace {

namespace json = common::json;

constexpr std::size_t kReplyChars = 360;
constexpr std::size_t kBetterChars = 1000;
constexpr std::size_t kTipChars = 220;
constexpr std::size_t kPraiseChars = 180;
constexpr double kLeastKeptShare = 0.35;
constexpr std::string_view kNoReply = "The model didn't reply. Send the answer again.";
constexpr std::string_view kPreambles[] = {"here is", "here's", "a better", "a stronger", "you could say"};

std::size_t word_count(std::string_view text) { return text::split_white_space(text).size(); }

bool is_closing(char32_t c) { return c == U'"' || c == U'\'' || c == U')' || c == U'\u201D' || c == U'\u2019'; }

bool is_double_quote(char32_t c) { return c == U'"' || c == U'\u201C' || c == U'\u201D'; }

// Out-of-range scores are pulled to the nearest end instead of failing the turn: 0 becomes 1 and
// 14 becomes 10.
std::uint8_t score(std::uint8_t value) { return std::clamp<std::uint8_t>(value, 1, 10); }

// The partner's line without a speaker label and the quotes around it.
std::string repaired_reply(std::string_view reply, const Turn& turn) {
    std::string r(text::trim(whole_sentences(reply, kReplyChars)));
    // Each label is tried once, in this order, on what the one before left, so "Assistant: AI:
    // Hello there." loses both.
    for (std::string_view label : {turn.scenario->role, std::string_view("Assistant"), std::string_view("AI")}) {
        const std::string prefix = std::string(label) + ":";
        if (text::starts_with(r, prefix)) r = std::string(text::trim(std::string_view(r).substr(prefix.size())));
    }
    // Decoded first, so that a curly quote is one element rather than several bytes. The two ends
    // are stripped independently, so a quote without its partner goes too; single quotes stay, as
    // they may be apostrophes.
    std::u32string chars = text::decode(r);
    const auto first = std::find_if_not(chars.begin(), chars.end(), is_double_quote);
    chars.erase(chars.begin(), first);
    while (!chars.empty() && is_double_quote(chars.back())) chars.pop_back();
    return clean(text::trim(common::utf8::encode(chars)), kReplyChars);
}

// Why the better version is dropped, or none.
std::optional<std::string_view> drop_reason(std::string_view better_norm, const Turn& turn) {
    // better_norm arrives normalised while turn.answer is raw, so the answer is brought to the
    // same form here before the two are compared.
    const std::string answer_norm = norm(turn.answer);
    // An empty better version ends here too when the answer has three words or more. After an
    // answer of one or two words, a short version is acceptable.
    if (word_count(better_norm) < 2 && word_count(turn.answer) >= 3) return "too short";
    for (std::string_view preamble : kPreambles) {
        if (text::starts_with(better_norm, preamble) && !text::starts_with(answer_norm, preamble)) return "preamble";
    }
    // With five long words in the answer, one kept gives 0.2 and drops the version, while two give
    // 0.4 and pass. When the answer has too few long words to judge, there is no share and the
    // version stays.
    if (auto share = kept_share(answer_norm, better_norm); share && *share < kLeastKeptShare) {
        return "lost the learner's words";
    }
    return std::nullopt;
}

nlohmann::json coached_reply(std::uint64_t id, const Coaching& c, std::uint64_t ms) {
    return {{"id", id},           {"ok", true},         {"reply", c.reply},       {"better", c.better},
            {"unchanged", c.unchanged}, {"natural", c.natural}, {"clear", c.clear}, {"complete", c.complete},
            {"tip", c.tip},       {"praise", c.praise}, {"ms", ms}};
}

}  // namespace

void read_value(json::Reader& reader, Output& out) {
    static const json::Record<Output> record("Output", {
        json::required("better", &Output::better),
        json::required("natural", &Output::natural),
        json::required("clear", &Output::clear),
        json::required("complete", &Output::complete),
        json::defaulted("tip", &Output::tip),
        json::defaulted("praise", &Output::praise),
        json::required("reply", &Output::reply),
    });
    answer_grammar::read_object(reader, record, out);
}

// Gives back a text well under the limit unchanged, even without a final stop. A longer one is
// treated as possibly cut off and ends at its last complete sentence. With a limit of 360, 356
// characters pass untouched and 357 are searched for a sentence end.
std::string whole_sentences(std::string_view text, std::size_t limit) {
    const std::u32string chars = text::decode(text);
    if (chars.size() + 3 < limit) return std::string(text);
    for (std::size_t i = chars.size(); i-- > 0;) {
        const char32_t c = chars[i];
        if (c != U'.' && c != U'!' && c != U'?') continue;
        // A mark counts when the text ends there or when white space or a closing quote or bracket
        // follows, so the point in "3.5" does not split the number.
        const bool ends = i + 1 == chars.size() || common::unicode::is_white_space(chars[i + 1]) || is_closing(chars[i + 1]);
        if (!ends) continue;
        // Closing marks stay with their sentence: (Try again.) keeps its bracket.
        std::size_t end = i + 1;
        while (end < chars.size() && is_closing(chars[end])) ++end;
        return common::utf8::encode(std::u32string_view(chars).substr(0, end));
    }
    // No sentence end was found, so nothing is kept. In parse this makes an overlong reply an
    // error, but merely clears a tip or praise.
    return std::string();
}

std::string norm(std::string_view text) {
    std::u32string kept;
    for (char32_t c : text::decode(text)) {
        if (common::unicode::is_alphabetic(c) || common::unicode::is_numeric(c) ||
            common::unicode::is_white_space(c) || c == U'\'') {
            kept.push_back(c);
        }
    }
    return common::unicode::to_lower(clean(common::utf8::encode(kept), std::string::npos));
}

// The share of the answer's words of four or more characters that appear anywhere in the better
// version, whatever their order. If the answer has went, market, yesterday and friends, and the
// better version lacks market, the share is 0.75. A word repeated in the answer counts each time,
// even if the better version has it once.
std::optional<double> kept_share(std::string_view answer_norm, std::string_view better_norm) {
    auto long_words = [](std::string_view text) {
        std::vector<std::string_view> words;
        for (std::string_view w : text::split_white_space(text)) {
            if (text::char_count(w) >= 4) words.push_back(w);
        }
        return words;
    };
    const std::vector<std::string_view> answer_words = long_words(answer_norm);
    // One changed word would weigh too much among so few; this also keeps the division below from
    // dividing by zero.
    if (answer_words.size() < 3) return std::nullopt;
    const std::vector<std::string_view> better_words = long_words(better_norm);
    const auto kept = std::count_if(answer_words.begin(), answer_words.end(), [&](std::string_view w) {
        return std::find(better_words.begin(), better_words.end(), w) != better_words.end();
    });
    return static_cast<double>(kept) / static_cast<double>(answer_words.size());
}

// Bad JSON or an unusable reply fails the whole turn. The other parts are optional: a doubtful
// better version, tip or praise is left out and the rest still goes to the learner.
Result<Coaching> parse(std::string_view text, const Turn& turn) {
    Output out;
    if (auto fault = json::parse(text::trim(text), out)) {
        return Error{fmt::format("bad chat JSON ({})", fault->text())};
    }
    Coaching c;
    c.reply = repaired_reply(out.reply, turn);
    if (word_count(c.reply) < 2) return Error{std::string(kNoReply)};

    const std::string better = clean(whole_sentences(out.better, turn.better_limit()), kBetterChars);
    const std::string better_norm = norm(better);
    if (auto reason = drop_reason(better_norm, turn)) {
        llm::log_line(fmt::format("[chat] dropped the stronger version ({})", *reason));
    } else {
        c.better = better;
        // Compared in normalised form, so a version that differs just in case or punctuation
        // counts as unchanged. The empty test matters when the answer is all punctuation: both
        // forms are then empty and would match.
        c.unchanged = !better.empty() && better_norm == norm(turn.answer);
    }
    c.tip = clean(whole_sentences(out.tip, kTipChars), kTipChars);
    // A tip needs at least three words, while praise below may have two, such as "Well done."
    if (word_count(c.tip) <= 2) c.tip.clear();
    c.praise = clean(whole_sentences(out.praise, kPraiseChars), kPraiseChars);
    if (word_count(c.praise) < 2) c.praise.clear();
    c.natural = score(out.natural);
    c.clear = score(out.clear);
    c.complete = score(out.complete);
    return c;
}

Reply handle(const protocol::Request& request, const std::optional<llm::JobSender>& jobs, const ModelStatus& status) {
    const std::uint64_t id = request.id;
    if (request.cmd == "chat_scenarios") {
        return nlohmann::json{{"id", id}, {"ok", true}, {"scenarios", scenarios_json()}};
    }
    auto turn = Turn::from_request(request);
    if (!turn) {
        return nlohmann::json{{"error", turn.error().message}, {"id", id}, {"ok", false}};
    }
    // An empty answer opens the scene: the scenario's own first line is returned at once, without
    // the model.
    if (turn->answer.empty()) {
        return nlohmann::json{{"id", id}, {"ok", true}, {"opener", true}, {"reply", turn->scenario->opener}};
    }
    // The prompts, the grammar and the token limit must be taken from the turn before the callback
    // below moves it away.
    std::string system = turn->system_prompt();
    llm::Shots shots = turn->shots();
    std::string user = turn->user_prompt();
    std::string grammar = turn->grammar();
    // The token limit grows with the room for the better version: a limit of 400 characters gives
    // 100 + 250 = 350 tokens.
    const unsigned max_tokens = static_cast<unsigned>(turn->better_limit() / 4 + 250);
    // The callback owns the turn and a copy of the id, so it refers to no local of this function
    // and can run after it has returned.
    llm::ReplyCallback callback = [id, turn = std::move(*turn)](llm::GenerationResult result,
                                                                std::uint64_t ms) -> nlohmann::json {
        // A failed generation becomes the same kind of error as an answer that does not parse, so
        // both are logged and reported in one place.
        Result<Coaching> coaching = result ? parse(*result, turn) : Result<Coaching>(Error{result.error().message});
        if (!coaching) {
            llm::log_line("[chat] " + coaching.error().message);
            return {{"error", coaching.error().message}, {"id", id}, {"ms", ms}, {"ok", false}};
        }
        return coached_reply(id, *coaching, ms);
    };
    return llm_generate_in(jobs, status, id, std::move(system), std::move(shots), std::move(user), std::move(grammar),
                           max_tokens, false, std::move(callback));
}

}  // namespace quillmore_engine::chat
