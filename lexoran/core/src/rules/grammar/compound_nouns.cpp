// Compound noun rules: the three split-compound parts, the open compounds and the phrasal verbs.
#include "rules/grammar/compound_nouns.h"

#include <span>
#include <unordered_map>
#include <vector>

#include "common/utf8.h"
#include "lexicon/irregular_verbs.h"
#include "linting/merged_rule.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_ext.h"
#include "text/char_string.h"
#include "lexicon/mergeable_words.h"

namespace lexoran_core::linting::compound_nouns {

using namespace kit;

namespace {

using common::utf8::encode;

// ---- The split compound parts.

bool is_content_word(const Token& t, std::u32string_view source) {
    const DictWordMetadata* m = t.kind.metadata();
    if (!m || !t.kind.is_word() || t.span.len() < 2) return false;
    if (!(m->is_noun() || m->is_verb() || m->is_adjective() || m->is_adverb())) return false;
    if (m->is_determiner() || m->is_conjunction()) return false;
    return !m->preposition || eq_any_ignore_ascii_case_str(t.get_ch(source), {"bar", "through"});
}

bool is_content_word_not_be(const Token& t, std::u32string_view source) {
    return is_content_word(t, source) &&
           !eq_any_ignore_ascii_case_str(t.get_ch(source), {"be", "am", "is", "are", "was", "were", "been", "being"});
}

bool is_determiner_or_adjective(const Token& t, std::u32string_view source) {
    const DictWordMetadata* m = t.kind.metadata();
    if (!m) return false;
    return m->is_determiner() || (m->is_adjective() && !eq_str(t.get_ch(source), "go"));
}

// The closed form is a common noun of the dictionary and the open form is not an entry.
bool merges(const DictWordMetadata* closed, const DictWordMetadata* open) {
    return closed && !open && closed->noun && !closed->noun->is_proper.value_or(false);
}

bool is_capitalised(const Token& word, std::u32string_view source) {
    const std::u32string_view text = word.get_ch(source);
    return !text.empty() && case_of(text.front()) == Case::Upper;
}

// The pair is no split noun when the tagger reads its second word as something else: the
// subject and its verb ("my foot falls asleep", "its hour is now", "a diff using"), a noun and
// an adverb ("the switch back to on"). A capital on the second word makes the pair a name or a
// label ("the Night Light switch", "Remote Black List").
// The same holds for an adjective first: "a good night", "any open work", "a short listing" are
// a noun and its adjective, whatever the closed word means.
bool reads_as_clause_or_name(const Token& first, const Token& second, std::u32string_view source) {
    const DictWordMetadata* m = second.kind.metadata();
    if (m && m->pos_tag && *m->pos_tag != UPOS::NOUN && *m->pos_tag != UPOS::PROPN) return true;
    const DictWordMetadata* f = first.kind.metadata();
    if (f && f->pos_tag == UPOS::ADJ) return true;
    return is_capitalised(second, source);
}

// What follows shows the second word as something else than the compound's head: a number it
// labels ("every time line 53 is passed"), or a verb that another verb joins ("our patch works
// and doesn't create a bug").
bool followed_as_label_or_verb(const Token& second, Tokens after) {
    if (after.size() >= 2 && after[0].kind.is_whitespace() && after[1].kind.is_number()) return true;
    const DictWordMetadata* m = second.kind.metadata();
    const bool third_person = m && m->verb && m->verb->verb_form &&
                              m->verb->verb_form->contains(VerbFormFlags::THIRD_PERSON_SINGULAR);
    if (!third_person || after.size() < 4 || !after[0].kind.is_whitespace() || !after[1].kind.is_conjunction() ||
        !after[2].kind.is_whitespace()) {
        return false;
    }
    const TokenKind& verb = after[3].kind;
    return verb.is_auxiliary_verb() || verb.is_verb_third_person_singular_present_form();
}

enum class Place : std::uint8_t { AfterDeterminerOrAdjective, BeforeAuxiliaryVerb, AfterPossessive };

class CompoundNounPart final : public ExprLinter {
public:
    CompoundNounPart(Place place, std::shared_ptr<const expr::MergeableWords> pair) : place_(place), pair_(std::move(pair)) {
        auto pair_step = expr_of([pair = pair_] { return expr::SharedExprPtr(pair); });
        const Pattern content = token_where(is_content_word);
        switch (place_) {
            case Place::AfterDeterminerOrAdjective:
                expr_ = all_of(seq(token_where(is_determiner_or_adjective), ws, content, ws,
                                   token_where(is_content_word_not_be)),
                               seq(any_token, any_token, pair_step))
                            .build();
                break;
            case Place::BeforeAuxiliaryVerb:
                expr_ = all_of(seq(content, ws, content, ws, auxiliary_verb), seq(pair_step, any_token, any_token)).build();
                break;
            case Place::AfterPossessive:
                expr_ = all_of(seq(possessive_nominal, ws, content, ws, content), seq(any_token, any_token, pair_step))
                            .build();
                break;
        }
    }

