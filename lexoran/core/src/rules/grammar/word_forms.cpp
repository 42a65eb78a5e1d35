// Word-form and orthography rules: the rows and their hooks.
#include "rules/grammar/word_forms.h"

#include <algorithm>

#include "common/utf8.h"
#include "lexicon/irregular_nouns.h"
#include "lexicon/irregular_verbs.h"
#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_forms {

using namespace kit;

namespace {

using common::utf8::encode;

// ---- RegularIrregulars.

bool has_regular_ending(const Token& t, std::u32string_view source) {
    // Only words the dictionary lacks go further, so "best", "red" or "bus" never count as wrong
    // forms as long as the dictionary lists them.
    if (!t.kind.is_oov()) return false;
    std::u32string_view w = t.get_ch(source);
    if (w.empty()) return false;
    if (ascii_lower(w.back()) == U's') return true;
    if (w.size() >= 2 && (ends_with_ignore_ascii_case_str(w, "ed") || ends_with_ignore_ascii_case_str(w, "er"))) {
        return true;
    }
    // The length test comes before the ending test, as in the two-letter case above. An ending
    // alone proves nothing: the hook still has to find an irregular form for the stem, and
    // otherwise stays silent.
    return w.size() >= 3 && ends_with_ignore_ascii_case_str(w, "est");
}

// Forms in the order found, each once.
void add_form(std::vector<std::u32string>& forms, std::u32string form) {
    // The order of insertion becomes the order of the suggestions. The search keeps a verb whose
    // two past forms are the same word from offering that word twice.
    if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(std::move(form));
}

// A noun that carries neither number flag counts as singular. The answer is no only for null
// metadata, a word that is no noun, or a noun marked plural and not also marked singular.
bool is_singular_noun(const DictWordMetadata* m) {
    return m && m->noun && (m->noun->is_singular.value_or(false) || !m->noun->is_plural.value_or(false));
}

// Missing or empty form flags are read as the base form, so a verb entry without details still
// serves as a stem.
bool is_base_verb(const DictWordMetadata* m) {
    if (!m || !m->verb) return false;
    const auto& forms = m->verb->verb_form;
    return !forms || forms->empty() || forms->contains(VerbFormFlags::LEMMA);
}

// Undoes a regular plural and looks for the right one in two ways: the curated irregular list,
// then a spelling change that the dictionary must confirm. "childs" gives the stem "child" and the
// list gives "children"; "knifes" gives "knife" and "knif", and "knife" becomes "knives".
void add_plural_nouns(std::vector<std::u32string>& forms, std::u32string_view w, const spell::Dictionary& dict) {
    if (w.empty() || w.back() != U's') return;
    std::vector<std::u32string_view> stems{w.substr(0, w.size() - 1)};
    // With "es" at the end both cuts are tried, since the "e" may belong to the stem ("knifes") or
    // to the ending ("wolfes", from "wolf"). The singular noun test below discards the cut that is
    // no word.
    if (w.size() >= 2 && w[w.size() - 2] == U'e') stems.push_back(w.substr(0, w.size() - 2));
    const auto& irregular = *IrregularNouns::curated();
    for (std::u32string_view stem : stems) {
        if (stem.empty() || !is_singular_noun(dict.get_word_metadata(stem))) continue;
        if (auto plural = irregular.plural_of(stem)) add_form(forms, std::u32string(*plural));
        std::u32string formed;
        if (stem.back() == U'y') {
            formed = std::u32string(stem.substr(0, stem.size() - 1)) + U"ies";
        } else if (stem.ends_with(U"fe")) {
            formed = std::u32string(stem.substr(0, stem.size() - 2)) + U"ves";
        } else if (stem.back() == U'f') {
            formed = std::u32string(stem.substr(0, stem.size() - 1)) + U"ves";
        } else if (stem.back() == U'o' || stem.back() == U'O') {
            formed = std::u32string(stem) + U"es";
        }
        // The spelling changes above are guesses. "keys" would turn into "keies", so a formed word
        // is offered only when the dictionary holds it as a plural noun. A stem that no change
        // applies to leaves the string empty and needs no lookup.
        if (formed.empty()) continue;
        const DictWordMetadata* m = dict.get_word_metadata(formed);
        if (m && m->is_plural_noun()) add_form(forms, std::move(formed));
    }
}

// Undoes "-ed" and asks the irregular verb list for the stem's two past forms. "goed" gives the
// stems "go" and "goe"; a stem must be a base verb in the dictionary, and a verb missing from the
// irregular list adds nothing.
void add_past_verbs(std::vector<std::u32string>& forms, std::u32string_view w, const spell::Dictionary& dict) {
    if (w.size() < 2 || !ends_with_ignore_ascii_case_str(w, "ed")) return;
    // The second cut takes off only the "d", for verbs that end in "e" themselves: "maked" gives
    // "mak" and "make".
    std::vector<std::u32string_view> stems{w.substr(0, w.size() - 2), w.substr(0, w.size() - 1)};
    // "stopped": the doubled consonant is undone.
    if (w.size() >= 5 && w[w.size() - 3] == w[w.size() - 4]) stems.push_back(w.substr(0, w.size() - 3));
    const auto& irregular = *IrregularVerbs::curated();
    for (std::u32string_view stem : stems) {
        if (stem.empty() || !is_base_verb(dict.get_word_metadata(stem))) continue;
        // Both forms are offered because a single token does not tell whether the sentence needs
        // the simple past or the participle.
        if (auto past = irregular.forms_of_lemma(stem)) {
            add_form(forms, std::u32string(past->first));
            add_form(forms, std::u32string(past->second));
        }
    }
}

// Uses a fixed table instead of the dictionary. "gooder" loses "er" and "good" leads to "better";
// "baddest" loses "est" and "badd" leads to "worst".
void add_adjectives(std::vector<std::u32string>& forms, std::u32string_view w) {
    struct Row {
        std::u32string_view base;
        std::u32string_view comparatives[2];
        std::u32string_view superlatives[2];
    };
    static constexpr Row kRows[] = {
        {U"good", {U"better"}, {U"best"}},
        {U"well", {U"better"}, {U"best"}},
        {U"bad", {U"worse"}, {U"worst"}},
        // "badder", "baddest": the doubled consonant of the regular forms.
        {U"badd", {U"worse"}, {U"worst"}},
        {U"far", {U"farther", U"further"}, {U"farthest", U"furthest"}},
    };
    auto add_from = [&](std::u32string_view rest, bool superlative) {
        for (const Row& row : kRows) {
            if (row.base != rest) continue;
            for (std::u32string_view form : superlative ? row.superlatives : row.comparatives) {
                // A row with a single form leaves its second slot an empty view, which must not
                // become an empty suggestion.
                if (!form.empty()) add_form(forms, std::u32string(form));
            }
        }
    };
    if (w.size() >= 2 && ends_with_ignore_ascii_case_str(w, "er")) add_from(w.substr(0, w.size() - 2), false);
    if (w.size() >= 3 && ends_with_ignore_ascii_case_str(w, "est")) add_from(w.substr(0, w.size() - 3), true);
}

// Collects candidates from the three helpers and builds one lint from them. The endings "s", "ed",
// "er" and "est" exclude each other, so for a given word at most one helper adds forms. No form
// means no lint, which keeps unknown names and plain typos out of this rule.
std::optional<Lint> regular_irregulars_lint(const Match& m) {
    if (m.size() != 1 || !m.args.dictionary) return std::nullopt;
    std::u32string_view w = m.text(0);
    std::vector<std::u32string> forms;
    add_plural_nouns(forms, w, *m.args.dictionary);
    add_past_verbs(forms, w, *m.args.dictionary);
    add_adjectives(forms, w);
    if (forms.empty()) return std::nullopt;
    std::vector<Suggestion> suggestions;
    std::string listed;
    for (const auto& form : forms) {
        // The written word serves as the pattern for the letter case of the replacement, so a
        // capital at the start of a sentence is not lost.
        suggestions.push_back(Suggestion::replace_with_match_case(form, w));
        if (!listed.empty()) listed += " or ";
        listed += "'" + encode(form) + "'";
    }
    auto lint = m.lint(whole, std::move(suggestions));
    // The row has no message of its own because the text depends on the forms found. For "farest"
    // it reads: Use the irregular form 'farthest' or 'furthest' instead of 'farest'.
    if (lint) lint->message = "Use the irregular form " + listed + " instead of '" + encode(w) + "'";
    return lint;
}

// ---- OrthographicConsistency.

std::optional<std::size_t> first_differing_letter(std::u32string_view a, std::u32string_view b) {
    // Compares position by position, with case, up to the end of the shorter word. Positions where
    // either side is not a letter are skipped: "cant" against "can't" meets "t" and the apostrophe
    // at index 3 and then ends, so no difference is reported.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (is_alphabetic(a[i]) && is_alphabetic(b[i]) && a[i] != b[i]) return i;
    }
    return std::nullopt;
}

