// The fixed word lists.
#include "text/patterns/fixed_word_sets.h"

namespace lexoran_core::patterns {

// The base class answers both matches_token and first_words from this one set, so a change to the
// list reaches both.
InflectionOfBe::InflectionOfBe()
    : FixedWordSetPattern(WordSet{"be", "am", "is", "are", "was", "were", "been", "being"}) {}

IndefiniteArticle::IndefiniteArticle() : FixedWordSetPattern(WordSet{"a", "an"}) {}

PrepositionalPrecederPattern::PrepositionalPrecederPattern()
    : FixedWordSetPattern(WordSet{"accustomed", "addicted",  "adjacent",  "allergic",    "attached", "attuned",
                                  "committed",  "connected", "dedicated", "devoted",     "immune",   "oblivious",
                                  "opposed",    "partial",   "prone",     "receptive",   "related",  "resistant",
                                  "sensitive",  "subject",   "susceptible", "used"}) {}

// The function-local static is built once, even when threads make the first call together, and the
// returned reference stays valid until static objects are destroyed at exit.
const PrepositionalPrecederPattern& prepositional_preceder() {
    static const PrepositionalPrecederPattern pattern;
    return pattern;
}

}  // namespace lexoran_core::patterns
