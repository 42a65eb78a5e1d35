// Operations on token lists: covering span and characters, word and noun indices, and the cuts
// into chunks and sentences that rules and the annotation work on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "text/token.h"

namespace lexoran_core {

using Tokens = std::span<const Token>;

// From the least start to the greatest end over all tokens; none for an empty list.
std::optional<Span> span(Tokens tokens);
// The source characters of that span; none for an empty list.
std::optional<std::u32string_view> get_ch(Tokens tokens, std::u32string_view source);

std::vector<std::size_t> iter_word_indices(Tokens tokens);
std::vector<std::size_t> iter_noun_indices(Tokens tokens);

// Successive slices of a token list, each ending with and including a token for which the
// terminator test holds; what follows the last terminator is a final slice. Lazy, or read from
// the slices' ends found beforehand (`piece_ends`).
class TerminatedPieces {
public:
    using Terminator = bool (TokenKind::*)() const;

    // The end (one past the last token) of every slice, in order.
    static std::vector<std::uint32_t> piece_ends(Tokens tokens, Terminator is_end);

    class iterator {
    public:
        using value_type = Tokens;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        Tokens operator*() const { return tokens_.subspan(start_, end_ - start_); }
        iterator& operator++() {
            start_ = end_;
            if (ends_) {
                ++ends_;
                end_ = ends_ == ends_end_ ? start_ : *ends_;
            } else {
                end_ = next_end(start_);
            }
            return *this;
        }
        iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const iterator& other) const { return start_ == other.start_; }

    private:
        friend class TerminatedPieces;
        iterator(Tokens tokens, Terminator is_end, std::size_t start)
            : tokens_(tokens), is_end_(is_end), start_(start), end_(next_end(start)) {}
        iterator(Tokens tokens, std::span<const std::uint32_t> ends)
            : tokens_(tokens), ends_(ends.data()), ends_end_(ends.data() + ends.size()),
              end_(ends.empty() ? 0 : ends.front()) {}
        std::size_t next_end(std::size_t from) const {
            std::size_t i = from;
            while (i < tokens_.size()) {
                if ((tokens_[i++].kind.*is_end_)()) break;
            }
            return i;
        }

        Tokens tokens_;
        Terminator is_end_ = nullptr;
        // The next slice's end and the end of the list, when the ends were found beforehand.
        const std::uint32_t* ends_ = nullptr;
        const std::uint32_t* ends_end_ = nullptr;
        std::size_t start_ = 0;
        std::size_t end_ = 0;
    };

    TerminatedPieces(Tokens tokens, Terminator is_end) : tokens_(tokens), is_end_(is_end) {}
    // The ends must be `piece_ends` of the same tokens, and outlive the pieces.
    TerminatedPieces(Tokens tokens, std::span<const std::uint32_t> ends) : tokens_(tokens), ends_(ends) {}
    iterator begin() const { return is_end_ ? iterator(tokens_, is_end_, 0) : iterator(tokens_, ends_); }
    iterator end() const { return iterator(tokens_, is_end_, tokens_.size()); }
    // How many slices there are.
    std::size_t size() const;

private:
    Tokens tokens_;
    Terminator is_end_ = nullptr;
    std::span<const std::uint32_t> ends_;
};

// Pieces ending with a comma, colon, semicolon, quotation mark or sentence terminator.
inline TerminatedPieces iter_chunks(Tokens tokens) { return {tokens, &TokenKind::is_chunk_terminator}; }
// Pieces ending with a period, exclamation or question mark, or a paragraph break.
inline TerminatedPieces iter_sentences(Tokens tokens) { return {tokens, &TokenKind::is_sentence_terminator}; }

}  // namespace lexoran_core
