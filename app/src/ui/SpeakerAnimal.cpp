/*
 * Puts an animal face before names of the form "Person <n>", picked from a fixed list by the
 * number.
 */
#include "ui/SpeakerAnimal.h"

#include <QRegularExpression>

namespace quillmore {
namespace SpeakerAnimal {

const QStringList& all() {
    static const QStringList animals = {
        QString::fromUcs4(U"\U0001F98A"), QString::fromUcs4(U"\U0001F43C"), QString::fromUcs4(U"\U0001F419"),
        QString::fromUcs4(U"\U0001F989"), QString::fromUcs4(U"\U0001F422"), QString::fromUcs4(U"\U0001F41D"),
        QString::fromUcs4(U"\U0001F981"), QString::fromUcs4(U"\U0001F427"), QString::fromUcs4(U"\U0001F438"),
        QString::fromUcs4(U"\U0001F428"),
    };
    return animals;
}

QString label(const QString& name) {
    static const QString prefix = "Person ";
    static const QRegularExpression integer(R"(^[+-]?[0-9]+$)");
    if (!name.startsWith(prefix)) return name;
    const QString rest = name.mid(prefix.size());
    // toLongLong skips surrounding spaces, so the pattern has to turn away a number with a space
    // before it.
    if (!integer.match(rest).hasMatch()) return name;
    bool ok = false;
    const qint64 n = rest.toLongLong(&ok);
    if (!ok || n < 1) return name;
    // Person 1 takes index 0, Person 10 index 9 and Person 11 index 0 again; the 10 must match the
    // list's length.
    return all().at(static_cast<int>((n - 1) % 10)) + ' ' + name;
}

}  // namespace SpeakerAnimal
}  // namespace quillmore
