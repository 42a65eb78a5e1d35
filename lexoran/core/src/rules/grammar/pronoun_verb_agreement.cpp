// Pronoun and verb agreement: the rows and the hooks that build the agreeing forms.
#include "rules/grammar/pronoun_verb_agreement.h"

#include <algorithm>

#include "lexicon/regular_verbs.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_string.h"
#include "text/expr/expr_map.h"
#include "text/patterns/nominal_phrase.h"
#include "text/utf8_text.h"

namespace lexoran_core::linting::pronoun_verb_agreement {

using namespace kit;

namespace {

// Returns a pointer into the token's own metadata, or null when there is no metadata or no pronoun
// entry. It owns nothing and must not outlive that metadata.
const PronounData* pronoun_of(const TokenKind& kind) {
    const DictWordMetadata* m = kind.metadata();
    return m && m->pronoun ? &*m->pronoun : nullptr;
}

// An unset flag counts the same as false. So !is_true(flag) also accepts a word for which the
// dictionary says nothing, which matters in the negative tests below.
bool is_true(const std::optional<bool>& flag) { return flag == true; }

// "it's", "he'll", "she'd": the verb is already in the word, so the next word is not its verb.
bool is_contraction(std::u32string_view text) {
    // Looks for both the plain and the typographic apostrophe, since either may be in the text.
    return text.find(U'\'') != std::u32string_view::npos || text.find(U'\u2019') != std::u32string_view::npos;
}

// "he", "she": personal, subject and not object case, third person singular only.
bool is_he_or_she(const TokenKind& kind) {
    // The negative tests narrow the set: a pronoun that can also be an object or a plural is left
    // out. That is why kPronounVerbAgreement has a separate branch for "it".
    const PronounData* p = pronoun_of(kind);
    return p && is_true(p->is_personal) && is_true(p->is_subject) && !is_true(p->is_object) &&
           p->person == Person::Third && is_true(p->is_singular) && !is_true(p->is_plural);
}

// Wider than is_he_or_she, as it asks nothing about case or personal use. agreement_lint uses it
// to pick the direction of the fix, and "it" in "it don't" has to come out true here to be given
// "doesn't".
bool is_third_person_singular(const Token& pronoun) {
    const PronounData* p = pronoun_of(pronoun.kind);
    return p && p->person == Person::Third && is_true(p->is_singular);
}

// The auxiliaries that still count as a verb after "he" or "she". Others, such as "can" or "must",
// take no ending there, so "he can" must not match. The spellings without an apostrophe are listed
// as separate words.
constexpr std::string_view kAuxiliariesAfterHeOrShe[] = {"do",   "don't", "does",   "doesn't", "have",  "has",
                                                         "haven't", "hasn't", "dont", "doesnt",  "havent", "hasnt"};
// "I suggest that he go": the subjunctive after these takes the base form.
constexpr std::string_view kSubjunctiveIntroducers[] = {"that",      "demanded",   "demanding",  "insisted",
                                                        "insisting", "recommended", "recommending", "requested",
                                                        "requesting", "suggested",  "suggesting"};
// "give them lose" and the like: the verb after the pronoun may be a noun.
constexpr std::string_view kVerbsBeforeObject[] = {"give", "gave", "given", "gives", "giving",
                                                   "lose", "lost", "loses", "losing"};

// These have no number of their own: "mine is" and "mine are" can both be right, depending on the
// thing owned.
constexpr std::string_view kPossessivePronouns[] = {"mine", "yours", "ours", "theirs", "hers"};

// One verb form and its counterpart. Both views point at string literals in the tables below, so
// they stay valid for the whole run.
struct IrregularForm {
    std::u32string_view from, to;
};
// Pairs that are added to the computed candidates for "he", "she" and "it". The keys use the plain
// apostrophe, so a verb has to be normalized before it is looked up.
constexpr IrregularForm kIrregularThirdPerson[] = {{U"don't", U"doesn't"}, {U"have", U"has"}, {U"haven't", U"hasn't"}};
// The same pairs turned round, for the other pronouns: "they has" needs "have". A pair added to
// one table usually belongs in the other too.
constexpr IrregularForm kIrregularBaseForms[] = {{U"doesn't", U"don't"}, {U"has", U"have"}, {U"hasn't", U"haven't"}};

// A base-form verb after "he" or "she" that is not an adverb or a conjunction, and no auxiliary
// but the forms of "do" and "have".
bool is_base_form_after_he_or_she(const Token& token, std::u32string_view source) {
    // Decides whether the word after "he" or "she" lacks its ending. The tests run from general to
    // special: a verb lemma, then not also a correct finite form, then not another part of speech,
    // then not a foreign auxiliary.
    const DictWordMetadata* m = token.kind.metadata();
    if (!m || !is_verb_lemma(*m)) return false;
    const auto& forms = m->verb->verb_form;
    // Some base forms are also a past tense: "he put" and "she cut" are correct as they stand. A
    // word flagged with either finite form is therefore refused, even though it is a lemma as
    // well.
    if (forms && (forms->contains(VerbFormFlags::THIRD_PERSON_SINGULAR) || forms->contains(VerbFormFlags::PRETERITE))) {
        return false;
    }
    // Words such as "still" can be verbs but more often qualify the verb that follows, as in "he
    // still works".
    if (m->is_adverb() || m->is_conjunction()) return false;
    // An ordinary verb passes here without a look at its text. An auxiliary has to be in the list:
    // "he have" passes, "he will" does not.
    return !m->is_auxiliary_verb() || eq_any_ignore_ascii_case_str(token.get_ch(source), kAuxiliariesAfterHeOrShe);
}

// Only the typographic mark counts, unlike in is_contraction, because this decides which of the
// two to write back.
bool has_typographic_apostrophe(std::u32string_view text) {
    return std::find(text.begin(), text.end(), U'\u2019') != text.end();
}

// A form built from the plain apostrophe, given the apostrophe the writer typed.
std::u32string with_writers_apostrophe(std::u32string form, std::u32string_view written) {
    // For a typed "don’t" the table gives "doesn't" with a plain mark, and this turns it into
    // "doesn’t". Text with a plain apostrophe, or with none, leaves the form as it was.
    if (has_typographic_apostrophe(written)) std::replace(form.begin(), form.end(), U'\'', U'\u2019');
    return form;
}

// Compares without regard to ASCII case, so "DON'T" finds its row as well. The result is lowercase
// as written in the table; the caller restores the case. A verb not in the table gives nullopt,
// which is the usual outcome.
std::optional<std::u32string_view> irregular(std::span<const IrregularForm> table, std::u32string_view verb) {
    for (const IrregularForm& form : table) {
        if (eq_any_ignore_ascii_case_chars(verb, {form.from})) return form.to;
    }
    return std::nullopt;
}

// Handles all three branches of kPronounVerbAgreement, with the pronoun at token 0 and the verb
// last. It first looks for a neighbouring word that makes the verb form right or the pronoun no
// subject, then works out the other form of the verb and keeps the candidates the dictionary
// knows.
std::optional<Lint> agreement_lint(const Match& m) {
    const spell::Dictionary* dictionary = m.args.dictionary.get();
    // Without a dictionary no candidate could be checked, so nothing is reported.
    if (m.size() < 3 || !dictionary || is_contraction(m.text(0))) return std::nullopt;
    // Sets the direction for the rest of the function: true adds the ending ("he go" to "goes"),
    // false takes it away ("they goes" to "go"). The exceptions, the candidate generator, the
    // irregular table and the dictionary check all follow this one flag, so they must agree on it.
    const bool third_singular = is_third_person_singular(m[0]);
    if (third_singular) {
        // "does he go", "can she have", "I suggest that he go".
        if (m.preceded_by_word([](const Token& t, std::u32string_view source) {
                return t.kind.is_auxiliary_verb() || eq_any_ignore_ascii_case_str(t.get_ch(source), kSubjunctiveIntroducers);
            })) {
            return std::nullopt;
        }
        // "She sort of agreed": a hedge, not the verb.
        if (m.followed_by_word([](const Token& t, std::u32string_view source) { return eq_str(t.get_ch(source), "of"); })) {
            return std::nullopt;
        }
    } else if (m[0].kind.is_subject_pronoun()) {
        // "thou hast", "thou art": the old singular takes forms of its own, neither "has" nor "have".
        if (eq_any_ignore_ascii_case_str(m.text(0), {"thou"})) return std::nullopt;
        // "Yours is.", "if mine does not": a possessive pronoun agrees with what it stands for.
        if (eq_any_ignore_ascii_case_str(m.text(0), kPossessivePronouns)) return std::nullopt;
        // "-i renames": an option letter. "people who misunderstand you is", "thank you guys": the
        // object of the verb before it, whose own subject is longer.
        if (m.context && !m.context->before.empty() && m.context->before.back().kind.is_punctuation_kind(Punctuation::Hyphen)) {
            return std::nullopt;
        }
        // The object test matters for "you", which has the same form in both cases. An auxiliary
        // is excepted because the subject can follow it: in "can you goes" the pronoun is still
        // the subject, and the verb is reported.
        const PronounData* pronoun = pronoun_of(m[0].kind);
        if (pronoun && is_true(pronoun->is_object) &&
            m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_verb() && !t.kind.is_auxiliary_verb(); })) {
            return std::nullopt;
        }
        // "for we goes" is no clause; "up they goes" still is.
        if (m.preceded_by_word([](const Token& t, std::u32string_view source) {
                return t.kind.is_preposition() && !eq_str(t.get_ch(source), "up");
            })) {
            return std::nullopt;
        }
        // Matters for words like "names" or "loses", which could be things given and not an
        // action. When the last word cannot be a noun, a preceding "give" or "lose" is no reason
        // to stay silent.
        const bool verb_is_noun = m[m.size() - 1].kind.is_noun();
        if (verb_is_noun && m.preceded_by_word([](const Token& t, std::u32string_view source) {
                return eq_any_ignore_ascii_case_str(t.get_ch(source), kVerbsBeforeObject);
            })) {
            return std::nullopt;
        }
    }

