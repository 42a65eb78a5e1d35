// Reading word metadata, its sub-records, enumerations, flags, tags and word ids from JSON.
#include <gtest/gtest.h>

#include "common/json.h"
#include "text/dict_word_metadata.h"
#include "upos_json.h"

namespace lexoran_core {
namespace {

// Returns the parsed value, or nullopt when parsing reports a fault. The message is stored only if
// the caller passed a place for it, and on success that string is left untouched.
template <typename T>
std::optional<T> read(std::string_view text, std::string* error = nullptr) {
    T value{};
    // parse() hands back a fault, so a true condition means failure. A value that was filled in
    // part before the fault is dropped.
    if (auto fault = common::json::parse(text, value)) {
        if (error) *error = fault->message;
        return std::nullopt;
    }
    return value;
}

std::string fault(std::string_view text) {
    std::string error;
    // Expects the text to be rejected. It uses EXPECT because the ASSERT macros can stand only in
    // functions that return void, and this one returns the message.
    EXPECT_FALSE(read<DictWordMetadata>(text, &error).has_value()) << text;
    return error;
}

TEST(MetadataJson, ReadsTheAnnotationForms) {
    auto third = read<DictWordMetadata>(R"({"pronoun": {"is_singular": true, "person": "Third"}})");
    // ASSERT ends the test here on failure, so the dereference below is not reached with an empty
    // optional.
    ASSERT_TRUE(third);
    // The outer parentheses are needed: without them the preprocessor would split the braced
    // initializer at its comma into extra macro arguments.
    EXPECT_EQ(third->pronoun, (PronounData{.is_singular = true, .person = Person::Third}));

    auto both = read<DictWordMetadata>(R"({"noun": {"is_countable": true, "is_mass": true}})");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->noun, (NounData{.is_countable = true, .is_mass = true}));

    auto third_person = read<DictWordMetadata>(R"({"verb": {"verb_form": "THIRD_PERSON_SINGULAR"}})");
    ASSERT_TRUE(third_person);
    EXPECT_EQ(third_person->verb->verb_form, VerbFormFlags::THIRD_PERSON_SINGULAR);

    auto british = read<DictWordMetadata>(R"({"dialects": "BRITISH"})");
    ASSERT_TRUE(british);
    EXPECT_EQ(british->dialects, DialectFlags::BRITISH);

    // An empty object still makes the word an adjective; it just leaves the degree unstated.
    auto adjective = read<DictWordMetadata>(R"({"adjective": {}})");
    ASSERT_TRUE(adjective);
    EXPECT_TRUE(adjective->is_adjective());
    EXPECT_EQ(adjective->adjective->degree, std::nullopt);
}

TEST(MetadataJson, SkipsUnknownMembersAndReadsNullAsUnstated) {
    // Unknown members are skipped whole, nested arrays and objects included, so the result equals
    // a default record.
    EXPECT_EQ(read<DictWordMetadata>(R"({"slang": true, "//": "note", "rename_ok": [1, {"x": 2}]})"),
              DictWordMetadata{});
    // The unknown member sits inside "noun" here. It is dropped, but the noun record itself
    // remains, with nothing stated in it.
    auto abstract = read<DictWordMetadata>(R"({"noun": {"is_abstract": true}})");
    ASSERT_TRUE(abstract);
    EXPECT_EQ(abstract->noun, NounData{});
    EXPECT_EQ(read<DictWordMetadata>(R"({"swear": null, "noun": null, "derived_from": null})"), DictWordMetadata{});
    auto conjunction = read<DictWordMetadata>(R"({"conjunction": {"whatever": 1}})");
    ASSERT_TRUE(conjunction);
    EXPECT_TRUE(conjunction->is_conjunction());
    auto tagged = read<DictWordMetadata>(R"({"pos_tag": "NOUN", "np_member": true, "derived_from": {"hash": 7}})");
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->pos_tag, UPOS::NOUN);
    EXPECT_EQ(tagged->np_member, true);
    EXPECT_EQ(tagged->derived_from, spell::WordId{7});
    // An enumeration value may also be written as an object with the variant as its key and null
    // as its value.
    auto degree = read<DictWordMetadata>(R"({"adjective": {"degree": {"Superlative": null}}})");
    ASSERT_TRUE(degree);
    EXPECT_EQ(degree->adjective->degree, Degree::Superlative);
}

TEST(MetadataJson, Faults) {
    struct Case {
        std::string_view text;
        std::string_view message;
    };
    // Null is refused for "dialects" and "preposition", although the test above reads it as
    // unstated for "swear" and "noun". Names of variants and flags are case-sensitive. An array
    // that is too short reports its length, but one value too many, like the fourth for "verb",
    // gives "trailing characters".
    const Case cases[] = {
        {R"({"dialects": null})", "invalid type: null, expected a string value of `|` separated flags"},
        {R"({"preposition": null})", "invalid type: null, expected a boolean"},
        {R"({"common": "yes"})", "invalid type: string \"yes\", expected a boolean"},
        {R"({"noun": {}, "noun": {}})", "duplicate field `noun`"},
        {R"({"noun": {"is_mass": true, "is_mass": false}})", "duplicate field `is_mass`"},
        {R"({"pronoun": {"person": "third"}})", "unknown variant `third`, expected one of `First`, `Second`, `Third`"},
        {R"({"pos_tag": "Noun"})", "unknown variant `Noun`, expected one of `ADJ`, `ADP`, `ADV`, `AUX`, `CCONJ`, "
                                   "`DET`, `INTJ`, `NOUN`, `NUM`, `PART`, `PRON`, `PROPN`, `PUNCT`, `SCONJ`, `SYM`, "
                                   "`VERB`"},
        {R"({"dialects": "AMERICAN|"})", "encountered empty flag"},
        {R"({"orth_info": "lowercase"})", "unrecognized named flag"},
        {R"({"dialects": "0x100"})", "invalid hex flag"},
        {R"({"verb": {"verb_form": 2}})", "invalid type: integer `2`, expected a string value of `|` separated flags"},
        {R"(5)", "invalid type: integer `5`, expected struct DictWordMetadata"},
        {R"({"noun": true})", "invalid type: boolean `true`, expected struct NounData"},
        {R"({"adverb": "yes"})", "invalid type: string \"yes\", expected struct AdverbData"},
        {R"({"noun": [true]})", "invalid length 1, expected struct NounData with 6 elements"},
        {R"({"adjective": []})", "invalid length 0, expected struct AdjectiveData with 1 element"},
        {R"({"affix": [null]})", "invalid length 1, expected struct AffixData with 2 elements"},
        {R"({"verb": [null, null, null, null]})", "trailing characters"},
        {R"({"derived_from": {"value": 1}})", "missing field `hash`"},
    };
    for (const auto& c : cases) {
        // The input is streamed into the failure output, since the message alone does not tell
        // which row failed.
        EXPECT_EQ(fault(c.text), c.message) << c.text;
    }
}

TEST(MetadataJson, ArrayForms) {
    // The 17 values in declared order.
    auto full = read<DictWordMetadata>(
        R"([{"is_plural": true}, null, [null, true, "LEMMA"], [null], null, [], null, null,
            true, null, false, "BRITISH", "LOWERCASE", true, [42], null, "ADP"])");
    // Values are matched by position alone, so a new field in the middle of the record would shift
    // those behind it. Objects and arrays may be mixed: the first value is an object, the third an
    // array.
    ASSERT_TRUE(full);
    EXPECT_EQ(full->noun, (NounData{.is_plural = true}));
    EXPECT_EQ(full->verb, (VerbData{.is_auxiliary = true, .verb_form = VerbFormFlags::LEMMA}));
    // The fourth value is [null], a record that is present with its one field unstated. A plain
    // null in its place would mean no adjective at all.
    EXPECT_EQ(full->adjective, AdjectiveData{});
    EXPECT_TRUE(full->is_conjunction());
    EXPECT_TRUE(full->preposition);
    EXPECT_EQ(full->abbreviation, false);
    EXPECT_EQ(full->dialects, DialectFlags::BRITISH);
    EXPECT_EQ(full->orth_info, OrthFlags::LOWERCASE);
    EXPECT_TRUE(full->common);
    EXPECT_EQ(full->derived_from, spell::WordId{42});
    EXPECT_EQ(full->pos_tag, UPOS::ADP);

