// Capitalization rules.
#include "rules/grammar/capitalization.h"

#include <algorithm>

#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/document.h"
#include "text/title_case.h"
#include "text/token_string_ext.h"

namespace lexoran_core::linting {

using namespace kit;

namespace {

bool equals_exactly(std::u32string_view chars, std::string_view ascii) {
    return std::ranges::equal(chars, ascii, [](char32_t a, char b) { return a == static_cast<char32_t>(b); });
}

bool has_noun_and_verb(Tokens sentence) {
    bool nominal = false, verb = false;
    for (const Token& t : sentence) {
        const DictWordMetadata* m = t.kind.metadata();
        if (!m) continue;
        nominal = nominal || m->is_noun() || m->is_pronoun();
        verb = verb || m->is_verb();
    }
    return nominal && verb;
}

// A name stored with an inner capital before its first space, apostrophe or hyphen ("iPhone").
bool spelled_with_inner_capital(std::u32string_view stored) {
    for (std::size_t i = 1; i < stored.size(); ++i) {
        char32_t c = stored[i];
        if (c == U' ' || c == U'-' || normalized_char(c) == U'\'') break;
        if (case_of(c) == Case::Upper) return true;
    }
    return false;
}

bool is_list_marker(const Token& t, std::u32string_view source) {
    if (t.kind.is_number()) return true;
    if (!t.kind.is_word()) return false;
    std::u32string_view text = t.get_ch(source);
    if (text.size() == 1) return true;
    return text.size() <= 4 && text.find_first_not_of(U"ivxIVX") == std::u32string_view::npos;
}

// The sentence opens after the end of a sentence of prose, not after a list marker ("ii.", "; b.",
// "Figure 6.2."), an abbreviation ("Corp."), a mark standing apart ("s ? matches") or glued to a
// period ("os.path.join"), nor after a question that is a title ("See How do I...? for").
bool follows_sentence_end(Tokens previous, Tokens sentence, std::u32string_view source) {
    if (previous.empty() || sentence.empty() || !sentence.front().kind.is_whitespace()) return false;
    if (context_predicates::ends_with_title_question(previous, source)) return false;
    if (!previous.back().kind.is_punctuation()) return true;
    std::size_t i = previous.size() - 1;
    while (i > 0 && previous[i - 1].kind.is_punctuation()) --i;
    if (i == 0 || previous[i - 1].kind.is_whitespace()) return false;
    // A mark of code glued to a word: "The r1^! notation", "HEAD~!".
    for (std::size_t k = i; k < previous.size(); ++k) {
        if (previous[k].get_ch(source).find_first_of(U"^~@") != std::u32string_view::npos) return false;
    }
    const Token& last = previous[i - 1];
    const DictWordMetadata* m = last.kind.metadata();
    if (m && m->abbreviation == true) return false;
    if (!is_list_marker(last, source)) return true;
    // Before a marker stands a mark, nothing, or one label word; a sentence's words make it
    // the end of that sentence ("It is plan b.").
    std::size_t j = i - 1;
    while (j > 0 && previous[j - 1].kind.is_whitespace()) --j;
    if (j == 0 || previous[j - 1].kind.is_punctuation()) return false;
    // A numbered step or item that the sentence refers to keeps its period ("Go back to step 5.
    // and continue", "where point 2. consists of", "the thing fixed in b.2. cannot"); so does a
    // marker after "and" or "or" in a list of rights or steps ("; and vii. other rights").
    if (j == i - 1 && previous[j - 1].get_ch(source).ends_with(U'.')) return false;
    if (j < i - 1 && eq_any_ignore_ascii_case_str(previous[j - 1].get_ch(source),
                                                  {"step", "steps", "point", "points", "item", "items", "stage", "phase",
                                                   "and", "or"})) {
        return false;
    }
    std::size_t words = 0;
    for (std::size_t k = 0; k < j; ++k) words += previous[k].kind.is_word_like();
    return words > 1;
}

// A paragraph of one sentence is checked only when it reads like prose: a clause of its first
// sentence holds more than five words. A heading, a label or a short list item is left alone.
bool reads_like_prose(Tokens paragraph) {
    std::size_t words = 0;
    for (const Token& t : paragraph) {
        const TokenKind& k = t.kind;
        if (k.is_sentence_terminator()) break;
        if (k.is_quote() || k.is_comma() || k.is_punctuation_kind(Punctuation::Colon) ||
            k.is_punctuation_kind(Punctuation::Semicolon)) {
            words = 0;
            continue;
        }
        if (k.is_word() && ++words > 5) return true;
    }
    return false;
}

// A term that a colon defines, as in a glossary or a list of options ("armhf: an alternative to
// armel"): at most five words before a colon that ends the sentence's first clause.
bool opens_with_label(Tokens sentence, std::size_t first_word) {
    constexpr std::size_t kLabelWords = 5;
    std::size_t words = 0;
    for (std::size_t i = first_word; i < sentence.size(); ++i) {
        const TokenKind& k = sentence[i].kind;
        if (k.is_punctuation_kind(Punctuation::Colon)) return words <= kLabelWords;
        if (k.is_sentence_terminator() || k.is_comma() || k.is_quote() ||
            k.is_punctuation_kind(Punctuation::Semicolon)) {
            return false;
        }
        if (k.is_word() && ++words > kLabelWords) return false;
    }
    return false;
}

// A lead-in that ends in a colon and a line break opens a list: "Its steps are:\nfetch it.
// \nbuild it." Every line of the paragraph after it is an item, which goes on with the lead-in
// in lower case however the item before it ended.
bool opens_a_list(Tokens sentence) {
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        if (!sentence[i].kind.is_punctuation_kind(Punctuation::Colon)) continue;
        std::size_t j = i + 1;
        while (j < sentence.size() && sentence[j].kind.is_space()) ++j;
        if (j < sentence.size() && sentence[j].kind.is_newline()) return true;
    }
    return false;
}

bool starts_on_a_new_line(Tokens sentence) {
    for (const Token& t : sentence) {
        if (t.kind.is_newline()) return true;
        if (!t.kind.is_space()) return false;
    }
    return false;
}

bool has_inner_sentence_end(Tokens paragraph) {
    for (std::size_t i = 0; i + 1 < paragraph.size(); ++i) {
        if (paragraph[i].kind.is_sentence_terminator()) return true;
    }
    return false;
}

// An option of a command line: a hyphen after whitespace, glued to the word after it ("-l",
// "--merge").
bool is_option_at(Tokens sentence, std::size_t i) {
    if (i == 0 || !sentence[i - 1].kind.is_whitespace()) return false;
    std::size_t j = i;
    while (j < sentence.size() && sentence[j].kind.is_punctuation_kind(Punctuation::Hyphen)) ++j;
    return j > i && j < sentence.size() && sentence[j].kind.is_word();
}

// A word of code or of a command line, which keeps its letter case: not prose as the other rules
// read it ("utf8", "/usr", "-l", "os.path"); glued to code ("pam_unix", "tac(1)"), to a hyphen,
// a bracket or an equals sign ("apt-get", "tags[=<bool>]"); or an option follows within its next
// words ("ls -l", "git reset --merge keeps").
bool is_code_word(Tokens sentence, std::size_t i, std::u32string_view source) {
    std::u32string_view text = sentence[i].get_ch(source);
    if (text.find(U'.') != std::u32string_view::npos || context_predicates::is_not_prose(sentence, i, text) ||
        context_predicates::is_glued_to_code(sentence[i].span, source)) {
        return true;
    }
    if (i + 1 < sentence.size()) {
        const TokenKind& next = sentence[i + 1].kind;
        static constexpr Punctuation::Kind kGlued[] = {Punctuation::Hyphen, Punctuation::OpenSquare, Punctuation::Equals,
                                                       Punctuation::LessThan};
        if (next.is_open_round() || next.is_close_round() ||
            std::ranges::any_of(kGlued, [&](Punctuation::Kind k) { return next.is_punctuation_kind(k); })) {
            return true;
        }
    }
    constexpr std::size_t kCommandWords = 3;
    std::size_t words = 0;
    for (std::size_t j = i + 1; j < sentence.size() && words <= kCommandWords; ++j) {
        if (is_option_at(sentence, j)) return true;
        words += sentence[j].kind.is_word();
    }
    return false;
}

// A name that its writer keeps in lower case, of a program or a command ("aptitude can
// manage", "cron recognizes", "git reflog expire removes", "git clone, git fetch and git pull
// will"): a word of ASCII letters that the dictionary does not mark as common, the subject of a
// finite verb right after it, or a word it knows before at most three words of its subcommand
// and the verb, or named again in lower case in the same sentence. A slip such as "teh roads
// were" and a subject such as "dad and mom are" stay reported.
bool names_a_command(Tokens sentence, std::size_t i, std::u32string_view source) {
    const DictWordMetadata* m = sentence[i].kind.metadata();
    if (m && m->common) return false;
    std::u32string_view name = sentence[i].get_ch(source);
    if (!std::ranges::all_of(name, [](char32_t c) { return c >= U'a' && c <= U'z'; })) return false;
    auto is_finite_verb = [&](const TokenKind& k) {
        return k.is_auxiliary_verb() || k.is_verb_third_person_singular_present_form();
    };
    if (i + 2 < sentence.size() && sentence[i + 1].kind.is_whitespace() && is_finite_verb(sentence[i + 2].kind)) {
        return true;
    }
    if (!m) return false;
    for (std::size_t j = i + 1; j < sentence.size(); ++j) {
        if (sentence[j].kind.is_word() && sentence[j].get_ch(source) == name) return true;
    }
    // The subcommand: words in lower case that are no function words, joined by spaces or hyphens.
    constexpr std::size_t kSubcommandWords = 3;
    std::size_t words = 0;
    for (std::size_t j = i + 1; j < sentence.size(); ++j) {
        const TokenKind& k = sentence[j].kind;
        if (k.is_whitespace() || k.is_punctuation_kind(Punctuation::Hyphen)) continue;
        if (!k.is_word()) return false;
        if (words > 0 && is_finite_verb(k)) return true;
        std::u32string_view word = sentence[j].get_ch(source);
        const DictWordMetadata* w = k.metadata();
        if (++words > kSubcommandWords || case_of(word.front()) != Case::Lower ||
            (w && (w->preposition || w->is_determiner() || w->is_conjunction() || w->is_pronoun()))) {
            return false;
        }
    }
    return false;
}

bool is_finite_verb(const TokenKind& k) { return k.is_auxiliary_verb() || k.is_verb_third_person_singular_present_form(); }

bool subject_of_a_finite_verb(Tokens sentence, std::size_t i) {
    return i + 2 < sentence.size() && sentence[i + 1].kind.is_whitespace() && is_finite_verb(sentence[i + 2].kind);
}

// A command named by a common word ("test", "install"), which the sentence before used in lower
// case as the bare subject of its verb after a conjunction or a comma: "but test does not. test
// treats each of those". A singular count noun takes a determiner as a subject; without one it is
// a name.
bool named_before_as_a_command(Tokens previous, Tokens sentence, std::size_t i, std::u32string_view source) {
    const DictWordMetadata* m = sentence[i].kind.metadata();
    if (!m || !m->is_noun() || m->is_plural_noun() || m->is_mass_noun() || !subject_of_a_finite_verb(sentence, i)) {
        return false;
    }
    const std::u32string_view name = sentence[i].get_ch(source);
    for (std::size_t j = 1; j < previous.size(); ++j) {
        if (!previous[j].kind.is_word() || previous[j].get_ch(source) != name || !subject_of_a_finite_verb(previous, j)) {
            continue;
        }
        std::size_t k = j;
        while (k > 0 && previous[k - 1].kind.is_whitespace()) --k;
        if (k > 0 && (previous[k - 1].kind.is_comma() || previous[k - 1].kind.is_conjunction())) return true;
    }
    return false;
}

// A name the dictionary lacks or does not mark as common, which the sentence before wrote in
// lower case as well: "submodules except baz (foo, bar, bob) are active. foo due to its flag".
bool named_before_in_lower_case(Tokens previous, const Token& word, std::u32string_view source) {
    const DictWordMetadata* m = word.kind.metadata();
    if (m && m->common) return false;
    const std::u32string_view name = word.get_ch(source);
    if (!std::ranges::all_of(name, [](char32_t c) { return c >= U'a' && c <= U'z'; })) return false;
    return std::ranges::any_of(previous, [&](const Token& t) { return t.kind.is_word() && t.get_ch(source) == name; });
}

std::optional<Lint> sentence_start_lint(Tokens sentence, std::u32string_view source, const spell::Dictionary& dictionary,
                                        std::optional<Tokens> previous) {
    if (!has_noun_and_verb(sentence)) return std::nullopt;
    std::size_t i = 0;
    while (i < sentence.size() && sentence[i].kind.is_whitespace()) ++i;
    if (i == sentence.size() || !sentence[i].kind.is_word()) return std::nullopt;
    const Token& word = sentence[i];
    std::u32string_view text = word.get_ch(source);
    if (text.empty()) return std::nullopt;
    char32_t first = text.front();
    if (!is_alphabetic(first) || case_of(first) == Case::Upper) return std::nullopt;
    // An abbreviation or a marker with its period ("b.", "e.g."), a list marker ("a)") or a word
    // of code.
    if (is_code_word(sentence, i, source) || opens_with_label(sentence, i) || names_a_command(sentence, i, source) ||
        (previous && (named_before_as_a_command(*previous, sentence, i, source) ||
                      named_before_in_lower_case(*previous, word, source)))) {
        return std::nullopt;
    }
    // A word the dictionary lacks is reported too: it starts the sentence all the same.
    if (auto stored = dictionary.get_correct_capitalization_of(text)) {
        const DictWordMetadata* m = word.kind.metadata();
        if (m && m->is_proper_noun()) return std::nullopt;
        if (spelled_with_inner_capital(*stored)) return std::nullopt;
    }
    std::u32string fixed(text);
    if (first >= U'a' && first <= U'z') fixed.front() = first - 32;
    return Lint{word.span, LintKind::Capitalization, {Suggestion::replace_with(std::move(fixed))},
                "This sentence does not start with a capital letter", 31};
}

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr std::string_view kSentenceCapitalizationAllows[] = {"The cat sat. The dog ran."};

OwnSentences SentenceCapitalization::own_sentences() const { return {{}, kSentenceCapitalizationAllows}; }

std::vector<Lint> SentenceCapitalization::lint(const Document& document) {
    std::vector<Lint> out;
    const std::u32string_view source = document.source();
    for (Tokens paragraph : TerminatedPieces(document.tokens(), &TokenKind::is_paragraph_break)) {
        if (!has_inner_sentence_end(paragraph) && !reads_like_prose(paragraph)) continue;
        std::optional<Tokens> previous;
        bool in_list = false;
        for (Tokens sentence : iter_sentences(paragraph)) {
            const bool is_item = in_list && starts_on_a_new_line(sentence);
            if (!is_item && (!previous || follows_sentence_end(*previous, sentence, source))) {
                if (auto found = sentence_start_lint(sentence, source, *dictionary_, previous)) out.push_back(std::move(*found));
            }
            in_list = in_list || opens_a_list(sentence);
            previous = sentence;
        }
    }
    return out;
}

namespace {

// A word standing as a word of a sentence: not an option ("-i"), a list marker ("(i)") or a part
// of a name ("how-can-i-help", "d-i").
bool stands_alone(const std::vector<Token>& tokens, std::size_t i) {
    auto apart = [](const Token& t) { return t.kind.is_whitespace() || t.kind.is_quote() || t.kind.is_paragraph_break(); };
    if (i > 0 && !apart(tokens[i - 1])) return false;
    if (i + 1 >= tokens.size()) return true;
    const TokenKind& next = tokens[i + 1].kind;
    if (apart(tokens[i + 1]) || next.is_sentence_terminator()) return true;
    const auto* p = next.as_punctuation();
    return p && (p->kind() == Punctuation::Comma || p->kind() == Punctuation::Colon ||
                 p->kind() == Punctuation::Semicolon || p->kind() == Punctuation::Ellipsis);
}

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kCapitalizePersonalPronounsExamples[] = {{"i'm late", "I'm late"}, {"i’m late", "I’m late"}};
constexpr std::string_view kCapitalizePersonalPronounsAllows[] = {"I'm late, I've seen it"};

OwnSentences CapitalizePersonalPronouns::own_sentences() const {
    return {kCapitalizePersonalPronounsExamples, kCapitalizePersonalPronounsAllows};
}

std::vector<Lint> CapitalizePersonalPronouns::lint(const Document& document) {
    static constexpr std::string_view kForms[] = {"i", "ive", "i'm", "i'd", "i've", "i'll", "i'd've"};
    std::vector<Lint> out;
    const std::u32string_view source = document.source();
    const auto& tokens = document.tokens();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!t.kind.is_word() || !stands_alone(tokens, i)) continue;
        std::u32string_view text = t.get_ch(source);
        // Lower case only; a typographic apostrophe reads as the straight one and is kept.
        if (text.empty() || text.front() != U'i') continue;
        auto plain = normalized(text);
        if (!std::ranges::any_of(kForms, [&](std::string_view form) { return equals_exactly(plain.view(), form); })) {
            continue;
        }
        if (text == U"i" && context_predicates::is_letter_variable(tokens, i, source)) continue;
        std::u32string fixed(text);
        fixed.front() = U'I';
        // "ive" is "I've" with its apostrophe left out, not a word of its own.
        if (text == U"ive") fixed = U"I've";
        out.push_back(Lint{t.span, LintKind::Capitalization, {Suggestion::replace_with(std::move(fixed))},
                           "The first-person singular subject pronoun must be capitalized.", 31});
    }
    return out;
}

