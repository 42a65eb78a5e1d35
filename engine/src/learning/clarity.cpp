// The clarity categories, the long-sentence rule, and recording the long sentences the app reports.
#include "learning/clarity.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "protocol/text.h"
#include "store/sqlite.h"
#include "store/store.h"

#include <algorithm>
#include <optional>

namespace quillmore_engine::clarity {
namespace {

// Finds sentences that are too long to read easily and records them in the store. long_sentences
// cuts a text into lines and then into sentences, and keeps those that is_long accepts. handle
// takes sentences from a request and passes them to record_long, which tests them again and writes
// them inside one transaction through record_one. All of them share one pattern, so they add up on
// a single item, while each gets an event of its own.
constexpr std::string_view kLongPattern = "long_sentence|split";
constexpr std::string_view kLongCategory = "long_sentence";
constexpr std::size_t kMaxSentences = 20;
constexpr std::size_t kExampleChars = 400;
// Applies to the pattern as a whole, across calls and apps, not to each call.
constexpr std::int64_t kKeptExamples = 10;

// Compared with the output of lower_bare, so entries have to be lower case and without punctuation
// at their ends.
constexpr std::string_view kMarkWords[] = {"so",    "and",  "but",     "which",   "while",
                                           "though", "because", "whereas", "although"};

bool is_letter(char32_t c) { return common::unicode::is_alphabetic(c); }

bool is_ascii(std::string_view text) {
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Decides what counts as a word for is_long: "2024" and a lone dash don't, "2nd" does.
bool has_letter(std::string_view word) {
    if (is_ascii(word)) return std::any_of(word.begin(), word.end(), is_ascii_letter);
    const std::u32string chars = text::decode(word);
    return std::any_of(chars.begin(), chars.end(), is_letter);
}

// bare() lower-cased, without the Unicode machinery for the plain ASCII words of most text.
std::string lower_bare(std::string_view word) {
    // Both paths have to keep the same characters as bare(): letters, digits and apostrophes. A
    // rule changed in one place has to change in the other.
    if (!is_ascii(word)) return common::unicode::to_lower(bare(word));
    auto kept = [](char c) { return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '\''; };
    // For "(Which," first is 1 and last ends at 6, which leaves "Which". If nothing is kept, both
    // equal the word's length and the result is empty.
    const std::size_t first = static_cast<std::size_t>(std::find_if(word.begin(), word.end(), kept) - word.begin());
    std::size_t last = word.size();
    while (last > first && !kept(word[last - 1])) --last;
    std::string out(word.substr(first, last - first));
    for (char& c : out) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return out;
}

bool is_clause_mark(std::string_view word) {
    // The word must not be empty. is_long passes only words with a letter, which ensures that. A
    // word counts once even when it qualifies twice, like "but,".
    const char last = word.back();
    if (last == ',' || last == ';' || last == ':') return true;
    const std::string lower = lower_bare(word);
    return std::find(std::begin(kMarkWords), std::end(kMarkWords), lower) != std::end(kMarkWords);
}

void collect_if_long(std::string_view piece, std::vector<std::string>& out) {
    std::string_view sentence = text::trim(piece);
    if (!sentence.empty() && is_long(sentence)) out.emplace_back(sentence);
}

void sentences_of_line(std::string_view line, bool final, std::vector<std::string>& out) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Looking at single bytes works because these marks never occur inside a longer UTF-8
        // character.
        if (c != '.' && c != '!' && c != '?') continue;
        bool ends = i + 1 == line.size();
        if (!ends) {
            std::size_t next = i + 1;
            // Four bytes are the longest UTF-8 character, enough to read the next one whole. The
            // mark ends a sentence only before white space or at the end of the line, so "3.14"
            // stays together and "What?! No" is cut after the second mark.
            const std::u32string following = text::decode(line.substr(next, 4));
            ends = !following.empty() && common::unicode::is_white_space(following.front());
        }
        if (!ends) continue;
        collect_if_long(line.substr(start, i + 1 - start), out);
        start = i + 1;
    }
    // The rest has no end mark and may still be unfinished, so it counts only when final is set.
    // The flag holds for each line of the text, not just the last.
    if (final) collect_if_long(line.substr(start), out);
}

// One sentence: its event, its count on the item and its example.
Status record_one(sqlite3* db, std::string_view app, std::string_view sentence, bool save, std::int64_t now) {
    // The event leaves the text columns empty. The sentence itself is stored only as an example,
    // and only when save is set.
    auto event = store::execute(db,
                                "INSERT INTO events (ts, app, kind, category, source, original, replacement, message, "
                                "outcome, pattern)\n"
                                "             VALUES (?1, ?2, 'style', ?3, 'rules', '', '', '', 'observed', ?4)",
                                now, app, kLongCategory, kLongPattern);
    if (!event) return event.error();
    // The first sentence creates the item with all three times set to now. Later ones raise the
    // count and last_seen but leave first_seen and due as they were.
    auto item = store::execute(db,
                               "INSERT INTO items (pattern, category, kind, original, replacement, message,\n"
                               "                                wild_count, first_seen, last_seen, due)\n"
                               "             VALUES (?1, ?2, 'style', 'long sentence', 'two shorter sentences',\n"
                               "                     'One idea per sentence is easier to read.', 1, ?3, ?3, ?3)\n"
                               "             ON CONFLICT(pattern) DO UPDATE SET wild_count = wild_count + 1, "
                               "last_seen = ?3",
                               kLongPattern, kLongCategory, now);
    if (!item) return item.error();
    if (save && !split_points(text::split_white_space(sentence)).empty()) {
        // Examples of long sentences have no text around them, so they are told apart by the
        // sentence itself; a longer sentence matches its earlier copy by its first 400 characters.
        const std::string_view wrong = text::first_chars(sentence, kExampleChars);
        auto stored = store::query_integer(db, "SELECT COUNT(*) FROM examples WHERE pattern = ?1 AND wrong = ?2",
                                           kLongPattern, wrong);
        if (!stored) return stored.error();
        // A repeated sentence keeps its first time stamp, so it is pruned by when it was first
        // saved, not when it was last seen.
        if (*stored == 0) {
            auto inserted = store::execute(db,
                                           "INSERT INTO examples (pattern, ts, source, before, wrong, answer, after) "
                                           "VALUES (?1, ?2, 'own', '', ?3, '', '')",
                                           kLongPattern, now, wrong);
            if (!inserted) return inserted.error();
        }
        // Runs after the insert so that the new example is among those ranked. Sentences of one
        // call share the same time, so the id decides between them.
        auto pruned = store::execute(
            db,
            "DELETE FROM examples WHERE pattern = ?1 AND id NOT IN\n"
            "                   (SELECT id FROM examples WHERE pattern = ?1 ORDER BY ts DESC, id DESC LIMIT ?2)",
            kLongPattern, kKeptExamples);
        if (!pruned) return pruned.error();
    }
    return {};
}

}  // namespace

