// Affix conditions: a short pattern of characters a word must show at the end (or start) where
// an affix is attached. "." is any character, "[abc]" one of a set, "[^abc]" one outside it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lexoran_core::spell::wordfile {

struct Exact {
    char32_t c;  // compared exactly, letter case included
    bool operator==(const Exact&) const = default;
};
struct InSet {
    std::u32string chars;
    bool operator==(const InSet&) const = default;
};
struct NotInSet {
    std::u32string chars;
    bool operator==(const NotInSet&) const = default;
};
struct AnyChar {
    bool operator==(const AnyChar&) const = default;
};

// One position of a condition; it matches exactly one character.
using Operator = std::variant<Exact, InSet, NotInSet, AnyChar>;

// A "[" with no later "]"; `index` is its byte offset in the condition text.
struct UnmatchedBracket {
    std::size_t index;
    bool operator==(const UnmatchedBracket&) const = default;
};
using MatcherError = UnmatchedBracket;

// "Unmatched bracket at index: {index}"
std::string display(const MatcherError& error);

class Matcher {
public:
    Matcher() = default;
    explicit Matcher(std::vector<Operator> operators) : operators_(std::move(operators)) {}

    // Bracket classes end at the first "]" after their "[" and are taken literally.
    static std::variant<Matcher, MatcherError> parse(std::string_view text);

    // `chars` must have exactly as many characters as the matcher has operators.
    bool matches(std::u32string_view chars) const;

    std::size_t size() const { return operators_.size(); }
    const std::vector<Operator>& operators() const { return operators_; }

private:
    std::vector<Operator> operators_;
};

}  // namespace lexoran_core::spell::wordfile
