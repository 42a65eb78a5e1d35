// The curated group's findings equal those of its rules run one by one, unit by unit, at every
// token and without any cache, over a few thousand sentences: the licences every Debian system
// carries, every rule's own sentences (as own_sentences.h finds them), the phrases of the
// tables and the wording the rules' descriptions quote. Whatever the group does to be fast (trying a
// rule only where its first word stands, answering units from its caches, running plain
// expression rules and the sub-rules of merged rules with the chunk rules, re-parsing only the
// paragraphs an edit changed) must not change a single finding or its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/unicode.h"
#include "common/utf8.h"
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

// Each example as written, in capitals, capitalised with typographic marks, and inside a
// sentence between punctuation, grouped ten to a text.
std::vector<std::string> example_texts(const std::vector<std::string>& examples) {
    std::vector<std::string> sentences;
    for (const std::string& example : examples) {
        sentences.push_back(example);
        sentences.push_back(common::unicode::to_upper(example));
        sentences.push_back(capitalised(with_typographic_marks(example)) + " is what they wrote.");
        sentences.push_back("We think that (" + example + "), and so do they.\n\n\"" + example + "\"");
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sentences.size(); i += 10) {
        std::string text;
        for (std::size_t k = i; k < std::min(i + 10, sentences.size()); ++k) text += sentences[k] + (k % 3 ? " " : "\n");
        out.push_back(std::move(text));
    }
    return out;
}

// Where a word stands in a text: its bytes, and where its paragraph begins.
struct WordAt {
    std::size_t paragraph_start;
    std::size_t start;
    std::size_t end;
};

// The n-th word (modulo their number) of the paragraph (modulo theirs): paragraphs part at blank
// lines, words are runs of ASCII letters.
std::optional<WordAt> nth_word(const std::string& text, std::size_t paragraph, std::size_t n) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2)) starts.push_back(at + 2);
    const std::size_t start = starts[paragraph % starts.size()];
    const std::size_t end = std::min(text.find("\n\n", start), text.size());
    std::vector<std::pair<std::size_t, std::size_t>> words;
    for (std::size_t i = start; i < end;) {
        if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < end && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
        words.emplace_back(i, j);
        i = j;
    }
    if (words.empty()) return std::nullopt;
    const auto [word_start, word_end] = words[n % words.size()];
    return WordAt{start, word_start, word_end};
}

// The edits typing makes, each at one word.
struct Edit {
    std::string_view what;
    std::string (*apply)(std::string text, WordAt word);
};

constexpr Edit kEdits[] = {
    {"a word replaced", [](std::string text, WordAt w) { return text.replace(w.start, w.end - w.start, "their"); }},
    {"a letter dropped",
     [](std::string text, WordAt w) { return w.end - w.start > 2 ? text.erase(w.start + 1, 1) : text; }},
    {"a word doubled",
     [](std::string text, WordAt w) { return text.insert(w.start, text.substr(w.start, w.end - w.start) + " "); }},
    {"a word deleted", [](std::string text, WordAt w) { return text.erase(w.start, w.end - w.start); }},
    {"a word in capitals",
     [](std::string text, WordAt w) {
         for (std::size_t i = w.start; i < w.end; ++i) text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
         return text;
     }},
    {"a quotation mark typed", [](std::string text, WordAt w) { return text.insert(w.start, "\""); }},
    {"a full stop typed", [](std::string text, WordAt w) { return text.insert(w.end, "."); }},
    {"a paragraph break typed", [](std::string text, WordAt w) { return text.insert(w.start, "\n\n"); }},
    {"the paragraph joined to the one before",
     [](std::string text, WordAt w) { return w.paragraph_start >= 2 ? text.replace(w.paragraph_start - 2, 2, " ") : text; }},
    {"a line break typed", [](std::string text, WordAt w) { return text.insert(w.end, "\n"); }},
};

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
        licences_ = new std::vector<std::string>(licence_paragraphs());
        for (std::size_t i = 0; i < licences_->size(); i += 4) (*licences_)[i] = with_typographic_marks((*licences_)[i]);
        examples_ = new std::vector<std::string>(example_texts(examples));
    }
    static void TearDownTestSuite() {
        delete licences_;
        delete examples_;
    }

    // A text parsed, with what the plain way finds in it under the group's configuration.
    struct Checked {
        const std::string* text;
        Document document;
        Findings expected;
    };
    static std::vector<Checked> plain_way(const LintGroup& group, const std::vector<std::string>& texts) {
        const auto& dictionary = *spell::FstDictionary::DICT();
        std::vector<Checked> out;
        out.reserve(texts.size());
        for (const std::string& text : texts) {
            Document document = Document::parse(text, dictionary);
            Findings expected = reference(group, document);
            out.push_back(Checked{&text, std::move(document), std::move(expected)});
        }
        return out;
    }

    // Checks every text with the group and compares; gives the number of findings.
    static std::size_t expect_equal(LintGroup& group, const std::vector<Checked>& checked) {
        std::size_t findings = 0;
        for (const Checked& one : checked) {
            Findings found = group.organized_lints(one.document);
            EXPECT_EQ(found.size(), one.expected.size()) << *one.text;
            for (const auto& [name, lints] : one.expected) {
                auto at = found.find(name);
                if (at == found.end()) {
                    ADD_FAILURE() << name << " has no entry for: " << *one.text;
                    continue;
                }
                EXPECT_EQ(at->second, lints) << name << " differs on: " << *one.text;
                findings += lints.size();
            }
        }
        return findings;
    }

    // Cold, then every unit from the caches, then texts joined two by two: the units of the
    // second sit at new offsets, and where they meet a new unit appears.
    static void expect_cold_warm_and_joined_equal(const std::vector<std::string>& texts) {
        LintGroup group = testing::curated_group();
        const auto checked = plain_way(group, texts);
        const std::size_t cold = expect_equal(group, checked);
        EXPECT_EQ(expect_equal(group, checked), cold);
        std::vector<std::string> joined;
        for (std::size_t i = 0; i + 1 < texts.size(); i += 6) joined.push_back(texts[i] + " " + texts[i + 1]);
        expect_equal(group, plain_way(group, joined));
    }

    // Typing in texts of several paragraphs: each paragraph in turn gets one edit at one of its
    // words, the kinds of edit taken in turn, and every edited text is re-parsed from the document
    // of the text before it and checked by the group that checked that one. The tokens must be
    // those of the edited text parsed anew, and the findings what the plain way finds there.
    static void expect_edits_equal(const std::vector<std::string>& paragraphs, std::size_t per_text) {
        const auto& dictionary = *spell::FstDictionary::DICT();
        LintGroup group = testing::curated_group();
        std::size_t edits = 0;
        for (std::size_t first = 0; first < paragraphs.size(); first += per_text) {
            std::string text;
            for (std::size_t i = first; i < std::min(first + per_text, paragraphs.size()); ++i) {
                text += (text.empty() ? "" : "\n\n") + paragraphs[i];
            }
            Document previous = Document::parse(common::utf8::decode_lossy(text), dictionary);
            group.organized_lints(previous);
            for (std::size_t paragraph = 0; paragraph < per_text; ++paragraph, ++edits) {
                const Edit& edit = kEdits[edits % std::size(kEdits)];
                auto word = nth_word(text, paragraph, edits * 7);
                if (!word) continue;
                text = edit.apply(text, *word);
                Document edited = Document::reparse(std::move(previous), common::utf8::decode_lossy(text), dictionary);
                Document cold = Document::parse(text, dictionary);
                EXPECT_EQ(edited.tokens(), cold.tokens()) << edit.what << " in: " << text;
                EXPECT_EQ(group.organized_lints(edited), reference(group, cold)) << edit.what << " in: " << text;
                previous = std::move(edited);
            }
        }
    }

    // One part of the examples: the parts run as tests of their own, side by side.
    static std::vector<std::string> part_of_examples(std::size_t part, std::size_t parts) {
        std::vector<std::string> out;
        for (std::size_t i = part; i < examples_->size(); i += parts) out.push_back((*examples_)[i]);
        return out;
    }

    static std::vector<std::string>* licences_;
    static std::vector<std::string>* examples_;
};

