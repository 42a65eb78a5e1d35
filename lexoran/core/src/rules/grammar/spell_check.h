// The spelling rule: every word the dictionary does not know in the checked dialect gets a lint
// with up to three corrections, ranked for the writer. Suggestions are cached per written word
// for the life of the rule; those of a long document's words are searched for ahead, on a few
// threads. The user's own words are removed later, by the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/lru_cache.h"
#include "text/dict_word_metadata.h"
#include "text/dictionary.h"
#include "linting/linter.h"
#include "text/expr/expr_ptr.h"

namespace lexoran_core::linting {

class SpellCheck final : public Linter {
public:
    static constexpr std::size_t kCacheCapacity = 10'000;
    static constexpr std::size_t kMaxSuggestions = 3;
    static constexpr std::size_t kCandidateLimit = 200;
    // A document with at least this many misspelled words (or words in capitals) that the cache
    // lacks has their suggestions searched for ahead, on up to kLookAheadThreads threads (the
    // calling one among them): each search costs milliseconds, a thread a fraction of one.
    static constexpr std::size_t kLookAheadFrom = 100;
    static constexpr unsigned kLookAheadThreads = 4;

    SpellCheck(std::shared_ptr<const spell::Dictionary> dictionary, Dialect dialect);

    // One lint per misspelled word token, in document order. Updates the cache, so one document
    // at a time.
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    // The suggestions of the document's misspelled words that the cache lacks, found on several
    // threads for a long document: each search reads only the dictionary, which is immutable,
    // and its own thread's scratch, and what it gives depends on the word alone. The cache is
    // left as it is; the runs on the paragraphs take what was found as they come to it, so the
    // cache changes as if they had searched themselves.
    void look_ahead(const Document& document) override;
    std::string_view description() const override;
    OwnSentences own_sentences() const override;

private:
    // Up to three corrections, best first, before capitals are copied from the word, and the
    // edit distance of the best one (0 when there is none).
    struct Suggestions {
        std::vector<std::u32string> words;
        std::uint8_t best_distance = 0;
    };
    // The word's suggestions, from the cache when it has them.
    const Suggestions& suggest(std::u32string_view word);
    bool is_misspelled(const Token& token, std::u32string_view word) const;
    // A word of the checked dialect is one edit away (an insertion, a deletion, a substitution
    // or a transposition of the word in lower case).
    bool is_one_slip_from_a_word(std::u32string_view word) const;
    // An acronym made a verb or given a plural: "ACKing", "NATed", "PBXes".
    bool is_verb_of_acronym(std::u32string_view word) const;
    // A name made of one to three capitals and a capitalised word: "KMail", "IBus", "BBEdit",
    // "AWStats". A shift slip ("TEh") leaves no word of three letters behind its capitals.
    bool is_prefixed_name(std::u32string_view word) const;
    // A name the dictionary holds without its accents: "Raphaël", "Raphaël's". Accents on other
    // words are slips ("paínt", "évaluate").
    bool is_accented_name(std::u32string_view word) const;
    // The dictionary holds the word in the checked dialect, in these capitals or in lower case.
    bool knows(std::u32string_view word) const;
    // "Git’s", "submodule's": the possessive of a singular noun the dictionary knows, though the
    // list gives that noun no possessive form of its own.
    bool is_possessive_of_known_noun(std::u32string_view word) const;
    // The dictionary holds the word with other capitals, in the checked dialect ("Debian").
    bool knows_in_other_capitals(std::u32string_view word) const;
    // Token i is a part of a hyphenated word that the dictionary holds whole ("Wi-Fi"), a suffix
    // joined with a hyphen ("n-th") or a name's part in lower case ("debian-user").
    // The run of words joined by hyphens that a token stands in, from its first word to its last,
    // and whether the list holds it whole: the same for every word of the run, so the check of a
    // document works it out once a run.
    struct HyphenatedRun {
        std::size_t first = 0;
        std::size_t last = 0;
        bool known = false;
    };
    bool is_part_of_known_hyphenation(const Document& document, std::size_t i,
                                      std::optional<HyphenatedRun>& run) const;
    Suggestions uncached_suggest_correct_spelling(std::u32string_view word) const;

    std::shared_ptr<const spell::Dictionary> dictionary_;
    common::LruCache<std::u32string, Suggestions> cache_{kCacheCapacity};
    // What the latest look-ahead found, each entry taken by the first search for its word.
    std::unordered_map<std::u32string, Suggestions> ahead_;
    Dialect dialect_;
    // Finds the "s" of a plural written "word(s)", which is no misspelling.
    expr::BoxedExpr parenthetical_plural_s_;
};

}  // namespace lexoran_core::linting
