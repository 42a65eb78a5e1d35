// The token tests of the context helpers and their word lists.
#include "linting/context_predicates.h"

#include <array>

#include "text/char_string.h"

namespace lexoran_core::linting::context_predicates {

namespace {

constexpr std::array<std::string_view, 4> kFormsOfHave = {"have", "had", "has", "having"};
constexpr std::array<std::string_view, 3> kNotNounsAfterModalBe = {"at", "by", "if"};
constexpr std::array<std::string_view, 2> kOverPlusFollowers = {"size", "innings"};
constexpr std::array<std::string_view, 12> kOffLimitsPreceders = {
    "back", "backed", "backing", "backs", "switch", "switched", "switching", "switches",
    "turn", "turned", "turning", "turns",
};
constexpr std::array<std::string_view, 2> kSuchShamePreceders = {"there", "their"};
constexpr std::array<std::string_view, 2> kPassionateAboutPreceders = {"both", "all"};
constexpr std::array<std::string_view, 5> kAspireToPreceders = {"dotnet", "use", "used", "uses", "using"};

bool reads_any(const Token& token, std::u32string_view source, std::span<const std::string_view> words) {
    return eq_any_ignore_ascii_case_str(token.get_ch(source), words);
}

}  // namespace

bool reads(const Token& token, std::u32string_view source, std::string_view word) {
    return eq_str(token.get_ch(source), word);
}

bool take_a_look_to_follower(Tokens match, const Token& token, std::u32string_view source) {
    if (token.kind.is_verb_lemma()) return true;
    return reads(token, source, "it") && !match.empty() && reads_any(match.front(), source, kFormsOfHave);
}

bool modal_be_adjective_follower(Tokens match, const Token& token, std::u32string_view source) {
    if (token.kind.is_noun() && !reads_any(token, source, kNotNounsAfterModalBe)) return true;
    return reads(token, source, "of") && !match.empty() && reads(match.back(), source, "kind");
}

bool over_plus_follower(const Token& token, std::u32string_view source) {
    return reads_any(token, source, kOverPlusFollowers);
}

bool noun_countability_follower(const Token& token, std::u32string_view source) {
    return token.kind.is_oov() || token.kind.is_noun() || reads(token, source, "and");
}

bool noun_countability_rendered_follower(const Token& token, std::u32string_view source) {
    return reads(token, source, "rendered");
}

bool off_limits_preceder(const Token& token, std::u32string_view source) {
    return reads_any(token, source, kOffLimitsPreceders);
}

bool such_shame_preceder(const Token& token, std::u32string_view source) {
    return reads_any(token, source, kSuchShamePreceders);
}

bool passionate_about_preceder(const Token& token, std::u32string_view source) {
    return reads_any(token, source, kPassionateAboutPreceders);
}

bool aspire_to_preceder(const Token& token, std::u32string_view source) {
    if (token.kind.is_preposition() || token.kind.is<TokenKind::Opaque>()) return true;
    return token.get_ch(source) == U"NET" || reads_any(token, source, kAspireToPreceders);
}

}  // namespace lexoran_core::linting::context_predicates
