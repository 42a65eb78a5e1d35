// Sentence-context rules.
#include "rules/word_choice/sentence_context.h"

#include <string>

#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Three rows for words whose correctness depends on the rest of the sentence: "convenient store",
// "damages" and "dissemble". Each matches only the suspect words, with `Scope::Sentence`, and its
// `accept` then scans the tokens before and after the match for words from the lists below. The
// lists work in opposite directions: shopping and machinery words speak for a lint, computing and
// legal words against it. All three need the match's context and stay silent without it.
constexpr std::string_view kShoppingWords[] = {
    "11",         "24",         "7",          "99",          "alcohol",     "around",       "beer",
    "bhd",        "brands",     "business",   "buy",         "cafes",       "chain",        "clerk",
    "coffee",     "coupon",     "coupons",    "deli",        "eleven",      "family",       "familymart",
    "groceries",  "grocery",    "kk",         "liquor",      "located",     "location",     "locations",
    "lotus",      "malaysia",   "mall",       "market",      "mart",        "marts",        "minimart",
    "ministop",   "mrt",        "mynews",     "near",        "nearby",      "neighborhood", "neighbourhood",
    "products",   "purchase",   "receipt",    "restaurant",  "restaurants", "retail",       "retailers",
    "sdn",        "seven",      "shop",       "shopping",    "shops",       "singapore",    "snack",
    "snacks",     "sold",       "speedmart",  "stalls",      "station",     "supermarket",  "supermarkets",
    "tesco",      "traded",
};

// These weigh against the shopping words in `kConvenientStore`; a sentence with as many of one as
// of the other isn't flagged.
constexpr std::string_view kComputingWords[] = {
    "api", "cache", "client", "database", "db", "dbms", "docs", "extension",
    "gui", "methods", "redis", "server", "stored", "type", "value", "yaml",
};

// A single one of these anywhere around "damages" is enough to leave the plural alone.
constexpr std::string_view kLegalWords[] = {
    "case", "cases", "claim", "claims", "judgment", "judgments", "liabilities", "liability", "liable", "settlement",
    "settlements", "warranty",
};

// The kinds of damages a court awards ("incidental or consequential damages").
constexpr std::string_view kLegalKindsOfDamages[] = {
    "compensatory", "consequential", "exemplary", "incidental", "indirect", "liquidated", "punitive", "statutory",
};

// One of these near a form of "dissemble" is enough for a lint, so a common word added here widens
// that rule considerably.
constexpr std::string_view kMachineryWords[] = {
    "128",          "32bit",       "64",          "64bit",        "68k",        "aircraft",    "algorithm",
    "analyse",      "analysis",    "analyze",     "arch",         "architecture", "arduino",   "asm",
    "assemble",     "assembled",   "assembler",   "assembly",     "atari",      "binary",      "buffer",
    "bypass",       "byte",        "bytes",       "cable",        "cables",     "cheat",       "code",
    "compiler",     "component",   "components",  "computer",     "contraption", "controller", "controls",
    "core",         "crash",       "debug",       "debugger",     "decompile",  "decompiled",  "decompiler",
    "dex",          "disassemble", "disassembler", "disassembly", "dismantle",  "dll",         "drive",
    "dump",         "dumped",      "electronic",  "electronics",  "enclosure",  "engine",      "engineer",
    "engineered",   "engineering", "exe",         "executable",   "executables", "execute",    "exploit",
    "exploiting",   "firewall",    "firmware",    "function",     "functions",  "furniture",   "game",
    "games",        "gdb",         "ghidra",      "hack",         "hacking",    "hardware",    "hex",
    "ida",          "instruction", "instructions", "kit",         "lib",        "library",     "load",
    "logic",        "metadata",    "motor",       "nintendo",     "opcode",     "opcodes",     "operation",
    "operations",   "oscilloscope", "parameter",  "parameters",   "penetration", "pic",        "processor",
    "protocol",     "pseudocode",  "register",    "reverse",      "rom",        "runtime",     "sata",
    "save",         "sector",      "sega",        "server",       "smali",      "software",    "stack",
    "switches",     "toolkit",     "usb",         "windbg",       "wires",      "x64",         "x86",
};

