// The lint group: registration, merging, configuration of every rule, and the three passes with
// their per-unit result caches.
#include "linting/lint_group.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "common/hash.h"
#include "common/lru_cache.h"
#include "linting/merged_rule.h"
#include "linting/unit_tokens.h"

namespace lexoran_core::linting {

namespace {

constexpr std::size_t kCacheCapacity = 1000;

// A unit's characters, those around it that its rules may read, and the configuration, each
// hashed with the group's seed. The key only finds an entry; the entry itself says whether it
// applies (see UnitResult).
struct UnitKey {
    std::uint64_t text_hash = 0;
    std::uint64_t around_hash = 0;
    std::uint64_t config_hash = 0;
    bool operator==(const UnitKey&) const = default;
};

struct UnitKeyHash {
    std::size_t operator()(const UnitKey& key) const {
        return key.text_hash ^ (key.around_hash * 0xC2B2AE3D27D4EB4FULL) ^ (key.config_hash * 0x9E3779B97F4A7C15ULL);
    }
};

// One unit's lints, with everything they were computed from.
struct UnitResult {
    // The group's configuration generation at the time.
    std::uint64_t generation = 0;
    // Where the unit began; the lints' spans are as computed there.
    std::size_t start = 0;
    // How far the lints reach before the unit, and the characters from there to the end of the
    // unit or of the furthest lint, whichever is later.
    std::size_t reach_before = 0;
    std::u32string chars;
    // The unit's tokens, spans relative to `start`; shared with the entries of the other passes
    // whose unit is the same stretch (a sentence of one chunk, a paragraph of one sentence).
    std::shared_ptr<const std::vector<Token>> tokens;
    // Each enabled rule that found something: its place in the enabled list and its lints.
    std::vector<std::pair<std::size_t, std::vector<Lint>>> lints;
};

// Hashes of the text's stretches of up to kContextReach characters, each in constant time:
// polynomial prefix hashes modulo the prime 2^61 - 1 in a base that the group's seed picks, made
// once a check, so that hashing the characters around every unit costs no more than one pass.
class StretchHashes {
public:
    void reset(std::u32string_view source, std::uint64_t seed) {
        base_ = 256 + seed % (kPrime - 512);
        prefix_.resize(source.size() + 1);
        prefix_[0] = 0;
        for (std::size_t i = 0; i < source.size(); ++i) prefix_[i + 1] = add(mul(prefix_[i], base_), source[i] + 1u);
        powers_.resize(kContextReach + 1);
        powers_[0] = 1;
        for (std::size_t k = 1; k <= kContextReach; ++k) powers_[k] = mul(powers_[k - 1], base_);
    }

    // The characters within kContextReach of the unit on either side, fewer at an end of the
    // text; their number on each side is hashed too, so a unit nearer an end never matches.
    std::uint64_t around(Span unit, std::uint64_t seed) const {
        const std::size_t before = std::min(unit.start, kContextReach);
        const std::size_t after = std::min(prefix_.size() - 1 - unit.end, kContextReach);
        common::Hasher hasher(seed);
        hasher.write_u64(before);
        hasher.write_u64(of(unit.start - before, unit.start));
        hasher.write_u64(after);
        hasher.write_u64(of(unit.end, unit.end + after));
        return hasher.finish();
    }

private:
    static constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;
    static std::uint64_t reduce(std::uint64_t r) { return r >= kPrime ? r - kPrime : r; }
    static std::uint64_t add(std::uint64_t a, std::uint64_t b) { return reduce(a + b); }
    static std::uint64_t mul(std::uint64_t a, std::uint64_t b) {
        __extension__ typedef unsigned __int128 Wide;
        const Wide product = static_cast<Wide>(a) * b;
        return reduce(reduce((static_cast<std::uint64_t>(product) & kPrime) + static_cast<std::uint64_t>(product >> 61)));
    }
    std::uint64_t of(std::size_t from, std::size_t to) const {
        return reduce(prefix_[to] + kPrime - mul(prefix_[from], powers_[to - from]));
    }