bool is_hyphen(const Token& t) { return t.kind.is_punctuation_kind(Punctuation::Hyphen); }

// A name written as its package or command is: "the firefox package", "the package perl",
// "perl -w script.pl".
bool names_a_package_or_command(const Match& m) {
    if (!m.context) return false;
    auto reads_thing = [](const Token& t, std::u32string_view source) {
        // The whole token has to equal one of these nouns, in whatever letter case.
        return eq_any_ignore_ascii_case_str(t.get_ch(source), {"package", "packages", "command", "commands", "program",
                                                               "daemon", "directory", "subdirectory"});
    };
    if (m.followed_by_word(reads_thing) || m.preceded_by_word(reads_thing)) return true;
    Tokens after = m.context->after;
    // A space before the hyphen and none after it marks an option such as "-w". With spaces on
    // both sides the hyphen is a dash in prose and exempts nothing.
    return after.size() >= 3 && after[0].kind.is_whitespace() && is_hyphen(after[1]) && !after[2].kind.is_whitespace();
}

// A name its owner writes in lower case, initial and all: "brian d foy".
bool starts_a_lower_case_name_with_initial(const Match& m) {
    if (!m.context) return false;
    const Tokens& after = m.context->after;
    // After "brian" the tokens must run space, "d", space, "foy", so at least four are needed
    // before they are indexed.
    if (after.size() < 4 || !after[0].kind.is_whitespace() || !after[2].kind.is_whitespace()) return false;
    const std::u32string_view initial = after[1].get_ch(m.source);
    const std::u32string_view last = after[3].get_ch(m.source);
    // The initials "a" and "i" are left out because they are also words: "sam a friend" must not
    // pass for a name.
    return after[1].kind.is_word() && initial.size() == 1 && initial[0] >= U'b' && initial[0] <= U'z' &&
           initial[0] != U'i' && after[3].kind.is_word() && case_of(last.front()) == Case::Lower;
}