    const expr::Expr& expr() const override { return *expr_; }
    std::string_view description() const override {
        return "Detects compound nouns split by a space and suggests merging them when both parts form a valid noun.";
    }

    std::optional<Lint> match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                   std::optional<MatchContext> context) const override {
        if (matched.size() != 5) return std::nullopt;
        const bool pair_first = place_ == Place::BeforeAuxiliaryVerb;
        const Token& first = matched[pair_first ? 0 : 2];
        const Token& second = matched[pair_first ? 2 : 4];
        if (place_ == Place::AfterDeterminerOrAdjective && eq_str(matched[0].get_ch(source), "that")) return std::nullopt;
        if (place_ == Place::AfterPossessive) {
            std::u32string owner(matched[0].get_ch(source));
            for (char32_t& c : owner) c = c == U'’' ? U'\'' : ascii_lower(c);
            if (owner == U"that's" || owner == U"let's") return std::nullopt;
        }
        if (reads_as_clause_or_name(first, second, source)) return std::nullopt;
        // A capital on the first word inside the sentence makes the pair a label or a name too:
        // "select Back sides / left pages", "the Spring time change".
        if (!pair_first && is_capitalised(first, source)) return std::nullopt;
        if (!pair_first && context && followed_as_label_or_verb(second, context->after)) return std::nullopt;
        auto closed = pair_->get_merged_word(first, second, source);
        if (!closed) return std::nullopt;
        Lint lint;
        lint.span = Span(first.span.start, second.span.end);
        lint.lint_kind = LintKind::WordChoice;
        lint.suggestions.push_back(Suggestion::replace_with_match_case(*closed, lint.span.get_content(source)));
        const std::string word = encode(*closed);
        switch (place_) {
            case Place::AfterDeterminerOrAdjective:
                lint.message = "Did you mean the closed compound noun “" + word + "”?";
                break;
            case Place::BeforeAuxiliaryVerb:
                lint.message = "The auxiliary verb “" + encode(matched[4].get_ch(source)) +
                               "” implies the existence of the closed compound noun “" + word + "”.";
                break;
            case Place::AfterPossessive:
                lint.message = "The possessive noun implies ownership of the closed compound noun “" + word + "”.";
                break;
        }
        lint.priority = 63;
        return lint;
    }

private:
    Place place_;
    std::shared_ptr<const expr::MergeableWords> pair_;
    expr::BoxedExpr expr_;
};

// ---- OpenCompounds.

constexpr std::string_view kOpenForms[] = {"a few",   "a lot",   "as well", "at all",   "at least",
                                           "each other", "in case", "in fact", "in front", "up to"};

const std::unordered_map<std::u32string, std::string_view>& open_forms() {
    static const auto* table = [] {
        auto* out = new std::unordered_map<std::u32string, std::string_view>();
        for (std::string_view open : kOpenForms) {
            std::u32string key;
            for (char c : open) {
                if (c != ' ') key.push_back(static_cast<char32_t>(ascii_lower(static_cast<char32_t>(c))));
            }
            out->emplace(std::move(key), open);
        }
        return out;
    }();
    return *table;
}

const Pattern kClosedForms = shared(
    word_set({"afew", "alot", "aswell", "atall", "atleast", "eachother", "incase", "infact", "infront", "upto"}));

std::u32string lowered(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) c = ascii_lower(c);
    return out;
}

