// Applying an affix replacement to a word.
#include "lexicon/wordfile/affix_replacement.h"

#include "text/utf8_text.h"

namespace lexoran_core::spell::wordfile {

// Turns an affix rule read as text into one that works on characters, failing when its condition
// does not parse, and applies such a rule at the end or the start of a word.
std::variant<AffixReplacement, Error> HumanReadableAffixReplacement::to_normal() const {
    auto condition_or_error = Matcher::parse(condition);
    if (auto* error = std::get_if<MatcherError>(&condition_or_error)) return InvalidCondition{*error};
    return AffixReplacement{decode_utf8_lossy(remove), decode_utf8_lossy(add),
                            std::move(std::get<Matcher>(condition_or_error))};
}

std::optional<std::u32string> AffixReplacement::apply(std::u32string_view word, AffixEntryKind kind) const {
    const std::size_t width = condition.size();
    // Both lengths are checked first, as the subtractions and `substr` calls below rely on them.
    if (word.size() < width || word.size() < remove.size()) return std::nullopt;
    if (kind == AffixEntryKind::Suffix) {
        if (!condition.matches(word.substr(word.size() - width)) || !word.ends_with(remove)) return std::nullopt;
        // Taking "y" off "city" and adding "ies" gives "cities".
        std::u32string derived(word.substr(0, word.size() - remove.size()));
        derived += add;
        return derived;
    }
    if (!condition.matches(word.substr(0, width)) || !word.starts_with(remove)) return std::nullopt;
    std::u32string derived = add;
    // With nothing to remove and "un" to add, "do" gives "undo".
    derived += word.substr(remove.size());
    return derived;
}

}  // namespace lexoran_core::spell::wordfile
