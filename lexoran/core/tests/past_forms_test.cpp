// Past forms and participles: the participle after "have", "be" and their contractions (from the
// irregular verb table), the base forms after "helped" (regular guesses the dictionary confirms,
// then the table), the suggestions after "will" and "shall", and "to" before an inflected verb.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/past_forms.h"

namespace lexoran_core {
namespace {

using linting::HelpedPast;
using linting::InflectedVerbAfterTo;
using linting::LintKind;
using linting::kit::RuleArgs;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace past_forms_rows = linting::past_forms;

// Runs four rules on verb forms over marked sentences and compares the spans, suggestions and
// messages they give. Most tests use a small fixture lexicon, in which the parts of speech of each
// word are known exactly; a later one repeats key sentences on the real lexicon, where words carry
// more readings. The last feeds awkward text to all four rules and checks only that the spans stay
// inside the source.
std::string use_participle(std::string_view participle, std::string_view verb) {
    // Both words go in as passed. For "ATE" the message names `eaten` and `ATE`, although the
    // suggested replacement is "EATEN": the message keeps the table's spelling and only the
    // replacement copies the case.
    return "Use the past participle `" + std::string(participle) + "` instead of `" + std::string(verb) +
           "` when using compound tenses or passive voice.";
}

using testing::verb_form;
// Two different flags for past forms: the fixture gives kPast to regular ones such as "stopped"
// and kPreterite to irregular ones such as "went". A rule that looks at one flag only would miss
// half of the rows.
const VerbFormFlags kPreterite = VerbFormFlags::PRETERITE;
const VerbFormFlags kPast = VerbFormFlags::PAST;
const VerbFormFlags kLemma = VerbFormFlags::LEMMA;

const Lexicon& past_forms_lexicon() {
    // Built once and shared by the tests below. Some entries are there for a single row: "wan"
    // gives "wanted" a second base form, and "gos" is a known verb, so that its being skipped is
    // not due to an unknown word. Words such as "home" and "leak" are absent, and the rules have
    // to cope with neighbours that have no metadata.
    static const Lexicon lexicon = Lexicon::fixture({
        {"I", testing::pronoun({.is_plural = false, .person = Person::First})},
        {"have", testing::verb({.is_auxiliary = true, .verb_form = kLemma})},
        {"had", testing::verb({.is_auxiliary = true, .verb_form = kPreterite | VerbFormFlags::PAST_PARTICIPLE})},
        {"went", verb_form(kPreterite)},
        {"go", verb_form(kLemma)},
        {"ate", verb_form(kPreterite)},
        {"eat", verb_form(kLemma)},
        {"eats", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR)},
        {"broke", verb_form(kPreterite)},
        {"chose", verb_form(kPreterite)},
        {"was", testing::verb({.is_linking = true, .verb_form = kPreterite})},
        {"were", testing::verb({.is_linking = true, .verb_form = kPreterite})},
        {"fell", verb_form(kPreterite)},
        {"shed", testing::noun().or_(verb_form(kLemma | kPreterite))},
        {"woke", verb_form(kPreterite)},
        {"stopped", verb_form(kPast)},
        {"stop", verb_form(kLemma)},
        {"studied", verb_form(kPast)},
        {"study", verb_form(kLemma)},
        {"admitted", verb_form(kPast)},
        {"admit", verb_form(kLemma)},
        {"wanted", verb_form(kPast)},
        {"want", verb_form(kLemma)},
        {"wan", verb_form(kLemma)},
        {"did", verb_form(kPreterite)},
        {"got", verb_form(kPreterite)},
        {"cleaned", verb_form(kPast)},
        {"clean", verb_form(kLemma)},
        {"injured", verb_form(kPast)},
        {"injure", verb_form(kLemma)},
        {"people", testing::noun({.is_plural = true})},
        {"the", testing::determiner()},
        {"walked", verb_form(kPast)},
        {"walk", verb_form(kLemma)},
        {"making", verb_form(VerbFormFlags::PROGRESSIVE)},
        {"make", verb_form(kLemma)},
        {"they", testing::pronoun({.is_plural = true, .person = Person::Third})},
        {"he", testing::pronoun({.is_singular = true, .person = Person::Third})},
        {"will", testing::noun().or_(testing::verb({.is_auxiliary = true}))},
        {"his", testing::determiner({.is_possessive = true})},
        {"changes", testing::noun({.is_plural = true}).or_(verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR))},
        {"free", testing::adjective()},
        {"is", testing::verb({.is_linking = true, .verb_form = VerbFormFlags::THIRD_PERSON_SINGULAR})},
        {"John's", testing::noun({.is_possessive = true})},
        {"to", DictWordMetadata{.preposition = true}},
        {"decides", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR)},
        {"decide", verb_form(kLemma)},
        {"seemed", verb_form(kPast)},
        {"seem", verb_form(kLemma)},
        {"idea", testing::noun()},
        {"an", testing::determiner()},
        {"runs", testing::noun({.is_plural = true}).or_(verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR))},
        {"run", testing::noun().or_(verb_form(kLemma))},
        {"gos", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR)},
        {"bit", testing::noun().or_(verb_form(kPreterite))},
        {"related", verb_form(kPast)},
        {"relate", verb_form(kLemma)},
        {"refers", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR)},
        {"work", testing::noun()},
        {"other", testing::adjective()},
    });
    return lexicon;
}