    std::uint64_t base_ = 0;
    std::vector<std::uint64_t> prefix_;
    std::vector<std::uint64_t> powers_;
};

// `verified` is a copy of the unit's tokens already found to be the document's in this run (that
// of the same stretch in the pass before), or null: an entry sharing it needs no comparison.
bool applies(const UnitResult& stored, Tokens unit, std::size_t first_index, Span unit_span,
             std::u32string_view source, std::uint64_t generation, const std::vector<Token>* verified) {
    if (stored.generation != generation) return false;
    if (unit_span.start < stored.reach_before) return false;
    std::size_t from = unit_span.start - stored.reach_before;
    if (source.size() - from < stored.chars.size()) return false;
    if (source.substr(from, stored.chars.size()) != stored.chars) return false;
    return stored.tokens.get() == verified || same_tokens(unit, unit_span.start, first_index, *stored.tokens);
}

void add_lints_of_match(const ExprLinter& rule, Tokens unit, std::u32string_view source, Span match,
                        std::vector<Lint>& out) {
    MatchContext context{unit.first(match.start), unit.subspan(match.end)};
    if (auto lint = rule.match_to_lint_with_context(match.get_content(unit), source, context)) {
        out.push_back(std::move(*lint));
    }
}

// The lints of the matches at the given cursors only, added to `out`, in the order and with the
// overlap rule of the match driver: at every other cursor the expression cannot match, so the
// driver would skip it. The unit's memo is the caller's, shared by every rule tried there.
void run_at(const ExprLinter& rule, Tokens unit, std::u32string_view source,
            std::span<const std::pair<std::uint32_t, std::uint32_t>> candidates, std::vector<Lint>& out) {
    const expr::Expr& expression = rule.expr();
    std::size_t last_end = 0;
    for (const auto& [index, cursor] : candidates) {
        ++expr::steps;
        auto found = expression.run(cursor, unit, source);
        if (!found || found->start < last_end) continue;
        last_end = found->end;
        add_lints_of_match(rule, unit, source, *found, out);
    }
}

}  // namespace

// The rules of one pass and where each can start: expression rules chunk by chunk or sentence by
// sentence, or plain rules that read one paragraph at a time, paragraph by paragraph.
struct ExprPass {
    struct Rule {
        std::string_view name;
        // Null for a plain rule that reads one paragraph at a time (`paragraph_rule`).
        const ExprLinter* rule;
        // Registered as a plain rule, so its result list must exist even for an empty document.
        bool plain;
        // No known first words: tried at every token.
        bool anywhere;
        // Of those, one with key words is tried only in the units that hold one of them.
        bool keyed;
        // A rule of a nested group: enabled by that group's configuration, under the group's
        // name in this one's.
        const FlatConfig* member_of = nullptr;
        std::string_view group;
        // A sub-rule of a merged rule, enabled with it under its name: its list only goes into
        // the merged rule's.
        bool part = false;
        // A sub-rule that passes over the units without any of its key words.
        bool needs_key = false;
        // A plain rule that reads one paragraph at a time, run on each paragraph as a document of
        // its own.
        Linter* paragraph_rule = nullptr;
        // Of the rules tried at every token, without key words: the tests of which a unit must
        // pass all for the rule to run there (none: it runs in every unit).
        expr::KeyTests tests;
    };

    struct CharsHash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view chars) const { return std::hash<std::u32string_view>{}(chars); }
    };

    std::vector<Rule> rules;
    // Folded first word to the rules (their places in `rules`, ascending) that can start there,
    // or, for a keyed rule, that can match in a unit holding it; a place with kKeyMark added is
    // that of a rule that needs the word somewhere in the unit.
    std::unordered_map<std::u32string, std::vector<std::uint32_t>, CharsHash, std::equal_to<>> by_word;
    static constexpr std::uint32_t kKeyMark = 1u << 31;

    // Settled with the configuration: the enabled rules (places in `rules`, ascending), each
    // rule's place among them or -1, and the places among them of those tried at every token.
    std::vector<std::uint32_t> enabled;
    std::vector<std::int32_t> slot;
    std::vector<std::uint32_t> anywhere;

    // Its place in `rules`.
    std::uint32_t add(std::string_view name, const ExprLinter& rule, bool plain, const FlatConfig* member_of = nullptr,
                      std::string_view group = {}) {
        const auto ordinal = static_cast<std::uint32_t>(rules.size());
        auto words = rule.expr().first_words();
        const bool anywhere = !words;
        if (anywhere) words = rule.expr().key_words();
        rules.push_back(Rule{name, &rule, plain, anywhere, anywhere && words.has_value(), member_of, group});
        if (anywhere && !words) {
            // The clauses of fewer tests first: they are the cheaper to walk.
            rules.back().tests = rule.expr().key_tests();
            std::stable_sort(rules.back().tests.begin(), rules.back().tests.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
        }
        if (words) {
            for (auto& word : *words) by_word[std::move(word)].push_back(ordinal);
        }
        return ordinal;
    }

    // A plain rule that reads one paragraph at a time: tried in every unit.
    void add_paragraph_rule(std::string_view name, Linter& rule) {
        rules.push_back(Rule{name, nullptr, true, true, false});
        rules.back().paragraph_rule = &rule;
    }

    // A merged rule's sub-rule, under the merged rule's name; `keys` are the words of which a
    // unit must hold one for the sub-rule to run there.
    std::uint32_t add_part(std::string_view name, const ExprLinter& rule, std::optional<expr::FirstWords> keys) {
        const std::uint32_t ordinal = add(name, rule, false);
        rules[ordinal].part = true;
        if (keys) {
            rules[ordinal].needs_key = true;
            for (auto& word : *keys) by_word[std::move(word)].push_back(ordinal | kKeyMark);
        }
        return ordinal;
    }

    bool is_enabled(const Rule& rule, const FlatConfig& config) const {
        if (rule.member_of) return config.is_rule_enabled(rule.group) && rule.member_of->is_rule_enabled(rule.name);
        return config.is_rule_enabled(rule.name);
    }

    void settle(const FlatConfig& config) {
        enabled.clear();
        anywhere.clear();
        slot.assign(rules.size(), -1);
        for (std::uint32_t ordinal = 0; ordinal < rules.size(); ++ordinal) {
            if (!is_enabled(rules[ordinal], config)) continue;
            slot[ordinal] = static_cast<std::int32_t>(enabled.size());
            if (rules[ordinal].anywhere && !rules[ordinal].keyed) {
                anywhere.push_back(static_cast<std::uint32_t>(enabled.size()));
            }
            enabled.push_back(ordinal);
        }
    }
};

