// Scores for spelling candidates: 10 per edit plus fixed adjustments for common slips.
#include "lexicon/order_suggestions.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace lexoran_core::spell {
namespace {

// Letters compare ignoring the case of A to Z only.
char32_t fold(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 32 : c; }

bool same(char32_t a, char32_t b) { return fold(a) == fold(b); }

bool is_vowel(char32_t c) {
    c = fold(c);
    return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u';
}

bool has_vowel(std::u32string_view w) { return std::any_of(w.begin(), w.end(), is_vowel); }

bool contains_letter(std::u32string_view w, char32_t letter) {
    return std::any_of(w.begin(), w.end(), [&](char32_t c) { return same(c, letter); });
}

bool contains_th(std::u32string_view w) {
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        if (same(w[i], U't') && same(w[i + 1], U'h')) return true;
    }
    return false;
}

bool is_apostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

// `longer` equals `shorter` once its first apostrophe is taken out (exact comparison).
bool differs_by_apostrophe(std::u32string_view longer, std::u32string_view shorter) {
    const auto it = std::find_if(longer.begin(), longer.end(), is_apostrophe);
    if (it == longer.end()) return false;
    const std::size_t at = std::size_t(it - longer.begin());
    return longer.substr(0, at) == shorter.substr(0, at) && longer.substr(at + 1) == shorter.substr(at);
}

// Positions where two words of equal length differ, ignoring ASCII case.
std::vector<std::size_t> differences(std::u32string_view a, std::u32string_view b) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) out.push_back(i);
    }
    return out;
}

bool sound_alike_letter(std::u32string_view m, std::u32string_view c) {
    if (m.size() != c.size() || !same(m[0], c[0])) return false;
    const auto diff = differences(m, c);
    if (diff.size() != 1) return false;
    const std::pair<char32_t, char32_t> pair{fold(m[diff[0]]), fold(c[diff[0]])};
    static constexpr std::pair<char32_t, char32_t> PAIRS[] = {
        {U's', U'z'}, {U'z', U's'}, {U's', U'c'}, {U'c', U's'}, {U'c', U'k'}, {U'k', U'c'},
    };
    return std::find(std::begin(PAIRS), std::end(PAIRS), pair) != std::end(PAIRS);
}

// One place where `first` in one word stands for `second` in the other ("ay"/"ey"): the words
// differ only there, and the letters that follow it are equal.
bool swapped_pair(std::u32string_view m, std::u32string_view c, std::u32string_view p, std::u32string_view q) {
    if (m.size() != c.size()) return false;
    const auto diff = differences(m, c);
    if (diff.empty()) return false;
    const std::size_t at = diff.front();
    if (at + 2 > m.size() || diff.back() >= at + 2) return false;
    auto is = [](std::u32string_view w, std::size_t at, std::u32string_view pair) {
        return same(w[at], pair[0]) && same(w[at + 1], pair[1]);
    };
    return (is(m, at, p) && is(c, at, q)) || (is(m, at, q) && is(c, at, p));
}

// Whether `c` is `m` with one `extra` letter after an `anchor` letter put in or taken out
// ("colour"/"color" with o and u; "travelled"/"traveled" with l and l).
bool extra_letter_walk(std::u32string_view m, std::u32string_view c, char32_t anchor, char32_t extra) {
    std::size_t i = 0, j = 0;
    while (true) {
        if (j == c.size()) return false;
        if (same(m[i], anchor) && same(c[j], anchor)) {
            if (i + 1 == m.size()) return j + 1 == c.size() || (j + 2 == c.size() && same(c[j + 1], extra));
            if (j + 1 == c.size()) return i + 2 == m.size() && same(m[i + 1], extra);
            const char32_t a = m[i + 1], b = c[j + 1];
            if (same(a, b)) {
                i += 2;
                j += 2;
            } else if (same(a, extra)) {
                if (i + 2 == m.size() || !same(m[i + 2], b)) return false;
                i += 3;
                j += 2;
            } else if (same(b, extra)) {
                if (j + 2 == c.size() || !same(c[j + 2], a)) return false;
                i += 2;
                j += 3;
            } else {
                return false;
            }
        } else {
            if (!same(m[i], c[j])) return false;
            ++i;
            ++j;
        }
        if (i == m.size()) return j == c.size();
    }
}