TEST(SimplePastToPastParticiple, ParticipleFromTheIrregularVerbTable) {
    // Made without a dictionary, unlike the "will" rule further down: the participle comes from
    // the table of irregular verbs.
    TableRule rule(past_forms_rows::kSimplePastToPastParticiple);
    // The contraction is accepted with a straight or a curly apostrophe. "had" is left alone after
    // "had" because its participle is spelled the same, so a replacement would change nothing.
    const RuleCase cases[] = {
        {"I have ⟦went⟧ home.", {lint(replace("gone")).message(use_participle("gone", "went"))}},
        {"She's ⟦ate⟧ already.", {lint(replace("eaten")).message(use_participle("eaten", "ate"))}},
        {"She’s ⟦ATE⟧ already.", {lint(replace("EATEN")).message(use_participle("eaten", "ATE"))}},
        {"It was ⟦broke⟧.", {lint(replace("broken")).message(use_participle("broken", "broke"))}},
        {"I have ⟦chose⟧.", {lint(replace("chosen")).message(use_participle("chosen", "chose"))}},
        // The participle is the simple past, or the table has no row for the word.
        {"They had had enough.", {}},
        {"They have were.", {}},
        // "shed", "id" and "wed" are words, not contractions; "be woke" is left alone.
        {"The shed fell over.", {}},
        {"The ID went missing.", {}},
        {"They wed went home.", {}},
        {"They were woke.", {}},
        // A space and a line break are two whitespace tokens.
        {"I have \nwent home.", {}},
        // The word begins a hyphenated compound.
        {"All copies have bit-for-bit equal files.", {}},
    };
    // The default message is empty because it differs with the verb; each row that expects a lint
    // sets its own.
    testing::expect_lints(rule, past_forms_lexicon(), cases, {"", LintKind::Grammar, 127});
}

TEST(HelpedPast, BaseFormsOfThePastForm) {
    // Needs the dictionary to tell real base forms from guesses made by cutting off an ending.
    HelpedPast rule(past_forms_lexicon().dictionary());
    // Taking "ed" off "stopped" leaves "stopp", which the lexicon lacks; one letter less gives
    // "stop". For "wanted" both steps give a known base form, so two suggestions are expected, the
    // longer one first. "went" has no such ending and gets "go" from the table. The fixture holds
    // neither "do" nor "get", the base forms of "did" and "got".
    const RuleCase cases[] = {
        {"It helped ⟦stopped⟧ the leak.", {lint(replace("stop"))}},
        {"It helped ⟦studied⟧ it.", {lint(replace("study"))}},
        {"It helped ⟦admitted⟧ it.", {lint(replace("admit"))}},
        {"It helped ⟦went⟧ home.", {lint(replace("go"))}},
        {"It Helped ⟦Stopped⟧ it.", {lint(replace("Stop"))}},
        // Every guess the dictionary knows as a base form, in order ("wan" is a verb too).
        {"It helped ⟦wanted⟧ it.", {lint(replace("want"), replace("wan"))}},
        {"We helped ⟦cleaned⟧ the room.", {lint(replace("clean"))}},
        {"It helped did it.", {}},
        {"It helped got it.", {}},
        // A noun after the past form: it describes the noun.
        {"We helped injured people.", {}},
    };
    testing::expect_lints(rule, past_forms_lexicon(), cases,
                          {"Use the base form of the verb after \"helped\".", LintKind::Grammar, 127});

    // The filter is also tried directly, since the sentences above show only what it lets through.
    std::vector<std::u32string> kept;
    // "stopp" and "zorp" are unknown and the empty candidate is dropped without harm. "WALK" is
    // found although the lexicon has "walk", and it is kept in the case it was given.
    for (std::u32string_view candidate : {U"stopp", U"stop", U"", U"zorp", U"WALK"}) {
        HelpedPast::keep_suggestion_if_lemma(*past_forms_lexicon().dictionary(), kept, candidate);
    }
    // The kept words stay in the order in which they were offered, and that order becomes the
    // order of the suggestions.
    EXPECT_EQ(kept, (std::vector<std::u32string>{U"stop", U"WALK"}));
}