class Passes {
public:
    ExprPass chunks;
    ExprPass sentences;
    ExprPass paragraphs;
    // Plain rules that run over the whole document themselves.
    std::vector<std::pair<std::string_view, Linter*>> whole_document;

    // A plain rule that is a group of expression rules only: its rules run in the passes, and
    // its list is theirs joined in their name order, as the group itself would give it.
    struct Nested {
        std::string_view name;
        const LintGroup* group;
        // The group's configuration revision and rules version when its rules joined.
        std::uint64_t revision;
        std::uint64_t rules_version;
        // Its rules in name order: in the sentence pass or the chunk pass, and their places there.
        std::vector<std::pair<bool, std::uint32_t>> members;
        // Settled: the places among the enabled rules of those enabled, in the same order.
        std::vector<std::pair<bool, std::uint32_t>> enabled;
        // Their lists of one run, joined into the group's at its end.
        std::vector<std::vector<Lint>> parts;
    };
    std::vector<Nested> nested;

    // A plain rule that merges sub-rules: those that are chunk or sentence expression rules run
    // in the passes, the others over the whole document, and the lists are joined and pruned as
    // the merged rule itself does it.
    struct Merged {
        struct Part {
            enum class From : std::uint8_t { Chunks, Sentences, WholeDocument, Merged };
            From from;
            // A place in the pass's `rules`, or in `merged` for a merged sub-rule.
            std::uint32_t index;
            Linter* rule;
        };
        std::string_view name;
        std::vector<Part> parts;
    };
    // Sub-rules that are merged rules themselves come before the rule that holds them.
    std::vector<Merged> merged;

    // Its place in `merged`; every part is enabled under `name`.
    std::uint32_t add_merged(std::string_view name, const MergedRule& rule) {
        Merged node{name, {}};
        for (const auto& sub_rule : rule.sub_rules()) {
            Linter* sub = sub_rule.get();
            using From = Merged::Part::From;
            if (const auto* inner = dynamic_cast<const MergedRule*>(sub)) {
                node.parts.push_back({From::Merged, add_merged(name, *inner), nullptr});
            } else if (const auto* keyed = dynamic_cast<const linting::detail::KeyedPart*>(sub);
                       keyed && keyed->rule().unit() != Unit::Document) {
                const bool in_sentences = keyed->rule().unit() == Unit::Sentence;
                node.parts.push_back({in_sentences ? From::Sentences : From::Chunks,
                                      (in_sentences ? sentences : chunks).add_part(name, keyed->rule(), keyed->key_words()),
                                      nullptr});
            } else if (const auto* expression = dynamic_cast<const ExprLinter*>(sub);
                       expression && expression->unit() != Unit::Document) {
                const bool in_sentences = expression->unit() == Unit::Sentence;
                node.parts.push_back({in_sentences ? From::Sentences : From::Chunks,
                                      (in_sentences ? sentences : chunks).add_part(name, *expression, std::nullopt),
                                      nullptr});
            } else {
                node.parts.push_back({From::WholeDocument, 0, sub});
            }
        }
        merged.push_back(std::move(node));
        return static_cast<std::uint32_t>(merged.size() - 1);
    }
    // The merged rules registered as plain rules: places in `merged`.
    std::vector<std::uint32_t> merged_rules;

    // Every enabled rule in name order, settled with the configuration, and where its list comes
    // from: a whole-document rule (its place in `whole_document`) or an enabled rule of a pass.
    struct Entry {
        enum class From : std::uint8_t { WholeDocument, Chunks, Sentences, Paragraphs, Nested, Merged };
        std::string_view name;
        From from;
        std::uint32_t index;
        // A list every document gets, even one without tokens.
        bool always;
    };
    std::vector<Entry> entries;