std::vector<std::string>* CuratedEquivalence::licences_ = nullptr;
std::vector<std::string>* CuratedEquivalence::examples_ = nullptr;

TEST_F(CuratedEquivalence, TheCorpusIsThere) {
    // A Debian system always has the licences; without them this test would prove little.
    EXPECT_GT(licences_->size(), 500u);
    std::size_t sentences = 0;
    for (const auto* texts : {licences_, examples_}) {
        for (const auto& text : *texts) sentences += std::count(text.begin(), text.end(), '.');
    }
    EXPECT_GT(sentences, 3000u);
    // The examples must make the rules fire.
    LintGroup group = testing::curated_group();
    std::size_t findings = 0;
    for (const auto& text : part_of_examples(0, 8)) {
        findings += group.lint(Document::parse(text, *spell::FstDictionary::DICT())).size();
    }
    EXPECT_GT(findings, 200u);
}

TEST_F(CuratedEquivalence, Licences) { expect_cold_warm_and_joined_equal(*licences_); }
TEST_F(CuratedEquivalence, RuleExamplesFirstQuarter) { expect_cold_warm_and_joined_equal(part_of_examples(0, 4)); }
TEST_F(CuratedEquivalence, RuleExamplesSecondQuarter) { expect_cold_warm_and_joined_equal(part_of_examples(1, 4)); }
TEST_F(CuratedEquivalence, RuleExamplesThirdQuarter) { expect_cold_warm_and_joined_equal(part_of_examples(2, 4)); }
TEST_F(CuratedEquivalence, RuleExamplesFourthQuarter) { expect_cold_warm_and_joined_equal(part_of_examples(3, 4)); }

TEST_F(CuratedEquivalence, EditedLicences) { expect_edits_equal(*licences_, 4); }
TEST_F(CuratedEquivalence, EditedRuleExamples) { expect_edits_equal(part_of_examples(0, 8), 6); }

TEST_F(CuratedEquivalence, SwitchingRulesOffKeepsTheRestEqual) {
    LintGroup group = testing::curated_group();
    std::vector<std::string> sample;
    for (std::size_t i = 0; i < licences_->size(); i += 11) sample.push_back((*licences_)[i]);
    for (std::size_t i = 0; i < examples_->size(); i += 11) sample.push_back((*examples_)[i]);
    expect_equal(group, plain_way(group, sample));
    std::size_t index = 0;
    for (std::string_view name : group.iter_keys()) {
        if (index++ % 3 == 0) group.config.set_rule_enabled(name, false);
    }
    expect_equal(group, plain_way(group, sample));
}

}  // namespace
}  // namespace lexoran_core
