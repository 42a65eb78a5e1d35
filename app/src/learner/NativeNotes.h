// The built-in notes for speakers of 15 native languages: the comparison of a correction with
// its original, the catalog of 161 rows with the test that decides when each applies, and the
// one lookup the rest of the app uses to reach them. Everything is read-only data built once.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

namespace quillmore {

class Settings;
struct Exercise;
struct Grade;

namespace NativeNotes {

// One correction, word by word.
struct Change {
    Change(QString original, QString fix);

    QString original;
    QString fix;
    QStringList before;    // the words of `original`
    QStringList after;     // the words of `fix`
    QSet<QString> added;   // words of `after` that `before` lacks
    QSet<QString> removed;  // words of `before` that `after` lacks

    // Lower case, cut at every character that is not a letter; empty pieces dropped.
    static QStringList words(const QString& text);
    bool isOnlyAAnSwap() const;
    bool isArticleOnly() const;
    // The change mentions a word of `set`: in `before` or in `after`.
    bool mentions(const QSet<QString>& set) const;
};

using Test = std::function<bool(const Change&)>;

// A correction that shows a row applying, as rule texts carry their own examples.
struct Example {
    const char* original;
    const char* fix;
};

// One catalog row.
struct Entry {
    QString lang;
    QStringList categories;
    QString note;
    Test when;  // empty: the row applies whenever language and category match
    Example example;
};

// The 15 languages the notes are for, in alphabetical order.
const QStringList& languages();
// Every row in catalog order (slavic, romance, german, others).
std::span<const Entry> catalog();
// Each language's own name for itself.
const QHash<QString, QString>& endonyms();

// The canonical language a typed name names, or none.
std::optional<QString> canonicalLanguage(const QString& typed);
// The first note that fits the correction for speakers of `language`; a choice between "a" and
// "an" never gets one.
std::optional<QString> note(const QString& category, const QString& language, const QString& original,
                            const QString& fix);
// A note that shows what the notes for `language` are like: its first row without a test, else
// its first row; none for a language the catalog has no row for.
std::optional<QString> sample(const QString& language);
// The note for the learner's own settings: none while the notes are off or no language is set.
// `fix` is the first suggestion, empty when there is none.
std::optional<QString> forUser(const Settings& settings, const QString& category, const QString& original,
                               const QString& fix);
// The same for a practice answer: the expected text without the exercise's sentence around it.
std::optional<QString> forUser(const Settings& settings, const Exercise& exercise, const Grade& grade);

// The key aliases and typed names are compared by: case, marks and width folded, spaces collapsed.
QString fold(const QString& text);
// Every folded alias with its language, and the folded words that name no language; read by the
// data test.
const QHash<QString, QString>& aliasIndex();
const QSet<QString>& fillers();

}  // namespace NativeNotes
}  // namespace quillmore
