/*
 * Turns JSON bytes into typed values. parse() builds the document, the converters give nothing for
 * a type they don't accept, and Fields ties them together by passing what find() returns to a
 * converter and reporting an empty result through fail(). A caller can read a whole record and
 * test ok() once at the end.
 */
#include "core/StrictJson.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace quillmore::StrictJson {

std::optional<json> parse(const QByteArray& bytes) {
    // The keys met so far in each object still open.
    std::vector<std::set<std::string>> keys;
    bool repeated = false;
    // Repeats must be caught during parsing, as the finished object holds one value per key.
    // {"a":{"a":1}} passes because the inner object has its own set; {"a":1,"a":2} doesn't.
    const auto callback = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start)
            keys.emplace_back();
        else if (event == json::parse_event_t::object_end)
            keys.pop_back();
        else if (event == json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second)
            repeated = true;
        return true;
    };
    json value = json::parse(bytes.begin(), bytes.end(), callback, false);
    if (value.is_discarded() || repeated) return std::nullopt;
    return value;
}

double shortest(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    *written.ptr = '\0';
    // Widening 0.4f directly would give 0.4000000059...; going through the text "0.4" gives the
    // double nearest 0.4.
    return std::strtod(text, nullptr);
}

std::string utf8(const QString& text) { return text.toStdString(); }

std::optional<qint64> asInteger(const json& v) {
    // Tested first because is_number_integer() is also true for unsigned values, and
    // 9223372036854775808 would wrap negative in qint64.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(u);
    }
    if (v.is_number_integer()) return v.get<qint64>();
    return std::nullopt;
}

std::optional<double> asNumber(const json& v) {
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

std::optional<QString> asText(const json& v) {
    if (!v.is_string()) return std::nullopt;
    return QString::fromStdString(v.get<std::string>());
}

std::optional<bool> asFlag(const json& v) {
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

Fields::Fields(const json& value, QString path, QString* error)
    : object_(value), path_(std::move(path)), error_(error) {
    if (!value.is_object()) fail("", "is not an object");
}

const json* Fields::find(const char* key, bool required) {
    if (!ok_) return nullptr;
    const auto found = object_.find(key);
    if (found == object_.end() || found->is_null()) {
        if (required) fail(key, "is missing");
        return nullptr;
    }
    return &*found;
}

void Fields::fail(const char* key, const char* what) {
    // Keeps the first message; later failures don't overwrite it.
    if (!ok_) return;
    ok_ = false;
    if (error_) *error_ = "key \"" + child(key) + "\" " + what;
}

}  // namespace quillmore::StrictJson