// A token's whole text, lowered, is one of the words.
bool reads_one_of(const Token& token, std::u32string_view source, std::span<const std::string_view> words) {
    // Only the token is lowered, so list entries must be in lower case or they never match. There
    // is no stemming either, which is why "snack" and "snacks" are both listed.
    auto lowered = to_lower(token.get_ch(source));
    for (std::string_view word : words) {
        if (eq_str(lowered.view(), word)) return true;
    }
    return false;
}

// `test` can be any callable that takes a token and gives a yes or no. It runs over the tokens on
// both sides, while the matched words themselves are not counted. A word that occurs twice counts
// twice.
template <class Test>
std::size_t count_around(const MatchContext& context, Test&& test) {
    std::size_t n = 0;
    for (Tokens side : {context.before, context.after}) {
        for (const Token& token : side) n += test(token) ? 1 : 0;
    }
    return n;
}

// One hit is enough here, in contrast to `kConvenientStore`, which compares totals.
bool any_around(const MatchContext& context, std::u32string_view source, std::span<const std::string_view> words) {
    return count_around(context, [&](const Token& t) { return reads_one_of(t, source, words); }) > 0;
}

// "pay the damages", "paid damages": money owed, where the plural is right.
const expr::Expr& payment_expr() {
    // Built once and kept, as `follows_payment` runs it from each position. It matches a form of
    // "pay", an optional determiner and the closing space, so both "paid " and "pay the " fit.
    static const expr::BoxedExpr payment =
        seq(word_set({"paid", "pay", "paying", "pays"}), opt(ws, determiner), ws).build();
    return *payment;
}

// The expression is tried from every token before the match, so the payment may stand anywhere
// earlier and need not touch "damages". With no tokens before the match the result is false.
bool follows_payment(Tokens before, std::u32string_view source) {
    for (std::size_t at = 0; at < before.size(); ++at) {
        if (payment_expr().run(at, before, source)) return true;
    }
    return false;
}

// True means the plural should stay. The checks go from the nearest evidence to the widest: the
// word after, the word before, an earlier payment, then legal words on either side. `m.context` is
// dereferenced without a test, so the caller must check it first, as `kDamages` does.
bool damages_is_verb_or_owed(const Match& m) {
    const MatchContext& context = *m.context;
    Tokens after = context.after;
    Tokens before = context.before;
    // "damages the engine", "damages them": the verb.
    if (after.size() >= 2 && after[0].kind.is_whitespace() && after[1].kind.metadata() &&
        (after[1].kind.is_object_pronoun() || after[1].kind.is_noun())) {
        // The space is `after[0]`, so the next word is `after[1]`. In "damages to the roof" that
        // word is "to", which doesn't make "damages" a verb, and the later checks decide.
        return true;
    }
    // "it damages", "can damages": the verb after its subject or an auxiliary.
    if (before.size() >= 2 && before.back().kind.is_whitespace() && before[before.size() - 2].kind.is_word()) {
        // The last token before the match is the space, so the word itself is second from the end.
        const Token& word = before[before.size() - 2];
        // A word that can also be an adjective, determiner or preposition is no clear sign of a
        // verb, so it clears this flag; "to" is the exception.
        bool may_lead_verb = true;
        if (word.kind.metadata() &&
            (word.kind.is_adjective() || word.kind.is_determiner() || word.kind.is_preposition())) {
            may_lead_verb = eq_str(word.get_ch(m.source), "to");
        }
        bool is_third_singular_subject = word.kind.is_subject_pronoun() && word.kind.is_third_person_singular_pronoun();
        // "it damages" returns here through the pronoun and "can damages" through the auxiliary. A
        // noun subject, as in "the storm damages", has neither property and goes on to the next
        // checks.
        if (may_lead_verb && (word.kind.is_auxiliary_verb() || is_third_singular_subject)) return true;
    }
    if (follows_payment(before, m.source)) return true;
    return any_around(context, m.source, kLegalWords) || any_around(context, m.source, kLegalKindsOfDamages);
}

}  // namespace