std::string bare(std::string_view word) {
    const std::u32string chars = text::decode(word);
    auto kept = [](char32_t c) { return is_letter(c) || common::unicode::is_numeric(c) || c == U'\''; };
    auto first = std::find_if(chars.begin(), chars.end(), kept);
    auto last = std::find_if(chars.rbegin(), chars.rend(), kept).base();
    // Without a kept character the forward search stops at the end and the backward one at the
    // start. This check has to come before first is dereferenced. Characters inside the word stay,
    // so "well-known," gives "well-known".
    if (first >= last) return std::string();
    return common::utf8::encode(std::u32string_view(&*first, static_cast<std::size_t>(last - first)));
}

bool is_long(std::string_view sentence) {
    std::vector<std::string_view> words;
    for (std::string_view word : text::split_white_space(sentence)) {
        if (has_letter(word)) words.push_back(word);
    }
    // From 30 words a sentence is long by length alone; from 20 to 29 it also needs four clause
    // marks. A sentence of 24 words with two commas, an "and" and a "because" on separate words is
    // long, with one mark fewer it is not.
    if (words.size() >= 30) return true;
    if (words.size() < 20) return false;
    return std::count_if(words.begin(), words.end(), is_clause_mark) >= 4;
}

// A line break always ends a sentence, so one that is wrapped over two lines is judged as two
// shorter pieces.
std::vector<std::string> long_sentences(std::string_view text, bool final) {
    std::vector<std::string> found;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t feed = text.find('\n', from);
        std::string_view line = text.substr(from, feed == std::string_view::npos ? std::string_view::npos : feed - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        sentences_of_line(line, final, found);
        if (feed == std::string_view::npos) break;
        from = feed + 1;
    }
    return found;
}

