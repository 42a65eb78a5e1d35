// Currency signs and how an amount is written with each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "text/number.h"

namespace lexoran_core {

enum class Currency : std::uint8_t {
    Dollar = 0,
    Cent = 1,
    Euro = 2,
    Ruble = 3,
    Lira = 4,
    Pound = 5,
    Yen = 6,
    Baht = 7,
    Won = 8,
    Kip = 9,
    Rupee = 10,
};

std::optional<Currency> currency_from_char(char32_t c);
char32_t currency_sign(Currency currency);
// The number's display text joined with the sign, in the order and spacing the currency uses.
std::string format_amount(Currency currency, const Number& amount);

}  // namespace lexoran_core
