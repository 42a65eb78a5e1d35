// The kind of one punctuation character; quotes carry their partner, currency signs their currency.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/currency.h"

namespace lexoran_core {

class Punctuation {
public:
    enum class Kind : std::uint8_t {
        Degree = 0,
        Ellipsis,
        EnDash,
        EmDash,
        Ampersand,
        Period,
        Exclamation,
        QuestionMark,
        Colon,
        Semicolon,
        Quote,
        Comma,
        Hyphen,
        OpenSquare,
        CloseSquare,
        OpenRound,
        CloseRound,
        OpenCurly,
        CloseCurly,
        Hash,
        Apostrophe,
        Percent,
        Slash,
        Backslash,
        LessThan,
        GreaterThan,
        Equals,
        Asterisk,
        Tilde,
        At,
        Caret,
        Plus,
        Currency,
        VerticalBar,
        Underscore,
        AcuteAccent,
        OpenSingle,
        SinglePrime,
        DoublePrime,
        GraveAccent,
    };
    using enum Kind;

    // A kind without payload; a quote without partner; the dollar for Currency.
    constexpr Punctuation(Kind kind) : kind_(kind) {}  // NOLINT: implicit by design

    static constexpr Punctuation quote(std::optional<std::size_t> partner) {
        Punctuation p(Kind::Quote);
        p.partner_ = partner;
        return p;
    }
    static constexpr Punctuation currency(lexoran_core::Currency c) {
        Punctuation p(Kind::Currency);
        p.currency_ = c;
        return p;
    }

    // The punctuation kind of a character, or none. Double quotation marks are not mapped here.
    static std::optional<Punctuation> from_char(char32_t c);

    constexpr Kind kind() const { return kind_; }
    // The token index of the matching quotation mark; only quotes paired by the document have one.
    constexpr std::optional<std::size_t> partner() const { return partner_; }
    constexpr void set_partner(std::optional<std::size_t> partner) { partner_ = partner; }
    // Meaningful only for Kind::Currency.
    constexpr lexoran_core::Currency currency_value() const { return currency_; }

    // Same kind, and for quotes the same partner, for currency signs the same currency.
    constexpr bool operator==(const Punctuation& other) const {
        if (kind_ != other.kind_) return false;
        if (kind_ == Kind::Quote) return partner_ == other.partner_;
        if (kind_ == Kind::Currency) return currency_ == other.currency_;
        return true;
    }

private:
    Kind kind_;
    std::optional<std::size_t> partner_;
    lexoran_core::Currency currency_ = lexoran_core::Currency::Dollar;
};

}  // namespace lexoran_core
