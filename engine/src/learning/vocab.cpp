// Counting weak words, their per-day tables, the 14-day windows, the profile and the vocab_
// commands.
#include "learning/vocab.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "learning/clarity.h"
#include "protocol/text.h"
#include "store/sqlite.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

namespace quillmore_engine::vocab {
namespace {

using store::Statement;

// Times are in seconds and rows are keyed by now / kDay, so a day turns at a multiple of 86,400
// seconds and not at the learner's local midnight.
constexpr std::int64_t kDay = 86'400;
// With fewer words than this in the current window summarize lists nothing, and a trend needs this
// many in both windows. The profile also sends the number along as "min_words".
constexpr std::int64_t kMinWords = 200;
// A group is listed from 3 uses on, and only when its rate reaches its baseline (ratio 1.0). Both
// must hold, so one stray use in a short text is not shown.
constexpr std::int64_t kListingCount = 3;
constexpr double kListingRatio = 1.0;
// Uses of both windows added together; below 4 the trend stays "steady", because one use more or
// less would swing the rate too far.
constexpr std::int64_t kTrendMinimum = 4;
// With a previous rate of 10 per 1000 words, 7 or less is "improving", 13 or more is "worse", and
// what lies between is "steady".
constexpr double kImprovingFactor = 0.7;
constexpr double kWorseFactor = 1.3;
constexpr std::size_t kListedGroups = 5;
constexpr std::int64_t kResyncSeconds = 600;
// The caps hold for one request, not for a day: add_counts sums the requests, so a day's row may
// grow beyond them.
constexpr std::int64_t kMaxCount = 2000;
constexpr std::int64_t kMaxWords = 20'000;

// Contraction endings that are cut off a word ("it's" counts as "it"); "don't" keeps its ending.
constexpr std::string_view kCutEndings[] = {"d", "m", "s", "re", "ve", "ll"};

// Apostrophes and hyphens are not word characters here; tokenize lets them join two word
// characters instead.
bool is_word_char(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return common::unicode::is_alphabetic(c) || common::unicode::is_numeric(c);
}

// The groups, as bits in table order, one of whose forms begins with the word.
std::uint32_t groups_starting_with(std::string_view word) {
    // Built once, on the first call. The keys are views into the constant group table, so they
    // stay valid as long as the map does.
    static const std::unordered_map<std::string_view, std::uint32_t> index = [] {
        // One bit stands for one group. The 24 is written out and does not follow the table, so it
        // has to be changed together with the number of rows.
        static_assert(sizeof(std::uint32_t) * 8 >= 24);
        std::unordered_map<std::string_view, std::uint32_t> first_words;
        for (std::size_t g = 0; g < groups().size(); ++g) {
            // "a lot" is filed under "a" and "lots" under "lots", both with the same bit. A form
            // without a blank is filed whole, since find then gives npos.
            for (std::string_view form : groups()[g].forms) first_words[form.substr(0, form.find(' '))] |= 1u << g;
        }
        return first_words;
    }();
    auto it = index.find(word);
    return it == index.end() ? 0 : it->second;
}

bool contains(std::span<const std::string_view> words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// "It’s" becomes "it's" and then "it", while "don't" stays whole because "t" is not a cut ending.
// Only the first apostrophe is looked at: in "i'd've" the ending is "d've", which is not in the
// list, so nothing is cut.
std::string token_text(std::u32string_view word) {
    std::string text;
    if (std::all_of(word.begin(), word.end(), [](char32_t c) { return c < 0x80; })) {
        for (char32_t c : word) text.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    } else {
        std::u32string chars(word);
        // The curly apostrophe becomes a straight one first, so that the cut below needs to look
        // for one kind only. The ASCII branch cannot contain it.
        std::replace(chars.begin(), chars.end(), U'\u2019', U'\'');
        text = common::utf8::encode(common::unicode::to_lower(chars));
    }
    const std::size_t apostrophe = text.find('\'');
    if (apostrophe != std::string::npos) {
        const std::string_view ending = std::string_view(text).substr(apostrophe + 1);
        if (std::find(std::begin(kCutEndings), std::end(kCutEndings), ending) != std::end(kCutEndings)) {
            text.resize(apostrophe);
        }
    }
    return text;
}

// Keeps numbers out of the word total: "2024" is a token, but not a word that a rate should be
// measured against.
bool has_letter(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    }
    for (char32_t c : text::decode(text)) {
        if (common::unicode::is_alphabetic(c)) return true;
    }
    return false;
}

// To two decimals, halves away from zero.
double round2(double value) { return std::round(value * 100.0) / 100.0; }

// Counts holds only the groups that occur, so a missing key means zero uses.
std::int64_t count_of(const Counts& counts, std::string_view key) {
    auto it = counts.find(std::string(key));
    return it == counts.end() ? 0 : it->second;
}

nlohmann::json error_reply(const protocol::Request& request, const Error& error) {
    return nlohmann::json{{"error", error.message}, {"id", request.id}, {"ok", false}};
}

// id and ok are set last and replace members of the same name.
nlohmann::json ok_reply(const protocol::Request& request, nlohmann::json members = nlohmann::json::object()) {
    members["id"] = request.id;
    members["ok"] = true;
    return members;
}

// Counts the request's text without storing anything; totals reach the database through
// vocab_count.
nlohmann::json scan(const protocol::Request& request) {
    Counted counted = count(request.text);
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [key, n] : counted.counts) counts[key] = n;
    nlohmann::json long_ones = clarity::long_sentences(request.text, request.arg_true("final"));
    return ok_reply(request, {{"counts", counts}, {"long", long_ones}, {"words", counted.words}});
}

// Bad numbers do not fail the request: a words value that is no integer counts as 0, and such a
// count is left out. A count of 5000 is cut to 2000, and -3 becomes 0, which add_counts then
// skips. Unknown keys are dropped there too.
nlohmann::json store_counts(sqlite3* db, const protocol::Request& request, std::int64_t now, std::int64_t& last_sync) {
    std::int64_t words = 0;
    if (const nlohmann::json* value = request.arg("words")) {
        words = std::clamp(protocol::signed_integer(*value).value_or(0), std::int64_t{0}, kMaxWords);
    }
    std::vector<std::pair<std::string, std::int64_t>> counts;
    if (const nlohmann::json* value = request.arg("counts"); value != nullptr && value->is_object()) {
        for (const auto& [key, n] : value->items()) {
            if (auto integer = protocol::signed_integer(n)) {
                counts.emplace_back(key, std::clamp(*integer, std::int64_t{0}, kMaxCount));
            }
        }
    }
    if (Status s = add_counts(db, now / kDay, counts, words); !s) return error_reply(request, s.error());
    // Syncing after each count would repeat the work for little change. With last_sync at 1000, a
    // call at 1600 does not sync and one at 1601 does. The time is set before the sync, so a
    // failed one also waits for the next interval.
    if (now - last_sync > kResyncSeconds) {
        last_sync = now;
        (void)sync_items(db, now);  // items are derived again from the stored counts next time
    }
    return ok_reply(request);
}

}  // namespace