    // Two versions of the verb are kept. The typed one is the model for case and apostrophe at the
    // end; the normalized one feeds the generators and tables, whose entries are in plain
    // spelling.
    std::u32string_view verb = m.text(m.size() - 1);
    const std::u32string plain = normalized(verb).into_owned();
    // The generators work from spelling and may return several guesses, some of them not words.
    // Nothing is offered until the loop below has checked it.
    std::vector<std::u32string> candidates = third_singular ? get_third_person_singular_candidates(plain)
                                                            : get_lemma_candidates_of_third_person(plain);
    // The table's form is added to the guesses and does not replace them. It passes through the
    // same dictionary check, so "have" to "has" is offered only if the dictionary knows "has" as a
    // third person form.
    if (auto form = irregular(third_singular ? std::span(kIrregularThirdPerson) : std::span(kIrregularBaseForms), plain)) {
        candidates.emplace_back(*form);
    }
    std::vector<Suggestion> suggestions;
    for (std::u32string& candidate : candidates) {
        // The check asks for the grammatical form and not just for a listed word. A guess that
        // happens to spell some other word is dropped, as it would not agree either.
        const bool known = third_singular ? is_known_third_person_singular(*dictionary, candidate)
                                          : is_known_verb_lemma(*dictionary, candidate);
        if (known) {
            // The apostrophe is put right before the case is matched, both after the verb as
            // typed. The candidate is moved from here, so it must not be read again in this loop.
            suggestions.push_back(
                Suggestion::replace_with_match_case(with_writers_apostrophe(std::move(candidate), verb), verb));
        }
    }
    // The error is reported even when no candidate survived; the reader then sees the message
    // without a suggestion. Only the verb is covered, so the pronoun stays.
    return m.lint(last_token, std::move(suggestions));
}

