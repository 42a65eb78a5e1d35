// The pieces both tabs of the progress window are built from: the titled card every list sits
// in, the number tile, the trend badge, the Clarity card, the empty note, the correction row and
// the line about this week against the last.
#pragma once

#include "engine/Models.h"
#include "preferences/Theme.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace quillmore {

class Sticker;

namespace ProgressCards {

// A card titled `title` (with `trailing` at the right end of the title line, when given) holding
// `rows`, 10 points apart.
Sticker* section(const QString& title, QWidget* trailing, const QList<QWidget*>& rows);
// A number over its label, on a card of `fill`.
Sticker* tile(const QString& value, const QString& label, DynamicColor fill, DynamicColor text);

// What a trend word from the engine looks like: "improving" fewer, "worse" more, anything else
// steady.
struct Trend {
    QString symbol;
    Hue hue;
    QString word;
};
Trend trend(const QString& word);
// The badge of a trend word: its arrow and word on a capsule of the hue's pastel, at the right of
// a frame 80 points wide so that badges line up.
QWidget* trendBadge(const QString& word);

// The Clarity card of the profile's clarity block; its "5-min lesson" calls `openLesson`.
Sticker* claritySection(const ClarityProfile& clarity, std::function<void()> openLesson);
// The headline of the Clarity card: the rate per 1,000 words, else the count of two weeks.
QString clarityHeadline(const ClarityProfile& clarity);

// A note on a card, beside the twinkling stars, for a tab with nothing to show.
Sticker* emptyNote(const QString& text);
// One correction in the colours of its category: original, arrow, replacement and the message
// under them, `trailing` at the right end.
QWidget* correctionRow(const QString& original, const QString& replacement, const QString& category,
                       const QString& message, QWidget* trailing);

// "6 this week vs 8 last week (-25%)", or with nothing last week "3 mistakes fixed this week".
QString weekLine(const Profile& profile);

}  // namespace ProgressCards
}  // namespace quillmore
