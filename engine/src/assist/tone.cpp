// Tone names, the tone texts of the prompts, and the tone filters of rule and model findings.
#include "assist/tone.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "protocol/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

namespace quillmore_engine::tone {
namespace {

using protocol::Issue;

// Chat words that are fine in casual and spoken text, compared whole after lower-casing.
constexpr std::array<std::string_view, 28> kCasualWords = {
    "u",   "ur",   "r",   "pls", "plz", "thx", "ty",  "np",  "tmrw", "tmr",  "btw",   "idk",   "imo",   "imho",
    "lol", "lmao", "omg", "brb", "ok",  "k",   "kk",  "ya",  "yep",  "yup",  "nope",  "gonna", "wanna", "gotta",
};

// Words of a message that is about formality.
constexpr std::array<std::string_view, 6> kFormalityWords = {
    "formal", "slang", "casual", "colloquial", "text speak", "text-speak",
};

// Words of a message that complains about what speech recognition, not the speaker, decided.
constexpr std::array<std::string_view, 10> kSpokenMessageWords = {
    "comma",      "punctuation", "hyphen",   "oxford",      "filler",
    "incomplete", "cut off",     "fragment", "false start", "capital",
};

// Fillers of speech, matched as whole words.
constexpr std::array<std::string_view, 6> kFillerPhrases = {
    "you know", "kind of", "sort of", "i mean", "oh yeah", "like i said",
};

// One row of the tone table. The views point at string literals, so they stay valid for the whole
// run.
struct ToneText {
    std::string_view name;
    std::string_view description;
    std::string_view instruction;  // empty for neutral, which has no tone line
};

// Neutral must stay last, because tone_text() falls back to the final row.
constexpr std::array<ToneText, 4> kToneTexts = {{
    {"casual",
     "The text is a casual chat message: contractions, lowercase sentence starts, short fragments, emoji, chat "
     "abbreviations (u, pls, tmrw, btw) and informal words (gonna, wanna, yeah) are normal here.",
     "Do not report register, style or informality, and do not capitalize the first word of a sentence. Still "
     "report real grammar, spelling and word-choice mistakes."},
    {"formal",
     "The text is formal writing, such as an email to a client or a document: it should avoid slang, chat "
     "abbreviations and overly casual words.",
     "Report slang, chat abbreviations, informal words like gonna or wanna, and overly casual greetings as "
     "\"register\", with a formal replacement. Contractions like don't are fine."},
    {"spoken",
     "The text is what someone said aloud in a meeting, written down by speech recognition. The recognizer chose "
     "the punctuation, the sentence ends and the spelling, not the speaker. Speech has false starts (\"I've got we "
     "got we had\"), repeated words, fillers (you know, kind of, sort of, I mean, like), informal words (gonna, "
     "'cause, yeah, cheapy, finance-wise) and sentences cut off when someone else starts talking.",
     "Do not report punctuation, capital letters, hyphens, false starts, fillers, informal words or unfinished "
     "sentences. Report the grammar and word-choice mistakes a teacher would correct in speech, such as verb "
     "tense, prepositions and agreement."},
    {"neutral", "The text is everyday writing, such as an email or a note: a neutral tone, neither slangy nor stiff.",
     ""},
}};

// Names are compared exactly, so "Formal" gets the neutral row unless normalize() has run first.
const ToneText& tone_text(std::string_view name) {
    for (const ToneText& t : kToneTexts) {
        if (t.name == name) return t;
    }
    return kToneTexts.back();
}

template <std::size_t N>
bool is_one_of(std::string_view word, const std::array<std::string_view, N>& list) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool is_casual_word(std::string_view word) { return is_one_of(word, kCasualWords); }

std::string lower(std::string_view text) { return common::unicode::to_lower(text); }

// Matches parts of words too: "formal" also finds "informal" and "formally". The lists are
// lower-case, so the text has to be lowered beforehand.
bool contains_any(std::string_view text, std::span<const std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return text.find(w) != std::string_view::npos; });
}

// Marks that may stand between a sentence's start and its first word;
// is_sentence_start_capitalization() steps back over them.
bool is_opening(char32_t c) { return c == U'"' || c == U'\'' || c == U'(' || c == U'\u2018' || c == U'\u201C'; }

bool is_sentence_end(char32_t c) { return c == U'.' || c == U'!' || c == U'?' || c == U'\u2026'; }

// An empty prefix matches every list.
bool starts_with_words(const std::vector<std::string>& list, const std::vector<std::string>& prefix) {
    return prefix.size() <= list.size() && std::equal(prefix.begin(), prefix.end(), list.begin());
}

std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& w : list) {
        if (!out.empty()) out.push_back(' ');
        out += w;
    }
    return out;
}