// A term that opens its line and a colon defines: "powerpc: this covers the PowerPC machines".
bool is_a_term_a_colon_defines(const Match& m) {
    if (!m.context || m.context->after.empty()) return false;
    if (!m.context->after.front().kind.is_punctuation_kind(Punctuation::Colon)) return false;
    // Walks back over indentation in the source text, so that only a term that really begins its
    // line qualifies, and not a word before a colon in mid-sentence.
    std::size_t i = m[0].span.start;
    while (i > 0 && (m.source[i - 1] == U' ' || m.source[i - 1] == U'\t')) --i;
    return i == 0 || m.source[i - 1] == U'\n' || m.source[i - 1] == U'\u2028';
}

// A value of code that an arrow maps from or to: "hex -> oct".
bool beside_an_arrow(const Match& m) {
    const std::u32string_view src = m.source;
    const std::size_t start = m[0].span.start;
    const std::size_t end = m[0].span.end;
    const std::u32string_view before = src.substr(0, start);
    const std::u32string_view after = src.substr(end);
    // At most one space may stand between word and arrow. In "hex -> oct" the text after "hex"
    // starts with " ->" and the text before "oct" ends with "-> ", so both words are exempt.
    return before.ends_with(U"->") || before.ends_with(U"-> ") || after.starts_with(U"->") || after.starts_with(U" ->");
}

// An argument of code: a word inside brackets that open right after a name, as a call or
// Perl's quoting operators write them ("q(and jerry)", "qw(tom jerry)").
bool inside_code_brackets(Span word, std::u32string_view source) {
    // Looks left for the nearest opening bracket, at most this many characters away, which bounds
    // the work per word. In "q(and jerry)" the walk from "jerry" stops at the bracket with "q"
    // right before it, so the word is code; in "see (and jerry)" a space stands there, so it is
    // prose.
    constexpr std::size_t kReach = 60;
    std::size_t i = word.start;
    for (std::size_t steps = 0; i > 0 && steps < kReach; --i, ++steps) {
        const char32_t c = source[i - 1];
        if (c == U'(') return i >= 2 && (is_ascii_alphanumeric(source[i - 2]) || source[i - 2] == U'_');
        // A closing bracket, the end of a sentence or a line break means that the word is not
        // inside an argument list that opened earlier.
        if (c == U')' || c == U'.' || c == U'!' || c == U'?' || c == U'\n' || c == U'\u2028') return false;
    }
    return false;
}

