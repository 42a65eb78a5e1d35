// The verb of an existential clause agrees with the noun after it: "there is books", "are there
// reason", "was there cars", "there's cats".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/dictionary.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::there_is_agreement {

// Runs sentence by sentence and reads the dictionary given in the rule's arguments.
extern const kit::RuleRow kThereIsAgreement;

// A form of the noun in the other number, with the indefinite article it takes.
struct NounForm {
    std::u32string article;
    std::u32string noun;
    bool operator==(const NounForm&) const = default;
};

// The noun's plural (or singular) forms: its irregular counterpart, then the regular forms the
// dictionary knows, each with its article.
std::vector<NounForm> get_new_nouns(const spell::Dictionary& dictionary, std::u32string_view noun, bool plural);

}  // namespace lexoran_core::linting::there_is_agreement
