// Record decoding: declared fields, presence, duplicates, the array form, kept extra members,
// names from a fixed list, and the standard containers.
#include "common/json.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

namespace json = common::json;

// A learner's answer to a finding: five required strings, four that default to "".
struct Feedback {
    // The declaration order here is also the order of the brace lists that the tests compare
    // against, and it matches the order of the record below. Moving a member in one place without
    // the other shifts the expected values.
    std::string category, kind, source, original, replacement, message, outcome, before, after;
    bool operator==(const Feedback&) const = default;
};

// The JSON code calls this overload without naming the type. It is found by argument-dependent
// lookup, so it has to stay in the same namespace as Feedback.
void read_value(json::Reader& reader, Feedback& out) {
    // Built once, on the first call, and shared by later reads. The order of the entries fixes the
    // positions of the array form and which missing field is reported first; the name given here
    // turns up in messages such as "expected struct Feedback".
    static const json::Record<Feedback> record("Feedback", {
        json::required("category", &Feedback::category),
        json::required("kind", &Feedback::kind),
        json::required("source", &Feedback::source),
        json::required("original", &Feedback::original),
        json::defaulted("replacement", &Feedback::replacement),
        json::defaulted("message", &Feedback::message),
        json::required("outcome", &Feedback::outcome),
        json::defaulted("before", &Feedback::before),
        json::defaulted("after", &Feedback::after),
    });
    record.read(reader, out);
}

// A request line: typed keys, and every other member kept.
struct Request {
    // The initial value matters because the tests declare a plain `Request request;`, which would
    // otherwise leave the number indeterminate until a read fills it.
    std::uint64_t id = 0;
    std::string cmd;
    std::string text;
    // Both an absent key and an explicit null leave this empty, whereas `text` falls back to ""
    // when absent and rejects null.
    std::optional<std::string> word;
    std::optional<std::uint64_t> limit;
    std::optional<Feedback> feedback;
    // Receives the undeclared members with their values as parsed. If such a key is repeated at
    // the top level, the last value wins.
    json::ExtraMembers extra;
};

void read_value(json::Reader& reader, Request& out) {
    // The trailing member pointer is what turns on the keeping of undeclared members. It also
    // takes away the array form, so `[1,"ping"]` is refused for this type.
    static const json::Record<Request> record("Request", {
        json::required("id", &Request::id),
        json::required("cmd", &Request::cmd),
        json::defaulted("text", &Request::text),
        json::optional("word", &Request::word),
        json::optional("limit", &Request::limit),
        json::optional("feedback", &Request::feedback),
    }, &Request::extra);
    record.read(reader, out);
}

// Optional members that an array must still give, next to a defaulted optional one.
struct Noun {
    std::optional<bool> is_proper;
    std::optional<bool> is_plural;
    std::optional<std::uint64_t> derived_from;
};

void read_value(json::Reader& reader, Noun& out) {
    // In the array form, the two optional entries must be present, if only as null, while the
    // defaulted one may be left off the end. In the object form, all three may be absent.
    static const json::Record<Noun> record("Noun", {
        json::optional("is_proper", &Noun::is_proper),
        json::optional("is_plural", &Noun::is_plural),
        json::defaulted("derived_from", &Noun::derived_from),
    });
    record.read(reader, out);
}

// One declared field, which brings out the singular wording "with 1 element" in the length
// message.
struct Single {
    bool flag = false;
};

void read_value(json::Reader& reader, Single& out) {
    static const json::Record<Single> record("Single", {json::required("flag", &Single::flag)});
    record.read(reader, out);
}

// With no declared fields, `[]` is a complete array form and any element in it is already too
// many; an object may hold undeclared members, which are skipped.
struct Empty {};

void read_value(json::Reader& reader, Empty& out) {
    static const json::Record<Empty> record("Empty", {});
    record.read(reader, out);
}

}  // namespace fixture