// A value of two words that quotes hold, written in lower case: a string or a sound that the
// text names ("'and jerry' is treated as two words", "pronounced "tim toady"").
bool quoted_as_a_pair(Span word, std::u32string_view source) {
    auto lower = [](char32_t c) { return c >= U'a' && c <= U'z'; };
    // One counter serves both walks, so the quoted text may hold a single space in total,
    // whichever side of the word it is on. From "jerry" in "'and jerry'" the left walk takes the
    // space and "and"; from "and" the right walk takes the space and "jerry".
    int spaces = 0;
    std::size_t from = word.start;
    while (from > 0) {
        const char32_t c = source[from - 1];
        if (c == U' ' && spaces == 0 && from >= 2 && lower(source[from - 2])) {
            ++spaces;
        } else if (!lower(c)) {
            break;
        }
        --from;
    }
    std::size_t to = word.end;
    while (to < source.size()) {
        const char32_t c = source[to];
        if (c == U' ' && spaces == 0 && to + 1 < source.size() && lower(source[to + 1])) {
            ++spaces;
        } else if (!lower(c)) {
            break;
        }
        ++to;
    }
    // Both walks must have stopped at a character, not at an edge of the text, because the marks
    // are read from those positions. With three quoted words one walk stops at the second space,
    // which is no closing mark.
    if (spaces != 1 || from == 0 || to >= source.size()) return false;
    // A letter before the opening mark makes it an apostrophe inside a word, not the start of a
    // quotation.
    if (from >= 2 && is_alphabetic(source[from - 2])) return false;
    // The two strings run in parallel: the mark at an index in the first closes with the mark at
    // the same index in the second. Additions must go into both at the same place.
    constexpr std::u32string_view kOpening = U"'\"`\u2018\u201C";
    constexpr std::u32string_view kClosing = U"'\"`\u2019\u201D";
    const std::size_t open = kOpening.find(source[from - 1]);
    return open != std::u32string_view::npos && kClosing[open] == source[to];
}

// A word that its line also writes inside code is that code's name: "the path to firefox by
// setting browser.firefox.path". The code's periods end the chunk, so the line is read as text.
bool named_in_code_beside(Span word_span, std::u32string_view source) {
    constexpr std::size_t kReach = 200;
    auto line_break = [](char32_t c) { return c == U'\n' || c == U'\u2028'; };
    auto joins_code = [](char32_t c) { return c == U'.' || c == U'/' || c == U'_'; };
    std::size_t from = word_span.start;
    while (from > 0 && word_span.start - from < kReach && !line_break(source[from - 1])) --from;
    std::size_t to = word_span.end;
    while (to < source.size() && to - word_span.end < kReach && !line_break(source[to])) ++to;
    const std::u32string_view word = source.substr(word_span.start, word_span.len());
    const std::u32string_view line = source.substr(from, to - from);
    // Searches the line again for the same spelling, case included. In the example above, the
    // second "firefox" has "." on its left with "r" before it, which makes it part of code.
    for (std::size_t at = line.find(word); at != std::u32string_view::npos; at = line.find(word, at + 1)) {
        if (from + at == word_span.start) continue;
        const std::size_t end = at + word.size();
        // A letter or digit is required beyond the joining character; otherwise the period that
        // ends a sentence would turn an ordinary repeated word into code.
        const bool glued_left = at >= 2 && joins_code(line[at - 1]) && is_ascii_alphanumeric(line[at - 2]);
        const bool glued_right = end + 1 < line.size() && joins_code(line[end]) && is_ascii_alphanumeric(line[end + 1]);
        // Letters on either side mean that the hit is only a part of a longer word, as "cat" is in
        // "concat.x".
        const bool whole = (at == 0 || !is_alphabetic(line[at - 1])) && (end == line.size() || !is_alphabetic(line[end]));
        if (whole && (glued_left || glued_right)) return true;
    }
    return false;
}

