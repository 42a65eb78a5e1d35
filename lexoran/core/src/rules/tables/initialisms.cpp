// Initialism rules and their table.
#include "rules/tables/initialisms.h"

#include <memory>

#include "text/utf8_text.h"

namespace lexoran_core::linting {

namespace {

bool is_ascii_upper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool is_ascii_lower(char32_t c) { return c >= U'a' && c <= U'z'; }

}  // namespace

InitialismLinter::InitialismLinter(std::string_view initialism, std::span<const std::string_view> expansions)
    : expr_(initialism) {
    for (std::string_view expansion : expansions) {
        std::vector<std::u32string> words;
        std::size_t from = 0;
        while (true) {
            std::size_t space = expansion.find(' ', from);
            words.push_back(decode_utf8_lossy(expansion.substr(from, space - from)));
            if (space == std::string_view::npos) break;
            from = space + 1;
        }
        expansions_.push_back(std::move(words));
    }
}

std::optional<Lint> InitialismLinter::match_to_lint(Tokens matched, std::u32string_view source) const {
    if (matched.empty()) return std::nullopt;
    const Token& token = matched.front();
    std::u32string_view written = token.get_ch(source);
    const bool capital = !written.empty() && is_ascii_upper(written.front());
    Lint lint;
    lint.span = token.span;
    for (const auto& words : expansions_) {
        std::u32string text;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0) text.push_back(U' ');
            text += words[i];
        }
        if (!text.empty()) {
            char32_t& first = text.front();
            if (capital && is_ascii_lower(first)) first = first - U'a' + U'A';
            if (!capital && is_ascii_upper(first)) first = first - U'A' + U'a';
        }
        lint.suggestions.push_back(Suggestion::replace_with(std::move(text)));
    }
    lint.message = "Try expanding this initialism.";
    lint.priority = 127;
    return lint;
}

namespace initialisms {

namespace {

// In registration order, the order of the names in the configuration.
constexpr Initialism kInitialisms[] = {
    {"AsFarAsICanTell", "afaict", {"as far as I can tell"}},
    {"AsFarAsIKnow", "afaik", {"as far as I know"}},
    {"AsSoonAsPossible", "asap", {"as soon as possible"}},
    {"BeRightBack", "brb", {"be right back"}},
    {"ByTheWay", "btw", {"by the way"}},
    {"ExplainLikeImFive", "eli5", {"explain like i'm five"}},
    {"ForWhatItsWorth", "fwiw", {"for what it's worth"}},
    {"ForYourInformation", "fyi", {"for your information"}},
    {"IDontKnow", "idk", {"I don't know"}},
    {"IfIRecallCorrectly", "iirc", {"if I recall correctly"}},
    {"IfIUnderstandCorrectly", "iiuc", {"if I understand correctly"}},
    {"IfYouKnowYouKnow", "iykyk", {"if you know, you know"}},
    {"InCaseYouMissedIt", "icymi", {"in case you missed it"}},
    {"InMyHumbleOpinion", "imho", {"in my humble opinion", "in my honest opinion"}},
    {"InMyOpinion", "imo", {"in my opinion"}},
    {"InRealLife", "irl", {"in real life"}},
    {"LetMeKnow", "lmk", {"let me know"}},
    {"NeverMind", "nvm", {"never mind"}},
    {"OhMyGod", "omg", {"oh my god"}},
    {"OnTheOtherHand", "otoh", {"on the other hand"}},
    {"OutOfTheBox", "ootb", {"out of the box"}},
    {"PleaseTakeALook", "ptal", {"please take a look"}},
    {"Really", "rly", {"really"}},
    {"TalkToYouLater", "ttyl", {"talk to you later"}},
    {"ToBeHonest", "tbh", {"to be honest"}},
};

}  // namespace

std::span<const Initialism> table() { return kInitialisms; }

LintGroup lint_group() {
    LintGroup group = LintGroup::empty();
    for (const Initialism& row : kInitialisms) {
        std::span<const std::string_view> expansions(row.expansions.data(), row.expansions[1].empty() ? 1 : 2);
        group.add_chunk_expr_linter(row.name, std::make_unique<InitialismLinter>(row.initialism, expansions));
    }
    group.set_all_rules_to(true);
    return group;
}

}  // namespace initialisms

}  // namespace lexoran_core::linting
