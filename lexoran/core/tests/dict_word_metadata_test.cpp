// Word metadata: flag texts, merging, `or`, tag inference, predicates and dialect display.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "text/dict_word_metadata.h"
#include "word_metadata.h"

namespace lexoran_core {
namespace {

// Pins down the behaviour of word metadata as plain values: flag sets read from text, records of
// optional facts, and the questions asked of them. The flag tests parse text into sets of
// different widths, while the later tests build small records and check how they merge, compare,
// infer a tag and answer predicates. A value may be true, false or unstated, and most of the
// merge, equality and predicate cases turn on that difference. In the table row below, exactly one
// of the two optionals must be filled, since the loop reads the error whenever the bits are
// absent.
struct FlagTextCase {
    std::string_view text;
    std::optional<std::uint8_t> bits;  // nothing: an error
    std::optional<FlagParseError> error;
};

// Blank text is a valid empty set with bits 0, but a blank piece next to a bar is an error. Names
// must match in exact case, and so must the "0x" prefix. Names and hex pieces can be mixed:
// "INDIAN | 0x20" gives 0x10 | 0x20 = 0x30.
TEST(DialectFlagsText, ParsesNamesHexAndRejectsBadPieces) {
    const FlagTextCase cases[] = {
        {"", 0, {}},
        {"   ", 0, {}},
        {"AMERICAN | BRITISH", 9, {}},
        {"AMERICAN|BRITISH", 9, {}},
        {"  AMERICAN | BRITISH  ", 9, {}},
        {"AMERICAN|", {}, FlagParseError::EmptyFlag},
        {"| AMERICAN", {}, FlagParseError::EmptyFlag},
        {"american", {}, FlagParseError::UnrecognizedNamedFlag},
        {"0x3", 3, {}},
        {"0x+3", 3, {}},
        {"0x40", 0x40, {}},
        {"0xff", 0xff, {}},
        {"0x100", {}, FlagParseError::InvalidHexFlag},
        {"0x", {}, FlagParseError::InvalidHexFlag},
        {"0xg", {}, FlagParseError::InvalidHexFlag},
        {"0X3", {}, FlagParseError::UnrecognizedNamedFlag},
        {"INDIAN | 0x20", 0x30, {}},
    };
    for (const auto& c : cases) {
        auto result = DialectFlags::parse(c.text);
        // A stated 0 still counts as present here, so the blank texts take this branch and must
        // give an empty set, not an error.
        if (c.bits) {
            // The assertion leaves the test at the first wrong alternative; without it, the
            // std::get below would throw instead of naming the text that failed.
            ASSERT_TRUE(std::holds_alternative<DialectFlags>(result)) << c.text;
            EXPECT_EQ(std::get<DialectFlags>(result).bits(), *c.bits) << c.text;
        } else {
            ASSERT_TRUE(std::holds_alternative<FlagParseError>(result)) << c.text;
            EXPECT_EQ(std::get<FlagParseError>(result), *c.error) << c.text;
        }
    }
}

TEST(FlagText, WidthDecidesWhichHexValuesFit) {
    // The same text is an error for the dialect flags, whose largest value is 0xff, but fits here
    // because these flags are 16 bits wide.
    auto orth = OrthFlags::parse("0x100");
    ASSERT_TRUE(std::holds_alternative<OrthFlags>(orth));
    EXPECT_EQ(std::get<OrthFlags>(orth), OrthFlags::ROMAN_NUMERALS);

    // A bit pattern is kept as read, even where the test treats it as having no name, and it still
    // combines with named flags: 0x200 | 0x1 = 0x201.
    auto unnamed = OrthFlags::parse("0x200");
    ASSERT_TRUE(std::holds_alternative<OrthFlags>(unnamed));
    EXPECT_EQ(std::get<OrthFlags>(unnamed).bits(), 0x200);
    EXPECT_EQ(std::get<OrthFlags>(unnamed) | OrthFlags::LOWERCASE, OrthFlags(std::uint16_t(0x201)));

    // This is one more than the largest 16-bit value 0xffff. If the parse wrongly succeeded,
    // std::get would throw and fail the test.
    EXPECT_EQ(std::get<FlagParseError>(OrthFlags::parse("0x10000")), FlagParseError::InvalidHexFlag);
    auto verb = VerbFormFlags::parse("PAST | PAST_PARTICIPLE");
    ASSERT_TRUE(std::holds_alternative<VerbFormFlags>(verb));
    EXPECT_EQ(std::get<VerbFormFlags>(verb), VerbFormFlags::PAST | VerbFormFlags::PAST_PARTICIPLE);
    // The verb forms use 32 bits, so eight hex digits of f still fit, while 0x100000000 needs a
    // 33rd bit and is refused.
    EXPECT_EQ(std::get<VerbFormFlags>(VerbFormFlags::parse("0xffffffff")).bits(), 0xffffffffu);
    EXPECT_EQ(std::get<FlagParseError>(VerbFormFlags::parse("0x100000000")), FlagParseError::InvalidHexFlag);
}

TEST(FlagText, ErrorMessages) {
    EXPECT_EQ(message(FlagParseError::EmptyFlag), "encountered empty flag");
    EXPECT_EQ(message(FlagParseError::UnrecognizedNamedFlag), "unrecognized named flag");
    EXPECT_EQ(message(FlagParseError::InvalidHexFlag), "invalid hex flag");
}

// A name lookup takes one exact name and answers nothing for an unknown one, where parse reports
// an error kind instead.
TEST(FlagSetOps, FromNameAndSetOperations) {
    EXPECT_EQ(DialectFlags::from_name("BRITISH"), DialectFlags::BRITISH);
    EXPECT_EQ(DialectFlags::from_name("British"), std::nullopt);
    EXPECT_EQ(VerbFormFlags::from_name("THIRD_PERSON_SINGULAR"), VerbFormFlags::THIRD_PERSON_SINGULAR);
    EXPECT_EQ(OrthFlags::from_name("ROMAN_NUMERALS"), OrthFlags::ROMAN_NUMERALS);

    const DialectFlags both = DialectFlags::AMERICAN | DialectFlags::BRITISH;
    EXPECT_TRUE(both.contains(DialectFlags::BRITISH));
    // contains asks for all the bits of its argument, so one missing dialect makes it false;
    // intersects, in the next check, is satisfied by a single shared bit.
    EXPECT_FALSE(both.contains(DialectFlags::BRITISH | DialectFlags::INDIAN));
    EXPECT_TRUE(both.intersects(DialectFlags::BRITISH | DialectFlags::INDIAN));
    EXPECT_EQ(both & DialectFlags::BRITISH, DialectFlags::BRITISH);
    EXPECT_TRUE(DialectFlags().empty());
    EXPECT_EQ(DialectFlags(Dialect::Canadian), DialectFlags::CANADIAN);
}

// The formatter honours fill, alignment and width like a string: "British" has 7 letters, so width
// 10 adds 3 spaces in front, and "Indian" has 6, so width 9 adds 3 stars behind.
TEST(DialectDisplay, NameWithPadding) {
    EXPECT_EQ(fmt::format("{}", Dialect::British), "British");
    EXPECT_EQ(fmt::format("{:>10}", Dialect::British), "   British");
    EXPECT_EQ(fmt::format("{:*<9}", Dialect::Indian), "Indian***");
    EXPECT_EQ(display_name(Dialect::American), "American");
    EXPECT_EQ(display_name(Dialect::Canadian), "Canadian");
    EXPECT_EQ(display_name(Dialect::Australian), "Australian");
}

TEST(DialectMembership, EmptySetMeansEveryDialect) {
    // No dialect is set on a fresh record, and that reads as no restriction. Code that clears the
    // flags therefore widens a word to every dialect instead of removing it from them.
    DictWordMetadata any;
    EXPECT_TRUE(any.belongs_to(Dialect::Indian));
    DictWordMetadata british;
    british.dialects = DialectFlags::BRITISH;
    EXPECT_TRUE(british.belongs_to(Dialect::British));
    EXPECT_FALSE(british.belongs_to(Dialect::American));
}

using testing::noun;
using testing::verb;

TEST(Merge, StatedValuesWinAndOpenOnesAreFilled) {
    {
        // The receiver's stated true survives the other side's stated false, while the mass
        // quality it left open is taken over. Merging in the opposite order would leave the plural
        // false.
        DictWordMetadata r = noun({.is_plural = true});
        r.merge(noun({.is_plural = false, .is_mass = true}));
        EXPECT_EQ(r, noun({.is_plural = true, .is_mass = true}));
    }
    {
        // Verb forms are bit sets, so two stated values are united here, unlike the yes-or-no
        // qualities, where the receiver's value wins.
        DictWordMetadata r = verb({.verb_form = VerbFormFlags::PAST});
        r.merge(verb({.verb_form = VerbFormFlags::PRETERITE}));
        EXPECT_EQ(r.verb->verb_form, VerbFormFlags::PAST | VerbFormFlags::PRETERITE);
    }
    {
        // A side without verb forms adds nothing and takes nothing away, whichever side it is.
        // When both leave them open, the result stays unstated and does not become a stated empty
        // set.
        DictWordMetadata r = verb({.is_linking = true});
        r.merge(verb({.verb_form = VerbFormFlags::LEMMA}));
        EXPECT_EQ(r.verb->verb_form, VerbFormFlags::LEMMA);
        DictWordMetadata s = verb({.verb_form = VerbFormFlags::LEMMA});
        s.merge(verb({}));
        EXPECT_EQ(s.verb->verb_form, VerbFormFlags::LEMMA);
        DictWordMetadata t = verb({});
        t.merge(verb({}));
        EXPECT_EQ(t.verb->verb_form, std::nullopt);
    }
    {
        // A record the receiver lacks altogether is taken over whole, with its stated and unstated
        // fields as they are.
        DictWordMetadata r;
        const DictWordMetadata v = verb({.is_auxiliary = true, .verb_form = VerbFormFlags::LEMMA});
        r.merge(v);
        EXPECT_EQ(r, v);
    }
    {
        // A stated false is an answer, not a gap: it holds against a true from the right side, and
        // only the unstated value gives way. The order of the operands therefore matters.
        DictWordMetadata stated_false;
        stated_false.swear = false;
        DictWordMetadata stated_true;
        stated_true.swear = true;
        DictWordMetadata unstated;
        EXPECT_EQ(stated_false.or_(stated_true).swear, false);
        EXPECT_EQ(unstated.or_(stated_true).swear, true);
    }
    {
        // Dialect bits are united, and the plain booleans become true if the other side has them
        // set.
        DictWordMetadata r;
        r.dialects = DialectFlags::BRITISH;
        DictWordMetadata o;
        o.dialects = DialectFlags::AMERICAN;
        o.preposition = true;
        o.common = true;
        o.orth_info = OrthFlags::LOWERCASE;
        r.merge(o);
        EXPECT_EQ(r.dialects, DialectFlags::AMERICAN | DialectFlags::BRITISH);
        EXPECT_TRUE(r.preposition);
        EXPECT_TRUE(r.common);
        EXPECT_EQ(r.orth_info, OrthFlags::LOWERCASE);
    }
    {
        // The degree follows the rule for single values: an adjective record without one takes the
        // other's, but a stated superlative is not replaced by a comparative.
        DictWordMetadata plain;
        plain.adjective = AdjectiveData{};
        DictWordMetadata comparative;
        comparative.adjective = AdjectiveData{Degree::Comparative};
        DictWordMetadata superlative;
        superlative.adjective = AdjectiveData{Degree::Superlative};
        EXPECT_EQ(plain.or_(comparative).adjective->degree, Degree::Comparative);
        EXPECT_EQ(superlative.or_(comparative).adjective->degree, Degree::Superlative);
    }
    {
        // Both sides name a source word, so the receiver's id 1 stays. The tag, the phrase
        // membership and the conjunction record are open in the receiver and are filled.
        DictWordMetadata r;
        r.derived_from = spell::WordId{1};
        DictWordMetadata o;
        o.derived_from = spell::WordId{2};
        o.pos_tag = UPOS::NOUN;
        o.np_member = true;
        o.conjunction = ConjunctionData{};
        r.merge(o);
        EXPECT_EQ(r.derived_from, spell::WordId{1});
        EXPECT_EQ(r.pos_tag, UPOS::NOUN);
        EXPECT_EQ(r.np_member, true);
        EXPECT_TRUE(r.is_conjunction());
    }
}

// Fields are settled one by one inside a record both sides have: the number stays as the receiver
// states it, although the person comes from the other side. The returned reference is the receiver
// itself, so calls can be chained.
TEST(Merge, PronounPersonAndReturnsReceiver) {
    DictWordMetadata r;
    r.pronoun = PronounData{.is_singular = true};
    DictWordMetadata o;
    o.pronoun = PronounData{.is_singular = false, .person = Person::Third};
    DictWordMetadata& same = r.merge(o);
    EXPECT_EQ(&same, &r);
    EXPECT_EQ(r.pronoun->is_singular, true);
    EXPECT_EQ(r.pronoun->person, Person::Third);
}

// or_ gives a new value and must leave both operands untouched. Comparing its result with the left
// operand tells whether the right one added anything, which holds only if merging known facts
// yields an equal record.
TEST(Or, LeavesInputsAloneAndTellsWhetherAnythingIsNew) {
    DictWordMetadata f = noun({.is_plural = true});
    f.verb = VerbData{.verb_form = VerbFormFlags::PAST | VerbFormFlags::LEMMA};
    const DictWordMetadata f_before = f;

    // The noun record is present but states nothing, and the left side already has a noun record,
    // so this must not count as news.
    const DictWordMetadata says_nothing_new = noun({});
    // PAST is already among the left side's forms PAST | LEMMA, so the union is unchanged;
    // PRETERITE below adds a bit and makes the result differ.
    DictWordMetadata same_bits = verb({.verb_form = VerbFormFlags::PAST});
    DictWordMetadata new_bit = verb({.verb_form = VerbFormFlags::PRETERITE});
    DictWordMetadata new_field = noun({.is_mass = true});
    DictWordMetadata adjective;
    // An adjective record with nothing stated is still news, because its mere presence makes the
    // word an adjective.
    adjective.adjective = AdjectiveData{};

    EXPECT_EQ(f.or_(says_nothing_new), f);
    EXPECT_EQ(f.or_(same_bits), f);
    EXPECT_NE(f.or_(new_bit), f);
    EXPECT_NE(f.or_(new_field), f);
    EXPECT_NE(f.or_(adjective), f);
    EXPECT_EQ(f, f_before);
    EXPECT_EQ(new_field, noun({.is_mass = true}));
}

// Equality sees three levels apart: no record, a record that leaves a field open, and a record
// that states it false. Treating any two as equal would hide changes that merging and the
// predicates depend on.
TEST(Equality, DistinguishesUnstatedFromFalseAndUnnamedBits) {
    EXPECT_NE(noun({.is_proper = false}), noun({}));
    EXPECT_NE(noun({}), DictWordMetadata{});
    DictWordMetadata a;
    a.orth_info = OrthFlags(std::uint16_t(0x200));
    EXPECT_NE(a, DictWordMetadata{});
    DictWordMetadata b;
    b.conjunction = ConjunctionData{};
    DictWordMetadata c;
    c.conjunction = ConjunctionData{};
    EXPECT_EQ(b, c);
}

// A stated tag wins over what the records suggest; otherwise exactly one candidate is needed. A
// word that is both noun and verb gives nothing, a noun stated as proper gives nothing, and a
// stated auxiliary turns VERB into AUX. Affix, swear and common marks suggest no tag.
TEST(InferPosTag, OneCandidateOrNone) {
    DictWordMetadata tagged = noun({});
    tagged.pos_tag = UPOS::VERB;
    DictWordMetadata noun_verb = noun({});
    noun_verb.verb = VerbData{};
    DictWordMetadata preposition;
    preposition.preposition = true;
    DictWordMetadata adjective;
    adjective.adjective = AdjectiveData{};
    DictWordMetadata adverb;
    adverb.adverb = AdverbData{};
    DictWordMetadata conjunction;
    conjunction.conjunction = ConjunctionData{};
    DictWordMetadata determiner;
    determiner.determiner = DeterminerData{};
    DictWordMetadata pronoun;
    pronoun.pronoun = PronounData{};
    DictWordMetadata affix_swear;
    affix_swear.affix = AffixData{};
    affix_swear.swear = true;
    affix_swear.common = true;

    const std::pair<DictWordMetadata, std::optional<UPOS>> cases[] = {
        {tagged, UPOS::VERB},
        {DictWordMetadata{}, std::nullopt},
        {noun({}), UPOS::NOUN},
        {noun({.is_proper = true}), std::nullopt},
        {noun({.is_proper = false}), UPOS::NOUN},
        {noun_verb, std::nullopt},
        {verb({.is_auxiliary = true}), UPOS::AUX},
        {verb({}), UPOS::VERB},
        {verb({.is_auxiliary = false}), UPOS::VERB},
        {preposition, UPOS::ADP},
        {adjective, UPOS::ADJ},
        {adverb, UPOS::ADV},
        {conjunction, UPOS::CCONJ},
        {determiner, UPOS::DET},
        {pronoun, UPOS::PRON},
        {affix_swear, std::nullopt},
    };
    // The failure text carries the row number, counted from zero, to find the case in the table
    // above.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].first.infer_pos_tag(), cases[i].second) << "case " << i;
    }
}

// Calls each listed member predicate on the record and keeps the answers in list order, so that an
// index into the result is an index into WORD_CLASS_PREDICATES.
std::vector<bool> evaluate(const DictWordMetadata& m) {
    std::vector<bool> out;
    for (WordClassPredicate p : WORD_CLASS_PREDICATES) out.push_back((m.*p)());
    return out;
}

TEST(Predicates, FamilyRuleOnAbsentPresentAndStatedRecords) {
    // Without records even the "non" predicates are false: they say that a word of that class
    // lacks a quality, not that it is outside the class.
    for (bool value : evaluate(DictWordMetadata{})) EXPECT_FALSE(value);

    // With an empty noun record: the presence predicate and every partner of the noun qualities.
    const std::vector<bool> with_noun = evaluate(noun({}));
    // Comparing whole vectors also checks the length, so adding or moving a predicate means
    // changing the 45 and the indexes here together with the list.
    std::vector<bool> expected(45, false);
    expected[0] = true;  // is_noun
    expected[2] = true;  // is_non_proper_noun
    expected[4] = true;  // is_non_plural_noun
    expected[6] = true;  // is_non_mass_noun
    expected[8] = true;  // is_non_possessive_noun
    EXPECT_EQ(with_noun, expected);

    // A stated false and an unstated quality both make the "non" predicate true, so with the
    // record present exactly one of each pair holds.
    EXPECT_TRUE(noun({.is_proper = false}).is_non_proper_noun());
    EXPECT_FALSE(noun({.is_proper = false}).is_proper_noun());
    EXPECT_TRUE(noun({.is_proper = true}).is_proper_noun());
    EXPECT_FALSE(noun({.is_proper = true}).is_non_proper_noun());

    DictWordMetadata pronoun;
    // The object quality is stated false and the subject quality is left open; both must satisfy
    // their "non" predicate.
    pronoun.pronoun = PronounData{.is_reflexive = true, .is_object = false};
    EXPECT_TRUE(pronoun.is_reflexive_pronoun());
    EXPECT_TRUE(pronoun.is_non_object_pronoun());
    EXPECT_TRUE(pronoun.is_non_subject_pronoun());
    EXPECT_FALSE(pronoun.is_object_pronoun());

    DictWordMetadata adverb;
    adverb.adverb = AdverbData{.is_frequency = true};
    EXPECT_TRUE(adverb.is_frequency_adverb());
    EXPECT_TRUE(adverb.is_non_degree_adverb());
    EXPECT_TRUE(verb({.is_linking = true}).is_linking_verb());
    EXPECT_TRUE(verb({.is_linking = true}).is_non_auxiliary_verb());
}

// Ties chosen positions to predicates by comparing member pointers, including the last one, 44 of
// 45. The index-based expectations for an empty noun record rely on this order.
TEST(Predicates, ListOrderMatchesNames) {
    EXPECT_EQ(WORD_CLASS_PREDICATES[0], &DictWordMetadata::is_noun);
    EXPECT_EQ(WORD_CLASS_PREDICATES[9], &DictWordMetadata::is_pronoun);
    EXPECT_EQ(WORD_CLASS_PREDICATES[24], &DictWordMetadata::is_determiner);
    EXPECT_EQ(WORD_CLASS_PREDICATES[31], &DictWordMetadata::is_verb);
    EXPECT_EQ(WORD_CLASS_PREDICATES[36], &DictWordMetadata::is_conjunction);
    EXPECT_EQ(WORD_CLASS_PREDICATES[37], &DictWordMetadata::is_adjective);
    EXPECT_EQ(WORD_CLASS_PREDICATES[38], &DictWordMetadata::is_adverb);
    EXPECT_EQ(WORD_CLASS_PREDICATES[44], &DictWordMetadata::is_non_degree_adverb);
}

}  // namespace
}  // namespace lexoran_core
