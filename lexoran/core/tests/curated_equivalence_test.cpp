// The curated group's findings equal those of its rules run one by one, unit by unit, at every
// token and without any cache, over a few thousand sentences: the licences every Debian system
// carries, every rule's own sentences (as own_sentences.h finds them), the phrases of the
// tables and the wording the rules' descriptions quote. Whatever the group does to be fast (trying a
// rule only where its first word stands, answering units from its caches, running plain
// expression rules with the chunk rules) must not change a single finding or its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/unicode.h"
#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"
#include "own_sentences.h"
#include "text/document.h"

namespace lexoran_core {
namespace {

using linting::ExprLinter;
using linting::Lint;
using linting::LintGroup;
using Findings = std::map<std::string, std::vector<Lint>>;

std::vector<Lint> flattened(Findings findings) {
    std::vector<Lint> out;
    for (auto& [name, lints] : findings) out.insert(out.end(), lints.begin(), lints.end());
    return out;
}

std::vector<Lint> each_unit(ExprLinter& rule, TerminatedPieces units, std::u32string_view source) {
    std::vector<Lint> out;
    for (Tokens unit : units) {
        auto found = linting::run_on_chunk(rule, unit, source);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// The group's result computed the plain way: each enabled rule on its own, expression rules
// tried at every cursor of every unit (cut from the tokens here), a nested group by the same
// plain way.
Findings reference(const LintGroup& group, const Document& document) {
    Findings out;
    for (const auto& [name, rule] : group.linters()) {
        if (!group.config.is_rule_enabled(name)) continue;
        if (const auto* nested = dynamic_cast<const LintGroup*>(rule.get())) {
            out[name] = flattened(reference(*nested, document));
        } else {
            out[name] = rule->lint(document);
        }
    }
    if (document.tokens().empty()) return out;
    for (const auto& [name, rule] : group.chunk_expr_linters()) {
        if (group.config.is_rule_enabled(name)) {
            out[name] = each_unit(*rule, iter_chunks(document.tokens()), document.source());
        }
    }
    for (const auto& [name, rule] : group.sentence_expr_linters()) {
        if (group.config.is_rule_enabled(name)) {
            out[name] = each_unit(*rule, iter_sentences(document.tokens()), document.source());
        }
    }
    return out;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Paragraphs of the licences in /usr/share/common-licenses, each file once (some names there are
// links to others).
std::vector<std::string> licence_paragraphs() {
    std::vector<std::string> out;
    std::set<std::filesystem::path> seen;
    const std::filesystem::path folder = "/usr/share/common-licenses";
    if (!std::filesystem::is_directory(folder)) return out;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (!std::filesystem::is_regular_file(file) || !seen.insert(std::filesystem::canonical(file)).second) continue;
        std::string text = read_file(file);
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t to = text.find("\n\n", from);
            if (to == std::string::npos) to = text.size();
            std::string paragraph = text.substr(from, to - from);
            if (paragraph.find_first_not_of(" \n\t") != std::string::npos) out.push_back(std::move(paragraph));
            from = to + 2;
        }
    }
    return out;
}

// The texts quoted in `backquotes` in a description or message: most rules quote the wording
// they correct there.
void add_quoted(std::string_view text, std::vector<std::string>& out) {
    std::size_t from = 0;
    while (true) {
        std::size_t open = text.find('`', from);
        if (open == std::string_view::npos) return;
        std::size_t close = text.find('`', open + 1);
        if (close == std::string_view::npos) return;
        if (close > open + 1) out.emplace_back(text.substr(open + 1, close - open - 1));
        from = close + 1;
    }
}

void add_descriptions(const LintGroup& group, std::vector<std::string>& out) {
    for (const auto& [name, rule] : group.linters()) {
        add_quoted(rule->description(), out);
        if (const auto* nested = dynamic_cast<const LintGroup*>(rule.get())) add_descriptions(*nested, out);
    }
    for (const auto& [name, rule] : group.chunk_expr_linters()) add_quoted(rule->description(), out);
    for (const auto& [name, rule] : group.sentence_expr_linters()) add_quoted(rule->description(), out);
}

// Phrases the table-driven rules look for, as the tables hold them, beyond their examples.
std::vector<std::string> table_phrases() {
    std::vector<std::string> out;
    for (const auto& rule : linting::phrase_set_corrections::table()) {
        for (const auto& [wrong, right] : rule.pairs) out.emplace_back(wrong);
        for (const auto& [wrongs, rights] : rule.entries) {
            for (auto wrong : wrongs) out.emplace_back(wrong);
        }
    }
    for (const auto& [name, entry] : linting::proper_noun_capitalization_linters::table()) {
        for (const auto& canonical : entry.canonical) {
            out.push_back(canonical);
            out.push_back(common::unicode::to_lower(canonical));
        }
    }
    for (const auto& compound : linting::closed_compounds::table()) {
        for (auto variant : compound.variants) {
            if (!variant.empty()) out.emplace_back(variant);
        }
    }
    for (const auto& initialism : linting::initialisms::table()) out.emplace_back(initialism.initialism);
    for (const auto& row : linting::be_adjective_confusions::table()) {
        for (const char* subject : {"they are ", "I'm ", "she was "}) out.push_back(subject + std::string(row.noun));
    }
    return out;
}

std::string with_typographic_marks(std::string text) {
    std::string out;
    bool open_quote = true;
    for (char c : text) {
        if (c == '\'') {
            out += "\u2019";
        } else if (c == '"') {
            out += open_quote ? "\u201C" : "\u201D";
            open_quote = !open_quote;
        } else {
            out += c;
        }
    }
    return out;
}

std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Each example as written, in capitals, with typographic marks and inside sentences, grouped
// ten to a text.
std::vector<std::string> example_texts(const std::vector<std::string>& examples) {
    std::vector<std::string> sentences;
    for (const std::string& example : examples) {
        sentences.push_back(example);
        sentences.push_back(common::unicode::to_upper(example));
        sentences.push_back(with_typographic_marks(example));
        sentences.push_back(capitalised(example) + " is what they wrote.");
        sentences.push_back("We think that " + example + ", and so do they.");
        sentences.push_back("(" + example + ")\n\n\"" + example + "\"");
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sentences.size(); i += 10) {
        std::string text;
        for (std::size_t k = i; k < std::min(i + 10, sentences.size()); ++k) text += sentences[k] + (k % 3 ? " " : "\n");
        out.push_back(std::move(text));
    }
    return out;
}

class CuratedEquivalence : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        LintGroup examples_of = testing::curated_group();
        std::vector<std::string> examples = table_phrases();
        for (const auto& sentence : testing::every_own_sentence().sentences) {
            examples.push_back(sentence.text);
            if (sentence.corrected) examples.push_back(*sentence.corrected);
        }
        add_descriptions(examples_of, examples);
        texts_ = new std::vector<std::string>(licence_paragraphs());
        for (auto& paragraph : *texts_) {
            if (texts_->size() % 4 == 0) paragraph = with_typographic_marks(paragraph);
        }
        licence_count_ = texts_->size();
        for (auto& text : example_texts(examples)) texts_->push_back(std::move(text));
    }
    static void TearDownTestSuite() { delete texts_; }

    // Checks every text with the group and compares with the plain way; gives the number of
    // findings.
    static std::size_t expect_equal(LintGroup& group, const std::vector<std::string>& texts) {
        const auto& dictionary = *spell::FstDictionary::DICT();
        std::size_t findings = 0;
        for (const std::string& text : texts) {
            Document document = Document::parse(text, dictionary);
            Findings expected = reference(group, document);
            Findings found = group.organized_lints(document);
            EXPECT_EQ(found.size(), expected.size()) << text;
            for (const auto& [name, lints] : expected) {
                auto at = found.find(name);
                if (at == found.end()) {
                    ADD_FAILURE() << name << " has no entry for: " << text;
                    continue;
                }
                EXPECT_EQ(at->second, lints) << name << " differs on: " << text;
                findings += lints.size();
            }
        }
        return findings;
    }

    static std::vector<std::string>* texts_;
    static std::size_t licence_count_;
};

std::vector<std::string>* CuratedEquivalence::texts_ = nullptr;
std::size_t CuratedEquivalence::licence_count_ = 0;

TEST_F(CuratedEquivalence, TheCorpusIsThere) {
    // A Debian system always has the licences; without them this test would prove little.
    EXPECT_GT(licence_count_, 500u);
    std::size_t sentences = 0;
    for (const auto& text : *texts_) sentences += std::count(text.begin(), text.end(), '.');
    EXPECT_GT(sentences, 3000u);
}

TEST_F(CuratedEquivalence, ColdWarmAndShiftedChecksFindWhatEachRuleFindsAlone) {
    LintGroup group = testing::curated_group();
    const std::size_t cold = expect_equal(group, *texts_);
    EXPECT_GT(cold, 1000u);  // the examples must make the rules fire
    // The same texts again: every unit from the caches.
    EXPECT_EQ(expect_equal(group, *texts_), cold);
    // Two texts joined: the units of the second sit at new offsets, and where they meet a new
    // unit appears.
    std::vector<std::string> joined;
    for (std::size_t i = 0; i + 1 < texts_->size(); i += 2) joined.push_back((*texts_)[i] + " " + (*texts_)[i + 1]);
    expect_equal(group, joined);
}

TEST_F(CuratedEquivalence, SwitchingRulesOffKeepsTheRestEqual) {
    LintGroup group = testing::curated_group();
    std::vector<std::string> sample;
    for (std::size_t i = 0; i < texts_->size(); i += 7) sample.push_back((*texts_)[i]);
    expect_equal(group, sample);
    std::size_t index = 0;
    for (std::string_view name : group.iter_keys()) {
        if (index++ % 3 == 0) group.config.set_rule_enabled(name, false);
    }
    expect_equal(group, sample);
}

}  // namespace
}  // namespace lexoran_core
