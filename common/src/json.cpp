// Decoders of the built-in types and of names from a fixed list.
#include "common/json.h"

#include <algorithm>

namespace common::json {

// Connects the built-in types to the reader's typed calls and turns an enum name into its index in
// a given list. The read_value overloads store whatever the reader returns, even after a fault, so
// failed() decides whether the output counts.
void read_value(Reader& reader, std::string& out) { out = reader.read_string(); }

void read_value(Reader& reader, bool& out) { out = reader.read_bool(); }

void read_value(Reader& reader, double& out) { out = reader.read_f64(); }

void read_value(Reader& reader, nlohmann::json& out) { out = reader.read_any(); }

// Takes a bare name or an object with one entry whose value is null: with names a and b, both "b"
// and {"b":null} give 1. A second entry makes end_object() fail.
std::optional<std::size_t> read_variant(Reader& reader, std::string_view enum_name,
                                        std::span<const std::string_view> names) {
    const auto index_of = [&](std::string_view name) -> std::optional<std::size_t> {
        auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end()) return static_cast<std::size_t>(it - names.begin());
        reader.fail(errors::unknown_variant(name, names));
        return std::nullopt;
    };
    // Formatted only on the paths that can report it: a name string is read without it.
    switch (reader.peek()) {
    case Kind::String: {
        std::string name = reader.read_string();
        if (reader.failed()) return std::nullopt;
        return index_of(name);
    }
    case Kind::Object: {
        const std::string expected = errors::expected_enum(enum_name);
        if (!reader.begin_object(expected)) return std::nullopt;
        auto name = reader.next_key();
        // No key means either {} or a fault already recorded; the reader keeps its first fault, so
        // this message only stands for {}.
        if (!name) {
            reader.fail(errors::invalid_type(errors::kUnexpectedMap, expected));
            return std::nullopt;
        }
        auto index = index_of(*name);
        if (!index) return std::nullopt;
        reader.read_null(errors::kExpectedUnit);
        reader.end_object();
        if (reader.failed()) return std::nullopt;
        return index;
    }
    default: reader.fail_invalid_type(errors::expected_enum(enum_name)); return std::nullopt;
    }
}

}  // namespace common::json