// adjacent is set after a token and cleared by anything between words that is not white space. "a
// lot" thus gives a joined "lot", while in "a, lot" it is not joined and the phrase does not
// match.
std::vector<Token> tokenize(std::string_view text) {
    const std::u32string chars = text::decode(text);
    std::vector<Token> tokens;
    bool adjacent = false;
    std::size_t i = 0;
    while (i < chars.size()) {
        const char32_t c = chars[i];
        if (!is_word_char(c)) {
            if (!common::unicode::is_white_space(c)) adjacent = false;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < chars.size()) {
            const char32_t d = chars[end];
            if (is_word_char(d)) {
                ++end;
            } else if ((d == U'\'' || d == U'\u2019' || d == U'-') && end + 1 < chars.size() &&
                       is_word_char(chars[end + 1])) {
                // Steps over the mark and the word character behind it, so "well-known" is one
                // token. A mark with no word character after it ends the token and, seen by the
                // outer loop, clears adjacent.
                end += 2;
            } else {
                break;
            }
        }
        tokens.push_back(Token{token_text(std::u32string_view(chars).substr(i, end - i)), adjacent && !tokens.empty()});
        adjacent = true;
        i = end;
    }
    return tokens;
}

// The first form that fits decides, not the longest, so a form that begins with another one has to
// stand before it in the table. For "in order to" at index 3, tokens 3 to 5 must match, 4 and 5
// must be joined, and the result is 3.
std::optional<std::size_t> match_at(const std::vector<Token>& tokens, std::size_t at, const Group& group) {
    for (std::string_view form : group.forms) {
        std::size_t n = 0;
        bool same = true;
        for (std::size_t from = 0; same;) {
            const std::size_t space = form.find(' ', from);
            const std::string_view word =
                form.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from);
            const std::size_t index = at + n;
            // The bounds test comes first, as a phrase may run past the last token. The first word
            // need not be joined, because a match may start a sentence.
            same = index < tokens.size() && tokens[index].text == word && (n == 0 || tokens[index].joined);
            ++n;
            if (space == std::string_view::npos) break;
            from = space + 1;
        }
        if (!same) continue;
        // The word before matters only when nothing but white space lies between: "what kind of"
        // is rejected, "What? Kind of" still counts.
        if (at > 0 && tokens[at].joined && !group.not_after.empty() && contains(group.not_after, tokens[at - 1].text)) {
            continue;
        }
        // The same on the other side: "good morning" is not a use of "good", while "good, morning"
        // is.
        if (at + n < tokens.size() && tokens[at + n].joined && !group.not_before.empty() &&
            contains(group.not_before, tokens[at + n].text)) {
            continue;
        }
        return n;
    }
    return std::nullopt;
}

