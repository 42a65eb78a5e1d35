/*
 * Words the note under a cut list and filters entries in two steps, trimming what was typed before
 * a substring search.
 */
#include "vocabulary/SettingsLists.h"

#include "ui/TextLabels.h"

#include <QLocale>

namespace quillmore {

QLabel* moreNote(int count) {
    return plainLabel(QString("and %1 more; type to filter").arg(count), 12, Theme::Weight::medium, Theme::inkSoft);
}

namespace SettingsLists {

QString trimmedFilter(const QString& filter) {
    qsizetype from = 0;
    qsizetype to = filter.size();
    const auto blank = [](QChar c) { return c == ' ' || c == '\t'; };
    while (from < to && blank(filter[from])) ++from;
    while (to > from && blank(filter[to - 1])) --to;
    // A filter of blanks alone ends with `from == to` and comes back empty.
    return filter.mid(from, to - from);
}

bool matches(const QString& text, const QString& filter) {
    const QLocale locale;
    // An empty filter matches any text.
    return locale.toLower(text).contains(locale.toLower(filter));
}

}  // namespace SettingsLists
}  // namespace quillmore
