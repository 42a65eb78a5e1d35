// Reading the deep check's answer and placing each finding in the text.
#include "assist/findings.h"

#include "common/json.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "protocol/text.h"

#include <fmt/format.h>

#include <optional>

namespace quillmore_engine::deep_check {

namespace json = common::json;

void read_value(json::Reader& reader, LlmEdit& out) {
    // Without "original", "replacement" or "category" the whole answer is refused, not just that
    // edit. A missing explanation only leaves the issue's message empty.
    static const json::Record<LlmEdit> record("LlmEdit", {
        json::required("original", &LlmEdit::original),
        json::required("replacement", &LlmEdit::replacement),
        json::required("category", &LlmEdit::category),
        json::defaulted("explanation", &LlmEdit::explanation),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, LlmLogic& out) {
    // A missing "type" is tolerated: the item then gets the category "logic", and its fix is
    // ignored.
    static const json::Record<LlmLogic> record("LlmLogic", {
        json::required("span", &LlmLogic::span),
        json::defaulted("type", &LlmLogic::type),
        json::required("question", &LlmLogic::question),
        json::defaulted("fix", &LlmLogic::fix),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, LlmOutput& out) {
    // Both lists may be absent, so an answer of {} is a success with no findings.
    static const json::Record<LlmOutput> record("LlmOutput", {
        json::defaulted("edits", &LlmOutput::edits),
        json::defaulted("logic", &LlmOutput::logic),
    });
    record.read(reader, out);
}

namespace {

using protocol::Issue;

// The edit's words begin a sentence with a capital: so does the suggestion, when it starts
// with the same letter in lower case ("Their" -> "there" is offered as "There").
std::string with_located_capital(std::string_view located, std::string suggestion) {
    // front() is called below, so both strings must hold at least one character. An empty
    // suggestion, which stands for a removal, is returned unchanged.
    if (located.empty() || suggestion.empty()) return suggestion;
    const std::u32string loc = text::decode(located);
    std::u32string sug = text::decode(suggestion);
    if (!common::unicode::is_uppercase(loc.front()) || !common::unicode::is_lowercase(sug.front())) {
        return suggestion;
    }
    // The first letters are compared in lower case, so the capital is carried over only for the
    // same letter: "He" -> "they" keeps its small t.
    const std::u32string lowered = common::unicode::to_lower(loc);
    if (lowered.empty() || lowered.front() != sug.front()) return suggestion;
    // The capital comes back as a string, not as one character, so the result is put together from
    // it and the rest of the suggestion.
    std::u32string out = common::unicode::upper_of(sug.front());
    out.append(sug.begin() + 1, sug.end());
    return common::utf8::encode(out);
}

std::string edit_kind(std::string_view category) {
    // Everything that is not spelling, register or redundancy counts as grammar, unknown
    // categories included.
    if (category == "spelling") return "spelling";
    if (category == "register" || category == "redundancy") return "style";
    return "grammar";
}

std::string logic_category(std::string_view type) {
    if (type == "connector" || type == "tense_drift" || type == "contradiction" || type == "vague_pronoun") {
        return std::string(type);
    }
    // An unknown or empty type falls back to a general name, so free text from the model does not
    // become a category.
    return "logic";
}

Issue located_issue(std::string_view text, text::ByteRange range) {
    Issue issue;
    // The range counts UTF-8 bytes, but the issue's offsets count UTF-16 units. In "é a" the
    // letter a is at byte 3 and at UTF-16 offset 2. The original is cut from the text itself, not
    // taken from the model's quotation.
    issue.start = text::utf16_offset_of_byte(text, range.first);
    issue.end = text::utf16_offset_of_byte(text, range.second);
    issue.original = std::string(text.substr(range.first, range.second - range.first));
    issue.source = "llm";
    return issue;
}

}  // namespace

Result<std::vector<Issue>> to_issues(std::string_view text, std::string_view generated) {
    LlmOutput output;
    if (auto fault = json::parse(text::trim(generated), output)) {
        return Error{fmt::format("bad LLM JSON: {}", fault->text())};
    }

    std::vector<Issue> issues;
    // Ranges already given to an edit. Each search for a further edit receives them, so the order
    // of the edits matters when the same words are quoted twice.
    std::vector<text::ByteRange> taken;
    for (const LlmEdit& edit : output.edits) {
        const std::string_view original = text::trim(edit.original);
        // An edit that changes nothing apart from outer white space is dropped. One with an empty
        // replacement passes, since it removes the words.
        if (original.empty() || original == text::trim(edit.replacement)) continue;
        const std::optional<text::ByteRange> range = text::find_span(text, edit.original, taken);
        if (!range) continue;
        taken.push_back(*range);
        Issue issue = located_issue(text, *range);
        // The quote style is fitted first and the capital second, both to the words found in the
        // text.
        std::string suggestion = text::match_quote_style(issue.original, edit.replacement);
        issue.suggestions = {with_located_capital(issue.original, std::move(suggestion))};
        issue.kind = edit_kind(edit.category);
        issue.category = edit.category;
        issue.message = edit.explanation;
        issue.severity = "error";
        issues.push_back(std::move(issue));
    }
    for (const LlmLogic& item : output.logic) {
        // Logic items are searched for with no taken ranges, so they may overlap an edit or each
        // other.
        const std::optional<text::ByteRange> range = text::find_span(text, item.span, {});
        if (!range) continue;
        Issue issue = located_issue(text, *range);
        const std::string_view fix = text::trim(item.fix);
        // Only these two types have a fix that can replace the span. The others keep their
        // question without a suggestion, as does a fix that is empty or equal to the words already
        // there.
        if ((item.type == "connector" || item.type == "tense_drift") && !fix.empty() &&
            fix != text::trim(issue.original)) {
            issue.suggestions = {std::string(fix)};
        }
        issue.kind = "logic";
        issue.category = logic_category(item.type);
        issue.message = item.question;
        issue.severity = "question";
        issues.push_back(std::move(issue));
    }
    return issues;
}

}  // namespace quillmore_engine::deep_check
