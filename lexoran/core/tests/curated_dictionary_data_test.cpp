// Checks of the dictionary built from the embedded word list: that it loads, that the words
// the rules name carry the metadata they need, and that spelling suggestions find the word
// meant for common misspellings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/utf8.h"
#include "text/dict_word_metadata.h"
#include "lexicon/fst_dictionary.h"
#include "lexicon/irregular_nouns.h"
#include "lexicon/irregular_verbs.h"
#include "lexicon/mutable_dictionary.h"
#include "lexicon/order_suggestions.h"
#include "text/word_id.h"
#include "lexoran_core_data.h"
#include "rules/grammar/spell_check.h"
#include "rules/tables/closed_compounds.h"
#include "text/document.h"

namespace lexoran_core {
namespace {

using spell::FstDictionary;
using spell::MutableDictionary;

const MutableDictionary& dictionary() { return *MutableDictionary::curated(); }

const DictWordMetadata& metadata(std::string_view word) {
    const DictWordMetadata* found = dictionary().get_word_metadata_str(word);
    if (!found) {
        ADD_FAILURE() << word << " is not in the dictionary";
        static const DictWordMetadata none;
        return none;
    }
    return *found;
}

bool has_verb_form(const DictWordMetadata& m, VerbFormFlags form) {
    return m.verb && m.verb->verb_form && m.verb->verb_form->contains(form);
}

bool belongs_to(const DictWordMetadata& m, DialectFlags dialect) {
    return m.dialects.empty() || m.dialects.contains(dialect);
}

TEST(CuratedDictionaryData, LoadsIntoWellOverAHundredThousandWords) {
    auto parsed =
        MutableDictionary::from_word_files(common::as_text(data::word_list()), common::as_text(data::affix_annotations()));
    ASSERT_TRUE(std::holds_alternative<MutableDictionary>(parsed));
    EXPECT_GT(std::get<MutableDictionary>(parsed).word_count(), 120000u);
}

struct MetadataCase {
    const char* word;
    std::function<bool(const DictWordMetadata&)> holds;
    const char* what;
};

const MetadataCase kMetadataCases[] = {
    // Pronouns: person, number, case, reflexive.
    {"it", [](auto& m) { return m.is_subject_pronoun() && m.is_object_pronoun() && m.is_singular_pronoun(); },
     "it is a singular subject and object pronoun"},
    {"I", [](auto& m) { return m.is_subject_pronoun() && m.is_non_object_pronoun() && m.pronoun->person == Person::First; },
     "I is a first-person subject pronoun"},
    {"me", [](auto& m) { return m.is_object_pronoun() && m.is_non_subject_pronoun(); }, "me is an object pronoun"},
    {"they", [](auto& m) { return m.is_plural_pronoun() && m.pronoun->person == Person::Third; },
     "they is third-person plural"},
    {"he", [](auto& m) { return m.is_personal_pronoun() && m.is_singular_pronoun() && m.pronoun->person == Person::Third; },
     "he is third-person singular"},
    {"themselves", [](auto& m) { return m.is_reflexive_pronoun(); }, "reflexive pronoun"},
    {"their", [](auto& m) { return m.is_possessive_determiner() && !m.is_noun(); }, "possessive determiner"},
    {"those", [](auto& m) { return m.is_demonstrative_determiner(); }, "demonstrative determiner"},
    {"many", [](auto& m) { return m.is_quantifier_determiner(); }, "quantifier"},
    {"the", [](auto& m) { return m.is_determiner() && m.infer_pos_tag() == UPOS::DET; }, "the is only a determiner"},
    // Verbs.
    {"is", [](auto& m) { return m.is_auxiliary_verb() && m.is_linking_verb() && has_verb_form(m, VerbFormFlags::THIRD_PERSON_SINGULAR); },
     "is: auxiliary, linking, third-person singular"},
    {"seems", [](auto& m) { return m.is_linking_verb(); }, "linking verb form"},
    {"went", [](auto& m) { return has_verb_form(m, VerbFormFlags::PRETERITE); }, "preterite"},
    {"gone", [](auto& m) { return has_verb_form(m, VerbFormFlags::PAST_PARTICIPLE); }, "past participle"},
    {"walked", [](auto& m) { return has_verb_form(m, VerbFormFlags::PAST); }, "regular past"},
    {"come", [](auto& m) { return has_verb_form(m, VerbFormFlags::LEMMA) && has_verb_form(m, VerbFormFlags::PAST_PARTICIPLE); },
     "a base form that is also a past participle"},
    {"let", [](auto& m) { return has_verb_form(m, VerbFormFlags::LEMMA) && has_verb_form(m, VerbFormFlags::PRETERITE); },
     "a base form that is also a preterite"},
    {"haves", [](auto& m) { return m.is_plural_noun() && !m.is_verb(); }, "a plural noun, no verb form"},
    {"dos", [](auto& m) { return m.is_plural_noun() && !m.is_verb(); }, "a plural noun, no verb form"},
    {"solutions", [](auto& m) { return m.is_plural_noun(); }, "the plural of a noun the sources miss"},
    {"decisions", [](auto& m) { return m.is_plural_noun(); }, "a plural listed as a headword of its own"},
    {"things", [](auto& m) { return m.is_plural_noun(); }, "a plural listed as a headword of its own"},
    {"understanding", [](auto& m) { return m.noun && m.noun->is_mass == true && m.noun->is_countable == true; },
     "a noun counted and uncounted"},
    {"walking", [](auto& m) { return has_verb_form(m, VerbFormFlags::PROGRESSIVE) && m.is_noun(); }, "progressive and gerund"},
    {"thinks", [](auto& m) { return has_verb_form(m, VerbFormFlags::THIRD_PERSON_SINGULAR); }, "third-person singular"},
    {"accounting", [](auto& m) { return m.is_noun() && has_verb_form(m, VerbFormFlags::PROGRESSIVE); },
     "a noun with a progressive verb form"},
    {"back up", [](auto& m) { return m.is_verb(); }, "phrasal verb"},
    {"must", [](auto& m) { return m.is_auxiliary_verb(); }, "modal"},
    // Nouns: plural, countable or mass, proper.
    {"cats", [](auto& m) { return m.is_plural_noun(); }, "regular plural"},
    {"children", [](auto& m) { return m.is_plural_noun(); }, "irregular plural"},
    {"cat's", [](auto& m) { return m.is_possessive_noun(); }, "possessive entry"},
    {"information", [](auto& m) { return m.is_mass_noun() && !m.noun->is_countable.value_or(false); }, "mass noun only"},
    {"advice", [](auto& m) { return m.is_mass_noun() && !m.noun->is_countable.value_or(false); }, "mass noun only"},
    {"coffee", [](auto& m) { return m.is_mass_noun() && m.noun->is_countable.value_or(false); }, "count and mass"},
    {"Paris", [](auto& m) { return m.is_proper_noun(); }, "proper noun"},
    {"Priya", [](auto& m) { return m.is_proper_noun(); }, "the name in the compound-subject example"},
    // Adjectives and adverbs.
    {"quick", [](auto& m) { return m.is_adjective(); }, "adjective"},
    {"quicker", [](auto& m) { return m.adjective && m.adjective->degree == Degree::Comparative; }, "comparative"},
    {"quickest", [](auto& m) { return m.adjective && m.adjective->degree == Degree::Superlative; }, "superlative"},
    {"better", [](auto& m) { return m.adjective && m.adjective->degree == Degree::Comparative; }, "irregular comparative"},
    {"quickly", [](auto& m) { return m.is_manner_adverb(); }, "manner adverb"},
    {"very", [](auto& m) { return m.is_degree_adverb(); }, "degree adverb"},
    {"usually", [](auto& m) { return m.is_frequency_adverb(); }, "frequency adverb"},
    {"with", [](auto& m) { return m.preposition; }, "preposition"},
    {"because", [](auto& m) { return m.is_conjunction(); }, "conjunction"},
    // Dialects.
    {"colour", [](auto& m) { return !belongs_to(m, DialectFlags::AMERICAN) && belongs_to(m, DialectFlags::BRITISH); },
     "British, not American"},
    {"theatre", [](auto& m) { return !belongs_to(m, DialectFlags::AMERICAN) && belongs_to(m, DialectFlags::BRITISH); },
     "British, not American"},
    {"colours", [](auto& m) { return !belongs_to(m, DialectFlags::AMERICAN); }, "inherits its headword's dialect"},
    {"color", [](auto& m) { return belongs_to(m, DialectFlags::AMERICAN); }, "American"},
    // A name or form of every dialect keeps its entry American when a British-only word
    // shares its letters.
    {"Matt", [](auto& m) { return belongs_to(m, DialectFlags::AMERICAN) && m.is_proper_noun(); }, "name"},
    {"okayed", [](auto& m) { return belongs_to(m, DialectFlags::AMERICAN); }, "form of okay"},
    {"house", [](auto& m) { return m.dialects.empty(); }, "every dialect"},
    // Common words and derivation.
    {"the", [](auto& m) { return m.common; }, "common"},
    {"cat", [](auto& m) { return m.common && !m.derived_from; }, "common headword"},
    {"quickly", [](auto& m) { return m.derived_from == spell::WordId::from_word_chars(U"quick"); },
     "derived from its adjective"},
    {"hoped", [](auto& m) { return m.derived_from == spell::WordId::from_word_chars(U"hope"); }, "derived from hope"},
    {"thinks", [](auto& m) { return m.derived_from == spell::WordId::from_word_chars(U"think"); }, "derived from think"},
    // A form is common by its own use, not by its base's, and keeps naming its base.
    {"tried", [](auto& m) { return m.common && m.derived_from == spell::WordId::from_word_chars(U"try"); },
     "common form of try"},
    {"treed", [](auto& m) { return !m.common && m.derived_from == spell::WordId::from_word_chars(U"tree"); },
     "rare form of a common word"},
    {"decrease", [](auto& m) { return m.common; }, "common though listed under the rare crease"},
    {"tree's", [](auto& m) { return !m.common; }, "a possessive is never counted as written"},
    // Common by the size level alone: a frequency list of news text is no measure of everyday use.
    {"bridge", [](auto& m) { return m.common; }, "everyday word of the common levels"},
    {"acre", [](auto& m) { return !m.common; }, "frequent in news text, above the common levels"},
    {"bribe", [](auto& m) { return !m.common; }, "frequent in news text, above the common levels"},
    {"fuck", [](auto& m) { return m.swear.value_or(false); }, "swear word"},
    // Dotted abbreviations are looked up with their periods, as the document joins them.
    {"e.g.", [](auto& m) { return m.abbreviation.value_or(false) && m.is_adverb(); }, "abbreviation"},
    {"U.S.", [](auto& m) { return m.abbreviation.value_or(false) && m.is_proper_noun(); }, "abbreviated name"},
    {"F.", [](auto& m) { return m.abbreviation.value_or(false); }, "initial"},
    // Spellings without accents, possessives of pronouns and verb forms the sources rank low.
    {"cafes", [](auto& m) { return m.is_plural_noun() && m.derived_from == spell::WordId::from_word_chars(U"cafe"); },
     "plural of the plain spelling"},
    {"everyone's", [](auto& m) { return m.is_possessive_determiner(); }, "possessive of a pronoun"},
    {"else's", [](auto& m) { return m.is_possessive_determiner(); }, "possessive"},
    {"snuck", [](auto& m) { return has_verb_form(m, VerbFormFlags::PRETERITE) && belongs_to(m, DialectFlags::AMERICAN); },
     "American preterite"},
};

TEST(CuratedDictionaryData, WordsCarryTheMetadataTheRulesNeed) {
    for (const auto& c : kMetadataCases) EXPECT_TRUE(c.holds(metadata(c.word))) << c.word << ": " << c.what;
}

// A capitalised headword after a lower-case word of the same letters would respell the
// shared entry, and the spelling rule would then reject the lower-case word.
TEST(CuratedDictionaryData, LowerCaseWordsKeepTheirSpelling) {
    for (std::u32string_view word : {U"fields", U"weeks", U"numbers", U"marks", U"us", U"it", U"advent", U"march"})
        EXPECT_TRUE(dictionary().contains_exact_word(word)) << common::utf8::encode(word);
    EXPECT_EQ(dictionary().get_correct_capitalization_of(U"latex"), std::u32string_view(U"LaTeX"));
    EXPECT_TRUE(dictionary().contains_exact_word(U"Paris"));
    EXPECT_FALSE(dictionary().contains_exact_word(U"paris"));
}

// Edited American prose that the spelling rule, run over the annotated document as the
// engine runs it, must pass without a finding.
TEST(CuratedDictionaryData, CleanProseDrawsNoSpellingLint) {
    const char* texts[] = {
        "Bring a snack, e.g. an apple, or a drink, i.e. water.",
        "The U.S. law and the U.S.A. as a whole, etc. and so on.",
        "Smith et al. argued the case vs. the state at 9 a.m. and left at 5 p.m. on Monday.",
        "John F. Kennedy and J. R. R. Tolkien were born in the 20th century.",
        "We met at the cafe, then at two cafes, and read a cliche about a fiance.",
        "It was everyone's fault, not someone else's, and nobody's business.",
        "Something's wrong: the cat snuck out and the man pled guilty.",
        "Strip the whitespace, mount the filesystem and read the glyphs in the namespace.",
        "The disk holds five kibibytes, not five zettabytes.",
        "She flew from Kuala Lumpur to Buenos Aires and on to Sri Lanka.",
        "Then she flew on to Rio de Janeiro and to Port-au-Prince.",
        "The claim was sound a priori and per se, the offer bona fide, and a kind-hearted man got a bloody nose.",
        "Good-natured passers-by helped the broad-chested runner.",
        "Matt okayed the plan, and Ms Lee told Sam and Priya about the internet's history.",
        "Add the host to the allowlist in the config and let the validator call the webhook.",
        "Untrusted encodings are prepended to the viewport; tick the checkboxes to uninstall.",
        "Quillmore checked the letter, and Quillmore's card offered the fix.",
    };
    const auto& dict = FstDictionary::DICT();
    linting::SpellCheck rule(dict, Dialect::American);
    for (const char* text : texts) {
        Document document = Document::parse(text, *dict);
        for (const auto& lint : rule.lint(document)) {
            ADD_FAILURE() << text << ": flags "
                          << document.get_span_content_str(lint.span);
        }
    }
}

// The rules suggest the forms of the irregular tables, so each one must be a known word.
TEST(CuratedDictionaryData, IrregularFormsAreWords) {
    std::vector<std::u32string_view> forms;
    for (const auto& [singular, plural] : IrregularNouns::curated()->entries()) {
        forms.push_back(singular);
        forms.push_back(plural);
    }
    for (const auto& verb : IrregularVerbs::curated()->entries()) {
        forms.push_back(verb.lemma);
        forms.push_back(verb.preterite);
        forms.push_back(verb.past_participle);
    }
    for (std::u32string_view form : forms) EXPECT_TRUE(dictionary().contains_word(form)) << common::utf8::encode(form);
}

// The closed-compound rules suggest their closed word: the name with a small first letter.
TEST(CuratedDictionaryData, ClosedCompoundsAreWords) {
    for (const auto& compound : linting::closed_compounds::table()) {
        std::string closed(compound.name);
        closed[0] = char(closed[0] - 'A' + 'a');
        EXPECT_TRUE(dictionary().contains_exact_word_str(closed)) << closed;
    }
}

std::string listed(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : ", ") + word;
    return out;
}

bool is_mass_only_noun(const DictWordMetadata& m) {
    return m.noun && m.noun->is_mass == true && m.noun->is_countable != true;
}

bool has_a_part_of_speech(const DictWordMetadata& m) {
    return m.noun || m.pronoun || m.verb || m.adjective || m.adverb || m.conjunction || m.determiner || m.preposition;
}

// The plurals the mass-noun rule reads back to their noun: "-s", "-es" after a sibilant or an
// "o", "-ies" for a "y" after a consonant.
std::vector<std::u32string> read_back_plurals(std::u32string_view noun) {
    std::vector<std::u32string> out{std::u32string(noun) + U"s"};
    const char32_t last = noun.empty() ? 0 : noun.back();
    if (std::u32string_view(U"sxzho").find(last) != std::u32string_view::npos) out.push_back(std::u32string(noun) + U"es");
    if (noun.size() > 1 && last == U'y' && std::u32string_view(U"aeiou").find(noun[noun.size() - 2]) == std::u32string_view::npos)
        out.push_back(std::u32string(noun.substr(0, noun.size() - 1)) + U"ies");
    return out;
}

// The mass-noun rule reads only words the dictionary does not know, so a noun it takes for a
// mass noun only must have no plural the list accepts: a plural may be known only as a verb's
// -s form ("evidences") or a name's ("Brailles"). A noun English counts too is count and mass.
TEST(CuratedDictionaryData, MassOnlyNounsHaveNoKnownPlural) {
    std::vector<std::string> faults;
    auto words = dictionary().words_iter();
    while (auto word = words->next()) {
        const DictWordMetadata* m = dictionary().get_word_metadata(*word);
        if (!m || !is_mass_only_noun(*m)) continue;
        for (const std::u32string& plural : read_back_plurals(*word)) {
            const DictWordMetadata* p = dictionary().get_word_metadata(plural);
            if (p && ((p->noun && !p->is_proper_noun()) || !has_a_part_of_speech(*p)))
                faults.push_back(common::utf8::encode(*word) + " / " + common::utf8::encode(plural));
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " mass-only nouns with a known plural: " << listed(faults);
    for (std::string_view word : {"advice", "equipment", "evidence", "information", "music", "research", "traffic"}) {
        EXPECT_TRUE(is_mass_only_noun(metadata(word))) << word;
    }
    for (std::string_view plural : {"advices", "equipments", "musics"}) EXPECT_FALSE(dictionary().contains_word_str(plural)) << plural;
    for (std::string_view form : {"evidences", "researches", "progresses", "traffics"}) {
        EXPECT_TRUE(has_verb_form(metadata(form), VerbFormFlags::THIRD_PERSON_SINGULAR)) << form;
        EXPECT_FALSE(metadata(form).noun) << form;
    }
}

// Every headword of the list beginning with "un" (the prefix itself aside) names its part of
// speech, so that the rules reading "un-" words (a double negative after "barely") see them.
TEST(CuratedDictionaryData, UnWordsHaveAPartOfSpeech) {
    std::vector<std::string> faults;
    std::string_view rest = common::as_text(data::word_list());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::string_view word = line.substr(0, std::min(line.find('/'), line.find('#')));
        if (word.size() < 3 || (word.substr(0, 2) != "un" && word.substr(0, 2) != "Un")) continue;
        const DictWordMetadata* m = dictionary().get_word_metadata_str(word);
        if (!m || (!has_a_part_of_speech(*m) && !m->affix)) faults.emplace_back(word);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " un- words without a part of speech: " << listed(faults);
}

// Slips that the spelling and contraction rules must see as unknown words.
TEST(CuratedDictionaryData, CommonMisspellingsAreNotWords) {
    for (std::string_view word : {"dont", "teh", "recieve", "alot", "thier", "youre", "theyre", "Im", "seperate"})
        EXPECT_FALSE(dictionary().contains_word_str(word)) << word;
}

// The spelling rule's suggestions for a word: fuzzy candidates ranked, the first three
// that American English accepts.
std::vector<std::u32string> suggestions(std::u32string_view word) {
    const auto& dict = FstDictionary::DICT();
    for (std::uint8_t distance : {2, 3, 4}) {
        std::vector<std::u32string> kept;
        for (auto spelling : spell::order_suggestions(word, dict->fuzzy_match(word, distance, 200))) {
            const DictWordMetadata* m = dict->get_word_metadata(spelling);
            if (m && belongs_to(*m, DialectFlags::AMERICAN)) kept.emplace_back(spelling);
            if (kept.size() == 3) break;
        }
        if (!kept.empty()) return kept;
    }
    return {};
}

TEST(CuratedDictionaryData, SuggestionsFindTheWordMeant) {
    const std::pair<std::u32string_view, std::u32string_view> misspellings[] = {
        {U"recieve", U"receive"},   {U"definately", U"definitely"}, {U"seperate", U"separate"},
        {U"occured", U"occurred"},  {U"goverment", U"government"},  {U"teh", U"the"},
        {U"thier", U"their"},       {U"beleive", U"believe"},       {U"untill", U"until"},
        {U"wierd", U"weird"},       {U"accomodate", U"accommodate"}, {U"tommorow", U"tomorrow"},
        {U"realise", U"realize"},   {U"colour", U"color"},          {U"theatre", U"theater"},
        {U"dont", U"don't"},        {U"becuase", U"because"},       {U"enviroment", U"environment"},
    };
    for (const auto& [wrong, right] : misspellings) {
        auto got = suggestions(wrong);
        EXPECT_NE(std::find(got.begin(), got.end(), right), got.end())
            << common::utf8::encode(wrong) << " does not offer " << common::utf8::encode(right);
    }
}

// Where the order leaves a tie between forms, the form in common use comes first: a rare form of
// a common word ("treed", "sours"), a possessive or a word of news text ("acre", "bribe") no
// longer ties with it.
TEST(CuratedDictionaryData, SuggestionsPutTheFormInCommonUseFirst) {
    const std::pair<std::u32string_view, std::u32string_view> misspellings[] = {
        {U"tryed", U"tried"},   {U"decrese", U"decrease"}, {U"sourcs", U"sources"},
        {U"lookes", U"looks"},  {U"stoped", U"stopped"},   {U"beleived", U"believed"},
        {U"aare", U"are"},      {U"brige", U"bridge"},     {U"coment", U"comment"},
    };
    for (const auto& [wrong, right] : misspellings) {
        auto got = suggestions(wrong);
        ASSERT_FALSE(got.empty()) << common::utf8::encode(wrong);
        EXPECT_EQ(got.front(), right) << common::utf8::encode(wrong) << " offers " << common::utf8::encode(got.front());
    }
}

}  // namespace
}  // namespace lexoran_core
