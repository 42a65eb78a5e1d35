// The character table of the punctuation kinds.
#include "text/punctuation.h"

namespace lexoran_core {

// Maps one character to its punctuation kind through a switch, then tries the currency lookup for
// whatever the switch does not list. Several characters can share a kind, so the result does not
// tell which of them was written. None means that neither step knows the character.
std::optional<Punctuation> Punctuation::from_char(char32_t c) {
    using K = Punctuation::Kind;
    switch (c) {
        case U'\u00B0': return K::Degree;
        case U'\u2026': return K::Ellipsis;
        case U'\u2013': return K::EnDash;
        case U'\u2014': return K::EmDash;
        case U'&': return K::Ampersand;
        case U'.': return K::Period;
        case U'!': return K::Exclamation;
        case U'?': return K::QuestionMark;
        case U':': return K::Colon;
        case U';': return K::Semicolon;
        case U',':
        case U'\u3001':
        case U'\uFF0C': return K::Comma;
        case U'-': return K::Hyphen;
        case U'[': return K::OpenSquare;
        case U']': return K::CloseSquare;
        case U'(': return K::OpenRound;
        case U')': return K::CloseRound;
        case U'{': return K::OpenCurly;
        case U'}': return K::CloseCurly;
        case U'#': return K::Hash;
        // The right single quotation mark counts as an apostrophe, so both spellings of "don't"
        // give the same kind, while U+2018 keeps a kind of its own.
        case U'\'':
        case U'\u2019': return K::Apostrophe;
        case U'%': return K::Percent;
        case U'/': return K::Slash;
        case U'\\': return K::Backslash;
        case U'<': return K::LessThan;
        case U'>': return K::GreaterThan;
        case U'=': return K::Equals;
        case U'*': return K::Asterisk;
        case U'~': return K::Tilde;
        case U'@': return K::At;
        case U'^': return K::Caret;
        case U'+': return K::Plus;
        case U'|': return K::VerticalBar;
        case U'_': return K::Underscore;
        case U'\u00B4': return K::AcuteAccent;
        case U'\u2018': return K::OpenSingle;
        case U'\u2032': return K::SinglePrime;
        case U'\u2033': return K::DoublePrime;
        case U'`': return K::GraveAccent;
        default: break;
    }
    // Built through the factory because the bare kind would carry the dollar whatever sign was
    // read.
    if (auto currency = currency_from_char(c)) return Punctuation::currency(*currency);
    return std::nullopt;
}

}  // namespace lexoran_core
