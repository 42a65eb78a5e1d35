// What a ready report may claim about what the user said: how much of it the check could read
// (sentences the recording made unclear were left out) and whether the model's check ran or
// only the grammar rules. A verdict never calls a meeting clean over sentences nobody checked.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmore {

struct MeetingReport;

namespace MeetingVerdict {

struct Coverage {
    qint64 checked = 0;
    qint64 unclear = 0;
    bool rulesOnly = false;

    static Coverage of(const MeetingReport& report);
    bool nothingChecked() const { return checked == 0; }
    // More sentences were left out as unclear than could be checked.
    bool mostlyUnclear() const { return unclear > checked; }
    // The check covered less than everything the user said, or without the model.
    bool partial() const { return nothingChecked() || mostlyUnclear() || rulesOnly; }
    bool operator==(const Coverage&) const = default;
};

// The mistakes section's title when it has no mistakes.
QString noMistakesTitle(const Coverage& coverage);
// What the check covered, when it covered only part of what the user said, in a sentence.
std::optional<QString> coverageNote(const Coverage& coverage);
// That the model's check was not available, in a sentence.
std::optional<QString> rulesNote(const Coverage& coverage);
// The count of mistakes as the menu's status line ends: "nothing to fix", "3 things to fix".
QString statusCount(const Coverage& coverage, qsizetype mistakes);
// The first parts of a ready report's notification body.
QStringList noticeParts(const Coverage& coverage, qsizetype mistakes);

}  // namespace MeetingVerdict
}  // namespace quillmore