// ---- PronounInflectionBe.

bool is_noun_phrase_member(const TokenKind& kind) {
    // An unknown membership counts as no. The table below uses this for the word before "they" in
    // the row that has no start anchor.
    const DictWordMetadata* m = kind.metadata();
    return m && m->np_member == true;
}

// A pronoun, but not the relative "that", whose number is its antecedent's ("files that are").
bool is_subject_of_be(const Token& token, std::u32string_view source) {
    // Goes by the tag given to this token, not by what the dictionary says the word could be. The
    // comparison with "that" keeps "files that are" from being read as a singular subject with a
    // plural verb.
    const DictWordMetadata* m = token.kind.metadata();
    return m && m->pos_tag == UPOS::PRON && !eq_str(token.get_ch(source), "that");
}

// The be-form table: the rows in order, each with the form that agrees with its pronoun.
const std::shared_ptr<const expr::ExprMap<std::string_view>>& be_forms() {
    // Built once, on first use, and shared by the rule's pattern and by be_form_lint. Both must
    // consult the same table: the pattern finds that some row matches, and the hook asks which
    // one.
    static const std::shared_ptr<const expr::ExprMap<std::string_view>> table = [] {
        // Lets one adjective or adverb stand between pronoun and verb, as in "they really is
        // late". It brings its own leading whitespace, so the rows add just the one before the
        // verb.
        const Pattern adjective_or_adverb = shared(opt(ws, upos({UPOS::ADJ, UPOS::ADV})));
        // Used where "are" follows a singular pronoun in mid-chunk. A noun phrase after the verb
        // makes the row fail; the anchored row below it has no such limit.
        const Pattern not_noun_phrase = unless(expr_of([] { return patterns::NominalPhrase(); }));
        const Pattern third_plural_or_second =
            kind_either(&TokenKind::is_third_person_plural_pronoun, &TokenKind::is_second_person_pronoun);
        // "I" and "he" share a row because both take "was".
        const Pattern first_or_third_singular =
            kind_either(&TokenKind::is_first_person_singular_pronoun, &TokenKind::is_third_person_singular_pronoun);
        // Keep the end of a row as it is: the be verb and then two more tokens, usually a space
        // and a word. be_form_lint finds the verb by counting three from the end. The two tokens
        // also explain why "They is." is left alone, since only the full stop follows the verb.
        const std::pair<Pattern, std::string_view> rows[] = {
            {seq(third_person_singular_pronoun, adjective_or_adverb, ws, "are", any_token, not_noun_phrase), "is"},
            {seq(anchor_start, third_person_singular_pronoun, adjective_or_adverb, ws, "are", any_token, any_token), "is"},
            {seq(third_person_singular_pronoun, adjective_or_adverb, ws, word_set({"aren't"}), any_token, any_token),
             "isn't"},
            {seq(&is_noun_phrase_member, ws, third_person_plural_pronoun, adjective_or_adverb, ws, "is", any_token,
                 any_token),
             "are"},
            {seq(anchor_start, third_person_plural_pronoun, adjective_or_adverb, ws, "is", any_token, any_token), "are"},
            {seq(third_person_plural_pronoun, adjective_or_adverb, ws, word_set({"isn't"}), any_token, any_token),
             "aren't"},
            {seq(first_person_plural_pronoun, adjective_or_adverb, ws, "was", any_token, any_token), "were"},
            {seq(anchor_start, third_plural_or_second, adjective_or_adverb, ws, "was", any_token, any_token), "were"},
            {seq(anchor_start, first_or_third_singular, adjective_or_adverb, ws, "were", any_token, any_token), "was"},
        };
        // The rows go in as listed, each pattern paired with the form to write. The strings are
        // literals, so the map can hold views of them.
        auto map = std::make_shared<expr::ExprMap<std::string_view>>();
        for (const auto& [pattern, form] : rows) map->insert(pattern.build(), form);
        return map;
    }();
    return table;
}

