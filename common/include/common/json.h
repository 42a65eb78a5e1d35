// Decoding typed values and records from JSON text with the strict reader (json_reader.h).
//
// Every decodable type has a `read_value(Reader&, T&)`. Those of strings, booleans, integers
// (exact range), double, nlohmann::json, std::optional (null = absent), std::vector and
// std::map<std::string, T> are here; a record type gets its own next to the type, in the type's
// namespace, where the calls below find it through the argument. A record's decoder is a
// Record: its name and its declared fields, each required, optional or defaulted.
//
//     struct Feedback {
//         std::string category, kind, source, original, replacement, message, outcome;
//     };
//
//     void read_value(common::json::Reader& reader, Feedback& out) {
//         namespace json = common::json;
//         static const json::Record<Feedback> record("Feedback", {
//             json::required("category", &Feedback::category),
//             json::required("kind", &Feedback::kind),
//             json::required("source", &Feedback::source),
//             json::required("original", &Feedback::original),
//             json::defaulted("replacement", &Feedback::replacement),
//             json::defaulted("message", &Feedback::message),
//             json::required("outcome", &Feedback::outcome),
//         });
//         record.read(reader, out);
//     }
//
//     Feedback feedback;
//     if (auto error = common::json::parse(line, feedback)) report(error->text());
//
// A fault inside a field, element or member names where it is (Error::path: "feedback.category",
// "[2].outcome").
//
// A record reads from an object whose keys are the field names, in any order: a declared field
// given twice is "duplicate field `kind`"; a missing required field is "missing field `kind`",
// the first missing one in declaration order, placed after the object's '}'; other keys are
// skipped (or kept, see Record). It also reads from an array of its field values in
// declaration order (unless it keeps other keys): an array that ends before a field that is not
// defaulted is "invalid length 6, expected struct Feedback with 7 elements", more values than
// fields are "trailing characters". Any other value is "invalid type: ..., expected struct
// Feedback". Decode into a default-constructed record: a field that is absent keeps the value it
// had.
#pragma once

#include "common/json_reader.h"

#include <nlohmann/json.hpp>

#include <bitset>
#include <cassert>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common::json {

void read_value(Reader& reader, std::string& out);
void read_value(Reader& reader, bool& out);
void read_value(Reader& reader, double& out);
void read_value(Reader& reader, nlohmann::json& out);

template <Integer I>
void read_value(Reader& reader, I& out) {
    out = reader.read_integer<I>();
}

// JSON null is absent; any other value must read as T.
template <class T>
void read_value(Reader& reader, std::optional<T>& out) {
    if (reader.peek() == Kind::Null) {
        reader.read_null();
        out.reset();
        return;
    }
    T value{};
    read_value(reader, value);
    out = std::move(value);
}

template <class T>
void read_value(Reader& reader, std::vector<T>& out) {
    out.clear();
    if (!reader.begin_array(errors::kExpectedSequence)) return;
    while (reader.next_element()) {
        T value{};
        {
            Reader::Place place(reader, out.size());
            read_value(reader, value);
        }
        if (reader.failed()) return;
        out.push_back(std::move(value));
    }
    reader.end_array();
}

// Of two equal keys the later wins.
template <class T>
void read_value(Reader& reader, std::map<std::string, T>& out) {
    out.clear();
    if (!reader.begin_object(errors::kExpectedMap)) return;
    while (auto key = reader.next_key()) {
        T value{};
        {
            Reader::Place place(reader, *key);
            read_value(reader, value);
        }
        if (reader.failed()) return;
        out.insert_or_assign(std::move(*key), std::move(value));
    }
    reader.end_object();
}

// Reads the whole text as one T: only white space may surround it. Gives the first fault, or
// nothing when the text decoded.
template <class T>
std::optional<Error> parse(std::string_view text, T& out) {
    Reader reader(text);
    read_value(reader, out);
    reader.finish();
    if (reader.failed()) return reader.error();
    return std::nullopt;
}

// Reads one name out of `names`, written as a string ("Third") or as an object with that one
// key and a null value ({"Third": null}); names compare exactly. Gives the name's index, or
// nothing after a fault: another name is "unknown variant `third`, expected one of `First`,
// `Second`, `Third`", another kind of value "invalid type: ..., expected enum <enum_name>".
std::optional<std::size_t> read_variant(Reader& reader, std::string_view enum_name,
                                        std::span<const std::string_view> names);

