// Past forms and participles: a verb in the wrong form after a word that fixes its form: the past
// participle after "have" and "be" (have went), the base form after "helped" (helped stopped),
// "will" or "shall" (will went) and the infinitive "to" (to decides).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/dictionary.h"
#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting {

namespace past_forms {
extern const kit::RuleRow kSimplePastToPastParticiple;
extern const kit::RuleRow kHelpedPast;
extern const kit::RuleRow kWillNonLemma;

// A past form that is not also a base form ("stopped", "went"; not "put").
bool is_past_not_lemma(const TokenKind& kind);
// The lint on the match's last word, a past form, offering its base forms; none without any.
std::optional<Lint> base_forms_lint(const kit::Match& m);
}  // namespace past_forms

// "helped" and a past form: the base forms the past form may come from.
class HelpedPast final : public kit::TableRule {
public:
    explicit HelpedPast(std::shared_ptr<const spell::Dictionary> dictionary);

    // Appends a copy of the candidate when the dictionary holds it (letter case ignored) as a
    // verb base form; otherwise leaves the list alone.
    static void keep_suggestion_if_lemma(const spell::Dictionary& dictionary, std::vector<std::u32string>& list,
                                         std::u32string_view candidate);
    // The base forms of a past form, in the order offered: the regular guesses the dictionary
    // holds as base forms, then the irregular verb table's base form, unchecked.
    static std::vector<std::u32string> base_forms_of(const spell::Dictionary& dictionary, std::u32string_view verb);
};

// "to" and a verb with an "-s" or "-ed" ending whose stem is a verb and no noun.
class InflectedVerbAfterTo final : public Linter {
public:
    explicit InflectedVerbAfterTo(std::shared_ptr<const spell::Dictionary> dictionary)
        : dictionary_(std::move(dictionary)) {}

    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override {
        return "This rule looks for `to verb` where `verb` is not in the infinitive form.";
    }
    OwnSentences own_sentences() const override;

private:
    std::shared_ptr<const spell::Dictionary> dictionary_;
};

}  // namespace lexoran_core::linting