// Runs the table again over the matched tokens to learn the agreeing form, because the match
// itself does not carry it. No row found means no lint.
std::optional<Lint> be_form_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    const std::string_view* form = be_forms()->lookup(0, m.tokens, m.source);
    if (!form) return std::nullopt;
    // In "They is late" the tokens from the end are "late", a space and "is", so -3 is the verb.
    // An adverb before the verb shifts the count from the front but not this one.
    const TokenRange be_form = token(-3);
    std::u32string_view written = m.text(be_form);
    // The table holds narrow text and the document is UTF-32, hence the decoding. For a typed
    // "isn’t" the form "aren't" then takes the typographic apostrophe, and the case follows the
    // written verb.
    std::u32string replacement = with_writers_apostrophe(decode_utf8_lossy(*form), written);
    return m.lint(be_form, {Suggestion::replace_with_match_case(std::move(replacement), written)});
}

// ---- PronounAre.

// "you", "we", "they": subject case, second person or plural.
bool is_pronoun_before_are(const TokenKind& kind) {
    const PronounData* p = pronoun_of(kind);
    if (!p || !is_true(p->is_subject) || !p->person) return false;
    return *p->person == Person::Second || is_true(p->is_plural);
}

// One capital is enough. Characters without case give no value and so do not count.
bool has_upper_letter(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return case_of(c) == Case::Upper; });
}