Counted count(std::string_view text) {
    const std::vector<Token> tokens = tokenize(text);
    Counted counted;
    for (const Token& token : tokens) {
        if (has_letter(token.text)) ++counted.words;
    }
    for (std::size_t i = 0; i < tokens.size();) {
        const Group* best = nullptr;
        std::size_t best_length = 0;
        // Only the groups with a form that starts with this word can match here; on equal
        // lengths the later group wins.
        for (std::uint32_t mask = groups_starting_with(tokens[i].text); mask != 0; mask &= mask - 1) {
            // The lowest set bit is the group's place in the table, and the loop step clears it,
            // so candidates come in table order.
            const Group& g = groups()[static_cast<std::size_t>(__builtin_ctz(mask))];
            if (auto n = match_at(tokens, i, g); n && *n >= best_length) {
                best = &g;
                best_length = *n;
            }
        }
        if (best == nullptr) {
            ++i;
            continue;
        }
        ++counted.counts[std::string(best->key)];
        // Jumps over the whole phrase, so its words cannot start or join another match.
        i += best_length;
    }
    return counted;
}

// The numbers are added to what the day already holds, so sending counts again after a success
// would count them twice.
Status add_counts(sqlite3* db, std::int64_t day, const std::vector<std::pair<std::string, std::int64_t>>& counts,
                  std::int64_t words) {
    // One transaction, so a failure leaves none of the call's counts: the app may send them again.
    auto tx = store::Transaction::begin(db);
    if (!tx) return tx.error();
    for (const auto& [key, n] : counts) {
        if (n <= 0 || group(key) == nullptr) continue;
        auto added = store::execute(db,
                                    "INSERT INTO vocab_counts (day, word_group, count) VALUES (?1, ?2, ?3)\n"
                                    "ON CONFLICT(day, word_group) DO UPDATE SET count = count + excluded.count",
                                    day, key, n);
        if (!added) return added.error();
    }
    if (words > 0) {
        auto added = store::execute(db,
                                    "INSERT INTO vocab_words (day, words) VALUES (?1, ?2)\n"
                                    "ON CONFLICT(day) DO UPDATE SET words = words + excluded.words",
                                    day, words);
        if (!added) return added.error();
    }
    return tx->commit();
}

// Both days are included. Groups without rows are missing from the counts, and COALESCE turns the
// NULL sum of a span without rows into 0 words.
Result<Window> window(sqlite3* db, std::int64_t first_day, std::int64_t last_day) {
    Window w;
    Status walked = store::for_each_row(
        store::prepare_bound(db,
                             "SELECT word_group, SUM(count) FROM vocab_counts WHERE day BETWEEN ?1 AND ?2 "
                             "GROUP BY word_group",
                             first_day, last_day),
        [&](Statement& row) -> Status {
            auto key = row.text(0);
            if (!key) return key.error();
            auto n = row.integer(1);
            if (!n) return n.error();
            w.counts[std::move(*key)] = *n;
            return {};
        });
    if (!walked) return walked.error();
    auto words = store::query_integer(db, "SELECT COALESCE(SUM(words), 0) FROM vocab_words WHERE day BETWEEN ?1 AND ?2",
                                      first_day, last_day);
    if (!words) return words.error();
    w.words = *words;
    return w;
}

// On day 20000 the current window covers days 19987 to 20000 and the previous one 19973 to 19986,
// so they touch without sharing a day. Today is part of the first, even if it is not over.
Result<Windows> windows(sqlite3* db, std::int64_t now) {
    const std::int64_t day = now / kDay;
    auto current = window(db, day - 13, day);
    if (!current) return current.error();
    auto previous = window(db, day - 27, day - 14);
    if (!previous) return previous.error();
    return Windows{std::move(*current), std::move(*previous)};
}

Result<std::pair<std::int64_t, std::int64_t>> words_windows(sqlite3* db, std::int64_t now) {
    auto both = windows(db, now);
    if (!both) return both.error();
    return std::pair{both->current.words, both->previous.words};
}

// 6 uses in 1500 words give 4.0. Zero words would give infinity or NaN, so callers have to check
// the words first.
double rate(std::int64_t count, std::int64_t words) {
    return static_cast<double>(count) * 1000.0 / static_cast<double>(words);
}

// The words test stands first and keeps rate from dividing by zero. For a baseline of 1.0, 6 uses
// in 3000 words are just enough, as 2.0 is twice the baseline.
bool is_overused(std::int64_t count, std::int64_t words, const Group& group) {
    return words >= 300 && count >= 6 && rate(count, words) >= 2.0 * group.baseline;
}

