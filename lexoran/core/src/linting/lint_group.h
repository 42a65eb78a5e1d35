// The registry that owns rules under unique names and runs the enabled ones over a document:
// plain rules over the whole document, chunk rules chunk by chunk and sentence rules sentence by
// sentence. Chunk and sentence results are cached per unit, so that re-checking a text after a
// small edit re-runs the expression rules only on the units that changed.
//
// A cached result is reused only where it cannot differ from a fresh one: the unit's
// characters, its tokens (kinds, metadata, tags and noun-phrase marks, relative positions, the
// place in the unit of a quotation mark's partner) and the configuration (and set of rules) it
// was computed under must all be equal, and so must the characters outside the unit that any
// of its lints covers and those within kContextReach of the unit: rules see the unit's tokens,
// the characters they cover and those around them (a mark glued to a word, the rest of its
// line), so nothing else can change their answer.
//
// Within a unit, a rule whose expression can only start at certain words (`Expr::first_words`)
// is tried only at the tokens that read one of them, and one that can start anywhere but whose
// matches hold key words (`Expr::key_words`) only in the units that read one of those, and one
// without key words only in the units where each clause of its key tests (`Expr::key_tests`)
// passes at a token; a plain rule that is an expression rule of the chunk or sentence unit runs,
// and is cached, with the chunk or sentence rules, and one that reads one paragraph at a time
// paragraph by paragraph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/fst_dictionary.h"
#include "linting/expr_linter.h"
#include "linting/flat_config.h"
#include "linting/linter.h"
#include "text/document.h"

namespace lexoran_core::linting {

// How many characters on either side of its unit a rule of a chunk or sentence may read.
inline constexpr std::size_t kContextReach = 256;

class UnitCache;
class Passes;

class LintGroup final : public Linter {
public:
    // Which rules run. Registering a rule never enables it; builders set this afterwards.
    FlatConfig config;

    // No rules, an empty configuration, empty caches and a fresh hashing seed.
    static LintGroup empty();

    LintGroup(LintGroup&&) noexcept;
    LintGroup& operator=(LintGroup&&) noexcept;
    ~LintGroup() override;

    // Whether any rule of the group (plain, chunk or sentence) has exactly this name.
    bool contains_key(std::string_view name) const;

    // Register a rule under a copy of the name. A name that is already taken, in any of the
    // three kinds, keeps its rule: the new one is dropped and the name goes on the list of
    // duplicate names.
    void add(std::string_view name, std::unique_ptr<Linter> rule);
    void add_chunk_expr_linter(std::string_view name, std::unique_ptr<ExprLinter> rule);
    void add_sentence_expr_linter(std::string_view name, std::unique_ptr<ExprLinter> rule);
    // Registers every rule of the other group in its kind as the three above do, and appends
    // the other group's duplicate names to this one's. Its configuration is not taken.
    void add_all(LintGroup other);

    // The names registered again after their first rule, in the order they came; none until
    // the first one.
    const std::optional<std::vector<std::string>>& duplicate_names() const { return duplicate_names_; }

    // Every registered name: plain rules, then chunk rules, then sentence rules, each in name order.
    std::vector<std::string_view> iter_keys() const;

    // Takes over the other group's rules (replacing rules of the same name and kind) and the on
    // and off entries of its configuration; its caches are dropped.
    void merge_from(LintGroup other);
    // On or off for every registered name; none removes every registered name's entry.
    void set_all_rules_to(std::optional<bool> value);

    // Every enabled rule's lints by rule name. A plain rule's list is in its own order, a chunk
    // or sentence rule's unit by unit in document order. Updates the caches.
    std::map<std::string, std::vector<Lint>> organized_lints(const Document& document);

    // Each cache holds 1,000 units unless raised here: a caller that checks long texts makes room
    // for all their chunks and sentences, so that a re-check finds every unchanged one. A cache
    // is never made smaller.
    void reserve_unit_caches(std::size_t chunks, std::size_t sentences);
    std::size_t chunk_cache_capacity() const;
    std::size_t sentence_cache_capacity() const;

    // The lists of organized_lints concatenated in rule-name order.
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override;

    template <class Rule>
    using RuleMap = std::map<std::string, std::unique_ptr<Rule>, std::less<>>;
    // The rules by kind, each ordered by name byte by byte.
    const RuleMap<Linter>& linters() const { return linters_; }
    const RuleMap<ExprLinter>& chunk_expr_linters() const { return chunk_expr_linters_; }
    const RuleMap<ExprLinter>& sentence_expr_linters() const { return sentence_expr_linters_; }

private:
    LintGroup();
    // Checks the configuration and the rules (and those of the nested groups whose rules joined
    // the passes) against those the caches were last filled under; any change starts a new
    // generation, and only entries of the current one are reused. New rules also rebuild the
    // passes.
    void settle_generation();
    void note_rules_changed() {
        rules_changed_ = true;
        ++rules_version_;
    }
    // Every enabled rule's list, in name order (the order of the settled rules), into the
    // passes' lists, which the caller takes. False for a document without tokens: the
    // expression rules then get no list.
    bool run(const Document& document);
    // Whether the name is free; a taken one goes on the list of duplicate names.
    bool claim_name(std::string_view name);

    RuleMap<Linter> linters_;
    RuleMap<ExprLinter> chunk_expr_linters_;
    RuleMap<ExprLinter> sentence_expr_linters_;
    std::optional<std::vector<std::string>> duplicate_names_;
    std::unique_ptr<UnitCache> chunk_expr_cache_;
    std::unique_ptr<UnitCache> sentence_expr_cache_;
    std::unique_ptr<UnitCache> paragraph_cache_;
    std::unique_ptr<Passes> passes_;
    // Seeds both hashes of every cache key of this group.
    std::uint64_t hash_seed_;

    FlatConfig settled_config_;
    std::uint64_t settled_config_hash_ = 0;
    // The revision of `config` last compared with `settled_config_`.
    std::uint64_t settled_revision_ = 0;
    std::uint64_t generation_ = 0;
    bool rules_changed_ = true;
    // Counts every change to the set of rules, so that a group holding this one as a rule sees it.
    std::uint64_t rules_version_ = 0;
};

}  // namespace lexoran_core::linting