    void settle(const FlatConfig& config) {
        chunks.settle(config);
        sentences.settle(config);
        paragraphs.settle(config);
        entries.clear();
        for (std::uint32_t i = 0; i < whole_document.size(); ++i) {
            if (config.is_rule_enabled(whole_document[i].first)) {
                entries.push_back(Entry{whole_document[i].first, Entry::From::WholeDocument, i, true});
            }
        }
        for (auto [pass, from] : {std::pair(&chunks, Entry::From::Chunks), std::pair(&sentences, Entry::From::Sentences),
                                  std::pair(&paragraphs, Entry::From::Paragraphs)}) {
            for (std::uint32_t i = 0; i < pass->enabled.size(); ++i) {
                const ExprPass::Rule& rule = pass->rules[pass->enabled[i]];
                if (!rule.member_of && !rule.part) entries.push_back(Entry{rule.name, from, i, rule.plain});
            }
        }
        for (std::uint32_t i = 0; i < nested.size(); ++i) {
            Nested& group = nested[i];
            group.enabled.clear();
            if (!config.is_rule_enabled(group.name)) continue;
            for (auto [in_sentences, ordinal] : group.members) {
                const std::int32_t slot = (in_sentences ? sentences : chunks).slot[ordinal];
                if (slot >= 0) group.enabled.emplace_back(in_sentences, static_cast<std::uint32_t>(slot));
            }
            entries.push_back(Entry{group.name, Entry::From::Nested, i, true});
        }
        for (std::uint32_t index : merged_rules) {
            if (config.is_rule_enabled(merged[index].name)) entries.push_back(Entry{merged[index].name, Entry::From::Merged, index, true});
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        wire();
    }

    // The lists of one run, one an entry, and where each enabled rule of a pass puts its lints:
    // its entry's list, a nested group member's list or a merged rule's part list. Wired when
    // settled and kept from run to run, so that a check pays for what it finds, not for how many
    // rules there are; every list is empty between runs.
    using Outs = std::vector<std::vector<Lint>*>;
    std::vector<std::vector<Lint>> lists;
    Outs chunk_outs;
    Outs sentence_outs;
    Outs paragraph_outs;
    // The part lists of merged rules, by their places among the pass's enabled rules.
    std::vector<std::vector<Lint>> chunk_parts;
    std::vector<std::vector<Lint>> sentence_parts;
    // The entries of each kind that a run fills after or besides the passes.
    std::vector<std::uint32_t> whole_document_entries;
    std::vector<std::uint32_t> nested_entries;
    std::vector<std::uint32_t> merged_entries;

    void wire() {
        lists.assign(entries.size(), {});
        chunk_outs.assign(chunks.enabled.size(), nullptr);
        sentence_outs.assign(sentences.enabled.size(), nullptr);
        paragraph_outs.assign(paragraphs.enabled.size(), nullptr);
        chunk_parts.assign(chunks.enabled.size(), {});
        sentence_parts.assign(sentences.enabled.size(), {});
        whole_document_entries.clear();
        nested_entries.clear();
        merged_entries.clear();
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            switch (entry.from) {
                case Entry::From::WholeDocument: whole_document_entries.push_back(i); break;
                case Entry::From::Chunks: chunk_outs[entry.index] = &lists[i]; break;
                case Entry::From::Sentences: sentence_outs[entry.index] = &lists[i]; break;
                case Entry::From::Paragraphs: paragraph_outs[entry.index] = &lists[i]; break;
                case Entry::From::Nested: {
                    Nested& group = nested[entry.index];
                    group.parts.assign(group.enabled.size(), {});
                    for (std::size_t k = 0; k < group.enabled.size(); ++k) {
                        (group.enabled[k].first ? sentence_outs : chunk_outs)[group.enabled[k].second] = &group.parts[k];
                    }
                    nested_entries.push_back(i);
                    break;
                }
                case Entry::From::Merged: merged_entries.push_back(i); break;
            }
        }
        for (auto [pass, outs, parts] : {std::tuple(&chunks, &chunk_outs, &chunk_parts),
                                         std::tuple(&sentences, &sentence_outs, &sentence_parts)}) {
            for (std::size_t k = 0; k < pass->enabled.size(); ++k) {
                if (pass->rules[pass->enabled[k]].part) (*outs)[k] = &(*parts)[k];
            }
        }
    }

    // Scratch of one unit's run, kept to spare allocations: the folded text of a token,
    // (enabled rule, cursor) pairs of the places where a rule can start, and the rules to try.
    std::u32string folded;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates;
    std::vector<std::uint32_t> tried;
    // The enabled rules that need a key word and whose key word the unit holds.
    std::vector<std::uint32_t> keys_found;
    // For ordering a long unit's pairs by rule: a count, then a place, for each enabled rule.
    std::vector<std::uint32_t> per_rule;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ordered;

    // The token copies of one run's entries, pass by pass in the order of their units: a unit
    // that is the same stretch as one of the pass before shares that one's copy.
    struct KeptTokens {
        std::size_t first_index;
        std::size_t size;
        std::shared_ptr<const std::vector<Token>> tokens;
    };
    std::vector<KeptTokens> kept_before;
    std::vector<KeptTokens> kept_now;
    // Of the document being checked.
    StretchHashes stretches;
};

