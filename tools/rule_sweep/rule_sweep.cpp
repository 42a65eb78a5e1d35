// The false-alarm sweep: runs the curated rule group over the paragraphs corpus.py wrote (one file
// per genre of edited prose, which should draw almost nothing) and prints each rule's findings
// per 10,000 words of each genre, with the rule's kind and whether the engine shows its findings.
//
//   quillmore_rule_sweep [--corpus DIR] [--rules A,B] [--examples N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "checking/rules.h"
#include "common/utf8.h"
#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"
#include "rules/curated.h"
#include "text/document.h"

namespace {

using lexoran_core::Document;
using lexoran_core::linting::Lint;
using lexoran_core::linting::LintGroup;
using lexoran_core::linting::LintKind;
using lexoran_core::linting::Suggestion;

// Indexed by the LintKind value.
constexpr std::string_view kKindNames[] = {
    "Agreement",   "BoundaryError", "Capitalization", "Eggcorn",     "Enhancement", "Formatting", "Grammar",
    "Malapropism", "Miscellaneous", "Nonstandard",    "Punctuation", "Readability", "Redundancy", "Regionalism",
    "Repetition",  "Spelling",      "Style",          "Typo",        "Usage",       "WordChoice", "WordOrder",
};

// The value is used as an index, so the table must follow the enumerator order: 0 gives
// "Agreement", 20 gives "WordOrder", and from 21 on the result is "?". The views point at string
// literals, so a RuleTally can keep them.
std::string_view kind_name(LintKind kind) {
    auto index = static_cast<std::size_t>(kind);
    return index < std::size(kKindNames) ? kKindNames[index] : "?";
}

// source is the label before the tab in the corpus line, printed with examples so that a finding
// can be traced back.
struct Paragraph {
    std::string source;
    std::string text;
};

// One genre file, and one column of the report. read_set leaves words at 0; main adds to it while
// it parses the paragraphs.
struct CorpusSet {
    std::string name;
    std::vector<Paragraph> paragraphs;
    std::size_t words = 0;
};

// set is an index into main's list of sets, and paragraph points into that set's vector. Both stay
// valid because main adds or removes no sets or paragraphs after loading them.
struct Finding {
    std::size_t set;
    const Paragraph* paragraph;
    Lint lint;
};

// Everything gathered for one rule, and later one row of the report. shown and dropped add up to
// the number of findings, as do the entries of counts.
struct RuleTally {
    std::vector<std::size_t> counts;  // per set
    std::set<std::string_view> kinds;
    std::size_t shown = 0;    // findings the engine turns into issues
    std::size_t dropped = 0;  // findings it drops
    std::vector<Finding> findings;
};

struct Options {
    std::string corpus = "build/tools-work/rule_sweep";
    std::vector<std::string> rules;
    std::size_t examples = 0;
};

// Ends the program with status 2, for bad arguments and for an unreadable corpus alike. Being
// noreturn, it lets callers go on without a fallback value.
[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr, "%s\nusage: quillmore_rule_sweep [--corpus DIR] [--rules A,B] [--examples N]\n",
                 problem.c_str());
    std::exit(2);
}

Options parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The value is checked for before the name is looked at, so an unknown option in last
        // place is reported as needing a value.
        if (i + 1 >= argc) usage(fmt::format("{} needs a value", arg));
        std::string value = argv[++i];
        if (arg == "--corpus") {
            options.corpus = value;
        } else if (arg == "--rules") {
            // Splits at commas and skips empty names: "A,,B" gives A from 0, nothing at 2 and B
            // from 3, and then from is 5, past the length of 4. The min turns "not found" into the
            // length; without it comma + 1 would wrap to 0 and the loop would start over.
            for (std::size_t from = 0; from <= value.size();) {
                std::size_t comma = std::min(value.find(',', from), value.size());
                if (comma > from) options.rules.push_back(value.substr(from, comma - from));
                from = comma + 1;
            }
        } else if (arg == "--examples") {
            char* end = nullptr;
            options.examples = std::strtoul(value.c_str(), &end, 10);
            // Parsing must have reached the end of the text, so "5x" is refused. An empty value
            // also leaves end at the terminator and needs its own test.
            if (value.empty() || *end != '\0') usage("--examples needs a number");
        } else {
            usage(fmt::format("unknown option {}", arg));
        }
    }
    return options;
}

// One paragraph a line: SOURCE, a tab, the paragraph, whose line breaks are written as U+2028.
CorpusSet read_set(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) usage(fmt::format("cannot read {}", path.string()));
    // The file name without its extension becomes the genre's column heading.
    CorpusSet set{path.stem().string(), {}, 0};
    for (std::string line; std::getline(in, line);) {
        std::size_t tab = line.find('\t');
        // Lines without a tab carry no paragraph and are skipped.
        if (tab == std::string::npos) continue;
        std::string text = line.substr(tab + 1);
        // U+2028 takes three bytes in UTF-8, hence the 3. Putting the line breaks back before
        // parsing gives the rules the paragraph with its own line structure.
        for (std::size_t at; (at = text.find("\u2028")) != std::string::npos;) text.replace(at, 3, "\n");
        set.paragraphs.push_back({line.substr(0, tab), std::move(text)});
    }
    return set;
}

