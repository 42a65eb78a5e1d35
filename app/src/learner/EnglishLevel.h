// The five levels of English a learner can choose, in order: the code stored in the settings and
// sent to the engine, a short name, a sentence in the learner's voice, and the level's colour.
// The settings window and the first-run setup offer the same table.
#pragma once

#include "preferences/Theme.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmore {

struct EnglishLevel {
    QString code;
    QString name;
    QString detail;
    Hue hue;

    static const QList<EnglishLevel>& all();
    // The level of a stored code; none for any text that is not exactly one of the codes.
    static std::optional<EnglishLevel> of(const QString& code);
    // "B1 · Everyday" for a code of the table; any other text unchanged.
    static QString label(const QString& code);
};

}  // namespace quillmore