TEST(WillNonLemma, SuggestionsAfterWillAndShall) {
    // This table rule is handed a dictionary, which it needs for rows such as "eats" to "eat",
    // where the base form is not an irregular one.
    TableRule rule(past_forms_rows::kWillNonLemma, RuleArgs{.dictionary = past_forms_lexicon().dictionary()});
    // The first suggestion puts the base form after "will" and the second drops "will". The
    // subject matters: "They" also gets the bare "eat", which "He" does not, since "He eat" would
    // be wrong. "shall" is replaced by "will", and capitals carry over to the whole suggestion.
    const RuleCase cases[] = {
        {"I ⟦will went⟧.", {lint(replace("will go"), replace("went"))}},
        {"I ⟦shall went⟧.", {lint(replace("will go"), replace("went"))}},
        {"I ⟦WILL WENT⟧.", {lint(replace("WILL GO"), replace("WENT"))}},
        {"They ⟦will eats⟧.", {lint(replace("will eat"), replace("eats"), replace("eat"))}},
        {"He ⟦will eats⟧.", {lint(replace("will eat"), replace("eats"))}},
        {"He ⟦will making⟧ it.", {lint(replace("will make"), replace("making"), replace("will be making"))}},
        // A regular past: the lint carries no suggestion.
        {"She ⟦will walked⟧.", {lint()}},
        // "will" the noun: after a determiner, an adjective or a possessive.
        {"The will was read.", {}},
        {"His will changes.", {}},
        {"Free will is real.", {}},
        {"John's will went missing.", {}},
        // "Will" the name, after another word of the chunk.
        {"Yesterday Will went home.", {}},
    };
    // These defaults apply to the row for "walked" too: it expects no suggestion, but still a lint
    // with this message and kind.
    testing::expect_lints(rule, past_forms_lexicon(), cases,
                          {"`Will` and `shall` should be followed by a verb in its base form.", LintKind::Grammar, 127});
}

TEST(InflectedVerbAfterTo, BaseFormAfterTo) {
    InflectedVerbAfterTo rule(past_forms_lexicon().dictionary());
    // "decides" without its "s" is "decide" and "seemed" without "ed" is "seem", both known as
    // base forms. "runs" would give "run", but that is also a noun in the fixture, so "to" may be
    // a plain preposition there. The "related" rows differ only in what follows: a noun, or an
    // adjective and a noun, keeps the rule quiet, and the end of the sentence does not.
    const RuleCase cases[] = {
        {"I want ⟦to decides⟧.", {lint(replace("to decide"))}},
        {"I want ⟦to seemed⟧.", {lint(replace("to seem"))}},
        {"⟦To seemed⟧ fine.", {lint(replace("To seem"))}},
        // The word before "to" takes no infinitive.
        {"An idea to seemed odd.", {}},
        // The stem is also a noun, or the word is too short to look at.
        {"It has to runs.", {}},
        {"It has to gos.", {}},
        // An "-ed" form before a noun phrase describes it.
        {"It refers to related work.", {}},
        {"It refers to related other work.", {}},
        {"It refers ⟦to related⟧.", {lint(replace("to relate"))}},
    };
    testing::expect_lints(rule, past_forms_lexicon(), cases,
                          {"The base form of the verb is needed here.", LintKind::WordChoice, 127});
}

