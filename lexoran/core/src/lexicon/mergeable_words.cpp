// Mergeable words. The open form is always looked up with a space between the words, also when
// the text joins them with a hyphen.
#include "lexicon/mergeable_words.h"

#include <algorithm>
#include <initializer_list>

#include "lexicon/fst_dictionary.h"

namespace lexoran_core::expr {

MergeableWords::MergeableWords(MergeTest test) : MergeableWords(spell::FstDictionary::DICT(), std::move(test)) {}

MergeableWords::MergeableWords(std::shared_ptr<const spell::Dictionary> dictionary, MergeTest test)
    : pair_(SequenceExpr().then_any_word().then_whitespace_or_hyphen().then_any_word()),
      dictionary_(std::move(dictionary)),
      test_(std::move(test)) {}

namespace {

// Pieces of text joined in an inline buffer, so that looking up ordinary words allocates nothing;
// long words spill to the heap.
class Joined {
public:
    Joined(std::initializer_list<std::u32string_view> parts) {
        std::size_t size = 0;
        for (auto part : parts) size += part.size();
        char32_t* out = inline_;
        if (size > std::size(inline_)) {
            spilled_.resize(size);
            out = spilled_.data();
        }
        char32_t* at = out;
        for (auto part : parts) at = std::copy(part.begin(), part.end(), at);
        view_ = std::u32string_view(out, size);
    }
    Joined(const Joined&) = delete;
    Joined& operator=(const Joined&) = delete;

    std::u32string_view view() const { return view_; }

private:
    char32_t inline_[48];
    std::u32string spilled_;
    std::u32string_view view_;
};

}  // namespace

bool MergeableWords::accepts(std::u32string_view first, std::u32string_view second) const {
    Joined closed{first, second};
    Joined open{first, U" ", second};
    return test_(dictionary_->get_word_metadata(closed.view()), dictionary_->get_word_metadata(open.view()));
}

std::optional<std::u32string> MergeableWords::get_merged_word(const Token& first, const Token& second,
                                                              std::u32string_view source) const {
    auto a = first.get_ch(source);
    auto b = second.get_ch(source);
    if (!accepts(a, b)) return std::nullopt;
    std::u32string closed(a);
    closed.append(b);
    return closed;
}

std::optional<Span> MergeableWords::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    auto found = pair_.run(cursor, tokens, source);
    if (!found || found->len() != 3) return std::nullopt;
    if (!accepts(tokens[cursor].get_ch(source), tokens[cursor + 2].get_ch(source))) return std::nullopt;
    return found;
}

}  // namespace lexoran_core::expr
