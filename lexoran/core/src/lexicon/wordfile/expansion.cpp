// Converting an affix flag's definition into its working form.
#include "lexicon/wordfile/expansion.h"

namespace lexoran_core::spell::wordfile {

// Builds the working form of one affix flag, returning at the first replacement whose condition
// fails, so a partly converted expansion never gets out. It is rvalue-qualified because target is
// moved away, which leaves the source object used up.
std::variant<Expansion, Error> HumanReadableExpansion::to_normal() && {
    Expansion out;
    out.replacements.reserve(replacements.size());
    for (const auto& replacement : replacements) {
        auto normal = replacement.to_normal();
        if (auto* error = std::get_if<Error>(&normal)) return std::move(*error);
        out.replacements.push_back(std::move(std::get<AffixReplacement>(normal)));
    }
    out.base_metadata = base_metadata;
    out.target = std::move(target);
    out.kind = kind;
    out.cross_product = cross_product;
    return out;
}

}  // namespace lexoran_core::spell::wordfile