namespace {

// The (rule, cursor) pairs ordered by rule and then cursor, and the rules with key words in order,
// as sorting them would. The pairs come in cursor order, so a long unit (a run of words joined
// by hyphens has many pairs for every word) groups them by rule with a count for each rule,
// which keeps their order and costs their number; a short one sorts them.
void order_by_rule(std::vector<std::pair<std::uint32_t, std::uint32_t>>& candidates,
                   std::vector<std::uint32_t>& keys_found, std::size_t rules, Passes& scratch) {
    if (keys_found.size() > rules) {
        std::vector<std::uint32_t>& seen = scratch.per_rule;
        seen.assign(rules, 0);
        for (std::uint32_t index : keys_found) ++seen[index];
        keys_found.clear();
        for (std::uint32_t index = 0; index < rules; ++index) keys_found.insert(keys_found.end(), seen[index], index);
    } else {
        std::sort(keys_found.begin(), keys_found.end());
    }
    if (candidates.size() <= rules) {
        std::sort(candidates.begin(), candidates.end());
        return;
    }
    std::vector<std::uint32_t>& place = scratch.per_rule;
    place.assign(rules + 1, 0);
    for (const auto& [index, cursor] : candidates) ++place[index + 1];
    for (std::size_t k = 1; k <= rules; ++k) place[k] += place[k - 1];
    std::vector<std::pair<std::uint32_t, std::uint32_t>>& ordered = scratch.ordered;
    ordered.resize(candidates.size());
    for (const auto& pair : candidates) ordered[place[pair.first]++] = pair;
    candidates.swap(ordered);
}

// Runs every enabled rule that can match in the unit: those tried at every token, and those
// whose first word stands at one of its tokens, at those tokens only. `keep` turns false when a
// lint reaches past the end of the document: such a result cannot be checked for reuse, so it
// is used once and not stored.
UnitResult compute(const ExprPass& pass, Passes& scratch, const Document& document, Tokens unit, Span unit_span,
                   std::uint64_t generation, bool& keep) {
    const std::u32string_view source = document.source();
    UnitResult out;
    out.generation = generation;
    out.start = unit_span.start;
    std::size_t low = unit_span.start;
    std::size_t high = unit_span.end;

    auto& candidates = scratch.candidates;
    candidates.clear();
    auto& keys_found = scratch.keys_found;
    keys_found.clear();
    if (!pass.by_word.empty()) {
        for (std::size_t cursor = 0; cursor < unit.size(); ++cursor) {
            if (!unit[cursor].kind.is_word()) continue;
            expr::fold_word_into(unit[cursor].get_ch(source), scratch.folded);
            auto found = pass.by_word.find(std::u32string_view(scratch.folded));
            if (found == pass.by_word.end()) continue;
            for (std::uint32_t entry : found->second) {
                if (std::int32_t index = pass.slot[entry & ~ExprPass::kKeyMark]; index >= 0) {
                    if (entry & ExprPass::kKeyMark) {
                        keys_found.push_back(static_cast<std::uint32_t>(index));
                    } else {
                        // A keyed rule's pair only says the unit holds a key word; it runs everywhere.
                        candidates.emplace_back(static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(cursor));
                    }
                }
            }
        }
        order_by_rule(candidates, keys_found, pass.enabled.size(), scratch);
    }
    // The rules to try, in their order among the enabled rules.
    auto& tried = scratch.tried;
    tried.assign(pass.anywhere.begin(), pass.anywhere.end());
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        if (k == 0 || candidates[k].first != candidates[k - 1].first) tried.push_back(candidates[k].first);
    }
    std::inplace_merge(tried.begin(), tried.begin() + static_cast<std::ptrdiff_t>(pass.anywhere.size()), tried.end());

    // The unit as a document of its own, for the plain rules that read one paragraph at a time;
    // a unit of all the document's tokens is the document itself, so it is not copied.
    std::optional<Document> paragraph;
    const Document* as_document = nullptr;
    if (unit.data() == document.tokens().data() && unit.size() == document.tokens().size()) as_document = &document;
    // The unit's memo, for the key tests and the rules tried at their first words: a token's word
    // identity, or a long walk from a place, is worked out once for all of them.
    expr::UnitMemo memo(unit, source);
    expr::UnitMemo::Active remembering(memo);
    auto next = candidates.begin();
    // One list for every rule's turn, empty at its start: most rules find nothing, and a list
    // made and dropped for each of them cost more than their tries.
    std::vector<Lint> found;
    for (std::uint32_t index : tried) {
        const ExprPass::Rule& rule = pass.rules[pass.enabled[index]];
        auto first = next;
        while (next != candidates.end() && next->first == index) ++next;
        if (rule.needs_key && !std::binary_search(keys_found.begin(), keys_found.end(), index)) continue;
        if (!rule.tests.empty() && !expr::key_tests_hold(rule.tests, unit, source)) continue;
        if (rule.paragraph_rule) {
            if (!as_document) as_document = &paragraph.emplace(document.part(unit));
            found = rule.paragraph_rule->lint(*as_document);
        } else if (rule.anywhere) {
            found = run_on_chunk(*rule.rule, unit, source);
        } else {
            run_at(*rule.rule, unit, source, std::span(&*first, static_cast<std::size_t>(next - first)), found);
        }
        if (found.empty()) continue;
        for (const Lint& lint : found) {
            low = std::min(low, lint.span.start);
            high = std::max(high, lint.span.end);
        }
        out.lints.emplace_back(index, std::move(found));
        found.clear();
    }
    keep = high <= source.size();
    if (keep) {
        out.reach_before = unit_span.start - low;
        out.chars = std::u32string(source.substr(low, high - low));
    }
    return out;
}