bool is_upper_letter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && case_of(c) == Case::Upper); }

std::optional<Lint> open_compounds_lint(const Match& m) {
    std::size_t picked = 0;
    switch (m.size()) {
        case 1: picked = 0; break;
        case 3: picked = 1; break;
        case 2: {
            const bool first_word = m[0].kind.is_word();
            const bool second_word = m[1].kind.is_word();
            if (first_word != second_word) {
                picked = first_word ? 0 : 1;
            } else {
                picked = open_forms().count(lowered(m.text(0))) ? 0 : 1;
            }
            break;
        }
        default: return std::nullopt;
    }
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (i != picked && m[i].kind.is_punctuation_kind(Punctuation::Hyphen)) return std::nullopt;
    }
    std::u32string_view written = m.text(picked);
    auto row = open_forms().find(lowered(written));
    if (row == open_forms().end()) return std::nullopt;
    const std::size_t split = row->second.find(' ');
    // "aLot": a capital at the split point is camel case.
    if (written.size() < split + 1 || is_upper_letter(written[split])) return std::nullopt;
    auto lint = m.lint(token(static_cast<int>(picked)), {Suggestion::replace_with_match_case_str(row->second, written)});
    if (lint) lint->message = "`" + std::string(row->second) + "` should be written as two words.";
    return lint;
}

// ---- PhrasalVerbAsCompoundNoun.

struct ModifierRow {
    std::string_view noun;
    std::vector<std::string_view> followers;
};

const ModifierRow kCompoundModifiers[] = {
    {"backup", {"file", "images", "link", "links", "location", "plan", "sites", "snapshots"}},
    {"callback", {"function", "handlers"}},
    {"layout", {"estimation"}},
    {"markup", {"language", "languages"}},
    {"mouseover", {"hints"}},
    {"playback", {"latency", "speed"}},
    {"plugin",
     {"architecture", "classes", "development", "developer", "docs", "ecosystem", "files", "interface", "name",
      "packages", "suite", "support"}},
    {"popup", {"window"}},
    {"rollout", {"logic", "status"}},
    {"startup", {"environments"}},
    {"throwback", {"machine"}},
    {"workout", {"constraints", "preference"}},
};

bool is_known_noun(const Token* t) { return t && t->kind.is_noun(); }

// "cats and backup", "cats, and backup": the noun ends a list.
bool ends_noun_list(Tokens before) {
    const std::size_t n = before.size();
    auto back = [&](std::size_t i) -> const Token* { return i <= n ? &before[n - i] : nullptr; };
    const Token* b1 = back(1);
    const Token* b2 = back(2);
    const Token* b3 = back(3);
    if (!b1 || !b1->kind.is_whitespace() || !b2 || !b2->kind.is_conjunction() || !b3) return false;
    if (b3->kind.is_comma()) return true;
    const Token* b4 = back(4);
    return b3->kind.is_whitespace() && b4 && (b4->kind.is_comma() || is_known_noun(b4));
}

bool is_noun(const Token& t, std::u32string_view) { return t.kind.is_noun(); }

// "set", "shut", "put": a verb whose past participle is spelled as its base.
bool participle_is_its_base(std::u32string_view stem) {
    const std::u32string lower = lowered(stem);
    const auto forms = IrregularVerbs::curated()->forms_of_lemma(lower);
    return forms && forms->second == lower;
}

// Where only a verb fits: after "to", an auxiliary or modal verb, or a subject pronoun.
bool verb_slot(const Token& previous, std::u32string_view source) {
    return previous.get_ch(source) == U"to" || previous.kind.is_auxiliary_verb() || previous.kind.is_subject_pronoun();
}

// The start of an object ("backup your files", "setup each source", "backup entire systems"),
// not a noun the word modifies ("backup tools", "crossover cable").
bool opens_an_object(const Token& next) {
    return next.kind.is_determiner() || next.kind.is_pronoun() || (next.kind.is_adjective() && !next.kind.is_noun());
}