namespace {

namespace json = common::json;
using fixture::Feedback;
using fixture::Request;

// Parses into a throwaway value and returns the fault with its position, or "" when the parse
// succeeds. An expected fault of "" therefore means the text is accepted.
template <class T>
std::string fault_of(std::string_view text) {
    T value{};
    auto error = json::parse(text, value);
    return error ? error->text() : "";
}

struct FaultCase {
    std::string text;
    std::string fault;
};

TEST(JsonRecord, ReadsAnObjectInAnyOrderWithDefaults) {
    Feedback feedback;
    auto error = json::parse(
        R"({"outcome":"dismissed","original":"teh","source":"rules","kind":"spelling","category":"spelling"})",
        feedback);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(feedback, (Feedback{"spelling", "spelling", "rules", "teh", "", "", "dismissed", "", ""}));

    Feedback with_extra;
    // `diag` is not declared, and this record has nowhere to keep it, so its values are skipped.
    // Being repeated, with a different type the second time, is no fault either.
    error = json::parse(
        R"({"category":"spelling","kind":"spelling","source":"rules","original":"teh","outcome":"dismissed",)"
        R"("diag":{"any":[1,null]},"diag":5})",
        with_extra);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(with_extra, feedback);
}

TEST(JsonRecord, ReadsTheArrayFormInDeclarationOrder) {
    Feedback seven;
    // Seven elements reach exactly as far as `outcome`, the last required field; `before` and
    // `after` then take their defaults.
    auto error = json::parse(R"(["spelling","spelling","rules","teh","the","Typo","accepted"])", seven);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(seven, (Feedback{"spelling", "spelling", "rules", "teh", "the", "Typo", "accepted", "", ""}));

    Feedback nine;
    // The values differ from one another, so two fields read in swapped positions would fail the
    // comparison.
    error = json::parse(R"(["c","k","s","o","r","m","accepted","b","a"])", nine);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(nine, (Feedback{"c", "k", "s", "o", "r", "m", "accepted", "b", "a"}));
}

TEST(JsonRecord, ReportsTheFirstFaultOfARecord) {
    // Columns count the characters consumed so far. In `{"kind":"a","kind":"b"}` the second key
    // ends at column 18, which is what is reported. With a blank on both sides of the key it ends
    // at 19 and the report says 20: the blank after it is consumed, the colon is not. The length
    // in a short array is the index of the first field that can't be filled: four elements give 6,
    // because positions 4 and 5 have defaults and `outcome` at 6 does not.
    const FaultCase cases[] = {
        {R"({"category":"c","kind":"k","source":"s","original":"o","outcome":"x","before":null})",
         "invalid type: null, expected a string at line 1 column 82"},
        {R"({"category":"c","kind":"k","source":"s","original":"o","outcome":"x","after":7})",
         "invalid type: integer `7`, expected a string at line 1 column 78"},
        // Required fields are looked for in declaration order, after the whole object is read.
        {R"({"category":"c","source":"s","original":"o"})", "missing field `kind` at line 1 column 44"},
        {"{}", "missing field `category` at line 1 column 2"},
        // A repeated field is reported right after its key, before its value is looked at.
        {R"({"kind":"a","kind":"b"})", "duplicate field `kind` at line 1 column 18"},
        {R"({"kind":"a", "kind" :"b"})", "duplicate field `kind` at line 1 column 20"},
        {R"({"kind":"a","kind"})", "duplicate field `kind` at line 1 column 18"},
        {R"({"kind":5,"kind":"b"})", "invalid type: integer `5`, expected a string at line 1 column 9"},
        {R"(["spelling","spelling","rules","teh","the","Typo"])",
         "invalid length 6, expected struct Feedback with 9 elements at line 1 column 50"},
        {R"(["c","k","s","o"])", "invalid length 6, expected struct Feedback with 9 elements at line 1 column 17"},
        {R"(["c","k","s"])", "invalid length 3, expected struct Feedback with 9 elements at line 1 column 13"},
        {"[]", "invalid length 0, expected struct Feedback with 9 elements at line 1 column 2"},
        {R"(["c","k","s","o","r","m","accepted","b","a","extra"])", "trailing characters at line 1 column 45"},
        {R"(["c","k","s","o","r","m","accepted","b","a",])", "trailing comma at line 1 column 45"},
        {R"(["c","k",3])", "invalid type: integer `3`, expected a string at line 1 column 10"},
        {R"("feedback")", "invalid type: string \"feedback\", expected struct Feedback at line 1 column 10"},
        {"null", "invalid type: null, expected struct Feedback at line 1 column 4"},
        {R"({"category":"c",)", "EOF while parsing a value at line 1 column 16"},
        {R"(["c")", "EOF while parsing a list at line 1 column 4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fault_of<Feedback>(c.text), c.fault) << c.text;
    }
}

TEST(JsonRecord, KeepsUndeclaredMembersAndNestedRecords) {
    Request request;
    // `tone` is undeclared and given twice, `word` is an explicit null, and `feedback` is decoded
    // through its own record.
    auto error = json::parse(
        R"({"id":7,"cmd":"feedback","tone":"a","word":null,"tone":"b","n":[1,{"x":null}],)"
        R"("feedback":{"category":"c","kind":"k","source":"s","original":"o","outcome":"accepted"}})",
        request);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(request.id, 7u);
    EXPECT_EQ(request.cmd, "feedback");
    EXPECT_EQ(request.text, "");
    EXPECT_EQ(request.word, std::nullopt);
    ASSERT_TRUE(request.feedback.has_value());
    EXPECT_EQ(request.feedback->outcome, "accepted");
    // nlohmann::json keeps object keys sorted, so `n` is printed before `tone` although it came
    // later in the input. The value "b" shows that the second `tone` replaced the first.
    EXPECT_EQ(nlohmann::json(request.extra).dump(), R"({"n":[1,{"x":null}],"tone":"b"})");

    Request plain;
    // A null is accepted for `feedback` because the member is optional; the Feedback record itself
    // refuses null.
    error = json::parse(R"({"id":4,"cmd":"check_fast","word":"x","feedback":null,"limit":3})", plain);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(plain.word, "x");
    EXPECT_EQ(plain.limit, 3u);
    EXPECT_EQ(plain.feedback, std::nullopt);
    EXPECT_TRUE(plain.extra.empty());
}

TEST(JsonRecord, ReportsRequestFaults) {
    // A negative integer is an invalid value for u64, but a fraction is an invalid type. Column 0
    // means that the value was refused before its opening bracket was consumed, while a refused
    // scalar such as `5` is consumed first and gives column 1. For a nested record, a missing
    // field is reported at the inner closing brace, column 48 in the `kind` example. The key
    // `extra` in the last case is an ordinary undeclared key, unrelated to the member of that
    // name.
    const FaultCase cases[] = {
        {R"({"cmd":"ping"})", "missing field `id` at line 1 column 14"},
        {R"({"id":3})", "missing field `cmd` at line 1 column 8"},
        {R"({"id":-1,"cmd":"ping"})", "invalid value: integer `-1`, expected u64 at line 1 column 8"},
        {R"({"id":1.5,"cmd":"ping"})", "invalid type: floating point `1.5`, expected u64 at line 1 column 9"},
        {R"({"id":1,"cmd":"ping"} {"id":2,"cmd":"ping"})", "trailing characters at line 1 column 23"},
        {R"({"id":5,"cmd":"x","text":null})", "invalid type: null, expected a string at line 1 column 29"},
        {R"({"id":5,"cmd":null})", "invalid type: null, expected a string at line 1 column 18"},
        {R"({"id":7,"cmd":"ping","text":"a","text":"b"})", "duplicate field `text` at line 1 column 38"},
        // Keys given twice in any object within an undeclared member.
        {R"({"id":7,"cmd":"x","counts":{"very":1,"very":9}})", "duplicate field `very` at line 1 column 43"},
        {R"({"id":7,"cmd":"x","fixes":[{"outcome":"a"},{"outcome":"a","outcome":"b"}]})",
         "duplicate field `outcome` at line 1 column 67"},
        {R"({"id":1,"cmd":"x","limit":-3})", "invalid value: integer `-3`, expected u64 at line 1 column 28"},
        {R"({"id":1,"cmd":"x","word":5})", "invalid type: integer `5`, expected a string at line 1 column 26"},
        {R"({"id":1,"cmd":"feedback","feedback":5})",
         "invalid type: integer `5`, expected struct Feedback at line 1 column 37"},
        {R"({"id":1,"cmd":"feedback","feedback":{"kind":"k"}})", "missing field `category` at line 1 column 48"},
        // A record that keeps other members has no array form.
        {R"([1,"ping"])", "invalid type: sequence, expected struct Request at line 1 column 0"},
        {"5", "invalid type: integer `5`, expected struct Request at line 1 column 1"},
        {R"({"id":1,"cmd":"x","extra":[1,})", "expected value at line 1 column 30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fault_of<Request>(c.text), c.fault) << c.text;
    }
}

// A fault names the value it is in: the field of a record, the element of a list, the member of
// a map, nested as deep as they go; a fault of the document itself names nothing.
TEST(JsonRecord, NamesThePlaceOfTheFault) {
    // The first argument serves to choose the type to decode into; it is taken by value, so each
    // call starts from a fresh one.
    const auto placed = [](auto value, std::string_view text) {
        auto error = json::parse(text, value);
        return error ? error->placed_text() : "";
    };
    // A missing or duplicate field is placed at the record that holds it, not at the field:
    // `feedback: missing field`. Elements of a record's array form are named by field, so the
    // seventh element is `feedback.outcome` rather than an index. At the top level there is no
    // prefix.
    const struct {
        std::string text;
        std::string fault;
    } requests[] = {
        {R"({"id":5,"cmd":"x","text":null})", "text: invalid type: null, expected a string at line 1 column 29"},
        {R"({"id":1,"cmd":"feedback","feedback":{"kind":"k"}})",
         "feedback: missing field `category` at line 1 column 48"},
        {R"({"cmd":"feedback","feedback":{"category":null,"kind":"k"},"id":1})",
         "feedback.category: invalid type: null, expected a string at line 1 column 45"},
        {R"({"id":1,"cmd":"feedback","feedback":["c","k","s","o","r","m",7]})",
         "feedback.outcome: invalid type: integer `7`, expected a string at line 1 column 62"},
        {R"({"id":1,"cmd":"feedback","feedback":{"kind":"k","kind":"k"}})",
         "feedback: duplicate field `kind` at line 1 column 54"},
        {R"({"id":1,"cmd":"x","extra":[1,})", "extra: expected value at line 1 column 30"},
        {R"({"cmd":"ping"})", "missing field `id` at line 1 column 14"},
        {"5", "invalid type: integer `5`, expected struct Request at line 1 column 1"},
    };
    for (const auto& c : requests) EXPECT_EQ(placed(Request{}, c.text), c.fault) << c.text;

    // List indexes count from zero and are written in brackets, with a dot before a field name
    // that follows.
    EXPECT_EQ(placed(std::vector<Feedback>{},
                     R"([["c","k","s","o","r","m","accepted"],{"category":"c","kind":"k","source":"s","original":"o","outcome":7}])"),
              "[1].outcome: invalid type: integer `7`, expected a string at line 1 column 104");
    // The path starts with the map key and goes on with the list index: the second element under
    // `b` is `b[1]`.
    EXPECT_EQ(placed(std::map<std::string, std::vector<int>>{}, R"({"a":[1],"b":[2,"x"]})"),
              "b[1]: invalid type: string \"x\", expected i32 at line 1 column 19");
    // The first fault keeps its place; the walk out of the values around it changes nothing.
    EXPECT_EQ(placed(std::vector<std::vector<int>>{}, R"([[1],[2,[3]],[4]])"),
              "[1][1]: invalid type: sequence, expected i32 at line 1 column 8");
}

TEST(JsonRecord, ArrayFormNeedsOptionalFieldsButNotDefaultedOnes) {
    fixture::Noun noun;
    // The null counts as a given element, so both optional positions are filled and the defaulted
    // third may be left out. Without it, `[true]` stops at length 1.
    auto error = json::parse("[true, null]", noun);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(noun.is_proper, true);
    EXPECT_EQ(noun.is_plural, std::nullopt);
    EXPECT_EQ(noun.derived_from, std::nullopt);

    fixture::Noun object;
    // Absent optional fields are no fault in the object form, and the undeclared `is_abstract` is
    // skipped.
    error = json::parse(R"({"derived_from":12,"is_abstract":true})", object);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(object.derived_from, 12u);
    EXPECT_EQ(object.is_proper, std::nullopt);

    // An array that is too long is reported at the first surplus element: in `[null, null, 5, 6]`
    // that is the `6` at column 17.
    const FaultCase cases[] = {
        {"[true]", "invalid length 1, expected struct Noun with 3 elements at line 1 column 6"},
        {"[null, null, 5, 6]", "trailing characters at line 1 column 17"},
        {R"({"is_proper":"yes"})", "invalid type: string \"yes\", expected a boolean at line 1 column 18"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fault_of<fixture::Noun>(c.text), c.fault) << c.text;
    }
    EXPECT_EQ(fault_of<fixture::Single>("[]"), "invalid length 0, expected struct Single with 1 element at line 1 column 2");
    EXPECT_EQ(fault_of<fixture::Empty>("[]"), "");
    EXPECT_EQ(fault_of<fixture::Empty>("[1]"), "trailing characters at line 1 column 2");
    EXPECT_EQ(fault_of<fixture::Empty>(R"({"a":1})"), "");
}

TEST(JsonRecord, ReadsContainersOfValues) {
    std::vector<Feedback> list;
    // The two forms may be mixed within one list, since the form is chosen separately for each
    // element.
    auto error = json::parse(R"([["c","k","s","o","r","m","accepted"], {"category":"c","kind":"k","source":"s","original":"o","outcome":"never"}])", list);
    ASSERT_FALSE(error) << error->text();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].outcome, "never");

    std::map<std::string, std::vector<std::optional<int>>> map;
    // Unlike a declared record field, a repeated map key is accepted. The later value replaces the
    // earlier one rather than adding to it, so `b` ends as {3}, not {1, null, 3}.
    error = json::parse(R"({"b":[1,null],"a":[],"b":[3]})", map);
    ASSERT_FALSE(error) << error->text();
    // Checked before the `map["b"]` lookup, because operator[] would insert a missing key and
    // change the size.
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map["b"], (std::vector<std::optional<int>>{3}));

