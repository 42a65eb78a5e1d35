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

}  // namespace quillmore
