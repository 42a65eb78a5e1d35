// Mass nouns: the two sub-rules and the correction lists of the counted mass noun.
#include "rules/grammar/mass_nouns.h"

#include <algorithm>

#include "common/utf8.h"
#include "linting/context_predicates.h"
#include "linting/merged_rule.h"
#include "linting/table_rule.h"
#include "rules/families.h"
#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core::linting::mass_nouns {

using namespace kit;

namespace {

// Only ASCII capitals change. Bytes of a multi-byte UTF-8 character lie outside A to Z, so they
// pass through untouched. The determiner and noun tables below are in lower case and compared
// exactly, so text has to come through here before it is looked up in them.
std::string lowered(std::u32string_view text) {
    std::string out = common::utf8::encode(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

// A null entry or one without a noun reading gives false. A noun marked both mass and countable is
// refused too, since its plural or its article may be right.
bool is_mass_only(const DictWordMetadata* m) {
    return m && m->noun && m->noun->is_mass == true && m->noun->is_countable != true;
}

// ---- MassPlurals.

bool ends_in_s(const Token& t, std::u32string_view source) {
    // A capital S counts here as well, but mass_plural_lint goes on with a single word only when
    // it ends in a small "s".
    std::u32string_view text = t.get_ch(source);
    return !text.empty() && (text.back() == U's' || text.back() == U'S');
}

// A mass noun's -s form that the list knows only as its verb's ("evidences", "researches") is
// the plural where a word that counts or points to a noun stands before it: "many researches",
// "the evidences". A noun or pronoun before it makes it the verb ("she researches"), and so do
// "all" and "both", which may stand after the subject ("it all progresses").
bool verb_form_only(const Token& t, std::u32string_view) {
    return t.kind.is_verb_third_person_singular_present_form() && !t.kind.is_noun();
}

bool counts_a_noun(const Token& t, std::u32string_view source) {
    return t.kind.is_word() &&
           eq_any_ignore_ascii_case_str(t.get_ch(source), {"the", "these", "those", "many", "several", "few", "fewer",
                                                           "various", "numerous", "some", "more", "most", "such", "other",
                                                           "multiple", "any", "no"});
}

// Handles both halves of the kMassPlurals pattern: a match of one token is a word whose singular
// must be found in the dictionary, a longer one is a fixed phrase whose singular is known.
std::optional<Lint> mass_plural_lint(const Match& m) {
    if (m.size() == 0) return std::nullopt;
    // An unknown word needs no support from its neighbours. A word that got in through
    // verb_form_only does: "many researches" goes on, "she researches" stops here.
    if (m.size() == 1 && !m[0].kind.is_oov() && !m.preceded_by_word(counts_a_noun)) return std::nullopt;
    std::u32string_view matched = m.text(whole);
    std::vector<std::u32string> candidates;
    std::string_view kind_word = "term";
    if (m.size() == 1) {
        kind_word = "word";
        const spell::Dictionary* dictionary = m.args.dictionary.get();
        // Without a dictionary no singular can be confirmed, so a single word is left alone.
        if (!dictionary || matched.back() != U's') return std::nullopt;
        // A candidate counts only if the dictionary has it as a mass-only noun. This keeps an
        // ordinary misspelling that happens to end in "s" from being reported as a plural.
        auto add = [&](std::u32string candidate) {
            if (!is_mass_only(dictionary->get_word_metadata(candidate))) return;
            if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end()) {
                candidates.push_back(std::move(candidate));
            }
        };
        const std::size_t n = matched.size();
        // Up to three singulars are tried: without "s", without the last two letters if they are
        // "es", and with "y" for the last three if an "i" leads them. "informations" yields just
        // "information", while "researches" tries "researche" and then "research". The length
        // tests keep the indexes inside a very short word.
        add(std::u32string(matched.substr(0, n - 1)));
        if (n >= 2 && matched[n - 2] == U'e') add(std::u32string(matched.substr(0, n - 2)));
        if (n >= 3 && matched[n - 3] == U'i') add(std::u32string(matched.substr(0, n - 3)) + U"y");
    } else {
        // The phrases all end in a plain added "s", so cutting one character is enough: "source
        // codes" becomes "source code", "wear and tears" becomes "wear and tear". The dictionary
        // is not asked.
        candidates.emplace_back(matched.substr(0, matched.size() - 1));
    }
    // This is the usual way out for an unknown word ending in "s" that is no plural of a mass
    // noun.
    if (candidates.empty()) return std::nullopt;
    std::string listed;
    std::vector<Suggestion> suggestions;
    for (std::u32string& candidate : candidates) {
        // The message puts one backtick before the list and one after it, so the separator closes
        // one word and opens the next.
        if (!listed.empty()) listed += "`, `";
        // The text has to be copied into the message before the next statement moves the candidate
        // away.
        listed += common::utf8::encode(candidate);
        suggestions.push_back(Suggestion::replace_with_match_case(std::move(candidate), matched));
    }
    auto lint = m.lint(whole, std::move(suggestions));
    if (lint) {
        lint->message = "The " + std::string(kind_word) + " `" + listed + "` is a mass noun and should not be pluralized.";
    }
    return lint;
}

// The pattern is only a coarse filter: an unknown word or a verb-only form that ends in "s", or
// one of three phrases. mass_plural_lint decides, and reads_context is set because it looks at the
// word before the match.
const RuleRow kMassPlurals{
    .pattern = any_of(all_of(any_of(oov, token_where(verb_form_only)), token_where(ends_in_s)),
                      // The phrases' first words are tested once, before the phrases.
                      all_of(word_set({"real", "source", "wear"}),
                             any_of(phrase("real estates"), phrase("source codes"), phrase("wear and tears")))),
    .reads_context = true,
    .make = mass_plural_lint,
    .kind = LintKind::Grammar,
    .priority = 30,
};

// ---- NounCountability.

// One rewrite of "determiner noun".
struct Correction {
    // Remove drops the determiner, ReplaceDeterminer puts the text in its place, Insert puts the
    // text between determiner and noun, and ReplaceNoun keeps the determiner and changes the noun.
    enum class Kind : std::uint8_t { Remove, ReplaceDeterminer, Insert, ReplaceNoun };
    Kind kind;
    // Left empty for Remove, which does not read it.
    std::string_view text;

    // For "many advice", ReplaceDeterminer with "much" gives "much advice", Insert with "pieces
    // of" gives "many pieces of advice", and ReplaceNoun with "tips" gives "many tips". Both
    // arguments are expected in lower case; the caller restores the case of the text.
    std::string rewrite(std::string_view determiner, std::string_view noun) const {
        switch (kind) {
            case Kind::Remove: return std::string(noun);
            case Kind::ReplaceDeterminer: return std::string(text) + " " + std::string(noun);
            case Kind::Insert: return std::string(determiner) + " " + std::string(text) + " " + std::string(noun);
            // ReplaceNoun leaves the switch and is built by the last return, so the function
            // returns a string on every path.
            case Kind::ReplaceNoun: break;
        }
        return std::string(determiner) + " " + std::string(text);
    }
};

using Corrections = std::span<const Correction>;
using K = Correction::Kind;

// In this list and the next three the wording with "piece" must stay last, because reduced() cuts
// the last entry for nouns that do not come in pieces. The order is also the order in which the
// suggestions are offered.
constexpr Correction kArticle[] = {{K::Remove, ""}, {K::ReplaceDeterminer, "some"}, {K::ReplaceDeterminer, "a piece of"}};
constexpr Correction kFew[] = {{K::ReplaceDeterminer, "little"}, {K::Insert, "pieces of"}};
constexpr Correction kFewer[] = {{K::ReplaceDeterminer, "less"}, {K::Insert, "pieces of"}};
constexpr Correction kMany[] = {{K::ReplaceDeterminer, "much"}, {K::ReplaceDeterminer, "a lot of"}, {K::Insert, "pieces of"}};
// This list and the next hold nothing but the "piece" wording, so general() returns an empty list
// instead of reducing them.
constexpr Correction kSingular[] = {{K::Insert, "piece of"}};
constexpr Correction kPlural[] = {{K::Insert, "pieces of"}};

// A reduced list is the general one without its last entry.
Corrections reduced(Corrections list) { return list.first(list.size() - 1); }

// The replacement nouns for one mass noun, sorted by the determiner they must agree with.
// ReplaceNoun keeps the determiner, so "a" and "an" need lists of their own: "a program" but "an
// app". An empty list means that no replacement fits. The spans only point at the constant arrays
// below.
struct NounAlternatives {
    std::string_view noun;
    Corrections singular, after_a, after_an, plural;
};
// Used after "one", "each", "every" and "another", which go with a vowel or a consonant alike, so
// "app" and "program" can share the list.
constexpr Correction kSoftwareSingular[] = {{K::ReplaceNoun, "app"}, {K::ReplaceNoun, "application"},
                                            {K::ReplaceNoun, "program"}, {K::ReplaceNoun, "software package"},
                                            {K::ReplaceNoun, "software tool"}};
constexpr Correction kSoftwareAfterA[] = {{K::ReplaceNoun, "program"}, {K::ReplaceNoun, "software package"},
                                          {K::ReplaceNoun, "software tool"}};
// Of the alternatives only these take "an".
constexpr Correction kSoftwareAfterAn[] = {{K::ReplaceNoun, "app"}, {K::ReplaceNoun, "application"}};
constexpr Correction kSoftwarePlural[] = {{K::ReplaceNoun, "apps"}, {K::ReplaceNoun, "applications"},
                                          {K::ReplaceNoun, "programs"}, {K::ReplaceNoun, "software packages"},
                                          {K::ReplaceNoun, "software tools"}};
constexpr Correction kClothingSingular[] = {{K::ReplaceNoun, "garment"}};
constexpr Correction kClothingPlural[] = {{K::ReplaceNoun, "garments"}};
constexpr Correction kAdviceSingular[] = {{K::ReplaceNoun, "tip"}, {K::ReplaceNoun, "suggestion"},
                                          {K::ReplaceNoun, "recommendation"}};
constexpr Correction kAdvicePlural[] = {{K::ReplaceNoun, "tips"}, {K::ReplaceNoun, "suggestions"},
                                        {K::ReplaceNoun, "recommendations"}};
constexpr Correction kLuggageSingular[] = {{K::ReplaceNoun, "suitcase"}, {K::ReplaceNoun, "bag"}};
constexpr Correction kLuggagePlural[] = {{K::ReplaceNoun, "suitcases"}, {K::ReplaceNoun, "bags"}};
constexpr Correction kPunctuationSingular[] = {{K::ReplaceNoun, "punctuation mark"}};
constexpr Correction kPunctuationPlural[] = {{K::ReplaceNoun, "punctuation marks"}};

// Apart from software's, the replacement nouns all begin with a consonant. Their singular list
// therefore serves after "a" as well, and the list for "an" is empty. Each noun has one row,
// written in lower case.
constexpr NounAlternatives kAlternatives[] = {
    {"software", kSoftwareSingular, kSoftwareAfterA, kSoftwareAfterAn, kSoftwarePlural},
    {"clothing", kClothingSingular, kClothingSingular, {}, kClothingPlural},
    {"advice", kAdviceSingular, kAdviceSingular, {}, kAdvicePlural},
    {"luggage", kLuggageSingular, kLuggageSingular, {}, kLuggagePlural},
    {"punctuation", kPunctuationSingular, kPunctuationSingular, {}, kPunctuationPlural},
};

bool is_one_of(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Gives the replacement nouns that fit the determiner, or an empty list when the noun has no row.
// "few" and "fewer" match none of the tests, so "few software" gets its suggestions from general()
// alone.
Corrections noun_specific(std::string_view determiner, std::string_view noun) {
    for (const NounAlternatives& row : kAlternatives) {
        if (row.noun != noun) continue;
        if (determiner == "a") return row.after_a;
        if (determiner == "an") return row.after_an;
        if (is_one_of(determiner, {"one", "each", "every", "another"})) return row.singular;
        if (is_one_of(determiner, {"both", "several", "multiple", "many"})) return row.plural;
    }
    return {};
}

// Gives the rewrites that suit any mass noun, chosen by the determiner. "a furniture" gets
// "furniture", "some furniture" and "a piece of furniture".
Corrections general(std::string_view determiner, std::string_view noun) {
    // One does not speak of a piece of traffic or of punctuation, so these two nouns lose the
    // "piece" wordings.
    const bool reduced_lists = noun == "traffic" || noun == "punctuation";
    if (determiner == "a" || determiner == "an") return reduced_lists ? reduced(kArticle) : Corrections(kArticle);
    if (determiner == "many") return reduced_lists ? reduced(kMany) : Corrections(kMany);
    if (determiner == "few") return reduced_lists ? reduced(kFew) : Corrections(kFew);
    if (determiner == "fewer") return reduced_lists ? reduced(kFewer) : Corrections(kFewer);
    // What is left would be only a "piece" wording. "several traffic" thus gets no suggestion from
    // here, while "several punctuation" still gets "punctuation marks" from noun_specific().
    if (reduced_lists) return {};
    if (is_one_of(determiner, {"one", "each", "every", "another"})) return kSingular;
    // Of the words in the kNounCountability pattern only "both", "multiple" and "several" get this
    // far. A determiner added there lands here too unless it is given a branch above.
    return kPlural;
}

// These nouns are exempt from the rule in countability_lint that lets "-ing" forms pass as
// countable gerunds, so "a training" is still reported.
bool is_counted_by_mistake(std::string_view noun) {
    return is_one_of(noun, {"advertising", "clothing", "funding", "housing", "marketing", "parking", "shopping",
                            "training"});
}

bool reads_any(const Token& t, std::u32string_view source, std::initializer_list<std::string_view> words) {
    return eq_any_ignore_ascii_case_str(t.get_ch(source), words);
}

// Pairs of a whitespace token and a word: modifiers, then a noun ("a training data set").
bool follows_modifiers_then_noun(Tokens run, std::u32string_view source) {
    // Each round looks at one space and one word. In " large data" the adjective "large" is
    // stepped over and "data" ends the search with true. Punctuation, or running out of tokens,
    // ends it with false.
    while (run.size() >= 2) {
        if (!run[0].kind.is_whitespace() || !run[1].kind.is_word()) return false;
        const Token& word = run[1];
        const DictWordMetadata* m = word.kind.metadata();
        // This comes before the noun test, so a word that can be a preposition as well as a noun
        // stops the search.
        if (m && (m->preposition || m->is_determiner() || m->is_conjunction())) return false;
        // The common prepositions are also listed by spelling, so they stop the search whatever
        // the dictionary says of them, even when there is no entry at all.
        if (reads_any(word, source, {"about", "after", "as", "at", "before", "by", "for", "from", "in", "into", "of",
                                     "on", "through", "to", "under", "with"})) {
            return false;
        }
        // A word without an entry is taken for a noun, often a name or a technical term, which
        // makes the lint hold back.
        if (!m || m->is_noun()) return true;
        if (!(m->is_adjective() || m->is_adverb() || word.kind.is_verb_progressive_form() ||
              word.kind.is_verb_past_participle_form())) {
            return false;
        }
        run = run.subspan(2);
    }
    return false;
}

// Takes the offset just past the mass noun. It skips spaces, expects an opening quotation mark,
// finds its closing partner, and then asks the dictionary whether the next word is a noun. For
// "Reply-All" the closing mark is found at 9, so reading goes on 11 characters after the opening
// mark.
bool modifies_past_a_quoted_label(std::size_t at, std::u32string_view source, const spell::Dictionary& dictionary) {
    // The closing mark must be among the 40 characters after the opening one. This keeps a stray
    // quotation mark or a long quotation from being read as a label.
    constexpr std::size_t kLabelChars = 40;
    // The two strings run in parallel: the mark at one index of kOpening is closed by the mark at
    // the same index of kClosing. Add new marks to both, in the same place.
    constexpr std::u32string_view kOpening = U"\"\u201C'\u2018";
    constexpr std::u32string_view kClosing = U"\"\u201D'\u2019";
    while (at < source.size() && source[at] == U' ') ++at;
    if (at >= source.size()) return false;
    const std::size_t mark = kOpening.find(source[at]);
    if (mark == std::u32string_view::npos) return false;
    const std::size_t close = source.substr(at + 1, kLabelChars).find(kClosing[mark]);
    if (close == std::u32string_view::npos) return false;
    std::size_t from = at + 1 + close + 1;
    // A label followed directly by a full stop or a comma has no noun after it to modify.
    if (from >= source.size() || source[from] != U' ') return false;
    while (from < source.size() && source[from] == U' ') ++from;
    std::size_t to = from;
    while (to < source.size() && is_alphabetic(source[to])) ++to;
    // Only a run of letters is looked up. If there is none, the pointer stays null and the answer
    // is false.
    const DictWordMetadata* next = to > from ? dictionary.get_word_metadata(source.substr(from, to - from)) : nullptr;
    return next && next->is_noun() && !next->preposition && !next->is_determiner();
}

// The match is determiner, space and noun. First come the tests that drop the lint because the
// noun only modifies a later noun or is rightly counted; the suggestions are built only after all
// of them have passed.
std::optional<Lint> countability_lint(const Match& m) {
    if (m.size() != 3) return std::nullopt;
    Tokens after = m.context ? m.context->after : Tokens();
    // In "a software-defined network" the noun is the first half of a compound, and the article
    // belongs to "network".
    if (!after.empty() && after[0].kind.is_punctuation_kind(Punctuation::Hyphen)) return std::nullopt;
    // "a NEWS.Debian.gz file": the noun is part of a file name.
    if (context_predicates::is_glued_to_code(m[2].span, m.source)) return std::nullopt;
    // "an information system", "a storage or distribution medium".
    if (m.followed_by_word([](const Token& t, std::u32string_view source) {
            return t.kind.is_noun() || t.kind.is_oov() || eq_any_ignore_ascii_case_str(t.get_ch(source), {"and", "or"});
        })) {
        return std::nullopt;
    }
    // "a plaintext "Reply-All" email": a quoted label stands between the noun and the noun it
    // modifies. The quotation mark ends the chunk, so the words after it are read from the text.
    if (m.args.dictionary && modifies_past_a_quoted_label(m[2].span.end, m.source, *m.args.dictionary)) {
        return std::nullopt;
    }
    const std::string determiner = lowered(m.text(0));
    const std::string noun = lowered(m.text(2));
    // A verb's "-ing" form is a gerund or participle ("a meeting", "one stating the title"):
    // counted, unless it is one of the few that learners count by mistake.
    if (noun.ends_with("ing") && m[2].kind.is_verb_progressive_form() && !is_counted_by_mistake(noun)) {
        return std::nullopt;
    }
    if (noun.ends_with("ing")) {
        // The test above sees only the next word. This one also looks past adjectives and
        // participles, as in "a training and" no, but "a training large data set" yes.
        if (follows_modifiers_then_noun(after, m.source)) return std::nullopt;
        // "a training/testing data set".
        std::size_t at = 0;
        // Each round takes a slash and an "-ing" word. After "training" in "training/testing data
        // set" the loop stops at 2, and the tokens from there on, " data set", are tested.
        while (at + 1 < after.size() && after[at].kind.is_punctuation_kind(Punctuation::Slash) &&
               after[at + 1].kind.is_word() && lowered(after[at + 1].get_ch(m.source)).ends_with("ing")) {
            at += 2;
        }
        // With no slash found, this would only repeat the test made before the loop.
        if (at > 0 && follows_modifiers_then_noun(after.subspan(at), m.source)) return std::nullopt;
    }
    // In "a software rendered image" the article belongs to "image", but "rendered" is no noun, so
    // the earlier test on the next word lets it through.
    if (noun == "software" && m.followed_by_word([](const Token& t, std::u32string_view source) {
            return eq_str(t.get_ch(source), "rendered");
        })) {
        return std::nullopt;
    }
    std::u32string_view matched = m.text(whole);
    std::vector<Suggestion> suggestions;
    // The noun's own replacements come before the general ones. "a software" offers "program",
    // "software package" and "software tool", then "software", "some software" and "a piece of
    // software". The rule examples expect the first suggestion, so the order matters.
    for (Corrections list : {noun_specific(determiner, noun), general(determiner, noun)}) {
        for (const Correction& correction : list) {
            suggestions.push_back(Suggestion::replace_with_match_case_str(correction.rewrite(determiner, noun), matched));
        }
    }
    auto lint = m.lint(whole, std::move(suggestions));
    if (lint) lint->message = "`" + noun + "` is a mass noun.";
    return lint;
}

// The pattern gives exactly the three tokens that countability_lint asks for. The word set and the
// branches of general() and noun_specific() belong together: change one and check the others.
const RuleRow kNounCountability{
    // An indefinite article or a counting word, in one set.
    .pattern = seq(word_set({"a", "an", "another", "both", "each", "every", "few", "fewer", "many", "multiple", "one",
                             "several"}),
                   ws, mass_noun_only),
    .reads_context = true,
    .make = countability_lint,
    .kind = LintKind::Agreement,
    .priority = 31,
};

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kMassNounsExamples[] = {
    {"Few furniture.", "Little furniture."},
    {"It is a software.", "It is a program."},
};
constexpr std::string_view kMassNounsAllows[] = {"Little furniture."};

// Both sub-rules share the one dictionary. The plural rule needs it to find the singular of a
// single word, the counted rule to look at the word after a quoted label.
std::unique_ptr<Linter> mass_nouns(std::shared_ptr<const spell::Dictionary> dictionary) {
    SubRules parts;
    parts.push_back(std::make_unique<TableRule>(kMassPlurals, RuleArgs{.dictionary = dictionary}));
    parts.push_back(std::make_unique<TableRule>(kNounCountability, RuleArgs{.dictionary = dictionary}));
    return std::make_unique<MergedRule>("Detects mass nouns used as countable nouns.", std::move(parts),
                                        OwnSentences{kMassNounsExamples, kMassNounsAllows});
}

}  // namespace lexoran_core::linting::mass_nouns

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> mass_nouns_rules() {
    // Static, because the returned span only points at the array and is used after the call has
    // ended.
    static const Rule rules[] = {
        plain("grammar", "MassNouns", [](const SharedDictionary& dictionary) -> std::unique_ptr<Linter> {
            return mass_nouns::mass_nouns(dictionary);
        }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