// Why a model finding in spoken text is noise, or nothing when it is a real finding.
std::optional<std::string_view> spoken_drop_reason(const Issue& issue, std::string_view text) {
    // Comes first, so a logic finding is kept whatever its category or message says.
    if (issue.kind == "logic") return std::nullopt;
    static constexpr std::array<std::string_view, 6> kNoiseCategories = {
        "style", "register", "spelling", "redundancy", "punctuation", "capitalization",
    };
    if (is_one_of(issue.category, kNoiseCategories) || issue.kind == "style" || issue.kind == "spelling") {
        return "category";
    }
    if (about_formality(issue.message)) return "explanation";
    // These are matched as parts of words, so "capital" also covers "capitalize" and
    // "capitalized".
    if (contains_any(lower(issue.message), kSpokenMessageWords)) return "explanation";
    // The steps below read suggestions.front(), so a finding without a suggestion has to leave
    // here.
    if (issue.suggestions.empty()) return "no fix";

    const std::vector<std::string> wo = words(issue.original);
    const std::vector<std::string> ws = words(issue.suggestions.front());
    // words() drops punctuation and letter case, so a fix from "well yes" to "Well, yes." compares
    // equal and changes nothing that was said.
    if (wo == ws) return "punctuation only";

    // The spaces around the text and the filler force whole-word matches, also at either end:
    // "kind of" is found in "kind of late" but not in "mankind of".
    const std::string padded = fmt::format(" {} ", joined(wo));
    for (std::string_view filler : kFillerPhrases) {
        if (padded.find(fmt::format(" {} ", filler)) != std::string::npos) return "filler";
    }
    // The fix only deletes, and takes out two words or more: "we got we had" to "we had". Deleting
    // a single word, as in "the the", does not count as a false start.
    if (wo.size() >= ws.size() + 2 && is_subsequence(ws, wo)) return "false start";

    // issue.end counts UTF-16 units, so the rest of the text is cut by the helper and not by a
    // byte index.
    const std::u32string rest = text::after_utf16(text, issue.end);
    const std::vector<std::string> after = words(rest);
    if (wo.size() >= 2) {
        std::vector<std::string> sequence(wo.begin() + 2, wo.end());
        sequence.insert(sequence.end(), after.begin(), after.end());
        for (std::size_t i = 0; i + 1 < sequence.size(); ++i) {
            if (sequence[i] == wo[0] && sequence[i + 1] == wo[1]) return "restart";
        }
    }
    // The fix keeps all the original words and only appends more.
    const bool extends = ws.size() > wo.size() && starts_with_words(ws, wo);
    if (extends) {
        const std::vector<std::string> added(ws.begin() + static_cast<std::ptrdiff_t>(wo.size()), ws.end());
        // The words to be appended already follow in the text. Turning "want" into "want to"
        // before "to go" would double the "to".
        if (starts_with_words(after, added)) return "repeats the next word";
    }
    // At the end of the text, a fix that appends words is completing a sentence the speaker may
    // never have finished. It is dropped unless the original ends in a full stop, question mark or
    // exclamation mark.
    const bool rest_blank = text::is_blank(common::utf8::encode(rest));
    if (rest_blank && extends) {
        std::u32string o = text::decode(issue.original);
        while (!o.empty() && common::unicode::is_white_space(o.back())) o.pop_back();
        const bool finished = !o.empty() && (o.back() == U'.' || o.back() == U'?' || o.back() == U'!');
        if (!finished) return "cut off";
    }
    return std::nullopt;
}

}  // namespace