const char* rate_trend(std::int64_t count, std::uint64_t words, std::int64_t previous_count,
                       std::uint64_t previous_words) {
    // Past this line at least one window has uses. With words in both windows, a group new in the
    // current one is "worse" and one that has vanished is "improving".
    if (count + previous_count < kTrendMinimum) return "steady";
    const double x = static_cast<double>(count) * 1000.0 / static_cast<double>(words);
    const double y = static_cast<double>(previous_count) * 1000.0 / static_cast<double>(previous_words);
    // A comparison with a NaN is false both ways, which leaves "steady".
    if (x <= kImprovingFactor * y) return "improving";
    if (x >= kWorseFactor * y) return "worse";
    return "steady";
}

// Gives an empty array, not an error, when the current window is too short, which also makes the
// division by current_words safe from zero.
nlohmann::json summarize(const Counts& current, std::int64_t current_words, const Counts& previous,
                         std::int64_t previous_words) {
    nlohmann::json listed = nlohmann::json::array();
    if (current_words < kMinWords) return listed;
    struct Row {
        double score;
        nlohmann::json object;
    };
    std::vector<Row> rows;
    for (const Group& g : groups()) {
        const std::int64_t c = count_of(current, g.key);
        const double r = rate(c, current_words);
        const double ratio = r / g.baseline;
        // For a baseline of 1.0, 3 uses in 2000 words (ratio 1.5) are listed, but 3 uses in 4000
        // words (ratio 0.75) are not.
        if (c < kListingCount || ratio < kListingRatio) continue;
        const std::int64_t p = count_of(previous, g.key);
        // An empty previous window shows a rate of 0 instead of dividing by zero.
        const double previous_rate = previous_words < 1 ? 0.0 : rate(p, previous_words);
        const bool overused = is_overused(c, current_words, g);
        const char* trend = current_words >= kMinWords && previous_words >= kMinWords
                                ? rate_trend(c, static_cast<std::uint64_t>(current_words), p,
                                             static_cast<std::uint64_t>(previous_words))
                                : "steady";
        rows.push_back(Row{ratio,
                           {{"group", g.key},
                            {"label", g.label},
                            {"count", c},
                            {"rate", round2(r)},
                            {"baseline", g.baseline},
                            {"ratio", round2(ratio)},
                            {"prev_count", p},
                            {"prev_rate", round2(previous_rate)},
                            {"trend", trend},
                            {"overused", overused},
                            {"swaps", std::vector<std::string_view>(g.swaps.begin(), g.swaps.end())},
                            {"note", g.note}}});
    }
    // Sorted by the unrounded ratio, highest first. The stable sort keeps equal ratios in table
    // order, which decides who makes the cut to five.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    for (std::size_t i = 0; i < rows.size() && i < kListedGroups; ++i) listed.push_back(std::move(rows[i].object));
    return listed;
}

Result<nlohmann::json> profile(sqlite3* db, std::int64_t now) {
    auto both = windows(db, now);
    if (!both) return both.error();
    std::set<std::string> practised;
    Status walked = store::for_each_row(
        store::prepare_bound(db, "SELECT pattern FROM items WHERE category = ?1 AND retired = 0", std::string_view("vocab")),
        [&](Statement& row) {
            // A pattern that cannot be read is left out of the set and does not fail the profile.
            if (auto pattern = row.text(0)) practised.insert(std::move(*pattern));
        });
    if (!walked) return walked.error();
    nlohmann::json listed =
        summarize(both->current.counts, both->current.words, both->previous.counts, both->previous.words);
    for (nlohmann::json& object : listed) {
        // Item patterns carry the group key behind "vocab|", so the key has to be put into the
        // same form before the lookup.
        object["practicing"] = practised.contains("vocab|" + object["group"].get<std::string>());
    }
    return nlohmann::json{{"words", both->current.words},
                          {"prev_words", both->previous.words},
                          {"min_words", kMinWords},
                          {"groups", std::move(listed)}};
}

nlohmann::json handle(sqlite3* db, const protocol::Request& request, std::int64_t now, std::int64_t& last_sync) {
    if (request.cmd == "vocab_scan") return scan(request);
    if (request.cmd == "vocab_count") return store_counts(db, request, now, last_sync);
    // The sync runs before the profile is built, so that "practicing" reflects the items just
    // written. It runs on each such call and leaves last_sync alone.
    if (request.cmd == "vocab_profile") {
        (void)sync_items(db, now);  // items are derived again from the stored counts next time
        auto built = profile(db, now);
        if (!built) return error_reply(request, built.error());
        return ok_reply(request, {{"vocab", std::move(*built)}});
    }
    return error_reply(request, Error{"unknown cmd " + request.cmd});
}

}  // namespace quillmore_engine::vocab
