// The interface every rule implements.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "linting/lint.h"
#include "linting/rule_examples.h"
#include "text/document.h"

namespace lexoran_core::linting {

// A rule's own sentences, kept beside the rule (see rule_examples.h).
struct OwnSentences {
    std::span<const RuleExample> examples;
    std::span<const std::string_view> allows;
};

class Linter {
public:
    virtual ~Linter() = default;
    // The lints the rule finds in the document.
    virtual std::vector<Lint> lint(const Document& document) = 0;
    // A short text saying what the rule checks.
    virtual std::string_view description() const = 0;
    // The sentences the rule-example tests run it on; the families whose tables keep them
    // elsewhere (rule texts, phrase tables, the compound and initialism tables) give none here.
    virtual OwnSentences own_sentences() const { return {}; }
    // Whether the rule finds in a document what it finds in each of the document's paragraphs
    // alone (Document::part), paragraph by paragraph and in that order: a group then runs it,
    // and caches its lints, one paragraph at a time, so that an edit re-runs it only where the
    // text changed.
    virtual bool reads_one_paragraph() const { return false; }
    // Given the whole document before a group runs the rule paragraph by paragraph: the rule may
    // work out ahead, on threads of its own, what those runs would each work out in turn. What
    // they find must be the same.
    virtual void look_ahead(const Document& document) { (void)document; }
};

}  // namespace lexoran_core::linting