TEST(PastForms, OnTheRealLexicon) {
    // With the real lexicon a word can have several readings at once, which is where false alarms
    // come from. Most of the sentences below are therefore ones that must stay unmarked.
    const Lexicon& real = Lexicon::real();
    TableRule participle(past_forms_rows::kSimplePastToPastParticiple);
    // "eaten", "gone" and "become" are already participles, and "become" is a base form as well;
    // none of them may be flagged after "has" or "have".
    const RuleCase participles[] = {
        {"I have ⟦went⟧ home.", {lint(replace("gone")).message(use_participle("gone", "went"))}},
        {"They had had enough.", {}},
        {"The shed fell over.", {}},
        {"She has eaten and they have gone home.", {}},
        {"The package has become a standard.", {}},
    };
    testing::expect_lints(participle, real, participles, {"", LintKind::Grammar, 127});

    HelpedPast helped(real.dictionary());
    // The second sentence has the same shape as the first up to the word after the past form:
    // "the" starts a new phrase, while "people" is the noun that "injured" describes.
    const RuleCase helped_cases[] = {
        {"We helped ⟦cleaned⟧ the room.", {lint(replace("clean"))}},
        {"We helped injured people.", {}},
    };
    testing::expect_lints(helped, real, helped_cases,
                          {"Use the base form of the verb after \"helped\".", LintKind::Grammar, 127});

    TableRule will(past_forms_rows::kWillNonLemma, RuleArgs{.dictionary = real.dictionary()});
    const RuleCase wills[] = {
        {"I ⟦will went⟧.", {lint(replace("will go"), replace("went"))}},
        // Base forms that are also past forms.
        {"Most packages will come from the main archive, and a command will let you choose.", {}},
        {"Free will is an old question.", {}},
        {"They will go home and we will stay.", {}},
    };
    testing::expect_lints(will, real, wills,
                          {"`Will` and `shall` should be followed by a verb in its base form.", LintKind::Grammar, 127});

    InflectedVerbAfterTo to(real.dictionary());
    // "required" and "authorized" stand right after "to" but describe the nouns behind them, so
    // they must not be turned into "to require" and "to authorize".
    const RuleCase tos[] = {
        {"I want ⟦to decides⟧.", {lint(replace("to decide"))}},
        {"I want to decide.", {}},
        {"Apply it to required packages and give access to authorized users only.", {}},
    };
    testing::expect_lints(to, real, tos, {"The base form of the verb is needed here.", LintKind::WordChoice, 127});
}

TEST(PastForms, BadInput) {
    const auto& dictionary = Lexicon::real().dictionary();
    // Held through the common base type, so one loop can run all four rules on the same document.
    std::vector<std::unique_ptr<linting::Linter>> rules;
    rules.push_back(std::make_unique<TableRule>(past_forms_rows::kSimplePastToPastParticiple));
    rules.push_back(std::make_unique<HelpedPast>(dictionary));
    rules.push_back(std::make_unique<TableRule>(past_forms_rows::kWillNonLemma, RuleArgs{.dictionary = dictionary}));
    rules.push_back(std::make_unique<InflectedVerbAfterTo>(dictionary));
    // Far longer than any real word. With "s" and "ed" added below, it reaches the code that cuts
    // endings off and looks up what is left.
    const std::string long_word(5000, 'a');
    // The empty text has no tokens, and "have", "to" and "will" stand alone, so a rule that looks
    // at the next word has none to find. The emoji and the Chinese characters take several bytes
    // in UTF-8, which would shift spans counted in the wrong unit.
    for (const std::string& text : {std::string(), std::string("have"), std::string("to"), std::string("will \n"),
                                    std::string("I 😀 have went 中文 will went 中"), "to " + long_word + "s",
                                    "helped " + long_word + "ed", "will " + long_word}) {
        // Names the text in any failure below, as the loops run over many combinations of text and
        // rule.
        SCOPED_TRACE(text);
        Document document = Lexicon::real().parse(text);
        for (auto& rule : rules) {
            for (const auto& found : rule->lint(document)) {
                // The end is exclusive, so it may equal the source size. The next check rules out
                // empty and reversed spans. No lint is required: a rule that finds nothing passes.
                EXPECT_LE(found.span.end, document.source().size());
                EXPECT_LT(found.span.start, found.span.end);
            }
        }
    }
}

}  // namespace
}  // namespace lexoran_core
