// The shared modal sets; function-local statics make the first build safe across threads.
#include "text/patterns/modal_verb.h"

#include <string>

namespace lexoran_core::patterns {

namespace {

WordSet build(bool with_errors) {
    WordSet set;
    for (auto modal : MODALS) set.add(modal);
    for (auto modal : MODALS) {
        set.add(std::string(modal) + "n't");
        if (with_errors) set.add(std::string(modal) + "nt");
    }
    set.add("cannot");
    return set;
}

}  // namespace

const WordSet& CACHED_WITHOUT_COMMON_ERRORS() {
    static const WordSet set = build(false);
    return set;
}

const WordSet& CACHED_WITH_COMMON_ERRORS() {
    static const WordSet set = build(true);
    return set;
}

}  // namespace lexoran_core::patterns
