// A modal verb ("can", "mustn't", "cannot", ...), with or without the common misspellings that
// drop the apostrophe ("cant"). The two sets are built once and shared by every rule.
#pragma once

#include "text/patterns/word_set.h"

namespace lexoran_core::patterns {

// The modals in their fixed order.
inline constexpr std::string_view MODALS[] = {"can",  "can't", "could",  "may",  "might", "must",  "shall",
                                              "shan't", "should", "will", "won't", "would", "ought", "dare"};

// MODALS, each followed by "n't", then "cannot".
const WordSet& CACHED_WITHOUT_COMMON_ERRORS();
// MODALS, each followed by "n't" and by "nt", then "cannot".
const WordSet& CACHED_WITH_COMMON_ERRORS();

class ModalVerb final : public SingleTokenPattern {
public:
    static ModalVerb with_common_errors() { return ModalVerb(CACHED_WITH_COMMON_ERRORS()); }
    static ModalVerb without_common_errors() { return ModalVerb(CACHED_WITHOUT_COMMON_ERRORS()); }

    bool matches_token(const Token& token, std::u32string_view source) const override {
        return set_->matches_token(token, source);
    }
    std::optional<expr::FirstWords> first_words() const override { return set_->first_words(); }

private:
    explicit ModalVerb(const WordSet& set) : set_(&set) {}

    const WordSet* set_;
};

}  // namespace lexoran_core::patterns
