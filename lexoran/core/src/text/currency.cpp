// The currency table: sign and amount form of each currency.
#include "text/currency.h"

#include "common/utf8.h"

namespace lexoran_core {

namespace {

// Finds a currency by its sign and writes an amount in that currency's form. All of it rests on
// kCurrencies, which currency_from_char searches by sign and row() indexes by enum value.
// format_amount takes both the sign and the AmountForm from the same row.
enum class AmountForm : std::uint8_t { SignFirst, SignSpaceAmount, AmountFirst, AmountSpaceSign };

struct CurrencyRow {
    Currency currency;
    char32_t sign;
    AmountForm form;
};

// Rows must stand in the numeric order of Currency, without gaps, because row() uses the enum
// value as the index: Euro is 2 and so must be the third row.
constexpr CurrencyRow kCurrencies[] = {
    {Currency::Dollar, U'\u0024', AmountForm::SignFirst},
    {Currency::Cent, U'\u00A2', AmountForm::AmountFirst},
    {Currency::Euro, U'\u20AC', AmountForm::SignFirst},
    {Currency::Ruble, U'\u20BD', AmountForm::AmountSpaceSign},
    {Currency::Lira, U'\u20BA', AmountForm::AmountSpaceSign},
    {Currency::Pound, U'\u00A3', AmountForm::SignFirst},
    {Currency::Yen, U'\u00A5', AmountForm::SignSpaceAmount},
    {Currency::Baht, U'\u0E3F', AmountForm::AmountSpaceSign},
    {Currency::Won, U'\u20A9', AmountForm::SignSpaceAmount},
    {Currency::Kip, U'\u20AD', AmountForm::SignFirst},
    {Currency::Rupee, U'\u20B9', AmountForm::SignFirst},
};

const CurrencyRow& row(Currency currency) { return kCurrencies[static_cast<std::size_t>(currency)]; }

}  // namespace

// Compares exact code points and gives none for a character that is no listed sign.
std::optional<Currency> currency_from_char(char32_t c) {
    for (const auto& r : kCurrencies) {
        if (r.sign == c) return r.currency;
    }
    return std::nullopt;
}

char32_t currency_sign(Currency currency) { return row(currency).sign; }

std::string format_amount(Currency currency, const Number& amount) {
    std::string sign;
    common::utf8::append(sign, row(currency).sign);
    std::string number = amount.to_string();
    // For an amount whose text is "5", the four forms give "$5", "¥ 5", "5¢" and "5 ₽".
    switch (row(currency).form) {
        case AmountForm::SignFirst: return sign + number;
        case AmountForm::SignSpaceAmount: return sign + " " + number;
        case AmountForm::AmountFirst: return number + sign;
        case AmountForm::AmountSpaceSign: return number + " " + sign;
    }
    return number;
}

}  // namespace lexoran_core
