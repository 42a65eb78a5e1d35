// Wire forms of the protocol records: issues out, requests and feedback in.
#include "protocol/protocol.h"

#include "common/json_write.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace quillmore_engine::protocol {

namespace json = common::json;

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
    const std::pair<const char*, const std::string*> required[] = {
        {"category", &feedback.category}, {"original", &feedback.original}, {"outcome", &feedback.outcome}};
    for (const auto& [field, value] : required) {
        if (value->empty()) return Error{fmt::format("{}.{}: must not be empty", name, field)};
    }
    if (std::find(std::begin(kAppOutcomes), std::end(kAppOutcomes), feedback.outcome) == std::end(kAppOutcomes)) {
        return Error{fmt::format("{}.outcome: expected one of {}, got {}", name, fmt::join(kAppOutcomes, ", "),
                                 json::errors::unexpected_string(feedback.outcome))};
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

Result<Request> decode_request(std::string_view line) {
    Request request;
    if (auto error = json::parse(line, request)) return Error{error->placed_text()};
    return request;
}

std::optional<std::uint64_t> readable_id(std::string_view line) {
    json::Reader reader(line);
    if (!reader.begin_object()) return std::nullopt;
    std::optional<std::uint64_t> id;
    while (auto key = reader.next_key()) {
        if (*key != "id") {
            reader.skip();
        } else if (id) {
            return std::nullopt;
        } else {
            id = reader.read_integer<std::uint64_t>();
        }
        if (reader.failed()) return std::nullopt;
    }
    reader.end_object();
    reader.finish();
    if (reader.failed()) return std::nullopt;
    return id;
}

const nlohmann::json* Request::arg(std::string_view key) const {
    auto it = extra.find(std::string(key));
    return it == extra.end() ? nullptr : &it->second;
}

std::optional<std::string> Request::arg_str(std::string_view key) const {
    const nlohmann::json* value = arg(key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

bool Request::arg_true(std::string_view key) const {
    const nlohmann::json* value = arg(key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::optional<std::int64_t> signed_integer(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

}  // namespace quillmore_engine::protocol