    EXPECT_EQ(fault_of<std::vector<std::string>>(R"({"a":1})"),
              "invalid type: map, expected a sequence at line 1 column 0");
    EXPECT_EQ(fault_of<std::vector<std::string>>(R"(["a",1])"),
              "invalid type: integer `1`, expected a string at line 1 column 6");
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((fault_of<std::map<std::string, int>>("[1]")), "invalid type: sequence, expected a map at line 1 column 0");
}

TEST(JsonRecord, ReadsNamesFromAFixedList) {
    // The result of a read is a position in this array, so the order of the names decides the
    // expected indexes below.
    static constexpr std::array<std::string_view, 3> kPersons = {"First", "Second", "Third"};
    // A name may stand alone as a string or as the single key of an object whose value is null.
    // The match is case-sensitive, so "third" is unknown. An empty index goes with a fault, which
    // keeps it apart from index 0, the valid result for "First".
    const struct {
        std::string text;
        std::optional<std::size_t> index;
        std::string fault;
    } cases[] = {
        {R"("Third")", 2, ""},
        {R"( {"First" : null} )", 0, ""},
        {R"("third")", std::nullopt, "unknown variant `third`, expected one of `First`, `Second`, `Third` at line 1 column 7"},
        {R"({"Fourth":null})", std::nullopt,
         "unknown variant `Fourth`, expected one of `First`, `Second`, `Third` at line 1 column 9"},
        {R"({"Third":1})", std::nullopt, "invalid type: integer `1`, expected unit at line 1 column 10"},
        {R"({"Third":null,"First":null})", std::nullopt, "trailing characters at line 1 column 14"},
        {"{}", std::nullopt, "invalid type: map, expected enum Person at line 1 column 1"},
        {"5", std::nullopt, "invalid type: integer `5`, expected enum Person at line 1 column 1"},
    };
    for (const auto& c : cases) {
        json::Reader reader(c.text);
        auto index = json::read_variant(reader, "Person", kPersons);
        // The reader is driven by hand here instead of through json::parse, so the end of the
        // document has to be checked explicitly. Calling this after a failed read is fine: the
        // cases expect the earlier fault to be still in place.
        reader.finish();
        EXPECT_EQ(index, c.index) << c.text;
        EXPECT_EQ(reader.failed() ? reader.error().text() : "", c.fault) << c.text;
    }
    // Two names are joined with "or"; the list of three above is worded "one of" with commas.
    static constexpr std::array<std::string_view, 2> kKinds = {"suffix", "prefix"};
    json::Reader reader(R"("infix")");
    json::read_variant(reader, "AffixEntryKind", kKinds);
    EXPECT_EQ(reader.error().message, "unknown variant `infix`, expected `suffix` or `prefix`");
}

}  // namespace
