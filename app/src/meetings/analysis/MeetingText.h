// The text kit of the meeting analysis, over the app's UTF-16 strings with ICU: which characters
// are letters and numbers, Unicode case mapping, counts of user-perceived characters (grapheme
// clusters) and regular expressions. Offsets elsewhere stay UTF-16; nothing here works on bytes.
#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace quillmore::MeetingText {

bool isLetter(char32_t c);
bool isNumber(char32_t c);
// A combining mark, which belongs to the character before it.
bool isMark(char32_t c);

// The full Unicode lower-case and upper-case forms.
QString lower(const QString& text);
QString upper(const QString& text);

// The number of user-perceived characters.
qsizetype characters(const QString& text);
// The first user-perceived character in upper case, the rest unchanged.
QString upperFirst(const QString& text);

// A compiled regular expression (ICU syntax: \b is a Unicode word boundary).
class Pattern {
public:
    explicit Pattern(const QString& expression, bool ignoreCase = false);
    ~Pattern();
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    bool foundIn(const QString& text) const;
    // The first match and its first group (empty when the group did not take part); none without
    // a match.
    struct Match {
        QString whole;
        QString group;
    };
    std::optional<Match> firstMatch(const QString& text) const;
    // `text` with its first match replaced by `with` (taken literally).
    QString replaceFirst(const QString& text, const QString& with) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace quillmore::MeetingText