nlohmann::json handle(store::Store& store, const protocol::Request& request, std::int64_t now) {
    if (request.cmd != "clarity_long") {
        return nlohmann::json{{"error", "unknown cmd " + request.cmd}, {"id", request.id}, {"ok", false}};
    }
    std::vector<std::string> sentences;
    if (const nlohmann::json* list = request.arg("sentences"); list != nullptr && list->is_array()) {
        for (const nlohmann::json& entry : *list) {
            // The limit counts strings before their length is tested: of 25 strings only the first
            // 20 are looked at, even if those are short. Other JSON values are skipped without
            // taking a place.
            if (sentences.size() == kMaxSentences) break;
            if (entry.is_string()) sentences.push_back(entry.get<std::string>());
        }
    }
    auto recorded = record_long(store, request.app, sentences, request.arg_true("save"), now);
    if (!recorded) return nlohmann::json{{"error", recorded.error().message}, {"id", request.id}, {"ok", false}};
    return nlohmann::json{{"id", request.id}, {"ok", true}, {"recorded", *recorded}};
}

Result<std::size_t> record_long(store::Store& store, std::string_view app, const std::vector<std::string>& sentences,
                                bool save, std::int64_t now) {
    // The views point into the caller's strings, which have to outlive this call.
    std::vector<std::string_view> long_ones;
    for (const std::string& entry : sentences) {
        const std::string_view sentence = text::trim(entry);
        if (is_long(sentence)) long_ones.push_back(sentence);
    }
    // Returns before a transaction is opened, so a call without long sentences writes nothing.
    if (long_ones.empty()) return std::size_t{0};
    // One commit for the call, each sentence in a savepoint of its own: a failure leaves nothing of
    // its sentence (no event without its count on the item) and keeps the sentences before it.
    sqlite3* db = store.connection();
    auto tx = store::Transaction::begin(db);
    if (!tx) return tx.error();
    std::size_t recorded = 0;
    std::optional<Error> failed;
    for (std::string_view sentence : long_ones) {
        if (Status s = store::exec(db, "SAVEPOINT long_sentence"); !s) {
            failed = s.error();
            break;
        }
        if (Status s = record_one(db, app, sentence, save, now); !s) {
            // In SQLite, ROLLBACK TO undoes the work but leaves the savepoint open, so it has to
            // be released as well.
            if (!store::exec(db, "ROLLBACK TO long_sentence") || !store::exec(db, "RELEASE long_sentence")) {
                return s.error();  // the transaction rolls back whole as it is dropped
            }
            failed = s.error();
            break;
        }
        if (Status s = store::exec(db, "RELEASE long_sentence"); !s) return s.error();
        ++recorded;
    }
    // Commits after a failed sentence too. If the second of three fails, the first is stored, the
    // third is never tried and the caller gets the error instead of a count.
    if (Status s = tx->commit(); !s) return s.error();
    if (failed) return *failed;
    return recorded;
}

}  // namespace quillmore_engine::clarity