// The result list of each enabled rule of a pass, by its place among them.
using Outs = Passes::Outs;

// Moves the lints of `from` to the end of `to`, leaving `from` empty without its storage.
void append_taken(std::vector<Lint>& to, std::vector<Lint>& from) {
    if (from.empty()) return;
    if (to.empty()) {
        to = std::exchange(from, {});
        return;
    }
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from = {};
}

void merge_at(const UnitResult& result, std::size_t start, const Outs& outs) {
    const auto delta = static_cast<std::ptrdiff_t>(start) - static_cast<std::ptrdiff_t>(result.start);
    for (const auto& [index, lints] : result.lints) {
        for (const Lint& lint : lints) {
            outs[index]->push_back(lint);
            outs[index]->back().move_by(delta);
        }
    }
}

}  // namespace

class UnitCache {
public:
    UnitCache() : entries(kCacheCapacity) {}
    common::LruCache<UnitKey, UnitResult, UnitKeyHash> entries;
};

namespace {

// The passes run in turn, each after `scratch.kept_now` holds the token copies of the pass before
// (empty before the first).
void run_units(const Document& document, TerminatedPieces units, const ExprPass& pass, Passes& scratch,
               const Outs& outs, UnitCache& cache, std::uint64_t seed, std::uint64_t config_hash,
               std::uint64_t generation) {
    std::u32string_view source = document.source();
    std::swap(scratch.kept_before, scratch.kept_now);
    scratch.kept_now.clear();
    auto before = scratch.kept_before.cbegin();
    for (Tokens unit : units) {
        auto unit_span = span(unit);
        if (!unit_span) continue;
        UnitKey key{common::hash_chars(seed, unit_span->get_content(source)), scratch.stretches.around(*unit_span, seed),
                    config_hash};
        const auto first_index = static_cast<std::size_t>(unit.data() - document.tokens().data());
        while (before != scratch.kept_before.cend() && before->first_index < first_index) ++before;
        const bool same_stretch =
            before != scratch.kept_before.cend() && before->first_index == first_index && before->size == unit.size();
        const std::vector<Token>* verified = same_stretch ? before->tokens.get() : nullptr;
        if (const UnitResult* stored = cache.entries.get(key);
            stored && applies(*stored, unit, first_index, *unit_span, source, generation, verified)) {
            merge_at(*stored, unit_span->start, outs);
            scratch.kept_now.push_back({first_index, unit.size(), stored->tokens});
            continue;
        }
        bool keep = false;
        UnitResult fresh = compute(pass, scratch, document, unit, *unit_span, generation, keep);
        merge_at(fresh, unit_span->start, outs);
        if (!keep) continue;
        if (same_stretch) {
            fresh.tokens = before->tokens;
        } else {
            fresh.tokens = std::make_shared<const std::vector<Token>>(relative_tokens(unit, first_index, unit_span->start));
        }
        scratch.kept_now.push_back({first_index, unit.size(), fresh.tokens});
        cache.entries.put(key, std::move(fresh));
    }
}

}  // namespace

LintGroup::LintGroup()
    : chunk_expr_cache_(std::make_unique<UnitCache>()),
      sentence_expr_cache_(std::make_unique<UnitCache>()),
      paragraph_cache_(std::make_unique<UnitCache>()),
      passes_(std::make_unique<Passes>()),
      hash_seed_(common::random_seed()) {}

LintGroup::LintGroup(LintGroup&&) noexcept = default;
LintGroup& LintGroup::operator=(LintGroup&&) noexcept = default;
LintGroup::~LintGroup() = default;

LintGroup LintGroup::empty() { return LintGroup(); }

bool LintGroup::contains_key(std::string_view name) const {
    return linters_.contains(name) || chunk_expr_linters_.contains(name) || sentence_expr_linters_.contains(name);
}

bool LintGroup::claim_name(std::string_view name) {
    if (!contains_key(name)) return true;
    if (!duplicate_names_) duplicate_names_.emplace();
    duplicate_names_->emplace_back(name);
    return false;
}

void LintGroup::add(std::string_view name, std::unique_ptr<Linter> rule) {
    if (!claim_name(name)) return;
    linters_.emplace(std::string(name), std::move(rule));
    note_rules_changed();
}

