// The rule checker: lints to issues, with the kind table and the merge of findings on one span.
#include "checking/rules.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "protocol/text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

namespace quillmore_engine::rules {
namespace {

// Turns the lints of the rule group into the issues the app shows. RuleChecker::check decodes the
// text once and hands the same characters to the group and to issues_over, because lint spans
// count those characters. issues_over drops, maps and converts each lint, then merge_same_span
// leaves one issue per span. The order of the lints matters: the first on a span gives the merged
// issue its message, kind and category.
struct KindRow {
    const char* kind;      // nullptr: the lint yields no issue
    const char* category;
};

// Indexed by the LintKind value.
constexpr std::array<KindRow, 21> kKinds = {{
    {"grammar", "agreement"},       // Agreement
    {"spelling", "spelling"},       // BoundaryError
    {"grammar", "capitalization"},  // Capitalization
    {"grammar", "word_choice"},     // Eggcorn
    {"style", "style"},             // Enhancement
    {nullptr, nullptr},             // Formatting
    {"grammar", "grammar"},         // Grammar
    {"grammar", "word_choice"},     // Malapropism
    {"grammar", "other"},           // Miscellaneous
    {"grammar", "word_choice"},     // Nonstandard
    {"grammar", "punctuation"},     // Punctuation
    {nullptr, nullptr},             // Readability
    {"style", "redundancy"},        // Redundancy
    {nullptr, nullptr},             // Regionalism
    {"style", "redundancy"},        // Repetition
    {"spelling", "spelling"},       // Spelling
    {"style", "style"},             // Style
    {"spelling", "spelling"},       // Typo
    {"grammar", "word_choice"},     // Usage
    {"grammar", "word_choice"},     // WordChoice
    {"grammar", "word_order"},      // WordOrder
}};

// The limit holds for each lint, so two lints merged on one span can still leave ten suggestions.
constexpr size_t kMaxSuggestions = 5;

// Removes the marks and keeps what they enclose, one pass per mark: "Use **an** here" becomes "Use
// an here". A mark without a partner is removed too.
std::string without_markup(std::string message) {
    for (std::string_view mark : {std::string_view("**"), std::string_view("`")}) {
        std::string out;
        size_t from = 0;
        for (size_t at = message.find(mark); at != std::string::npos; at = message.find(mark, from)) {
            out.append(message, from, at - from);
            from = at + mark.size();
        }
        out.append(message, from);
        message = std::move(out);
    }
    return message;
}

// Keeps the order of first appearance, so the suggestions of the earlier lint stay in front.
void push_unique(std::vector<std::string>& list, const std::string& s) {
    if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

// issues_from_lints over the text's characters.
std::vector<protocol::Issue> issues_over(const std::u32string& chars, const std::vector<Lint>& lints,
                                         const std::set<std::string>& user_words) {
    const size_t n = chars.size();
    // Indexed by character position up to and including n, since a span that reaches the end of
    // the text reads utf16[n] below.
    const std::vector<std::uint64_t> utf16 = text::char_to_utf16_table(chars);
    std::vector<protocol::Issue> issues;
    for (const Lint& lint : lints) {
        auto index = static_cast<size_t>(lint.lint_kind);
        // The range test guards the table lookup. The rows must stay in the order of the LintKind
        // values, or lints silently get another kind's category.
        if (index >= kKinds.size() || kKinds[index].kind == nullptr) continue;
        const KindRow& row = kKinds[index];
        // Over 10 characters a span 8 to 12 is clipped to 8 to 10, and one from 12 to 14 becomes
        // empty and is skipped. The skip also keeps end - start from wrapping.
        size_t start = std::min(lint.span.start, n);
        size_t end = std::min(lint.span.end, n);
        if (start >= end) continue;
        protocol::Issue issue;
        issue.kind = row.kind;
        issue.category = row.category;
        issue.original = common::utf8::encode(std::u32string_view(chars).substr(start, end - start));
        // The set holds lower-cased words, so "Quill" in the text matches "quill". The whole span
        // has to be the word, and findings of another kind on a personal word are still reported.
        if (issue.kind == "spelling" && user_words.count(common::unicode::to_lower(issue.original))) continue;
        for (size_t i = 0; i < lint.suggestions.size() && i < kMaxSuggestions; ++i) {
            const Suggestion& s = lint.suggestions[i];
            switch (s.kind()) {
                case Suggestion::Kind::ReplaceWith:
                    issue.suggestions.push_back(common::utf8::encode(s.chars()));
                    break;
                case Suggestion::Kind::InsertAfter:
                    // A suggestion replaces the whole span, so an insertion repeats the original:
                    // "however" with "," inserted becomes "however,".
                    issue.suggestions.push_back(issue.original + common::utf8::encode(s.chars()));
                    break;
                case Suggestion::Kind::Remove:
                    // A removal is an empty suggestion: the span replaced by nothing.
                    issue.suggestions.emplace_back();
                    break;
            }
        }
        issue.start = utf16[start];
        issue.end = utf16[end];
        issue.message = without_markup(lint.message);
        issue.source = "rules";
        issue.severity = issue.kind == "style" ? "warning" : "error";
        issues.push_back(std::move(issue));
    }
    return merge_same_span(std::move(issues));
}

}  // namespace

RuleChecker::RuleChecker(std::unique_ptr<RuleGroup> group, std::set<std::string> user_words)
    : group_(std::move(group)), user_words_(std::move(user_words)) {}

std::vector<protocol::Issue> RuleChecker::check(std::string_view text) {
    if (!group_ || text::is_blank(text)) return {};
    const std::u32string chars = text::decode(text);
    return issues_over(chars, group_->lints(chars), user_words_);
}

void RuleChecker::add_user_word(std::string lower_word) { user_words_.insert(std::move(lower_word)); }

void RuleChecker::remove_user_word(const std::string& lower_word) { user_words_.erase(lower_word); }

std::vector<protocol::Issue> issues_from_lints(std::string_view text, const std::vector<Lint>& lints,
                                               const std::set<std::string>& user_words) {
    return issues_over(text::decode(text), lints, user_words);
}

std::vector<protocol::Issue> merge_same_span(std::vector<protocol::Issue> issues) {
    // The sort is stable so that lints on one span keep their order, which decides whose message
    // survives the merge.
    std::stable_sort(issues.begin(), issues.end(), [](const protocol::Issue& a, const protocol::Issue& b) {
        return std::tie(a.start, a.end) < std::tie(b.start, b.end);
    });
    std::vector<protocol::Issue> merged;
    for (protocol::Issue& issue : issues) {
        // After the sort, issues of one span stand next to each other, so a look at the last
        // merged one is enough.
        if (!merged.empty() && merged.back().start == issue.start && merged.back().end == issue.end) {
            for (const std::string& s : issue.suggestions) push_unique(merged.back().suggestions, s);
            continue;
        }
        // One lint can repeat a suggestion, so the first issue of a span is cleared of duplicates
        // as well.
        std::vector<std::string> own;
        for (const std::string& s : issue.suggestions) push_unique(own, s);
        issue.suggestions = std::move(own);
        merged.push_back(std::move(issue));
    }
    return merged;
}

}  // namespace quillmore_engine::rules