// A word quoted or set in emphasis among more words the dictionary lacks than words it knows:
// a quotation in another language ("Der bestirnte Himmel über mir", "*Carpe diem*").
bool in_a_foreign_quotation(const Match& m) {
    if (!m.context) return false;
    auto is_mark = [](const Token& t) {
        return t.kind.is_punctuation_kind(Punctuation::Quote) || t.kind.is_punctuation_kind(Punctuation::Asterisk);
    };
    const Tokens& before = m.context->before;
    const Tokens& after = m.context->after;
    int known = 0;
    int unknown = 0;
    auto count = [&](const Token& t) {
        // A word token without metadata is one the dictionary lacks. The matched word itself is
        // never counted on either side.
        if (t.kind.is_word()) ++(t.kind.metadata() ? known : unknown);
    };
    std::size_t i = before.size();
    while (i > 0 && !is_mark(before[i - 1])) count(before[--i]);
    // A quotation that opens the sentence leaves its mark outside the unit.
    if (i == 0) {
        // The character before the unit's first token is read from the source here, since the
        // tokens cannot show it. Without an opening mark there, the word is not in a quotation.
        const std::size_t start = before.empty() ? m[0].span.start : before.front().span.start;
        if (start == 0 || std::u32string_view(U"\"\u201C*").find(m.source[start - 1]) == std::u32string_view::npos) {
            return false;
        }
    }
    std::size_t j = 0;
    while (j < after.size() && !is_mark(after[j])) count(after[j++]);
    // The closing mark has to be within the unit, and a tie is not enough: three unknown words
    // against two known ones exempt the word, two against two do not.
    return j < after.size() && unknown > known;
}