void LintGroup::add_chunk_expr_linter(std::string_view name, std::unique_ptr<ExprLinter> rule) {
    if (!claim_name(name)) return;
    chunk_expr_linters_.emplace(std::string(name), std::move(rule));
    note_rules_changed();
}

void LintGroup::add_sentence_expr_linter(std::string_view name, std::unique_ptr<ExprLinter> rule) {
    if (!claim_name(name)) return;
    sentence_expr_linters_.emplace(std::string(name), std::move(rule));
    note_rules_changed();
}

void LintGroup::add_all(LintGroup other) {
    for (auto& [name, rule] : other.linters_) add(name, std::move(rule));
    for (auto& [name, rule] : other.chunk_expr_linters_) add_chunk_expr_linter(name, std::move(rule));
    for (auto& [name, rule] : other.sentence_expr_linters_) add_sentence_expr_linter(name, std::move(rule));
    if (other.duplicate_names_) {
        if (!duplicate_names_) duplicate_names_.emplace();
        for (std::string& name : *other.duplicate_names_) duplicate_names_->push_back(std::move(name));
    }
}

std::vector<std::string_view> LintGroup::iter_keys() const {
    std::vector<std::string_view> out;
    out.reserve(linters_.size() + chunk_expr_linters_.size() + sentence_expr_linters_.size());
    for (const auto& entry : linters_) out.push_back(entry.first);
    for (const auto& entry : chunk_expr_linters_) out.push_back(entry.first);
    for (const auto& entry : sentence_expr_linters_) out.push_back(entry.first);
    return out;
}

void LintGroup::merge_from(LintGroup other) {
    config.merge_from(std::move(other.config));
    for (auto& [name, rule] : other.linters_) linters_.insert_or_assign(name, std::move(rule));
    for (auto& [name, rule] : other.chunk_expr_linters_) chunk_expr_linters_.insert_or_assign(name, std::move(rule));
    for (auto& [name, rule] : other.sentence_expr_linters_) {
        sentence_expr_linters_.insert_or_assign(name, std::move(rule));
    }
    note_rules_changed();
}

void LintGroup::set_all_rules_to(std::optional<bool> value) {
    for (std::string_view name : iter_keys()) {
        if (value) {
            config.set_rule_enabled(name, *value);
        } else {
            config.unset_rule_enabled(name);
        }
    }
}

