// Decoders of the tagger table's records.
#include "tagger/tagger_table.h"

#include <array>

#include "upos_json.h"

namespace lexoran_pos_utils {

namespace json = common::json;

namespace {

// The position of a name here is the index that read_body switches on, and it equals the
// alternative's index in PatchCriteria::Variant. Reordering one of the three without the others
// would decode fields into the wrong condition.
constexpr std::array<std::string_view, 6> CRITERIA_NAMES = {
    "WordIsTaggedWith", "AnyWordIsTaggedWith", "SandwichTaggedWith", "WordIs", "NounPhraseAt", "Combined",
};

// Describes a field held through a unique_ptr: the condition is allocated first, then filled by
// the PatchCriteria reader, which may meet another Combined and recurse. The lambda captures the
// member pointer rather than an object, so one static record serves every Combined.
json::Field<criteria::Combined> owned(std::string_view name, std::unique_ptr<PatchCriteria> criteria::Combined::*member) {
    return {name, json::Presence::Required, [member](json::Reader& reader, criteria::Combined& out) {
                out.*member = std::make_unique<PatchCriteria>();
                read_value(reader, *(out.*member));
            }};
}

// Reads the body of variant `index` into `out`.
void read_body(json::Reader& reader, std::size_t index, PatchCriteria& out) {
    using namespace criteria;
    switch (index) {
    case 0: {
        // The record describes fields by member pointers and holds no data of the value being
        // read, so it is built once, on the first use of this variant.
        static const json::Record<WordIsTaggedWith> record(
            "WordIsTaggedWith", {json::required("relative", &WordIsTaggedWith::relative),
                                 json::required("is_tagged", &WordIsTaggedWith::is_tagged)});
        // The alternative is made active first and then filled in place, so a failed read can
        // leave it partly filled; callers check the reader.
        record.read(reader, out.value.emplace<WordIsTaggedWith>());
        return;
    }
    case 1: {
        static const json::Record<AnyWordIsTaggedWith> record(
            "AnyWordIsTaggedWith", {json::required("max_relative", &AnyWordIsTaggedWith::max_relative),
                                    json::required("is_tagged", &AnyWordIsTaggedWith::is_tagged)});
        record.read(reader, out.value.emplace<AnyWordIsTaggedWith>());
        return;
    }
    case 2: {
        static const json::Record<SandwichTaggedWith> record(
            "SandwichTaggedWith", {json::required("prev_word_tagged", &SandwichTaggedWith::prev_word_tagged),
                                   json::required("post_word_tagged", &SandwichTaggedWith::post_word_tagged)});
        record.read(reader, out.value.emplace<SandwichTaggedWith>());
        return;
    }
    case 3: {
        static const json::Record<WordIs> record(
            "WordIs", {json::required("relative", &WordIs::relative), json::required("word", &WordIs::word)});
        record.read(reader, out.value.emplace<WordIs>());
        return;
    }
    case 4: {
        static const json::Record<NounPhraseAt> record(
            "NounPhraseAt", {json::required("is_np", &NounPhraseAt::is_np),
                             json::required("relative", &NounPhraseAt::relative)});
        record.read(reader, out.value.emplace<NounPhraseAt>());
        return;
    }
    // Reached for index 5 only, since the caller rejects names that are not in CRITERIA_NAMES.
    default: {
        static const json::Record<Combined> record("Combined", {owned("a", &Combined::a), owned("b", &Combined::b)});
        record.read(reader, out.value.emplace<Combined>());
        return;
    }
    }
}

}  // namespace

void read_value(json::Reader& reader, FreqDict& out) {
    // Of a word given twice, the later tag stays.
    static const json::Record<FreqDict> record(
        "FreqDict", {{"mapping", json::Presence::Required, [](json::Reader& r, FreqDict& dict) {
                          // Entries from an earlier use of the same object do not survive a new
                          // read.
                          dict.mapping.clear();
                          if (!r.begin_object(json::errors::kExpectedMap)) return;
                          while (auto word = r.next_key()) {
                              UPOS tag{};
                              read_value(r, tag);
                              // Checked before storing: after an unreadable tag name, `tag` still
                              // has its initial value ADJ, which must not enter the dictionary as
                              // the word's tag.
                              if (r.failed()) return;
                              dict.mapping.insert_or_assign(std::move(*word), tag);
                          }
                          r.end_object();
                      }}});
    record.read(reader, out);
}

void read_value(json::Reader& reader, PatchCriteria& out) {
    const std::string expected = json::errors::expected_enum("PatchCriteria");
    if (reader.peek() == json::Kind::String) {
        // A bare name would be a variant without fields; every variant has fields.
        std::string name = reader.read_string();
        if (reader.failed()) return;
        for (auto known : CRITERIA_NAMES) {
            // A known name gets a fault about its missing body, an unknown one a fault that lists
            // the permitted names. "WordIs" as a bare string thus gives "invalid type: unit
            // variant, expected struct variant".
            if (known == name) {
                reader.fail(json::errors::invalid_type("unit variant", "struct variant"));
                return;
            }
        }
        reader.fail(json::errors::unknown_variant(name, CRITERIA_NAMES));
        return;
    }
    if (!reader.begin_object(expected)) return;
    auto key = reader.next_key();
    if (!key) {
        // No key means either an empty object or a fault in the reader; a fault already recorded
        // is kept instead of being replaced.
        if (!reader.failed()) reader.fail(json::errors::invalid_value("an empty map", expected));
        return;
    }
    std::size_t index = 0;
    while (index < CRITERIA_NAMES.size() && CRITERIA_NAMES[index] != *key) ++index;
    if (index == CRITERIA_NAMES.size()) {
        reader.fail(json::errors::unknown_variant(*key, CRITERIA_NAMES));
        return;
    }
    // The body is read between the two key requests: the first key chose the variant, and the
    // reader must have consumed its value before it can look for a second one.
    read_body(reader, index, out);
    if (reader.failed()) return;
    // Exactly one key is allowed, as a second variant would leave open which condition applies.
    if (reader.next_key()) {
        reader.fail(json::errors::invalid_value("a map with more than one key", expected));
        return;
    }
    reader.end_object();
}

void read_value(json::Reader& reader, Patch& out) {
    // The criteria field leads back to the PatchCriteria reader above, so a patch can hold a
    // condition of any depth.
    static const json::Record<Patch> record("Patch", {json::required("from", &Patch::from),
                                                      json::required("to", &Patch::to),
                                                      json::required("criteria", &Patch::criteria)});
    record.read(reader, out);
}

void read_value(json::Reader& reader, BrillTagger& out) {
    static const json::Record<BrillTagger> record(
        "BrillTagger", {json::required("base", &BrillTagger::base), json::required("patches", &BrillTagger::patches)});
    record.read(reader, out);
}

std::optional<json::Error> read_tagger_table(std::string_view text, BrillTagger& out) {
    return json::parse(text, out);
}

}  // namespace lexoran_pos_utils