// In "The convenient store near the station sells snacks" the words near, station and snacks count
// 3 for shopping against 0 for computing, so it is flagged. In "saves the value in the cache" it
// is 0 against 2, and nothing is reported.
const RuleRow kConvenientStore{
    .name = "ConvenientStore",
    .scope = Scope::Sentence,
    .pattern = seq("convenient", ws, word_set({"store", "stores"})),
    .reads_context = true,
    // Shopping words say the shop is meant; computing words say data is stored conveniently.
    .accept = [](const Match& m) {
        if (!m.context) return false;
        auto counted = [&](std::span<const std::string_view> words) {
            return count_around(*m.context, [&](const Token& t) {
                return t.kind.is_word_like() && reads_one_of(t, m.source, words);
            });
        };
        // The comparison is strict, so a tie, including a sentence with no listed word at all,
        // produces no lint.
        return counted(kComputingWords) < counted(kShoppingWords);
    },
    .span = token(0),
    .suggestions = {replace("convenience")},
    .kind = LintKind::Eggcorn,
    .priority = 127,
    .message = "Did you mean `convenience store`?",
    .description = "Attempts to detect when `convenient store` is mistaken for `convenience store`.",
    .examples = {{"The convenient store near the station sells snacks.", "The convenience store near the station sells snacks."}},
    .allows = {"The convenient store saves the value in the cache."},
};

// "damage" is in the pattern, but `accept` turns it down at once, so only the plural is ever
// reported. The context test has to stay in front of `damages_is_verb_or_owed`, which relies on
// it.
const RuleRow kDamages{
    .name = "Damages",
    .scope = Scope::Sentence,
    .pattern = word_set({"damages", "damage"}),
    .reads_context = true,
    .accept = [](const Match& m) { return m.context && !m.is(0, "damage") && !damages_is_verb_or_owed(m); },
    .make = [](const Match& m) {
        std::u32string_view word = m.text(0);
        // The first six letters of "damages" are "damage", and taking them from the text itself
        // keeps the writer's capitals.
        return m.lint(token(0), {Suggestion::replace_with_match_case(std::u32string(word.substr(0, 6)), word)});
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Singular `damage` is correct when not referring to a court case.",
    .description = "Checks for plural `damages` not in the context of a court case.",
    .examples = {{"The storm caused damages to the roof.", "The storm caused damage to the roof."}},
    .allows = {"You must pay the damages."},
};

// The verb "dissemble" is correct English, so it is flagged only with evidence around it: "binary"
// in "dissemble the binary" is enough, while "dissembled about his motives" has no listed word.
const RuleRow kDissembleDisassemble{
    .name = "DissembleDisassemble",
    .scope = Scope::Sentence,
    .pattern = word_set({"dissemble", "dissembled", "dissembles", "dissembling", "dissembler", "dissemblers",
                         "dissembly", "dissemblies"}),
    .reads_context = true,
    .accept = [](const Match& m) { return m.context && m.size() == 1 && any_around(*m.context, m.source, kMachineryWords); },
    .make = [](const Match& m) {
        std::u32string_view word = m.text(0);
        // The missing "as" is put in by hand so that endings and capitals survive. "dissemble"
        // gives "di", then its own "s", then "a", then the rest from index 2, "ssemble": together
        // "disassemble". This works because all the words in the pattern begin with "dissem".
        std::u32string fixed(word.substr(0, 2));
        fixed += word[2];
        // The new "a" follows the case of the "e" at index 4, so "DISSEMBLE" becomes "DISASSEMBLE"
        // and "Dissemble" becomes "Disassemble".
        fixed += word.size() > 4 && word[4] == U'E' ? U'A' : U'a';
        fixed += word.substr(2);
        // The case is already settled above, so the text goes in as it is, without the case
        // matching that `kDamages` uses.
        return m.lint(token(0), {Suggestion::replace_with(std::move(fixed))});
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Did you confuse `dissemble` for `disassemble`?",
    .description = "Tries to detect `dissemble` used instead of `disassemble` by mistake.",
    .examples = {{"The tool can dissemble the binary.", "The tool can disassemble the binary."}},
    .allows = {"He dissembled about his motives."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// All three rows are wrapped with `plain`, and all three set `Scope::Sentence`. The list is a
// static because the span returned only refers to it.
std::span<const Rule> sentence_context_rules() {
    static const Rule rules[] = {
        plain("word_choice", word_choice::kConvenientStore),
        plain("word_choice", word_choice::kDamages),
        plain("word_choice", word_choice::kDissembleDisassemble),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