// How a declared field of a record may be left out.
enum class Presence {
    Required,   // always given
    Optional,   // a std::optional that an object may leave out (or write null); an array gives it
    Defaulted,  // may be left out of an object and off the end of an array, keeping its value
};

template <class T>
struct Field {
    std::string_view name;
    Presence presence;
    std::function<void(Reader&, T&)> read;
};

template <class T, class M>
Field<T> required(std::string_view name, M T::*member) {
    return {name, Presence::Required, [member](Reader& reader, T& out) { read_value(reader, out.*member); }};
}

template <class T, class M>
Field<T> optional(std::string_view name, std::optional<M> T::*member) {
    return {name, Presence::Optional, [member](Reader& reader, T& out) { read_value(reader, out.*member); }};
}

// Null is a fault unless the member is a std::optional.
template <class T, class M>
Field<T> defaulted(std::string_view name, M T::*member) {
    return {name, Presence::Defaulted, [member](Reader& reader, T& out) { read_value(reader, out.*member); }};
}

// The members of an object that no field declares, with their values. Of two equal keys there
// the later wins; a key given twice in an object within a value is "duplicate field `key`".
using ExtraMembers = std::map<std::string, nlohmann::json>;

template <class T>
class Record {
public:
    static constexpr std::size_t kMaxFields = 64;

    // `extra`, when given, keeps the undeclared members in that member of the record; such a
    // record reads from an object only.
    Record(std::string_view name, std::vector<Field<T>> fields, ExtraMembers T::*extra = nullptr)
        : expected_(errors::expected_struct(name)),
          expected_elements_(errors::expected_struct_elements(name, fields.size())),
          fields_(std::move(fields)) {
        if (extra != nullptr) extras_ = [extra](T& out) -> ExtraMembers& { return out.*extra; };
        assert(fields_.size() <= kMaxFields);
    }

    void read(Reader& reader, T& out) const {
        switch (reader.peek()) {
        case Kind::Object: read_object(reader, out); return;
        case Kind::Array:
            if (!extras_) {
                read_array(reader, out);
                return;
            }
            break;
        default: break;
        }
        reader.fail_invalid_type(expected_);
    }

private:
    const Field<T>* find(std::string_view name, std::size_t& index) const {
        for (index = 0; index < fields_.size(); ++index) {
            if (fields_[index].name == name) return &fields_[index];
        }
        return nullptr;
    }

    void read_object(Reader& reader, T& out) const {
        if (!reader.begin_object(expected_)) return;
        std::bitset<kMaxFields> seen;
        while (auto key = reader.next_key()) {
            std::size_t index;
            if (const Field<T>* field = find(*key, index)) {
                if (seen[index]) {
                    reader.fail_after_whitespace(errors::duplicate_field(field->name));
                    return;
                }
                seen[index] = true;
                Reader::Place place(reader, field->name);
                field->read(reader, out);
            } else if (extras_) {
                Reader::Place place(reader, *key);
                nlohmann::json value = reader.read_any(Reader::RepeatedKeys::Refused);
                if (!reader.failed()) extras_(out).insert_or_assign(std::move(*key), std::move(value));
            } else {
                reader.skip();
            }
            if (reader.failed()) return;
        }
        reader.end_object();
        if (reader.failed()) return;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (!seen[i] && fields_[i].presence == Presence::Required) {
                reader.fail(errors::missing_field(fields_[i].name));
                return;
            }
        }
    }

    void read_array(Reader& reader, T& out) const {
        if (!reader.begin_array(expected_)) return;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (reader.next_element()) {
                Reader::Place place(reader, fields_[i].name);
                fields_[i].read(reader, out);
            } else if (!reader.failed() && fields_[i].presence != Presence::Defaulted) {
                reader.end_array();
                reader.fail(errors::invalid_length(i, expected_elements_));
            }
            if (reader.failed()) return;
        }
        reader.end_array();
    }

    std::string expected_;
    std::string expected_elements_;
    std::vector<Field<T>> fields_;
    // Where the undeclared members go, for a record that keeps them. Reached through a call, so
    // that records without them never compile a member access into an object too small for it.
    std::function<ExtraMembers&(T&)> extras_;
};

}  // namespace common::json
