// The kind of a token: one of thirteen tagged values, with the payloads of words (dictionary
// metadata), punctuation, numbers and whitespace, and the predicates rules ask of a kind.
#pragma once

#include <cstddef>
#include <optional>
#include <variant>

#include "text/dict_word_metadata.h"
#include "text/number.h"
#include "text/punctuation.h"

namespace lexoran_core {

class TokenKind {
public:
    // A word; its metadata is absent until annotation and for words the dictionary lacks.
    struct Word {
        std::optional<DictWordMetadata> metadata;
        bool operator==(const Word&) const = default;
    };
    using Punctuation = lexoran_core::Punctuation;
    // A decade such as 1990s.
    struct Decade {
        bool operator==(const Decade&) const = default;
    };
    using Number = lexoran_core::Number;
    // A run of spaces and tabs: a space counts 1, a tab 2.
    struct Space {
        std::size_t width = 1;
        bool operator==(const Space&) const = default;
    };
    // A run of line feeds.
    struct Newline {
        std::size_t count = 1;
        bool operator==(const Newline&) const = default;
    };
    struct EmailAddress {
        bool operator==(const EmailAddress&) const = default;
    };
    struct Url {
        bool operator==(const Url&) const = default;
    };
    struct Hostname {
        bool operator==(const Hostname&) const = default;
    };
    // A character no lexer accepts, or a dotted ending such as .com or .txt.
    struct Opaque {
        bool operator==(const Opaque&) const = default;
    };
    // A run of two or more line feeds.
    struct ParagraphBreak {
        bool operator==(const ParagraphBreak&) const = default;
    };
    // A bracketed run such as [a-z] or [1].
    struct Bracketed {
        bool operator==(const Bracketed&) const = default;
    };
    // Where a heading begins; only a heading-aware parser makes one, the plain-English lexer never does.
    struct HeadingStart {
        bool operator==(const HeadingStart&) const = default;
    };

    // The alternatives in kind-index order.
    using Value = std::variant<Word, Punctuation, Decade, Number, Space, Newline, EmailAddress, Url, Hostname,
                               Opaque, ParagraphBreak, Bracketed, HeadingStart>;

    TokenKind() : value_(Word{}) {}
    template <class T>
        requires std::is_constructible_v<Value, T&&>
    TokenKind(T&& v) : value_(std::forward<T>(v)) {}  // NOLINT: implicit by design

    // 0 for Word through 12 for HeadingStart.
    std::size_t index() const { return value_.index(); }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(value_);
    }
    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&value_);
    }
    template <class T>
    T* get_if() {
        return std::get_if<T>(&value_);
    }
    const Value& value() const { return value_; }

    bool operator==(const TokenKind&) const = default;

    // The metadata of a word token, or null for unknown words and every other kind.
    const DictWordMetadata* metadata() const;
    DictWordMetadata* metadata();
    const Punctuation* as_punctuation() const { return get_if<Punctuation>(); }
    const Number* as_number() const { return get_if<Number>(); }
    bool is_punctuation_kind(Punctuation::Kind kind) const {
        const auto* p = as_punctuation();
        return p && p->kind() == kind;
    }

    // Kinds.
    bool is_word() const { return is<Word>(); }
    // Words, decades, numbers, e-mail addresses and host names.
    bool is_word_like() const;
    bool is_oov() const;
    bool is_number() const { return is<Number>(); }
    bool is_space() const { return is<Space>(); }
    bool is_newline() const { return is<Newline>(); }
    // A space or newline token; a paragraph break is not whitespace.
    bool is_whitespace() const { return is_space() || is_newline(); }
    bool is_paragraph_break() const { return is<ParagraphBreak>(); }
    bool is_heading_start() const { return is<HeadingStart>(); }

    // Punctuation.
    bool is_punctuation() const { return is<Punctuation>(); }
    // A period, exclamation or question mark, or a paragraph break.
    bool is_sentence_terminator() const;
    // A sentence terminator, or a comma, colon, semicolon or quotation mark.
    bool is_chunk_terminator() const;
    bool is_comma() const { return is_punctuation_kind(Punctuation::Comma); }
    bool is_quote() const { return is_punctuation_kind(Punctuation::Quote); }
    bool is_apostrophe() const { return is_punctuation_kind(Punctuation::Apostrophe); }
    bool is_open_single() const { return is_punctuation_kind(Punctuation::OpenSingle); }
    bool is_single_prime() const { return is_punctuation_kind(Punctuation::SinglePrime); }
    bool is_double_prime() const { return is_punctuation_kind(Punctuation::DoublePrime); }
    bool is_open_round() const { return is_punctuation_kind(Punctuation::OpenRound); }
    bool is_close_round() const { return is_punctuation_kind(Punctuation::CloseRound); }
    bool is_open_square() const { return is_punctuation_kind(Punctuation::OpenSquare); }
    bool is_close_square() const { return is_punctuation_kind(Punctuation::CloseSquare); }
    bool is_less_than() const { return is_punctuation_kind(Punctuation::LessThan); }
    bool is_greater_than() const { return is_punctuation_kind(Punctuation::GreaterThan); }

    // Word classes: false for every kind but a word with metadata.
    bool is_noun() const;
    bool is_proper_noun() const;
    bool is_plural_noun() const;
    bool is_mass_noun() const;
    bool is_nominal() const;
    bool is_plural_nominal() const;
    bool is_singular_nominal() const;
    bool is_non_plural_nominal() const;
    bool is_pronoun() const;
    bool is_personal_pronoun() const;
    bool is_subject_pronoun() const;
    bool is_object_pronoun() const;
    bool is_plural_pronoun() const;
    bool is_first_person_singular_pronoun() const;
    bool is_second_person_pronoun() const;
    bool is_third_person_singular_pronoun() const;
    bool is_third_person_plural_pronoun() const;
    bool is_verb() const;
    bool is_auxiliary_verb() const;
    bool is_verb_lemma() const;
    bool is_verb_simple_past_form() const;
    bool is_verb_past_participle_form() const;
    bool is_verb_progressive_form() const;
    bool is_verb_third_person_singular_present_form() const;
    bool is_adjective() const;
    bool is_comparative_adjective() const;
    bool is_adverb() const;
    bool is_degree_adverb() const;
    bool is_determiner() const;
    bool is_demonstrative_determiner() const;
    bool is_possessive_determiner() const;
    bool is_quantifier() const;
    bool is_conjunction() const;
    bool is_preposition() const;
    // More than one word class: noun, pronoun, verb, adjective, adverb, conjunction and
    // preposition count one each, determiner two.
    bool is_likely_homograph() const;

private:
    Value value_;
};

}  // namespace lexoran_core
