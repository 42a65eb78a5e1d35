// Initialism rules and their table.
#include "rules/tables/initialisms.h"

#include <memory>

#include "text/utf8_text.h"

namespace lexoran_core::linting {

namespace {

// Both tests cover ASCII letters only; digits, punctuation and accented letters are neither upper
// nor lower here.
bool is_ascii_upper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool is_ascii_lower(char32_t c) { return c >= U'a' && c <= U'z'; }

}  // namespace

// Splits each expansion at its spaces and stores the words decoded to UTF-32, the form the source
// text has. The words are copies, so the span of expansions need not outlive the constructor.
InitialismLinter::InitialismLinter(std::string_view initialism, std::span<const std::string_view> expansions)
    : expr_(initialism) {
    for (std::string_view expansion : expansions) {
        std::vector<std::u32string> words;
        std::size_t from = 0;
        // For "by the way" the spaces are found at 2 and 6, giving "by", "the" and "way". The word
        // is stored before the test for the end, otherwise the last one would be lost.
        while (true) {
            std::size_t space = expansion.find(' ', from);
            // At the last word `space` is npos, and the count npos - from is still at least as
            // long as the rest, so substr stops at the end of the string.
            words.push_back(decode_utf8_lossy(expansion.substr(from, space - from)));
            if (space == std::string_view::npos) break;
            from = space + 1;
        }
        expansions_.push_back(std::move(words));
    }
}

// Offers one replacement per expansion, in table order: "imho" gets "in my humble opinion" first
// and "in my honest opinion" second. The initialism is a single word, so the first token of the
// match gives both the span and the letter case.
std::optional<Lint> InitialismLinter::match_to_lint(Tokens matched, std::u32string_view source) const {
    if (matched.empty()) return std::nullopt;
    const Token& token = matched.front();
    std::u32string_view written = token.get_ch(source);
    // Only the first character decides: "Btw" counts as capital, "btw" does not. The empty test
    // has to come first, as front() needs at least one character.
    const bool capital = !written.empty() && is_ascii_upper(written.front());
    Lint lint;
    lint.span = token.span;
    for (const auto& words : expansions_) {
        std::u32string text;
        // Joins the words with single spaces, none before the first, which restores the expansion
        // as the table spells it.
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0) text.push_back(U' ');
            text += words[i];
        }
        if (capital && !text.empty() && is_ascii_lower(text.front())) text.front() = text.front() - U'a' + U'A';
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
    {"AsFarAsICanTell", "afaict", {"as far as I can tell"},
     {{{"Afaict the build passes.", "As far as I can tell the build passes."}}}},
    {"AsFarAsIKnow", "afaik", {"as far as I know"},
     {{{"The shop opens at nine, afaik.", "The shop opens at nine, as far as I know."}}}},
    {"AsSoonAsPossible", "asap", {"as soon as possible"},
     {{{"Please reply asap.", "Please reply as soon as possible."}}}},
    {"BeRightBack", "brb", {"be right back"}, {{{"Brb, the doorbell rang.", "Be right back, the doorbell rang."}}}},
    {"ByTheWay", "btw", {"by the way"},
     {{{"Btw, the meeting moved.", "By the way, the meeting moved."}}}, {"We met between the talks."}},
    {"ExplainLikeImFive", "eli5", {"explain like I'm five"},
     {{{"Can you eli5 how taxes work?", "Can you explain like I'm five how taxes work?"}}}},
    {"ForWhatItsWorth", "fwiw", {"for what it's worth"},
     {{{"Fwiw, I agree with her.", "For what it's worth, I agree with her."}}}},
    {"ForYourInformation", "fyi", {"for your information"},
     {{{"Fyi, the office is closed.", "For your information, the office is closed."}}}},
    {"IDontKnow", "idk", {"I don't know"}, {{{"Honestly, idk what to say.", "Honestly, I don't know what to say."}}}},
    {"IfIRecallCorrectly", "iirc", {"if I recall correctly"},
     {{{"Iirc, the party is on Friday.", "If I recall correctly, the party is on Friday."}}}},
    {"IfIUnderstandCorrectly", "iiuc", {"if I understand correctly"},
     {{{"So iiuc, we start tomorrow.", "So if I understand correctly, we start tomorrow."}}}},
    {"IfYouKnowYouKnow", "iykyk", {"if you know, you know"},
     {{{"That place is great, iykyk.", "That place is great, if you know, you know."}}}},
    {"InCaseYouMissedIt", "icymi", {"in case you missed it"},
     {{{"Icymi, the talk is online.", "In case you missed it, the talk is online."}}}},
    {"InMyHumbleOpinion", "imho", {"in my humble opinion", "in my honest opinion"},
     {{{"Imho, the first draft was better.", "In my humble opinion, the first draft was better."}}}},
    {"InMyOpinion", "imo", {"in my opinion"}, {{{"Imo, it is too long.", "In my opinion, it is too long."}}}},
    {"InRealLife", "irl", {"in real life"}, {{{"We finally met irl.", "We finally met in real life."}}}},
    {"LetMeKnow", "lmk", {"let me know"}, {{{"Lmk if you need help.", "Let me know if you need help."}}}},
    {"NeverMind", "nvm", {"never mind"}, {{{"Nvm, I found it.", "Never mind, I found it."}}}},
    {"OhMyGod", "omg", {"oh my god"}, {{{"Omg, that is huge!", "Oh my god, that is huge!"}}}},
    {"OnTheOtherHand", "otoh", {"on the other hand"},
     {{{"Otoh, it costs more.", "On the other hand, it costs more."}}}},
    {"OutOfTheBox", "ootb", {"out of the box"}, {{{"It works ootb.", "It works out of the box."}}}},
    {"PleaseTakeALook", "ptal", {"please take a look"},
     {{{"Ptal at my changes.", "Please take a look at my changes."}}}},
    {"Really", "rly", {"really"}, {{{"That is rly good.", "That is really good."}}}, {"We rely on it."}},
    {"TalkToYouLater", "ttyl", {"talk to you later"}, {{{"Ttyl, I have to go.", "Talk to you later, I have to go."}}}},
    {"ToBeHonest", "tbh", {"to be honest"}, {{{"Tbh, I liked it.", "To be honest, I liked it."}}}},
};

}  // namespace

std::span<const Initialism> table() { return kInitialisms; }

LintGroup lint_group() {
    LintGroup group = LintGroup::empty();
    for (const Initialism& row : kInitialisms) {
        // The row has two places for expansions, and an empty second one is cut off here. Passed
        // on, it would become a single empty word and add a suggestion that replaces the
        // initialism with nothing.
        std::span<const std::string_view> expansions(row.expansions.data(), row.expansions[1].empty() ? 1 : 2);
        group.add_chunk_expr_linter(row.name, std::make_unique<InitialismLinter>(row.initialism, expansions));
    }
    // Comes after the loop, when the group already holds the rules of all rows.
    group.set_all_rules_to(true);
    return group;
}

}  // namespace initialisms

}  // namespace lexoran_core::linting