bool lengths_differ_by_one(std::u32string_view m, std::u32string_view c) {
    return m.size() + 1 == c.size() || c.size() + 1 == m.size();
}

bool er_re_ending(std::u32string_view m, std::u32string_view c) {
    if (m.size() != c.size() || m.size() < 5) return false;
    const std::size_t stem = m.size() - 2;
    auto ends = [](std::u32string_view w, char32_t a, char32_t b) {
        return same(w[w.size() - 2], a) && same(w[w.size() - 1], b);
    };
    const bool swapped = (ends(m, U'e', U'r') && ends(c, U'r', U'e')) || (ends(m, U'r', U'e') && ends(c, U'e', U'r'));
    return swapped && differences(m.substr(0, stem), c.substr(0, stem)).empty();
}

}  // namespace

std::int32_t suggestion_score(std::u32string_view m, const FuzzyMatchResult& candidate) {
    const std::u32string_view c = candidate.word;
    if (m.empty() || c.empty()) return std::numeric_limits<std::int32_t>::max();
    const DictWordMetadata& meta = *candidate.metadata;
    const int e = candidate.edit_distance;

    std::int32_t score = 10 * e;
    // The first letter, or the first two typed in turn ("ahve" for "have").
    if (same(m[0], c[0]) || (m.size() > 1 && c.size() > 1 && same(m[0], c[1]) && same(m[1], c[0]))) score -= 10;
    if (m.back() == U's' && c.back() == U's') score -= 5;
    bool apostrophe_slip = false;
    if (c.size() == m.size() + 1 && meta.orth_info.contains(OrthFlags::APOSTROPHE)) {
        apostrophe_slip = differs_by_apostrophe(c, m);
    } else if (m.size() == c.size() + 1) {
        apostrophe_slip = differs_by_apostrophe(m, c);
    }
    if (apostrophe_slip) score -= 8;
    // Derived forms too, where the list marks the form itself common ("accessed").
    if (meta.common) score -= 4;
    // A candidate's apostrophe counts only where the writer left it out ("dont"), not as a bonus
    // of every possessive ("ace's" for "acess").
    if (apostrophe_slip && std::count(c.begin(), c.end(), U'\'') == 1) score -= 5;
    const bool t_for_th = contains_letter(m, U't') && contains_th(c);
    if (t_for_th) score -= 6;
    if (!has_vowel(m) && !has_vowel(c)) score += 10;

    if (e == 1) {
        const bool one_slip = sound_alike_letter(m, c) ||
                              (lengths_differ_by_one(m, c) && extra_letter_walk(m, c, U'o', U'u')) ||
                              (lengths_differ_by_one(m, c) && extra_letter_walk(m, c, U'l', U'l')) ||
                              swapped_pair(m, c, U"ay", U"ey") || t_for_th;
        if (one_slip) score -= 6;
    }
    if (e <= 2) {
        if (swapped_pair(m, c, U"ie", U"ei")) score -= 11;
        if (er_re_ending(m, c)) score -= 15;
    }
    return score;
}

std::vector<std::u32string_view> order_suggestions(std::u32string_view misspelled,
                                                   std::vector<FuzzyMatchResult> candidates) {
    std::vector<std::pair<std::int32_t, std::size_t>> ranked;
    ranked.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        ranked.emplace_back(candidates.size() < 2 ? 0 : suggestion_score(misspelled, candidates[i]), i);
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::u32string_view> out;
    out.reserve(ranked.size());
    for (const auto& [score, index] : ranked) out.push_back(candidates[index].word);
    return out;
}

}  // namespace lexoran_core::spell
