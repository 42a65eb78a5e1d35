// Number display, number equality, currency forms and the punctuation table.
#include <gtest/gtest.h>

#include <cmath>

#include "text/currency.h"
#include "text/number.h"
#include "text/punctuation.h"

namespace lexoran_core {
namespace {

// Each number is given as value, decimal places, radix and suffix.
TEST(Number, Display) {
    struct Row {
        Number number;
        std::string expected;
    };
    // Hexadecimal output drops the fraction, so 31.9 prints as 31, "0x1F", and negative values and
    // NaN print as "0x0". Decimal output rounds the exact binary value: 0.125 is a true tie and
    // goes to the even digit, "0.12". 1e20 is beyond 64 bits, so it checks that the digits do not
    // pass through an integer type.
    const Row rows[] = {
        {{1.5, 2, 10, {}}, "1.50"},
        {{3, 2, 10, {}}, "3.00"},
        {{255, 0, 16, {}}, "0xFF"},
        {{31.9, 0, 16, {}}, "0x1F"},
        {{-4, 0, 16, {}}, "0x0"},
        {{NAN, 0, 16, {}}, "0x0"},
        {{21, 0, 10, NumberSuffix::St}, "21st"},
        {{2, 0, 10, NumberSuffix::Nd}, "2nd"},
        {{0.125, 2, 10, {}}, "0.12"},
        {{2.675, 2, 10, {}}, "2.67"},  // the double just below 2.675, correctly rounded
        {{1500, 3, 10, {}}, "1500.000"},
        {{1e20, 0, 10, {}}, "100000000000000000000"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.number.to_string(), r.expected);
}

// NaN equals NaN here, unlike with plain doubles, so a number always compares equal to its own
// copy. Precision, radix and suffix count as well: 1 and 1.0 differ.
TEST(Number, Equality) {
    EXPECT_EQ((Number{NAN, 0, 10, {}}), (Number{NAN, 0, 10, {}}));
    EXPECT_NE((Number{1, 0, 10, {}}), (Number{1, 1, 10, {}}));
    EXPECT_NE((Number{1, 0, 10, {}}), (Number{1, 0, 16, {}}));
    EXPECT_NE((Number{1, 0, 10, {}}), (Number{1, 0, 10, NumberSuffix::St}));
}

// The side of the sign and the space both depend on the currency: "$5", "5¢", "5 ₽" and "¥ 5" are
// the four layouts.
TEST(Currency, FormatAmount) {
    Number five{5, 0, 10, {}};
    struct Row {
        Currency currency;
        std::string expected;
    };
    const Row rows[] = {
        {Currency::Dollar, "$5"},          {Currency::Cent, "5\u00A2"},   {Currency::Euro, "\u20AC5"},
        {Currency::Ruble, "5 \u20BD"},     {Currency::Lira, "5 \u20BA"},  {Currency::Pound, "\u00A35"},
        {Currency::Yen, "\u00A5 5"},       {Currency::Baht, "5 \u0E3F"},  {Currency::Won, "\u20A9 5"},
        {Currency::Kip, "\u20AD5"},        {Currency::Rupee, "\u20B95"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(format_amount(r.currency, five), r.expected);
        // Round trip: the sign printed for a currency must map back to that same currency, so no
        // two currencies in this table may share a sign.
        EXPECT_EQ(currency_from_char(currency_sign(r.currency)), r.currency);
    }
    EXPECT_EQ(format_amount(Currency::Dollar, Number{1.5, 2, 10, {}}), "$1.50");
}

// Several characters can map to one kind: the straight and the right curly single quote are both
// an apostrophe, and the full-width and ideographic commas are both a comma. Double quotes give
// nullopt, as a letter does, so from_char alone cannot recognise them.
TEST(Punctuation, FromChar) {
    using K = Punctuation::Kind;
    struct Row {
        char32_t c;
        std::optional<Punctuation> expected;
    };
    const Row rows[] = {
        {U'\'', K::Apostrophe},
        {U'\u2019', K::Apostrophe},
        {U'\u2018', K::OpenSingle},
        {U'\uFF0C', K::Comma},
        {U'\u3001', K::Comma},
        {U'\u20B9', Punctuation::currency(Currency::Rupee)},
        {U'$', Punctuation::currency(Currency::Dollar)},
        {U'"', std::nullopt},
        {U'\u201C', std::nullopt},
        {U'\u00B0', K::Degree},
        {U'\u2026', K::Ellipsis},
        {U'\u2013', K::EnDash},
        {U'\u2014', K::EmDash},
        {U'`', K::GraveAccent},
        {U'\u2033', K::DoublePrime},
        {U'a', std::nullopt},
    };
    // The character is printed as a number because most of these are outside ASCII.
    for (const auto& r : rows) EXPECT_EQ(Punctuation::from_char(r.c), r.expected) << static_cast<unsigned>(r.c);
}

// Two marks are equal only if both kind and payload match. A quote without a payload equals the
// bare Quote kind, and 3 against nothing is a difference.
TEST(Punctuation, EqualityComparesPayloads) {
    EXPECT_EQ(Punctuation::quote(std::nullopt), Punctuation(Punctuation::Quote));
    EXPECT_NE(Punctuation::quote(3), Punctuation::quote(std::nullopt));
    EXPECT_EQ(Punctuation::quote(3), Punctuation::quote(3));
    EXPECT_NE(Punctuation::currency(Currency::Euro), Punctuation::currency(Currency::Dollar));
    EXPECT_NE(Punctuation(Punctuation::Comma), Punctuation(Punctuation::Period));
}

}  // namespace
}  // namespace lexoran_core
