// Confused words and word-list rules.
#include "rules/word_choice/confused_words.h"

#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// A subject pronoun, or one contracted with "have" or "would" (I've, we'd, they've).
bool is_subject_pronoun_like(const Token& token, std::u32string_view source) {
    // Plain pronouns are settled here; what follows deals with contractions alone.
    if (token.kind.is_subject_pronoun()) return true;
    // A word without metadata, or one whose entry has no apostrophe flag, is turned away before
    // any text is copied.
    const DictWordMetadata* metadata = token.kind.metadata();
    if (!metadata || !metadata->orth_info.contains(OrthFlags::APOSTROPHE)) return false;
    // Lowercased because the endings below are compared exactly. The copy is a local that outlives
    // both views cut from it.
    std::u32string text = to_lower(normalized(token.get_ch(source))).into_owned();
    std::size_t apostrophe = text.find(U'\'');
    // This check has to precede the split: npos + 1 wraps to 0, and `after` would then be the
    // whole word.
    if (apostrophe == std::u32string::npos) return false;
    std::u32string_view before = std::u32string_view(text).substr(0, apostrophe);
    std::u32string_view after = std::u32string_view(text).substr(apostrophe + 1);
    // "They've" splits into "they" and "ve" and passes. "He's" fails on its ending, and "who've"
    // fails on the part before the apostrophe.
    return eq_any_ignore_ascii_case_str(before, {"i", "we", "he", "it", "you", "she", "they"}) &&
           (after == U"ve" || after == U"d");
}

// The length test also promises callers that substr(2) is valid. For the bare word "un" the
// remainder is an empty view.
bool is_un_word(const Token& token, std::u32string_view source) {
    std::u32string_view text = token.get_ch(source);
    return text.size() >= 2 && starts_with_ignore_ascii_case_str(text, "un");
}

// An adjective with no recorded degree counts as positive; comparatives and superlatives do not.
// Null metadata, which a failed lookup can give, means no.
bool is_positive_adjective(const DictWordMetadata* metadata) {
    return metadata && metadata->adjective &&
           (!metadata->adjective->degree || metadata->adjective->degree == Degree::Positive);
}

// `part` is searched for inside a lowercased word, so it must be written in lower case. `masked`
// has the same length as `part` wherever it is given.
struct Mask {
    std::u32string_view part;
    std::u32string_view masked;  // empty: stars only
};

constexpr Mask kMasks[] = {
    {U"arse", U""},     {U"ass", U"a**"},   {U"cock", U"c**k"}, {U"cunt", U"c**t"}, {U"dick", U"d**k"},
    {U"fuck", U"f**k"}, {U"piss", U"p**s"}, {U"shit", U"sh*t"}, {U"wank", U"w**k"},
};

// `word` is compared with the whole lowercased word, not with a part of it, so an inflected form
// needs a row of its own. The order of `replacements` is the order in which they are offered.
struct Euphemisms {
    std::u32string_view word;
    std::vector<std::string_view> replacements;
};

