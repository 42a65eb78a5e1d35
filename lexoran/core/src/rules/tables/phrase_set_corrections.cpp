// Reading the phrase-correction tables and building their rules.
//
// Each table is a file of its own, data/rules/phrases/GROUP/NAME.json, named for its rule and
// kept in the folder of its configuration group:
// {"order", "kind" (optional), "message", "description", either "one_to_one": [[wrong, right], ...]
// or "many_to_many": [[[wrong, ...], [right, ...]], ...], and "examples", "allows"}. "order" is
// the rule's place in the stored order, the one-to-one rules before the many-to-many ones. The
// tables are read once; the rules borrow their phrases for the life of the process.
#include "rules/tables/phrase_set_corrections.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/json.h"
#include "lexoran_core_data.h"

namespace lexoran_core::linting::phrase_set_corrections {

namespace {

namespace json = common::json;

struct StoredTable {
    std::string_view config_group;
    std::string_view name;
    std::span<const std::byte> (*text)();
};

// Every data/rules/phrases/*/*.json, in byte order of the names.
constexpr StoredTable kStoredTables[] = {
#include "phrase_corrections_generated_list.inc"
};

struct Row {
    std::string name;
    std::string_view config_group;
    int order = 0;
    std::optional<std::string> kind;
    std::string message;
    std::string description;
    std::optional<std::vector<std::vector<std::string>>> one_to_one;
    std::optional<std::vector<std::vector<std::vector<std::string>>>> many_to_many;
    std::vector<StoredRuleExample> examples;
    std::vector<std::string> allows;
};

void read_value(json::Reader& reader, Row& out) {
    static const json::Record<Row> record("PhraseSetTable", {
        json::required("order", &Row::order),
        json::optional("kind", &Row::kind),
        json::required("message", &Row::message),
        json::required("description", &Row::description),
        json::optional("one_to_one", &Row::one_to_one),
        json::optional("many_to_many", &Row::many_to_many),
        json::defaulted("examples", &Row::examples),
        json::defaulted("allows", &Row::allows),
    });
    record.read(reader, out);
}

[[noreturn]] void fail_table(std::string_view name, const std::string& why) {
    std::fprintf(stderr, "The phrase-correction table %.*s is defective: %s\n", static_cast<int>(name.size()),
                 name.data(), why.c_str());
    std::abort();
}

// The rows as read, which own every text, and the rules' views of them. Built in place once
// and never moved, so the views stay valid.
struct Table {
    std::vector<Row> rows;
    std::vector<std::vector<std::string_view>> phrase_lists;
    std::vector<PhraseSetRule> rules;

    Table() {
        rows.reserve(std::size(kStoredTables));
        std::size_t lists = 0;
        for (const StoredTable& stored : kStoredTables) {
            const auto bytes = stored.text();
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            Row& row = rows.emplace_back();
            if (auto error = json::parse(text, row)) fail_table(stored.name, error->text());
            row.name = stored.name;
            row.config_group = stored.config_group;
            if (row.one_to_one.has_value() == row.many_to_many.has_value()) {
                fail_table(row.name, "it needs exactly one of one_to_one and many_to_many");
            }
            if (row.many_to_many) lists += 2 * row.many_to_many->size();
        }
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].order == rows[i - 1].order) {
                fail_table(rows[i].name,
                           "its order " + std::to_string(rows[i].order) + " is also " + rows[i - 1].name + "'s");
            }
        }
        phrase_lists.reserve(lists);
        rules.reserve(rows.size());
        for (const Row& row : rows) rules.push_back(rule_of(row));
    }

    PhraseSetRule rule_of(const Row& row) {
        PhraseSetRule rule{row.name,     std::nullopt, row.message, row.description, {}, {},
                           row.examples, row.allows,   row.config_group};
        if (row.kind) {
            rule.kind = lint_kind_from_string_key(*row.kind);
            if (!rule.kind) fail_table(row.name, "it has the unknown kind " + *row.kind);
        }
        if (row.one_to_one) {
            for (const auto& pair : *row.one_to_one) {
                if (pair.size() != 2) fail_table(row.name, "it has a pair without exactly two phrases");
                rule.pairs.emplace_back(pair[0], pair[1]);
            }
            return rule;
        }
        for (const auto& entry : *row.many_to_many) {
            if (entry.size() != 2 || entry[0].empty() || entry[1].empty()) {
                fail_table(row.name, "it has an entry without wrong and right phrases");
            }
            auto& wrong = phrase_lists.emplace_back(entry[0].begin(), entry[0].end());
            auto& right = phrase_lists.emplace_back(entry[1].begin(), entry[1].end());
            rule.entries.emplace_back(wrong, right);
        }
        return rule;
    }
};

}  // namespace

std::span<const PhraseSetRule> table() {
    static const Table shared;
    return shared.rules;
}

LintGroup lint_group() {
    LintGroup group = LintGroup::empty();
    for (const PhraseSetRule& rule : table()) {
        auto linter = rule.pairs.empty()
                          ? MapPhraseSetLinter::many_to_many(rule.entries, rule.message, rule.description, rule.kind)
                          : MapPhraseSetLinter::one_to_one(rule.pairs, rule.message, rule.description, rule.kind);
        group.add_chunk_expr_linter(rule.name, std::make_unique<MapPhraseSetLinter>(std::move(linter)));
    }
    group.set_all_rules_to(true);
    return group;
}

}  // namespace lexoran_core::linting::phrase_set_corrections
