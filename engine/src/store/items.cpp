// Item keys, their comparison forms, practicability and the clarity categories.
#include "store/items.h"

#include "common/unicode.h"
#include "protocol/text.h"

#include <algorithm>

namespace quillmore_engine::practice {
namespace {

// Blanks go in only between pieces, so text that is empty or all white space gives an empty
// string. For example, "  a   lot " becomes "a lot".
std::string collapse_white_space(std::string_view text) {
    std::string out;
    for (std::string_view piece : text::split_white_space(text)) {
        if (!out.empty()) out.push_back(' ');
        out.append(piece);
    }
    return out;
}

}  // namespace

std::string norm_phrase(std::string_view text) { return common::unicode::to_lower(collapse_white_space(text)); }

std::string norm_for(std::string_view category, std::string_view text) {
    // Lower-casing would turn "i" and "I" into the same text, and is_practicable would then refuse
    // every fix that changes only the case.
    if (category == "capitalization") return collapse_white_space(text);
    return norm_phrase(text);
}

// The texts are normalised before they are cut, so extra blanks don't use up the limit:
// "spelling", " Teh " and "the" give "spelling|teh=>the". An empty replacement gives
// "spelling|teh=>", the prefix the store matches to retire every replacement of that original.
// Stored keys depend on this exact form.
std::string pattern_key(std::string_view category, std::string_view original, std::string_view replacement) {
    std::string key(text::first_chars(category, kKeyPartChars));
    key += '|';
    key += text::first_chars(norm_for(category, original), kKeyPartChars);
    key += "=>";
    key += text::first_chars(norm_for(category, replacement), kKeyPartChars);
    return key;
}

bool is_practicable(std::string_view category, std::string_view original, std::string_view replacement) {
    if (category == "logic" || category == "contradiction" || category == "vague_pronoun") return false;
    // Other categories may have a blank replacement, which stands for deleting the original.
    if ((category == "connector" || category == "tense_drift") && text::is_blank(replacement)) return false;
    if (text::is_blank(original)) return false;
    // Compared in the key's form: "The" to "the" counts as no change under "spelling" but as a
    // change under "capitalization".
    return norm_for(category, original) != norm_for(category, replacement);
}

}  // namespace quillmore_engine::practice

namespace quillmore_engine::clarity {

bool is_clarity(std::string_view category) {
    return std::find(CLARITY_CATEGORIES.begin(), CLARITY_CATEGORIES.end(), category) != CLARITY_CATEGORIES.end();
}

std::string sql_list() {
    std::string list;
    for (std::string_view category : CLARITY_CATEGORIES) {
        // The list is still empty only at the first category, so no comma leads or trails. Names
        // go in unescaped, so none may hold a single quote.
        if (!list.empty()) list += ", ";
        list += '\'';
        list += category;
        list += '\'';
    }
    return list;
}

}  // namespace quillmore_engine::clarity