// The length of the particle the word ends with, or 0. Only the particles of the word's last
// letter are compared (an ASCII capital is its small letter there, no other character is), so most
// nouns are settled by that letter alone.
std::size_t particle_length(std::u32string_view word) {
    static constexpr std::string_view kParticles[] = {"around", "back", "down", "in", "on", "off", "out", "over", "up"};
    if (word.empty()) return 0;
    const char32_t last = word.back() | 0x20;
    for (std::string_view particle : kParticles) {
        if (static_cast<char32_t>(particle.back()) == last && ends_with_ignore_ascii_case_str(word, particle)) {
            return particle.size();
        }
    }
    return 0;
}

std::optional<Lint> phrasal_verb_lint(const Match& m) {
    if (m.size() != 1 || !m.args.dictionary) return std::nullopt;
    const Token& noun = m[0];
    const DictWordMetadata* meta = noun.kind.metadata();
    if (!meta || meta->is_proper_noun() || meta->is_verb()) return std::nullopt;
    std::u32string_view word = noun.get_ch(m.source);
    const std::size_t particle = particle_length(word);
    if (particle == 0 || particle >= word.size()) return std::nullopt;
    if (word.find_first_of(U" -'’") != std::u32string_view::npos) return std::nullopt;
    if (eq_any_ignore_ascii_case_str(word, {"gallon", "dragon"})) return std::nullopt;
    const std::u32string_view stem = word.substr(0, word.size() - particle);
    const std::u32string phrasal = std::u32string(stem) + U" " + std::u32string(word.substr(word.size() - particle));
    const DictWordMetadata* stem_meta = m.args.dictionary->get_word_metadata(stem);
    const DictWordMetadata* phrase_meta = m.args.dictionary->get_word_metadata(phrasal);
    const bool stem_is_verb = stem_meta && stem_meta->is_verb();
    const bool phrase_is_verb = phrase_meta && phrase_meta->is_verb();
    if (!stem_is_verb && !phrase_is_verb) return std::nullopt;

    Tokens before = m.context ? m.context->before : Tokens();
    Tokens after = m.context ? m.context->after : Tokens();
    // "console-setup", "text/markup", "--backup": part of a name or an option.
    auto glued = [](const Token& t) {
        return t.kind.is_punctuation_kind(Punctuation::Hyphen) || t.kind.is_punctuation_kind(Punctuation::Slash);
    };
    if ((!before.empty() && glued(before.back())) || (!after.empty() && glued(after.front()))) return std::nullopt;
    const Token* previous =
        before.size() >= 2 && before.back().kind.is_whitespace() && before[before.size() - 2].kind.is_word()
            ? &before[before.size() - 2]
            : nullptr;
    const Token* next = after.size() >= 2 && after[0].kind.is_whitespace() && after[1].kind.is_word() ? &after[1] : nullptr;
    if (!previous && !next) return std::nullopt;
    if (previous) {
        const DictWordMetadata* p = previous->kind.metadata();
        if (!p) return std::nullopt;
        // After a form of "be" only the participle fits ("is set up", "were checked out"): a word
        // that is no participle there is the noun ("Allowed values are checkout, rebase").
        if (eq_any_ignore_ascii_case_str(previous->get_ch(m.source),
                                         {"am", "is", "are", "was", "were", "be", "been", "being"}) &&
            !participle_is_its_base(stem)) {
            return std::nullopt;
        }
        if (p->is_adjective() || p->is_determiner() || (p->is_noun() && !p->is_plural_noun())) return std::nullopt;
        // "She wears makeup": the noun is the object of a full verb.
        if (p->is_verb() && !p->is_auxiliary_verb()) return std::nullopt;
        std::u32string_view text = previous->get_ch(m.source);
        if (text == U"settings") return std::nullopt;
        if (ends_noun_list(before)) return std::nullopt;
        if (p->preposition && text != U"to") return std::nullopt;
    } else if (next->kind.metadata() && (next->kind.metadata()->preposition || next->kind.is_conjunction())) {
        // "Backup and recovery": a noun opening a list.
        return std::nullopt;
    }
    if (next && next->kind.metadata()) {
        const DictWordMetadata* n = next->kind.metadata();
        std::u32string_view text = next->get_ch(m.source);
        if (n->is_pronoun() && eq_any_ignore_ascii_case_str(text, {"that", "which"})) return std::nullopt;
        if (n->is_noun()) {
            for (const ModifierRow& row : kCompoundModifiers) {
                if (encode(word) == row.noun &&
                    eq_any_ignore_ascii_case_str(text, std::span<const std::string_view>(row.followers))) {
                    return std::nullopt;
                }
            }
        }
        // "These files are backup files": after a form of "be" the noun modifies the noun after it.
        if (n->is_noun() && previous &&
            eq_any_ignore_ascii_case_str(previous->get_ch(m.source), {"is", "are", "was", "were", "be", "been"})) {
            return std::nullopt;
        }
        if (n->verb && n->verb->verb_form &&
            n->verb->verb_form->intersects(VerbFormFlags::PAST | VerbFormFlags::PRETERITE |
                                           VerbFormFlags::THIRD_PERSON_SINGULAR) &&
            !n->is_plural_noun()) {
            return std::nullopt;
        }
    }
    // Elsewhere the noun is the likelier reading ("data backup", "RAID is not backup").
    if (!(previous && verb_slot(*previous, m.source)) && !(next && opens_an_object(*next))) return std::nullopt;
    auto lint = m.lint(whole, {Suggestion::replace_with(phrasal)});
    if (lint) {
        lint->message = phrase_is_verb ? "This word should be a phrasal verb, not a compound noun."
                                       : "This word might be a phrasal verb rather than a compound noun.";
    }
    return lint;
}

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kCompoundNounsExamples[] = {{"The bath room is clean.", "The bathroom is clean."}};
constexpr std::string_view kCompoundNounsAllows[] = {"The bathroom is clean."};