// A word may be in this table, in kMasks or in both. "Turd" contains none of the masked parts and
// gets euphemisms alone, while "arseholes" has no row here and gets just its starred form.
const Euphemisms kEuphemisms[] = {
    {U"apeshit", {"crazy", "mad", "insane", "wild"}},
    {U"arse", {"bum", "buttocks", "backside", "bottom", "rump", "posterior"}},
    {U"arses", {"bums", "buttocks", "backsides", "bottoms", "rumps", "posteriors"}},
    {U"arsed", {"bothered"}},
    {U"arsehole", {"bumhole"}},
    {U"ass", {"butt", "buttocks", "backside", "bottom", "rump", "posterior", "tuchus", "tush"}},
    {U"asses", {"butts", "buttocks", "backsides", "bottoms", "rumps", "posteriors", "tuchuses", "tushes"}},
    {U"asshole", {"butthole"}},
    {U"bullshit", {"bullcrap", "bulldust", "lie", "lies"}},
    {U"bullshitted", {"bullcrapped", "lied"}},
    {U"bullshitting", {"bullcrapping", "lying"}},
    {U"bullshitter", {"liar"}},
    {U"chickenshit", {"gutless", "cowardly"}},
    {U"cock", {"pee-pee", "willy", "penis", "phallus", "member"}},
    {U"cocks", {"pee-pees", "willies", "penises", "phalluses", "members"}},
    {U"cunt", {"vagina"}},
    {U"cunts", {"vaginas"}},
    {U"dick", {"pee-pee", "penis"}},
    {U"dicks", {"pee-pees", "penises"}},
    {U"dickhead", {"jerk", "idiot"}},
    {U"dickheads", {"jerks", "idiots"}},
    {U"dumbass", {"idiot", "fool"}},
    {U"dumbasses", {"idiots", "fools"}},
    {U"fart", {"gas", "wind", "break wind"}},
    {U"farts", {"gas", "wind", "breaks wind"}},
    {U"farted", {"broke wind", "broken wind"}},
    {U"farting", {"breaking wind"}},
    {U"fuck", {"fudge", "screw", "damn", "hoot"}},
    {U"fucks", {"screws"}},
    {U"fucked", {"screwed"}},
    {U"fucking", {"screwing"}},
    {U"fucker", {"jerk"}},
    {U"fuckers", {"jerks"}},
    {U"horseshit", {"nonsense"}},
    {U"piss", {"pee", "urine", "urinate"}},
    {U"pisses", {"pees", "urinates"}},
    {U"pissed", {"peed", "urinated"}},
    {U"pissing", {"peeing", "urinating"}},
    {U"pisser", {"toilet", "bathroom", "restroom", "washroom"}},
    {U"shit", {"crap", "poo", "poop", "feces", "dung", "damn", "hoot"}},
    {U"shits", {"craps", "poos", "poops"}},
    {U"shitted", {"crapped", "pooed", "pooped"}},
    {U"shitting", {"crapping", "pooing", "pooping"}},
    {U"shitless", {"witless"}},
    {U"shitload", {"crapload", "shedload", "shirtload", "load", "tons", "pile"}},
    {U"shitloads", {"craploads", "shedloads", "shirtloads", "loads", "tons", "piles"}},
    {U"shitty", {"shirty", "crappy", "inferior"}},
    {U"shittier", {"crappier", "shirtier"}},
    {U"shittiest", {"crappiest", "shirtiest"}},
    {U"tit", {"boob", "breast"}},
    {U"tits", {"boobs", "breasts"}},
    {U"titty", {"boob", "breast"}},
    {U"titties", {"boobs", "breasts"}},
    {U"turd", {"poo", "poop", "feces", "dung"}},
    {U"turds", {"poos", "poops", "feces", "dung"}},
    {U"twat", {"vagina"}},
    {U"wanker", {"jerk"}},
    {U"whore", {"prostitute"}},
};

// Copies the text between hits and puts `by` in place of each one, from left to right. Hits do not
// overlap, and inserted text is not searched again. `part` must not be empty, since the scan moves
// forward by its length.
std::u32string replace_all(std::u32string_view text, std::u32string_view part, std::u32string_view by) {
    std::u32string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(part); at != std::u32string_view::npos; at = text.find(part, from)) {
        out.append(text.substr(from, at - from));
        out.append(by);
        from = at + part.size();
    }
    // Adds what follows the last hit; with no hit at all, this is the whole text.
    out.append(text.substr(from));
    return out;
}

}  // namespace

