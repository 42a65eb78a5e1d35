// The animal faces that stand beside the voices of a meeting or of live subtitles, so that
// "Person 2" is told apart at a glance wherever it is shown.
#pragma once

#include <QString>
#include <QStringList>

namespace quillmore {
namespace SpeakerAnimal {

// Ten animal faces that stand for "Person 1" … "Person 10", then again from the first.
const QStringList& all();
// "<animal> Person <n>" for "Person <n>" with n ≥ 1; any other name unchanged.
QString label(const QString& name);

}  // namespace SpeakerAnimal
}  // namespace quillmore
