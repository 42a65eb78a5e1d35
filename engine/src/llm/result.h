// The outcome of a model operation: a value, or the error text that becomes a reply's "error".
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quillmore_engine::llm {

// Wraps an error text so that Result<std::string> can tell a text value from a failure.
struct Error {
    std::string text;
};

template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error.text)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    const std::string& error() const { return std::get<1>(state_); }

private:
    std::variant<T, std::string> state_;
};

}  // namespace quillmore_engine::llm