// The sentences of its own that the rule-example tests run it on.
constexpr std::string_view kUseTitleCaseAllows[] = {"A short note."};

OwnSentences UseTitleCase::own_sentences() const { return {{}, kUseTitleCaseAllows}; }

std::vector<Lint> UseTitleCase::lint(const Document& document) {
    std::vector<Lint> out;
    const auto& tokens = document.tokens();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].kind.is_heading_start()) continue;
        std::size_t end = i;
        while (end < tokens.size() && !tokens[end].kind.is_paragraph_break()) ++end;
        if (end < tokens.size()) ++end;
        Tokens heading(tokens.data() + i, end - i);
        auto chars = span(heading);
        if (!chars) continue;
        auto titled = title_case::try_make_title_case(heading, document.source(), *dictionary_);
        if (!titled) continue;
        out.push_back(Lint{*chars, LintKind::Capitalization, {Suggestion::replace_with(std::move(*titled))},
                           "Try to use title case in headings.", 127});
    }
    return out;
}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kNumberSuffixCapitalizationExamples[] = {{"the 21ST century", "the 21st century"}};
constexpr std::string_view kNumberSuffixCapitalizationAllows[] = {"the 21st century"};

OwnSentences NumberSuffixCapitalization::own_sentences() const {
    return {kNumberSuffixCapitalizationExamples, kNumberSuffixCapitalizationAllows};
}

