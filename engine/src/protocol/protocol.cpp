// Wire forms of the protocol records: issues out, requests and feedback in.
#include "protocol/protocol.h"

#include "common/json_write.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <span>
#include <tuple>

namespace quillmore_engine::protocol {

namespace json = common::json;

// Requests come in through decode_request, which has json::parse fill a Request by way of
// read_value and turns a fault into a fuller sentence with bad_request_text. The field tables in
// the two read_value functions decide which keys are required, and request keys outside the table
// land in extra, where the arg functions look them up. readable_id walks a line by itself, apart
// from that path. check_answer judges the values of a Feedback already read, since reading settles
// only its shape.
nlohmann::json to_json(const Issue& issue) {
    return nlohmann::json{
        {"start", issue.start},       {"end", issue.end},
        {"original", issue.original}, {"suggestions", issue.suggestions},
        {"kind", issue.kind},         {"category", issue.category},
        {"message", issue.message},   {"source", issue.source},
        {"severity", issue.severity},
    };
}

nlohmann::json to_json(const std::vector<Issue>& issues) {
    nlohmann::json list = nlohmann::json::array();
    for (const Issue& issue : issues) list.push_back(to_json(issue));
    return list;
}

void read_value(json::Reader& reader, Feedback& out) {
    // The table's order is also the array form's. There replacement and message cannot be left
    // out, because outcome follows them; only before and after can, which gives the 7 to 9 texts.
    static const json::Record<Feedback> record("Feedback", {
        json::required("category", &Feedback::category),
        json::required("kind", &Feedback::kind),
        json::required("source", &Feedback::source),
        json::required("original", &Feedback::original),
        json::defaulted("replacement", &Feedback::replacement),
        json::defaulted("message", &Feedback::message),
        json::required("outcome", &Feedback::outcome),
        json::defaulted("before", &Feedback::before),
        json::defaulted("after", &Feedback::after),
    });
    record.read(reader, out);
}

Status check_answer(const Feedback& feedback, std::string_view name) {
    // Tested before the lists below, so an empty outcome is reported as empty and not as an
    // unexpected value.
    const std::pair<const char*, const std::string*> required[] = {
        {"category", &feedback.category}, {"original", &feedback.original}, {"outcome", &feedback.outcome}};
    for (const auto& [field, value] : required) {
        if (value->empty()) return Error{fmt::format("{}.{}: must not be empty", name, field)};
    }
    const std::tuple<const char*, const std::string*, std::span<const std::string_view>> listed[] = {
        {"outcome", &feedback.outcome, kAppOutcomes},
        {"kind", &feedback.kind, kIssueKinds},
        {"source", &feedback.source, kIssueSources},
    };
    // An empty outcome has already been refused above, so the skip for empty values concerns only
    // kind and source.
    for (const auto& [field, value, allowed] : listed) {
        // An empty kind or source is left as it came: the answer is still the learner's.
        if (value->empty() || std::find(allowed.begin(), allowed.end(), *value) != allowed.end()) continue;
        return Error{fmt::format("{}.{}: expected one of {}, got {}", name, field, fmt::join(allowed, ", "),
                                 json::errors::unexpected_string(*value))};
    }
    return {};
}

Result<std::vector<Feedback>> feedback_list(const nlohmann::json& value) {
    std::vector<Feedback> list;
    if (!value.is_array()) return list;
    // The elements were read from the request line already, so only their shape can be at fault;
    // the position in this copy of them would mislead, so the place alone names it.
    if (auto fault = json::parse(json::dump(value), list)) return Error{fault->path + ": " + fault->message};
    return list;
}

void read_value(json::Reader& reader, Request& out) {
    static const json::Record<Request> record("Request", {
        json::required("id", &Request::id),
        json::required("cmd", &Request::cmd),
        json::defaulted("text", &Request::text),
        json::defaulted("app", &Request::app),
        json::optional("word", &Request::word),
        json::optional("level", &Request::level),
        json::optional("limit", &Request::limit),
        json::optional("answer", &Request::answer),
        json::optional("feedback", &Request::feedback),
        json::optional("exercise_id", &Request::exercise_id),
        json::optional("native_language", &Request::native_language),
    }, &Request::extra);
    record.read(reader, out);
}

namespace {

// What a request's value must be, by its place, said after a fault in its type or value.
struct Requirement {
    // In kRequirements this is the path of a value, empty for the request as a whole; in kLimits
    // it is the reader's message to match.
    std::string_view place;
    std::string_view must_be;
};

constexpr std::string_view kFeedbackRecord =
    "an object with the texts category, kind, source, original and outcome (replacement, message, before and "
    "after may follow), or an array of 7 to 9 texts in that order";

// The feedback entry serves faults of the record as a whole. A fault inside one of its fields has
// a path starting with "feedback." and is answered before this table is searched.
constexpr Requirement kRequirements[] = {
    {"", "one JSON object with \"id\" and \"cmd\""},
    {"id", "an unsigned 64-bit integer (0 to 18446744073709551615)"},
    {"cmd", "a text, the command's name"},
    {"text", "a text"},
    {"app", "a text"},
    {"word", "a text or null"},
    {"level", "a text or null"},
    {"limit", "an unsigned 64-bit integer or null"},
    {"answer", "a text or null"},
    {"exercise_id", "a text or null"},
    {"native_language", "a text or null"},
    {"feedback", kFeedbackRecord},
};

// What the reader's limits allow, said after a fault of one of them.
const std::string kNesting = fmt::format("arrays and objects may nest at most {} deep, the request's own counted",
                                         json::Reader::kMaxDepth);
constexpr std::string_view kWholePairs = "a text must not hold half of a surrogate pair";
// The first entry is a view into kNesting, so that string has to be defined above this array and
// stay unchanged.
const Requirement kLimits[] = {
    {json::errors::kRecursionLimitExceeded, kNesting},
    {json::errors::kNumberOutOfRange, "a number must lie within about ±1.8e308"},
    {json::errors::kLoneLeadingSurrogate, kWholePairs},
    {json::errors::kLoneTrailingSurrogate, kWholePairs},
    {json::errors::kUnexpectedEndOfHexEscape, kWholePairs},
};

// The decoder's description, then what the value at fault must be.
std::string bad_request_text(const json::Error& fault) {
    std::string text = fault.placed_text();
    // Only these messages speak of a value's type or content, as in "invalid type: null, expected
    // a string"; they alone get a "must be" ending from kRequirements.
    const bool wrong_value = fault.message.starts_with("invalid ");
    std::string_view place = fault.path;
    // One ending serves all nine fields, since each is a text: a null category adds ";
    // feedback.category must be a text".
    if (wrong_value && place.starts_with("feedback.")) {
        return text + "; " + fault.path + " must be a text";
    }
    // Searched before other messages are let go below, so a limit is explained whether or not its
    // message starts with "invalid ".
    for (const Requirement& limit : kLimits) {
        if (fault.message == limit.place) return text + "; " + std::string(limit.must_be);
    }
    if (place.empty() && fault.message == json::errors::kTrailingCharacters) return text + "; a line holds one request";
    if (!wrong_value) return text;
    // A path without an entry falls through the loop and leaves the reader's description as it is.
    for (const Requirement& r : kRequirements) {
        if (r.place != place) continue;
        return text + "; " + (place.empty() ? "a request" : fault.path) + " must be " + std::string(r.must_be);
    }
    return text;
}

}  // namespace

Result<Request> decode_request(std::string_view line) {
    // On a fault the partly filled request is dropped with this local; the caller gets only the
    // error.
    Request request;
    if (auto error = json::parse(line, request)) return Error{bad_request_text(*error)};
    return request;
}

// The whole line is walked even once the id is known, because a later fault or a second id takes
// it back. {"id":7,"cmd":null} gives 7 although it is no valid request, while {"id":7,"id":7}
// gives none.
std::optional<std::uint64_t> readable_id(std::string_view line) {
    json::Reader reader(line);
    if (!reader.begin_object()) return std::nullopt;
    std::optional<std::uint64_t> id;
    while (auto key = reader.next_key()) {
        if (*key != "id") {
            reader.pass_over();
        } else if (id) {
            return std::nullopt;
        } else {
            id = reader.read_integer<std::uint64_t>();
        }
        if (reader.failed()) return std::nullopt;
    }
    reader.end_object();
    reader.finish();
    // Asked once more after the loop, so that a fault met in reading a key, closing the object or
    // finishing the line also leaves no id.
    if (reader.failed()) return std::nullopt;
    return id;
}

// The pointer leads into extra and is good only while the request lives and that entry stays.
// Typed keys are not found here: arg("text") gives null even when the request has a text.
const nlohmann::json* Request::arg(std::string_view key) const {
    auto it = extra.find(std::string(key));
    return it == extra.end() ? nullptr : &it->second;
}

std::optional<std::string> Request::arg_str(std::string_view key) const {
    const nlohmann::json* value = arg(key);
    // The type is tested first because get<std::string>() throws on a value of another type.
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

bool Request::arg_true(std::string_view key) const {
    const nlohmann::json* value = arg(key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::optional<std::int64_t> signed_integer(const nlohmann::json& value) {
    // This test has to come first, since is_number_integer() is true for unsigned values too.
    // 9223372036854775808, one above the signed maximum, gives none here instead of turning
    // negative in the conversion. A float such as 1.0 passes neither test and gives none.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

}  // namespace quillmore_engine::protocol