    // Nine of 17 values are given, and the fault reports the nine that were there. The next two
    // inputs sit on either side of the limit: 16 values give the length fault, 18 give "trailing
    // characters".
    EXPECT_EQ(fault("[null, null, null, null, null, null, null, null, true]"),
              "invalid length 9, expected struct DictWordMetadata with 17 elements");
    EXPECT_EQ(fault("[null, null, null, null, null, null, null, null, false, null, null, \"\", \"\", false, null, "
                    "null]"),
              "invalid length 16, expected struct DictWordMetadata with 17 elements");
    EXPECT_EQ(fault("[null, null, null, null, null, null, null, null, false, null, null, \"\", \"\", false, null, "
                    "null, null, null]"),
              "trailing characters");
    // Position decides here too: "Second" is the sixth value and lands in person, true is the
    // seventh and lands in is_subject.
    auto pronoun = read<PronounData>(R"([null, null, null, null, null, "Second", true, null])");
    ASSERT_TRUE(pronoun);
    EXPECT_EQ(pronoun->person, Person::Second);
    EXPECT_EQ(pronoun->is_subject, true);
}

TEST(MetadataJson, StandaloneValues) {
    EXPECT_EQ(read<UPOS>(R"("VERB")"), UPOS::VERB);
    EXPECT_EQ(read<UPOS>(R"({"SYM": null})"), UPOS::SYM);
    EXPECT_EQ(read<Person>(R"("First")"), Person::First);
    EXPECT_EQ(read<Degree>(R"("Comparative")"), Degree::Comparative);
    // Blanks around the separator are allowed, and the named flags are combined into one value.
    EXPECT_EQ(read<DialectFlags>(R"("CANADIAN | INDIAN")"), DialectFlags::CANADIAN | DialectFlags::INDIAN);
    EXPECT_EQ(read<VerbFormFlags>(R"("PAST | PAST_PARTICIPLE")"), VerbFormFlags::PAST | VerbFormFlags::PAST_PARTICIPLE);
    // A hexadecimal number can stand in for flag names, and blanks around it are ignored.
    EXPECT_EQ(read<OrthFlags>(R"(" 0x200 ")"), OrthFlags(std::uint16_t(0x200)));
    // This is the largest unsigned 64-bit value, 2^64 - 1. Reading it by way of a double would
    // round it to 2^64, so the exact match shows that all digits survive.
    EXPECT_EQ(read<spell::WordId>(R"([18446744073709551615])"), spell::WordId{18446744073709551615ull});
    // The outer optional says that the read succeeded and the inner one is the null that was read.
    // Comparing with a bare nullopt would instead mean a failed read.
    EXPECT_EQ(read<std::optional<NounData>>("null"), std::make_optional(std::optional<NounData>()));
    std::string error;
    EXPECT_FALSE(read<Person>("3", &error));
    EXPECT_EQ(error, "invalid type: integer `3`, expected enum Person");
}

}  // namespace
}  // namespace lexoran_core