// Every genre file of the folder, by name.
std::vector<CorpusSet> read_corpus(const std::string& dir) {
    std::vector<std::filesystem::path> paths;
    // With an error code, a missing folder gives an empty iteration instead of an exception, and
    // so ends in the message about missing genre files.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    if (paths.empty()) usage(fmt::format("no genre files in {} (write them with tools/rule_sweep/corpus.py)", dir));
    // Directory order is unspecified; sorting keeps the report's columns in the same order from
    // run to run.
    std::ranges::sort(paths);
    std::vector<CorpusSet> sets;
    for (const auto& path : paths) sets.push_back(read_set(path));
    return sets;
}

// A rate has to be above this to be marked; exactly 1 finding per 10,000 words is not.
constexpr double kLimitPer10k = 1.0;

// 3 findings in 20,000 words give 1.5. A genre without words gives 0 instead of a division by
// zero.
double per_10k(std::size_t count, std::size_t words) {
    return words == 0 ? 0.0 : 10000.0 * static_cast<double>(count) / static_cast<double>(words);
}

std::string with_commas(std::size_t n) {
    std::string digits = std::to_string(n);
    // Works from the right, so the positions still to come do not shift: 1234567 becomes 1234,567
    // at position 4 and then 1,234,567 at position 1.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

// A replacement is printed in quotes, an insertion in quotes with a plus sign before it, and a
// removal as a bare word.
std::string suggestion_text(const Suggestion& s) {
    switch (s.kind()) {
        case Suggestion::Kind::ReplaceWith:
            return "\"" + common::utf8::encode(s.chars()) + "\"";
        case Suggestion::Kind::InsertAfter:
            return "+\"" + common::utf8::encode(s.chars()) + "\"";
        case Suggestion::Kind::Remove:
            return "remove";
    }
    return "";
}

// The finding's paragraph around its span, the span in [[ ]].
void print_example(const CorpusSet& set, const Finding& f) {
    constexpr std::size_t kContext = 60;
    // The span is applied to decoded characters, not to UTF-8 bytes, so the context can be cut
    // without splitting a character.
    std::u32string chars = common::utf8::decode_lossy(f.paragraph->text);
    // Clamping keeps start <= end <= size, so none of the substr calls below can be out of range.
    std::size_t start = std::min(f.lint.span.start, chars.size());
    std::size_t end = std::clamp(f.lint.span.end, start, chars.size());
    // The comparison prevents unsigned wrap-around: a start of 75 gives 15, a start of 40 gives 0.
    // An ellipsis is added on a side only where text was cut off.
    std::size_t from = start > kContext ? start - kContext : 0;
    std::size_t to = std::min(chars.size(), end + kContext);
    std::u32string_view view(chars);
    std::string context = (from > 0 ? "…" : "") + common::utf8::encode(view.substr(from, start - from)) + "[[" +
                          common::utf8::encode(view.substr(start, end - start)) + "]]" +
                          common::utf8::encode(view.substr(end, to - end)) + (to < chars.size() ? "…" : "");
    std::string suggestions;
    for (const Suggestion& s : f.lint.suggestions) suggestions += (suggestions.empty() ? "" : ", ") + suggestion_text(s);
    fmt::print("  {} {}: {}\n    -> {} | {}\n", set.name, f.paragraph->source, context,
               suggestions.empty() ? "(no suggestion)" : suggestions, f.lint.message);
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse_options(argc, argv);
    std::vector<CorpusSet> sets = read_corpus(options.corpus);

    const auto& dictionary = lexoran_core::spell::FstDictionary::DICT();
    LintGroup group = lexoran_core::linting::new_curated(dictionary);
    if (!options.rules.empty()) {
        // Only the named rules run, whether the curated configuration has them on or off.
        group.set_all_rules_to(false);
        for (const std::string& name : options.rules) {
            // A misspelt name stops the run here; otherwise its rule would just be absent from the
            // report, as if it had found nothing.
            if (!group.contains_key(name)) usage(fmt::format("no rule is named {}", name));
            group.config.set_rule_enabled(name, true);
        }
    }

    // The map keeps rules in name order, which later settles ties in the sort, and its entries do
    // not move when others are added, so rows can point at them.
    std::map<std::string, RuleTally> tallies;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        // Taken by reference because each Finding stores the paragraph's address; a copy would be
        // gone after this iteration.
        for (const Paragraph& paragraph : sets[s].paragraphs) {
            Document document = Document::parse(paragraph.text, *dictionary);
            // is_word adds 1 or 0. Words are counted on the document that the rules check, so the
            // rates rest on the same tokens.
            for (const auto& token : document.tokens()) sets[s].words += token.kind.is_word();
            for (auto& [rule, lints] : group.organized_lints(document)) {
                RuleTally& tally = tallies[rule];
                // The first time a rule turns up, this gives it a zero for each genre, including
                // those where it finds nothing; later calls change nothing.
                tally.counts.resize(sets.size());
                for (Lint& lint : lints) {
                    ++tally.counts[s];
                    tally.kinds.insert(kind_name(lint.lint_kind));
                    // Each finding goes through the engine's conversion on its own, and an empty
                    // result counts as dropped. This passes a copy and must come before lint is
                    // moved into the findings.
                    bool shown = !quillmore_engine::rules::issues_from_lints(paragraph.text, {lint}, {}).empty();
                    ++(shown ? tally.shown : tally.dropped);
                    tally.findings.push_back({s, &paragraph, std::move(lint)});
                }
            }
        }
    }
    // A rule can have an entry without any finding, since the tally is created before its lints
    // are looped over. Such entries must go before rows takes pointers into the map.
    std::erase_if(tallies, [](const auto& entry) { return entry.second.findings.empty(); });

    for (const CorpusSet& set : sets) {
        fmt::print("{}: {} paragraphs, {} words\n", set.name, with_commas(set.paragraphs.size()), with_commas(set.words));
    }
    std::vector<const std::pair<const std::string, RuleTally>*> rows;
    for (const auto& entry : tallies) rows.push_back(&entry);
    // The worst genre of each rule first.
    auto worst = [&](const RuleTally& t) {
        double rate = 0;
        for (std::size_t s = 0; s < sets.size(); ++s) rate = std::max(rate, per_10k(t.counts[s], sets[s].words));
        return rate;
    };
    // Rules with equal worst rates stay in name order, because the sort is stable and rows was
    // filled from the map.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto* a, const auto* b) { return worst(a->second) > worst(b->second); });

    // Each genre's cell: findings and, in brackets, findings per 10,000 words, marked over the limit.
    fmt::print("\nFindings per genre (per 10,000 words; * over {:.0f})\n\n| Rule | Kind | Engine |", kLimitPer10k);
    for (const CorpusSet& set : sets) fmt::print(" {} |", set.name);
    fmt::print("\n| --- | --- | --- |");
    for (std::size_t s = 0; s < sets.size(); ++s) fmt::print(" ---: |");
    fmt::print("\n");
    // 3 findings in 20,000 words are printed as "3 (1.50)*". The mark is decided on the unrounded
    // rate, so a cell can show 1.00 and still carry it.
    auto cell = [&](std::size_t count, std::size_t s) {
        double rate = per_10k(count, sets[s].words);
        return fmt::format("{} ({:.2f}){}", count, rate, rate > kLimitPer10k ? "*" : "");
    };
    std::vector<std::size_t> totals(sets.size());
    for (const auto* row : rows) {
        const RuleTally& t = row->second;
        std::string kinds;
        for (std::string_view k : t.kinds) kinds += (kinds.empty() ? "" : ", ") + std::string(k);
        // "some dropped" means that the engine kept at least one of the rule's findings and
        // dropped at least one.
        std::string_view engine = t.dropped == 0 ? "shown" : t.shown == 0 ? "dropped" : "some dropped";
        fmt::print("| {} | {} | {} |", row->first, kinds, engine);
        for (std::size_t s = 0; s < sets.size(); ++s) {
            fmt::print(" {} |", cell(t.counts[s], s));
            totals[s] += t.counts[s];
        }
        fmt::print("\n");
    }
    fmt::print("| all rules | | |");
    for (std::size_t s = 0; s < sets.size(); ++s) {
        fmt::print(" {} ({:.2f}) |", totals[s], per_10k(totals[s], sets[s].words));
    }
    fmt::print("\n");

    if (options.examples == 0) return 0;
    for (const auto* row : rows) {
        const std::vector<Finding>& findings = row->second.findings;
        // The cap also keeps the picks below distinct, since n never exceeds the number of
        // findings.
        std::size_t n = std::min(options.examples, findings.size());
        fmt::print("\n{} ({} of {}):\n", row->first, n, findings.size());
        // Spread over the whole list, so that one paragraph's repeats do not fill the sample.
        for (std::size_t i = 0; i < n; ++i) {
            // With 10 findings and n = 3 this picks 0, 3 and 6. Multiplying before dividing is
            // what spreads the picks evenly.
            const Finding& f = findings[i * findings.size() / n];
            print_example(sets[f.set], f);
        }
    }
    return 0;
}