// Works through gates from cheap to dear: the shape of the token, the orthography flags, then the
// context. What is left gets one of three lints: capitals for a common acronym, the dictionary's
// spelling, or its title case.
std::optional<Lint> orthographic_consistency_lint(const Match& m) {
    if (m.size() != 1 || !m.args.dictionary) return std::nullopt;
    if (m.context) {
        // Part of a hyphenated compound.
        if (!m.context->before.empty() && is_hyphen(m.context->before.back())) return std::nullopt;
        if (!m.context->after.empty() && is_hyphen(m.context->after.front())) return std::nullopt;
    }
    const DictWordMetadata* meta = m[0].kind.metadata();
    if (!meta) return std::nullopt;
    std::u32string_view w = m.text(0);
    // Letters and two-letter words are as often labels, codes and commands as words ("(i)",
    // "f's", "cd", "id", "le"); a path, a handle or an identifier is not prose.
    std::u32string_view letters = w;
    // The possessive ending is cut for the length test alone: "id's" counts as two letters and is
    // skipped. The later steps work on the full text of the word.
    if (letters.size() > 2 && (letters.ends_with(U"'s") || letters.ends_with(U"’s"))) {
        letters.remove_suffix(2);
    }
    if (letters.size() < 3) return std::nullopt;
    const OrthFlags f = OrthFlags::from_letters(w);
    const OrthFlags c = meta->orth_info;
    // Text written in capitals is correct writing.
    if (f.contains(OrthFlags::ALLCAPS)) return std::nullopt;
    // Most words are written as the dictionary stores them: the flags alone settle that, before
    // the dearer looks at the context.
    const bool lower_acronym = meta->common && f.contains(OrthFlags::LOWERCASE) && c.contains(OrthFlags::ALLCAPS) &&
                               !c.intersects(OrthFlags::LOWERCASE | OrthFlags::UPPER_CAMEL);
    const OrthFlags shape = OrthFlags::LOWER_CAMEL | OrthFlags::UPPER_CAMEL | OrthFlags::HYPHENATED | OrthFlags::APOSTROPHE;
    // The exclusive or keeps the shape flags that only one of the two spellings has; other flags,
    // such as those for plain case, are masked out.
    const OrthFlags differing = OrthFlags(std::uint16_t((f.bits() ^ c.bits()) & shape.bits()));
    // Clearing the lowest set bit leaves zero only when exactly one bit was set. Binary 0100 and
    // 0011 give zero, so one flag differs; 0110 and 0101 give 0100, so two or more differ and the
    // spellings are too far apart for this case.
    const bool one_shape_flag = differing.bits() != 0 && (differing.bits() & (differing.bits() - 1)) == 0;
    const bool lower_title = f.contains(OrthFlags::LOWERCASE) && c.contains(OrthFlags::TITLECASE);
    if (!lower_acronym && !one_shape_flag && !lower_title) return std::nullopt;
    // Each of these is a reason to leave the word alone, and the first that holds ends the check.
    // They run only for words whose flags already differ in a relevant way.
    if (context_predicates::is_glued_to_code(m[0].span, m.source) ||
        context_predicates::is_quoted_alone(m[0].span, m.source) || names_a_package_or_command(m) ||
        starts_a_lower_case_name_with_initial(m) || is_a_term_a_colon_defines(m) || beside_an_arrow(m) ||
        in_a_foreign_quotation(m) || inside_code_brackets(m[0].span, m.source) || quoted_as_a_pair(m[0].span, m.source) ||
        named_in_code_beside(m[0].span, m.source)) {
        return std::nullopt;
    }
    if (m.context) {
        const Tokens& before = m.context->before;
        // Rebuilds the whole unit as one view: the tokens before, the matched one and those after.
        // This relies on the three lying side by side in one array, and the size of the first part
        // is then the index of the word.
        const Tokens unit(before.data(), before.size() + 1 + m.context->after.size());
        if (context_predicates::is_not_prose(unit, before.size(), w)) return std::nullopt;
    }
    // The wording and the priority depend on the case found, so they are set here over what the
    // row supplies.
    auto lint_with = [&](std::u32string replacement, std::string message, std::uint8_t priority) {
        auto lint = m.lint(whole, std::vector<Suggestion>{Suggestion::replace_with(std::move(replacement))});
        if (lint) {
            lint->message = std::move(message);
            lint->priority = priority;
        }
        return lint;
    };
    // Acronyms in lower case are as often the names of commands, protocols in configuration
    // and packages ("gcc", "dns") unless the word is in common use. A word written with a
    // capital may be a name of its own ("Sam" beside "SAM").
    if (lower_acronym) {
        std::u32string upper(w);
        for (char32_t& ch : upper) {
            // Shifts only a to z and leaves other characters as they are: "dns" becomes "DNS".
            if (ch >= U'a' && ch <= U'z') ch -= 32;
        }
        return lint_with(std::move(upper), "This word's canonical spelling is all-caps.", 127);
    }
    auto stored = m.args.dictionary->get_correct_capitalization_of(w);
    // Inner capitals the dictionary lacks are the writer's choice: a name ("MacKenzie") or a
    // brand ("PostScript").
    const OrthFlags camel = OrthFlags::LOWER_CAMEL | OrthFlags::UPPER_CAMEL;
    const bool added_capitals = f.intersects(camel) && !c.intersects(camel);
    // A first capital on a word stored in lower case is the sentence's or the heading's.
    const bool initial_capital =
        f.contains(OrthFlags::TITLECASE) && stored &&
        std::none_of(stored->begin(), stored->end(), [](char32_t ch) { return case_of(ch) == Case::Upper; });
    // This case is tried before the title-case one, so a word that meets both conditions gets this
    // message and the lower number. The letter comparison is used only as a yes or no: it prevents
    // a suggestion whose letters all equal what is written.
    if (one_shape_flag && !added_capitals && !initial_capital && stored && first_differing_letter(w, *stored)) {
        return lint_with(std::u32string(*stored),
                         "The canonical dictionary spelling is `" + encode(*stored) + "`.", 31);
    }
    // With "Monday" stored, "monday" differs at index 0. The test still holds, since an optional
    // that contains zero is not empty.
    if (lower_title && stored && first_differing_letter(w, *stored)) {
        return lint_with(std::u32string(*stored),
                         "The canonical dictionary spelling is title case: `" + encode(*stored) + "`.", 127);
    }
    return std::nullopt;
}

// ---- SummarySummery.

bool reads_summary_or_summery(const Token& t, std::u32string_view source) {
    return eq_any_ignore_ascii_case_str(t.get_ch(source), {"summary", "summery"});
}