// The result is one of the four names, which the filters and tone_text() compare exactly: " Casual
// " becomes "casual".
std::string normalize(std::optional<std::string_view> tone) {
    if (!tone) return "neutral";
    std::string name(text::trim(*tone));
    for (char& c : name) {
        // Only ASCII capitals change, so the bytes of other UTF-8 characters pass through
        // untouched.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (name == "casual" || name == "formal" || name == "spoken") return name;
    return "neutral";
}

// Expects a normalised name; any other gets the neutral description.
std::string_view description(std::string_view tone_name) { return tone_text(tone_name).description; }

std::vector<std::string> words(std::u32string_view text) {
    std::vector<std::string> out;
    std::u32string piece;
    // A piece made only of punctuation, such as a lone dash, leaves nothing behind and gives no
    // word.
    auto flush = [&] {
        if (!piece.empty()) out.push_back(common::unicode::to_lower(common::utf8::encode(piece)));
        piece.clear();
    };
    for (char32_t c : text) {
        // Only white space ends a word. Other marks vanish without splitting it, so "well-known"
        // becomes "wellknown", while apostrophes stay and keep "it's" apart from "its".
        if (common::unicode::is_white_space(c)) {
            flush();
        } else if (text::is_alphanumeric(c) || c == U'\'' || c == U'\u2019') {
            piece.push_back(c);
        }
    }
    flush();
    return out;
}

std::vector<std::string> words(std::string_view text) { return words(text::decode(text)); }

// Takes the earliest match for each word and goes on behind it, so a word needed twice must occur
// twice. An empty needle is always found.
bool is_subsequence(const std::vector<std::string>& needle, const std::vector<std::string>& haystack) {
    std::size_t at = 0;
    for (const std::string& word : needle) {
        while (at < haystack.size() && haystack[at] != word) ++at;
        if (at == haystack.size()) return false;
        ++at;
    }
    return true;
}

// Lowers the message itself, so callers can pass it as received.
bool about_formality(std::string_view message) { return contains_any(lower(message), kFormalityWords); }

bool is_sentence_start_capitalization(const Issue& issue, std::string_view text) {
    if (issue.suggestions.empty()) return false;
    const std::string& s = issue.suggestions.front();
    const std::string& o = issue.original;
    if (s == o || o.empty() || s.empty()) return false;
    // The two texts may differ in letter case only; a fix that also changes the spelling is a real
    // finding.
    if (lower(o) != lower(s)) return false;
    if (!common::unicode::is_lowercase(text::decode(o).front()) ||
        !common::unicode::is_uppercase(text::decode(s).front())) {
        return false;
    }
    const std::u32string before = text::before_utf16(text, issue.start);
    // Steps back over white space and opening marks to the character that decides. The text's
    // start or a sentence end there makes the word a sentence's first, also when it opens a
    // quotation.
    std::size_t i = before.size();
    while (i > 0 && (common::unicode::is_white_space(before[i - 1]) || is_opening(before[i - 1]))) --i;
    if (i == 0 || is_sentence_end(before[i - 1])) return true;
    // A line break counts as a start too: in "Hi Ann,\nthanks" the comma ends no sentence, but the
    // break before "thanks" does the job.
    for (std::size_t j = before.size(); j > 0 && common::unicode::is_white_space(before[j - 1]); --j) {
        if (before[j - 1] == U'\n') return true;
    }
    return false;
}

std::vector<Issue> filter_rule_issues(std::vector<Issue> issues, std::optional<std::string_view> tone,
                                      std::string_view text) {
    const std::string name = normalize(tone);
    // Formal and neutral text keep every rule finding.
    if (name != "casual" && name != "spoken") return issues;
    std::vector<Issue> kept;
    for (Issue& issue : issues) {
        // Not trimmed: the rules flag exact words.
        const bool chat_word = is_casual_word(lower(issue.original));
        if ((issue.category == "spelling" || issue.category == "word_choice") && chat_word) continue;
        // Position matters for words that are not chat words: "i" at the start of a sentence may
        // stay small in these tones, but in "then i left" it is still reported.
        if (issue.category == "capitalization" && (chat_word || is_sentence_start_capitalization(issue, text))) {
            continue;
        }
        // The vector was taken by value, so its issues can be moved out; the order is kept.
        kept.push_back(std::move(issue));
    }
    return kept;
}

std::vector<Issue> filter_llm_issues(std::vector<Issue> issues, std::string_view tone, std::string_view text) {
    const std::string name = normalize(tone);
    std::vector<Issue> kept;
    if (name == "casual") {
        for (Issue& issue : issues) {
            // Unlike the rule filter, this one trims the original first, and a chat word is
            // dropped here whatever the category.
            if (issue.category == "register" || is_casual_word(lower(text::trim(issue.original))) ||
                about_formality(issue.message) || is_sentence_start_capitalization(issue, text)) {
                continue;
            }
            kept.push_back(std::move(issue));
        }
        return kept;
    }
    // Formal and neutral findings go back untouched.
    if (name != "spoken") return issues;
    for (Issue& issue : issues) {
        if (auto reason = spoken_drop_reason(issue, text)) {
            // The log gets the reason alone and nothing of what was said. The std::string supplies
            // the terminating null that %s needs and a string_view does not promise.
            std::fprintf(stderr, "[llm] spoken: dropped a finding (%s)\n", std::string(*reason).c_str());
            continue;
        }
        kept.push_back(std::move(issue));
    }
    return kept;
}

// The tone is normalised here, so an unknown one yields the plain neutral message.
std::string check_user_message(std::string_view text, std::string_view tone, const tuning::Lookup& switches) {
    const std::string name = normalize(tone);
    if (name == "neutral") return "TEXT: " + std::string(text);
    const ToneText& t = tone_text(name);
    std::string instruction(t.instruction);
    if (name == "spoken") {
        // Only the instruction is replaced; the description of spoken text still comes from the
        // table.
        if (auto value = switches("QUILLMORE_SPOKEN_INSTRUCTION")) instruction = std::move(*value);
    }
    // Tone description and instruction share the first line, and the text starts on the next,
    // behind its own label.
    return "TONE: " + std::string(t.description) + " " + instruction + "\n" + "TEXT: " + std::string(text);
}

}  // namespace quillmore_engine::tone