std::vector<Lint> NumberSuffixCapitalization::lint(const Document& document) {
    std::vector<Lint> out;
    const std::u32string_view source = document.source();
    for (const Token& t : document.tokens()) {
        const Number* number = t.kind.as_number();
        if (!number || !number->suffix || t.span.len() < 2) continue;
        Span suffix(t.span.end - 2, t.span.end);
        std::u32string letters(suffix.get_content(source));
        if (case_of(letters[0]) == Case::Lower && case_of(letters[1]) == Case::Lower) continue;
        for (char32_t& c : letters) c = ascii_lower(c);
        out.push_back(Lint{suffix, LintKind::Capitalization, {Suggestion::replace_with(std::move(letters))},
                           "This suffix should be lowercase", 127});
    }
    return out;
}

namespace capitalization {
namespace {

// Written as a name too: "the CA's key" names a certificate authority, not the stored "Ca's".
bool is_possessive_name(const Token& t, std::u32string_view source) {
    const DictWordMetadata* m = t.kind.metadata();
    if (!m || !m->is_possessive_noun()) return false;
    if (!m->orth_info.contains(OrthFlags::TITLECASE) || m->orth_info.intersects(OrthFlags::LOWERCASE)) return false;
    std::u32string_view text = t.get_ch(source);
    if (!OrthFlags::from_letters(text).contains(OrthFlags::TITLECASE)) return false;
    return !eq_any_ignore_ascii_case_str(text, {"internet's", "internet’s"});
}

bool is_proper_noun_token(const Token& t, std::u32string_view) { return t.kind.is_proper_noun(); }

}  // namespace

const RuleRow kTheProperNounPossessive{
    .name = "TheProperNounPossessive",
    .pattern = seq("the", ws, token_where(is_possessive_name)),
    .span = tokens(0, 1),
    .suggestions = {remove()},
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "The definite article `the` is redundant before a proper noun in the possessive.",
    .description = "Checks for redundant `the` before possessive proper noun such as `The London's population`.",
    .examples = {{"the London's population", "London's population"}},
    .allows = {"the city's population"},
};

const RuleRow kTamsensOrlick{
    .name = "TamsensOrlick",
    .pattern = seq(all_of("tamsen", token_where(is_proper_noun_token)), ws,
                   all_of("orlick", token_where(is_proper_noun_token))),
    .span = token(0),
    .suggestions = {replace("Tamsens")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Use `Tamsens Orlick` for this name.",
    .description = "Recommends the proper spelling `Tamsens Orlick`.",
    .allows = {"Tamsens Orlick University"},
};

}  // namespace capitalization

}  // namespace lexoran_core::linting

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> capitalization_rules() {
    static const Rule rules[] = {
        plain("capitalization", "CapitalizePersonalPronouns", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<CapitalizePersonalPronouns>();
        }),
        plain("capitalization", "NumberSuffixCapitalization", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<NumberSuffixCapitalization>();
        }),
        plain("capitalization", "SentenceCapitalization",
              [](const SharedDictionary& dictionary) -> std::unique_ptr<Linter> {
                  return std::make_unique<SentenceCapitalization>(dictionary);
              }),
        chunk("capitalization", capitalization::kTamsensOrlick),
        chunk("capitalization", capitalization::kTheProperNounPossessive),
        plain("capitalization", "UseTitleCase", [](const SharedDictionary& dictionary) -> std::unique_ptr<Linter> {
            return std::make_unique<UseTitleCase>(dictionary);
        }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