// The row's pattern matches a whole phrase, but only the one confusable word is marked and
// swapped, so its neighbours stay untouched.
std::optional<Lint> summary_summery_lint(const Match& m) {
    const Token* word = find_the_only_token_matching(m.tokens, m.source, reads_summary_or_summery);
    if (!word) return std::nullopt;
    std::u32string swapped(word->get_ch(m.source));
    // The two spellings differ only in the letter at index 4, and a token that passed the test
    // above has seven letters. Changing it in place keeps the writer's case: "Summery" becomes
    // "Summary" and "SUMMERY" becomes "SUMMARY".
    char32_t& fifth = swapped[4];
    switch (fifth) {
        case U'a': fifth = U'e'; break;
        case U'e': fifth = U'a'; break;
        case U'A': fifth = U'E'; break;
        case U'E': fifth = U'A'; break;
        default: break;
    }
    Lint lint;
    lint.span = word->span;
    // The lint is filled in by hand here, so the kind is stated both here and in kSummarySummery;
    // a change to one needs the same change in the other.
    lint.lint_kind = LintKind::Spelling;
    lint.suggestions.push_back(Suggestion::replace_with(std::move(swapped)));
    lint.message = std::string(m.row.message);
    lint.priority = m.row.priority;
    return lint;
}

// ---- Misspell and CloseTightKnit.

std::optional<Lint> misspell_lint(const Match& m) {
    // Guards the index below, where a size of zero minus one would wrap around.
    if (m.size() == 0) return std::nullopt;
    std::u32string last(m.text(m.size() - 1));
    // The inflection is taken from the text in lower case and the phrase as written then guides
    // the case: "miss-spelled" yields "spelled", then "misspelled".
    for (char32_t& ch : last) ch = ascii_lower(ch);
    if (!eq_any_ignore_ascii_case_str(last, {"spell", "spells", "spelled", "spelling", "spellings"})) {
        return std::nullopt;
    }
    // "miss" + "spelled" would give three s's.
    return m.lint(whole, {Suggestion::replace_with_match_case(U"mis" + last, m.text(whole))});
}

std::optional<Lint> close_tight_knit_lint(const Match& m) {
    if (m.size() != 3) return std::nullopt;
    // Token 2 is "nit", after the adverb and the separator, so "close" or "tightly" and the hyphen
    // or space remain as written. The replacement comes from the row's suggestions.
    auto lint = m.lint(token(2));
    if (lint) {
        const char* separator = is_hyphen(m[1]) ? "-" : " ";
        lint->message = std::string("A `nit` is a louse egg. The correct idiom is `tight") + separator + "knit`.";
    }
    return lint;
}

}  // namespace

// Designated initializers have to follow the order in which RuleRow declares its members, here and
// in the rows below.
const RuleRow kRegularIrregulars{
    .name = "RegularIrregulars",
    .pattern = token_where(has_regular_ending),
    .make = regular_irregulars_lint,
    .kind = LintKind::Grammar,
    .priority = 62,
    .description = "Replaces wrong regular inflections of words with their correct irregular forms.",
    .examples = {
        {"I have two childs.", "I have two children."},
        {"She goed home.", "She went home."},
    },
    .allows = {"I have two children.", "This is the best plan."},
};

// Matches any word and leaves the decision to the hook, which reads the neighbouring tokens
// through the context. The allowed sentences hold the exemptions in place, such as the lower-case
// name, the term before a colon and the arrow.
const RuleRow kOrthographicConsistency{
    .name = "OrthographicConsistency",
    .pattern = any_word,
    .reads_context = true,
    .make = orthographic_consistency_lint,
    .kind = LintKind::Capitalization,
    .description = "Ensures word casing matches the dictionary's canonical orthography.",
    .allows = {"The cat sat on the mat.", "The answer was contributed by brian d foy.",
               "The hex() and oct() functions convert them.", "Read comp.os.linux.* for the news.",
               "The ports:\npowerpc: the PowerPC machines", "Turn hex -> oct as an exercise."},
};

// Three phrases decide which word was meant: "summary" before a dress is the season, while
// "summery" after "executive" or before a listed word is the statement. Other uses, such as
// "summery weather", are left alone.
const RuleRow kSummarySummery{
    .name = "SummarySummery",
    .pattern = any_of(seq("summary", ws, word_set({"dress", "dresses"})),
                      seq(word_set({"executive", "financial"}), ws, "summery"),
                      seq("summery", ws_or_hyphen,
                          word_set({"about", "above", "below", "by", "for", "in", "into", "of", "to", "with", "box",
                                    "boxes", "div", "control", "controls", "element", "elements", "field", "fields",
                                    "log", "logs", "object", "objects", "page", "pages", "row", "rows", "screen",
                                    "screens", "section", "sections", "tab", "tabs"}))),
    .make = summary_summery_lint,
    .kind = LintKind::Spelling,
    .priority = 127,
    .message = "Did you mean `summery` (relating to summer) or `summary` (brief statement)?",
    .description = "Checks for the common confusion between `summary` and `summery`.",
    .examples = {
        {"Read the summery of the report.", "Read the summary of the report."},
        {"She wore a summary dress.", "She wore a summery dress."},
    },
    .allows = {"Read the summary of the report."},
};