std::unique_ptr<Linter> compound_nouns(std::shared_ptr<const spell::Dictionary> dictionary) {
    auto pair = std::make_shared<const expr::MergeableWords>(std::move(dictionary), merges);
    return std::make_unique<MergedRule>(
        "Detects compound nouns split by a space and suggests merging them when both parts form a valid noun.",
        sub_rules(std::make_unique<CompoundNounPart>(Place::AfterDeterminerOrAdjective, pair),
                  std::make_unique<CompoundNounPart>(Place::BeforeAuxiliaryVerb, pair),
                  std::make_unique<CompoundNounPart>(Place::AfterPossessive, pair)),
                  OwnSentences{kCompoundNounsExamples, kCompoundNounsAllows});
}

const RuleRow kOpenCompounds{
    .name = "OpenCompounds",
    .pattern = longest_of(seq(any_token, kClosedForms, any_token), seq(any_token, kClosedForms),
                          seq(kClosedForms, any_token), kClosedForms),
    .make = open_compounds_lint,
    .kind = LintKind::BoundaryError,
    .priority = 31,
    .description = "Corrects compound words that should be written as two words.",
    .examples = {
        {"Alot of people came.", "A lot of people came."},
        {"It is infact true.", "It is in fact true."},
    },
    .allows = {"A lot of people came.", "They help each other."},
};

const RuleRow kPhrasalVerbAsCompoundNoun{
    .name = "PhrasalVerbAsCompoundNoun",
    .scope = Scope::Document,
    .pattern = token_where(is_noun),
    .reads_context = true,
    .make = phrasal_verb_lint,
    .kind = LintKind::WordChoice,
    .priority = 63,
    .description = "This rule looks for phrasal verbs written as compound nouns.",
    .allows = {"Make a backup of the backup file."},
};

}  // namespace lexoran_core::linting::compound_nouns

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> compound_nouns_rules() {
    static const Rule rules[] = {
        plain("compounds", "CompoundNouns", [](const SharedDictionary& dictionary) -> std::unique_ptr<Linter> {
            return compound_nouns::compound_nouns(dictionary);
        }),
        chunk("compounds", compound_nouns::kOpenCompounds),
        plain("compounds", compound_nouns::kPhrasalVerbAsCompoundNoun, Takes::Dictionary),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