// Needs at least one capital and no lowercase letter, so an empty text, or one made only of
// digits, is false. "You" fails at its "o" and "YOU" passes.
bool all_letters_upper(std::u32string_view text) {
    bool any = false;
    for (char32_t c : text) {
        auto cased = case_of(c);
        if (cased == Case::Lower) return false;
        any = any || cased.has_value();
    }
    return any;
}

// Offers the full verb and the contraction, with the pronoun and the space kept as typed: "You r"
// gives "You are" and "You're".
std::optional<Lint> pronoun_are_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    std::u32string_view pronoun = m.text(0);
    // Capitals come from either side: "we R" because of the letter itself, "YOU r" because the
    // whole pronoun is in capitals and gives "YOU ARE". An ordinary sentence start, "You r", stays
    // lowercase.
    const bool upper = has_upper_letter(m.text(2)) || all_letters_upper(pronoun);
    std::u32string spelled_out = std::u32string(pronoun) + std::u32string(m.text(1)) + (upper ? U"ARE" : U"are");
    std::u32string contracted = std::u32string(pronoun) + U"'" + (upper ? U"RE" : U"re");
    return m.lint(whole, {Suggestion::replace_with(std::move(spelled_out)), Suggestion::replace_with(std::move(contracted))});
}

// ---- PronounKnew.

// A pronoun before "new", but not "something new", "nothing new" or "it's new".
bool is_pronoun_before_knew(const Token& token, std::u32string_view source) {
    // Both the tag and a pronoun entry are required. Possessive determiners are refused because
    // "my new car" is right, and a contraction because it already holds its verb.
    const DictWordMetadata* m = token.kind.metadata();
    if (!m || m->pos_tag != UPOS::PRON || !m->pronoun || m->is_possessive_determiner()) return false;
    std::u32string_view text = token.get_ch(source);
    return !is_contraction(text) && !eq_any_ignore_ascii_case_str(text, {"something", "nothing", "every"});
}


// After a verb the pronoun is its object or an inverted subject: "make it new", "Are you new?".
bool no_verb_before(const Match& m) {
    // kPronounKnew uses this as its accept hook, so it can turn down a match that fits the
    // pattern. With no verb in front the pronoun is taken as the subject, as in "They new it".
    return !m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_verb(); });
}

}  // namespace

// The branches cover the two directions of the error. The first finds a third person verb after
// another subject pronoun ("they has"), the second a base form after "he" or "she". "it" appears
// with "don't" alone, because it is often an object before a base form, as in "make it work".
const RuleRow kPronounVerbAgreement{
    .name = "PronounVerbAgreement",
    .pattern = any_of(seq(kind_both_but_not(&TokenKind::is_personal_pronoun, &TokenKind::is_subject_pronoun,
                                            &TokenKind::is_third_person_singular_pronoun),
                          ws, verb_third_person_singular_present_form),
                      seq(&is_he_or_she, ws, token_where(is_base_form_after_he_or_she)),
                      seq("it", ws, word_set({"don't"}))),
    .reads_context = true,
    .make = agreement_lint,
    .kind = LintKind::Agreement,
    .priority = 127,
    .message = "The form of the verb must agree in grammatical number with the pronoun.",
    .description = "Ensures pronouns agree with their verbs.",
    .examples = {
        {"He go to school.", "He goes to school."},
        {"They has a car.", "They have a car."},
    },
    .allows = {"Does he go?", "I suggest that he go.", "Mine is red. If yours does not work, use ours.",
               "Telling the truth to people who misunderstand you is hard. Thank you guys for it."},
};

// Both parts are tested from the same starting token: the first rules out "that", the second needs
// a row of be_forms to match. The table is reached through a callable, and its rows also settle
// the correction in be_form_lint.
const RuleRow kPronounInflectionBe{
    .name = "PronounInflectionBe",
    .pattern = all_of(token_where(is_subject_of_be), expr_of([] { return expr::SharedExpr(be_forms()); })),
    .make = be_form_lint,
    .kind = LintKind::Agreement,
    .priority = 30,
    .message = "Make the verb agree with its subject.",
    .description = "Checks subject–verb agreement for the verb `be`. Third-person singular pronouns (`he`, `she`, `it`) "
                   "require the singular form `is`, while the plural pronoun `they` takes `are`. The linter flags "
                   "mismatches such as `He are` or `They is` and offers the correct concord.",
    .examples = {
        {"They is late.", "They are late."},
        {"We was there.", "We were there."},
    },
    .allows = {"They is.", "It lists the files that are installed."},
};

