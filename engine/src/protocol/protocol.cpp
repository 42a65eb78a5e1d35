// Wire forms of the protocol records: issues out, requests and feedback in.
#include "protocol/protocol.h"

#include "common/json_write.h"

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

std::vector<Feedback> feedback_list(const nlohmann::json& value) {
    std::vector<Feedback> list;
    if (!value.is_array()) return list;
    if (json::parse(json::dump(value), list)) return {};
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
    if (auto error = json::parse(line, request)) return Error{error->text()};
    return request;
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
