// The memo of the unit a driver runs over, and the one that is active on this thread.
#include "text/expr/unit_memo.h"

#include <algorithm>
#include <functional>

#include "text/expr/expr.h"

namespace lexoran_core::expr {
namespace {

// Keeps a per-thread pointer to the memo of the running driver and answers lookups through it. An
// Active scope sets the pointer and puts the previous one back when it ends. Lookups made for
// another unit get null or freshly computed work, and tables are found by the address of the
// expression that owns them.
thread_local UnitMemo* active = nullptr;

template <class Tables>
auto* find_table(Tables& tables, const void* owner) {
    for (auto& [known, table] : tables) {
        if (known == owner) return &table;
    }
    return static_cast<typename Tables::value_type::second_type*>(nullptr);
}

}  // namespace

UnitMemo* UnitMemo::of(Tokens tokens, std::u32string_view source) {
    UnitMemo* memo = active;
    if (memo == nullptr) return nullptr;
    // Address and length are compared, not contents, so a sub-list that starts at the same token
    // but is shorter is refused.
    if (memo->tokens_.data() != tokens.data() || memo->tokens_.size() != tokens.size()) return nullptr;
    if (memo->source_.data() != source.data() || memo->source_.size() != source.size()) return nullptr;
    return memo;
}

spell::WordId UnitMemo::word_id_of(const Token& token, std::u32string_view source) {
    UnitMemo* memo = active;
    if (memo != nullptr && memo->source_.data() == source.data() && memo->source_.size() == source.size()) {
        const Token* first = memo->tokens_.data();
        const std::size_t count = std::min(memo->tokens_.size(), kWordIds);
        // std::less orders pointers even into unrelated arrays, where the built-in operators
        // promise nothing. A token from elsewhere fails the test, and one that passes has an index
        // below 64, which keeps the shift defined.
        if (std::less_equal<const Token*>{}(first, &token) && std::less<const Token*>{}(&token, first + count)) {
            const auto index = static_cast<std::size_t>(&token - first);
            const std::uint64_t bit = std::uint64_t{1} << index;
            if (!(memo->word_ids_known_ & bit)) {
                memo->word_ids_[index] = spell::WordId::from_word_chars(token.get_ch(source)).hash;
                memo->word_ids_known_ |= bit;
            }
            return spell::WordId{memo->word_ids_[index]};
        }
    }
    return spell::WordId::from_word_chars(token.get_ch(source));
}

UnitMemo::Active::Active(UnitMemo& memo) : previous_(active) { active = &memo; }

UnitMemo::Active::~Active() { active = previous_; }

std::optional<std::size_t> UnitMemo::last_not_whitespace() {
    if (!last_not_whitespace_) {
        // Engages the outer optional with an empty inner one, so a unit of whitespace alone is
        // remembered as having no such token and is not scanned again.
        last_not_whitespace_.emplace();
        for (std::size_t i = tokens_.size(); i-- > 0;) {
            ++steps;
            if (!tokens_[i].kind.is_whitespace()) {
                *last_not_whitespace_ = i;
                break;
            }
        }
    }
    return *last_not_whitespace_;
}

std::vector<std::size_t>* UnitMemo::find_walk_results(const void* owner) { return find_table(walk_results_, owner); }

std::vector<std::size_t>& UnitMemo::make_walk_results(const void* owner) {
    // The extra slot is for the position just past the last token, where a walk may also stand.
    return walk_results_.emplace_back(owner, std::vector<std::size_t>(tokens_.size() + 1, kUnknown)).second;
}

// Asking changes the state: the first call for an owner records it, so call this once per long
// walk.
bool UnitMemo::walks_long_again(const void* owner) {
    for (std::size_t i = 0; i < walked_long_count_; ++i) {
        if (walked_long_[i] == owner) return true;
    }
    if (walked_long_count_ == walked_long_.size()) return true;
    walked_long_[walked_long_count_++] = owner;
    return false;
}

UnitMemo::RepetitionTable* UnitMemo::find_repetitions(const void* owner) { return find_table(repetitions_, owner); }

// Appends without looking for an existing table, and find_table returns the earliest match, so
// call find_repetitions first.
UnitMemo::RepetitionTable& UnitMemo::make_repetitions(const void* owner) {
    RepetitionTable& table = repetitions_.emplace_back(owner, RepetitionTable{}).second;
    table.from.assign(tokens_.size() + 1, std::nullopt);
    return table;
}

}  // namespace lexoran_core::expr