const RuleRow kIAmAgreement{
    .name = "IAmAgreement",
    .pattern = any_of(seq(anchor_start, phrase("I are")), seq(word_except({"and"}), ws, phrase("I are"))),
    .span = tokens(-3, -1),
    .suggestions = {replace("I am")},
    .kind = LintKind::Agreement,
    .priority = 31,
    .message = "The first-person singular pronoun `I` requires the verb form `am`; `are` belongs to second-person or "
               "plural contexts.",
    .description = "Corrects `I are` to `I am`.",
    .examples = {
        {"I are happy.", "I am happy."},
    },
    .allows = {"You and I are happy."},
};

// The match has exactly three parts, pronoun, space and "r", and the hook rebuilds the whole of it
// from them.
const RuleRow kPronounAre{
    .name = "PronounAre",
    .pattern = seq(&is_pronoun_before_are, ws, "r"),
    .make = pronoun_are_lint,
    .kind = LintKind::WordChoice,
    .priority = 40,
    .message = "Use the full verb or the contraction after this pronoun.",
    .description = "Spots the letter `r` used in place of `are` or `you're` after plural first- or second-person "
                   "pronouns.",
    .examples = {
        {"You r late.", "You are late."},
    },
    .allows = {"You are late."},
};

// Only a question that opens with "has" is matched, as the anchor demands. "Has he finished?" does
// not match, because "he" is neither first person nor plural. The pronoun serves as evidence and
// stays outside the span.
const RuleRow kHavePronoun{
    .name = "HavePronoun",
    .pattern = seq(anchor_start, "has", ws,
                   kind_either(&TokenKind::is_first_person_singular_pronoun, &TokenKind::is_plural_pronoun)),
    .span = token(0),
    .suggestions = {replace("have")},
    .kind = LintKind::Agreement,
    .priority = 31,
    .message = "Use `have` with first-person singular or plural pronouns.",
    .description = "Flags questions that begin with `has` followed by a pronoun that requires `have`, such as `Has we "
                   "…` or `Has I …`, and suggests the correct auxiliary.",
    .examples = {
        {"Has we finished?", "Have we finished?"},
    },
    .allows = {"Has he finished?"},
};

// The optional adverb makes the match three or five tokens long, so the span is given as the last
// token, which is "new" in both. In "They always new it." only that word becomes "knew".
const RuleRow kPronounKnew{
    .name = "PronounKnew",
    // One pattern for "they new" and "they always new": the pronoun is tested once.
    .pattern = seq(token_where(is_pronoun_before_knew), ws, opt(word_set({"always", "never", "also", "often"}), ws), "new"),
    .reads_context = true,
    .accept = no_verb_before,
    .span = last_token,
    .suggestions = {replace("knew")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Did you mean “knew” (the past tense of “know”)?",
    .description = "Detects when “new” following a pronoun (optionally with an adverb) is a typo for the past tense "
                   "“knew.”",
    .examples = {
        {"They always new it.", "They always knew it."},
    },
    .allows = {"Are you new here?", "It is nothing new."},
};

}  // namespace lexoran_core::linting::pronoun_verb_agreement

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> pronoun_verb_agreement_rules() {
    // Built on the first call and never destroyed before program end, so callers may hold on to
    // the span. kPronounVerbAgreement is the entry that takes a dictionary, because its hook
    // checks candidates against it; the be forms come from their own table.
    static const Rule rules[] = {
        chunk("pronouns", pronoun_verb_agreement::kHavePronoun),
        chunk("pronouns", pronoun_verb_agreement::kIAmAgreement),
        chunk("pronouns", pronoun_verb_agreement::kPronounAre),
        chunk("pronouns", pronoun_verb_agreement::kPronounInflectionBe),
        chunk("pronouns", pronoun_verb_agreement::kPronounKnew),
        chunk("pronouns", pronoun_verb_agreement::kPronounVerbAgreement, Takes::Dictionary),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