// The words before the doubled article are ones that "that" can follow. Tokens 2 to 4 are "the",
// the space and "the", so the first suggestion gives "said that the answer" and the second "said
// the answer".
const RuleRow kTheTheToThatThe{
    .name = "TheTheToThatThe",
    .pattern = seq(word_set({"so", "fact", "found", "show", "say", "believe", "think", "said"}), ws, "the", ws, "the"),
    .span = tokens(2, 4),
    .suggestions = {replace("that the"), replace("the")},
    .kind = LintKind::Typo,
    .priority = 126,
    .message = "Did you mean `that the` or just `the`?",
    .description = "Corrects `the the` to `that the` or to a single `the`.",
    .examples = {
        {"He said the the answer was wrong.", "He said that the answer was wrong."},
    },
    .allows = {"He said that the answer was wrong."},
};

const RuleRow kMisspell{
    .name = "Misspell",
    .pattern = seq("miss", ws_or_hyphen, word_set({"spell", "spelled", "spelling", "spells", "spellings"})),
    .make = misspell_lint,
    .kind = LintKind::BoundaryError,
    .priority = 63,
    .message = "Write `misspell` and its inflections as a single word.",
    .description = "Ensures `misspell` and its inflected forms are written as a single word.",
    .examples = {
        {"I often miss spell names.", "I often misspell names."},
        {"The word was miss-spelled.", "The word was misspelled."},
    },
    .allows = {"I often misspell names."},
};

const RuleRow kCloseTightKnit{
    .name = "CloseTightKnit",
    .pattern = seq(word_set({"close", "closely", "tight", "tightly"}), ws_or_hyphen, "nit"),
    .make = close_tight_knit_lint,
    .suggestions = {replace("knit")},
    .kind = LintKind::Malapropism,
    .priority = 127,
    .description = "Corrects `close-nit` and `tight-nit` to `close-knit` and `tight-knit`.",
    .examples = {
        {"We are a close-nit family.", "We are a close-knit family."},
    },
    .allows = {"We are a close-knit family."},
};

// The second pattern steps over "show", the separator and "case" with three free tokens and looks
// at what comes next. "show case study" is vetoed there, while "show case local artists" goes
// through.
const RuleRow kShowCase{
    .name = "ShowCase",
    .pattern = all_of(seq("show", ws_or_hyphen, "case"),
                      // "show case study", "show case-sensitive results": "case" belongs to what follows.
                      unless(any_token, any_token, any_token,
                             any_of(hyphen, seq(ws, word_set({"folded", "folding", "history", "histories", "number",
                                                              "numbers", "sensitive", "insensitive", "study",
                                                              "studies"}))))),
    .span = tokens(0, 2),
    .suggestions = {replace("showcase")},
    .kind = LintKind::Miscellaneous,
    .priority = 127,
    .message = "Did you mean `showcase` (highlight the best qualities of something)?",
    .description = "Corrects `show case` to `showcase`.",
    .examples = {
        {"The event will show case local artists.", "The event will showcase local artists."},
    },
    .allows = {"The event will showcase local artists."},
};

}  // namespace lexoran_core::linting::word_forms

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The table is a static local, built on the first call, so the returned span stays valid
// afterwards. The two rules marked with Takes::Dictionary have hooks that return nothing without a
// dictionary. A new row takes effect in this family only once it is listed here.
std::span<const Rule> word_forms_rules() {
    static const Rule rules[] = {
        chunk("spelling", word_forms::kCloseTightKnit),
        chunk("spelling", word_forms::kMisspell),
        chunk("spelling", word_forms::kOrthographicConsistency, Takes::Dictionary),
        chunk("spelling", word_forms::kRegularIrregulars, Takes::Dictionary),
        chunk("closed_compounds", word_forms::kShowCase),
        chunk("spelling", word_forms::kSummarySummery),
        chunk("spelling", word_forms::kTheTheToThatThe),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