const RuleRow kAnalogAcousticBike{
    .name = "AnalogAcousticBike",
    .pattern = seq(opt(a_or_an, ws), word_set({"acoustic", "analog", "analogue"}), ws,
                   word_set({"bike", "bikes", "bicycle", "bicycles"})),
    .make = [](const Match& m) {
        // Counted from the end, because the optional article shifts positions from the start. The
        // span holds the adjective, the gap and the noun: in "an acoustic bike" it is "acoustic
        // bike", and the article stays outside.
        const TokenRange span = tokens(-3, -1);
        std::u32string_view noun = m.text(last_token);
        // Includes the gap before the noun, so " bike" can be appended to a new first word with
        // the writer's own spacing.
        std::u32string_view spaced_noun = m.text(tokens(-2, -1));
        std::u32string_view template_text = m.text(span);
        std::vector<Suggestion> suggestions;
        // Australian and British readers get the "push" form ahead of the "pedal" form; other
        // dialects get "pedal" alone.
        if (m.args.dialect == Dialect::Australian || m.args.dialect == Dialect::British) {
            std::u32string push = U"push";
            // The letter k tells the short nouns from the long ones. "Bike" has it and is joined
            // directly, giving "pushbike"; "bicycle" has none and keeps its gap, giving "push
            // bicycle".
            push += noun.find(U'k') != std::u32string_view::npos ? noun : spaced_noun;
            suggestions.push_back(Suggestion::replace_with_match_case(std::move(push), template_text));
        }
        std::u32string pedal = U"pedal";
        pedal += spaced_noun;
        suggestions.push_back(Suggestion::replace_with_match_case(std::move(pedal), template_text));
        return m.lint(span, std::move(suggestions));
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Consider a more standard term.",
    .description = "Suggests more standard terms for `analog/analogue bike` and `acoustic bike`.",
    .examples = {{"I ride my acoustic bike.", "I ride my pedal bike."}},
    .allows = {"I ride an electric bike."},
};

const RuleRow kAvoidCurses{
    .name = "AvoidCurses",
    .pattern = swear,
    .make = [](const Match& m) -> std::optional<Lint> {
        if (m.size() != 1) return std::nullopt;
        // Both tables are in lower case, so the lookups use this copy, while the untouched text is
        // kept as the model for the capitals of each suggestion.
        std::u32string word = to_lower(m.text(0)).into_owned();
        std::u32string_view template_text = m.text(0);
        std::vector<Suggestion> suggestions;
        // Masks are found inside longer words: "bullshit" contains "shit" and yields "bull****"
        // first and "bullsh*t" second. The loop runs on after a hit, so a word holding several
        // parts would get suggestions for each. Masked forms precede euphemisms in the list.
        for (const Mask& mask : kMasks) {
            if (word.find(mask.part) == std::u32string::npos) continue;
            suggestions.push_back(Suggestion::replace_with_match_case(
                replace_all(word, mask.part, std::u32string(mask.part.size(), U'*')), template_text));
            // An empty `masked` means that the stars already added are the sole censored form, as
            // for "arse".
            if (!mask.masked.empty()) {
                suggestions.push_back(
                    Suggestion::replace_with_match_case(replace_all(word, mask.part, mask.masked), template_text));
            }
        }
        for (const Euphemisms& row : kEuphemisms) {
            if (row.word != word) continue;
            for (std::string_view replacement : row.replacements) {
                suggestions.push_back(Suggestion::replace_with_match_case_str(replacement, template_text));
            }
        }
        // A word classed as a swear but found in neither table is left unflagged, so a lint from
        // this rule comes with at least one suggestion.
        if (suggestions.empty()) return std::nullopt;
        return m.lint(whole, std::move(suggestions));
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Try to avoid offensive language.",
    .description = "Flags offensive language and offers various ways to censor or replace with euphemisms.",
    .allows = {"The donkey pulled the cart."},
};

// Both patterns must hold for the same three tokens: the first demands "barely" and a positive
// adjective, the second demands that the third token start with "un".
const RuleRow kBarelyUn{
    .name = "BarelyUn",
    .pattern = all_of(seq("barely", ws, positive_adjective), seq(any_token, any_token, token_where(is_un_word))),
    // "barely unusable" is a double negative only when "usable" is an adjective of its own.
    .accept = [](const Match& m) {
        std::u32string_view word = m.text(last_token);
        // The order of the tests matters. Without a dictionary there is no match, and the "un"
        // check guarantees two letters before substr(2) cuts them off. "Unusable" leaves "usable",
        // an adjective, and is accepted; "unique" leaves "ique", which is no adjective, and is
        // refused.
        return m.args.dictionary && is_un_word(m[m.size() - 1], m.source) &&
               is_positive_adjective(m.args.dictionary->get_word_metadata(word.substr(2)));
    },
    .make = [](const Match& m) {
        std::u32string_view word = m.text(last_token);
        // The full word is the model for the capitals, so "Unusable" becomes "Usable" although its
        // capital letter was cut away.
        return m.lint(last_token, {Suggestion::replace_with_match_case(std::u32string(word.substr(2)), word)});
    },
    .kind = LintKind::Miscellaneous,
    .priority = 127,
    .message = "Using `barely` with a negative adjective is a kind of double negative",
    .description = "Flags using `barely` with a negative adjective starting with `un-` (`barely unusable`, etc.), which "
                   "is a kind of double negative.",
    .examples = {{"The old tool is barely unusable.", "The old tool is barely usable."},
                 // "unreadable" and "unhistorical" are words the sources give no class of their own.
                 {"The faded scan was barely unreadable.", "The faded scan was barely readable."},
                 {"His account is barely unhistorical.", "His account is barely historical."}},
    .allows = {"The old tool is barely usable."},
};

// Up to three optional words may stand between pronoun and verb, as in "they had quickly bough",
// so the span is taken from the end. "The bough broke" has no subject pronoun before the noun and
// does not match.
const RuleRow kBought{
    .name = "Bought",
    .pattern = seq(token_where(is_subject_pronoun_like), ws, opt(adverb, ws), opt(auxiliary_verb, ws),
                   opt(adverb, ws), "bough"),
    .span = last_token,
    .suggestions = {replace("bought")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Prefer the past-tense form `bought` here.",
    .description = "Replaces the incorrect past-tense spelling `bough` with `bought` after subject pronouns.",
    .examples = {{"I bough a new car.", "I bought a new car."}},
    .allows = {"The bough broke in the storm."},
};

// "Her", "it" and "them" are left out because they fit the real meaning: one can brandish "it" or
// "them", and "her" may begin "her sword". With "me" or "him" as the object, branding is far more
// likely.
const RuleRow kBrandBrandish{
    .name = "BrandBrandish",
    .pattern = seq(word_set({"brandish", "brandished", "brandishes", "brandishing"}), ws,
                   kind_except(&TokenKind::is_object_pronoun, {"her", "it", "them"})),
    .make = [](const Match& m) -> std::optional<Lint> {
        std::u32string_view verb = m.text(0);
        if (verb.empty()) return std::nullopt;
        std::string_view replacement;
        // The last letter is enough to tell the four forms apart: "brandished" ends in d,
        // "brandishing" in g, "brandish" in h and "brandishes" in s. Another form added to the
        // pattern needs its own case here, or the default drops it.
        switch (verb.back()) {
            case U'd': case U'D': replacement = "branded"; break;
            case U'g': case U'G': replacement = "branding"; break;
            case U'h': case U'H': replacement = "brand"; break;
            case U's': case U'S': replacement = "brands"; break;
            default: return std::nullopt;
        }
        // The pronoun was needed for the match but is not part of the span; just the verb is
        // replaced.
        return m.lint(token(0), {replace(replacement)});
    },
    .kind = LintKind::Malapropism,
    .priority = 127,
    .message = "`Brandish` means to wield a weapon. You probably mean `brand`.",
    .description = "Looks for `brandish` wrongly used when `brand` is intended.",
    .examples = {{"He brandished me a liar.", "He branded me a liar."}},
    .allows = {"He brandished it at the crowd."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> confused_words_rules() {
    // Two rows need more than the text and are registered with an extra argument.
    // kAnalogAcousticBike reads m.args.dialect, and kBarelyUn refuses every match when
    // m.args.dictionary is null, so dropping Takes::Dictionary could silence it without an error.
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kAnalogAcousticBike, Takes::American),
        chunk("word_choice", word_choice::kAvoidCurses),
        chunk("word_choice", word_choice::kBarelyUn, Takes::Dictionary),
        chunk("word_choice", word_choice::kBought),
        chunk("word_choice", word_choice::kBrandBrandish),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