void LintGroup::settle_generation() {
    for (const Passes::Nested& group : passes_->nested) {
        if (group.group->config.revision() != group.revision || group.group->rules_version_ != group.rules_version) {
            rules_changed_ = true;
        }
    }
    if (!rules_changed_ && config.revision() == settled_revision_) return;
    settled_revision_ = config.revision();
    if (!rules_changed_ && config == settled_config_) return;
    if (rules_changed_) {
        auto passes = std::make_unique<Passes>();
        for (const auto& [name, rule] : chunk_expr_linters_) passes->chunks.add(name, *rule, false);
        for (const auto& [name, rule] : sentence_expr_linters_) passes->sentences.add(name, *rule, false);
        for (const auto& [name, rule] : linters_) {
            const auto* expression_rule = dynamic_cast<const ExprLinter*>(rule.get());
            if (expression_rule && expression_rule->unit() == Unit::Chunk) {
                passes->chunks.add(name, *expression_rule, true);
            } else if (expression_rule && expression_rule->unit() == Unit::Sentence) {
                passes->sentences.add(name, *expression_rule, true);
            } else if (rule->reads_one_paragraph()) {
                passes->paragraphs.add_paragraph_rule(name, *rule);
            } else if (const auto* merged = dynamic_cast<const MergedRule*>(rule.get())) {
                passes->merged_rules.push_back(passes->add_merged(name, *merged));
            } else if (const auto* group = dynamic_cast<const LintGroup*>(rule.get()); group && group->linters_.empty()) {
                Passes::Nested nested{name, group, group->config.revision(), group->rules_version_, {}, {}};
                std::vector<std::pair<std::string_view, std::pair<bool, std::uint32_t>>> members;
                for (const auto& [member, member_rule] : group->chunk_expr_linters_) {
                    members.push_back({member, {false, passes->chunks.add(member, *member_rule, false, &group->config, name)}});
                }
                for (const auto& [member, member_rule] : group->sentence_expr_linters_) {
                    members.push_back({member, {true, passes->sentences.add(member, *member_rule, false, &group->config, name)}});
                }
                std::stable_sort(members.begin(), members.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                for (const auto& member : members) nested.members.push_back(member.second);
                passes->nested.push_back(std::move(nested));
            } else {
                passes->whole_document.emplace_back(name, rule.get());
            }
        }
        passes_ = std::move(passes);
    }
    passes_->settle(config);
    settled_config_ = config;
    common::Hasher hasher(hash_seed_);
    config.hash(hasher);
    settled_config_hash_ = hasher.finish();
    ++generation_;
    rules_changed_ = false;
}

bool LintGroup::run(const Document& document) {
    settle_generation();
    Passes& passes = *passes_;
    const auto& entries = passes.entries;
    auto& lists = passes.lists;
    for (std::uint32_t i : passes.whole_document_entries) {
        lists[i] = passes.whole_document[entries[i].index].second->lint(document);
    }
    const bool no_tokens = document.tokens().empty();
    if (!no_tokens) {
        passes.kept_now.clear();
        passes.stretches.reset(document.source(), hash_seed_);
        run_units(document, document.iter_chunks(), passes.chunks, passes, passes.chunk_outs, *chunk_expr_cache_,
                  hash_seed_, settled_config_hash_, generation_);
        run_units(document, document.iter_sentences(), passes.sentences, passes, passes.sentence_outs,
                  *sentence_expr_cache_, hash_seed_, settled_config_hash_, generation_);
        for (std::uint32_t ordinal : passes.paragraphs.enabled) {
            passes.paragraphs.rules[ordinal].paragraph_rule->look_ahead(document);
        }
        run_units(document, document.iter_paragraphs(), passes.paragraphs, passes, passes.paragraph_outs,
                  *paragraph_cache_, hash_seed_, settled_config_hash_, generation_);
        passes.kept_before.clear();
        passes.kept_now.clear();
        // A nested group's list is its members' lists joined in their name order.
        for (std::uint32_t i : passes.nested_entries) {
            for (auto& part : passes.nested[entries[i].index].parts) append_taken(lists[i], part);
        }
    }
    // A merged rule's list from its parts' lists, as MergedRule::lint makes it.
    auto merged_list = [&](auto& self, const Passes::Merged& rule) -> std::vector<Lint> {
        // Parts that all ran in the passes and found nothing join to nothing.
        const bool nothing_found = std::all_of(rule.parts.begin(), rule.parts.end(), [&](const Passes::Merged::Part& part) {
            switch (part.from) {
                case Passes::Merged::Part::From::Chunks:
                    return passes.chunk_parts[static_cast<std::size_t>(passes.chunks.slot[part.index])].empty();
                case Passes::Merged::Part::From::Sentences:
                    return passes.sentence_parts[static_cast<std::size_t>(passes.sentences.slot[part.index])].empty();
                default: return false;
            }
        });
        if (nothing_found) return {};
        std::vector<std::vector<Lint>> parts;
        parts.reserve(rule.parts.size());
        for (const Passes::Merged::Part& part : rule.parts) {
            switch (part.from) {
                case Passes::Merged::Part::From::Chunks:
                    parts.push_back(std::exchange(passes.chunk_parts[static_cast<std::size_t>(passes.chunks.slot[part.index])], {}));
                    break;
                case Passes::Merged::Part::From::Sentences:
                    parts.push_back(
                        std::exchange(passes.sentence_parts[static_cast<std::size_t>(passes.sentences.slot[part.index])], {}));
                    break;
                case Passes::Merged::Part::From::WholeDocument: parts.push_back(part.rule->lint(document)); break;
                case Passes::Merged::Part::From::Merged: parts.push_back(self(self, passes.merged[part.index])); break;
            }
        }
        return MergedRule::merged(std::move(parts));
    };
    for (std::uint32_t i : passes.merged_entries) lists[i] = merged_list(merged_list, passes.merged[entries[i].index]);
    return !no_tokens;
}

std::map<std::string, std::vector<Lint>> LintGroup::organized_lints(const Document& document) {
    const bool had_tokens = run(document);
    std::map<std::string, std::vector<Lint>> result;
    // The entries are in name order, so each list goes in at the end of the map.
    for (std::size_t i = 0; i < passes_->entries.size(); ++i) {
        const Passes::Entry& entry = passes_->entries[i];
        if (had_tokens || entry.always) {
            result.emplace_hint(result.end(), std::string(entry.name), std::exchange(passes_->lists[i], {}));
        }
    }
    return result;
}

void LintGroup::reserve_unit_caches(std::size_t chunks, std::size_t sentences) {
    chunk_expr_cache_->entries.grow_to(chunks);
    sentence_expr_cache_->entries.grow_to(sentences);
    // A text has no more paragraphs than sentences.
    paragraph_cache_->entries.grow_to(sentences);
}

std::size_t LintGroup::chunk_cache_capacity() const { return chunk_expr_cache_->entries.capacity(); }
std::size_t LintGroup::sentence_cache_capacity() const { return sentence_expr_cache_->entries.capacity(); }

std::vector<Lint> LintGroup::lint(const Document& document) {
    run(document);
    std::vector<Lint> out;
    for (auto& lints : passes_->lists) {
        if (!lints.empty()) append_taken(out, lints);
    }
    return out;
}

std::string_view LintGroup::description() const { return "A collection of linters that can be run as one."; }

}  // namespace lexoran_core::linting
