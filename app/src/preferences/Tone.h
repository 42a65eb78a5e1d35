// The register a text is checked in, chosen per application.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmore {

enum class Tone { casual, neutral, formal };

inline const QList<Tone> allTones{Tone::casual, Tone::neutral, Tone::formal};

QString rawValue(Tone tone);
// Exactly "casual", "neutral" or "formal"; any other text gives none.
std::optional<Tone> toneFromRaw(const QString& raw);
// The name the app shows for a tone ("Casual").
QString toneName(Tone tone);
// The tone an application is checked in until the user picks one: its built-in default, else neutral.
Tone defaultTone(const QString& app);

}  // namespace quillmore
